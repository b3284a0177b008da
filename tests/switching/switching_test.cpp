// What the switch transcripts cannot see: the switching tables and port
// variables after Save Config and Load Config, the spanning-tree port rows
// across commands and loads, the VTP revision at its limit, and the root
// election's tie-breaks.
#include <gtest/gtest.h>

#include <limits>
#include <memory>

#include "sim/cli/device_switch.h"
#include "sim/app/sim.h"
#include "sim/cli/window_load.h"
#include "sim/cli/console.h"
#include "sim/core/config_store.h"
#include "sim/interfaces/link_state.h"
#include "sim/labfiles/load_pipelines.h"
#include "sim/labfiles/save_config.h"
#include "sim/switching/handlers.h"
#include "reach/lab_builder.h"
#include "support/program_folder.h"

namespace tw::test {
namespace {

namespace fs = std::filesystem;

// A lab of the switching fixtures with the console at one of its devices.
struct SwitchLab {
    // The simulator window is loaded first, then the lab, and the console comes last because at()
    // looks the device up in the loaded lab.
    explicit SwitchLab(const std::string& lab, const std::string& device = "SW1") {
        sim::load_simulator_window(sim);
        load(fs::path(TW_FIXTURES_DIR) / "switching" / lab);
        at(device);
    }
    // Picks the loader by extension: .con goes through Load Config, anything else is opened as an
    // exported file. It returns void because ASSERT_TRUE can only be used in a function without a
    // result. It does not touch the console, so a test that types or reads device variables after
    // a second load calls at() again.
    void load(const fs::path& file) {
        sim::labfiles::NoProgress progress;
        const bool ok = file.extension() == ".con" ? sim::labfiles::load_config(sim, file, progress)
                                                   : sim::labfiles::open_exported_file(sim, file, progress);
        ASSERT_TRUE(ok) << file;
    }
    // Moves the simulator to the device before building the console, so the new console is
    // constructed with that device as the current one.
    void at(const std::string& device) {
        sim::switch_console_device(sim, sim::hostname_of_device(sim, device));
        console = std::make_unique<sim::cli::Console>(sim);
    }
    // Each string is pasted as a whole and then confirmed with Enter, so one string is one command
    // line.
    void type(std::initializer_list<const char*> lines) {
        for (const char* l : lines) {
            console->paste(l);
            console->key(sim::cli::Console::kEnter);
        }
    }
    // Flattens a query result for comparison: one string per row, columns joined by a bar, such as
    // "10|Sales|2". Row order matters to the comparisons, so queries that can return several rows
    // carry an ORDER BY. A query without rows gives an empty vector.
    std::vector<std::string> rows(const std::string& sql) {
        std::vector<std::string> out;
        auto st = sim.db.query(sql);
        while (st.next()) {
            std::string row;
            for (int i = 0; i < st.column_count(); ++i) row += (i ? "|" : "") + st.text(i);
            out.push_back(row);
        }
        return out;
    }
    // The question mark stands for a variable that has no value, so a missing variable fails a
    // comparison visibly instead of looking like an empty one.
    std::string variable(const std::string& name) { return sim::core::read_device_variable(sim, name).value_or("?"); }

    // Declaration order matters here: sim is built from folder and ui, so they come before it, and
    // console works on sim, so it comes last and is destroyed first.
    ProgramFolder folder;
    sim::ScriptedUi ui;
    sim::Sim sim{folder.db(), folder.path(), ui};
    std::unique_ptr<sim::cli::Console> console;
};

// The tables are filled by typed commands, saved, and loaded into a second lab; the rows read
// before the save are then the expected values after the load.
TEST(SwitchingTables, SaveConfigAndLoadConfigKeepVlansMacEntriesAndPortSecurity) {
    SwitchLab lab("one_switch.exp");
    lab.type({"enable", "vlan database", "vtp domain LAB", "vtp password amber", "vlan 10 name Sales", "vlan 20",
              "exit", "configure terminal", "mac-address-table static 00a0.c914.b001 vlan 10 interface fastethernet 0/2",
              "interface fastethernet 0/2", "switchport mode trunk", "exit", "interface fastethernet 0/3",
              "switchport access vlan 10", "switchport port-security", "switchport port-security maximum 2",
              "switchport port-security violation restrict",
              "switchport port-security mac-address sticky 00a0.c914.b002", "end"});
    const auto vlans = lab.rows("SELECT vlan_num, vlan_name, ref_dev FROM vlan_info ORDER BY rowid");
    // VLAN 20 was typed without a name and receives VLAN0020, its number padded to four digits.
    ASSERT_EQ(vlans, (std::vector<std::string>{"10|Sales|2", "20|VLAN0020|2"}));
    const auto macs = lab.rows("SELECT vla_num, mac_addr, type, ports FROM mac_addr ORDER BY rowid");
    ASSERT_EQ(macs, (std::vector<std::string>{"10|00a0.c914.b001|static|0/2"}));
    const auto sticky = lab.rows("SELECT port, mac_addr FROM port_security ORDER BY rowid");
    ASSERT_EQ(sticky, (std::vector<std::string>{"0/3|00a0.c914.b002"}));

    const fs::path saved = lab.folder.path() / "saved.con";
    ASSERT_TRUE(sim::labfiles::save_config(lab.sim, saved));
    // A second SwitchLab has its own folder and database, and it starts from a different lab, so
    // matching rows can only have come through the saved file.
    SwitchLab other("triangle.exp");
    other.load(saved);
    // The variable reads below name no device, so the console is put at SW1 before them.
    other.at("SW1");
    EXPECT_EQ(other.rows("SELECT vlan_num, vlan_name, ref_dev FROM vlan_info ORDER BY rowid"), vlans);
    EXPECT_EQ(other.rows("SELECT vla_num, mac_addr, type, ports FROM mac_addr ORDER BY rowid"), macs);
    EXPECT_EQ(other.rows("SELECT port, mac_addr FROM port_security ORDER BY rowid"), sticky);
    // These settings live as device variables rather than in the three tables compared above.
    // Their names start with the full port name, FastEthernet0/3, while the tables hold only 0/3.
    const std::pair<const char*, const char*> kept[] = {
        {"vtp_domain", "LAB"}, {"vtp_pass", "amber"}, {"FastEthernet0/2_trunk_opmode", "trunk"},
        {"FastEthernet0/3_vlan", "10"}, {"FastEthernet0/3_security", "enable"}, {"FastEthernet0/3_secmax", "2"},
        {"FastEthernet0/3_secviolatmode", "restrict"}};
    for (const auto& [name, value] : kept) EXPECT_EQ(other.variable(name), value) << name;
}

TEST(SwitchingTables, NoPortSecurityResetsThePortAndForgetsItsStickyAddresses) {
    SwitchLab lab("one_switch.exp");
    lab.type({"enable", "configure terminal", "interface fastethernet 0/3", "switchport port-security",
              "switchport port-security maximum 5", "switchport port-security violation protect",
              "switchport port-security mac-address sticky 00a0.c914.b002",
              "switchport port-security mac-address sticky 00a0.c914.b002", "exit", "interface fastethernet 0/4",
              "switchport port-security mac-address sticky 00a0.c914.b003", "exit"});
    // The same sticky address typed twice counts as two rows, so the removal below has more than
    // one row to clear on this port.
    EXPECT_EQ(lab.rows("SELECT count(*) FROM port_security WHERE port = '0/3'"), std::vector<std::string>{"2"});
    lab.type({"interface fastethernet 0/3", "no switchport port-security", "end"});
    // Only the rows of port 0/3 go; the address on 0/4 shows that the deletion is limited to the
    // port the command was typed on.
    EXPECT_EQ(lab.rows("SELECT port, mac_addr FROM port_security"), std::vector<std::string>{"0/4|00a0.c914.b003"});
    // The three settings return to their defaults instead of keeping the typed values: the maximum
    // goes from 5 back to 1 and the violation mode from protect back to shutdown.
    EXPECT_EQ(lab.variable("FastEthernet0/3_security"), "disable");
    EXPECT_EQ(lab.variable("FastEthernet0/3_secmax"), "1");
    EXPECT_EQ(lab.variable("FastEthernet0/3_secviolatmode"), "shutdown");
}

TEST(SwitchingTables, SpanningTreePortRowsNeitherGrowNorOutliveALoad) {
    SwitchLab lab("triangle.exp");
    // The port is entered three times, with a priority set on the first visit, nothing on the
    // second and a cost on the third. All must meet in one row, so neither entering the port again
    // nor setting a second value may insert another.
    lab.type({"enable", "configure terminal", "interface fastethernet 0/1", "spanning-tree port-priority 64", "exit",
              "interface fastethernet 0/1", "exit", "interface fastethernet 0/1", "spanning-tree cost 10", "end"});
    EXPECT_EQ(lab.rows("SELECT devname, ports, port_priority, port_cost FROM stp_portinfo"),
              std::vector<std::string>{"SW1|fastethernet0/1|64|10"});
    // Loading the same lab again must empty the table, or the priority and cost typed before would
    // carry over into the fresh lab.
    lab.load(fs::path(TW_FIXTURES_DIR) / "switching" / "triangle.exp");
    EXPECT_EQ(lab.rows("SELECT count(*) FROM stp_portinfo"), std::vector<std::string>{"0"});
}

TEST(SwitchingTables, TheVtpRevisionStopsAtItsMaximum) {
    SwitchLab lab("one_switch.exp");
    auto& revision = lab.sim.protocols.vtp_config_revision;
    // Starts one below the limit and then goes through the VLAN database twice: one step reaches
    // the maximum, and a further one would leave the range of std::int64_t, so the value has to
    // stay where it is.
    revision = std::numeric_limits<std::int64_t>::max() - 1;
    lab.type({"enable", "vlan database", "exit", "vlan database", "exit"});
    EXPECT_EQ(revision, std::numeric_limits<std::int64_t>::max());
}

// Each case sets the bridge rows of the triangle, then elects.
struct Election {
    // SQL run on the loaded lab before the election; an empty string leaves the lab as it was
    // loaded.
    const char* setup;
    // Expected result as device name, # and base MAC address. A part that is not known stays
    // empty: "SW1#" is a root without an address, "#" means that no root was found.
    const char* root;
};

TEST(SpanningTree, RootElectionTieBreaks) {
    // In the second case SW2 and SW3 tie at 4096, and the lower MAC address settles it for SW2. In
    // the third SW3 alone has 4096, yet SW2 wins through root_switch.
    const Election cases[] = {
        {"", "SW1#0019.e85a.1100"},  // equal priorities: the lowest base MAC address
        {"UPDATE stp_info SET switch_priority = 4096 WHERE devname IN ('SW2', 'SW3')", "SW2#0019.e85a.2200"},
        {"UPDATE stp_info SET switch_priority = 4096 WHERE devname = 'SW3';"
         "UPDATE stp_info SET root_switch = 1 WHERE devname = 'SW2'",
         "SW2#0019.e85a.2200"},  // a configured root beats a lower priority
        {"DELETE FROM switch_macaddr", "SW1#"},  // without MAC addresses table order decides
        {"DELETE FROM stp_info", "#"},
    };
    for (const auto& c : cases) {
        // Every case loads its own lab, so the rows changed or deleted by one setup do not reach
        // the next.
        SwitchLab lab("triangle.exp");
        if (*c.setup) lab.sim.db.exec_script(c.setup);
        EXPECT_EQ(sim::elect_root_bridge(lab.sim), c.root) << c.setup;
    }
}

// A second SW1-SW2 link on port 0/3 of both, with SW1's port 0/3 preferred:
// both links are listed, SW2 takes its root port on the preferred one and
// blocks the other.
TEST(SpanningTree, AParallelLinkIsListedWithItsBlockedPort) {
    SwitchLab lab("triangle.exp");
    // A cable is stored twice, once in each end's route_ip row, so both updates are needed to make
    // one link. The inserted row gives SW1's port 0/3 the priority 16, which makes the second link
    // win over the first.
    lab.sim.db.exec_script(
        "UPDATE route_ip SET next_hop_devname = 'SW2', next_hop_intname = 'FastEthernet0/3'"
        " WHERE int_name = 'FastEthernet0/3' AND ref = (SELECT dev_no FROM rout_dev WHERE dev_name = 'SW1');"
        "UPDATE route_ip SET next_hop_devname = 'SW1', next_hop_intname = 'FastEthernet0/3'"
        " WHERE int_name = 'FastEthernet0/3' AND ref = (SELECT dev_no FROM rout_dev WHERE dev_name = 'SW2');"
        "INSERT INTO stp_portinfo (devnum, devname, ports, port_priority)"
        " SELECT dev_no, dev_name, 'FastEthernet0/3', 16 FROM rout_dev WHERE dev_name = 'SW1'");
    // The link was written straight into the tables, so the link states are refreshed before the
    // port roles are calculated from them.
    sim::refresh_link_states(lab.sim);
    sim::calc_stp_port_roles(lab.sim);
    EXPECT_EQ(lab.rows("SELECT t.int_name, t.next_hop_intname FROM temptbl t JOIN rout_dev d ON d.dev_no = t.ref"
                       " WHERE d.dev_name = 'SW2' AND t.next_hop_devname = 'SW1' ORDER BY t.int_name"),
              (std::vector<std::string>{"FastEthernet0/1|FastEthernet0/1", "FastEthernet0/3|FastEthernet0/3"}));
    // SW2's port 0/3 is the root port and 0/2 a designated one. Port 0/1 has no row at all, and
    // that absence is how a blocked port shows in tempstp.
    EXPECT_EQ(lab.rows("SELECT devname, ports, desport, rootport FROM tempstp WHERE devname = 'SW2' ORDER BY ports"),
              (std::vector<std::string>{"SW2|FastEthernet0/2|1|0", "SW2|FastEthernet0/3|0|1"}));
}

// Switches SW0..SWn-1 (SW0 with the lowest base MAC) joined by the links
// given, plus a router R on SW0 whose bridge row has the lowest priority:
// the election over switches only leaves exactly the expected ports blocked.
TEST(SpanningTree, EveryPortTakesItsRoleFromTheElection) {
    const struct {
        const char* shape;
        int switches;
        // Pairs of switch numbers. Their order decides the port names, since each switch hands out
        // its ports from 0/1 upward as the links are added.
        std::vector<std::pair<int, int>> links;
        std::vector<std::string> blocked;  // device|port
    } cases[] = {
        {"chain of four", 4, {{0, 1}, {1, 2}, {2, 3}}, {}},
        {"chain of six", 6, {{0, 1}, {1, 2}, {2, 3}, {3, 4}, {4, 5}}, {}},
        // In a ring of five the two switches farthest from the root meet:
        // SW3 (the higher MAC) blocks its port toward SW2.
        {"ring of five", 5, {{0, 1}, {1, 2}, {2, 3}, {3, 4}, {4, 0}}, {"SW3|FastEthernet0/1"}},
        {"two parallel links", 2, {{0, 1}, {0, 1}}, {"SW1|FastEthernet0/2"}},
    };
    for (const auto& c : cases) {
        SwitchLab lab("triangle.exp");
        auto& db = lab.sim.db;
        LabBuilder b(db);
        // The bridge rows that came with the triangle are removed, or its switches would enter the
        // election with their old addresses and priorities.
        for (const char* t : {"stp_info", "stp_portinfo", "switch_macaddr"}) db.exec(std::string("DELETE FROM ") + t);
        for (int i = 0; i < c.switches; ++i) {
            b.device("SW" + std::to_string(i), 2, "2950");
            // The switch number is the last digit of the address, which makes SW0 the lowest and
            // lets a higher number lose a tie. One digit is enough for up to ten switches.
            db.exec("INSERT INTO switch_macaddr (dev_name, mac_addr) VALUES (?, ?)",
                    {"SW" + std::to_string(i), "0019.e85a.000" + std::to_string(i)});
        }
        b.device("R", 1, "2620");
        // Holds the last port number used on each switch, raised before use. In the ring of five
        // the link from 2 to 3 joins SW2's port 0/2 to SW3's port 0/1, the port expected to block.
        std::vector<int> ports(c.switches, 0);
        // Numbers the links so that each gets its own address pair from link_ip. After the loop n
        // is still unused, and the router's link takes it.
        int n = 0;
        for (auto [x, y] : c.links) {
            b.interface("SW" + std::to_string(x), "FastEthernet0/" + std::to_string(++ports[x]), link_ip(n, 1));
            b.interface("SW" + std::to_string(y), "FastEthernet0/" + std::to_string(++ports[y]), link_ip(n, 2));
            b.link(link_ip(n, 1), link_ip(n, 2));
            ++n;
        }
        // Port 0/9 stays clear of the numbered ports, as no switch in these shapes uses more than
        // two.
        b.interface("SW0", "FastEthernet0/9", link_ip(n, 1));
        b.interface("R", "Ethernet0", link_ip(n, 2));
        b.link(link_ip(n, 1), link_ip(n, 2));
        // Runs after the router has been added, so R gets a bridge row as well and the priority
        // set below has a row to change.
        db.exec("INSERT INTO stp_info (devnum, devname) SELECT dev_no, dev_name FROM rout_dev ORDER BY rowid");
        db.exec("UPDATE stp_info SET switch_priority = 0 WHERE devname = 'R'");

        EXPECT_EQ(sim::elect_root_bridge(lab.sim), "SW0#0019.e85a.0000") << c.shape;
        // The switches keep their ports' line protocol, which the link state
        // brings up on every cable.
        for (int port = 1; port <= 9; ++port)
            db.exec("INSERT INTO routervariables (Config_Variable) VALUES (?)",
                    {"FastEthernet0/" + std::to_string(port) + "_prot"});
        sim::refresh_link_states(lab.sim);
        sim::calc_stp_port_roles(lab.sim);
        // Blocked ports are found by what is missing: temptbl lists the linked ports, tempstp
        // those with a role, and the query keeps linked ports without one. In the ring SW2 and SW3
        // are both two links from SW0, so the lower address gives SW2 the forwarding end of their
        // shared link.
        EXPECT_EQ(lab.rows("SELECT d.dev_name || '|' || t.int_name FROM temptbl t JOIN rout_dev d ON d.dev_no = t.ref"
                           " WHERE NOT EXISTS (SELECT 1 FROM tempstp s WHERE s.devname = d.dev_name"
                           " AND s.ports = t.int_name) ORDER BY 1"),
                  c.blocked)
            << c.shape;
        // One root port on every switch but the root; the router takes no part.
        EXPECT_EQ(lab.rows("SELECT count(*) FROM tempstp WHERE rootport = 1"),
                  std::vector<std::string>{std::to_string(c.switches - 1)})
            << c.shape;
        // Looks at both directions of the router's link: R as the neighbour of a switch port and R
        // as the owner of a port.
        EXPECT_EQ(lab.rows("SELECT count(*) FROM temptbl WHERE next_hop_devname = 'R' OR ref = " +
                           std::to_string(b.dev_no("R"))),
                  std::vector<std::string>{"0"})
            << c.shape;
    }
}

// One LAN leg from PC1 (on SW1's port 0/2) to R1: its Ethernet0 on port 0/1,
// or its 802.1Q sub-interface Ethernet0.10 in VLAN 10, which only a trunk
// port carries. Each row sets both ports and asks about one address of R1.
TEST(LayerTwoChecks, EachLanLegComparesItsOwnTwoEnds) {
    SwitchLab lab("one_switch.exp");
    // R1's number changes to 9 in rout_dev and route_ip together, because ref ties an address to
    // its device. The sub-interface gets its VLAN through two further rows: frame_ip row 50 stands
    // for Ethernet0 of device 9, and the frame_map row that refers to 50 gives sub-interface 10
    // the dot1q tag 10.
    lab.sim.db.exec_script(
        "INSERT INTO vlan_info (vlan_num, vlan_name, ref_dev) VALUES (10, 'Ten', 2);"
        "UPDATE rout_dev SET dev_no = 9 WHERE dev_name = 'R1'; UPDATE route_ip SET ref = 9 WHERE ref = 1;"
        "INSERT INTO route_ip (int_name, ip, mask, next_hop_devname, next_hop_intname, int_status, ref)"
        " VALUES ('Ethernet0.10', '192.168.10.1', '255.255.255.0', 'SW1', 'FastEthernet0/1', 1, 9);"
        "INSERT INTO frame_ip (\"index\", int_name, ref) VALUES (50, 'Ethernet0', 9);"
        "INSERT INTO frame_map (subint_num, ref, encap_short, frame_type) VALUES ('10', 50, 'dot1q', '10')");
    // The fourth row passes although the router port's own VLAN is 1, since on a trunk the tag 10
    // is compared with the PC's VLAN. The last row differs from it only in the capital T and must
    // fail, so the mode is matched with exact case.
    const struct {
        const char* router_port_mode;
        const char* router_port_vlan;
        const char* pc_vlan;
        const char* address;
        bool passes;
    } cases[] = {
        {"access", "1", "1", "192.168.1.1", true},
        {"access", "1", "10", "192.168.1.1", false},   // the host in another VLAN than its gateway
        {"access", "10", "10", "192.168.1.1", true},
        {"trunk", "1", "10", "192.168.10.1", true},    // router on a stick: the tagged VLAN counts
        {"trunk", "1", "1", "192.168.10.1", false},
        {"access", "10", "10", "192.168.10.1", false},  // no trunk carries the tag
        {"Trunk", "1", "10", "192.168.10.1", false},
    };
    for (const auto& c : cases) {
        // All cases share one lab, so each writes all three variables and inherits nothing from
        // the row before. Each device has its own column in routervariables, here SW1, and the
        // UPDATE relies on the variable's row being there already.
        for (const auto& [variable, value] : {std::pair{"FastEthernet0/1_trunk_opmode", c.router_port_mode},
                                              std::pair{"FastEthernet0/1_vlan", c.router_port_vlan},
                                              std::pair{"FastEthernet0/2_vlan", c.pc_vlan}})
            lab.sim.db.exec("UPDATE routervariables SET SW1 = ? WHERE Config_Variable = ?",
                            {std::string(value), std::string(variable)});
        EXPECT_EQ(sim::lan_leg_ok(lab.sim, "PC1", c.address), c.passes)
            << c.router_port_mode << " " << c.router_port_vlan << " " << c.pc_vlan << " " << c.address;
    }
}

}  // namespace
}  // namespace tw::test
