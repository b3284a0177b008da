// A read-only snapshot of the lab's topology tables, taken once per command:
// the routing, OSPF and EIGRP interface views, the routing tables built from
// them and the device types. The walks ask it instead of the database at
// every hop; nothing changes the tables while one command runs, so the
// answers are the same.
#pragma once

#include <cstdint>
#include <string>

#include "sim/core/caseless.h"
#include "sim/routing/interface_view.h"
#include "sim/routing/routing_table.h"

namespace tw::sim {

struct Sim;

class Topology {
public:
    explicit Topology(Sim& sim);

    // The OSPF and EIGRP views hold only the rows that run their protocol.
    View route, ospf, eigrp;
    // The routing table of every router, built from the views above as the
    // walk asks for it.
    RoutingTables routing;

    std::int64_t device_type(const std::string& dev) const;

private:
    core::CaselessMap<std::int64_t> types_;
};


}  // namespace tw::sim
