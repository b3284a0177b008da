// The bandwidth and delay of an interface as the routing protocols weigh them,
// and the metrics made from them. The defaults per kind of interface are
// those show interfaces prints (src/sim/show/template_values.cpp).
#pragma once

#include <cstdint>
#include <string>
#include <utility>

namespace tw::sim {

// The interface's bandwidth in kbit/s and delay in tens of microseconds: the
// stored bandwidth and delay commands' values when they are numbers, else the
// defaults of its kind (a name of no kind counts as a serial line).
std::pair<std::int64_t, std::int64_t> link_bandwidth_delay(const std::string& int_name, const std::string& bandwidth,
                                                           const std::string& delay);

// OSPF's cost of an interface: the reference bandwidth of 100 Mbit/s over the
// interface's, at least 1; a loopback costs 1.
std::int64_t ospf_cost(std::int64_t bandwidth_kbit, const std::string& int_name);

// EIGRP's composite metric of a way: 256 times (10^7 over the slowest
// bandwidth in kbit/s plus the summed delay in tens of microseconds).
std::int64_t eigrp_composite(std::int64_t min_bandwidth_kbit, std::int64_t delay_tens);

}  // namespace tw::sim
