// The road of a design to the simulator: a small LAN, and designs with
// nothing cabled or only hosts, saved, opened, saved again and exported
// under a name with blanks and accented letters, then opened by the
// simulator, which must find the devices, addresses and cables.
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>

#include "designer/core/address_assign.h"
#include "designer/core/design_file.h"
#include "designer/core/export.h"
#include "designer/core/host_stores.h"
#include "designer/design_fixture.h"
#include "designer/scripted_lab.h"
#include "sim/app/sim.h"
#include "sim/app/ui_port.h"
#include "sim/labfiles/load_pipelines.h"

namespace tw::test {
namespace {

namespace fs = std::filesystem;

// Binary mode keeps line endings from being translated, so the comparison sees the file's real
// bytes. A file that cannot be opened gives an empty string.
std::string bytes(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// The simulator, a program of its own over the same program folder.
struct Simulator {
    // Opens its own connection to the database file instead of sharing the designer's. sim is
    // built from db and ui, so both must stay declared before it.
    Simulator(const fs::path& db_path, const fs::path& folder) : db(db_path.string()), sim(db, folder, ui) {}
    std::string variable(const std::string& device, const std::string& name) {
        // The table has a column for each device and a row for each variable, so the device name
        // is quoted as an identifier while the variable name is bound as a value.
        auto v = db.scalar("SELECT " + db::quote_ident(device) + " FROM " + sim.tables.tbl_routervariables +
                               " WHERE Config_Variable = ?",
                           {name});
        return v ? db::to_text(*v) : std::string();
    }
    // The far end of a device's interface in the lab's topology.
    std::string far_end(const std::string& device, const std::string& interface) {
        auto v = db.scalar(
            "SELECT i.next_hop_devname || ' ' || i.next_hop_intname FROM route_ip i JOIN rout_dev d ON d.dev_no = i.ref "
            "WHERE d.dev_name = ? AND i.int_name = ?",
            {device, interface});
        // A missing row gives an empty string, which differs from the UA UA of an interface that
        // exists but has no cable.
        return v ? db::to_text(*v) : std::string();
    }
    sim::ScriptedUi ui;
    db::Db db;
    sim::Sim sim;
    sim::labfiles::NoProgress progress;
};

// Tests build a design, and round_trip carries it through the files to a Simulator, whose tables
// and state are then read. The stores write to the same database as the design, so addresses set
// through them travel along.
class LearnerFlowTest : public DesignTest {
protected:
    fs::path out(const std::string& name) { return folder.path() / name; }
    void save(const fs::path& p) { designer::save_design_file(design, designer::design_lab_text("Lab", "A LAN"), p); }

    // Saved, opened into a fresh design, saved again (byte for byte the
    // same), exported and opened by the simulator.
    std::unique_ptr<Simulator> round_trip(const std::string& name) {
        const fs::path first = out(name + ".dgm"), again = out(name + " again.dgm"), lab = out(name + ".exp");
        save(first);
        // Clears the design first, so that the second save and the export can contain only what
        // the first file brought back.
        design.load();
        designer::open_design_file(design, first, designer::SubintRoute::Load);
        save(again);
        EXPECT_EQ(bytes(again), bytes(first)) << name;
        designer::export_lab(db(), designer::export_lab_text("Lab", "A LAN"), lab);
        // On the heap, db and ui keep the addresses they had when sim was built from them, even
        // after the result is handed to the caller.
        auto s = std::make_unique<Simulator>(folder.db_path(), folder.path());
        // A fatal assertion cannot be used in a function that returns a value, so a failed opening
        // is recorded and the caller still gets its simulator.
        EXPECT_TRUE(sim::labfiles::open_exported_file(s->sim, lab, s->progress)) << name << ": " << s->ui.last_message;
        return s;
    }

    sim::ScriptedUi ui;
    designer::DesignHostStores stores{db(), ui};
};

TEST_F(LearnerFlowTest, ASmallLanArrivesInTheSimulator) {
    place("2501", 60, 40, "R1");
    place("2950", 60, 180, "SW1");
    place("PC", 20, 320, "PC1");
    place("PC", 140, 320, "PC2");
    place("Server", 260, 320, "SR1");
    cable("Ethernet", "R1", "Ethernet0", "SW1", "FastEthernet0/1");
    cable("Fast Ethernet", "PC1", "Ethernet0", "SW1", "FastEthernet0/2");
    cable("Fast Ethernet", "PC2", "Ethernet0", "SW1", "FastEthernet0/3");
    cable("Fast Ethernet", "SR1", "Ethernet0", "SW1", "FastEthernet0/4");
    using designer::assign_address;
    ASSERT_TRUE(assign_address(db(), "R1", "2501", "Ethernet0", "192.168.1.1", "255.255.255.0").stored);
    // The switch is given no interface name; its address arrives in the simulator under
    // FastEthernet1.
    ASSERT_TRUE(assign_address(db(), "SW1", "2950", "", "192.168.1.2", "255.255.255.0").stored);
    // Three different refusals: letters in place of numbers, an octet above 255, and an address
    // SW1 already has.
    for (const char* bad : {"abc.def.1.1", "10.300.0.1", "192.168.1.2"})
        EXPECT_FALSE(assign_address(db(), "R1", "2501", "Serial0", bad, "255.255.255.0").stored) << bad;
    stores.ipv4({"PC1", "PC"})->apply(typed_ipv4("192.168.1.10", "255.255.255.0", "192.168.1.1"));

    // The escapes are the UTF-8 bytes of the accented letters. The name is used for the design
    // files and the export, and the picture path checked at the end is derived from it too.
    auto s = round_trip("my lab \xc3\xa9t\xc3\xa9");
    EXPECT_EQ(s->sim.interp.cur_device_name, "R1");
    EXPECT_EQ(s->variable("R1", "Ethernet0_ip_address"), "192.168.1.1");
    EXPECT_EQ(s->variable("SW1", "FastEthernet1_ip_address"), "192.168.1.2");
    EXPECT_EQ(s->variable("PC1", "Ethernet0_ip_address"), "192.168.1.10");
    EXPECT_EQ(s->variable("R1", "Serial0_ip_address"), "Unassigned") << "a refused address is never stored";
    EXPECT_EQ(s->far_end("R1", "Ethernet0"), "SW1 FastEthernet0/1");
    EXPECT_EQ(s->far_end("SR1", "Ethernet0"), "SW1 FastEthernet0/4");
    EXPECT_EQ(s->sim.lab.diagram_image_path, out("my lab \xc3\xa9t\xc3\xa9.jpg").string());
}

TEST_F(LearnerFlowTest, ADescriptionLineThatReadsAsAMarkerArrivesAsTyped) {
    place("2501", 60, 40, "R1");
    // Apart from the first, these lines look like section markers of the lab file. The text has to
    // come back whole, and the router after it must still be found.
    const std::string description = "Steps:\n<bgp information>\n<switchmacaddress>\n<dev_coordinates>\n"
                                     "<subint information>\n<connectors>\n[EOR]";
    designer::export_lab(db(), designer::export_lab_text("Lab", description), out("m.exp"));
    Simulator s(folder.db_path(), folder.path());
    ASSERT_TRUE(sim::labfiles::open_exported_file(s.sim, out("m.exp"), s.progress)) << s.ui.last_message;
    std::string want = description + "#Lab";
    // Each line feed becomes a carriage return and line feed. Moving on by two steps over the new
    // pair: the first is found at 6, its line feed moves to 7, and the search resumes at 8. A step
    // of one would find the same line feed again without end.
    for (std::size_t at = 0; (at = want.find('\n', at)) != std::string::npos; at += 2) want.replace(at, 1, "\r\n");
    EXPECT_EQ(s.sim.lab.lab_description, want);
    EXPECT_EQ(s.variable("R1", "hostname"), "R1");
}

TEST_F(LearnerFlowTest, DesignsWithNothingCabledOrOnlyHostsArriveToo) {
    place("2501", 60, 40, "R1");
    place("PC", 20, 320, "PC1");
    auto loose = round_trip("loose");
    EXPECT_EQ(loose->sim.interp.cur_device_name, "R1");
    EXPECT_EQ(loose->far_end("PC1", "Ethernet0"), "UA UA");

    // Empties the design, so R1 is gone and the second lab holds only hosts. The simulator then
    // starts at PC1's prompt.
    design.load();
    place("PC", 20, 320, "PC1");
    place("PC", 120, 320, "PC2");
    cable("Cross Ethernet", "PC1", "Ethernet0", "PC2", "Ethernet0");
    auto hosts = round_trip("hosts");
    EXPECT_EQ(hosts->sim.console.cur_prompt_text, "PC1:");
    EXPECT_EQ(hosts->far_end("PC2", "Ethernet0"), "PC1 Ethernet0");
}

}  // namespace
}  // namespace tw::test
