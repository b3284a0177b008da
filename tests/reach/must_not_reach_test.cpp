// Pairs that a real network would not connect, on small labs: each row
// builds its lab, runs one command at one console and must see it fail. A
// later change to the path search that brings back a success where the
// packet or its reply would be lost fails here.
#include <gtest/gtest.h>

#include <functional>

#include "reach/lab_builder.h"
#include "sim/app/sim.h"
#include "sim/reach/handlers.h"
#include "sim/core/reply_texts.h"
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
    {"no return route",
     [](LabBuilder& lab) {
         three_routers(lab);
         lab.static_route("R1", "192.168.3.0", "255.255.255.0", "10.0.0.2");
         lab.static_route("R2", "192.168.3.0", "255.255.255.0", "10.0.1.2");
     },
     "R1", "ping 192.168.3.1"},
    {"no return route for a traceroute",
     [](LabBuilder& lab) {
         three_routers(lab);
         lab.static_route("R1", "192.168.3.0", "255.255.255.0", "10.0.0.2");
         lab.static_route("R2", "192.168.3.0", "255.255.255.0", "10.0.1.2");
     },
     "R1", "traceroute 192.168.3.1"},
    {"no return route for a telnet",
     [](LabBuilder& lab) {
         three_routers(lab);
         lab.static_route("R1", "192.168.3.0", "255.255.255.0", "10.0.0.2");
         lab.static_route("R2", "192.168.3.0", "255.255.255.0", "10.0.1.2");
     },
     "R1", "telnet 192.168.3.1"},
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
    const std::string& out = sim.interp.cmd_output;
    const bool failed = out.find("Destination unreachable") != std::string::npos || out == sim::kTelnetFailure;
    EXPECT_TRUE(failed) << c.name << ": " << out;
}

INSTANTIATE_TEST_SUITE_P(Table, MustNotReach, ::testing::ValuesIn(kCases), [](const auto& info) {
    std::string name = info.param.name;
    for (char& ch : name)
        if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
    return name;
});

}  // namespace
}  // namespace tw::test
