// The reset to the built-in default lab: what every table holds afterwards,
// the current device in each window mode, and that a reset is repeatable.
#include "labfiles/lab_fixture.h"
#include "sim/labfiles/default_lab.h"

namespace tw::test {
namespace {

using sim::labfiles::set_default;

// Differs from the fixture's own open_default_lab in leaving the lab file path alone. The tests
// call reset() after spoiling the tables, so each check sees what the reset itself wrote.
struct DefaultLabTest : LabFixture {
    void reset() {
        // The table names come first because the BGP reset and set_default both work on the tables
        // that sim.tables selects.
        sim::set_default_tablenames(sim.tables);
        sim::reset_bgp_tables(sim.db, sim.tables);
        // A failed ASSERT leaves only this helper: the calling test is marked failed but runs on
        // to its own checks.
        ASSERT_TRUE(set_default(sim)) << ui.last_message;
    }
};

TEST_F(DefaultLabTest, InterfacesAreUnassignedAndOnlyDeviceFourIsUp) {
    // Dirty the lab as a learner would, then reset.
    sim.db.exec("UPDATE route_ip_def SET ip = '10.1.1.1', nw_protocol = 'r', int_status = 1");
    sim.db.exec("INSERT INTO route_ip_def (int_name, ref, \"index\") VALUES ('loopback0', 3, 99)");
    sim.db.exec("INSERT INTO ospf_ip_def (int_name, ref, \"index\") VALUES ('Loopback1', 3, 0)");
    // Only the name and ref are given, so the 'UA' and 100 expected of this row further down are
    // values the reset wrote.
    sim.db.exec("INSERT INTO bgp_ip_def (int_name, ref) VALUES ('loopback0', 3)");
    reset();
    for (const char* t : {"route_ip_def", "ospf_ip_def", "eigrp_ip_def"}) {
        SCOPED_TRACE(t);
        const std::string table = t;
        // An empty table would pass the three zero counts below, so it is ruled out first.
        EXPECT_GT(count("SELECT count(*) FROM " + table), 0);
        EXPECT_EQ(count("SELECT count(*) FROM " + table + " WHERE ip <> 'UA' OR nw_protocol <> 'd'"), 0);
        // Comparing the two truth values catches both mistakes in one count: a row of ref 3 with
        // status 1 gives 1 <> 0, and a row of ref 4 with status 0 gives 0 <> 1.
        EXPECT_EQ(count("SELECT count(*) FROM " + table + " WHERE (int_status = 1) <> (ref = 4)"), 0);
        // The row added as Loopback1 has index 0, so the second condition finds it however LIKE
        // treats the capital letter.
        EXPECT_EQ(count("SELECT count(*) FROM " + table + " WHERE int_name LIKE 'loopback%' OR \"index\" = 0"), 0);
    }
    // BGP rows with loopback names remain, with reset values.
    EXPECT_EQ(count("SELECT count(*) FROM bgp_ip_def WHERE int_name = 'loopback0' AND ip_add = 'UA' AND local_pref = 100"),
              1);
    // Every device has a bridge row of defaults; the switch answers the
    // spanning-tree views with a base MAC address of its own.
    EXPECT_EQ(count("SELECT count(*) FROM stp_info WHERE switch_priority <> 32768"), 0);
    EXPECT_EQ(count("SELECT count(*) FROM stp_info"), count("SELECT count(*) FROM rout_dev_def"));
    EXPECT_EQ(count("SELECT count(*) FROM switch_macaddr"), count("SELECT count(*) FROM device WHERE \"index\" = 2"));
    EXPECT_EQ(count("SELECT count(*) FROM ARP"), 0);
    // The join counts only interfaces whose ref belongs to a device; the IPv6 and DHCP tables must
    // each hold that many rows.
    const long long interfaces = count("SELECT count(*) FROM rout_dev_def d JOIN route_ip_def i ON i.ref = d.dev_no");
    EXPECT_EQ(count("SELECT count(*) FROM IPV_Info"), interfaces);
    EXPECT_EQ(count("SELECT count(*) FROM dhcp_info_tbl"), interfaces);
}

TEST_F(DefaultLabTest, WorkingColumnsEqualTheirPristineColumnsAndResetIsRepeatable) {
    auto columns = sim.db.table_columns("routervariables_def");
    // Five columns are the variable name and two pairs, the least that shows the pairing repeats;
    // an odd total means no column lacks its partner.
    ASSERT_GE(columns.size(), 5u);
    ASSERT_EQ(columns.size() % 2, 1u) << "Config_Variable then whole column pairs";
    // Index 2 is the second column of the first pair, so the update below sets that pair apart
    // before the reset has to make it equal again.
    const std::string first = columns[2].name;
    sim.db.exec("UPDATE routervariables_def SET " + db::quote_ident(first) + " = 'typed' WHERE Config_Variable = 'hostname'");
    auto pristine_before = dump("routervariables_def");
    reset();
    // With five columns p takes 1 and 3, comparing columns 1 with 2 and 3 with 4. IS NOT also
    // counts a NULL facing a value, which <> would pass over.
    for (std::size_t p = 1; p + 1 < columns.size(); p += 2)
        EXPECT_EQ(count("SELECT count(*) FROM routervariables_def WHERE " + db::quote_ident(columns[p].name) +
                        " IS NOT " + db::quote_ident(columns[p + 1].name)),
                  0)
            << columns[p + 1].name;
    const std::vector<std::string> tables = {"routervariables_def", "device", "route_ip_def", "ospf_ip_def",
                                             "ospf_dev_def", "eigrp_ip_def", "bgp_ip_def", "int_device", "int_det",
                                             "IPV_Info", "dhcp_info_tbl", "eth_iplist", "sw_riplist"};
    // The second reset starts from a lab already reset. Dumps are in rowid order, so a changed row
    // order fails as well as a changed value.
    std::vector<std::vector<std::string>> once;
    for (const auto& t : tables) once.push_back(dump(t));
    reset();
    for (std::size_t i = 0; i < tables.size(); ++i) EXPECT_EQ(dump(tables[i]), once[i]) << tables[i];
}

TEST_F(DefaultLabTest, CurrentDeviceFollowsTheWindowMode) {
    struct Case {
        bool router_only, switch_only;
        std::string device, caption;
        int type;
        bool buttons;
    };
    const Case cases[] = {{false, false, "SR1", "Kestrix", 3, true},
                          {true, false, "R1", "Router Simulator", 1, false},
                          {false, true, "2950", "Switch Simulator", 2, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.caption);
        // Clears the caption, buttons and mode flags left by the previous case, so that nothing
        // carries over.
        sim.window = {};
        // A marker value: it survives in router and switch mode, and is replaced by the current
        // host name only when both flags are false.
        sim.interp.saved_hostname = "before";
        sim.window.router_only = c.router_only;
        sim.window.switch_only = c.switch_only;
        reset();
        EXPECT_EQ(sim.interp.cur_device_name, c.device);
        EXPECT_EQ(sim.interp.cur_hostname, c.device);
        EXPECT_EQ(sim.interp.cur_device_type, c.type);
        EXPECT_EQ(sim.window.caption, c.caption);
        EXPECT_EQ(sim.window.Command2_enabled, c.buttons);
        EXPECT_EQ(sim.window.Command5_enabled, c.buttons);
        EXPECT_EQ(sim.window.cmdOpenExp_enabled, c.buttons);
        EXPECT_EQ(sim.interp.saved_hostname, c.buttons ? sim.interp.cur_hostname : "before");
    }
    // Router and switch mode find their device in the default lab.
    EXPECT_EQ(count("SELECT count(*) FROM device WHERE Device_Name = 'R1' AND \"index\" = 1"), 1);
    // SW1 is a 2950 too, but as its model; the name matches only the last device of the lab.
    EXPECT_EQ(count("SELECT count(*) FROM device WHERE Device_Name = '2950' AND \"index\" = 2"), 1);
}

TEST_F(DefaultLabTest, TheShippedLabIsTheSmallBusinessNetwork) {
    reset();
    // Each string is type, model and name, and the order of the rows counts as well.
    EXPECT_EQ(dump("device"),
              (std::vector<std::string>{"3|Server|SR1", "0|AccessPoint|AP1", "1|2501|R1", "2|2950|SW1", "3|PC|WS1",
                                        "3|PC|WS2", "3|Wireless PC|WS3", "3|Wireless PC|WS4", "3|Wireless PC|WS5",
                                        "3|Wireless PC|WS6", "2|2950|2950"}));
    // Device 4, whose interfaces start up, is the switch everything hangs off.
    EXPECT_EQ(count("SELECT count(*) FROM rout_dev_def WHERE dev_no = 4 AND dev_name = 'SW1'"), 1);
    EXPECT_EQ(count("SELECT count(*) FROM route_ip_def i JOIN rout_dev_def d ON d.dev_no = i.ref"
                    " WHERE d.dev_name = 'R1' AND i.int_name LIKE 'Serial%' AND i.next_hop_devname = 'UA'"),
              2);
    // One row for each of the four wireless PCs, WS3 to WS6.
    EXPECT_EQ(count("SELECT count(*) FROM route_ip_def WHERE next_hop_devname = 'AP1' AND int_name = 'Wireless0'"), 4);
    // The serving router map: every device behind R1's Ethernet port.
    EXPECT_EQ(count("SELECT count(*) FROM sw_riplist WHERE mast_dev = 'R1' AND mast_int = 'Ethernet0'"), 9);
    // Each variable the vocabulary names exists for every interface.
    EXPECT_EQ(count("SELECT count(*) FROM routervariables_def WHERE Config_Variable = 'FastEthernet0/24_vlan'"), 1);
    sim::labfiles::set_default_labdesc(sim);
    EXPECT_NE(sim.lab.lab_description.find("#Small Business Networking Practice Lab"), std::string::npos);
}

TEST_F(DefaultLabTest, AFailedResetIsReportedAndChangesNothing) {
    reset();
    auto before = dump("device");
    sim.db.exec("DROP TABLE int_det_def");
    // Set after the good reset, to a name no device has, so any assignment by the failing one
    // would show.
    sim.interp.cur_device_name = "kept";
    // Called directly because reset() asserts success.
    EXPECT_FALSE(set_default(sim));
    EXPECT_NE(ui.last_message.find("default lab"), std::string::npos);
    EXPECT_EQ(dump("device"), before);
    EXPECT_EQ(sim.interp.cur_device_name, "kept");
}

}  // namespace
}  // namespace tw::test
