/*
 * Loads the interface views and device types once, so that later lookups need no query; an unknown
 * device has type -1.
 */
#include "sim/reach/topology.h"

#include "sim/app/sim.h"
#include "sim/core/interface_state.h"
#include "sim/core/network_address.h"
#include "sim/core/numbers.h"

namespace tw::sim {

// routing receives the views while they are still empty; this works because it builds tables only
// when asked, after the loads below.
Topology::Topology(Sim& sim) : routing(sim, route, ospf, eigrp) {
    const TableSet& t = sim.tables;
    load_view(sim, route, t.tbl_rout_dev, t.tbl_route_ip);
    load_view(sim, ospf, t.tbl_ospf_dev, t.tbl_ospf_ip, "o");
    load_view(sim, eigrp, t.tbl_eigrp_dev, t.tbl_eigrp_ip, "e");
    auto st = sim.db.query("SELECT \"index\", Device_Name FROM device ORDER BY rowid");
    while (st.next()) types_.emplace(st.text(1), st.integer(0));
}

std::int64_t Topology::device_type(const std::string& dev) const {
    const auto it = types_.find(dev);
    return it == types_.end() ? -1 : it->second;
}

}  // namespace tw::sim
