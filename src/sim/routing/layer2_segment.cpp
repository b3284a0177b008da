#include "sim/routing/layer2_segment.h"

#include <deque>
#include <unordered_set>

#include "sim/app/sim.h"
#include "sim/routing/static_routes.h"
#include "sim/switching/handlers.h"

namespace tw::sim {

FrameCarriers::FrameCarriers(Sim& sim) {
    auto st = sim.db.query("SELECT \"index\", Dev_cat, Device_Name FROM device ORDER BY rowid");
    while (st.next()) passes_.emplace(st.text(2), st.integer(0) == 2 || st.text(1) == "AccessPoint");
}

bool FrameCarriers::passes(const std::string& dev) const {
    const auto it = passes_.find(dev);
    return it != passes_.end() && it->second;
}

bool frames_cross(Sim& sim, const View& route, const FrameCarriers& carriers, const Attachment& from,
                  const Attachment& to, const std::string& a, const std::string& b) {
    // A cable straight between the two interfaces, else a walk over the
    // switches and access points from one end's to the other's.
    const bool direct = from.cabled_to == to.dev && to.cabled_to == from.dev;
    bool joined = direct;
    std::unordered_set<std::string> seen{from.cabled_to};
    std::deque<std::string> queue;
    if (carriers.passes(from.cabled_to)) queue.push_back(from.cabled_to);
    while (!joined && !queue.empty()) {
        const std::string at = queue.front();
        queue.pop_front();
        if (at == to.cabled_to) joined = true;
        for (const IfRow* r : route.rows_of(at))
            if (!gateway_unset(r->nh_dev) && carriers.passes(r->nh_dev) && seen.insert(r->nh_dev).second)
                queue.push_back(r->nh_dev);
    }
    // A straight cable has no switch port or VLAN that could part its ends.
    return joined && (direct || lan_leg_between(sim, a, b));
}

}  // namespace tw::sim
