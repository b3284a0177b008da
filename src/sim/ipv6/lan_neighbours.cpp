// Which router interfaces an interface reaches at layer 2: the far end of a
// cable to another router, or, for a cable to a switch, every router
// interface of the same switched LAN. A LAN runs from switch to switch over
// ports that are not shut down and carry its VLAN (an access port of that
// VLAN, or a trunk); a router joins it through such a port.
#include <algorithm>
#include <deque>
#include <unordered_set>

#include "sim/app/sim.h"
#include "sim/core/config_store.h"
#include "sim/core/numbers.h"
#include "sim/ipv6/ipv6_lab.h"

namespace tw::sim::ipv6 {

using core::lower_ascii;

namespace {

struct Port {
    bool shut = false;
    bool trunk = false;
    std::int64_t vlan = 1;  // a port starts in VLAN 1

    bool carries(std::int64_t v) const { return !shut && (trunk || vlan == v); }
};

// The switch ports' settings, read once per port.
class Ports {
public:
    explicit Ports(Sim& sim) : sim_(sim) {}

    const Port& of(const std::string& sw, const std::string& port) {
        const std::string key = lower_ascii(sw) + "/" + lower_ascii(port);
        if (const auto it = seen_.find(key); it != seen_.end()) return it->second;
        const auto value = [&](const char* suffix) {
            return core::read_variable_of(sim_, sw, port + suffix).value_or("");
        };
        Port p;
        p.shut = value("_shutdown") == "down";
        p.trunk = value("_trunk_opmode") == "trunk";
        if (const auto vlan = core::read_whole(value("_vlan"), 1, 4094)) p.vlan = *vlan;
        return seen_.emplace(key, p).first->second;
    }

private:
    Sim& sim_;
    std::unordered_map<std::string, Port> seen_;
};

bool is_linked(const Ipv6Row& r) { return !r.nh_dev.empty() && r.nh_dev != "UA" && !r.nh_int.empty() && r.nh_int != "UA"; }

}  // namespace

void Ipv6Lab::find_neighbours(Sim& sim) {
    neighbours_.assign(rows_.size(), {});
    Ports ports(sim);
    for (std::size_t i = 0; i < rows_.size(); ++i) {
        const Ipv6Row& from = rows_[i];
        if (!is_linked(from) || from.dev.empty()) continue;
        if (!is_switch(from.nh_dev)) {
            if (const Ipv6Row* far = row_at(from.nh_dev, from.nh_int)) neighbours_[i].push_back(far);
            continue;
        }
        // Only an addressed router interface looks for the routers of its LAN.
        if (!is_router(from.dev) || from.address.empty() || from.address == "UA") continue;
        const Port& entry = ports.of(from.nh_dev, from.nh_int);
        if (entry.shut) continue;
        const std::int64_t vlan = entry.trunk ? 1 : entry.vlan;
        std::unordered_set<std::string> walked{lower_ascii(from.nh_dev)};
        std::deque<std::string> switches{from.nh_dev};
        std::vector<const Ipv6Row*>& found = neighbours_[i];
        while (!switches.empty()) {
            const std::string sw = switches.front();
            switches.pop_front();
            for (const Ipv6Row* port : rows_of(sw)) {
                if (!is_linked(*port) || !ports.of(sw, port->int_name).carries(vlan)) continue;
                if (is_switch(port->nh_dev)) {
                    if (ports.of(port->nh_dev, port->nh_int).carries(vlan) && walked.insert(lower_ascii(port->nh_dev)).second)
                        switches.push_back(port->nh_dev);
                } else if (is_router(port->nh_dev) && !core::same_ignoring_case(port->nh_dev, from.dev)) {
                    if (const Ipv6Row* far = row_at(port->nh_dev, port->nh_int)) found.push_back(far);
                }
            }
        }
        std::sort(found.begin(), found.end());
        found.erase(std::unique(found.begin(), found.end()), found.end());
    }
}

}  // namespace tw::sim::ipv6
