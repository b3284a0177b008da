// Open Exported File and Load Config end to end, and what a malformed or
// hostile lab file does: a clear message and the previous lab intact.
#include "labfiles/lab_fixture.h"
#include "sim/labfiles/default_lab.h"
#include "sim/labfiles/load_pipelines.h"
#include "sim/labfiles/save_config.h"

namespace tw::test {
namespace {

namespace lf = sim::labfiles;

// Runs whole lab files through the loaders and compares the tables, lab settings, interpreter
// state and messages that result. Most bad or unusual inputs are made from a good file: its bytes
// are read, one piece of text is exchanged, and the result is written out and loaded. The steps of
// a test share one sim, so each load starts from what the one before left behind. Several checks
// depend on that order, above all those that a refused file changes nothing.
struct PipelineTest : LabFixture {
    // A failed ASSERT_TRUE leaves only this helper, not the test that called it, so the checks
    // after the call still run. The first failure reported is the one to read.
    void open_small_export() {
        ASSERT_TRUE(lf::open_exported_file(sim, fixture("small.exp"), progress)) << ui.last_message;
    }
};

TEST_F(PipelineTest, OpenExportedFileDerivesPictureArpBgpAndHostState) {
    open_small_export();
    // The picture is looked for beside the export under the same stem: small.exp gives small.jpg
    // in the same folder.
    EXPECT_EQ(sim.lab.diagram_image_path, (fixture("small.exp").parent_path() / "small.jpg").string());
    EXPECT_TRUE(sim.lab.diagram_from_coords);
    EXPECT_EQ(sim.lab.lab_description, "A router, a switch and a PC#Small export");
    EXPECT_EQ(dump("ARP"), (std::vector<std::string>{"Ethernet0|10.1.1.1|00A0.c914.0001|1",
                                                    "Ethernet0|10.1.1.5|00A0.c914.0002|2"}));
    // These rows are derived from the devices, so the switch counts as well: R1, PC1 and Core make
    // three.
    EXPECT_EQ(count("SELECT count(*) FROM bgp_dev"), 3);
    EXPECT_EQ(count("SELECT count(*) FROM bgp_ip WHERE local_pref = 100"), 5);
    for (const char* t : {"route_ip", "ospf_ip", "eigrp_ip"})
        EXPECT_EQ(count(std::string("SELECT count(*) FROM ") + t + " WHERE int_status = 1"), 1) << t;
    // Together with the loop above this pins the row: route_ip has exactly one row with int_status
    // 1, and it is the one with ref 2.
    EXPECT_EQ(count("SELECT count(*) FROM route_ip WHERE ref = 2 AND int_status = 1"), 1);
    // The far end's address is filled in; the LAN tables follow the links.
    EXPECT_EQ(count("SELECT count(*) FROM route_ip WHERE int_name = 'FastEthernet0/1' AND next_hopip = '10.1.1.1'"), 1);
    EXPECT_EQ(dump("eth_iplist"), (std::vector<std::string>{"10.1.1.1|10.1.1.5"}));
    EXPECT_EQ(dump("sw_riplist"), (std::vector<std::string>{"Core|10.1.1.1|Ethernet0|R1", "PC1|10.1.1.1|Ethernet0|R1"}));
    // Only the router keeps interface detail rows; the sub-interface hangs
    // off its parent's interface number.
    EXPECT_EQ(dump("int_device"), (std::vector<std::string>{"1|R1"}));
    EXPECT_EQ(count("SELECT count(*) FROM frame_map WHERE subint_num = '1' AND ref = 2"), 1);
    // "Null" in a number or yes/no column is an absent value.
    EXPECT_EQ(count("SELECT count(*) FROM devicenames WHERE hostname = 'PC1' AND xpos IS NULL AND ref = 7"), 1);
    EXPECT_EQ(count("SELECT count(*) FROM pcipv4prop WHERE dnsautomatic IS NULL AND ipautomatic = 0"), 1);
    EXPECT_EQ(sim.interp.cur_device_name, "R1");
    EXPECT_EQ(sim.interp.cur_prompt, ">");
    // The list ends with an empty entry, so two addresses make three elements.
    EXPECT_EQ(sim.protocols.taken_addresses, (std::vector<std::string>{"10.1.1.1", "10.1.1.5", ""}));
}

TEST_F(PipelineTest, BgpRowsOfDevicesWithAnyNameSurviveSaveAndLoad) {
    open_small_export();
    auto path = folder.path() / "saved.con";
    ASSERT_TRUE(lf::save_config(sim, path)) << ui.last_message;
    // Taken between the save and the load, so that equality afterwards shows what the file itself
    // carried over.
    const auto before = dump("bgp_ip");
    ASSERT_TRUE(lf::load_config(sim, path, progress)) << ui.last_message;
    EXPECT_EQ(dump("bgp_dev"), (std::vector<std::string>{"1|R1", "2|PC1", "3|Core"}));
    EXPECT_EQ(dump("bgp_ip"), before);
}

TEST_F(PipelineTest, MalformedFilesAreRefusedAndThePreviousLabStays) {
    open_default_lab();
    auto saved = folder.path() / "good.con";
    ASSERT_TRUE(lf::save_config(sim, saved));
    const std::string good = read_bytes(saved);
    // Takes its text by value, so good stays whole for the next case. Only the first occurrence is
    // exchanged.
    auto replace = [&](std::string s, const std::string& from, const std::string& to) {
        auto at = s.find(from);
        EXPECT_NE(at, std::string::npos) << from;
        return s.replace(at, from.size(), to);
    };
    struct Case {
        const char* what;
        std::string bytes;
        // A piece of text the message must contain, not the whole message.
        const char* says;
    };
    // Each case spoils one thing in a file that otherwise loads. The reordering goes through the
    // placeholder @@: turning framemap straight into intdevice would leave two intdevice lines,
    // and the next exchange could hit the wrong one. The binary case passes the length 7, four
    // letters and three control bytes, because without it the string would end at the zero byte
    // and hold just "host".
    const Case cases[] = {
        {"truncated", good.substr(0, good.size() / 2), "missing"},
        {"marker missing", replace(good, "\r\nintdet\r\n", "\r\n"), "\"intdet\" is missing"},
        {"markers reordered",
         replace(replace(replace(good, "\r\nframemap\r\n", "\r\n@@\r\n"), "\r\nintdevice\r\n", "\r\nframemap\r\n"),
                 "\r\n@@\r\n", "\r\nintdevice\r\n"),
         "comes before"},
        {"binary data", replace(good, "hostname:R1", std::string("host\0\x01\x02", 7)), "binary"},
        {"huge line", replace(good, "hostname:R1", "hostname:" + std::string(200000, 'x')), "too long"},
        {"device name no identifier", replace(good, "[R1]", "[R1\"; DROP TABLE device; --]"), "device name"},
        {"empty device name", replace(good, "[R1]", "[]"), "device name"},
        {"device number not a number", replace(good, "\r\n<3>\r\n<R1>\r\n", "\r\n<three>\r\n<R1>\r\n"),
         "device number"},
        {"record too long", replace(good, "DHCP-Information\r\n", "DHCP-Information\r\n 1 \r\n"), "values"},
        {"empty file", "", "missing"},
    };
    // Recorded once, before the first case, so damage done by one refused file also shows in the
    // cases after it.
    const auto device = dump("device");
    const auto variables = dump("routervariables_def");
    const auto interface_rows = dump("route_ip_def");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Without this, the message of the case before could satisfy the search below.
        ui.last_message.clear();
        auto path = write_file("bad.con", c.bytes);
        EXPECT_FALSE(lf::load_config(sim, path, progress));
        EXPECT_NE(ui.last_message.find(c.says), std::string::npos) << ui.last_message;
        // The default lab lives in the tables ending in _def, and a load that succeeds moves the
        // lab to those without the suffix. A refused load must not make that switch.
        EXPECT_TRUE(sim.tables.is_default());
        EXPECT_EQ(sim.interp.cur_device_name, "SR1");
        EXPECT_EQ(dump("device"), device);
        EXPECT_EQ(dump("routervariables_def"), variables);
        EXPECT_EQ(dump("route_ip_def"), interface_rows);
        EXPECT_TRUE(sim.db.table_exists("device"));
    }
    EXPECT_FALSE(lf::load_config(sim, folder.path() / "no such file.con", progress));
    EXPECT_NE(ui.last_message.find("cannot be opened"), std::string::npos);
    std::filesystem::create_directory(folder.path() / "folder.exp");
    EXPECT_FALSE(lf::open_exported_file(sim, folder.path() / "folder.exp", progress)) << "a folder is no lab";
    EXPECT_EQ(sim.interp.cur_device_name, "SR1");
    EXPECT_FALSE(lf::open_exported_file(sim, saved, progress)) << "a config file is no export file";
}

// Unlike the default lab, a loaded lab sits in the very tables that the next load fills, so
// keeping it means that nothing of R9 may remain there after the refusal.
TEST_F(PipelineTest, AFailedLoadAfterALoadKeepsTheLoadedLab) {
    open_small_export();
    const auto variables = dump("routervariables");
    auto path = write_file("bad.exp", "<2501>\r\n[R9]\r\nhostname:R9\r\n<routing information>\r\n");
    EXPECT_FALSE(lf::open_exported_file(sim, path, progress));
    EXPECT_EQ(dump("routervariables"), variables);
    EXPECT_EQ(sim.interp.cur_device_name, "R1");
}

TEST_F(PipelineTest, DeviceNamesWithApostrophesAndValuesThatLookLikeSqlAreStoredAsTheyAre) {
    open_default_lab();
    auto saved = folder.path() / "good.con";
    ASSERT_TRUE(lf::save_config(sim, saved));
    std::string bytes = read_bytes(saved);
    // Renames the device wherever its name stands in brackets. The size plus 2 covers the
    // brackets, and the loop ends because the new text never contains "[R1]" again.
    for (std::string from = "R1", to = "Bob's"; ;) {
        auto at = bytes.find("[" + from + "]");
        if (at == std::string::npos) break;
        bytes.replace(at, from.size() + 2, "[" + to + "]");
    }
    auto at = bytes.find("[Bob's]\r\nhostname:R1");
    ASSERT_NE(at, std::string::npos);
    // The 20 bytes are the text just found: 7 for "[Bob's]", 2 for the line end, 9 for "hostname:"
    // and 2 for "R1".
    bytes.replace(at, 20, "[Bob's]\r\nhostname:x'); DROP TABLE device; --");
    auto path = write_file("apostrophe.con", bytes);
    ASSERT_TRUE(lf::load_config(sim, path, progress)) << ui.last_message;
    EXPECT_EQ(count("SELECT count(*) FROM device WHERE Device_Name = 'Bob''s'"), 1);
    // A device's name is a column name in routervariables, hence the double quotes around Bob's.
    // The doubled apostrophe in the literal stands for one, so the stored value is the text
    // exactly as the file had it.
    EXPECT_EQ(count("SELECT count(*) FROM routervariables WHERE \"Bob's\" = 'x''); DROP TABLE device; --'"), 1);
}

// The progress a pipeline reports: the bar's range and every value shown.
struct RecordingProgress : lf::ProgressSink {
    // Stays -1 when begin is never called, which no real range would be mistaken for.
    int maximum = -1;
    std::vector<int> values;
    void begin(int m) override { maximum = m; }
    void step(int v) override { values.push_back(v); }
    void end() override {}
};

std::string replaced(std::string bytes, const std::string& from, const std::string& to) {
    const auto at = bytes.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    // A missing text is reported above, and the bytes then come back unchanged, since replacing at
    // npos would throw.
    return at == std::string::npos ? bytes : bytes.replace(at, from.size(), to);
}

TEST_F(PipelineTest, TheLoadedLabsFirstDeviceGreetsTheStartScreen) {
    open_small_export();
    EXPECT_EQ(sim.console.cur_prompt_text, "R1>");
    // The same lab with the PC's block first: a host greets with ":".
    const std::string pc_block = "<PC>\r\n[PC1]\r\nhostname:PC1\r\n";
    // The block is cut from its place before it is put in front, so PC1 is still defined once and
    // only the order of the devices differs.
    const std::string bytes = pc_block + replaced(read_bytes(fixture("small.exp")), pc_block, "");
    ASSERT_TRUE(lf::open_exported_file(sim, write_file("pc_first.exp", bytes), progress)) << ui.last_message;
    EXPECT_EQ(sim.console.cur_prompt_text, "PC1:");
    // A load that fails leaves the greeting of the lab before.
    EXPECT_FALSE(lf::open_exported_file(sim, write_file("bad.exp", "<2501>\r\n[R9]\r\nhostname:R9\r\n"), progress));
    EXPECT_EQ(sim.console.cur_prompt_text, "PC1:");
}

TEST_F(PipelineTest, LabBrowserLoadOfAnExportReadsItsBgpSectionAndCountsToFourteenOfTwenty) {
    // R1's record carries 65001 and 150, values that derived rows would not have: those get a
    // local_pref of 100. The text begins with the section marker because it takes the marker's
    // place in the file.
    const std::string bgp =
        "<bgp information>\r\n"
        "<1>\r\n<R1>\r\nb\r\n10.1.1.1\r\n255.255.255.0\r\nUA\r\nUA\r\n 65001 \r\n 0 \r\n 1 \r\n 150 \r\n"
        "Ethernet0\r\nPC1\r\nEthernet0\r\n 1 \r\n"
        "<2>\r\n<PC1>\r\nd\r\n10.1.1.5\r\n255.255.255.0\r\nUA\r\nUA\r\n 0 \r\n 0 \r\n 1 \r\n 100 \r\n"
        "Ethernet0\r\nR1\r\nEthernet0\r\n 2 \r\n";
    const auto path =
        write_file("bgp.exp", replaced(read_bytes(fixture("small.exp")), "<bgp information>\r\n", bgp));
    // Leftovers of an earlier run, planted so that the checks below can tell a cleared list from
    // one that was never filled.
    sim.protocols.taken_addresses = {"10.9.9.9", ""};
    sim.protocols.redistributed = {"rip"};
    RecordingProgress bar;
    ASSERT_TRUE(lf::load_exp_lab(sim, path, bar)) << ui.last_message;

    // The BGP rows are the file's, with the far end's address as next hop;
    // the switch, which the file gives no BGP row, has none.
    EXPECT_EQ(dump("bgp_dev"), (std::vector<std::string>{"1|R1", "2|PC1"}));
    // R1's record does not contain 10.1.1.5. It names Ethernet0 of PC1 as the far end, so the next
    // hop has to be looked up from that interface.
    EXPECT_EQ(count("SELECT count(*) FROM bgp_ip WHERE ref = 1 AND as_number = 65001 AND local_pref = 150"
                    " AND next_hopip = '10.1.1.5' AND next_hopmask = '255.255.255.0'"),
              1);
    // The router ids stay as the head leaves them: no derivation from the
    // interface addresses.
    EXPECT_EQ(count("SELECT count(*) FROM ospf_dev WHERE device_id = '10.1.1.1'"), 0);
    EXPECT_EQ(bar.maximum, 20);
    EXPECT_EQ(bar.values.back(), 14);
    // The same export opened through open_exported_file sets this flag; load_exp_lab leaves it
    // off.
    EXPECT_FALSE(sim.lab.diagram_from_coords);
    EXPECT_EQ(sim.lab.lab_description, "A router, a switch and a PC#Small export");
    EXPECT_EQ(sim.interp.cur_device_name, "R1");
    // The lab's own addresses are the taken ones; nothing of the run before.
    EXPECT_EQ(sim.protocols.taken_addresses, (std::vector<std::string>{"10.1.1.1", "10.1.1.5", ""}));
    EXPECT_TRUE(sim.protocols.redistributed.empty());

    // Open Exported File of the same file derives its BGP rows instead.
    ASSERT_TRUE(lf::open_exported_file(sim, path, progress)) << ui.last_message;
    // Three rows where the load before gave two, and no 65001 among them, show that the earlier
    // rows were removed and the file's section was not used.
    EXPECT_EQ(count("SELECT count(*) FROM bgp_dev"), 3);
    EXPECT_EQ(count("SELECT count(*) FROM bgp_ip WHERE as_number = 65001"), 0);
}

TEST_F(PipelineTest, OnlyThePictureInTheProgramsUserFolderIsDrawnWithStoredPositions) {
    open_default_lab();
    auto saved = folder.path() / "good.con";
    ASSERT_TRUE(lf::save_config(sim, saved));
    const std::string bytes = read_bytes(saved);
    // Rebuilt from the current path so that it matches the saved line exactly and can be exchanged
    // for each case's picture.
    const std::string netpath = "netpath:" + sim.lab.diagram_image_path + "\r\n";
    // Folder names are compared whole and by case, so "users" and "User" do not count as "user". A
    // path that enters the folder and leaves it again through ".." is outside, and so is a folder
    // named user elsewhere. The short form with backslashes counts as inside.
    const struct {
        std::string picture;
        bool positions;
    } cases[] = {
        {(folder.path() / "user" / "lab.jpg").string(), true},
        {"\\user\\lab.jpg", true},
        {"/home/user/lab.jpg", false},
        {(folder.path() / "vantorel.jpg").string(), false},
        {(folder.path() / "User" / "lab.jpg").string(), false},
        {(folder.path() / "user" / ".." / "lab.jpg").string(), false},
        {(folder.path() / "users" / "lab.jpg").string(), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.picture);
        const auto path = write_file("pic.con", replaced(bytes, netpath, "netpath:" + c.picture + "\r\n"));
        ASSERT_TRUE(lf::load_config(sim, path, progress)) << ui.last_message;
        // The third case follows two that turned the flag on, so a load has to clear it as well as
        // set it.
        EXPECT_EQ(sim.lab.diagram_from_coords, c.positions);
    }
}

}  // namespace
}  // namespace tw::test
