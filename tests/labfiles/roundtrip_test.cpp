// Save Config and Load Config are inverses: a saved lab loads back into the
// same tables, and saving it again gives the same bytes.
#include "labfiles/lab_fixture.h"
#include "sim/labfiles/default_lab.h"
#include "sim/labfiles/lab_sql.h"
#include "sim/labfiles/lab_values.h"
#include "sim/labfiles/load_pipelines.h"
#include "sim/labfiles/save_config.h"

namespace tw::test {
namespace {

namespace lf = sim::labfiles;

struct RoundTripTest : LabFixture {
    void open_default_lab() {
        LabFixture::open_default_lab();
        lf::set_default_labdesc(sim);
        sim.lab.diagram_image_path = (folder.path() / "vantorel.jpg").string();
    }
    std::string save(const std::string& name) {
        auto path = folder.path() / name;
        EXPECT_TRUE(lf::save_config(sim, path)) << ui.last_message;
        return read_bytes(path);
    }
    void load(const std::string& name) {
        ASSERT_TRUE(lf::load_config(sim, folder.path() / name, progress)) << ui.last_message;
    }
    // One row in which every column holds a value of its kind; text values
    // carry an apostrophe and characters outside ASCII.
    void fill(const std::string& table) {
        lf::ColumnValues row;
        for (const auto& c : lf::table_columns(sim.db, table)) {
            db::Value v;
            switch (c.kind) {
            case lf::ColumnKind::Text: v = std::string("it's \xC3\xA9t\xC3\xA9 \xE2\x82\xAC ") + c.name; break;
            case lf::ColumnKind::YesNo: v = std::int64_t{-1}; break;
            case lf::ColumnKind::Integer: v = std::int64_t{-7}; break;
            case lf::ColumnKind::Number: v = 2.5; break;
            }
            row.emplace_back(c.name, v);
        }
        lf::insert_row(sim.db, table, row);
    }
};

TEST_F(RoundTripTest, DefaultLabSavedLoadedAndSavedAgainIsByteIdentical) {
    open_default_lab();
    const std::string first = save("first.con");
    ASSERT_NE(first.find("[SR1]\r\nhostname:SR1\r\n"), std::string::npos);
    ASSERT_EQ(first.find("_pristine"), std::string::npos) << "only working columns are saved";
    load("first.con");
    EXPECT_EQ(sim.tables.tbl_routervariables, "routervariables");
    EXPECT_EQ(sim.interp.cur_device_name, "SR1");
    EXPECT_EQ(sim.interp.cur_prompt, ":");
    const std::string second = save("second.con");
    EXPECT_EQ(second, first);
}

TEST_F(RoundTripTest, EverySectionFilledSurvivesTheRoundTrip) {
    open_default_lab();
    for (const char* t : {"vlan_info", "mac_addr", "port_security", "frame_map_def", "nat_inout_def", "access_list",
                          "Ext_Aclist", "ARP", "dhcp_info_tbl", "bgp_negtbl", "redist_tbl", "devicenames",
                          "eigrp_asnum", "dev_conntype", "pcipv4prop", "pcwirelessconf", "accpoint_setup_autoconfdhcp",
                          "accpoint_setup_staticip", "accpoint_wireless", "dhcpserver_tbl", "nat_pool",
                          "IPV6_rip_info", "IPV6_riprouter_info", "IPV6_OSPF_Info", "IPV6_eigrp_info"})
        fill(t);
    sim.db.exec("UPDATE ospf_dev_def SET device_id = '1.1.1.1', virtual_link = -1, transit_area = 2,"
                " vlink_to_router = 'R9', vlink_note = 'note' WHERE dev_no = 3");
    sim.db.exec("UPDATE nat_dev_def SET nat_status = 1 WHERE dev_no = 3");
    sim.db.exec("UPDATE bgp_ip_def SET as_number = 65001, nw_protocol = 'b' WHERE ref = 3");
    sim.db.exec("UPDATE routervariables_def SET R1 = 'Core' WHERE Config_Variable = 'hostname'");
    sim.db.exec("UPDATE routervariables_def SET R1 = '' WHERE Config_Variable = 'enable_password'");
    sim.lab.lab_description = "Line one\r\nline two: \xC3\xA9\r\n#Title";
    sim.lab.diagram_image_path = (folder.path() / "user" / "mine.jpg").string();
    sim.lab.diagram_from_coords = true;
    const std::string first = save("full.con");
    for (const char* marker : {"\r\n 3 \r\nR1\r\n1.1.1.1\r\nTrue\r\n 2 \r\nR9\r\nnote\r\nEOR\r\n",
                               "\r\nnat pool\r\nit's \xE9t\xE9 \x80 pool_name\r\n"})
        EXPECT_NE(first.find(marker), std::string::npos) << marker;
    load("full.con");
    EXPECT_TRUE(sim.lab.diagram_from_coords);
    EXPECT_EQ(sim.lab.lab_description, "Line one\r\nline two: \xC3\xA9\r\n#Title");
    EXPECT_EQ(count("SELECT count(*) FROM bgp_ip WHERE as_number = 65001"), 3);
    EXPECT_EQ(count("SELECT count(*) FROM routervariables WHERE R1 = '' AND Config_Variable = 'enable_password'"), 1);
    // An absent value is saved as nothing after the colon and reads back as
    // the empty text.
    EXPECT_EQ(count("SELECT count(*) FROM routervariables WHERE R1 = '' AND Config_Variable = 'secret_password'"), 1);
    EXPECT_EQ(save("again.con"), first);
}

// The IPv6 processes belong to the lab that configured them; a file saved
// before they were kept, or whose IPv6 section lacks interfaces, still gives
// every routing interface its IPv6 row.
TEST_F(RoundTripTest, LoadingAnotherLabLeavesNoIpv6ProcessesAndEveryInterfaceItsRow) {
    open_default_lab();
    for (const char* t : {"IPV6_rip_info", "IPV6_riprouter_info", "IPV6_OSPF_Info", "IPV6_eigrp_info"}) fill(t);
    const std::string saved = save("with_processes.con");
    ASSERT_TRUE(lf::open_exported_file(sim, fixture("small.exp"), progress)) << ui.last_message;
    for (const char* t : {"IPV6_rip_info", "IPV6_riprouter_info", "IPV6_OSPF_Info", "IPV6_eigrp_info"})
        EXPECT_EQ(count(std::string("SELECT count(*) FROM ") + t), 0) << t;
    ASSERT_TRUE(lf::load_config(sim, std::filesystem::path(TW_FIXTURES_DIR) / "reach/two_routers_lan.con", progress))
        << ui.last_message;
    EXPECT_EQ(count("SELECT count(*) FROM route_ip"), 9);
    EXPECT_EQ(count("SELECT count(*) FROM route_ip i WHERE NOT EXISTS (SELECT 1 FROM IPV_Info v"
                    " WHERE v.ref = i.ref AND v.int_name = i.int_name)"),
              0);
    // A section that names some interfaces keeps them as saved.
    std::string partial = saved;
    const std::size_t from = partial.find("\r\nIPV6-Information\r\n") + 20;
    const std::size_t first_record_end = partial.find("EOR\r\n", from) + 5;
    partial.erase(first_record_end, partial.find("IPV6-RIP-Information", from) - first_record_end);
    write_file("partial.con", partial);
    load("partial.con");
    EXPECT_EQ(count("SELECT count(*) FROM route_ip i WHERE NOT EXISTS (SELECT 1 FROM IPV_Info v"
                    " WHERE v.ref = i.ref AND v.int_name = i.int_name)"),
              0);
    EXPECT_EQ(count("SELECT count(*) FROM IPV6_OSPF_Info"), 1);
}

}  // namespace
}  // namespace tw::test
