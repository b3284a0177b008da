// The show dispatcher and its builders on small labs built into the working
// tables: the routing table, the template reader's section and value rules,
// uptime, paging, and saving and erasing the startup configuration.
#include <gtest/gtest.h>

#include <fstream>

#include "reach/lab_builder.h"
#include "sim/app/sim.h"
#include "sim/show/handlers.h"
#include "sim/show/template_values.h"
#include "sim/core/show_text.h"
#include "support/program_folder.h"

namespace tw::test {
namespace {

// Each test gets its own program folder, whose single database is shared by the lab builder and
// the simulator, so rows written through lab, or by plain SQL, are what the shows read. A test
// builds its rows, picks the console's device with at(), then calls show() and compares the text
// exactly or in part.
class ShowTest : public ::testing::Test {
protected:
    ShowTest() : lab(folder.db()), sim(folder.db(), folder.path(), ui) {
        sim::set_tablenames(sim.tables);
        // One row per configuration variable, with a column per device: variable() finds a value
        // by this row name and the device's column.
        folder.db().exec("INSERT INTO routervariables (Config_Variable) VALUES ('startup-config')");
        folder.db().exec("INSERT INTO routervariables (Config_Variable) VALUES ('lineconsole_pass')");
        folder.db().exec("INSERT INTO routervariables (Config_Variable) VALUES ('lineaux_pass')");
    }

    // Puts the console on a device. Type 1 is a router and any other number counts as a switch.
    // show() does not choose a device itself, so call this first.
    void at(const std::string& dev, int type = 1) {
        sim.interp.cur_device_name = dev;
        sim.interp.cur_hostname = dev;
        sim.interp.cur_device_type = type;
        sim.interp.cur_dev_cat = type == 1 ? "Router" : "Switch";
    }
    // Runs a show key for a typed line with its canonical words.
    std::string show(const std::string& key, const std::vector<std::string>& words = {}) {
        // Empties the words of the previous call, so a show called with a key alone sees no
        // leftovers from an earlier line.
        sim.interp.cmd_words = {};
        for (std::size_t i = 0; i < words.size(); ++i) sim.interp.cmd_words[i] = words[i];
        sim::show_command_output(sim, key);
        return sim.console.show_output;
    }
    void write_template(const std::string& text) {
        // Binary mode keeps each \r\n as written where text mode would expand the \n. The
        // temporary stream closes at the end of the statement, so the text is on disk before a
        // show reads it.
        std::ofstream(folder.path() / "showcommands.txt", std::ios::binary) << text;
    }
    std::string variable(const std::string& dev, const std::string& name) {
        // A column name cannot be a bound parameter, so the device is quoted into the SQL while
        // the variable name is bound. A missing row gives an empty string, the same as an empty
        // value.
        auto v = folder.db().scalar("SELECT " + db::quote_ident(dev) + " FROM routervariables WHERE Config_Variable = ?",
                                    {name});
        return v ? db::to_text(*v) : std::string();
    }

    // Members are built in this order: folder must come before lab and sim, which take its
    // database, and ui before sim, which is handed it.
    ProgramFolder folder;
    LabBuilder lab;
    sim::ScriptedUi ui;
    sim::Sim sim;
};

// Compared byte for byte at the head of the routing table, including the underscore after BGP and
// the closing line of two spaces.
const std::string kLegend =
    "Codes: C - connected, S - static, I - IGRP, R - RIP, M - mobile, B - BGP_\r\n"
    "D - EIGRP, EX - EIGRP external, O - OSPF, IA - OSPF inter area\r\n"
    "N1 - OSPF NSSA external type 1, N2 - OSPF NSSA external type 2\r\n"
    "E1 - OSPF external type 1, E2 - OSPF external type 2, E - EGP\r\n"
    "i - IS-IS, L1 - IS-IS level-1, L2 - IS-IS level-2, ia - IS-IS inter area\r\n"
    "* - candidate default, U - per-user static route, o - ODR\r\n"
    "P - periodic downloaded static route\r\n"
    "  \r\n";

TEST_F(ShowTest, RoutingTableListsConnectedAndNeighbourRipNetworksInClassfulGroups) {
    for (const char* r : {"R1", "R2"}) lab.device(r);
    lab.interface("R1", "Serial0", "10.2.2.1");
    lab.interface("R1", "Ethernet0", "UA", "UA");  // RIP on an interface without an address: no network
    lab.interface("R2", "Serial0", "10.2.2.2");
    lab.interface("R2", "Ethernet0", "192.168.5.1");
    lab.link("10.2.2.1", "10.2.2.2");
    for (const char* ip : {"10.2.2.1", "UA", "10.2.2.2", "192.168.5.1"}) lab.protocol(ip, "r");
    at("R1");
    const std::string groups =
        " \r\n"
        "     10.0.0.0 is subnetted, 1 subnets\r\n"
        "C        10.2.2.0 is directly connected, Serial0\r\n"
        "     192.168.5.0 is subnetted, 1 subnets\r\n"
        "R         192.168.5.0       [120/1] via 10.2.2.2, 00:00:08, Serial0\r\n";
    EXPECT_EQ(show("show Router ip route", {"show", "ip", "route"}),
              kLegend + " Gateway of last resort is not set\r\n" + groups);

    lab.static_route("R1", "0.0.0.0", "0.0.0.0", "10.2.2.2");
    // The default route goes between the blank line and the first group: substr(1) drops the
    // leading space of groups, and the \r\n left over ends the S* line.
    const std::string with_default = " \r\nS*   0.0.0.0/0 [1/0] via 10.2.2.2" + groups.substr(1);
    EXPECT_EQ(show("show Router ip route"),
              kLegend + " Gateway of last resort is 10.2.2.2 to network 0.0.0.0\r\n" + with_default);
    // A default gateway set on the device replaces the static route's next hop in the gateway
    // line, which then ends in an extra space, while the S* line keeps 10.2.2.2.
    lab.set("R1", "default_gateway", "10.2.2.254");
    EXPECT_EQ(show("show Router ip route"),
              kLegend + " Gateway of last resort is 10.2.2.254 to network 0.0.0.0 \r\n" + with_default);
}

TEST_F(ShowTest, RunningConfigurationSkipsNetworksOfUnaddressedInterfacesAndPagesLongOutput) {
    lab.device("R1");
    lab.interface("R1", "Serial0", "10.2.2.1");
    lab.interface("R1", "Serial1", "UA", "UA");
    lab.protocol("10.2.2.1", "r");
    lab.protocol("UA", "r");
    // The ref of an int_det row is the index of its int_device row. The column name is quoted
    // because INDEX is an SQL keyword.
    folder.db().exec("INSERT INTO int_device (\"index\", dev_name) VALUES (1, 'R1')");
    folder.db().exec("INSERT INTO int_det (int_name, ip_address, mask_address, ref) VALUES ('Serial0', '10.2.2.1', '255.255.255.0', 1)");
    at("R1");
    const std::string text = show("show Router running-config", {"show", "running-config"});
    EXPECT_NE(text.find("router rip\r\nnetwork 10.2.2.0\r\n"), std::string::npos) << text;
    EXPECT_EQ(text.find("network UA"), std::string::npos);
    EXPECT_EQ(text.find("network \r\n"), std::string::npos);
    EXPECT_TRUE(sim.console.paging_active);
    EXPECT_TRUE(sim.console.show_output_ready);
}

TEST_F(ShowTest, TemplateSectionsSurviveBlankLinesBetweenThemAndEmptyValues) {
    lab.device("R1");
    lab.set("R1", "hostname", "");
    // A section is its key line and the lines up to the next blank one. Further blank lines are
    // skipped, and beta occurs twice to show that both sections print in file order.
    write_template(
        "show Router alpha\r\nfirst\r\n\r\n\r\n\r\n"
        "show Router beta\r\nname is $hostname\r\n$hostname\r\nafter the empty value\r\n\r\n"
        "show Router beta\r\nsecond section\r\n\r\n");
    at("R1");
    EXPECT_EQ(show("show Router alpha"), "first\r\n");
    // An empty value removes a line only when the line is nothing but that value: "name is "
    // stays, the lone $hostname goes, and reading continues after it.
    EXPECT_EQ(show("show Router beta"), "name is \r\nafter the empty value\r\nsecond section\r\n");
    EXPECT_EQ(show("show Router nothing"), "");
    EXPECT_TRUE(sim.console.show_output_ready);
}

// The values the shows work out themselves: punctuation closing such a
// name follows its value, a line made of one such value that comes out
// empty is left out, and a stored column's name followed by punctuation
// still prints nothing.
TEST_F(ShowTest, ComputedTemplateValuesCarryTheirPunctuationAndLeaveEmptyLinesOut) {
    lab.device("R1", 1, "3640");
    folder.db().exec("INSERT INTO int_device (\"index\", dev_name) VALUES (1, 'R1')");
    // The second row covers the fallbacks: no address, shut down, and a bandwidth that is Not Set.
    folder.db().exec("INSERT INTO int_det (int_name, ip_address, mask_address, shutdown, line, prot, bandwidth, ref)"
                     " VALUES ('Serial2/0', '10.1.1.1', '255.255.255.252', 'up', 'up', 'up', '64', 1),"
                     " ('Serial2/1', 'UA', 'UA', 'down', 'down', 'down', 'Not Set', 1)");
    write_template(
        "show Router alpha\r\n$interface is $status, line protocol is $protocol\r\n$address_line\r\n"
        "  BW $bw_kbit Kbit, cost $ospf_cost, [$ip_address, ]\r\n"
        "Kestrix Router Software, $software_series Series\r\n"
        "System image file is \"flash:$image_file\"\r\n\r\n");
    at("R1");
    const std::string version =
        "Kestrix Router Software, 3600 Series\r\n"
        "System image file is \"flash:kestrix-3640-5.0.img\"\r\n";
    // The interface is typed in lower case, yet the output carries the stored spelling.
    sim.interp.cur_interface = "serial2/0";
    EXPECT_EQ(show("show Router alpha"), "Serial2/0 is up, line protocol is up\r\n"
                                         "  Internet address is 10.1.1.1/30\r\n"
                                         "  BW 64 Kbit, cost 1562, [\r\n" + version);
    sim.interp.cur_interface = "serial2/1";
    // Without an address the address line disappears altogether. The unset bandwidth falls back to
    // 1544 Kbit, whose cost is 64.7 cut to 64.
    EXPECT_EQ(show("show Router alpha"), "Serial2/1 is administratively down, line protocol is down\r\n"
                                         "  BW 1544 Kbit, cost 64, [\r\n" + version);
}

TEST_F(ShowTest, ClockAndUptimeComeFromTheOneClockAndUptimeGrowsAcrossMidnight) {
    lab.device("R1");
    write_template("show Router version\r\n$hostname uptime is $uptime\r\n\r\n");
    at("R1");
    sim.clock.replace([] { return sim::LocalTime{2024, 3, 5, 23, 50, 0}; });
    // The start is read from the clock in place now, so this must stand between the two
    // replacements: 23:50:00 to 0:10:07 the next day is 20 whole minutes.
    sim.clock.mark_start();
    sim.clock.replace([] { return sim::LocalTime{2024, 3, 6, 0, 10, 7}; });
    EXPECT_EQ(show("show Router version"), "R1 uptime is 20 minutes\r\n");
    sim.clock.replace([] { return sim::LocalTime{2024, 3, 5, 9, 5, 7}; });
    EXPECT_EQ(show("show clock", {"show", "clock"}), "9:5:7 Mar 5 2024\r\n");
    // The clock now stands earlier than the marked start, and uptime stops at zero instead of
    // going negative.
    EXPECT_EQ(show("show Router version"), "R1 uptime is 0 minutes\r\n");
}

TEST(UptimeWords, CountTheLargerUnitsThatHaveBegunAndAlwaysTheMinutes) {
    // Units that come to zero are left out, except minutes. 24 * 60 + 61 is 1501 minutes: one day,
    // one hour, one minute. A year counts as 365 days, so 373 days make a year, a week and a day.
    const std::pair<long, const char*> cases[] = {
        {0, "0 minutes"},
        {1, "1 minute"},
        {59, "59 minutes"},
        {60, "1 hour, 0 minutes"},
        {125, "2 hours, 5 minutes"},
        {24 * 60 + 61, "1 day, 1 hour, 1 minute"},
        {2 * 7 * 24 * 60 + 3, "2 weeks, 3 minutes"},
        {365 * 24 * 60 + 8 * 24 * 60, "1 year, 1 week, 1 day, 0 minutes"},
    };
    for (const auto& [minutes, words] : cases) EXPECT_EQ(sim::show::uptime_words(minutes), words) << minutes;
}

TEST(PrefixLength, CountsTheOnesOfAContiguousDottedMask) {
    const std::pair<const char*, std::optional<int>> cases[] = {
        {"255.255.255.0", 24}, {"255.255.255.252", 30}, {"255.255.255.255", 32}, {"0.0.0.0", 0},
        {"255.128.0.0", 9},    {"255.0.255.0", std::nullopt}, {"255.255.255.1", std::nullopt},
        {"UA", std::nullopt},  {"255.255.256.0", std::nullopt},
    };
    for (const auto& [mask, length] : cases) EXPECT_EQ(sim::show::prefix_length(mask), length) << mask;
}

TEST_F(ShowTest, OnlyACopyToTheStartupConfigurationSavesItAndEraseReplacesIt) {
    lab.device("R1");
    at("R1");
    lab.set("R1", "startup-config", "saved before");
    // The startup configuration is the source here, not the destination, so the stored text must
    // stay as it was.
    sim.interp.cmd_words = {"copy", "startup-config", "running-config"};
    sim::save_running_config(sim);
    EXPECT_EQ(variable("R1", "startup-config"), "saved before");

    sim.interp.cmd_words = {"copy", "running-config", "startup-config"};
    sim::save_running_config(sim);
    // rfind from position 0 tests only how the saved text begins, leaving the rest of the
    // configuration free to change.
    EXPECT_EQ(variable("R1", "startup-config").rfind("Current Configuration: 500 bytes\r\nversion 12.0", 0), 0u);

    sim.interp.cmd_words = {"write", "memory"};
    // A marker no real configuration would equal, so any other value afterwards proves that write
    // memory saved.
    lab.set("R1", "startup-config", "x");
    sim::save_running_config(sim);
    EXPECT_NE(variable("R1", "startup-config"), "x");

    sim::erase_config(sim, "startup-config");
    // Erasing stores this message in place of the configuration instead of emptying it. Both
    // percent signs are part of the stored text.
    EXPECT_EQ(variable("R1", "startup-config"), "%% Non-volatile configuration memory is not present");
}

TEST_F(ShowTest, ColumnsStayApartForLongNamesAddressesAndStates) {
    lab.device("R1");
    folder.db().exec("INSERT INTO int_device (\"index\", dev_name) VALUES (1, 'R1')");
    // At 31 characters the name runs past the start of the address column, so a single space has
    // to keep the two apart.
    const std::string long_name = "GigabitEthernet0/0/0.4000000001";
    folder.db().exec(
        "INSERT INTO int_det (int_name, ip_address, shutdown, line, prot, ref) VALUES (?, '10.0.0.1', 'up', 'up', 'up', 1)",
        {long_name});
    folder.db().exec("INSERT INTO int_det (int_name, ip_address, shutdown, line, prot, ref)"
                     " VALUES ('Serial0', '255.255.255.255', 'down', 'down', 'down', 1)");
    at("R1");
    EXPECT_EQ(show("show Router ip interface brief"),
              "Interface                   IP-Address      OK?   Method     Status                Protocol\r\n" +
                  long_name + " 10.0.0.1        YES   Manual     up                    up\r\n"
                  "Serial0                     255.255.255.255 YES   Manual     administratively down down\r\n");
}

}  // namespace
}  // namespace tw::test
