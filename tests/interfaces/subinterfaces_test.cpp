// Sub-interfaces: creation and its refusal, addresses with their duplicate
// test, removal with "no ip address", the sub-interface mode commands, and
// the frame-relay maps and DLCIs of interfaces and sub-interfaces.
#include <gtest/gtest.h>

#include "interfaces/iface_lab.h"
#include "sim/cli/dispatch.h"

using tw::test::IfaceLab;

namespace {

// The "interface" line for a sub-interface as the dispatch carries it out.
void enter_subinterface(IfaceLab& lab, const std::string& physical, const std::string& number) {
    // The order matters: position first, then the refusal test, then the prompt switch and the
    // creation. When the physical interface is refused, the function returns with the prompt still
    // at "(config)#", so a later dispatch would not run in sub-interface mode.
    lab.at("(config)#", physical, number);
    auto& in = lab.sim().interp;
    if (tw::sim::int_has_address(lab.sim())) return;
    in.cur_prompt = "(config-subif)#";
    tw::sim::create_subinterface(lab.sim());
}

// A line dispatched after its match, as the interpreter does.
void dispatch(IfaceLab& lab, const std::string& typed, std::vector<std::string> words, std::vector<std::string> args) {
    // The typed line, its matched words and its arguments go in before the dispatch, which picks
    // the command by the prompt current at that moment. Callers must therefore have set the mode
    // through at() or enter_subinterface().
    lab.line(typed, std::move(words), std::move(args));
    tw::sim::cli::dispatch_command(lab.sim(), lab.sim().interp.cur_prompt, "");
}

}  // namespace

// Entering the same sub-interface twice must leave one row in frame_map and one in each of the
// three routing views, because a second "interface" line returns to an existing sub-interface
// rather than making a new one.
TEST(Subinterface, CreatedOnceWithItsRows) {
    IfaceLab lab;
    enter_subinterface(lab, "serial0", "1");
    enter_subinterface(lab, "serial0", "1");
    EXPECT_EQ(lab.count("SELECT count(*) FROM frame_map WHERE subint_num = '1' AND ref = 1"), 1);
    for (const char* t : {"route_ip", "ospf_ip", "eigrp_ip"}) {
        // The sub-interface is stored under the name as typed, in lower case, while its parent row
        // is "Serial0". Queries have to use the matching spelling for each.
        EXPECT_EQ(lab.count(std::string("SELECT count(*) FROM ") + t + " WHERE int_name = 'serial0.1' AND ref = 1"), 1);
        // A new serial sub-interface has no far end and no network number yet: both columns hold
        // "UA", which the concatenation shows as "UAUA".
        EXPECT_EQ(lab.text(std::string("SELECT next_hop_devname || nwnum FROM ") + t + " WHERE int_name = 'serial0.1'"),
                  "UAUA");
    }
    EXPECT_EQ(lab.count("SELECT count(*) FROM bgp_ip WHERE int_name = 'serial0.1'"), 0);

    // An Ethernet sub-interface differs from a serial one: its route_ip row takes over the
    // parent's cable to SW1 at once, with status 1, while the ospf_ip row stays at "UA".
    enter_subinterface(lab, "ethernet0", "10");
    EXPECT_EQ(lab.text("SELECT next_hop_devname || ' ' || next_hop_intname || ' ' || int_status FROM route_ip WHERE "
                       "int_name = 'ethernet0.10'"),
              "SW1 FastEthernet0/1 1");
    EXPECT_EQ(lab.text("SELECT next_hop_devname FROM ospf_ip WHERE int_name = 'ethernet0.10'"), "UA");
}

TEST(Subinterface, RefusedOnAnInterfaceWithAnAddressOrMap) {
    IfaceLab lab;
    lab.db().exec("UPDATE route_ip SET ip = '10.1.1.1' WHERE int_name = 'Serial0' AND ref = 1");
    lab.at("(config)#", "serial0", "1");
    EXPECT_TRUE(tw::sim::int_has_address(lab.sim()));
    // Serial1 has no address, so the address just given to Serial0 must not block it: the test
    // looks at the current interface.
    lab.at("(config)#", "serial1", "1");
    EXPECT_FALSE(tw::sim::int_has_address(lab.sim()));
    // A map on the physical interface is a frame_map row with "NA" as its sub-interface number,
    // and it refuses sub-interfaces just as an address does. Here ref stands for the physical
    // interface (2 for serial1), whereas in route_ip it is the device number.
    lab.db().exec("INSERT INTO frame_map (subint_num, subint_ip, subint_mask, ref) VALUES ('NA', 'NA', 'NA', 2)");
    EXPECT_TRUE(tw::sim::int_has_address(lab.sim()));
}

TEST(Subinterface, AddressStoredOnlyWhenFreeAndWhileTheSubinterfaceExists) {
    IfaceLab lab;
    enter_subinterface(lab, "serial0", "1");
    dispatch(lab, "ip address 10.1.1.1 255.255.255.252", {"ip", "address"}, {"10.1.1.1", "255.255.255.252"});
    EXPECT_EQ(lab.text("SELECT subint_ip || ' ' || subint_mask FROM frame_map WHERE subint_num = '1'"),
              "10.1.1.1 255.255.255.252");
    for (const char* t : {"route_ip", "ospf_ip", "eigrp_ip"})
        EXPECT_EQ(lab.text(std::string("SELECT ip FROM ") + t + " WHERE int_name = 'serial0.1'"), "10.1.1.1");

    // Re-entering its own address, or one another interface holds, is refused
    // and leaves the row as it was, also when the variable writer ran first.
    enter_subinterface(lab, "serial0", "2");
    // The address is held by Serial0 of another device (ref 2), so the duplicate test has to reach
    // across the lab and not just the current router.
    lab.db().exec("UPDATE route_ip SET ip = '10.2.2.2' WHERE int_name = 'Serial0' AND ref = 2");
    // The variable writer has subint_ip and subint_mask to write before the dispatch refuses the
    // line. The row must still read "UA" afterwards, so a refusal has to leave no trace of the
    // writer's work.
    lab.vars("ip address 10.2.2.2 255.0.0.0", {"ip", "address"}, {"10.2.2.2", "255.0.0.0"}, {"subint_ip", "subint_mask"});
    tw::sim::cli::dispatch_command(lab.sim(), "(config-subif)#", "");
    EXPECT_EQ(lab.sim().interp.cmd_output, "This address is already assigned.Please choose another Address");
    EXPECT_EQ(lab.text("SELECT subint_ip FROM frame_map WHERE subint_num = '2'"), "UA");

    // Removed: the rows go, the address is given back, a new address is refused.
    lab.at("(config-subif)#", "serial0", "1");
    dispatch(lab, "no ip address", {"no", "ip", "address"}, {});
    // The number "-1" marks that no sub-interface is current. The prompt is still the
    // sub-interface one, which is why the next "ip address" line is dispatched there and then
    // refused.
    EXPECT_EQ(lab.sim().interp.cur_subif_num, "-1");
    EXPECT_EQ(lab.count("SELECT count(*) FROM frame_map WHERE subint_num = '1'"), 0);
    EXPECT_EQ(lab.count("SELECT count(*) FROM route_ip WHERE int_name = 'serial0.1'"), 0);
    EXPECT_EQ(lab.sim().protocols.taken_addresses, (std::vector<std::string>{"", ""}));
    dispatch(lab, "ip address 10.4.4.4 255.0.0.0", {"ip", "address"}, {"10.4.4.4", "255.0.0.0"});
    EXPECT_EQ(lab.sim().interp.cmd_output, "Please create the suninterface fiirst");
    EXPECT_EQ(lab.count("SELECT count(*) FROM ARP WHERE ip_addr = '10.4.4.4'"), 0);
    EXPECT_EQ(lab.sim().protocols.taken_addresses, (std::vector<std::string>{"", ""}));
}

TEST(Subinterface, RemovingAnEthernetSubinterfaceKeepsTheParentsLink) {
    IfaceLab lab;
    enter_subinterface(lab, "ethernet0", "10");
    lab.at("(config-subif)#", "ethernet0", "10");
    // The sub-interface row names the same far port as its parent, SW1 FastEthernet0/1. Clearing
    // that far port along with the sub-interface would cut the parent's cable, so the switch's row
    // must still point to R1 Ethernet0.
    tw::sim::clear_subint_address(lab.sim());
    EXPECT_EQ(lab.text("SELECT next_hop_devname || ' ' || next_hop_intname FROM route_ip WHERE int_name = "
                       "'FastEthernet0/1' AND ref = 3"),
              "R1 Ethernet0");
}

TEST(Subinterface, AnEthernetSubinterfaceServesTheLanBehindItsPortWhileItExists) {
    // R1's LAN port as a Fast Ethernet port: any Ethernet port can carry VLANs.
    IfaceLab lab;
    // The port's name is repeated in five tables and in the switch's next hop. All have to change
    // together, or lookups by name would miss the renamed port.
    for (const char* t : {"route_ip", "ospf_ip", "eigrp_ip", "frame_ip", "int_det"})
        lab.db().exec(std::string("UPDATE ") + t + " SET int_name = 'FastEthernet0/0' WHERE int_name = 'Ethernet0'");
    lab.db().exec("UPDATE route_ip SET next_hop_intname = 'FastEthernet0/0' WHERE int_name = 'FastEthernet0/1'");
    // routervariables keeps one row per variable and a column per device, so the row is added
    // first and SW1's value is then set in its column.
    lab.db().exec("INSERT INTO routervariables (Config_Variable) VALUES ('FastEthernet1_dec_mask')");
    lab.db().exec("UPDATE routervariables SET SW1 = '255.255.255.0' WHERE Config_Variable = 'FastEthernet1_dec_mask'");
    enter_subinterface(lab, "fastethernet0/0", "10");
    EXPECT_EQ(lab.text("SELECT next_hop_devname || ' ' || next_hop_intname FROM route_ip WHERE int_name = "
                       "'fastethernet0/0.10'"),
              "SW1 FastEthernet0/1");
    const char* serving = "SELECT sub_dev || ' ' || mast_ip FROM sw_riplist WHERE mast_int = 'fastethernet0/0.10'";
    EXPECT_EQ(lab.text(serving), "SW1 UA");
    dispatch(lab, "ip address 10.0.0.1 255.255.255.0", {"ip", "address"}, {"10.0.0.1", "255.255.255.0"});
    EXPECT_EQ(lab.text(serving), "SW1 10.0.0.1");
    EXPECT_EQ(lab.text("SELECT master_ip || ' ' || sub_ip FROM eth_iplist"), "10.0.0.1 10.0.0.100");
    // Removal has to empty both lists; a row left behind would keep the LAN served by a
    // sub-interface that no longer exists.
    dispatch(lab, "no ip address", {"no", "ip", "address"}, {});
    EXPECT_EQ(lab.count("SELECT count(*) FROM sw_riplist"), 0);
    EXPECT_EQ(lab.count("SELECT count(*) FROM eth_iplist"), 0);
}

TEST(Subinterface, ModeCommandsWriteTheSubinterfaceRow) {
    IfaceLab lab;
    enter_subinterface(lab, "serial0", "1");
    // These lines go through the variable writer alone, without a dispatch. The stored flag is
    // inverted against its column name: "shutdown" writes 0 and "no shutdown" writes 1. The parent
    // Serial0 keeps status 1, as shutting a sub-interface must not touch it.
    lab.vars("shutdown", {"shutdown"}, {}, {"shutdown"});
    EXPECT_EQ(lab.text("SELECT shutdown FROM frame_map WHERE subint_num = '1'"), "0");
    EXPECT_EQ(lab.text("SELECT int_status FROM eigrp_ip WHERE int_name = 'serial0.1'"), "0");
    EXPECT_EQ(lab.text("SELECT int_status FROM route_ip WHERE int_name = 'Serial0' AND ref = 1"), "1");
    lab.vars("no shutdown", {"no", "shutdown"}, {}, {"shutdown"});
    EXPECT_EQ(lab.text("SELECT shutdown FROM frame_map WHERE subint_num = '1'"), "1");
    // The encapsulation is stored without its hyphen, and frame_type becomes "native" when the
    // line names no type. For dot1q the same column holds the VLAN number instead, so
    // "encapsulation dot1q 20" gives "dot1q 20".
    lab.vars("encapsulation frame-relay", {"encapsulation", "frame-relay"}, {}, {"encap_short", "frame_type"});
    EXPECT_EQ(lab.text("SELECT encap_short || ' ' || frame_type FROM frame_map WHERE subint_num = '1'"),
              "framerelay native");
    lab.vars("encapsulation dot1q 20", {"encapsulation", "dot1q"}, {"20"}, {"encap_short", "frame_type"});
    EXPECT_EQ(lab.text("SELECT encap_short || ' ' || frame_type FROM frame_map WHERE subint_num = '1'"), "dot1q 20");
}

TEST(FrameRelay, MapsOnThePhysicalInterface) {
    const struct {
        const char* typed;
        std::vector<std::string> words;
        // The expected frame_map columns in the order of the query below. The three leading "NA"
        // mark a map of the physical interface; the 0 or 1 after the DLCI is the broadcast flag,
        // and the last field is the frame type, "NA" when not given.
        const char* row;
    } cases[] = {
        {"frame-relay map ip 10.1.1.2 102", {"frame-relay", "map"}, "NA NA NA ip 10.1.1.2 102 0 NA"},
        {"frame-relay map IP 10.1.1.2 102 broadcast", {"frame-relay", "map", "", "", "", "broadcast"},
         "NA NA NA IP 10.1.1.2 102 1 NA"},
        {"frame-relay map ip 10.1.1.2 102 ietf", {"frame-relay", "map", "", "", "", "ietf"},
         "NA NA NA ip 10.1.1.2 102 0 ietf"},
        {"frame-relay map ip 10.1.1.2 102 broadcast native", {"frame-relay", "map", "", "", "", "broadcast", "native"},
         "NA NA NA ip 10.1.1.2 102 1 native"},
    };
    // A fresh lab for each case, since all of them use DLCI 102 and a second map with it on the
    // same interface would be refused.
    for (const auto& c : cases) {
        IfaceLab lab;
        dispatch(lab, c.typed, c.words, {});
        EXPECT_EQ(lab.text("SELECT subint_num || ' ' || subint_ip || ' ' || subint_mask || ' ' || protocol_name || ' ' "
                           "|| dest_ipadd || ' ' || dlci_num || ' ' || broadcast || ' ' || frame_type FROM frame_map "
                           "WHERE ref = 1"),
                  c.row)
            << c.typed;
    }
}

TEST(FrameRelay, DlciUniquePerPhysicalInterfaceAndExactRemoval) {
    IfaceLab lab;
    dispatch(lab, "frame-relay map ip 10.1.1.2 102 broadcast", {"frame-relay", "map", "", "", "", "broadcast"}, {});
    dispatch(lab, "frame-relay map ip 10.1.1.3 102", {"frame-relay", "map"}, {});
    EXPECT_EQ(lab.sim().interp.cmd_output, "This DLCI number has been assigned,Please choose another DLCI number");
    lab.at("(config-if)#", "serial1");
    dispatch(lab, "frame-relay map ip 10.1.1.3 102", {"frame-relay", "map"}, {});
    EXPECT_EQ(lab.count("SELECT count(*) FROM frame_map"), 2);

    lab.at("(config-if)#", "serial0");
    // The stored map has broadcast set and this line does not name it, so nothing matches and the
    // row stays. The full line after it removes the row.
    dispatch(lab, "no frame-relay map ip 10.1.1.2 102", {"no", "frame-relay", "map"}, {});
    EXPECT_EQ(lab.count("SELECT count(*) FROM frame_map WHERE ref = 1"), 1);
    dispatch(lab, "no frame-relay map ip 10.1.1.2 102 broadcast", {"no", "frame-relay", "map", "", "", "", "broadcast"}, {});
    EXPECT_EQ(lab.count("SELECT count(*) FROM frame_map WHERE ref = 1"), 0);

    // On an Ethernet interface the line counts as an unknown command instead of a removal that
    // finds no map.
    lab.at("(config-if)#", "ethernet0");
    dispatch(lab, "no frame-relay map ip 10.1.1.2 102", {"no", "frame-relay", "map"}, {});
    EXPECT_FALSE(lab.sim().interp.cmd_found);
}

TEST(FrameRelay, SubinterfaceMapAndDlci) {
    IfaceLab lab;
    enter_subinterface(lab, "serial0", "1");
    dispatch(lab, "frame-relay interface-dlci 102", {"frame-relay", "interface-dlci"}, {"102"});
    EXPECT_EQ(lab.text("SELECT dlci_num FROM frame_map WHERE subint_num = '1'"), "102");
    lab.at("(config-if)#", "serial0");
    // The sub-interface's DLCI counts against its parent too: 102 was given to serial0.1, so a map
    // on serial0 itself cannot take it.
    dispatch(lab, "frame-relay map ip 10.1.1.9 102", {"frame-relay", "map"}, {});
    EXPECT_EQ(lab.sim().interp.cmd_output, "This DLCI number has been assigned,Please choose another DLCI number");

    lab.at("(config-subif)#", "serial0", "1");
    dispatch(lab, "frame-relay map ip 10.1.1.2 103", {"frame-relay", "map"}, {});
    dispatch(lab, "frame-relay map ip 10.1.1.5 104 broadcast", {"frame-relay", "map", "", "", "", "broadcast"}, {});
    EXPECT_EQ(lab.text("SELECT dest_ipadd || ' ' || dlci_num || ' ' || broadcast FROM frame_map WHERE subint_num = '1'"),
              "10.1.1.5 104 1");
    // Unlike on the physical interface, removing the map must not delete the row, because the row
    // is the sub-interface itself. The destination goes back to "NA" and broadcast to 0.
    dispatch(lab, "no frame-relay map ip 10.1.1.5 104 broadcast", {"no", "frame-relay", "map", "", "", "", "broadcast"}, {});
    EXPECT_EQ(lab.text("SELECT dest_ipadd || ' ' || broadcast FROM frame_map WHERE subint_num = '1'"), "NA 0");

    // Sub-interface mode with an empty number, so there is no row to write to. The DLCI line and
    // the map line answer with different wordings, and each is compared to the letter.
    lab.at("(config-subif)#", "serial0", "");
    dispatch(lab, "frame-relay interface-dlci 105", {"frame-relay", "interface-dlci"}, {"105"});
    EXPECT_EQ(lab.sim().interp.cmd_output, "Please create the subinterface fiirst");
    dispatch(lab, "frame-relay map ip 10.1.1.2 103", {"frame-relay", "map"}, {});
    EXPECT_EQ(lab.sim().interp.cmd_output, "Please create the suninterface fiirst");
}

TEST(FrameRelay, DestinationLookups) {
    IfaceLab lab;
    lab.db().exec("UPDATE route_ip SET ip = '10.8.8.8' WHERE int_name = 'Serial1' AND ref = 2");
    lab.db().exec("UPDATE int_det SET encap_short = 'framerelay', lmi_type = 'ansi' WHERE int_name = 'Serial1' AND ref = 2");
    lab.sim().interp.path_dest_ip = "10.8.8.8";
    EXPECT_EQ(tw::sim::frame_encap_type(lab.sim()), "framerelay");
    EXPECT_EQ(tw::sim::frame_lmi_type(lab.sim()), "ansi");
    lab.sim().interp.path_dest_ip = "10.9.9.9";
    EXPECT_EQ(tw::sim::frame_encap_type(lab.sim()), "");
}
