#include "sim/routing/routing_table.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <functional>
#include <limits>
#include <map>
#include <queue>
#include <tuple>
#include <unordered_map>

#include "sim/app/sim.h"
#include "sim/core/interface_state.h"
#include "sim/core/network_address.h"
#include "sim/core/numbers.h"
#include "sim/core/show_text.h"
#include "sim/routing/adjacency.h"
#include "sim/routing/bgp_sessions.h"
#include "sim/routing/interface_costs.h"
#include "sim/routing/layer2_segment.h"
#include "sim/routing/redistribution.h"
#include "sim/routing/static_routes.h"

namespace tw::sim {

namespace {

using core::CaselessMap;

// A mask that is no proper prefix sorts after every real one.
int prefix_length(const std::string& mask) { return show::prefix_length(mask).value_or(-1); }

// A network as the table keys it: its address and its mask.
using NetKey = std::pair<std::string, std::string>;

struct NetKeyHash {
    std::size_t operator()(const NetKey& k) const { return core::CaselessHash{}(k.first) * 31 + core::CaselessHash{}(k.second); }
};
template <typename T>
using NetMap = std::unordered_map<NetKey, T, NetKeyHash>;

std::optional<NetKey> key_of(const std::string& ip, const std::string& mask) {
    std::string network = network_address(ip, mask);
    if (network.empty()) return std::nullopt;
    return NetKey{std::move(network), mask};
}

// An address or mask as one number, for the many subnet tests of a walk.
std::optional<std::uint32_t> address_bits(const std::string& dotted) {
    const auto o = parse_dotted(dotted);
    if (!o) return std::nullopt;
    return static_cast<std::uint32_t>((*o)[0]) << 24 | static_cast<std::uint32_t>((*o)[1]) << 16 |
           static_cast<std::uint32_t>((*o)[2]) << 8 | static_cast<std::uint32_t>((*o)[3]);
}

// A network's address and mask as numbers; holds() is the subnet test of
// same_network.
struct Subnet {
    std::uint32_t network = 0, mask = 0;
    bool valid = false;
    static Subnet of(const std::string& ip, const std::string& mask) {
        const auto a = address_bits(ip), m = address_bits(mask);
        if (!a || !m) return {};
        return {*a & *m, *m, true};
    }
    bool holds(std::optional<std::uint32_t> address) const { return valid && address && (*address & mask) == network; }
};

struct StaticRow {
    std::string dest, mask, next_hop;
};

// A protocol's metric on the way to one network: RIP hops or OSPF cost in
// sum; EIGRP's slowest bandwidth (kbit/s) and summed delay (tens of
// microseconds).
struct Metric {
    std::int64_t sum = 0;
    std::int64_t bw = std::numeric_limits<std::int64_t>::max();
    std::int64_t delay = 0;
};

// One link of a protocol's adjacencies: the row a router leaves by, the row
// at its far end, and what leaving by it costs, worked out once. Under OSPF
// an area border router also passes from each of its areas to the others,
// at no cost and by no row.
struct Edge {
    const IfRow* out;
    const IfRow* far;
    int from, to;            // the nodes in their protocol
    std::int64_t cost = 1;   // RIP a hop, OSPF the interface's cost, EIGRP its delay
    std::int64_t bw = 0;     // EIGRP: the interface's bandwidth
};

struct Origin {
    const IfRow* row = nullptr;  // the originating interface; null for a redistributed network
    int node = -1;               // the node of the router that originates it
    Metric metric;               // the network's metric at that router
};

// The metric of every node of one protocol on its way to one network;
// `reached` tells which nodes have one.
struct Distances {
    std::vector<Metric> metric;
    std::vector<char> reached;
};

// How far every node of one protocol is from one node, along the links it
// would send by; -1 where it is not reached.
using Costs = std::vector<std::int64_t>;

struct Protocol {
    Protocol(char l, int d, const char* c, int ed, const char* ec)
        : letter(l), distance(d), code(c), external_distance(ed), external_code(ec) {}
    char letter;
    const View* view = nullptr;
    int distance;
    const char* code;
    int external_distance;
    const char* external_code;

    // The nodes of the protocol's graph: each router with an enabled
    // interface, under OSPF once for each area it has one in.
    bool built = false;
    CaselessMap<std::vector<int>> nodes_of;    // by router, in the order first met
    std::vector<std::int64_t> node_area;       // OSPF: each node's area
    std::vector<std::vector<Edge>> out_edges;  // by the node the link leaves
    std::vector<std::vector<Edge>> in_edges;   // by the node at the far end
    CaselessMap<std::vector<Edge>> leaving;    // each router's links, in the order of its interfaces
    // EIGRP: the slowest and the fastest link.
    std::int64_t min_bw = std::numeric_limits<std::int64_t>::max(), max_bw = 0;

    const std::vector<int>& nodes(const std::string& dev) const {
        static const std::vector<int> none;
        const auto it = nodes_of.find(dev);
        return it == nodes_of.end() ? none : it->second;
    }
    std::size_t size() const { return node_area.size(); }
    // The router's node in the area; made on first use.
    int node(const std::string& dev, std::int64_t area) {
        auto& mine = nodes_of[dev];
        for (int n : mine)
            if (node_area[n] == area) return n;
        mine.push_back(static_cast<int>(node_area.size()));
        node_area.push_back(area);
        out_edges.emplace_back();
        in_edges.emplace_back();
        return mine.back();
    }
    // The node a row's interface belongs to.
    int node(const IfRow& r) { return node(r.dev, letter == 'o' ? r.area.value_or(-1) : 0); }
    void add(const Edge& e) {
        out_edges[e.from].push_back(e);
        in_edges[e.to].push_back(e);
    }
    std::vector<NetKey> networks;              // in the order the views first name them
    NetMap<std::vector<Origin>> origins;
    std::vector<NetKey> external_networks;
    NetMap<std::vector<Origin>> externals;
    NetMap<std::int64_t> external_costs;  // OSPF: each redistributed network's external cost
    std::map<std::pair<NetKey, bool>, Distances> passes;  // (network, external) -> distances
    std::map<std::pair<NetKey, bool>, std::vector<int>> withheld;  // (network, external) -> nodes
    std::unordered_map<int, Costs> costs_from;            // by the node they start at
};

// A router's connected network, as its table lists it and as a walk tests
// addresses against it.
struct Connected {
    RouteEntry route;
    const IfRow* row;
    Subnet subnet;
};

}  // namespace

struct RoutingTables::Impl {
    Sim& sim;
    const View& route;
    const View& ospf;
    const View& eigrp;
    const AdjacencyFacts adjacency{route, [this](const std::string& dev) { return as_of(dev); },
                                   [this](const View& view, const IfRow& row) { return lan_rows(view, row); }};

    bool loaded = false, figures_loaded = false;
    CaselessMap<std::vector<StaticRow>> statics;
    std::unordered_map<std::string, std::string> gateways;  // by column name, as typed
    CaselessMap<std::int64_t> asnum;
    CaselessMap<CaselessMap<std::pair<std::int64_t, std::int64_t>>> link_figures;  // device, interface -> bw, delay
    struct Redistribution {
        std::string dev;
        char target, source;
        std::vector<std::int64_t> metric;  // as typed; empty: none
    };
    std::vector<Redistribution> redistributions;
    std::unique_ptr<BgpSessions> sessions;  // read on first use

    std::array<Protocol, 3> protocols{Protocol{'r', 120, "R", 120, "R"}, Protocol{'e', 90, "D", 170, "D EX"},
                                      Protocol{'o', 110, "O", 110, "O E2"}};
    bool externals_built = false;
    // Per destination: the protocol networks that hold it.
    std::unordered_map<std::string, std::vector<std::pair<Protocol*, NetKey>>> holding;
    // Per router, worked out on first use: its connected networks, its
    // installed static routes, and the network that wins each route of its
    // own (before redistribution) by the code of the winning route.
    CaselessMap<std::vector<Connected>> connected;
    CaselessMap<std::vector<RouteEntry>> installed_statics;
    CaselessMap<NetMap<std::string>> native_codes;
    std::optional<FrameCarriers> carriers;
    bool holders_built = false;
    NetMap<std::vector<std::string>> holders;
    // Per view: its addressed rows by network.
    std::unordered_map<const View*, std::unordered_map<std::string, std::vector<const IfRow*>>> by_network;

    Impl(Sim& s, const View& r, const View& o, const View& e) : sim(s), route(r), ospf(o), eigrp(e) {
        protocols[0].view = &route;
        protocols[1].view = &eigrp;
        protocols[2].view = &ospf;
    }

    void load() {
        if (loaded) return;
        loaded = true;
        const TableSet& t = sim.tables;
        std::unordered_map<std::int64_t, std::string> names;
        {
            auto st = sim.db.query("SELECT dev_no, dev_name FROM " + db::quote_ident(t.tbl_rout_dev) + " ORDER BY rowid");
            while (st.next()) names.emplace(st.integer(0), st.text(1));
        }
        {
            auto st = sim.db.query("SELECT dest_ipadd, dest_mask, nexthop_ipadd, refdev FROM staticroutedet ORDER BY rowid");
            while (st.next())
                if (const auto it = names.find(st.integer(3)); it != names.end())
                    statics[it->second].push_back({st.text(0), st.text(1), st.text(2)});
        }
        {
            auto st = sim.db.query("SELECT * FROM " + db::quote_ident(t.tbl_routervariables) +
                                   " WHERE Config_Variable = 'default_gateway' ORDER BY rowid LIMIT 1");
            if (st.next())
                for (int i = 1; i < st.column_count(); ++i) gateways.emplace(st.column_name(i), st.text(i));
        }
        {
            auto st = sim.db.query("SELECT dev_no, As_Num FROM eigrp_asnum ORDER BY rowid");
            while (st.next())
                if (const auto it = names.find(st.integer(0)); it != names.end()) asnum.emplace(it->second, st.integer(1));
        }
        {
            auto st = sim.db.query("SELECT nw_protocol, ref, eigrptorip, ospftorip, statictorip, riptoeigrp, ospftoeigrp,"
                                   " statictoeigrp, riptoospf, eigrptoospf, statictoospf FROM redist_tbl ORDER BY rowid");
            static const char* const kSources[] = {"eigrp", "ospf", "static", "rip", "ospf",
                                                   "static", "rip", "eigrp", "static"};
            while (st.next()) {
                const auto it = names.find(st.integer(1));
                const std::string target = st.text(0);
                if (it == names.end() || target.size() != 1) continue;
                const char letter = static_cast<char>(std::tolower(target[0]));
                for (int i = 0; i < 9; ++i)
                    if (db::truthy(st.value(2 + i)))
                        redistributions.push_back({it->second, letter, kSources[i][0],
                                                   redistribution_metric(sim, it->second, letter, kSources[i])});
            }
        }
    }

    bool usable(const std::string& ip) const { return usable_address(route, ip); }

    std::pair<std::int64_t, std::int64_t> figures(const IfRow& r) {
        // Read on first use: only OSPF and EIGRP weigh bandwidths and delays.
        if (!figures_loaded) {
            figures_loaded = true;
            auto st = sim.db.query("SELECT d.dev_name, i.int_name, i.bandwidth, i.delay FROM int_device d JOIN int_det i"
                                   " ON d.\"index\" = i.ref ORDER BY i.rowid");
            while (st.next())
                link_figures[st.text(0)].emplace(st.text(1), link_bandwidth_delay(st.text(1), st.text(2), st.text(3)));
        }
        if (const auto d = link_figures.find(r.dev); d != link_figures.end())
            if (const auto i = d->second.find(r.int_name); i != d->second.end()) return i->second;
        return link_bandwidth_delay(r.int_name, "", "");
    }

    std::int64_t as_of(const std::string& dev) {
        load();
        const auto it = asnum.find(dev);
        return it == asnum.end() ? 0 : it->second;
    }

    const FrameCarriers& frame_carriers() {
        if (!carriers) carriers.emplace(sim);
        return *carriers;
    }

    bool frames_cross(const Attachment& from, const Attachment& to, const std::string& a, const std::string& b) {
        return sim::frames_cross(sim, route, frame_carriers(), from, to, a, b);
    }

    // A row without a far address of its own whose cable leads straight to
    // a router (a frame-relay sub-interface, or a port that reaches the far
    // router's sub-interfaces by a map) meets that router's rows of its
    // subnet whose cables lead back: the PVC runs over the one cable.
    std::vector<const IfRow*> lan_rows(const View& view, const IfRow& row) {
        std::vector<const IfRow*> out;
        const std::string& cable = cable_of(route, row);
        const bool switched = frame_carriers().passes(cable);
        if (!switched && gateway_unset(cable)) return out;
        auto [index, fresh] = by_network.try_emplace(&view);
        if (fresh)
            for (const IfRow& r : view.rows())
                if (std::string network = network_address(r.ip, r.mask); !network.empty())
                    index->second[network].push_back(&r);
        const auto same = index->second.find(network_address(row.ip, row.mask));
        if (same == index->second.end()) return out;
        for (const IfRow* r : same->second) {
            if (r == &row) continue;
            const bool joined = switched ? frame_carriers().passes(r->nh_dev) &&
                                               frames_cross({row.dev, row.nh_dev}, {r->dev, r->nh_dev}, row.ip, r->ip)
                                         : core::same_ignoring_case(r->dev, cable) &&
                                               core::same_ignoring_case(cable_of(route, *r), row.dev);
            if (joined) out.push_back(r);
        }
        return out;
    }

    // The metric of the router's own network on the interface.
    Metric at_origin(const Protocol& p, const IfRow& row) {
        Metric m;
        if (p.letter == 'o') m.sum = ospf_cost(figures(row).first, row.int_name);
        if (p.letter == 'e') std::tie(m.bw, m.delay) = figures(row);
        return m;
    }

    void build(Protocol& p) {
        if (p.built) return;
        p.built = true;
        std::vector<std::pair<const IfRow*, const IfRow*>> links;
        core::CaselessSet virtual_links;
        for (const IfRow& r : p.view->rows()) {
            if (!runs_protocol(p.letter, r, route)) continue;
            const int at = p.node(r);
            if (r.virtual_link) virtual_links.insert(r.dev);
            if (const auto key = key_of(r.ip, r.mask)) {
                auto& list = p.origins[*key];
                if (list.empty()) p.networks.push_back(*key);
                list.push_back({&r, at, at_origin(p, r)});
            }
            for (const IfRow* far : adjacent_rows(p.letter, *p.view, r, adjacency)) links.emplace_back(&r, far);
        }
        // Every far end is enabled, so it has its node by now.
        for (const auto& [out, far] : links) {
            Edge e{out, far, p.node(*out), p.node(*far)};
            if (p.letter == 'o') e.cost = ospf_cost(figures(*out).first, out->int_name);
            if (p.letter == 'e') {
                std::tie(e.bw, e.cost) = figures(*out);
                p.min_bw = std::min(p.min_bw, e.bw);
                p.max_bw = std::max(p.max_bw, e.bw);
            }
            p.add(e);
            p.leaving[out->dev].push_back(e);
        }
        // An area border router (one in the backbone, or joined to it by a
        // virtual link) passes between its areas; any other router keeps
        // each of its areas to itself, so an area that touches no such
        // router is reached only from inside.
        for (const auto& [dev, mine] : p.nodes_of) {
            const bool border = virtual_links.count(dev) ||
                                std::any_of(mine.begin(), mine.end(), [&](int n) { return p.node_area[n] == 0; });
            if (!border) continue;
            for (int a : mine)
                for (int b : mine)
                    if (a != b) p.add(Edge{nullptr, nullptr, a, b, 0});
        }
    }

    Protocol* protocol(char letter) {
        for (Protocol& p : protocols)
            if (p.letter == letter) return &p;
        return nullptr;
    }

    // The metric a router has through a neighbour that has `there`, leaving
    // by the edge.
    static Metric through(const Protocol& p, const Metric& there, const Edge& e) {
        Metric m = there;
        if (p.letter == 'e') {
            m.bw = std::min(m.bw, e.bw);
            m.delay += e.cost;
        } else {
            m.sum += e.cost;
        }
        return m;
    }

    static std::int64_t value(const Protocol& p, const Metric& m) {
        if (p.letter != 'e') return m.sum;
        return eigrp_composite(m.bw, m.delay);
    }

    // Every router of the protocol that reaches the network, with its metric:
    // a pass backwards from the routers that originate it.
    const Distances& distances(Protocol& p, const NetKey& key, bool external) {
        const auto k = std::make_pair(key, external);
        if (const auto it = p.passes.find(k); it != p.passes.end()) return it->second;
        Distances& d = p.passes[k];
        const std::size_t n = p.size();
        d.metric.assign(n, Metric{});
        d.reached.assign(n, 0);
        std::vector<char> done(n, 0);
        using Item = std::pair<std::int64_t, int>;
        std::priority_queue<Item, std::vector<Item>, std::greater<>> open;
        const auto offer = [&](int at, const Metric& m) {
            if (d.reached[at] && value(p, m) >= value(p, d.metric[at])) return;
            d.metric[at] = m;
            d.reached[at] = 1;
            open.push({value(p, m), at});
        };
        // A router that withholds the network passes nothing on, unless the
        // network is its own.
        std::vector<char> silent(n, 0);
        for (int w : withheld_by(p, key, external)) silent[w] = 1;
        const auto& from = external ? p.externals : p.origins;
        if (const auto it = from.find(key); it != from.end())
            for (const Origin& o : it->second) {
                silent[o.node] = 0;
                offer(o.node, o.metric);
            }
        while (!open.empty()) {
            const int at = open.top().second;
            open.pop();
            if (done[at]) continue;
            done[at] = 1;
            if (silent[at]) continue;
            const Metric here = d.metric[at];
            for (const Edge& e : p.in_edges[at])
                if (!done[e.from]) offer(e.from, through(p, here, e));
        }
        return d;
    }

    // The nodes of a distance-vector protocol (RIP, EIGRP) that do not pass
    // its route to the network on, as a router advertises only what its
    // table holds: their router holds the network as a connected network
    // outside the protocol, by a static route, or by an internal route of a
    // protocol of lower distance. (Redistributed routes are left out of the
    // comparison, so that routes fed from one protocol into another and back
    // cannot make the question depend on its own answer.) A link-state
    // protocol (OSPF) floods what it learns whatever its routers use. The
    // network's own routers are among the nodes; the passes let them speak.
    const std::vector<int>& withheld_by(Protocol& p, const NetKey& key, bool external) {
        const auto k = std::make_pair(key, external);
        if (const auto it = p.withheld.find(k); it != p.withheld.end()) return it->second;
        std::vector<int> nodes;
        if (p.letter != 'o') {
            const auto hold = [&](const std::string& router) {
                const auto& mine = p.nodes(router);
                nodes.insert(nodes.end(), mine.begin(), mine.end());
            };
            const auto& holders = network_holders();
            if (const auto it = holders.find(key); it != holders.end())
                for (const std::string& router : it->second) hold(router);
            const int distance = external ? p.external_distance : p.distance;
            for (Protocol& q : protocols) {
                build(q);
                if (q.distance >= distance || !q.origins.count(key)) continue;
                const Distances& d = distances(q, key, false);
                for (const auto& [router, mine] : q.nodes_of)
                    if (std::any_of(mine.begin(), mine.end(), [&](int n) { return d.reached[n]; })) hold(router);
            }
        }
        return p.withheld[k] = std::move(nodes);
    }

    // The routers that hold each network as a connected network or by an
    // installed static route.
    const NetMap<std::vector<std::string>>& network_holders() {
        if (holders_built) return holders;
        holders_built = true;
        for (const IfRow& r : route.rows())
            if (usable(r.ip)) holders[*key_of(r.ip, r.mask)].push_back(r.dev);
        load();
        for (const auto& [router, rows] : statics)
            for (const RouteEntry& s : statics_of(router)) holders[{s.network, s.mask}].push_back(router);
        return holders;
    }

    // What leaving by an edge adds to a metric that is a plain sum (see
    // summable).
    static std::int64_t step(const Protocol& p, const Edge& e) { return p.letter == 'e' ? 256 * e.cost : e.cost; }

    // The router's cost to every other router, one pass forwards from it.
    const Costs& costs_from(Protocol& p, int start) {
        if (const auto it = p.costs_from.find(start); it != p.costs_from.end()) return it->second;
        Costs& c = p.costs_from[start];
        c.assign(p.size(), -1);
        std::vector<char> done(p.size(), 0);
        using Item = std::pair<std::int64_t, int>;
        std::priority_queue<Item, std::vector<Item>, std::greater<>> open;
        c[start] = 0;
        open.push({0, start});
        while (!open.empty()) {
            const int at = open.top().second;
            open.pop();
            if (done[at]) continue;
            done[at] = 1;
            for (const Edge& e : p.out_edges[at]) {
                const std::int64_t there = c[at] + step(p, e);
                if (done[e.to] || (c[e.to] >= 0 && there >= c[e.to])) continue;
                c[e.to] = there;
                open.push({there, e.to});
            }
        }
        return c;
    }

    // Whether the protocol's metric to the network is a plain sum of what
    // each hop adds to what its origin starts with, so that one pass from
    // each neighbour of a router serves every network. RIP and OSPF always
    // are; EIGRP is when no link is slower than the network's own interfaces,
    // or, for a network of one router, when every link is as fast as every
    // other (its slowest bandwidth is then the same on every way).
    static bool summable(const Protocol& p, const std::vector<Origin>& origins) {
        if (p.letter != 'e') return true;
        if (origins.size() == 1 && p.min_bw == p.max_bw) return true;
        return std::all_of(origins.begin(), origins.end(), [&](const Origin& o) { return o.metric.bw <= p.min_bw; });
    }

    // A summable metric's start at the origin.
    static std::int64_t start(const Protocol& p, const Origin& o) {
        if (p.letter != 'e') return o.metric.sum;
        return eigrp_composite(std::min(o.metric.bw, p.min_bw), o.metric.delay);
    }

    // The route code of a protocol's route to the network at the router:
    // OSPF tells an inter-area route from one of the router's own areas.
    static std::string route_code(const Protocol& p, const std::vector<Origin>& origins, const std::vector<int>& mine,
                                  bool external) {
        if (external) return p.external_code;
        if (p.letter != 'o') return p.code;
        for (const Origin& o : origins)
            for (int n : mine)
                if (o.row && o.row->area && *o.row->area == p.node_area[n]) return p.code;
        return "O IA";
    }

    static void add_route(const Protocol& p, const std::string& code, const NetKey& key, bool external,
                          std::int64_t metric, const Edge& e, std::vector<RouteEntry>& out) {
        // An OSPF external route shows its external cost, which does not
        // grow inside OSPF.
        const std::int64_t shown = external && p.letter == 'o' ? p.external_costs.at(key) : metric;
        out.push_back({code, key.first, key.second, external ? p.external_distance : p.distance, shown, e.far->ip,
                       e.out->ip, e.out->int_name, e.far->dev});
    }

    // Whether a router other than the network's own withholds it (the
    // neighbours' passes cannot tell).
    bool withholds(Protocol& p, const NetKey& key, bool external, const std::vector<Origin>& origins) {
        const auto& nodes = withheld_by(p, key, external);
        return std::any_of(nodes.begin(), nodes.end(), [&](int n) { return !originates(origins, {n}); });
    }

    static bool originates(const std::vector<Origin>& origins, const std::vector<int>& mine) {
        return std::any_of(origins.begin(), origins.end(),
                           [&](const Origin& o) { return std::find(mine.begin(), mine.end(), o.node) != mine.end(); });
    }

    // The origins of a network the router (its nodes) does not originate
    // itself; null when it has no protocol route to it.
    static const std::vector<Origin>* learned(const Protocol& p, const NetKey& key, bool external,
                                              const std::vector<int>& mine) {
        if (mine.empty()) return nullptr;
        const auto& from = external ? p.externals : p.origins;
        const auto origins = from.find(key);
        if (origins == from.end()) return nullptr;
        if (originates(origins->second, mine)) return nullptr;  // its own network or its own redistribution
        return &origins->second;
    }

    // The routes of one protocol to one network at the router: one per
    // neighbour that lies on a best way. A whole table takes them from the
    // passes of the router's neighbours, which serve all its networks at
    // once; a single lookup, and a metric that is no plain sum, from the
    // network's own pass.
    void protocol_routes(Protocol& p, const NetKey& key, bool external, const std::string& router,
                         std::vector<RouteEntry>& out, bool whole_table = false) {
        build(p);
        const auto& mine = p.nodes(router);
        const auto* origins = learned(p, key, external, mine);
        if (!origins) return;
        const std::string code = route_code(p, *origins, mine, external);
        const auto leaving = p.leaving.find(router);
        if (leaving == p.leaving.end()) return;
        const auto& edges = leaving->second;
        if (whole_table && summable(p, *origins) && !withholds(p, key, external, *origins))
            return routes_from_neighbours(p, key, external, edges, *origins, code, out);
        const Distances& d = distances(p, key, external);
        std::int64_t best = -1;
        for (int n : mine)
            if (d.reached[n] && (best < 0 || value(p, d.metric[n]) < best)) best = value(p, d.metric[n]);
        if (best < 0) return;
        for (const Edge& e : edges)
            if (d.reached[e.to] && value(p, through(p, d.metric[e.to], e)) == best)
                add_route(p, code, key, external, best, e, out);
    }

    void routes_from_neighbours(Protocol& p, const NetKey& key, bool external, const std::vector<Edge>& edges,
                                const std::vector<Origin>& origins, const std::string& code,
                                std::vector<RouteEntry>& out) {
        std::vector<std::int64_t> via(edges.size(), -1);
        std::int64_t best = -1;
        for (std::size_t i = 0; i < edges.size(); ++i) {
            const Costs& c = costs_from(p, edges[i].to);
            for (const Origin& o : origins) {
                if (c[o.node] < 0) continue;
                const std::int64_t v = step(p, edges[i]) + c[o.node] + start(p, o);
                if (via[i] < 0 || v < via[i]) via[i] = v;
            }
            if (via[i] >= 0 && (best < 0 || via[i] < best)) best = via[i];
        }
        for (std::size_t i = 0; i < edges.size(); ++i)
            if (via[i] == best && best >= 0) add_route(p, code, key, external, best, edges[i], out);
    }

    const std::vector<Connected>& connected_of(const std::string& router) {
        const auto it = connected.find(router);
        if (it != connected.end()) return it->second;
        auto& list = connected[router];
        for (const IfRow* r : route.rows_of(router)) {
            if (!usable(r->ip)) continue;
            const auto key = key_of(r->ip, r->mask);
            list.push_back({{"C", key->first, key->second, 0, 0, "", r->ip, r->int_name, ""}, r, Subnet::of(r->ip, r->mask)});
        }
        return list;
    }

    // The router's up interface whose network holds the address.
    const IfRow* connected_row(const std::string& router, const std::string& ip) {
        const auto address = address_bits(ip);
        for (const Connected& c : connected_of(router))
            if (c.subnet.holds(address)) return c.row;
        return nullptr;
    }

    // The router's installed static routes: those whose next hop lies on one
    // of its connected networks.
    const std::vector<RouteEntry>& statics_of(const std::string& router) {
        load();
        const auto cached = installed_statics.find(router);
        if (cached != installed_statics.end()) return cached->second;
        auto& out = installed_statics[router];
        const auto it = statics.find(router);
        if (it == statics.end()) return out;
        for (const StaticRow& s : it->second) {
            const auto key = key_of(s.dest, s.mask);
            const IfRow* via = connected_row(router, s.next_hop);
            if (!key || !via) continue;
            const IfRow* owner = route.find(s.next_hop);
            const bool is_default = prefix_length(s.mask) == 0;
            out.push_back({is_default ? "S*" : "S", key->first, key->second, 1, 0, s.next_hop, via->ip, via->int_name,
                           owner && owner->up ? owner->dev : std::string()});
        }
        return out;
    }

    // Every route the router has from connected networks, static routes and
    // the protocols' passes of its own (and, with `external`, the networks
    // redistributed into them), each network in the order the sources first
    // name it.
    void gather(const std::string& router, bool external, std::vector<NetKey>& keys,
                NetMap<std::vector<RouteEntry>>& found) {
        const auto add = [&](RouteEntry e) {
            auto& list = found[{e.network, e.mask}];
            if (list.empty()) keys.push_back({e.network, e.mask});
            list.push_back(std::move(e));
        };
        for (const Connected& c : connected_of(router)) add(c.route);
        for (const RouteEntry& s : statics_of(router)) add(s);
        if (external) build_externals();
        for (const bool redistributed : {false, true}) {
            if (redistributed && !external) break;
            for (Protocol& p : protocols) {
                build(p);
                if (p.nodes(router).empty()) continue;
                for (const NetKey& k : redistributed ? p.external_networks : p.networks) {
                    std::vector<RouteEntry> routes;
                    protocol_routes(p, k, redistributed, router, routes, true);
                    for (RouteEntry& e : routes) add(std::move(e));
                }
            }
        }
    }

    // Whether the router redistributes the network from the protocol: a
    // network the protocol runs on at the router, or one the protocol gives
    // the router's table (no connected network, static route or protocol of
    // a lower distance has it).
    bool exports(Protocol& source, const std::string& router, const NetKey& key) {
        if (originates(source.origins.at(key), source.nodes(router))) return true;
        auto it = native_codes.find(router);
        if (it == native_codes.end()) {
            std::vector<NetKey> keys;
            NetMap<std::vector<RouteEntry>> found;
            gather(router, false, keys, found);
            it = native_codes.emplace(router, NetMap<std::string>{}).first;
            for (const NetKey& k : keys) it->second.emplace(k, winners(std::move(found[k])).front().code);
        }
        const auto won = it->second.find(key);
        return won != it->second.end() && won->second.rfind(source.code, 0) == 0;
    }

    // The networks redistributed into each protocol: at every router that
    // redistributes, the networks it has from the source (its own networks
    // under that protocol, the routes it learned by it, or its static
    // routes), advertised from it into the target protocol.
    void build_externals() {
        if (externals_built) return;
        externals_built = true;
        load();
        for (const Redistribution& r : redistributions) {
            Protocol* target = protocol(r.target);
            if (!target) continue;
            build(*target);
            // Under OSPF the redistributing router's routes enter each of its
            // areas.
            const std::vector<int> at = target->nodes(r.dev);
            if (at.empty()) continue;
            std::vector<NetKey> keys;
            if (r.source == 's') {
                for (const RouteEntry& s : statics_of(r.dev))
                    if (s.code == "S") keys.push_back({s.network, s.mask});
            } else if (Protocol* source = protocol(r.source)) {
                build(*source);
                if (source->nodes(r.dev).empty()) continue;
                for (const NetKey& key : source->networks)
                    if (exports(*source, r.dev, key)) keys.push_back(key);
            }
            const std::optional<Metric> seed = seed_metric(*target, r.metric);
            if (!seed) continue;
            for (const NetKey& key : keys) {
                auto& list = target->externals[key];
                if (list.empty()) target->external_networks.push_back(key);
                if (originates(list, at)) continue;
                if (target->letter == 'o') {
                    // The lowest external cost wins; the cost to the
                    // redistributing router only chooses among equal ones.
                    const auto [cost, fresh] = target->external_costs.try_emplace(key, seed->sum);
                    if (!fresh && seed->sum > cost->second) continue;
                    if (!fresh && seed->sum < cost->second) list.clear();
                    cost->second = seed->sum;
                }
                for (int n : at) list.push_back({nullptr, n, target->letter == 'o' ? Metric{} : *seed});
            }
        }
    }

    // What a redistributed network starts with at the redistributing router,
    // from the metric typed: RIP its hop count (16 and more announce
    // nothing), EIGRP its bandwidth and delay, OSPF its external cost (20
    // by default, in `sum`). Without a metric RIP and EIGRP start as at an
    // own network.
    static std::optional<Metric> seed_metric(const Protocol& p, const std::vector<std::int64_t>& typed) {
        Metric m;
        if (p.letter == 'o') m.sum = typed.empty() ? 20 : typed[0];
        if (p.letter == 'r' && !typed.empty()) {
            if (typed[0] >= 16) return std::nullopt;
            m.sum = typed[0];
        }
        if (p.letter == 'e' && !typed.empty()) {
            m.bw = typed[0];
            if (typed.size() > 1) m.delay = typed[1];
        }
        return m;
    }

    const BgpSessions& bgp() {
        if (!sessions) sessions = std::make_unique<BgpSessions>(sim, route);
        return *sessions;
    }

    // The router's BGP routes (all of them, or those to one network).
    void bgp_routes(const std::string& router, const NetKey* only, std::vector<RouteEntry>& out) {
        for (const RouteEntry& e : bgp().routes(router))
            if (!only || (e.network == only->first && e.mask == only->second)) out.push_back(e);
    }

    // Every route the router has to the network from any source, before the
    // choice among them.
    void candidates(const std::string& router, const NetKey& key, std::vector<RouteEntry>& out) {
        for (const Connected& c : connected_of(router))
            if (c.route.network == key.first && c.route.mask == key.second) out.push_back(c.route);
        for (const RouteEntry& s : statics_of(router))
            if (s.network == key.first && s.mask == key.second) out.push_back(s);
        build_externals();
        for (Protocol& p : protocols) {
            protocol_routes(p, key, false, router, out);
            protocol_routes(p, key, true, router, out);
        }
        bgp_routes(router, &key, out);
    }

    // The routes that win: the lowest distance, then the lowest metric.
    static std::vector<RouteEntry> winners(std::vector<RouteEntry> all) {
        if (all.empty()) return all;
        const auto best = std::min_element(all.begin(), all.end(), [](const RouteEntry& a, const RouteEntry& b) {
            return std::tie(a.distance, a.metric) < std::tie(b.distance, b.metric);
        });
        const int distance = best->distance;
        const std::int64_t metric = best->metric;
        std::vector<RouteEntry> out;
        for (RouteEntry& e : all)
            if (e.distance == distance && e.metric == metric) out.push_back(std::move(e));
        return out;
    }

    // Every network the router knows, each with the routes that win it, in
    // the order the sources first name them.
    std::vector<RouteEntry> table(const std::string& router) {
        std::vector<NetKey> keys;
        NetMap<std::vector<RouteEntry>> found;
        gather(router, true, keys, found);
        {
            std::vector<RouteEntry> routes;
            bgp_routes(router, nullptr, routes);
            for (RouteEntry& e : routes) {
                auto& list = found[{e.network, e.mask}];
                if (list.empty()) keys.push_back({e.network, e.mask});
                list.push_back(std::move(e));
            }
        }
        std::vector<RouteEntry> out;
        for (const NetKey& k : keys)
            for (RouteEntry& e : winners(std::move(found[k]))) out.push_back(std::move(e));
        return out;
    }

    const std::vector<std::pair<Protocol*, NetKey>>& networks_holding(const std::string& dest) {
        const auto it = holding.find(dest);
        if (it != holding.end()) return it->second;
        auto& list = holding[dest];
        build_externals();
        const auto address = address_bits(dest);
        for (Protocol& p : protocols) {
            build(p);
            for (const auto* keys : {&p.networks, &p.external_networks})
                for (const NetKey& k : *keys)
                    if (Subnet::of(k.first, k.second).holds(address)) list.push_back({&p, k});
        }
        return list;
    }

    std::optional<RouteEntry> lookup(const std::string& router, const std::string& dest) {
        const auto address = address_bits(dest);
        std::vector<NetKey> keys;
        for (const Connected& c : connected_of(router))
            if (c.subnet.holds(address)) keys.push_back({c.route.network, c.route.mask});
        for (const RouteEntry& s : statics_of(router))
            if (prefix_length(s.mask) == 0 || same_network(dest, s.network, s.mask)) keys.push_back({s.network, s.mask});
        for (const auto& [p, k] : networks_holding(dest)) keys.push_back(k);
        {
            std::vector<RouteEntry> found;
            bgp_routes(router, nullptr, found);
            for (const RouteEntry& b : found)
                if (same_network(dest, b.network, b.mask)) keys.push_back({b.network, b.mask});
        }
        std::stable_sort(keys.begin(), keys.end(),
                         [](const NetKey& a, const NetKey& b) { return prefix_length(a.second) > prefix_length(b.second); });
        NetMap<bool> tried;
        for (const NetKey& k : keys) {
            if (!tried.emplace(k, true).second) continue;
            std::vector<RouteEntry> all;
            candidates(router, k, all);
            auto won = winners(std::move(all));
            if (!won.empty()) return won.front();
        }
        return default_gateway(router);
    }

    std::vector<RipAnnouncement> rip_announcements(const std::string& router) {
        Protocol& p = *protocol('r');
        build(p);
        build_externals();
        std::vector<RipAnnouncement> out;
        const auto& mine = p.nodes(router);
        if (mine.empty()) return out;
        const std::vector<RouteEntry> held = table(router);
        for (const bool external : {false, true})
            for (const NetKey& key : external ? p.external_networks : p.networks) {
                const auto& origins = (external ? p.externals : p.origins).at(key);
                RipAnnouncement a{key.first, key.second, 0, {}};
                const auto own = std::find_if(origins.begin(), origins.end(), [&](const Origin& o) {
                    return std::find(mine.begin(), mine.end(), o.node) != mine.end();
                });
                if (own != origins.end()) {
                    // Its own network leaves by its own interface; a
                    // redistributed one by the route the table holds.
                    a.metric = own->metric.sum + 1;
                    if (own->row) a.leaves_by.push_back(own->row->int_name);
                    else
                        for (const RouteEntry& r : held)
                            if (r.network == key.first && r.mask == key.second) a.leaves_by.push_back(r.out_int);
                } else {
                    const auto& silent = withheld_by(p, key, external);
                    if (std::any_of(silent.begin(), silent.end(),
                                    [&](int n) { return std::find(mine.begin(), mine.end(), n) != mine.end(); }))
                        continue;
                    std::vector<RouteEntry> routes;
                    protocol_routes(p, key, external, router, routes);
                    if (routes.empty()) continue;
                    a.metric = routes.front().metric + 1;
                    for (const RouteEntry& r : routes) a.leaves_by.push_back(r.out_int);
                }
                const bool listed = std::any_of(out.begin(), out.end(), [&](const RipAnnouncement& b) {
                    return b.network == a.network && b.mask == a.mask;
                });
                if (!listed) out.push_back(std::move(a));
            }
        return out;
    }

    std::optional<RouteEntry> default_gateway(const std::string& router) {
        load();
        const auto it = gateways.find(router);
        if (it == gateways.end() || gateway_unset(it->second)) return std::nullopt;
        const IfRow* via = connected_row(router, it->second);
        if (!via) return std::nullopt;
        const IfRow* owner = route.find(it->second);
        return RouteEntry{"", "0.0.0.0", "0.0.0.0", 0, 0, it->second, via->ip, via->int_name,
                          owner && owner->up ? owner->dev : std::string()};
    }
};

RoutingTables::RoutingTables(Sim& sim, const View& route, const View& ospf, const View& eigrp)
    : impl_(std::make_unique<Impl>(sim, route, ospf, eigrp)) {}

RoutingTables::~RoutingTables() = default;

std::vector<RouteEntry> RoutingTables::table(const std::string& router) const { return impl_->table(router); }

std::optional<RouteEntry> RoutingTables::lookup(const std::string& router, const std::string& dest) const {
    return impl_->lookup(router, dest);
}

std::optional<RouteEntry> RoutingTables::default_gateway(const std::string& router) const {
    return impl_->default_gateway(router);
}

bool RoutingTables::usable(const std::string& ip) const { return impl_->usable(ip); }

std::int64_t RoutingTables::eigrp_as(const std::string& router) const { return impl_->as_of(router); }

std::vector<RipAnnouncement> RoutingTables::rip_announcements(const std::string& router) const {
    return impl_->rip_announcements(router);
}

bool RoutingTables::frames_cross(const Attachment& from, const Attachment& to, const std::string& a,
                                 const std::string& b) const {
    return impl_->frames_cross(from, to, a, b);
}

std::vector<const IfRow*> RoutingTables::neighbours(char letter, const IfRow& row) const {
    const Protocol* p = impl_->protocol(letter);
    return p ? adjacent_rows(letter, *p->view, row, impl_->adjacency) : std::vector<const IfRow*>();
}

std::int64_t RoutingTables::eigrp_connected_metric(const IfRow& row) const {
    const auto [bw, delay] = impl_->figures(row);
    return eigrp_composite(bw, delay);
}

const BgpSessions& RoutingTables::bgp() const { return impl_->bgp(); }

OwnRoutingTable::OwnRoutingTable(Sim& sim) : sim_(sim) {
    const TableSet& t = sim.tables;
    load_view(sim, route_, t.tbl_rout_dev, t.tbl_route_ip);
    load_view(sim, ospf_, t.tbl_ospf_dev, t.tbl_ospf_ip, "o");
    load_view(sim, eigrp_, t.tbl_eigrp_dev, t.tbl_eigrp_ip, "e");
    tables_ = std::make_unique<RoutingTables>(sim, route_, ospf_, eigrp_);
}

OwnRoutingTable::~OwnRoutingTable() = default;

std::vector<RouteEntry> OwnRoutingTable::routes() const { return tables_->table(sim_.interp.cur_device_name); }

}  // namespace tw::sim
