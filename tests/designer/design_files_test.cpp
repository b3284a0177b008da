// Design files and the export of a design as a lab file: the files a
// scripted lab gives, compared byte for byte with the golden ones (set
// TW_UPDATE_GOLDEN=1 to write them anew after an intended change), the
// round trip of a design file, malformed files, and what an export writes.
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <tuple>

#include "designer/core/design_file.h"
#include "designer/core/export.h"
#include "designer/design_fixture.h"
#include "designer/scripted_lab.h"
#include "sim/app/ui_port.h"
#include "support/limited_folder.h"

namespace tw::test {
namespace {

namespace fs = std::filesystem;
using designer::DesignFileError;
using designer::SubintRoute;

// The golden lab.dgm is also the input of the opening tests below, so writing it anew changes what
// they read: their expected line numbers, counts and host settings have to be checked along with
// it.
const fs::path kGolden = fs::path(TW_FIXTURES_DIR) / "designer";
constexpr const char* kTitle = "Two LANs";
constexpr const char* kDescription = "Ping from PC1 to PC2\nacross both routers";

// Binary mode keeps every \r\n as it stands, which the byte comparisons and the cuts at "\r\n"
// depend on. A file that cannot be opened gives an empty string instead of an error; expect_golden
// uses that to notice a missing golden file.
std::string bytes(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// Replaces what the file held before, so a test can reuse one name. Writing the std::string puts
// out its full length, NUL bytes included, with no change to line ends.
void write(const fs::path& p, const std::string& text) {
    std::ofstream out(p, std::ios::binary);
    out << text;
}

// A whole design file around the given device blocks and counters.
std::string design_text(const std::string& devices, const std::string& counters = " 1 \r\n 0 \r\n 0 \r\n") {
    // The connector heading comes last and has no lines under it, so text appended to the result
    // lands in the connector section, as the "line colour" case does. Text for the sub-interface
    // section has to be inserted before <deviceindex> instead.
    return devices + "<sub_int_inforamtion>\r\n<deviceindex>\r\n" + counters + "<description>\r\nx\r\n<connectors>\r\n";
}
// The heading of one device: model line, hostname in brackets, then the two position numbers. On
// its own it is refused, because a device needs at least one interface row after it; append
// kSerial0 to make it whole.
const std::string kRouter = "<2501>\r\n[R1]\r\n 10 \r\n 20 \r\n";
// One interface row takes eleven lines. The second is the address, the ninth and tenth are the
// numbers the label case varies, and the eleventh is the index. A row with a line too few or too
// many shifts everything behind it.
const std::string kSerial0 = "Serial0\r\n\r\n\r\nFalse\r\n\r\n\r\n 0 \r\nSerial\r\n 0 \r\n 0 \r\n 1 \r\n";

// The golden file cut before the first line equal to marker, or without
// its last lines.
std::string golden_cut_at(const std::string& marker) {
    // If the marker is not in the golden file, find gives npos and the whole file comes back
    // uncut. A malformed case built on it would then fail with "was opened".
    const std::string golden = bytes(kGolden / "lab.dgm");
    return golden.substr(0, golden.find(marker + "\r\n"));
}

// Compares a written file with its golden twin, or writes the twin.
void expect_golden(const fs::path& written, const std::string& golden_name) {
    const fs::path golden = kGolden / golden_name;
    if (std::getenv("TW_UPDATE_GOLDEN")) {
        // Without overwrite_existing, copy_file reports an error when the golden file is already
        // there. The return that follows skips the comparison, so a run in this mode says nothing
        // about whether the output was right.
        fs::copy_file(written, golden, fs::copy_options::overwrite_existing);
        return;
    }
    const std::string got = bytes(written), want = bytes(golden);
    // This ASSERT leaves only this helper, not the calling test, so a test that compares two files
    // still goes on to the second.
    ASSERT_FALSE(want.empty()) << golden << " is missing";
    if (got == want) return;
    std::size_t at = 0;
    while (at < got.size() && at < want.size() && got[at] == want[at]) ++at;
    const auto line = std::count(want.begin(), want.begin() + static_cast<long>(at), '\n') + 1;
    // An export carries every configuration variable, so a variable added
    // to the template changes it too: look at the difference, then write
    // the golden files anew with TW_UPDATE_GOLDEN=1.
    ADD_FAILURE() << written.filename() << " differs from " << golden_name << " at line " << line
                  << " (TW_UPDATE_GOLDEN=1 writes it anew once the change is meant)";
}

class DesignFilesTest : public DesignTest {
protected:
    fs::path out(const std::string& name) { return folder.path() / name; }

    void build_lab() {
        ScriptedLab lab(design, port);
        lab.build(stores);
    }
    void save(const fs::path& p) {
        designer::save_design_file(design, designer::design_lab_text(kTitle, kDescription), p);
    }
    // An export reads the database and not the Design object, unlike save above, so what it writes
    // depends on the design's state having reached the tables.
    void export_to(const fs::path& p) { designer::export_lab(db(), designer::export_lab_text(kTitle, kDescription), p); }
    std::string variable(const std::string& device, const std::string& name) {
        // configdata has a row for each variable and a column for each device, named after its
        // hostname. A column name cannot be bound as a parameter, so it is quoted into the SQL,
        // while the variable name is bound.
        return text("SELECT " + db::quote_ident(device) + " FROM configdata WHERE Config_Variable = ?", {name});
    }

    FixedMacs macs;
    sim::ScriptedUi ui;
    // Members are initialised in the order they are declared, so ui has to stand above stores,
    // which is built from it. The database comes from the base class and exists by then.
    designer::DesignHostStores stores{db(), ui};
};

TEST_F(DesignFilesTest, AScriptedLabSavesAndExportsAsTheGoldenFiles) {
    build_lab();
    save(out("lab.dgm"));
    export_to(out("lab.exp"));
    expect_golden(out("lab.dgm"), "lab.dgm");
    expect_golden(out("lab.exp"), "lab.exp");
    EXPECT_TRUE(fs::exists(out("lab.jpg")) == false) << "the picture is the window's part";
}

// Two modular routers joined on a module's serial port, a PC on the first's
// built-in Fast Ethernet port and one behind a 24-port switch on the
// second's: the export a transcript runs end to end.
TEST_F(DesignFilesTest, ModularRoutersAndAWideSwitchExportAsTheGoldenFile) {
    // The braces leave the other slots empty. The module at index 0 provides the port named
    // Serial1/0, which the first cable uses.
    designer::SlotModules serial{};
    serial[0] = "Network Module Slot 1/4 Serial";
    // Has to be set before the routers are placed. There are two entries because two 3620s are
    // dropped, and both get the same module.
    port.slot_choices = {serial, serial};
    place("3620", 60, 40, "R1");
    place("3620", 360, 40, "R2");
    place("2960-24TT-L", 360, 180, "SW1");
    place("PC", 20, 320, "PC1");
    place("PC", 360, 320, "PC2");
    // The last argument marks the second end as DCE, so here R1 is the DCE side although R2 is
    // named first.
    cable("Serial", "R2", "Serial1/0", "R1", "Serial1/0", true);
    cable("Cross Ethernet", "PC1", "Ethernet0", "R1", "FastEthernet0/0");
    cable("Fast Ethernet", "R2", "FastEthernet0/0", "SW1", "GigabitEthernet0/1");
    cable("Fast Ethernet", "PC2", "Ethernet0", "SW1", "FastEthernet0/24");
    using designer::assign_address;
    for (const auto& [host, interface, address, mask] :
         {std::tuple{"R1", "FastEthernet0/0", "192.168.1.1", "255.255.255.0"},
          {"R1", "Serial1/0", "10.0.0.1", "255.255.255.252"},
          {"R2", "Serial1/0", "10.0.0.2", "255.255.255.252"},
          {"R2", "FastEthernet0/0", "192.168.2.1", "255.255.255.0"}})
        ASSERT_TRUE(assign_address(db(), host, "3620", interface, address, mask).stored) << host << interface;
    // The gateway of each PC is the FastEthernet0/0 address of the router on its own LAN, as
    // assigned just above. If the two differ, the transcript cannot get a ping across.
    for (const auto& [host, address, gateway] :
         {std::tuple{"PC1", "192.168.1.10", "192.168.1.1"}, {"PC2", "192.168.2.10", "192.168.2.1"}})
        stores.ipv4({host, "PC"})->apply(typed_ipv4(address, "255.255.255.0", gateway));
    export_to(out("modular.exp"));
    expect_golden(out("modular.exp"), "modular.exp");
}

// Save and Export name why a file could not be written and leave nothing
// behind; a name as long as a name may be is written through a shorter
// temporary copy.
TEST_F(DesignFilesTest, SaveAndExportNameWhyAFileCannotBeWritten) {
    build_lab();
    const std::pair<const char*, std::function<void(const fs::path&)>> writers[] = {
        {"lab.dgm", [this](const fs::path& p) { save(p); }}, {"lab.exp", [this](const fs::path& p) { export_to(p); }}};
    // The limited folder is a subfolder of its own, so the check for leftovers sees only what the
    // writers put there, and the last loop can look at the outer folder separately.
    const fs::path saves = out("saves");
    fs::create_directory(saves);
    const struct {
        FolderLimit limit;
        const char* reason;
    } limits[] = {{FolderLimit::Full, "No space left on device"}, {FolderLimit::ReadOnly, "Read-only file system"}};
    for (const auto& [name, write_to] : writers) {
        for (const auto& l : limits) {
            // The result has three outcomes: no value when the limited folder could not be set up,
            // otherwise whether the checks inside passed. The name and the writer are captured
            // through initialisers because a lambda cannot capture structured bindings before
            // C++20.
            const auto verdict = in_limited_folder(saves, l.limit, [&, name = name, write_to = write_to] {
                try {
                    write_to(saves / name);
                    ADD_FAILURE() << name << " was written";
                } catch (const std::exception& e) {
                    EXPECT_NE(std::string(e.what()).find(std::string(name) + " cannot be written: " + l.reason),
                              std::string::npos)
                        << e.what();
                }
                // "filler" is the one entry allowed in the folder. A half-written target or a
                // temporary copy would show up here under another name.
                for (const auto& e : fs::directory_iterator(saves))
                    EXPECT_EQ(e.path().filename(), "filler") << "left behind";
            });
            // The skip ends the whole test, so on such a system the long-name check below does not
            // run either.
            if (!verdict) GTEST_SKIP() << "this system lets no test mount a file system of its own";
            EXPECT_TRUE(*verdict) << name << ": " << l.reason;
        }
        // 251 letters and the four characters of ".dgm" or ".exp" make 255, the usual limit for
        // one file name on Linux. A temporary name made by adding ".part" to it would be 260 long
        // and could not be created.
        const fs::path longest = out(std::string(251, 'n') + fs::path(name).extension().string());
        write_to(longest);
        EXPECT_GT(bytes(longest).size(), 100u) << name;
    }
    for (const auto& e : fs::directory_iterator(folder.path()))
        EXPECT_NE(e.path().extension(), ".part") << e.path().filename();
}

TEST_F(DesignFilesTest, SaveOpenSaveIsByteIdenticalAndKeepsWhatTheDesignNeeds) {
    // Both sub-interface readers have to save back the same bytes, so this golden file must hold
    // nothing that the two convert differently; that difference has a test of its own below.
    for (SubintRoute route : {SubintRoute::Read, SubintRoute::Load}) {
        design.load();
        const auto opened = designer::open_design_file(design, kGolden / "lab.dgm", route);
        EXPECT_EQ(opened.lab_text, std::string(kDescription) + "#" + kTitle);
        save(out("again.dgm"));
        expect_golden(out("again.dgm"), "lab.dgm");
    }
    // What older readers skip comes back: cable ends, host settings and
    // every hostname counter.
    EXPECT_EQ(text("SELECT conn_type FROM ip WHERE hostname = 'R1' AND interfacetype = 'Serial0'").substr(0, 3), "DCE");
    EXPECT_EQ(text("SELECT ipadd FROM pcipv4prop WHERE hostname = 'PC1'"), "192.168.1.100");
    EXPECT_EQ(text("SELECT servpass FROM dhcpserver_tbl WHERE hostname = 'SR1'"), "amber");
    EXPECT_EQ(text("SELECT wireless_netname FROM accpoint_wireless WHERE hostname = 'AP1'"), "LabNet");
    EXPECT_EQ(design.counters.server, 1);
    EXPECT_EQ(design.counters.wirelesspc, 1);
    EXPECT_EQ(design.lines.size(), 7u);
    EXPECT_EQ(design.canvas_devices.size(), 8u);
    EXPECT_TRUE(design.network_designed);
}

TEST_F(DesignFilesTest, AByteOrderMarkBeforeTheFirstLineIsSkipped) {
    // The three bytes are the UTF-8 byte order mark. Left in place they would become part of the
    // first line, which would no longer read as a model line. The comparison at the end also shows
    // that saving does not write the mark back.
    write(out("marked.dgm"), "\xEF\xBB\xBF" + bytes(kGolden / "lab.dgm"));
    const auto opened = designer::open_design_file(design, out("marked.dgm"), SubintRoute::Read);
    EXPECT_EQ(opened.lab_text, std::string(kDescription) + "#" + kTitle);
    EXPECT_EQ(design.canvas_devices.size(), 8u);
    save(out("again.dgm"));
    expect_golden(out("again.dgm"), "lab.dgm");
}

TEST_F(DesignFilesTest, APlacementPastTheCounterLimitIsRefusedSoTheSavedFileStillOpens) {
    // Starts one below the limit. With the limit at 32767 the counter is 32766, the first drop
    // proposes R32767 and brings it to the limit, and the second drop is refused.
    design.counters.router = designer::kMaxHostnameCounter - 1;
    design.drop(10, 10, "2501");
    EXPECT_EQ(port.proposals.back(), "R32767");
    design.drop(200, 10, "2501");
    EXPECT_EQ(port.proposals.size(), 1u) << "no name is proposed past the limit";
    EXPECT_EQ(port.messages.back(),
              "Plovane: No more devices of this kind can be placed: their proposed names have reached R32767.");
    EXPECT_EQ(design.canvas_devices.size(), 1u);
    save(out("full.dgm"));
    designer::open_design_file(design, out("full.dgm"), SubintRoute::Read);
    // The limit itself is still a value the reader accepts. If the writer could go one past it,
    // the saved file would be refused as out of range.
    EXPECT_EQ(design.counters.router, designer::kMaxHostnameCounter);
}

TEST_F(DesignFilesTest, OpeningEmptiesTheSwitchMacTableAndGivesEachSwitchOneRow) {
    // Neither name occurs in the golden file, so a row left over from before would raise the count
    // above one.
    db().exec("INSERT INTO switch_macaddr VALUES ('OLD1', '00A0.c914.a0a0'), ('OLD2', '00A0.c914.b1b1')");
    designer::open_design_file(design, kGolden / "lab.dgm", SubintRoute::Read);
    EXPECT_EQ(count("SELECT count(*) FROM switch_macaddr"), 1);
    EXPECT_EQ(text("SELECT dev_name FROM switch_macaddr"), "SW1");
    // Only the first ten characters, "00A0.c914.", are fixed; the digits after them are not part
    // of what this test promises.
    EXPECT_EQ(text("SELECT substr(mac_addr, 1, 10) FROM switch_macaddr"), "00A0.c914.");
}

TEST_F(DesignFilesTest, AMalformedFileChangesNothing) {
    build_lab();
    // The open lab is the baseline. After every refusal the devicenames table and the canvas must
    // both still have this many devices, so neither may be replaced before the file has proved
    // good.
    const long long devices = count("SELECT count(*) FROM devicenames");
    // Some cases are cut from this text. "connectors cut" searches backwards from size - 3, which
    // passes over the final \r\n, and keeps everything up to the line end before it. For
    // "1\r\n2\r\n", six bytes long, the search finds 1 and the first three bytes remain, so
    // exactly the last line is lost.
    const std::string golden = bytes(kGolden / "lab.dgm");
    const struct {
        const char* name;
        // A std::string because the "binary" case contains NUL bytes and gives its length, 12,
        // explicitly. As a plain C string it would end after the eighth byte, and the reader would
        // never see them.
        std::string text;
        // A part of the expected message, not the whole of it. It keeps a case from passing
        // because the file was refused for some other reason.
        const char* says;
    } cases[] = {
        {"cut short", design_text("<2501>\r\n[R1]\r\n 10 \r\n 20 \r\nEthernet0\r\n\r\n\r\nFalse\r\n"), "cut short"},
        {"bad hostname", design_text("<2501>\r\n[R 1]\r\n 10 \r\n 20 \r\n"), "no valid hostname"},
        {"twice", design_text(kRouter + kSerial0 + "[r1]\r\n 10 \r\n 20 \r\n" + kSerial0), "twice"},
        {"interface first", design_text(kSerial0), "before any device"},
        {"binary", std::string("<2501>\r\n\0\0\0[R1", 12), "binary"},
        // Empty or cut: no half design replaces the open one.
        {"empty", "", "empty"},
        {"only devices", golden_cut_at("<sub_int_inforamtion>"), "<sub_int_inforamtion> is missing"},
        // Cut inside the device section, the rest of the file kept: a device
        // left without its interface rows, last or before the next one.
        {"devices cut", golden.substr(0, golden.find("Ethernet0\r\n")) + golden.substr(golden.find("<sub_int_inforamtion>")),
         "line 2: the device R1 has no interface row: the file is cut short"},
        {"a device cut", design_text(kRouter + "<2950>\r\n[SW1]\r\n 10 \r\n 20 \r\n" + kSerial0),
         "line 2: the device R1 has no interface row"},
        {"no counters", golden_cut_at("<deviceindex>"), "<deviceindex> is missing"},
        {"no lab text", golden_cut_at("<description>"), "<description> is missing"},
        {"no connectors", golden_cut_at("<connectors>"), "<connectors> is missing"},
        {"connectors cut", golden.substr(0, golden.rfind("\r\n", golden.size() - 3) + 2), "connection lines are cut short"},
        {"cables without lines", golden_cut_at("<connectors>") + "<connectors>\r\n", "has no connection line"},
        {"no devices", design_text(""), "no device"},
        // Models the catalogue lacks, and a first device without a model.
        {"unknown model", design_text("<NOPE>\r\n[R1]\r\n 10 \r\n 20 \r\n" + kSerial0), "\"NOPE\" is not in the catalogue"},
        {"empty model", design_text("<>\r\n[R1]\r\n 10 \r\n 20 \r\n" + kSerial0), "\"\" is not in the catalogue"},
        {"no model line", design_text("[R1]\r\n 10 \r\n 20 \r\n" + kSerial0), "no model line"},
        // Numbers out of range, or none.
        {"counter", design_text(kRouter + kSerial0, " 2147483647 \r\n 0 \r\n 0 \r\n"), "out of range"},
        {"position 1e+11", design_text("<2501>\r\n[R1]\r\n 1e+11 \r\n 20 \r\n" + kSerial0), "out of range"},
        {"position 1e+20", design_text("<2501>\r\n[R1]\r\n 10 \r\n 1e+20 \r\n" + kSerial0), "out of range"},
        {"position no number", design_text("<2501>\r\n[R1]\r\n ten \r\n 20 \r\n" + kSerial0), "no number"},
        {"label 1e+23", design_text(kRouter + "Serial0\r\n\r\n\r\nFalse\r\n\r\n\r\n 0 \r\nSerial\r\n 1e+23 \r\n 0 \r\n 1 \r\n"),
         "out of range"},
        {"index", design_text(kRouter + "Serial0\r\n\r\n\r\nFalse\r\n\r\n\r\n 0 \r\nSerial\r\n 0 \r\n 0 \r\n 1e+20 \r\n"),
         "out of range"},
        {"line colour", design_text(kRouter + kSerial0) +
                            " 1 \r\n 2 \r\n 3 \r\n 4 \r\n 1e+23 \r\n", "out of range"},
        {"sub-interface number", design_text(kRouter + kSerial0).insert(design_text(kRouter + kSerial0).find("<deviceindex>"),
                                                                        " 99999999999999999999999 \r\nEOR\r\n"),
         "out of range"},
    };
    for (const auto& c : cases) {
        write(out("bad.dgm"), c.text);
        try {
            designer::open_design_file(design, out("bad.dgm"), SubintRoute::Read);
            ADD_FAILURE() << c.name << " was opened";
        } catch (const std::exception& e) {
            EXPECT_NE(std::string(e.what()).find(c.says), std::string::npos) << c.name << ": " << e.what();
        }
        EXPECT_EQ(count("SELECT count(*) FROM devicenames"), devices) << c.name;
        EXPECT_EQ(design.canvas_devices.size(), static_cast<std::size_t>(devices)) << c.name;
    }
    EXPECT_THROW(designer::open_design_file(design, out("missing.dgm"), SubintRoute::Read), std::exception);
    // A line lost inside a device's interface rows shifts every row after
    // it: the next device's heading must not be read as an interface value.
    for (std::size_t lost : {7u, 28u}) {
        std::string golden = bytes(kGolden / "lab.dgm");
        std::size_t at = 0;
        for (std::size_t n = 0; n < lost; ++n) at = golden.find("\r\n", at) + 2;
        golden.erase(at, golden.find("\r\n", at) + 2 - at);
        write(out("bad.dgm"), golden);
        EXPECT_THROW(designer::open_design_file(design, out("bad.dgm"), SubintRoute::Read), DesignFileError) << lost;
        EXPECT_EQ(count("SELECT count(*) FROM devicenames"), devices) << lost;
    }
    // A name that cannot be read as a file is no empty design.
    fs::create_directory(out("folder.dgm"));
    // On Linux a stream can open a directory and fail only when it reads. A reader that checked
    // just the opening would take the folder for an empty file.
    EXPECT_THROW(designer::open_design_file(design, out("folder.dgm"), SubintRoute::Read), std::exception);
    EXPECT_EQ(count("SELECT count(*) FROM devicenames"), devices);
}

TEST_F(DesignFilesTest, ADeviceWithoutAModelLineTakesTheModelOfTheOneBefore) {
    write(out("short.dgm"),
          design_text(kRouter + kSerial0 +
                      "[R2]\r\n 100 \r\n 20 \r\nSerial0\r\nNull\r\n\r\nFalse\r\n\r\n\r\n 0 \r\nSerial\r\n 0 \r\n 0 \r\n 2 \r\n"));
    designer::open_design_file(design, out("short.dgm"), SubintRoute::Load);
    // Two devices and one distinct ref: R2, which has no model line, points to the same catalogue
    // entry as R1.
    EXPECT_EQ(count("SELECT count(DISTINCT ref) FROM devicenames"), 1);
    EXPECT_EQ(count("SELECT count(*) FROM ip WHERE hostname = 'R2' AND ipadd IS NULL"), 1) << "Null stays no value";
    // The next file starts afresh: its first device needs its own model line.
    write(out("next.dgm"), design_text("[R3]\r\n 10 \r\n 20 \r\n" + kSerial0));
    EXPECT_THROW(designer::open_design_file(design, out("next.dgm"), SubintRoute::Load), DesignFileError);
}

TEST_F(DesignFilesTest, TextLinesThatReadAsStructureComeBackAsTyped) {
    build_lab();
    // Each line looks like a section heading or a record end, one of them with a trailing space.
    // Written as they are, they would end the description early, so the writer has to mark them
    // and the reader has to undo exactly that.
    const std::string description =
        "Steps:\n<connectors>\n<description> \n<deviceindex>\nEOR\n[EOR]\n<bgp information>\n<switchmacaddress>";
    db().exec("UPDATE accpoint_wireless SET wireless_netname = '<connectors>'");
    designer::save_design_file(design, designer::design_lab_text(kTitle, description), out("m.dgm"));
    design.load();
    const auto opened = designer::open_design_file(design, out("m.dgm"), SubintRoute::Read);
    EXPECT_EQ(opened.lab_text, description + "#" + kTitle);
    EXPECT_EQ(design.lines.size(), 7u);
    EXPECT_EQ(text("SELECT wireless_netname FROM accpoint_wireless WHERE hostname = 'AP1'"), "<connectors>");
    designer::save_design_file(design, designer::design_lab_text(kTitle, description), out("m2.dgm"));
    // Saving what was just opened gives the same bytes, so the marking does not pile up with every
    // round. The golden file is no use here because the description differs.
    EXPECT_EQ(bytes(out("m2.dgm")), bytes(out("m.dgm")));
}

TEST_F(DesignFilesTest, TheTwoSubinterfaceReadersDifferOnlyInConversion) {
    // The section holds two whole records and a third that breaks off after " 9 ". In a record the
    // second line is todevice, the third tointerface and the eighth the index. "EORouter" begins
    // like the end mark EOR, so the reader has to compare the whole line, not its start.
    write(out("sub.dgm"),
          "<2501>\r\n[R1]\r\n 10 \r\n 20 \r\nSerial0\r\n\r\n\r\nTrue\r\n\r\n\r\n 1 \r\nSerial\r\n 0 \r\n 0 \r\n 1 \r\n"
          "<sub_int_inforamtion>\r\n 1 \r\n\r\n  Serial0  \r\n 1 \r\n 5 \r\n 6 \r\n 1 \r\n 1 \r\n 2 \r\nEOR\r\n"
          " 3 \r\nEORouter\r\nS1\r\n 1 \r\n 0 \r\n 0 \r\n 1 \r\n 2 \r\n 4 \r\nEOR\r\n 9 \r\n"
          "<deviceindex>\r\n 1 \r\n 0 \r\n 0 \r\n<description>\r\n\r\n<connectors>\r\n 1 \r\n 2 \r\n 3 \r\n 4 \r\n 0 \r\n");
    // Read keeps the text as it stands: the empty device stays empty and the spaces around Serial0
    // remain. Load, further down, turns the same two values into "UA" and "Serial0".
    designer::open_design_file(design, out("sub.dgm"), SubintRoute::Read);
    EXPECT_EQ(count("SELECT count(*) FROM sub_int_det"), 2) << "a record cut off by the end is not stored";
    EXPECT_EQ(text("SELECT todevice FROM sub_int_det WHERE \"index\" = 1"), "");
    EXPECT_EQ(text("SELECT tointerface FROM sub_int_det WHERE \"index\" = 1"), "  Serial0  ");
    EXPECT_EQ(text("SELECT todevice FROM sub_int_det WHERE \"index\" = 2"), "EORouter");
    designer::open_design_file(design, out("sub.dgm"), SubintRoute::Load);
    EXPECT_EQ(count("SELECT count(*) FROM sub_int_det"), 2);
    EXPECT_EQ(text("SELECT todevice FROM sub_int_det WHERE \"index\" = 1"), "UA");
    EXPECT_EQ(text("SELECT tointerface FROM sub_int_det WHERE \"index\" = 1"), "Serial0");
}

TEST_F(DesignFilesTest, AnExportNeverTouchesTheLabTheSimulatorHolds) {
    // The simulator's own connection, with a lab of its own in the shared
    // tables.
    db::Db simulator(folder.db_path().string());
    simulator.exec("INSERT INTO pcipv4prop (interfacetype, hostname, ipadd) VALUES ('Ethernet0', 'LabPC', '10.9.9.9')");
    simulator.exec("INSERT INTO devicenames (hostname, xpos, ypos, ref) VALUES ('LabPC', 1, 2, 3)");
    simulator.exec("INSERT INTO switch_macaddr VALUES ('LabSW', '00A0.c914.a1b1')");
    simulator.exec("INSERT INTO rout_dev VALUES (1, 'LabR')");
    simulator.exec("INSERT INTO route_ip (int_name, ip, ref) VALUES ('Ethernet0', '10.9.9.1', 1)");
    design.load();
    build_lab();
    export_to(out("lab.exp"));
    // The checks come after the designer has exited, so they cover its clean-up as well as the
    // export: neither may remove or add rows in the simulator's tables.
    design.pgmexit();
    // The result is dereferenced unchecked, so the query has to give a row. An aggregate without
    // GROUP BY does, even over an empty table.
    const auto one = [&](const std::string& sql) { return db::to_text(*simulator.scalar(sql)); };
    // group_concat lists every row, so one that leaked from the design would show at once, for
    // example as "LabPC,PC1" instead of "LabPC".
    EXPECT_EQ(one("SELECT group_concat(hostname) FROM pcipv4prop"), "LabPC");
    EXPECT_EQ(one("SELECT group_concat(hostname) FROM devicenames"), "LabPC");
    EXPECT_EQ(one("SELECT group_concat(dev_name) FROM switch_macaddr"), "LabSW");
    EXPECT_EQ(one("SELECT group_concat(dev_name) FROM rout_dev"), "LabR");
    EXPECT_EQ(one("SELECT group_concat(ip) FROM route_ip"), "10.9.9.1");
    // An export needs a configdata column for each device. Two columns here mean that none were
    // added to the table the simulator sees.
    EXPECT_EQ(one("SELECT count(*) FROM pragma_table_info('configdata')"), "2");
}

TEST_F(DesignFilesTest, TheWorkingTablesOfAnExport) {
    place("2501", 10, 10, "R1");
    place("2950", 100, 10, "SW1");
    place("PC", 200, 10, "PC1");
    place("PC", 300, 10, "PC2");
    designer::assign_address(db(), "R1", "2501", "Serial0", "10.0.0.1", "255.0.0.0");
    // Puts the literal text 'UA' in the address, which is not the same as an address never set:
    // below, Serial1 comes out as "UA" and Ethernet0 as "Unassigned".
    db().exec("UPDATE ip SET ipadd = 'UA', maskadd = 'UA' WHERE hostname = 'R1' AND interfacetype = 'Serial1'");
    db().exec("DELETE FROM ip WHERE hostname = 'PC2'");  // a device with no interface at all
    designer::build_working_tables(db());

    // Devices are numbered from 1 in the order they were placed. The inner query sorts by rowid so
    // that the joined text follows the order of insertion.
    EXPECT_EQ(text("SELECT group_concat(dev_no || dev_name) FROM (SELECT * FROM bgp_dev ORDER BY rowid)"),
              "1R1,2SW1,3PC1,4PC2");
    // Every device carries its hostname; PC2 has no interface row at all.
    for (const char* device : {"R1", "SW1", "PC1", "PC2"}) EXPECT_EQ(variable(device, "hostname"), device);
    EXPECT_EQ(variable("R1", "Serial0_ip_address"), "10.0.0.1");
    EXPECT_EQ(variable("R1", "Serial1_ip_address"), "UA");
    EXPECT_EQ(variable("R1", "Ethernet0_ip_address"), "Unassigned");
    EXPECT_EQ(variable("SW1", "FastEthernet1_ip_address"), "Unassigned");

    EXPECT_EQ(count("SELECT count(*) FROM route_ip WHERE int_name = 'Console0'"), 0) << "no console ports";
    EXPECT_EQ(count("SELECT count(*) FROM route_ip WHERE int_name = 'FastEthernet1'"), 0) << "no management row";
    EXPECT_EQ(count("SELECT count(*) FROM route_ip WHERE ip = 'NA' AND mac_addr = 'UA'"), 12) << "the switch ports";
    // The condition on ref keeps out the Ethernet0 of the PC. The same unset address that
    // configdata shows as "Unassigned" is "UA" in this table.
    EXPECT_EQ(text("SELECT ip || ' ' || next_hop_devname FROM route_ip WHERE int_name = 'Ethernet0' AND ref = 1"),
              "UA UA");
    EXPECT_EQ(count("SELECT count(*) FROM ARP"), 1);
    EXPECT_EQ(text("SELECT group_concat(\"index\") FROM (SELECT \"index\" FROM eigrp_ip ORDER BY rowid)"),
              "1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16");
    EXPECT_EQ(count("SELECT count(*) FROM ospf_ip"), count("SELECT count(*) FROM bgp_ip"));
}

TEST(ExportLabText, TheLineAfterTheDescriptionMarker) {
    using designer::export_lab_text;
    // An empty description, or the exact prompt text, becomes one space, so the line is never
    // empty. An empty title or its prompt drops the "#" as well. The last case differs from the
    // prompt in wording and ends in a newline, so it counts as a real description and is kept.
    const struct {
        const char* title;
        const char* description;
        const char* text;
    } cases[] = {
        {"Lab 1", "Two routers", "Two routers#Lab 1"},
        {"Lab 1", "", " #Lab 1"},
        {"Lab 1", "Please enter the description of the lab here", " #Lab 1"},
        {"", "Two routers", "Two routers"},
        {"Enter the lab title here", "Two routers", "Two routers"},
        {"", "", " "},
        {"", "Please enter the Description of the Network here\n", "Please enter the Description of the Network here\n"},
    };
    for (const auto& c : cases) EXPECT_EQ(export_lab_text(c.title, c.description), c.text) << c.title << "|" << c.description;
    EXPECT_EQ(designer::design_lab_text("", "Only"), "Only");
    // A saved design keeps the title prompt as typed, where an export drops it; an empty title
    // leaves out the "#" in both.
    EXPECT_EQ(designer::design_lab_text("Enter the lab title here", "x"), "x#Enter the lab title here");
    // Only the last extension is replaced, so "my.lab.exp" keeps its inner dot and becomes
    // "my.lab.jpg". A name without an extension gets one added.
    EXPECT_EQ(designer::export_picture_path("/u/my.lab.exp"), "/u/my.lab.jpg");
    EXPECT_EQ(designer::export_picture_path("/u/lab1"), "/u/lab1.jpg");
}

}  // namespace
}  // namespace tw::test
