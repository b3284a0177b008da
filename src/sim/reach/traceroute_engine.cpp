// Branch searches can multiply on meshes and grids: every path found is
// searched again from each of its hops. Two rules keep that bounded without
// changing which path is reported:
// - memoising: a branch search that is not from the command's own start
//   device is decided by its restart device, the hop it resumes (with the
//   addresses either side of it) and the prefix it resumes; an identical
//   search finds the same path, which is then already stored and dropped.
//   (Searches from the start device also depend on the first hops already
//   stored, so they are never skipped.)
// - pruning: every path a branch search stores, and every path branched from
//   it later, begins with the prefix and then walks from the restart device
//   to a device that owns the target. With metrics that are never negative
//   such a path costs at least the prefix plus the cheapest walk from the
//   restart device (one shortest-path pass per trace, over every link and
//   every default-gateway or static-route step, which adds no entry and so
//   costs nothing). Once a stored path costs no more than that bound, none of
//   them can become the cheapest (on equal cost the earlier path wins), and
//   their first hops are already in the store, so the searches that do run
//   behave as before.
// tests/reach/traceroute_pruning_test.cpp compares both with the unpruned run.
#include "sim/reach/traceroute_engine.h"

#include <algorithm>
#include <cctype>
#include <limits>
#include <queue>
#include <set>
#include <unordered_map>

#include "sim/app/sim.h"
#include "sim/reach/path_finder.h"
#include "sim/core/reply_texts.h"
#include "sim/reach/search_runs.h"
#include "sim/reach/topology.h"
#include "sim/security/handlers.h"

namespace tw::sim {

namespace {

std::int64_t metric_of(const Topology& topo, const std::string& table, const std::string& ip) {
    const View* v = topo.view_of_table(table);
    const IfRow* r = v ? v->find(ip) : nullptr;
    return r ? r->metric : 0;
}

bool metrics_non_negative(const Topology& topo, const std::string& table) {
    const View* v = topo.view_of_table(table);
    if (!v) return true;
    for (const IfRow& r : v->rows())
        if (r.metric < 0) return false;
    return true;
}

// The cheapest cost over paths k .. last, folded into best.
void update_best(Sim& sim, const Topology& topo, std::size_t from_path, std::int64_t& best) {
    const auto& starts = sim.reach.path_starts;
    for (std::size_t k = from_path; k < starts.size(); ++k)
        best = std::min(best, path_cost(sim, topo, starts[k - 1], starts[k] - 1));
}

std::string device_key(std::string dev) {
    std::transform(dev.begin(), dev.end(), dev.begin(), [](unsigned char c) { return std::tolower(c); });
    return dev;
}

constexpr std::int64_t kNoWay = std::numeric_limits<std::int64_t>::max();

// The cheapest cost of a walk from each device to a device that owns the
// target: a link costs the metric of the interface it leaves by; a step to a
// default gateway or a static route's next hop adds no entry to the path and
// costs nothing. Devices missing from the map reach no owner of the target.
class RemainingCost {
public:
    RemainingCost(const Sim& sim, const Topology& topo, const std::string& target) {
        const std::string& table = sim.reach.path_route_table;
        std::unordered_map<std::string, std::vector<std::pair<std::string, std::int64_t>>> into;
        std::set<std::string> devices;
        const auto step = [&](const std::string& from, const std::string& to, std::int64_t cost) {
            if (!from.empty() && !to.empty()) into[device_key(to)].push_back({device_key(from), cost});
        };
        const auto owner = [&](const std::string& ip) {
            const IfRow* r = topo.route.find(ip);
            return r ? r->dev : std::string();
        };
        std::priority_queue<std::pair<std::int64_t, std::string>, std::vector<std::pair<std::int64_t, std::string>>,
                            std::greater<>>
            open;
        for (const View* view : {&topo.route, &topo.ospf, &topo.eigrp})
            for (const IfRow& r : view->rows()) {
                step(r.dev, r.nh_dev, metric_of(topo, table, r.ip));
                devices.insert(r.dev);
                if (r.ip == target) open.push({0, device_key(r.dev)});
            }
        for (const std::string& dev : devices) {
            if (const auto gw = topo.default_gateway(dev)) step(dev, owner(*gw), 0);
            if (const auto sr = topo.first_static_route(dev)) step(dev, owner(sr->next_hop), 0);
        }
        while (!open.empty()) {
            const auto [cost, dev] = open.top();
            open.pop();
            if (!cost_.emplace(dev, cost).second) continue;
            for (const auto& [from, c] : into[dev])
                if (!cost_.count(from)) open.push({cost + c, from});
        }
    }

    std::int64_t from(const std::string& dev) const {
        const auto it = cost_.find(device_key(dev));
        return it == cost_.end() ? kNoWay : it->second;
    }

private:
    std::unordered_map<std::string, std::int64_t> cost_;
};

}  // namespace

std::int64_t path_cost(Sim& sim, const Topology& topo, std::int64_t a, std::int64_t e) {
    const auto& hops = sim.reach.path_hops;
    std::int64_t cost = 0;
    for (std::int64_t j = a; j <= e && j < static_cast<std::int64_t>(hops.size()); j += 2)
        cost += metric_of(topo, sim.reach.path_route_table, hops[j]);
    return cost;
}

std::int64_t cheapest_path(Sim& sim, const Topology& topo) {
    auto& rs = sim.reach;
    rs.path_best_end = 0;
    if (rs.path_hops.size() <= 1 || rs.path_starts.size() < 2) return 0;
    std::int64_t best_first = rs.path_starts[0];
    rs.path_best_end = rs.path_starts[1] - 1;
    std::int64_t best_cost = path_cost(sim, topo, best_first, rs.path_best_end);
    for (std::size_t i = 1; i + 1 < rs.path_starts.size(); ++i) {
        const std::int64_t cost = path_cost(sim, topo, rs.path_starts[i], rs.path_starts[i + 1] - 1);
        if (cost < best_cost) {
            best_cost = cost;
            best_first = rs.path_starts[i];
            rs.path_best_end = rs.path_starts[i + 1] - 1;
        }
    }
    return best_first;
}

bool traceroute_engine(Sim& sim, const Topology& topo, const std::string& target, const std::string& shown,
                       const TraceOptions& options) {
    auto& rs = sim.reach;
    auto& in = sim.interp;
    rs.path_seg_lo = rs.path_seg_hi = 0;
    in.path_dest_ip = target;
    if (is_own_up_address(topo, sim, target)) {
        if (!own_gateway_permits(sim, target)) return false;
        rs.trace_dest_is_local = true;
        in.cmd_output = trace_block(shown, TraceBlock::final_form);
        return true;
    }
    // The translation a ping follows: the router that translates the target
    // hands it straight to the inside host; an address another router
    // publishes is traced to where the packet enters that router, and the
    // inside host answers behind it.
    if (is_inside_global_target(sim) && published_answers(sim, topo, target)) {
        in.cmd_output = trace_block(shown, TraceBlock::final_form);
        return true;
    }
    const std::string goal = run_search_to_published(sim, topo).value_or(target);
    in.path_dest_ip = goal;

    // A search without a route kind chooses one from the interface it starts
    // at, which changes every search after it: then nothing is skipped.
    const bool fixed_kind = !rs.path_route_kind.empty();
    const bool can_prune = options.prune && fixed_kind && metrics_non_negative(topo, rs.path_route_table);
    const RemainingCost remaining(sim, topo, goal);
    std::int64_t best = kNoWay;
    update_best(sim, topo, 1, best);
    std::size_t costed = rs.path_starts.size();
    std::set<std::vector<std::string>> searched;

    for (std::size_t k = 1; k < rs.path_starts.size(); ++k) {
        for (std::int64_t j = rs.path_starts[k] - 2; j >= rs.path_starts[k - 1]; j -= 2) {
            const auto& hops = rs.path_hops;
            if (hops[j] == goal) continue;
            const std::int64_t first = rs.path_starts[k - 1];
            rs.path_hop_text2.clear();
            rs.path_seg_hi = first;
            rs.path_hop_text3 = hops[j];
            rs.path_seg_lo = j;
            rs.path_hop_text1 = j + 1 < static_cast<std::int64_t>(hops.size()) ? hops[j + 1] : std::string();
            if (j > first && j > 0 && hops[j - 1] != goal) rs.path_hop_text2 = hops[j - 1];
            if (const IfRow* r = topo.route.find(rs.path_hop_text1)) rs.path_cur_device = r->nh_dev;
            // The protocol a branch search resumes under is that of the hop
            // it resumes, not whatever address the last search tested.
            rs.path_nexthop_ip = rs.path_hop_text1;

            // The prefix, and whether it keeps every entry in its place: the
            // store leaves the target out of a prefix, and a prefix of odd
            // length puts the restart device's entries on uncounted places;
            // the bound then holds only for the prefix itself.
            std::vector<std::string> key(hops.begin() + first, hops.begin() + j);
            const bool aligned = (j - first) % 2 == 0 && std::find(key.begin(), key.end(), goal) == key.end();
            if (can_prune && aligned && best != kNoWay) {
                const std::int64_t rest = remaining.from(rs.path_cur_device);
                if (rest == kNoWay || path_cost(sim, topo, first, j - 1) + rest >= best) continue;
            }
            if (options.memoise && fixed_kind && rs.path_cur_device != rs.path_src_device) {
                key.insert(key.end(),
                           {"\x1f", rs.path_cur_device, rs.path_hop_text1, rs.path_hop_text2, rs.path_hop_text3});
                if (!searched.insert(std::move(key)).second) continue;
            }
            find_paths(sim, topo);
            if (rs.path_starts.size() > costed) {
                update_best(sim, topo, costed, best);
                costed = rs.path_starts.size();
            }
        }
    }
    rs.path_hop_text1.clear();
    rs.path_hop_text2.clear();
    rs.path_hop_text3.clear();
    in.cmd_output.clear();

    const std::int64_t s = cheapest_path(sim, topo);
    if (rs.path_best_end <= 0) return false;
    std::string last;
    for (std::int64_t i = s; i <= rs.path_best_end; ++i) {
        last = rs.path_hops[i];
        in.cmd_output += trace_block(last, TraceBlock::hop_form);
    }
    if (last != goal) in.cmd_output += trace_block(goal, TraceBlock::final_form);
    if (goal != shown) in.cmd_output += trace_block(shown, TraceBlock::final_form);
    return true;
}

}  // namespace tw::sim
