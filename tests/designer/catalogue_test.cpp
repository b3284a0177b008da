// The shipped device catalogue, the slot modules, the short interface labels
// and where labels go.
#include "design_fixture.h"

#include "designer/core/catalogue.h"
#include "designer/core/labels.h"
#include "designer/core/slot_modules.h"

namespace tw::test {
namespace {

using namespace tw::designer;

// The number after the first slash is kept whole, as in G0/10, and anything after a second slash
// is dropped: Serial0/0/1 gives S0/0. A single character is not doubled, and with nothing before
// the slash the letters come from the text behind it, so "/abc" gives "ac".
TEST(InterfaceLabels, FirstAndLastCharactersOfTypeAndSlot) {
    const std::pair<const char*, const char*> cases[] = {
        {"Serial0", "S0"},         {"Ethernet0", "E0"},          {"BRI0", "B0"},
        {"FastEthernet0/1", "F0/1"}, {"GigabitEthernet0/10", "G0/10"}, {"Gigabit Ethernet0/2", "G0/2"},
        {"Serial0/0/1", "S0/0"},   {"X", "X"},                   {"/abc", "ac"},
    };
    for (const auto& [name, label] : cases) EXPECT_EQ(if_label_text(name), label) << name;
}

// The ordinary distance is half the length less 1: 90 gives 44 and 30 gives 14. It is limited, so
// 201 gives 44.5 and not 99.5, and a length of 20 gives its plain half, 10. Upwards the label
// stays much closer: the same line of 80 gives 39 down but only 9 up.
TEST(LabelPlacement, HalfTheLineAwayFromTheFarDeviceWithinItsLimits) {
    // The far device's position decides the side, not the way the line was drawn: the line from 0
    // to 30 runs right, but with the device at -500 the label goes to -14. Expected values are
    // whole or halves, which doubles hold exactly, so EXPECT_EQ is enough.
    struct Case {
        Line line;
        double far_x, far_y;
        double x, y;
    };
    const Case cases[] = {
        {{0, 0, 90, 0}, 500, 0, 44, 0},      // right, even length 90 or more
        {{0, 0, 91, 0}, 500, 0, 44.5, 0},    // a half remains
        {{0, 0, 30, 0}, -500, 0, -14, 0},    // left
        {{0, 0, 20, 0}, -500, 0, -10, 0},    // short: half the length
        {{0, 0, 0, 80}, 0, 500, 0, 39},      // down
        {{0, 0, 0, 80}, 0, -500, 0, -9},     // up
        {{0, 0, 201, 0}, 0, 0, 44.5, 0},     // the far device at the point counts as right and below
    };
    for (const Case& c : cases) {
        const LabelPoint p = label_position(c.line, c.far_x, c.far_y, 0, 0);
        EXPECT_EQ(p.x, c.x) << c.line.x2 << "," << c.line.y2;
        EXPECT_EQ(p.y, c.y) << c.line.x2 << "," << c.line.y2;
    }
}

TEST(SlotModules, ChoicesOfTwoKindsPushTheLaterEntriesAlong) {
    using Rows = std::vector<std::pair<std::string, std::string>>;
    // A choice of two kinds takes two entries, so WAN 2 lands at index 2 instead of 1. An entry's
    // index is therefore not its slot's number; the slot has to be read from the text before the
    // slash.
    SlotModules m = slot_modules_from(Rows{{"WAN 1", "1 Ethernet and 2 Serial"}, {"WAN 2", "2 Serial"}});
    EXPECT_EQ(std::vector<std::string>(m.begin(), m.begin() + 4),
              (std::vector<std::string>{"WAN 1/1 Ethernet", "WAN 1/2 Serial", "WAN 2/2 Serial", ""}));
    m = slot_modules_from(Rows{{"WAN 1", "2 Serial"}, {"WAN 2", "1 Ethernet and 2 Serial"}, {"WAN 3", "(empty)"}});
    EXPECT_EQ(std::vector<std::string>(m.begin(), m.begin() + 4),
              (std::vector<std::string>{"WAN 1/2 Serial", "WAN 2/1 Ethernet", "WAN 2/2 Serial", ""}));
    // An unfilled slot still uses up one entry, left blank, whether it is given as "(empty)" or as
    // an empty text. That keeps C at index 2.
    m = slot_modules_from(Rows{{"A", "(empty)"}, {"B", ""}, {"C", "4 Serial"}});
    EXPECT_EQ(m[2], "C/4 Serial");
    EXPECT_EQ(m[0], "");

    // The slot's name may contain blanks and a digit of its own; the slash separates it from the
    // count and type. An entry needs all three parts, so "Slot 1/4" is refused for want of a type.
    const auto e = parse_slot_entry("Network Module Slot 1/4 Serial");
    ASSERT_TRUE(e);
    EXPECT_EQ(e->slot, "Network Module Slot 1");
    EXPECT_EQ(e->count, 4);
    EXPECT_EQ(e->type, "Serial");
    for (const char* bad : {"", "no slash", "Slot 1/4"}) EXPECT_FALSE(parse_slot_entry(bad)) << bad;
    // The first number is taken from the end of the slot's name and the second is the port passed
    // in.
    EXPECT_EQ(module_interface_name("Network Module Slot 3", "Serial", 2), "Serial3/2");
    // The catalogue keeps a double module as a type, FastEthernet, and a count text, "1 and 2
    // Serial"; the type belongs behind the first number.
    EXPECT_EQ(module_entry("FastEthernet", "1 and 2 Serial"), "1 FastEthernet and 2 Serial");
}

TEST_F(DesignTest, TheSlotDialogListsAModelsSlotsByName) {
    const auto rows = slot_rows(db(), "3640");
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0].name, "Network Module Slot 1");
    // Compared as a whole list, so the order of the choices counts too. A double module is one
    // choice, not two.
    EXPECT_EQ(rows[0].modules,
              (std::vector<std::string>{"4 Serial", "1 FastEthernet", "1 BRI", "1 FastEthernet and 2 Serial"}));
    EXPECT_FALSE(rows[0].unsupported);
    // A model without slots gives an empty list, not an error.
    EXPECT_TRUE(slot_rows(db(), "2501").empty());
}

TEST_F(DesignTest, EveryModelOfTheFamiliesIsInTheCatalogue) {
    for (const char* model : {"2501", "2503", "2610", "2620", "2621", "805", "806", "1710", "1720", "3620", "3640",
                              "1912", "2950", "2960-24TT-L", "2960-8TC-L", "2970G-24T", "PC", "Server", "AccessPoint",
                              "Wireless PC"}) {
        const auto row = find_model(db(), model);
        ASSERT_TRUE(row) << model;
        // The index that find_model returns must lead to the devicetemplate row of the same model,
        // so the two tables have to be changed together.
        EXPECT_EQ(text("SELECT device FROM devicetemplate WHERE \"index\" = ?", {row->index}), model);
        EXPECT_NE(family_of(model), Family::None) << model;
    }
    // The catalogue names a model by its number and kind only.
    EXPECT_EQ(text("SELECT device_name FROM device_models WHERE device_model = '2950'"), "2950 switch");
    EXPECT_EQ(text("SELECT device_name FROM device_models WHERE device_model = '806'"), "806 broadband router");
}

// A designed router's interfaces are configured at the simulator's console
// once the design is exported: every name the catalogue can give a model,
// built in or on any module, must be one the simulator knows.
TEST_F(DesignTest, EveryInterfaceTheCatalogueGivesIsOneTheSimulatorConfigures) {
    // An interface counts as known when config_template has its address variable: Serial3/2 needs
    // a row named Serial3/2_ip_address.
    auto known = [&](const std::string& name) {
        return count("SELECT count(*) FROM config_template WHERE Config_Variable = ?", {name + "_ip_address"}) > 0;
    };
    int checked = 0;
    auto models = db().query("SELECT device_model, configure FROM device_models ORDER BY \"index\"");
    // The models are read to the end before the loop starts, so the catalogue queries made for
    // each one run with no model row still pending.
    std::vector<std::pair<std::string, bool>> all;
    while (models.next()) all.emplace_back(models.text(0), db::truthy(models.value(1)));
    for (const auto& [model, modular] : all) {
        for (const SlotGroup& g : catalogue_groups(db(), model)) {
            std::vector<std::pair<std::string, int>> groups;  // type, count
            // interface_num is either a plain number or a text such as "1 and 2 Serial". With the
            // type FastEthernet the latter becomes two groups, FastEthernet with 1 and Serial with
            // 2.
            if (g.interface_num.find("and") == std::string::npos) {
                groups.emplace_back(g.interface_type, std::stoi(g.interface_num));
            } else {
                // Reads a single character, so the first count of a double module must be one
                // digit.
                groups.emplace_back(g.interface_type, g.interface_num[0] - '0');
                // Skips the four characters of "and ", leaving "2 Serial". The "x/" in front is a
                // dummy slot name, because parse_slot_entry accepts only entries with a slot.
                const auto e = parse_slot_entry("x/" + g.interface_num.substr(g.interface_num.find("and") + 4));
                groups.emplace_back(e->type, e->count);
            }
            for (const auto& [type, n] : groups) {
                if (interface_category(type) == "Console") continue;  // a line, not an interface
                for (int k = 0; k < n; ++k) {
                    // Ports are numbered from 0. A built-in port's name also depends on whether
                    // the model is modular, while a module's port takes its slot's number, so port
                    // 2 of a Serial module in slot 3 is Serial3/2.
                    const std::string name = g.slot == kDefaultSlot ? builtin_interface_name(type, k, modular)
                                                                     : module_interface_name(g.slot, type, k);
                    EXPECT_TRUE(known(name)) << model << " " << g.slot << ": " << name;
                    ++checked;
                }
            }
        }
    }
    // Guards against an empty pass: with no models or groups found, the loops would check nothing
    // and report no failure.
    EXPECT_GT(checked, 50);
    // And a BRI port takes the ISDN cable.
    EXPECT_EQ(interface_category("BRI"), "IsdnBri");
    EXPECT_STREQ(cable_kind("IsdnBri")->category, "IsdnBri");
}

}  // namespace
}  // namespace tw::test
