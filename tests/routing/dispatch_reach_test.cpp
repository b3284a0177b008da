// Every dispatch row of the routing commands is reached from the shipped
// vocabulary: a line typed in the row's mode matches the tree completely and
// the dispatch picks that row. A row that no line reaches fails the test.
#include <gtest/gtest.h>

#include <set>

#include "cli/cli_fixture.h"
#include "sim/cli/device_switch.h"
#include "sim/cli/dispatch.h"
#include "sim/cli/interpreter.h"

namespace {

using tw::sim::cli::DispatchLine;
using tw::sim::cli::DispatchRow;

struct Sample {
    const char* prompt;
    const char* protocol;  // the routing process being configured
    const char* line;
};

const Sample kSamples[] = {
    {"(config)#", "", "router rip"},
    {"(config)#", "", "router ospf 1"},
    {"(config)#", "", "router eigrp 65535"},
    {"(config)#", "", "router bgp 100"},
    {"(config)#", "r", "no router rip"},
    {"(config)#", "o", "no router ospf 1"},
    {"(config)#", "e", "no router eigrp 100"},
    {"(config-router)#", "r", "network 10.1.1.0"},
    {"(config-router)#", "o", "network 10.1.1.0 0.0.0.3 area 1"},
    {"(config-router)#", "r", "no network 10.1.1.0"},
    {"(config-router)#", "r", "version 2"},
    {"(config-router)#", "r", "redistribute static"},
    {"(config-router)#", "e", "redistribute ospf 1 metric 10000 100 255 1 1500"},
    {"(config-router)#", "o", "redistribute eigrp 10 metric 20 subnets"},
    {"(config-router)#", "r", "default-metric 3"},
    {"(config-router)#", "e", "default-metric 10000 100 255 1 1500"},
    {"(config-router)#", "o", "area 1 stub"},
    {"(config-router)#", "o", "area 1 stub no-summary"},
    {"(config-router)#", "o", "area 1 virtual-link 2.2.2.2"},
    {"(config-router)#", "b", "neighbor 10.1.1.2 remote-as 200"},
    {"(config-router)#", "b", "neighbor 10.1.1.2 password it's"},
    {"(config-router)#", "b", "neighbor 10.1.1.2 peer-group RR"},
    {"(config-router)#", "b", "neighbor 10.1.1.2 weight 50"},
    {"(config-router)#", "b", "neighbor 10.1.1.2 shutdown"},
    {"(config-router)#", "b", "neighbor RR peer-group"},
    {"(config-router)#", "b", "neighbor RR shutdown"},
    {"(config-router)#", "b", "bgp default local-preference 300"},
    {"#", "", "clear ip bgp *"},
    {"#", "", "clear ip bgp 10.1.1.2"},
    {"(config)#", "", "route-map ALPHA permit 10"},
    {"(config-route-map)#", "", "match ip address 1"},
    {"(config-route-map)#", "", "set local-preference 200"},
    {"#", "", "debug ip rip"},
    {"#", "", "debug ip eigrp"},
};

// The routing rows: those whose first word is one of these.
const std::set<std::string> kRoutingWords = {"router", "no",    "network",  "version",   "redistribute",
                                             "default-metric", "area", "neighbor", "clear", "bgp",
                                             "route-map", "set",  "match",   "debug"};
// Rows of other areas share some first words with the routing rows: "no"
// and "clear" rows of other commands, and the DHCP pool's network line.
bool routing_row(const DispatchRow& row, tw::sim::Sim& sim) {
    if (!kRoutingWords.count(std::string(row.words[0]))) return false;
    if (row.words[0] == "no") return row.words[1] == "router" || row.words[1] == "network";
    if (row.words[0] == "clear") return row.words[1] == "ip" && row.words[2] == "bgp";
    if (row.words[0] == "network" && row.fits) {
        const std::string prompt = sim.interp.cur_prompt;
        sim.interp.cur_prompt = "(config-router)#";
        const bool fits = row.fits(sim, DispatchLine{});
        sim.interp.cur_prompt = prompt;
        return fits;
    }
    return true;
}

// The first row that fits the matched line, as the dispatch chooses it.
const DispatchRow* chosen_row(const tw::sim::Sim& sim) {
    DispatchLine l;
    for (int i = 0; i <= 10; ++i) l.w[i] = sim.interp.cmd_words[i];
    for (const auto& row : tw::sim::cli::dispatch_table()) {
        bool fits = true;
        for (std::size_t i = 0; i < row.words.size(); ++i)
            fits = fits && (row.words[i].empty() || l.w[i] == row.words[i]);
        if (fits && (!row.fits || row.fits(sim, l))) return &row;
    }
    return nullptr;
}

TEST(RoutingDispatchTest, EveryRoutingRowIsReachedFromTheVocabulary) {
    tw::test::CliFixture f;
    tw::sim::switch_console_device(f.sim, tw::sim::hostname_of_device(f.sim, "R1"));
    auto& in = f.sim.interp;
    std::set<const DispatchRow*> reached;
    for (const Sample& s : kSamples) {
        in.cur_prompt = s.prompt;
        in.cur_routing_protocol = s.protocol;
        in.cmd_line = s.line;
        tw::sim::cli::exec_command(f.sim);
        EXPECT_TRUE(in.cmd_found && !in.cmd_incomplete && !in.cmd_ambiguous && in.cmd_accepted)
            << s.line << " at " << s.prompt << " does not match the tree completely";
        const DispatchRow* row = chosen_row(f.sim);
        EXPECT_TRUE(row && routing_row(*row, f.sim)) << s.line << " reaches no routing row";
        reached.insert(row);
    }
    for (const auto& row : tw::sim::cli::dispatch_table()) {
        if (!routing_row(row, f.sim)) continue;
        std::string words;
        for (auto w : row.words) words += std::string(w) + " ";
        EXPECT_TRUE(reached.count(&row)) << "no typed line reaches the dispatch row: " << words;
    }
}

}  // namespace
