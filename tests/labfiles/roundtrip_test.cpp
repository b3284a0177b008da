// Save Config and Load Config are inverses: a saved lab loads back into the
// same tables, and saving it again gives the same bytes.
#include <algorithm>

#include "labfiles/lab_fixture.h"
#include "sim/labfiles/lab_format.h"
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
                          "IPV6_rip_info", "IPV6_riprouter_info", "IPV6_OSPF_Info", "IPV6_eigrp_info", "Namd_Aclist",
                          "Namd_Aclist_Det", "Namd_Aclist_Group"})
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
    // A named list, its entries and where it is applied are work too.
    for (const char* t : {"Namd_Aclist", "Namd_Aclist_Det", "Namd_Aclist_Group"})
        EXPECT_EQ(count(std::string("SELECT count(*) FROM ") + t), 1) << t;
    EXPECT_EQ(count("SELECT count(*) FROM routervariables WHERE R1 = '' AND Config_Variable = 'enable_password'"), 1);
    // An absent value is saved as nothing after the colon and reads back as
    // the empty text.
    EXPECT_EQ(count("SELECT count(*) FROM routervariables WHERE R1 = '' AND Config_Variable = 'secret_password'"), 1);
    EXPECT_EQ(save("again.con"), first);
}

// A description line equal to a section marker of either dialect or to a
// record end, with or without blanks behind it, comes back as typed and
// keeps the title after it.
TEST_F(RoundTripTest, DescriptionLinesThatReadAsMarkersComeBackAsTyped) {
    using namespace lf::marker;
    const std::string_view lines[] = {
        routing, ospf, eigrp, description, vlan, mac, port_security, framemap, intdevice, intdet, virtual_link,
        nat_device, nat_mapping, access_list, ext_access_list, mac_address, ipv6, ipv6_rip, ipv6_riprouter,
        ipv6_ospf, ipv6_eigrp, dhcp, bgp, bgpneg, redist, device_coordinates, eigrp_asnum, dev_conntype,
        image_coordinates, static_routes, route_maps, pcipv4prop, pcipv4wirelessprop, accpointautoconfdhcp,
        accpointstaticip, accpointwireless, dhcpserverparameters, nat_pool, named_acls, named_acl_entries,
        named_acl_groups, exp_switchmac, exp_dev_coordinates, exp_dev_conntype, exp_pcipv4prop,
        exp_pcipv4wirelessprop, exp_accpointautoconfdhcp, exp_accpointstaticip, exp_accpointwireless,
        exp_dhcpserver, exp_subint, lf::kConfigEor, lf::kExportEor};
    open_default_lab();
    std::string text = "Steps:";
    for (std::string_view line : lines)
        for (const char* behind : {"", " ", "  "}) text += "\r\n" + std::string(line) + behind;
    text += "\r\n#Title";
    sim.lab.lab_description = text;
    const std::string first = save("markers.con");
    load("markers.con");
    EXPECT_EQ(sim.lab.lab_description, text);
    EXPECT_EQ(save("again.con"), first);
    // Lines ended by a lone LF or CR are lines of the file all the same.
    sim.lab.lab_description = "one\nnat pool\rthree\r\n#Title";
    save("ends.con");
    load("ends.con");
    EXPECT_EQ(sim.lab.lab_description, "one\r\nnat pool\r\nthree\r\n#Title");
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

// Three routers in a chain, saved from console sessions with static routes on
// R1 and R2 and route maps on both, one of them without clauses.
const std::filesystem::path kSavedRoutes = std::filesystem::path(TW_FIXTURES_DIR) / "routing" / "saved_routes.con";
// The same lab saved before static routes and route maps were kept.
const std::filesystem::path kWithoutRoutes = std::filesystem::path(TW_FIXTURES_DIR) / "routing" / "three_routers.con";

struct SavedRoutesTest : RoundTripTest {
    void load_path(const std::filesystem::path& path) {
        ASSERT_TRUE(lf::load_config(sim, path, progress)) << ui.last_message;
    }
    // Empty when the two files are equal, else their first differing line:
    // lab files are too long to print whole.
    static std::string difference(const std::string& got, const std::string& want) {
        if (got == want) return {};
        const auto at = static_cast<std::size_t>(std::mismatch(got.begin(), got.end(), want.begin(), want.end()).first -
                                                 got.begin());
        const auto start = got.rfind('\n', at == 0 ? 0 : at - 1);
        const auto from = start == std::string::npos ? 0 : start + 1;
        return "line " + std::to_string(std::count(got.begin(), got.begin() + static_cast<std::ptrdiff_t>(from), '\n') + 1) +
               ": saved \"" + got.substr(from, got.find('\r', from) - from) + "\", expected \"" +
               want.substr(from, want.find('\r', from) - from) + "\"";
    }
    // The static route and route map sections of a config file.
    static std::string route_sections(const std::string& file) {
        const auto from = file.find("\r\nstatic_route_information\r\n");
        const auto to = file.find("\r\npcipv4prop\r\n");
        return from == std::string::npos || to == std::string::npos ? std::string() : file.substr(from, to - from);
    }
    std::vector<std::string> routes() { return dump("staticroutedet"); }
    std::vector<std::string> maps() { return dump("rout_map_tbl"); }
};

TEST_F(SavedRoutesTest, StaticRoutesAndRouteMapsComeBackAndSaveByteIdentical) {
    load_path(kSavedRoutes);
    EXPECT_EQ(routes(), (std::vector<std::string>{"192.168.3.0|255.255.255.0|10.1.1.2|1",
                                                  "10.1.2.0|255.255.255.252|10.1.1.2|1",
                                                  "192.168.3.0|255.255.255.0|10.1.2.2|2",
                                                  "0.0.0.0|0.0.0.0|10.1.2.1|4"}));
    // Match values that no clause set stay absent rather than turning into 0.
    EXPECT_EQ(maps(), (std::vector<std::string>{"ALPHA|||1|5||||200||1|-1|10",
                                                "BETA|||<null>|<null>||||||1|0|20",
                                                "EDGE||Serial1|<null>|<null>|||||300|2|-1|5"}));
    // Saved again, the two sections are as the console sessions left them, and
    // the file reads back into the same file.
    const std::string saved = save("again.con");
    ASSERT_NE(route_sections(read_bytes(kSavedRoutes)), "");
    EXPECT_EQ(route_sections(saved), route_sections(read_bytes(kSavedRoutes)));
    load("again.con");
    EXPECT_EQ(difference(save("twice.con"), saved), "");

    // Every load and the reset empty both tables before anything is read.
    load_path(kSavedRoutes);
    EXPECT_EQ(routes().size(), 4u);
    EXPECT_EQ(maps().size(), 3u);
    ASSERT_TRUE(lf::open_exported_file(sim, fixture("small.exp"), progress)) << ui.last_message;
    EXPECT_TRUE(routes().empty());
    EXPECT_TRUE(maps().empty());
    load_path(kSavedRoutes);
    open_default_lab();
    EXPECT_TRUE(routes().empty());
    EXPECT_TRUE(maps().empty());
}

TEST_F(SavedRoutesTest, AFileWithoutTheSectionsLoadsAsBefore) {
    load_path(kSavedRoutes);
    load_path(kWithoutRoutes);
    EXPECT_TRUE(routes().empty());
    EXPECT_TRUE(maps().empty());
    const std::string saved = save("upgraded.con");
    EXPECT_NE(saved.find("\r\nimage_coordinates\r\n\r\nstatic_route_information\r\nroute_map_information\r\n"
                         "pcipv4prop\r\n"),
              std::string::npos);
    // The same file with the two sections empty loads into the same lab:
    // their absence changes nothing else.
    std::string with_sections = read_bytes(kWithoutRoutes);
    with_sections.insert(with_sections.find("\r\npcipv4prop\r\n") + 2,
                         "static_route_information\r\nroute_map_information\r\n");
    load_path(write_file("with_sections.con", with_sections));
    EXPECT_EQ(difference(save("again.con"), saved), "");
}

TEST_F(SavedRoutesTest, AMalformedRecordRefusesTheWholeLoad) {
    const std::string good = read_bytes(kSavedRoutes);
    const struct {
        const char* was;
        const char* now;
        const char* bad_line;  // the line the message names
        const char* reason;
    } cases[] = {
        {"10.1.2.2\r\n 2 \r\nEOR", "10.1.2.2\r\n 2 \r\n 7 \r\nEOR", " 7 ", "has more values than the table"},
        {"10.1.1.2\r\n 1 \r\nEOR\r\n10.1.2.0", "10.1.1.2\r\nEOR\r\n10.1.2.0", "EOR\r\n10.1.2.0",
         "has 3 values where the table staticroutedet has 4 columns"},
        {"True\r\n 10 \r\n", "Maybe\r\n 10 \r\n", "Maybe", "\"Maybe\" is not a yes/no value for rout_map_tbl.permit"},
    };
    load_path(kSavedRoutes);
    const auto routes_before = routes();
    const auto maps_before = maps();
    for (const auto& c : cases) {
        std::string text = good;
        const auto at = text.find(c.was);
        ASSERT_NE(at, std::string::npos) << c.was;
        text.replace(at, std::string(c.was).size(), c.now);
        const auto bad = text.find(std::string("\r\n") + c.bad_line + "\r\n", at - 2);
        const auto line = std::count(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(bad), '\n') + 2;
        EXPECT_FALSE(lf::load_config(sim, write_file("bad.con", text), progress)) << c.now;
        EXPECT_NE(ui.last_message.find("line " + std::to_string(line) + ": "), std::string::npos) << ui.last_message;
        EXPECT_NE(ui.last_message.find(c.reason), std::string::npos) << ui.last_message;
        EXPECT_EQ(routes(), routes_before);
        EXPECT_EQ(maps(), maps_before);
    }
}

// A value that a reader would take for a record end or a section marker would
// leave a file that no longer loads: the save is refused and names it.
TEST_F(SavedRoutesTest, AValueReadBackAsStructureIsNotSaved) {
    load_path(kSavedRoutes);
    for (const char* name : {"EOR", "EORx", "pcipv4prop"}) {
        sim.db.exec("UPDATE rout_map_tbl SET routmap_name = ? WHERE seq_num = 20", {std::string(name)});
        const auto path = folder.path() / "refused.con";
        EXPECT_FALSE(lf::save_config(sim, path)) << name;
        EXPECT_NE(ui.last_message.find(std::string("\"") + name + "\" of rout_map_tbl.routmap_name cannot be saved"),
                  std::string::npos)
            << ui.last_message;
        EXPECT_FALSE(std::filesystem::exists(path));
    }
}

}  // namespace
}  // namespace tw::test
