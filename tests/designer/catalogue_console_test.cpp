// Every router and switch of the designer's catalogue, with every module its
// slots take, placed in one design, exported and opened by the simulator:
// at the console each interface is entered by its name as the device writes
// it, glued to its number and with a blank, given an address (the switch
// its management address), brought up, and listed by show ip interface
// brief; a switch's show version counts its ports.
#include <filesystem>
#include <map>

#include "designer/core/catalogue.h"
#include "designer/core/export.h"
#include "designer/core/slot_modules.h"
#include "designer/design_fixture.h"
#include "sim/cli/device_switch.h"
#include "sim/app/sim.h"
#include "sim/app/ui_port.h"
#include "sim/cli/console.h"
#include "sim/labfiles/load_pipelines.h"

namespace tw::test {
namespace {

namespace fs = std::filesystem;

struct Placed {
    std::string hostname;
    std::string model;
    bool is_switch = false;
    std::vector<std::string> interfaces;  // as the design names them
};

// The simulator over the exported lab, typing at its console.
class Console {
public:
    Console(const fs::path& db_path, const fs::path& folder, const fs::path& lab)
        : db_(db_path.string()), sim_(db_, folder, ui_), console_(sim_) {
        sim::labfiles::NoProgress progress;
        loaded_ = sim::labfiles::open_exported_file(sim_, lab, progress);
    }
    bool loaded() const { return loaded_; }
    std::string message() const { return ui_.last_message; }

    void click(const std::string& device) { sim::switch_console_device(sim_, sim::hostname_of_device(sim_, device), device); }

    // The console's reply to one line and the prompt it ends on.
    std::string type(const std::string& line) {
        console_.paste(line);
        console_.key(sim::cli::Console::kEnter);
        // Long shows page; every page is read.
        for (int page = 0; page < 20 && console_.text().find("--MORE--", console_.caret() - std::min<std::size_t>(console_.caret(), 8)) != std::string::npos; ++page)
            console_.key(' ');
        const std::string& text = console_.text();
        const std::size_t at = text.rfind(line);
        return at == std::string::npos ? text : text.substr(at + line.size());
    }
    const std::string& prompt() const { return sim_.interp.cur_prompt; }

private:
    sim::ScriptedUi ui_;
    db::Db db_;
    sim::Sim sim_;
    sim::cli::Console console_;
    bool loaded_ = false;
};

// "Serial1/0" typed as "serial 1/0".
std::string spaced(const std::string& name) {
    const std::size_t digit = name.find_first_of("0123456789");
    std::string type = name.substr(0, digit);
    for (char& c : type) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return type + " " + name.substr(digit);
}

class CatalogueConsoleTest : public DesignTest {
protected:
    // Every router and switch model, each modular one once per module
    // choice: the j-th module of every slot that has one.
    std::vector<Placed> place_catalogue() {
        std::vector<std::string> models;
        auto s = db().query("SELECT device_model FROM device_models ORDER BY \"index\"");
        while (s.next()) models.push_back(s.text(0));
        std::vector<Placed> placed;
        for (const auto& model : models) {
            const auto family = designer::family_of(model);
            if (family != designer::Family::Router && family != designer::Family::Switch) continue;
            const auto slots = designer::slot_rows(db(), model);
            std::size_t choices = 1;
            for (const auto& slot : slots) choices = std::max(choices, slot.modules.size());
            for (std::size_t j = 0; j < choices; ++j) {
                std::vector<std::pair<std::string, std::string>> rows;
                for (const auto& slot : slots) rows.emplace_back(slot.name, j < slot.modules.size() ? slot.modules[j] : "");
                if (!slots.empty()) port.slot_choices.push_back(designer::slot_modules_from(rows));
                const std::string hostname = "D" + std::to_string(placed.size() + 1);
                const double x = 40 + static_cast<double>(placed.size() % 10) * 70;
                const double y = 40 + static_cast<double>(placed.size() / 10) * 70;
                place(model, x, y, hostname);
                placed.push_back({hostname, model, family == designer::Family::Switch, {}});
            }
        }
        for (auto& p : placed) {
            // Console ports are lines, and a switch's management interface is
            // reached as VLAN 1.
            auto rows = db().query(
                "SELECT interfacetype FROM ip WHERE hostname = ? AND int_category <> 'Console' AND todevice <> 'NA' "
                "ORDER BY \"index\"",
                {p.hostname});
            while (rows.next()) p.interfaces.push_back(rows.text(0));
        }
        return placed;
    }
};

TEST_F(CatalogueConsoleTest, EveryInterfaceOfEveryModelIsConfiguredAtTheConsole) {
    const auto placed = place_catalogue();
    ASSERT_GT(placed.size(), 20u);
    const fs::path lab = folder.path() / "catalogue.exp";
    designer::export_lab(db(), designer::export_lab_text("Catalogue", "Every model"), lab);
    Console console(folder.db_path(), folder.path(), lab);
    ASSERT_TRUE(console.loaded()) << console.message();

    int device = 0;
    for (const auto& p : placed) {
        ++device;
        SCOPED_TRACE(p.hostname + " " + p.model);
        ASSERT_FALSE(p.interfaces.empty());
        console.click(p.hostname);
        console.type("enable");
        console.type("configure terminal");
        ASSERT_EQ(console.prompt(), "(config)#");
        int k = 0;
        for (const auto& name : p.interfaces) {
            ++k;
            for (const std::string& typed : {name, spaced(name)}) {
                const std::string reply = console.type("interface " + typed);
                EXPECT_EQ(console.prompt(), "(config-if)#") << "interface " << typed << reply;
                if (console.prompt() != "(config-if)#") continue;
                if (!p.is_switch) {
                    const std::string address = "10." + std::to_string(device) + "." + std::to_string(k) + ".1";
                    EXPECT_EQ(console.type("ip address " + address + " 255.255.255.0").find("\r\n%"), std::string::npos);
                }
                const std::string up = console.type("no shutdown");
                EXPECT_EQ(up.find("Not Found"), std::string::npos) << typed << up;
                console.type("exit");
            }
        }
        if (p.is_switch) {
            console.type("interface vlan 1");
            console.type("ip address 10." + std::to_string(device) + ".0.2 255.255.255.0");
            console.type("no shutdown");
        }
        console.type("end");
        const std::string brief = console.type("show ip interface brief");
        k = 0;
        for (const auto& name : p.interfaces) {
            ++k;
            const std::string shown = designer::lab_interface_name(name);
            const std::size_t at = brief.find("\n" + shown + " ");
            EXPECT_NE(at, std::string::npos) << shown << " in\n" << brief;
            if (at == std::string::npos) continue;
            const std::string line = brief.substr(at + 1, brief.find('\r', at) - at - 1);
            if (!p.is_switch) {
                const std::string address = " 10." + std::to_string(device) + "." + std::to_string(k) + ".1 ";
                EXPECT_NE(line.find(address), std::string::npos) << line;
            }
            // No cable reaches a port of this lab, so no port has a carrier;
            // an ISDN port keeps the state its commands set.
            const bool unplugged = shown.find("IsdnBri") == std::string::npos;
            EXPECT_NE(line.find(unplugged ? " down " : " up "), std::string::npos) << line;
        }
        if (p.is_switch) {
            std::map<std::string, int> ports;  // of each kind
            for (const auto& name : p.interfaces) ++ports[name.substr(0, name.find_first_of("0123456789"))];
            const std::string version = console.type("show version");
            for (const auto& [kind, n] : ports)
                EXPECT_NE(version.find(std::to_string(n) + " " + kind), std::string::npos) << kind << "\n" << version;
        }
        console.type("disable");
    }
}

}  // namespace
}  // namespace tw::test
