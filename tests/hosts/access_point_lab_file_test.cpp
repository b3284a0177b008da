// The access point's three settings tables travel in saved labs column by
// column in a fixed order, come back from Load Config as they were, and are
// emptied by the reset to the default lab.
#include "labfiles/lab_fixture.h"
#include "sim/hosts/access_point_settings.h"
#include "sim/labfiles/load_pipelines.h"
#include "sim/labfiles/save_config.h"

namespace tw::test {
namespace {

namespace lf = sim::labfiles;

using AccessPointLabFileTest = LabFixture;

// One row is written to each table and the lab is saved. The file's text is checked, then the rows
// are deleted and loaded back, so the writing order and the reading order are tested separately.
// The reset comes last, once the load has shown that the tables hold rows it can empty.
TEST_F(AccessPointLabFileTest, SettingsSurviveSaveAndLoadInTheirColumnOrder) {
    open_default_lab();
    sim.lab.diagram_image_path = (folder.path() / "vantorel.jpg").string();
    sim::hosts::save_wireless_page(sim, "AP1",
                                   {"Manual", "G-only", "TarnLab", "11- 2.462GHz", "Disable", "WEP", "Enable", "k'3y"});
    // These fourteen values are shared by both setup tables. The static table puts three more in
    // front: address, mask and gateway. The INSERTs name no columns, so each value binds by
    // position and a column added or moved in the table breaks them.
    const std::string setup = "'192.168.1.1', '255.255.255.0', '192.168.1.100', 50, 0, '10.0.0.53', 'UA', 'AP1',"
                              " 'FastEthernet0', '00A0.c914.a1b2', '00A0.c914.c3d4', 'gw', 'UA', 'lab.local'";
    sim.db.exec("INSERT INTO accpoint_setup_autoconfdhcp VALUES (" + setup + ")");
    sim.db.exec("INSERT INTO accpoint_setup_staticip VALUES ('171.70.2.10', '255.255.255.0', '171.70.2.1', " + setup + ")");
    const auto path = folder.path() / "ap.con";
    ASSERT_TRUE(lf::save_config(sim, path)) << ui.last_message;
    const std::string saved = read_bytes(path);
    // Numbers are saved with a space on either side, so 50 becomes " 50 ", while text is written
    // bare. EOR closes the row.
    const std::string setup_lines = "192.168.1.1\r\n255.255.255.0\r\n192.168.1.100\r\n 50 \r\n 0 \r\n10.0.0.53\r\nUA\r\nAP1\r\n"
                                    "FastEthernet0\r\n00A0.c914.a1b2\r\n00A0.c914.c3d4\r\ngw\r\nUA\r\nlab.local\r\nEOR\r\n";
    // Each expected piece runs on into the heading of the next section, which fixes the section
    // order and rules out a second row. In the wireless section the host name stands before the
    // key, although the page passed above ends with the key.
    for (const std::string& section :
         {"\r\naccpointautoconfdhcp\r\n" + setup_lines + "accpointstaticip\r\n",
          "\r\naccpointstaticip\r\n171.70.2.10\r\n255.255.255.0\r\n171.70.2.1\r\n" + setup_lines + "accpointwireless\r\n",
          std::string("\r\naccpointwireless\r\nManual\r\nG-only\r\nTarnLab\r\n11- 2.462GHz\r\nDisable\r\nWEP\r\nEnable\r\n"
                      "AP1\r\nk'3y\r\nEOR\r\ndhcpserverparameters\r\n")})
        EXPECT_NE(saved.find(section), std::string::npos) << section;

    const auto tables = {"accpoint_setup_autoconfdhcp", "accpoint_setup_staticip", "accpoint_wireless"};
    std::vector<std::vector<std::string>> before;
    for (const char* t : tables) before.push_back(dump(t));
    // With the tables emptied, rows found after the load can come from the file alone and not be
    // leftovers.
    for (const char* t : tables) sim.db.exec(std::string("DELETE FROM ") + t);
    ASSERT_TRUE(lf::load_config(sim, path, progress)) << ui.last_message;
    std::size_t i = 0;
    // The index i follows the same table list that filled before, so each dump meets its own
    // earlier copy.
    for (const char* t : tables) EXPECT_EQ(dump(t), before[i++]) << t;

    ASSERT_TRUE(lf::set_default(sim)) << ui.last_message;
    for (const char* t : tables) EXPECT_TRUE(dump(t).empty()) << t;
    EXPECT_FALSE(sim::hosts::load_wireless_page(sim, "AP1"));
}

// A wireless row is spliced into an exported design that has the section heading, and the opened
// lab is then read through the settings page.
TEST_F(AccessPointLabFileTest, ExportedDesignCarriesTheWirelessSettings) {
    std::string exported = read_bytes(fixture("small.exp"));
    const std::string marker = "<accpointwireless>\r\n";
    const auto at = exported.find(marker);
    ASSERT_NE(at, std::string::npos);
    // The check above must stop the test if the heading is absent, since npos plus the marker's 20
    // characters would wrap round to 19 and insert at a wrong place. An exported row ends in
    // [EOR], not the EOR of a saved lab.
    exported.insert(at + marker.size(), "Manual\r\nG-only\r\nTarnLab\r\n6- 2.437GHz\r\nEnable\r\nDisable\r\n"
                                        "Disable\r\nAP1\r\nUA\r\n[EOR]\r\n");
    ASSERT_TRUE(lf::open_exported_file(sim, write_file("ap.exp", exported), progress)) << ui.last_message;
    const auto got = sim::hosts::load_wireless_page(sim, "AP1");
    ASSERT_TRUE(got);
    EXPECT_EQ(got->wireless_netname, "TarnLab");
    EXPECT_EQ(got->wireless_secmode, "Disable");
    // The key is the ninth line of the row, right after the host name, so a reader one line off
    // would return AP1 here.
    EXPECT_EQ(got->wireless_secpass, "UA");
}

}  // namespace
}  // namespace tw::test
