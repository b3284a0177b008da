// Placing devices dropped from the palette: proposed and refused hostnames,
// the rows a placed device gets, and the drop that lands on another device.
#include "design_fixture.h"

#include "designer/core/hostnames.h"

namespace tw::test {
namespace {

// Checks what happens between dropping a palette model on the canvas and finding its rows in the
// database. Answers are queued on port before a drop; the drop proposes a hostname, takes the
// queued answer or else the proposal, and on success adds a canvas device with rows in
// devicenames, ip and, for a switch, switch_macaddr. The tests then read messages, proposals and
// those tables back. Interface indexes and name counters are shared by the whole design, so the
// order of placements within a test decides the expected numbers.
TEST(Hostnames, OnlyAsciiLettersAndDigitsAndNeverTheDefaultColumn) {
    // "defaults" passes because the reserved word is matched as a whole name and not as a prefix,
    // while the next list shows that it is matched in any letter case.
    for (const char* good : {"R1", "a", "SW12", "Core9", "defaults"}) EXPECT_TRUE(designer::is_valid_hostname(good)) << good;
    for (const char* bad : {"", "R 1", "R_1", "R-1", "R.1", "R\xC3\xA9", "default", "DEFAULT", "Default"})
        EXPECT_FALSE(designer::is_valid_hostname(bad)) << bad;
    // The simulator's own rule for device names holds too: no longer than a
    // lab file's reader takes.
    EXPECT_TRUE(designer::is_valid_hostname(std::string(64, 'R')));
    EXPECT_FALSE(designer::is_valid_hostname(std::string(65, 'R')));
}

TEST_F(DesignTest, AHostnameTooLongForTheSimulatorIsRefusedWhenTyped) {
    port.hostnames = {std::string(300, 'R')};
    design.drop(10, 10, "2501");
    EXPECT_EQ(port.messages,
              (std::vector<std::string>{"Plovane: The hostname is too long: a device name has at most 64 characters"}));
    EXPECT_EQ(count("SELECT count(*) FROM devicenames"), 0);
}

TEST_F(DesignTest, EachFamilyProposesItsOwnNumbers) {
    // The x positions are 50 pixels apart, because a drop less than 40 pixels from a device corner
    // is refused without a proposal. No hostnames are queued, so each proposal is accepted and
    // moves its counter on.
    const std::pair<const char*, double> drops[] = {{"2501", 10},  {"3620", 60},        {"2950", 110},
                                                    {"PC", 160},   {"Server", 210},     {"AccessPoint", 260},
                                                    {"2970G-24T", 310}, {"Wireless PC", 360}};
    for (const auto& [model, x] : drops) design.drop(x, 10, model);
    EXPECT_EQ(port.proposals, (std::vector<std::string>{"R1", "R2", "SW1", "PC1", "SR1", "AP1", "SW2", "WP1"}));
    EXPECT_EQ(count("SELECT count(*) FROM devicenames WHERE xpos IS NOT NULL"), 8);
    EXPECT_TRUE(design.network_designed);
}

TEST_F(DesignTest, ARefusedHostnameLeavesNoTraceAndItsNumberIsProposedAgain) {
    port.hostnames = {"", "R 2", "Default"};
    // The three drops can share one point since a refused device does not occupy it.
    for (int i = 0; i < 3; ++i) design.drop(10, 10, "2501");
    const std::string refused = "Plovane: Invalid hostname, enter the valid input: ";
    EXPECT_EQ(port.messages,
              (std::vector<std::string>{refused + "a hostname cannot be empty",
                                        refused + "a hostname holds only letters and digits, without blanks or signs",
                                        refused + "\"Default\" is a reserved word"}));
    EXPECT_EQ(count("SELECT count(*) FROM devicenames"), 0);
    EXPECT_EQ(count("SELECT count(*) FROM ip"), 0);
    EXPECT_FALSE(design.network_designed);
    EXPECT_TRUE(design.canvas_devices.empty());
    design.drop(10, 10, "2501");
    // The fourth drop finds the queue empty and accepts its proposal. R1 four times over shows
    // that a refusal does not use up a number.
    EXPECT_EQ(port.proposals, (std::vector<std::string>{"R1", "R1", "R1", "R1"}));
}

TEST_F(DesignTest, AHostnameInUseInAnyLetterCaseIsRefusedAndItsNumberProposedAgain) {
    place("2950", 10, 10, "SW1");
    for (const char* taken : {"SW1", "sw1"}) {
        port.hostnames = {taken};
        // SW1 has used number 1 and a refusal uses none, so both rounds propose SW2; the scripted
        // answer then replaces it with the taken name.
        design.drop(100, 100, "2970G-24T");
        EXPECT_EQ(port.messages.back(), "Plovane: This hosname is already used,Please choose another name");
        EXPECT_EQ(port.proposals.back(), "SW2");
    }
    EXPECT_EQ(count("SELECT count(*) FROM devicenames"), 1);
    EXPECT_EQ(count("SELECT count(*) FROM switch_macaddr"), 1);
}

TEST_F(DesignTest, ADeviceLandsWithItsCornerAtTheDropPointAfterItsDialog) {
    place("PC", 123, 45, "PC7");
    ASSERT_EQ(port.configured.size(), 1u);
    EXPECT_EQ(port.configured[0].hostname, "PC7");
    EXPECT_EQ(port.configured[0].model, "PC");
    EXPECT_EQ(text("SELECT xpos || ',' || ypos FROM devicenames WHERE hostname = 'PC7'"), "123,45");
    ASSERT_EQ(design.picture().devices.size(), 1u);
    EXPECT_EQ(design.picture().devices[0].icon, "icons/pc.svg");
    EXPECT_EQ(design.picture().devices[0].x, 123);
}

TEST_F(DesignTest, ADropStrictlyWithin40PixelsOfADeviceCornerIsRefused) {
    place("2501", 100, 100, "R1");
    // Both offsets are 39, under the limit of 40. The drop is refused before a hostname is asked
    // for, so the only proposal is the one made for R1.
    design.drop(139, 139, "2501");
    EXPECT_EQ(design.canvas_devices.size(), 1u);
    EXPECT_EQ(port.proposals.size(), 1u);
    // 140 - 100 = 40 is no longer strictly inside, so this lands although the vertical offset is
    // 0: one axis out of range is enough.
    place("2501", 140, 100, "R2");
    EXPECT_EQ(design.canvas_devices.size(), 2u);
}

TEST_F(DesignTest, RouterAndHostInterfacesComeFromTheCatalogue) {
    place("2503", 10, 10, "R1");
    place("3640", 100, 10, "R2");  // no module chosen
    auto rows = [&](const std::string& host) {
        std::vector<std::string> out;
        auto s = db().query("SELECT interfacetype || ' ' || int_category || ' ' || \"index\" FROM ip WHERE hostname = ? "
                            "ORDER BY rowid",
                            {host});
        while (s.next()) out.push_back(s.text(0));
        return out;
    };
    // Indexes run on across devices: R1 takes 1 to 5, so R2 starts at 6. Without a module R2 gets
    // just its built-in interfaces.
    EXPECT_EQ(rows("R1"), (std::vector<std::string>{"Ethernet0 Ethernet 1", "Serial0 Serial 2", "Serial1 Serial 3",
                                                    "BRI0 IsdnBri 4", "Console0 Console 5"}));
    EXPECT_EQ(rows("R2"), (std::vector<std::string>{"FastEthernet0/0 Ethernet 6", "Console0 Console 7"}));
    // In SQL a NULL operand would turn the whole concatenation into NULL, so this also shows that
    // an unused interface stores empty strings for its address and far device.
    EXPECT_EQ(text("SELECT ipadd || '|' || todevice || '|' || lineno || '|' || conn_type || '|' || connected FROM ip "
                   "WHERE \"index\" = 1"),
              "||0|UA|0");
}

TEST_F(DesignTest, ModulesChosenForTheSlotsGetInterfacesNamedByTheirSlot) {
    SlotModules modules{};
    // The pair before the type reads as slot and port count, with ports numbered from 0: 0/2
    // Serial makes Serial0/0 and Serial0/1, and 1/1 FastEthernet makes FastEthernet1/0 alone.
    modules[0] = "WIC Slot 0/2 Serial";
    modules[1] = "Network Module Slot 1/1 FastEthernet";
    modules[2] = "Network Module Slot 1/2 Serial";
    modules[3] = "no slash here";
    modules[10] = "Network Module Slot 1/1 BRI";  // entry 10 is never read
    port.slot_choices = {modules};
    place("2621", 10, 10, "R1");
    std::vector<std::string> names;
    auto s = db().query("SELECT interfacetype FROM ip WHERE hostname = 'R1' ORDER BY \"index\"");
    while (s.next()) names.push_back(s.text(0));
    // The built-in interfaces, console included, take the first three indexes; module interfaces
    // follow in the order of the entries.
    EXPECT_EQ(names, (std::vector<std::string>{"FastEthernet0/0", "FastEthernet0/1", "Console0", "Serial0/0",
                                               "Serial0/1", "FastEthernet1/0", "Serial1/0", "Serial1/1"}));
}

TEST_F(DesignTest, SwitchPortsAndTheirManagementRow) {
    place("1912", 10, 10, "SW1");
    std::vector<std::string> rows;
    auto s = db().query("SELECT interfacetype || ' ' || ipadd || ' ' || todevice || ' ' || int_category FROM ip "
                        "ORDER BY \"index\"");
    while (s.next()) rows.push_back(s.text(0));
    ASSERT_EQ(rows.size(), 15u);
    // The blanks tell which field is empty: a port row has NA as its address and no far device,
    // while the management row in rows[14] has it the other way round.
    EXPECT_EQ(rows[0], "Ethernet0/1 NA  Ethernet");
    EXPECT_EQ(rows[11], "Ethernet0/12 NA  Ethernet");
    EXPECT_EQ(rows[12], "FastEthernet0/26 NA  Ethernet");
    EXPECT_EQ(rows[13], "FastEthernet0/27 NA  Ethernet");
    EXPECT_EQ(rows[14], "Ethernet0  NA Ethernet");
    EXPECT_EQ(count("SELECT max(\"index\") FROM ip"), 15);
    const std::string mac = text("SELECT mac_addr FROM switch_macaddr WHERE dev_name = 'SW1'");
    EXPECT_EQ(mac.substr(0, 10), "00A0.c914.");
    EXPECT_EQ(mac.size(), 14u);

    place("2960-24TT-L", 100, 10, "SW2");
    // SW1 ended at 15, so the 24 FastEthernet ports take 16 to 39, the gigabit ports 40 and 41,
    // and the management row FastEthernet1 comes last with 42.
    EXPECT_EQ(text("SELECT group_concat(interfacetype || '=' || \"index\") FROM ip WHERE hostname = 'SW2' AND "
                   "(interfacetype LIKE 'Gig%' OR interfacetype = 'FastEthernet1' OR interfacetype = 'FastEthernet0/1')"),
              "FastEthernet0/1=16,GigabitEthernet0/1=40,GigabitEthernet0/2=41,FastEthernet1=42");
    EXPECT_EQ(text("SELECT int_category FROM ip WHERE hostname = 'SW2' AND interfacetype = 'FastEthernet1'"),
              "FastEthernet");
}

TEST_F(DesignTest, IndexesContinueAboveTheHighestRowAfterARemoval) {
    place("2501", 10, 10, "R1");
    place("805", 100, 10, "R2");
    design.left_press(25, 25);
    design.right_press(25, 25);
    design.select_for_menu("R1");
    design.remove_device();
    place("806", 200, 10, "R3");
    // R1 held 1 to 4 and R2 holds 5 to 7. With R1 gone three rows remain, so numbering from the
    // row count would give 4, 5 and 6 and collide with R2; the highest index plus one gives 8.
    EXPECT_EQ(text("SELECT group_concat(\"index\") FROM ip WHERE hostname = 'R3'"), "8,9,10");
}

}  // namespace
}  // namespace tw::test
