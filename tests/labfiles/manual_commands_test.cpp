// Every command a manual names as something to type, in a table, a list or a
// sentence, is typed on the lab its page names, in the page's modes, and the
// console takes it. A page lists the modes its commands belong in; a command
// counts as taken when one of them accepts it. A command the simulator does
// not offer stands in a sentence that says so (see manual_commands.h).
#include <gtest/gtest.h>

#include <cctype>

#include "manual_commands.h"
#include "support/lab_console.h"

namespace tw::test {
namespace {

namespace fs = std::filesystem;

// A mode of a device, reached by typing the entry lines at its first prompt.
struct Mode {
    std::string device;
    Lines entry;
};

Mode user(const std::string& device) { return {device, {}}; }
Mode privileged(const std::string& device) { return {device, {"enable"}}; }
Mode global(const std::string& device) { return {device, {"enable", "configure terminal"}}; }
Mode under(const std::string& device, const std::string& mode_line) {
    return {device, {"enable", "configure terminal", mode_line}};
}
Mode vlan_database(const std::string& device) { return {device, {"enable", "vlan database"}}; }

// The lab a page's commands are typed on (relative to tests/fixtures, or
// "default" for the built-in lab) and the modes they belong in.
struct Page {
    std::string lab;
    std::vector<Mode> modes;
};

std::string shipped(const std::string& file) { return "../../data/program/labs/" + file; }

// A router's usual modes, from user mode to those of its interfaces.
std::vector<Mode> router_modes(const std::string& r, std::vector<Mode> more = {}) {
    std::vector<Mode> modes = {user(r), privileged(r), global(r), under(r, "interface ethernet 0"),
                               under(r, "interface serial 0"), under(r, "line vty 0 4")};
    modes.insert(modes.end(), more.begin(), more.end());
    return modes;
}

std::vector<Mode> switch_modes(const std::string& s) {
    return {user(s), privileged(s), global(s), under(s, "interface fastethernet 0/3"), under(s, "line vty 0 4"),
            vlan_database(s)};
}

std::vector<Mode> joined(std::vector<Mode> a, const std::vector<Mode>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// The pages of the networking essentials manual by their destination: a
// page's commands belong to the nearest destination above it in this table.
const std::map<std::string, Page>& essentials_pages() {
    static const std::map<std::string, Page> pages = {
        {"Introduction", {"default", joined(router_modes("R1"), switch_modes("SW1"))}},
        {"EthernetStandards", {"default", switch_modes("SW1")}},
        {"SerialConsole", {"default", router_modes("R1")}},
        {"CommandModes", {"default", joined(router_modes("R1"), switch_modes("SW1"))}},
        {"CDPTelnet",
         {shipped("example_three_routers.con"),
          router_modes("R1", {{"R1", {"enable", "telnet 10.1.1.2", "{pwd:amber}", "{Ctrl+^}{x}"}}})}},
        {"WANEncapsulation",
         {shipped("example_three_routers.con"), router_modes("R1", {under("R1", "interface serial 0.102 point-to-point")})}},
        {"RoutingBasics", {shipped("example_three_routers.con"), joined(router_modes("R1"), switch_modes("SW1"))}},
        {"DynamicRouting",
         {shipped("example_three_routers.con"),
          router_modes("R1", {under("R1", "router rip"), under("R1", "router ospf 1"), under("R1", "router eigrp 100"),
                              under("R1", "router bgp 100"), under("R1", "route-map TOISP permit 10")})}},
        {"AccessLists",
         {shipped("router_acl.con"), router_modes("R2", {under("R2", "ip access-list extended WEBONLY")})}},
        {"NAT", {shipped("router_nat.exp"), router_modes("R1")}},
        {"IPv6Routing",
         {shipped("example_ipv6.con"),
          router_modes("R1", {under("R1", "ipv6 router ospf 1"), under("R1", "ipv6 router eigrp 100")})}},
        {"3layerHModel", {"default", joined(switch_modes("SW1"), router_modes("R1"))}},
        {"STP", {shipped("example_spanning_tree.exp"), switch_modes("SW2")}},
        {"PortSecurity", {"default", switch_modes("SW1")}},
        {"DHCP", {"default", router_modes("R1", {under("R1", "ip dhcp pool LAN10"), user("WS1")})}},
        {"WirelessConTec", {"default", {user("WS3")}}},
        {"DOS", {shipped("example_lan.con"), joined(joined({user("WS1")}, router_modes("R1")), switch_modes("SW1"))}},
        {"TroubleshootingScenarios",
         {shipped("example_three_routers.con"), router_modes("R1", {under("R1", "ip dhcp pool LAN10"), user("PC1")})}},
        {"CommandSummary",
         {shipped("example_three_routers.con"),
          joined(router_modes("R1", {under("R1", "router rip"), under("R1", "router ospf 1"),
                                     under("R1", "router eigrp 100"), under("R1", "router bgp 100"),
                                     under("R1", "ip dhcp pool LAN10")}),
                 switch_modes("SW1"))}},
    };
    return pages;
}

// The pages of the lab exercises manual by their destination. A lab's page
// names no lab file: its commands are typed on the lab its caption loads from
// the Labs window. The text above the first destination is the "" page.
const std::map<std::string, Page>& lab_exercise_pages() {
    const std::string own;  // the lab the page's caption loads
    static const std::map<std::string, Page> pages = {
        {"", {shipped("router_basic.exp"), router_modes("R1", {user("WS1")})}},
        {"wiredwsconfig", {shipped("wsconfig1.con"), {user("WS1")}}},
        {"Lab1", {own, {user("WS1")}}},
        {"Lab2", {own, {user("WS1")}}},
        {"Lab3", {own, {user("WS3")}}},
        {"Lab4", {own, {user("WS5")}}},
        {"Lab5", {own, {user("WS3")}}},
        {"Lab6", {own, {user("WS1")}}},
        {"RouterConfigurationandTroubleshootingLabs",
         {shipped("router_rip.exp"), router_modes("R1", {under("R1", "router rip"), under("R1", "router ospf 1")})}},
        {"Lab7", {own, router_modes("R1")}},
        {"Lab8", {own, router_modes("R1")}},
        {"Lab9", {own, router_modes("R1", {under("R1", "router rip")})}},
        {"Lab10", {own, router_modes("R2", {under("R2", "router ospf 1")})}},
        {"Lab11", {own, router_modes("R3", {under("R3", "router eigrp 100")})}},
        {"Lab12", {own, router_modes("R1")}},
        {"Lab13", {own, router_modes("R2", {under("R2", "router rip")})}},
        {"Lab14", {own, router_modes("R1")}},
        {"Lab15", {own, router_modes("R1")}},
        {"Lab16", {own, router_modes("R1", {under("R1", "interface ethernet 1"), privileged("ISP")})}},
        {"Lab17", {own, router_modes("R1", {under("R1", "ipv6 router rip LAB")})}},
        {"SwitchConfigurationandTroubleshootingLabs", {shipped("switch_vlans.exp"), switch_modes("SW1")}},
        {"Lab18", {own, switch_modes("SW1")}},
        {"Lab19", {own, switch_modes("SW2")}},
        {"Lab20", {own, switch_modes("SW1")}},
        {"Lab21", {own, joined(switch_modes("SW1"), {user("PC1")})}},
        {"ScenarioLabs", {own, {}}},
        {"Lab22", {own, router_modes("R1")}},
        {"Lab23", {own, router_modes("R1")}},
        {"Lab24", {own, router_modes("R1", {under("R1", "router ospf 1")})}},
        {"ExampleNetworks", {own, {}}},
        {"ExampleA", {own, router_modes("R1", {under("R1", "router rip")})}},
        {"ExampleB", {own, {user("WS1")}}},
        {"ExampleC", {own, switch_modes("SW2")}},
        {"ExampleD", {own, router_modes("R1", {under("R1", "ipv6 router ospf 1")})}},
        {"Solutions", {own, {}}},
    };
    return pages;
}

const fs::path kEssentials = fs::path(TW_SOURCE_DIR) / "data/manuals/networking-essentials.md";
const fs::path kLabExercises = fs::path(TW_SOURCE_DIR) / "data/manuals/lab-exercises.md";

// A command with the page it is typed on.
struct Case {
    NamedCommand command;
    Page page;
};

void PrintTo(const Case& c, std::ostream* os) { PrintTo(c.command, os); }

// The lab file each caption of the Labs window loads, as the table names labs.
std::map<std::string, std::string> caption_labs() {
    std::map<std::string, std::string> out;
    for (const auto& [caption, path] : listed_labs(fs::path(TW_SOURCE_DIR) / "data/program/load_labs.txt"))
        out[caption] = shipped(path.substr(path.find_last_of('\\') + 1));
    return out;
}

std::vector<Case> cases(const fs::path& manual, const std::map<std::string, Page>& pages) {
    // Each destination with the page it belongs to (the nearest above it that
    // the table names) and the lab of its caption, the heading below it.
    std::map<std::string, std::string> page_of, lab_of;
    const auto labs = caption_labs();
    std::string page, dest;
    for (const auto& line : read_lines(manual)) {
        if (line.rfind("#", 0) == 0 && lab_of[dest].empty() && labs.count(line.substr(line.find(' ') + 1)))
            lab_of[dest] = labs.at(line.substr(line.find(' ') + 1));
        if (line.rfind("@dest ", 0) != 0) continue;
        dest = line.substr(6);
        if (pages.count(dest)) page = dest;
        page_of[dest] = page;
    }
    std::vector<Case> out;
    for (const auto& c : named_commands(manual)) {
        const auto known = pages.find(page_of[c.dest]);
        Page p = known == pages.end() ? Page{} : known->second;
        if (p.lab.empty()) p.lab = lab_of[c.dest];
        out.push_back({c, p});
    }
    return out;
}

// The console's refusals: a word it does not know, a command cut short, an
// abbreviation that fits several words, a command the device does not offer,
// and the numbers a simulated router does not take.
bool refused(const std::string& reply) {
    for (const char* refusal : {"Command Not Found", "incomplete command", "ambigious command", "command is disabled",
                                "only process no 1 is supported", "only autonomus no 0 is supported",
                                "Only one Loopback Interface is supported"})
        if (reply.rfind(std::string(refusal) + "\n", 0) == 0) return true;
    return false;
}

class NamedCommandTyped : public ::testing::TestWithParam<Case> {};

TEST_P(NamedCommandTyped, IsTakenInOneOfItsPagesModes) {
    const Case& c = GetParam();
    ASSERT_FALSE(c.page.modes.empty()) << c.command.dest << ": no page of the table names the modes of this command";
    ASSERT_FALSE(c.page.lab.empty()) << c.command.dest << ": no lab for this command";
    std::string replies;
    for (const Mode& mode : c.page.modes) {
        LabConsole lab;  // each try on the lab as it opens
        ASSERT_TRUE(lab.load(c.page.lab)) << c.page.lab;
        const std::string reply = lab.run(mode.device, c.command.text, mode.entry);
        if (!refused(reply)) return;
        replies += mode.device + " after \"" + (mode.entry.empty() ? "" : mode.entry.back()) + "\": " +
                   reply.substr(0, reply.find('\n')) + "\n";
    }
    ADD_FAILURE() << "\"" << c.command.text << "\" on " << c.command.dest << " is refused in every mode:\n" << replies;
}

std::string case_name(const ::testing::TestParamInfo<Case>& info) {
    std::string name = std::to_string(info.index) + "_" + info.param.command.dest + "_";
    for (char ch : info.param.command.text.substr(0, 40))
        name += std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
    return name;
}

INSTANTIATE_TEST_SUITE_P(Essentials, NamedCommandTyped, ::testing::ValuesIn(cases(kEssentials, essentials_pages())),
                         case_name);
INSTANTIATE_TEST_SUITE_P(LabExercises, NamedCommandTyped,
                         ::testing::ValuesIn(cases(kLabExercises, lab_exercise_pages())), case_name);

// The rules that find the commands of a page: code spans outside console
// blocks and figures, prompts left out, a sentence or table row that says the
// simulator does not offer something left out, placeholders filled in.
TEST(ManualCommands, AreTheCodeSpansOfTheText) {
    const auto file = fs::temp_directory_path() / "tw-manual-commands.md";
    std::ofstream(file) << "@dest One\n# One\nIn `R1(config)#` type `hostname NAME`; then `end`.\n"
                           "    R1#`show version`\n"
                           "@figure topology Figure\nnode `x`\n@end\n"
                           "@dest Two\n## Two\n| `ip route NETWORK MASK NEXT-HOP` | global |\n"
                           "| `show port-security` | not offered in the simulator |\n"
                           "Real PCs have `arp -a`, which the simulated PCs do not offer; `ipconfig/all` shows more.\n";
    const auto commands = named_commands(file);
    fs::remove(file);
    std::vector<std::string> seen;
    for (const auto& c : commands) seen.push_back(c.dest + ": " + c.text);
    EXPECT_EQ(seen, (std::vector<std::string>{"One: hostname LAB", "One: end",
                                              "Two: ip route 192.168.3.0 255.255.255.0 10.1.1.2",
                                              "Two: ipconfig/all"}));
}

TEST(ManualCommands, AReplyIsARefusalOnlyWhenItBeginsWithOne) {
    EXPECT_TRUE(refused("incomplete command\nR1#\n"));
    EXPECT_TRUE(refused("Command Not Found\nWS1:\n"));
    EXPECT_FALSE(refused("Building configuration...\n[OK]\nR1#\n"));
    EXPECT_FALSE(refused("Interface  IP-Address\nincomplete command\n"));
}

}  // namespace
}  // namespace tw::test
