// Pairs that a real network would not connect, on small labs: each row
// builds its lab, runs one command at one console and must see it fail. A
// later change to the path search that brings back a success where the
// packet or its reply would be lost fails here. The LAN rows start from a
// lab file where the command still reaches, then make one change at the
// consoles or host dialogs (a shut router port, a VLAN, a trunk, a
// sub-interface, a wireless setting) after which it must not.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "reach/lab_builder.h"
#include "sim/app/sim.h"
#include "sim/reach/handlers.h"
#include "sim/core/reply_texts.h"
#include "support/lab_console.h"
#include "support/program_folder.h"

namespace tw::test {
namespace {

// R1 (10.0.0.1) -- (10.0.0.2) R2 (10.0.1.1) -- (10.0.1.2) R3 with the LAN
// 192.168.3.1 on R3; no routing protocol, no route anywhere.
void three_routers(LabBuilder& lab) {
    for (const char* r : {"R1", "R2", "R3"}) lab.device(r);
    lab.interface("R1", "Serial0", "10.0.0.1");
    lab.interface("R2", "Serial0", "10.0.0.2");
    lab.interface("R2", "Serial1", "10.0.1.1");
    lab.interface("R3", "Serial0", "10.0.1.2");
    lab.interface("R3", "Ethernet0", "192.168.3.1");
    lab.link("10.0.0.1", "10.0.0.2");
    lab.link("10.0.1.1", "10.0.1.2");
}

// Static routes lead from R1 to R3's LAN; none leads back.
void routes_there_only(LabBuilder& lab) {
    three_routers(lab);
    lab.static_route("R1", "192.168.3.0", "255.255.255.0", "10.0.0.2");
    lab.static_route("R2", "192.168.3.0", "255.255.255.0", "10.0.1.2");
}

void rip_everywhere(LabBuilder& lab) {
    three_routers(lab);
    for (const char* ip : {"10.0.0.1", "10.0.0.2", "10.0.1.1", "10.0.1.2", "192.168.3.1"}) lab.protocol(ip, "r");
}

struct Case {
    const char* name;
    std::function<void(LabBuilder&)> build;
    const char* console;
    const char* line;
};

const Case kCases[] = {
    {"no route at the source",
     [](LabBuilder& lab) {
         three_routers(lab);
         lab.static_route("R2", "192.168.3.0", "255.255.255.0", "10.0.1.2");
     },
     "R1", "ping 192.168.3.1"},
    {"no return route", routes_there_only, "R1", "ping 192.168.3.1"},
    {"no return route for a traceroute", routes_there_only, "R1", "traceroute 192.168.3.1"},
    {"no return route for a telnet", routes_there_only, "R1", "telnet 192.168.3.1"},
    {"list in on the interface pinged",
     [](LabBuilder& lab) {
         rip_everywhere(lab);
         lab.standard_entry("R2", 1, true, "10.0.0.1");
         lab.standard_entry("R2", 1, false, "any");
         lab.access_group("10.0.0.2", 1, true);
     },
     "R1", "ping 10.0.0.2"},
    {"list in on the way to the router's far address",
     [](LabBuilder& lab) {
         rip_everywhere(lab);
         lab.standard_entry("R2", 1, true, "10.0.0.1");
         lab.access_group("10.0.0.2", 1, true);
     },
     "R1", "telnet 10.0.1.1"},
    {"list on the reply",
     [](LabBuilder& lab) {
         rip_everywhere(lab);
         lab.standard_entry("R2", 10, true, "10.0.1.2");
         lab.standard_entry("R2", 10, false, "any");
         lab.access_group("10.0.0.2", 10, false);
     },
     "R1", "ping 10.0.1.2"},
    {"list in on the reply's way back",
     [](LabBuilder& lab) {
         rip_everywhere(lab);
         lab.standard_entry("R2", 10, true, "192.168.3.1");
         lab.standard_entry("R2", 10, false, "any");
         lab.access_group("10.0.1.1", 10, true);
     },
     "R1", "traceroute 192.168.3.1"},
};

std::string test_name(const char* text) {
    std::string name = text;
    for (char& ch : name)
        if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
    return name;
}

// The replies of a ping, trace or telnet that found no way.
bool failed(const std::string& out) {
    return out.find("Destination unreachable") != std::string::npos || out.find(sim::kTelnetFailure) != std::string::npos;
}

void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

class MustNotReach : public ::testing::TestWithParam<Case> {
protected:
    MustNotReach() : lab(folder.db()), sim(folder.db(), folder.path(), ui) { sim::set_tablenames(sim.tables); }

    ProgramFolder folder;
    LabBuilder lab;
    sim::ScriptedUi ui;
    sim::Sim sim;
};

TEST_P(MustNotReach, CommandFails) {
    const Case& c = GetParam();
    c.build(lab);
    sim.interp.cur_device_name = sim.interp.cur_hostname = c.console;
    sim.interp.cur_device_type = 1;
    sim.interp.cur_prompt = "#";
    sim.interp.cmd_line = c.line;
    sim.interp.cmd_output = "nill";
    const std::string command = std::string(c.line).substr(0, std::string(c.line).find(' '));
    if (command == "ping") sim::ping_cmd(sim);
    else if (command == "traceroute") sim::traceroute_cmd(sim);
    else sim::telnet_cmd(sim);
    EXPECT_EQ(sim.interp.cur_device_name, c.console) << c.name << ": a session opened";
    EXPECT_TRUE(failed(sim.interp.cmd_output)) << c.name << ": " << sim.interp.cmd_output;
}

INSTANTIATE_TEST_SUITE_P(Table, MustNotReach, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return test_name(info.param.name); });

// Lines typed at the consoles, in the transcripts' notation: {click:PC1}
// makes PC1 the console's device, {ipv4:...} and {wireless:...} are the OKs
// of a host's dialogs.

// two_lans: PC1 -- SW1 -- R1 (192.168.1.1) == R2 (192.168.2.1) -- SW2 -- PC2.
const char* const kTwoLans = "security/two_lans.exp";
const Lines kShutR1Ethernet = {"{click:R1}", "enable", "configure terminal", "interface ethernet 0", "shutdown", "end"};
const Lines kPc1InVlan10 = {"{click:SW1}", "enable", "vlan database", "vtp server", "vlan 10 name Sales", "exit",
                            "configure terminal", "interface fastethernet 0/2", "switchport access vlan 10", "end"};

// router_on_a_stick: R1 Ethernet0 -- SW1 fa0/1; PC1 (192.168.10.10) on fa0/2,
// PC2 (192.168.20.10) on fa0/3, PC3 (192.168.10.20) on fa0/4.
const char* const kStick = "switching/router_on_a_stick.exp";
const Lines kStickBuilt = {"{click:SW1}", "enable", "vlan database", "vtp server", "vlan 10 name Sales",
                           "vlan 20 name Staff", "exit", "configure terminal", "interface fastethernet 0/1",
                           "switchport mode trunk", "interface fastethernet 0/2", "switchport access vlan 10",
                           "interface fastethernet 0/3", "switchport access vlan 20", "interface fastethernet 0/4",
                           "switchport access vlan 10", "end", "{click:R1}", "enable", "configure terminal",
                           "interface ethernet 0.10", "encapsulation dot1q 10", "ip address 192.168.10.1 255.255.255.0",
                           "interface ethernet 0.20", "encapsulation dot1q 20", "ip address 192.168.20.1 255.255.255.0",
                           "end"};
const Lines kPc3BackInVlan1 = {"{click:SW1}", "enable", "configure terminal", "interface fastethernet 0/4",
                               "no switchport access vlan", "end"};
Lines at_r1_subinterface_20(const char* line) {
    return {"{click:R1}", "enable", "configure terminal", "interface ethernet 0.20", line, "end"};
}

// wsconfig1: WS1 (wired) and WS3 and WS4 (wireless, AP1) on R1's 192.168.1.0/24.
const char* const kWireless = "../../data/program/labs/wsconfig1.con";
const Lines kWs3Associated = {"{click:AP1}", "{ap-wireless:ssid=Office channel=6 broadcast=Enable security=WEP password=K3strix}",
                              "{click:WS3}", "{wireless:ssid=Office encryption=WEP password=K3strix}",
                              "{ipv4:address=192.168.1.31 mask=255.255.255.0 gateway=192.168.1.1 dns=192.168.1.1}",
                              "{click:WS1}",
                              "{ipv4:address=192.168.1.11 mask=255.255.255.0 gateway=192.168.1.1 dns=192.168.1.1}"};
const Lines kWs3KeyInOtherCase = {"{click:WS3}", "{wireless:ssid=Office encryption=WEP password=k3strix}"};

struct LanCase {
    const char* name;
    const char* lab;  // under tests/fixtures
    Lines ready;      // after these the command reaches
    const char* console;
    const char* line;
    Lines change;     // after these it must not
};

const LanCase kLanCases[] = {
    {"host to its gateway through the gateway's shut port", kTwoLans, {}, "PC1", "ping 192.168.1.1", kShutR1Ethernet},
    {"host beyond its gateway's shut port", kTwoLans, {}, "PC1", "tracert 192.168.2.10", kShutR1Ethernet},
    {"far host to a LAN behind a shut port", kTwoLans, {}, "PC2", "ping 192.168.1.10", kShutR1Ethernet},
    {"host to its gateway in another VLAN", kTwoLans, {}, "PC1", "ping 192.168.1.1", kPc1InVlan10},
    {"host beyond its gateway in another VLAN", kTwoLans, {}, "PC1", "tracert 192.168.2.10", kPc1InVlan10},
    {"telnet to a gateway in another VLAN", kTwoLans, {}, "PC1", "telnet 192.168.1.1", kPc1InVlan10},
    {"router to a host in another VLAN", kTwoLans, {}, "R1", "ping 192.168.1.10", kPc1InVlan10},
    {"VLAN 10 to VLAN 20 once the router's switch port is an access port", kStick, kStickBuilt, "PC1",
     "ping 192.168.20.10",
     {"{click:SW1}", "enable", "configure terminal", "interface fastethernet 0/1", "switchport mode access", "end"}},
    {"VLAN 10 to VLAN 20 once the sub-interface loses its tag", kStick, kStickBuilt, "PC1", "tracert 192.168.20.10",
     at_r1_subinterface_20("no encapsulation dot1q 20")},
    {"VLAN 10 to VLAN 20 once the sub-interface is removed", kStick, kStickBuilt, "PC1", "ping 192.168.20.10",
     at_r1_subinterface_20("no ip address")},
    {"VLAN 10 to VLAN 20 through the router's shut port", kStick, kStickBuilt, "PC1", "ping 192.168.20.10",
     kShutR1Ethernet},
    {"router to a VLAN 20 host through its shut port", kStick, kStickBuilt, "R1", "ping 192.168.20.10",
     kShutR1Ethernet},
    {"VLAN 1 host to the VLAN 10 gateway", kStick, kStickBuilt, "PC3", "ping 192.168.10.1", kPc3BackInVlan1},
    {"VLAN 1 host to a VLAN 10 host", kStick, kStickBuilt, "PC3", "ping 192.168.10.10", kPc3BackInVlan1},
    {"router to a VLAN 1 host through the VLAN 10 sub-interface", kStick, kStickBuilt, "R1", "ping 192.168.10.20",
     kPc3BackInVlan1},
    {"wireless PC with an address off the subnet", kWireless, kWs3Associated, "WS3", "ping 192.168.1.1",
     {"{click:WS3}", "{ipv4:address=10.9.9.9 mask=255.255.255.0 gateway=10.9.9.1 dns=10.9.9.1}"}},
    {"wireless PC through its router's shut port", kWireless, kWs3Associated, "WS3", "telnet 192.168.1.1",
     kShutR1Ethernet},
    {"wired host to a wireless PC whose key differs in letter case", kWireless, kWs3Associated, "WS1",
     "ping 192.168.1.31", kWs3KeyInOtherCase},
    {"router to a wireless PC that is not associated", kWireless, kWs3Associated, "R1", "ping 192.168.1.31",
     kWs3KeyInOtherCase},
};

void PrintTo(const LanCase& c, std::ostream* os) { *os << c.name; }

class MustNotReachOnALan : public ::testing::TestWithParam<LanCase> {
protected:
    LabConsole lab;
};

TEST_P(MustNotReachOnALan, ReachesUntilTheChange) {
    const LanCase& c = GetParam();
    ASSERT_TRUE(lab.load(c.lab)) << lab.ui.last_message;
    ASSERT_EQ(lab.type(c.ready), "");
    const std::string control = lab.run(c.console, c.line);
    // A telnet refused for want of a vty password reached the far device too.
    const bool reached = control.find("Success rate is 100 percent") != std::string::npos ||
                         control.find("Tracing route to") != std::string::npos ||
                         lab.sim.interp.cur_device_name != c.console ||
                         control.find(sim::kVtyPasswordMissing) != std::string::npos;
    EXPECT_TRUE(reached) << c.name << ", before the change:\n" << control;
    ASSERT_EQ(lab.type(c.change), "");
    const std::string out = lab.run(c.console, c.line);
    EXPECT_TRUE(failed(out)) << c.name << ":\n" << out;
}

INSTANTIATE_TEST_SUITE_P(Table, MustNotReachOnALan, ::testing::ValuesIn(kLanCases),
                         [](const auto& info) { return test_name(info.param.name); });

}  // namespace
}  // namespace tw::test
