// Redistribution is recorded in redist_tbl by redistribute and
// default-metric; the routing table (routing_table.h) advertises the source
// protocol's networks at the recording router into the target protocol.
// The lines typed and the default metrics are kept among the router's
// configuration variables, so that redistributed routes carry the metric
// typed and show running-config lists the lines.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace tw::sim {

struct Sim;

// A redistribute line as typed: the source ("static", "rip", "eigrp",
// "ospf"), the source's AS or process number where it has one, the values
// after metric (RIP hops; EIGRP bandwidth, delay, reliability, load and MTU;
// OSPF cost) and whether subnets was asked for.
struct RedistributeLine {
    std::string source, number;
    std::vector<std::int64_t> metric;
    bool subnets = false;
    // The line with its keywords in full, as show running-config prints it.
    std::string text() const;
};

// Nullopt for a line that is no redistribute line.
std::optional<RedistributeLine> parse_redistribute_line(const std::string& line);

// The metric the router gives what it redistributes from the source into
// the target protocol (letter r, e or o): the values of its redistribute
// line, else those of its default-metric under that protocol; empty when it
// has neither.
std::vector<std::int64_t> redistribution_metric(Sim& sim, const std::string& router, char target,
                                                const std::string& source);

// What show running-config prints of the router's redistribution into the
// target protocol: its redistribute lines, and its default-metric line
// (empty when it has none).
struct RedistributionConfig {
    std::vector<std::string> lines;
    std::string default_metric;
    bool empty() const { return lines.empty() && default_metric.empty(); }
};
RedistributionConfig redistribution_config(Sim& sim, const std::string& router, char target);

}  // namespace tw::sim
