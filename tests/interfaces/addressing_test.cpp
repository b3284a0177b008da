// Interface addresses typed in a router's interface mode: the four routing
// views, ARP and MAC address, OSPF router id, far-end next hop, taken
// addresses, and every refusal; "no ip address"; the other interface-mode
// commands and their refusals.
#include <gtest/gtest.h>

#include <algorithm>
#include <regex>

#include "interfaces/iface_lab.h"
#include "sim/interfaces/mac_address.h"
#include "sim/interfaces/taken_addresses.h"

using tw::test::IfaceLab;

namespace {

// Columns of int_det, in the order of the typed values: the writer pairs the first name with
// cmd_args[0] and the second with cmd_args[1]. The "no" form passes the same names with no values.
const std::vector<std::string> kAddr{"ip_address", "mask_address"};

// Acts on the interface that lab.at() chose last, which is R1's serial0 in a new lab. Each call
// goes through line(), which resets cmd_found to true and cmd_output to "nill", so a result read
// afterwards belongs to this call alone.
void ip_address(IfaceLab& lab, const std::string& ip, const std::string& mask = "255.255.255.0") {
    lab.vars("ip address " + ip + " " + mask, {"ip", "address"}, {ip, mask}, kAddr);
}

std::string route(IfaceLab& lab, const std::string& column, const std::string& table, const std::string& int_name,
                  int ref) {
    return lab.text("SELECT " + column + " FROM " + table + " WHERE int_name = ? AND ref = ?",
                    {int_name, std::int64_t(ref)});
}

}  // namespace

TEST(InterfaceAddress, StoresTheAddressEverywhereItBelongs) {
    IfaceLab lab;
    ip_address(lab, "10.1.1.1", "255.255.255.252");
    auto& in = lab.sim().interp;
    EXPECT_TRUE(in.cmd_found);
    // line() put "nill" there beforehand, so finding it unchanged means that no message was
    // written.
    EXPECT_EQ(in.cmd_output, "nill");
    // Each view must hold the address twice: on the interface's own row, and as the next hop on
    // the row of the cable's far end.
    for (const char* t : {"route_ip", "ospf_ip", "eigrp_ip"}) {
        EXPECT_EQ(route(lab, "ip", t, "Serial0", 1), "10.1.1.1") << t;
        EXPECT_EQ(route(lab, "mask", t, "Serial0", 1), "255.255.255.252") << t;
        EXPECT_EQ(route(lab, "next_hopip", t, "Serial1", 2), "10.1.1.1") << t;
    }
    // bgp_ip names its address column ip_add, not ip, so it can't share the loop above.
    EXPECT_EQ(route(lab, "ip_add", "bgp_ip", "Serial0", 1), "10.1.1.1");
    EXPECT_EQ(route(lab, "next_hopmask", "bgp_ip", "Serial1", 2), "255.255.255.252");
    EXPECT_EQ(lab.text("SELECT ip_address || ' ' || mask_address FROM int_det WHERE int_name = 'Serial0' AND ref = 1"),
              "10.1.1.1 255.255.255.252");
    // The last four characters of the MAC address are random, so the value is read back once,
    // checked by pattern, and then compared with the ARP row, which must carry the same one.
    const std::string mac = route(lab, "mac_addr", "route_ip", "Serial0", 1);
    EXPECT_TRUE(std::regex_match(mac, std::regex("00A0\\.c914\\.[a-f][0-9][a-f][0-9]"))) << mac;
    EXPECT_EQ(lab.text("SELECT int_name || ' ' || ip_addr || ' ' || mac_addr || ' ' || ref FROM ARP"),
              "serial0 10.1.1.1 " + mac + " 1");
    EXPECT_EQ(lab.text("SELECT device_id FROM ospf_dev WHERE dev_no = 1"), "10.1.1.1");
    // The list began as one empty string. The address is added and the list still ends with an
    // empty entry.
    EXPECT_EQ(lab.sim().protocols.taken_addresses, (std::vector<std::string>{"10.1.1.1", ""}));
    // The typed values are cleared after the command; this slot held the address before.
    EXPECT_EQ(in.cmd_args[0], "");
}

TEST(InterfaceAddress, RouterIdOnlyRisesByTextRank) {
    const struct {
        const char* stored;
        const char* address;
        const char* id;
    } cases[] = {{"UA", "10.0.0.1", "10.0.0.1"},
                 {"10.1.1.10", "10.1.1.2", "10.1.1.2"},
                 {"9.0.0.1", "10.0.0.1", "9.0.0.1"},
                 {"10.0.0.1", "10.0.0.1", "10.0.0.1"}};
    for (const auto& c : cases) {
        IfaceLab lab;
        lab.db().exec("UPDATE ospf_dev SET device_id = ? WHERE dev_no = 1", {std::string(c.stored)});
        // Called directly, with device and interface as arguments, so no typed line has to be set
        // up.
        tw::sim::set_int_address(lab.sim(), c.address, "255.0.0.0", "R1", "Serial1");
        EXPECT_EQ(lab.text("SELECT device_id FROM ospf_dev WHERE dev_no = 1"), c.id) << c.stored << " " << c.address;
    }
}

TEST(InterfaceAddress, GeneratedMacAddressesFollowTheRandomSource) {
    // At 0.0 every pick takes the first of its range, letter 'a' or digit '0', which makes the
    // random tail "a0a0" behind the fixed prefix.
    tw::sim::set_mac_random_source([] { return 0.0; });
    EXPECT_EQ(tw::sim::new_mac_address(), "00A0.c914.a0a0");
    // Just under 1, the picks come from the top of their ranges; an index one too far would give a
    // character outside a-f or 0-9 and fail the pattern.
    double r = 0.999999;
    tw::sim::set_mac_random_source([&] { return r; });
    EXPECT_TRUE(std::regex_match(tw::sim::CreateMacAddr(), std::regex("[a-f][0-9][a-f][0-9]")));
    // The random source outlives the test, and the lambda refers to the local r, so it must be
    // dropped before r goes out of scope.
    tw::sim::set_mac_random_source({});
}

TEST(InterfaceAddress, RefusalsStoreNothing) {
    const struct {
        // SQL that creates the clash before the address is typed. "SELECT 1" changes nothing,
        // because the lab already gives SW1 the address 10.0.0.100.
        const char* setup;
        const char* address;
        const char* message;
    } cases[] = {
        {"UPDATE route_ip SET ip = '10.9.9.9' WHERE int_name = 'Serial0' AND ref = 2", "10.9.9.9",
         "This address is already assigned.Please choose another Address"},
        {"SELECT 1", "10.0.0.100", "This address is already assigned.Please choose another Address"},
        {"INSERT INTO frame_map (subint_num, subint_ip, ref) VALUES ('1', '10.7.7.7', 2)", "10.7.7.7",
         "This address is already assigned.Please choose another Address"},
        {"INSERT INTO dhcp_info_tbl (ref, int_name, ip_add) VALUES (1, 'Serial0', '10.5.5.5')", "10.6.6.6",
         "Address is already assigned to this interface through DHCP server,first remove that address using no ip "
         "address dhcp command"},
    };
    for (const auto& c : cases) {
        IfaceLab lab;
        lab.db().exec(c.setup);
        ip_address(lab, c.address);
        EXPECT_EQ(lab.sim().interp.cmd_output, c.message) << c.address;
        // The routing view, the detail row and ARP are all read, so a refusal that came after a
        // partial write would show up here.
        EXPECT_EQ(route(lab, "ip", "route_ip", "Serial0", 1), "UA");
        EXPECT_EQ(lab.text("SELECT ip_address FROM int_det WHERE int_name = 'Serial0' AND ref = 1"), "UA");
        EXPECT_EQ(lab.count("SELECT count(*) FROM ARP"), 0);
    }
}

TEST(InterfaceAddress, TheTakenListGuardsOtherHoldersNotTheInterfaceItself) {
    const std::string pool_message =
        "This address is already assigned to some other device or interface through DHCP pool, choose another address";
    IfaceLab lab;
    // Counts instead of searching, because a second entry for the same address is a failure too.
    auto listed = [](IfaceLab& l, const std::string& address) {
        const auto& taken = l.sim().protocols.taken_addresses;
        return std::count(taken.begin(), taken.end(), address);
    };
    // Typed again on the same interface: accepted, and listed once.
    ip_address(lab, "10.1.1.1");
    ip_address(lab, "10.1.1.1");
    EXPECT_EQ(lab.sim().interp.cmd_output, "nill");
    EXPECT_EQ(listed(lab, "10.1.1.1"), 1);
    // Replaced: the old address is free for another interface.
    ip_address(lab, "10.1.1.2");
    EXPECT_EQ(listed(lab, "10.1.1.1"), 0);
    EXPECT_EQ(listed(lab, "10.1.1.2"), 1);
    lab.at("(config-if)#", "serial1");
    ip_address(lab, "10.1.1.1");
    EXPECT_EQ(lab.sim().interp.cmd_output, "nill");
    EXPECT_EQ(route(lab, "ip", "route_ip", "Serial1", 1), "10.1.1.1");
    // An address handed out by DHCP stays refused on any interface.
    tw::sim::record_taken_address(lab.sim(), "10.8.8.8");
    ip_address(lab, "10.8.8.8");
    EXPECT_EQ(lab.sim().interp.cmd_output, pool_message);
    EXPECT_EQ(route(lab, "ip", "route_ip", "Serial1", 1), "10.1.1.1");

    // A loaded lab lists its interfaces' addresses: each interface may still
    // be given its own again.
    IfaceLab loaded;
    loaded.db().exec("UPDATE route_ip SET ip = '10.2.2.2' WHERE int_name = 'Serial0' AND ref = 1");
    // The row and the list are filled by hand, without any typed command. The address is accepted
    // because the listed entry matches what Serial0 already holds.
    loaded.sim().protocols.taken_addresses = {"10.2.2.2", ""};
    ip_address(loaded, "10.2.2.2");
    EXPECT_EQ(loaded.sim().interp.cmd_output, "nill");
    EXPECT_EQ(listed(loaded, "10.2.2.2"), 1);
}

TEST(InterfaceAddress, NoIpAddressClearsTheAddressInEveryViewAndGivesItBack) {
    IfaceLab lab;
    ip_address(lab, "10.1.1.1");
    // These two rows refer to the address and are treated differently: the eth_iplist pair is
    // deleted, while the sw_riplist row stays with its mast_ip set back to "UA".
    lab.db().exec("INSERT INTO eth_iplist (master_ip, sub_ip) VALUES ('10.1.1.1', '10.1.1.5')");
    lab.db().exec("INSERT INTO sw_riplist (sub_dev, mast_ip, mast_int, mast_dev) VALUES ('PC1', '10.1.1.1', 'serial0', 'R1')");
    lab.vars("no ip address", {"no", "ip", "address"}, {}, kAddr);
    for (const char* t : {"route_ip", "ospf_ip", "eigrp_ip"}) {
        EXPECT_EQ(route(lab, "ip", t, "Serial0", 1), "UA") << t;
        EXPECT_EQ(route(lab, "next_hopip", t, "Serial1", 2), "UA") << t;
        // Only the address goes. The cable is still there, so the far end must keep R1 as its
        // neighbour.
        EXPECT_EQ(route(lab, "next_hop_devname", t, "Serial1", 2), "R1") << t;
    }
    EXPECT_EQ(route(lab, "ip_add", "bgp_ip", "Serial0", 1), "UA");
    EXPECT_EQ(lab.text("SELECT ip_address FROM int_det WHERE int_name = 'Serial0' AND ref = 1"), "UA");
    EXPECT_EQ(lab.count("SELECT count(*) FROM eth_iplist"), 0);
    EXPECT_EQ(lab.text("SELECT mast_ip FROM sw_riplist"), "UA");
    // The entry is blanked in place and not erased, which leaves two empty strings.
    EXPECT_EQ(lab.sim().protocols.taken_addresses, (std::vector<std::string>{"", ""}));
    EXPECT_EQ(lab.count("SELECT count(*) FROM ARP"), 0) << "the interface's ARP entry goes with its address";
    ip_address(lab, "10.1.1.1");
    EXPECT_EQ(lab.sim().interp.cmd_output, "nill");
}

TEST(InterfaceMode, StateCommandsWriteTheDetailRowAndStatus) {
    IfaceLab lab;
    const std::vector<std::string> state{"shutdown", "line", "prot"};
    // One command fills all three columns, so the names are given without any typed values.
    lab.vars("shutdown", {"shutdown"}, {}, state);
    EXPECT_EQ(lab.text("SELECT shutdown || line || prot FROM int_det WHERE int_name = 'Serial0' AND ref = 1"),
              "downdowndown");
    EXPECT_EQ(route(lab, "int_status", "eigrp_ip", "Serial0", 1), "0");
    EXPECT_EQ(route(lab, "int_status", "route_ip", "Serial0", 1), "0");
    lab.vars("no shutdown", {"no", "shutdown"}, {}, state);
    EXPECT_EQ(lab.text("SELECT shutdown || line || prot FROM int_det WHERE int_name = 'Serial0' AND ref = 1"), "upupup");
    EXPECT_EQ(route(lab, "int_status", "bgp_ip", "Serial0", 1), "1");

    lab.at("(config-if)#", "loopback");
    // In loopback mode cur_interface is the bare word and the number is kept apart. The writer
    // joins them to "loopback0" to find the row.
    lab.sim().interp.cur_loopback_num = 0;
    lab.vars("shutdown", {"shutdown"}, {}, state);
    EXPECT_EQ(lab.sim().interp.cur_interface, "loopback0");
    // Unlike the serial interface above, a loopback keeps status 1 after "shutdown".
    EXPECT_EQ(route(lab, "int_status", "route_ip", "Loopback0", 1), "1");

    lab.at("(config-if)#", "serial0");
    lab.vars("no cdp enable", {"no", "cdp", "enable"}, {}, {"cdp_enable"});
    lab.vars("clock rate 64000", {"clock", "rate"}, {"64000"}, {"clock_rate"});
    // The apostrophe would end a quoted SQL string early if the value were joined into the
    // statement. Only the first word is passed as the value, so only "it's" is stored.
    lab.vars("description it's the WAN", {"description"}, {"it's"}, {"description"});
    EXPECT_EQ(lab.text("SELECT cdp_enable || ' ' || clock_rate || ' ' || description FROM int_det WHERE int_name = "
                       "'Serial0' AND ref = 1"),
              "disabled 64000 it's");
    lab.vars("no clock rate", {"no", "clock", "rate"}, {}, {"clock_rate"});
    EXPECT_EQ(lab.text("SELECT clock_rate FROM int_det WHERE int_name = 'Serial0' AND ref = 1"), "Not Set");
}

TEST(InterfaceMode, FrameRelaySettingsOnlyOnSerialInterfaces) {
    IfaceLab lab;
    const std::vector<std::string> encap{"encap_short", "frame_type"};
    // Without a third word the frame type becomes "native"; "ietf" as third word replaces it
    // below.
    lab.vars("encapsulation frame-relay", {"encapsulation", "frame-relay"}, {}, encap);
    EXPECT_EQ(lab.text("SELECT encap_short || ' ' || frame_type FROM int_det WHERE int_name = 'Serial0' AND ref = 1"),
              "framerelay native");
    lab.vars("encapsulation frame-relay ietf", {"encapsulation", "frame-relay", "ietf"}, {}, encap);
    lab.vars("frame-relay lmi-type ansi", {"frame-relay", "lmi-type"}, {"ansi"}, {"lmi_type"});
    EXPECT_EQ(lab.text("SELECT frame_type || ' ' || lmi_type FROM int_det WHERE int_name = 'Serial0' AND ref = 1"),
              "ietf ansi");

    lab.at("(config-if)#", "ethernet0");
    const struct {
        const char* typed;
        std::vector<std::string> words;
        std::vector<std::string> args;
        std::vector<std::string> names;
    } refused[] = {{"encapsulation frame-relay", {"encapsulation", "frame-relay"}, {}, encap},
                   {"frame-relay lmi-type ansi", {"frame-relay", "lmi-type"}, {"ansi"}, {"lmi_type"}},
                   {"frame-relay interface-dlci 100", {"frame-relay", "interface-dlci"}, {"100"}, {"dlci_num"}}};
    for (const auto& r : refused) {
        lab.vars(r.typed, r.words, r.args, r.names);
        EXPECT_FALSE(lab.sim().interp.cmd_found) << r.typed;
    }
    // The three columns still hold their defaults, so each refusal came before its write.
    EXPECT_EQ(lab.text("SELECT encap_short || lmi_type || dlci_num FROM int_det WHERE int_name = 'Ethernet0'"),
              "Not SetNot SetNot Set");
}

TEST(InterfaceMode, IsdnGuardRefusesBeforeWritingAnything) {
    IfaceLab lab;
    // The console is on serial0, which is not an ISDN interface; the same line is accepted on
    // IsdnBri0 at the end of the test.
    lab.vars("isdn spid1 123", {"isdn", "spid1"}, {"123"}, {"isdn_spid1"});
    EXPECT_FALSE(lab.sim().interp.cmd_found);
    EXPECT_EQ(lab.sim().interp.cmd_args[0], "");

    lab.at("(config-if)#", "dailer0");
    ip_address(lab, "10.3.3.3");
    EXPECT_FALSE(lab.sim().interp.cmd_found);
    EXPECT_EQ(route(lab, "ip", "route_ip", "Dailer0", 1), "UA");
    // Still the single empty entry the lab starts with: the refused address was not even listed as
    // taken.
    EXPECT_EQ(lab.sim().protocols.taken_addresses, (std::vector<std::string>{""}));

    lab.at("(config-if)#", "IsdnBri0");
    lab.vars("isdn spid1 123", {"isdn", "spid1"}, {"123"}, {"isdn_spid1"});
    EXPECT_TRUE(lab.sim().interp.cmd_found);
}
