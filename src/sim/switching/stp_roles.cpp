// Root election and port roles. The spanning tree is not run as a protocol:
// when a view needs it, the root is elected from the bridge settings and the
// roles of the ports near it (the root's neighbours and theirs) are worked
// out from the lab's links in one pass. Ports further away get no role and
// show as blocked.
#include "sim/switching/stp_roles.h"

#include <algorithm>

#include "sim/app/sim.h"
#include "sim/switching/handlers.h"
#include "sim/switching/stp_lab.h"

namespace tw::sim {

namespace switching {

namespace {

struct Link {
    std::string int_name;
    std::string next_dev;
    std::string next_int;
    std::int64_t ref = 0;
};

struct Root {
    std::string name;
    std::string mac;
};

Root elect(const StpLab& lab) {
    const auto& bridges = lab.bridges();
    for (const StpBridge& b : bridges)
        if (b.configured_root) return {b.name, lab.mac(b.name)};
    if (bridges.empty()) return {};
    std::int64_t lowest = bridges.front().priority;
    for (const StpBridge& b : bridges) lowest = std::min(lowest, b.priority);
    std::vector<const StpBridge*> best;
    for (const StpBridge& b : bridges)
        if (b.priority == lowest) best.push_back(&b);
    if (best.size() == 1) return {best.front()->name, lab.mac(best.front()->name)};
    // A tie goes to the lowest base MAC address; a device without one takes
    // no part unless none has one, when table order decides.
    const StpBridge* winner = nullptr;
    for (const StpBridge* b : best)
        if (lab.has_mac(b->name) && (!winner || lab.mac(b->name) < lab.mac(winner->name))) winner = b;
    if (!winner) return {best.front()->name, ""};
    return {winner->name, lab.mac(winner->name)};
}

// Of several links between the device and its neighbour, the one whose port
// on the device with the lower MAC has the lowest port priority (then the
// lowest interface name) is kept. Returns the device's and the neighbour's
// interface of that link.
std::pair<std::string, std::string> choose_parallel_link(const StpLab& lab, const std::string& neighbour,
                                                         const std::string& device) {
    const bool neighbour_decides = lab.mac(neighbour) < lab.mac(device);
    const std::string& decider = neighbour_decides ? neighbour : device;
    const std::string& other = neighbour_decides ? device : neighbour;
    const StpLink* kept = nullptr;
    std::int64_t kept_priority = 0;
    for (const StpLink& l : lab.links(lab.devnum(decider))) {
        if (l.next_dev != other) continue;
        const std::int64_t p = lab.port_priority(decider, l.int_name);
        if (!kept || p < kept_priority || (p == kept_priority && l.int_name < kept->int_name)) {
            kept = &l;
            kept_priority = p;
        }
    }
    const std::string own = kept ? kept->int_name : std::string();
    const std::string far = kept ? kept->next_int : std::string();
    return neighbour_decides ? std::pair{far, own} : std::pair{own, far};
}

std::vector<Link> build_stp_link_table(const StpLab& lab) {
    std::vector<Link> table;
    std::vector<const StpBridge*> order;
    for (const StpBridge& b : lab.bridges()) order.push_back(&b);
    std::stable_sort(order.begin(), order.end(), [](const StpBridge* a, const StpBridge* b) {
        return a->devnum != b->devnum ? a->devnum < b->devnum : folded(a->name) < folded(b->name);
    });
    for (const StpBridge* b : order) {
        std::vector<std::string> reached;
        for (const StpLink& l : lab.links(b->devnum)) {
            if (std::find(reached.begin(), reached.end(), l.next_dev) == reached.end()) {
                reached.push_back(l.next_dev);
                table.push_back({l.int_name, l.next_dev, l.next_int, b->devnum});
                continue;
            }
            const auto [own, far] = choose_parallel_link(lab, l.next_dev, b->name);
            std::erase_if(table, [&](const Link& t) { return t.ref == b->devnum && t.next_dev == l.next_dev; });
            table.push_back({own, l.next_dev, far, b->devnum});
        }
    }
    return table;
}

class RoleCalc {
public:
    RoleCalc(const StpLab& lab, std::vector<Link> links) : lab_(lab), links_(std::move(links)) {}

    std::vector<PortRole> run(const std::string& root);

private:
    // The device's kept links ordered by the far device's name.
    std::vector<const Link*> links_by_neighbour(const std::string& device) const;
    bool first_tier(const std::string& device) const {
        return std::find(tier_.begin(), tier_.end(), device) != tier_.end();
    }
    void mark_designated(const std::string& device, const std::string& port);
    void decide_designated_end(const std::string& n, const std::string& p, const std::string& m, const std::string& q);
    void second_tier(const std::string& n, const std::string& f);

    const StpLab& lab_;
    std::vector<Link> links_;
    std::vector<std::string> tier_;
    std::vector<PortRole> roles_;
};

std::vector<const Link*> RoleCalc::links_by_neighbour(const std::string& device) const {
    const std::int64_t number = lab_.devnum(device);
    std::vector<const Link*> rows;
    for (const Link& l : links_)
        if (l.ref == number) rows.push_back(&l);
    std::stable_sort(rows.begin(), rows.end(),
                     [](const Link* a, const Link* b) { return folded(a->next_dev) < folded(b->next_dev); });
    return rows;
}

void RoleCalc::mark_designated(const std::string& device, const std::string& port) {
    std::erase_if(roles_, [&](const PortRole& r) { return r.device == device && folded(r.port) == folded(port); });
    roles_.push_back({false, device, port, true, false});
}

// A link between two neighbours of the root: the end on the bridge with the
// lower priority (then the lower MAC) is designated, the other blocked.
void RoleCalc::decide_designated_end(const std::string& n, const std::string& p, const std::string& m,
                                     const std::string& q) {
    const std::int64_t a = lab_.priority(n, true), b = lab_.priority(m, true);
    const bool n_wins = a != b ? a < b : lab_.mac(n) < lab_.mac(m);
    if (n_wins) mark_designated(n, p);
    else mark_designated(m, q);
}

// f is two links from the root, reached from the neighbour n: n's port toward
// f is designated, and f takes its root port toward the best of the root's
// neighbours it is linked to.
void RoleCalc::second_tier(const std::string& n, const std::string& f) {
    std::vector<std::string> candidates;
    for (const Link* l : links_by_neighbour(f)) {
        if (first_tier(l->next_dev)) candidates.push_back(l->next_dev);
        if (l->next_dev == n) roles_.push_back({false, n, l->next_int, true, false});
    }
    if (candidates.empty()) return;
    std::int64_t lowest = lab_.priority(candidates.front());
    for (const auto& c : candidates) lowest = std::min(lowest, lab_.priority(c));
    std::string winner;
    const bool by_priority = lowest != 0 && lowest != kDefaultBridgePriority;
    if (by_priority) {
        std::size_t best = 0;
        for (const auto& c : candidates)
            if (lab_.priority(c) == lowest && (winner.empty() || lab_.order(c) < best)) {
                winner = c;
                best = lab_.order(c);
            }
    } else {
        // Among the candidates of that priority the lowest MAC wins; none
        // when the lowest is empty.
        for (const auto& c : candidates)
            if (lab_.priority(c) == lowest && (winner.empty() || lab_.mac(c) < lab_.mac(winner))) winner = c;
        if (lab_.mac(winner).empty()) winner.clear();
    }
    if (winner != n) return;
    std::string port;
    if (by_priority) {
        for (const StpLink& l : lab_.links(lab_.devnum(f)))
            if (l.next_dev == n) {
                port = l.int_name;
                break;
            }
    } else {
        for (const Link* l : links_by_neighbour(f))
            if (l->next_dev == n) port = l->int_name;
    }
    if (!port.empty()) roles_.push_back({false, f, port, false, true});
}

std::vector<PortRole> RoleCalc::run(const std::string& root) {
    const std::int64_t r = lab_.devnum(root);
    for (const Link& l : links_) {
        if (l.ref != r) continue;
        roles_.push_back({true, root, l.int_name, true, false});
        tier_.push_back(l.next_dev);
    }
    for (std::size_t i = 0; i < tier_.size(); ++i) {
        const std::string n = tier_[i];
        for (const Link* l : links_by_neighbour(n)) {
            if (l->next_dev == root) roles_.push_back({false, n, l->int_name, false, true});
            else if (first_tier(l->next_dev)) decide_designated_end(n, l->int_name, l->next_dev, l->next_int);
            else second_tier(n, l->next_dev);
        }
    }
    return std::move(roles_);
}

void write_links(Sim& sim, const std::vector<Link>& links) {
    sim.db.exec("DELETE FROM temptbl");
    for (const Link& l : links)
        sim.db.exec("INSERT INTO temptbl (int_name, next_hop_devname, next_hop_intname, ref) VALUES (?, ?, ?, ?)",
                    {l.int_name, l.next_dev, l.next_int, l.ref});
}

void write_roles(Sim& sim, const std::vector<PortRole>& roles) {
    sim.db.exec("DELETE FROM tempstp");
    for (const PortRole& r : roles)
        sim.db.exec("INSERT INTO tempstp (rootswitch, devname, ports, desport, rootport) VALUES (?, ?, ?, ?, ?)",
                    {std::int64_t{r.root_bridge ? 1 : 0}, r.device, r.port, std::int64_t{r.designated ? 1 : 0},
                     std::int64_t{r.root_port ? 1 : 0}});
}

}  // namespace

std::vector<PortRole> read_port_roles(Sim& sim) {
    std::vector<PortRole> roles;
    auto st = sim.db.query("SELECT rootswitch, devname, ports, desport, rootport FROM tempstp ORDER BY rowid");
    while (st.next())
        roles.push_back({st.integer(0) == 1, st.text(1), st.text(2), st.integer(3) == 1, st.integer(4) == 1});
    return roles;
}

std::vector<std::string> linked_ports(Sim& sim, std::int64_t devnum) {
    std::vector<std::string> ports;
    auto st = sim.db.query("SELECT int_name FROM temptbl WHERE ref = ? AND next_hop_devname <> 'UA'"
                           " ORDER BY int_name, rowid",
                           {devnum});
    while (st.next()) ports.push_back(st.text(0));
    return ports;
}

void write_root_row(Sim& sim, const std::string& root) {
    if (root.empty()) write_roles(sim, {});
    else write_roles(sim, {{true, root, "", false, false}});
}

}  // namespace switching

std::string elect_root_bridge(Sim& sim) {
    const auto root = switching::elect(switching::StpLab(sim, false));
    return root.name + "#" + root.mac;
}

void calc_stp_port_roles(Sim& sim) {
    const switching::StpLab lab(sim, true);
    auto links = switching::build_stp_link_table(lab);
    switching::write_links(sim, links);
    const auto root = switching::elect(lab);
    std::vector<switching::PortRole> roles;
    if (!root.name.empty()) roles = switching::RoleCalc(lab, std::move(links)).run(root.name);
    switching::write_roles(sim, roles);
}

}  // namespace tw::sim
