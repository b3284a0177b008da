// Root election and port roles. The spanning tree is not run as a protocol:
// when a view needs it, the root is elected from the bridge settings and the
// role of every linked switch port is worked out from the lab's links as the
// bridges' election would settle it.
#include "sim/switching/stp_roles.h"

#include <algorithm>
#include <cctype>
#include <map>
#include <vector>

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

// A port's identity in the election: its priority, then its number.
struct PortId {
    std::int64_t priority = kDefaultPortPriority;
    std::string prefix;
    std::int64_t number = 0;
    auto operator<=>(const PortId&) const = default;
};

// Port names compare by their last number ("0/2" before "0/11"), as the
// port numbers of a device do.
PortId port_id(const StpLab& lab, const std::string& device, const std::string& port) {
    std::size_t digits = port.size();
    while (digits > 0 && std::isdigit(static_cast<unsigned char>(port[digits - 1]))) --digits;
    const std::string tail = port.substr(digits);
    std::int64_t number = 0;
    for (char c : tail.substr(0, 9)) number = number * 10 + (c - '0');
    return {lab.port_priority(device, port), folded(port.substr(0, digits)), number};
}

// A bridge's identity: its priority, then its base MAC address.
std::pair<std::int64_t, std::string> bridge_id(const StpLab& lab, const std::string& device) {
    return {lab.priority(device), lab.mac(device)};
}

// Every link between two bridges, in the order of the bridges and of their
// interfaces; parallel links are all kept, so the redundant one shows blocked.
std::vector<Link> build_stp_link_table(const StpLab& lab) {
    std::vector<Link> table;
    std::vector<const StpBridge*> order;
    for (const StpBridge& b : lab.bridges()) order.push_back(&b);
    std::stable_sort(order.begin(), order.end(), [](const StpBridge* a, const StpBridge* b) {
        return a->devnum != b->devnum ? a->devnum < b->devnum : folded(a->name) < folded(b->name);
    });
    for (const StpBridge* b : order)
        for (const StpLink& l : lab.links(b->devnum))
            if (lab.bridge(l.next_dev)) table.push_back({l.int_name, lab.bridge(l.next_dev)->name, l.next_int, b->devnum});
    return table;
}

// The election as the bridges run it: each bridge's root path cost (19 per
// link), its root port (lowest cost, then the lowest bridge id and port id
// of the sender, then its own port id), one designated port per link (the
// end with the lower cost, bridge id, port id); every other port blocks.
class RoleCalc {
public:
    RoleCalc(const StpLab& lab, const std::vector<Link>& links) : lab_(lab), links_(links) {}

    std::vector<PortRole> run(const std::string& root);

private:
    struct Offer {
        std::int64_t cost;
        std::pair<std::int64_t, std::string> bridge;
        PortId port;
        PortId own;
        auto operator<=>(const Offer&) const = default;
    };
    const std::string& name_of(std::int64_t devnum) const { return names_.at(devnum); }
    Offer offer(const Link& l, bool from_far_end) const;

    const StpLab& lab_;
    const std::vector<Link>& links_;
    std::map<std::int64_t, std::string> names_;
    std::map<std::string, std::int64_t> cost_;  // folded name -> root path cost
};

// What the link offers its device: the far end's cost, bridge and port when
// from_far_end (a root port candidate), else the device's own (its claim to
// be the designated end).
RoleCalc::Offer RoleCalc::offer(const Link& l, bool from_far_end) const {
    const std::string& own = name_of(l.ref);
    const std::string& far = l.next_dev;
    const std::string& sender = from_far_end ? far : own;
    const std::string& sender_port = from_far_end ? l.next_int : l.int_name;
    return {cost_.at(folded(sender)), bridge_id(lab_, sender), port_id(lab_, sender, sender_port),
            port_id(lab_, own, l.int_name)};
}

std::vector<PortRole> RoleCalc::run(const std::string& root) {
    for (const StpBridge& b : lab_.bridges()) names_.emplace(b.devnum, b.name);
    std::map<std::string, std::vector<const Link*>> by_device;
    for (const Link& l : links_) by_device[folded(name_of(l.ref))].push_back(&l);

    // Root path costs, breadth first: every link costs the same.
    std::vector<std::string> queue{root};
    cost_[folded(root)] = 0;
    for (std::size_t i = 0; i < queue.size(); ++i) {
        const std::int64_t next = cost_[folded(queue[i])] + 19;
        for (const Link* l : by_device[folded(queue[i])])
            if (cost_.emplace(folded(l->next_dev), next).second) queue.push_back(l->next_dev);
    }

    std::vector<PortRole> roles;
    roles.push_back({true, root, "", false, false});
    for (const std::string& device : queue) {
        const auto& own_links = by_device[folded(device)];
        std::vector<Offer> received;  // what each link offers from its far end
        for (const Link* l : own_links) received.push_back(offer(*l, true));
        // The root port: the first link with the best offer; the root has none.
        const std::size_t root_port =
            device == root ? received.size()
                           : static_cast<std::size_t>(std::min_element(received.begin(), received.end()) - received.begin());
        for (std::size_t i = 0; i < own_links.size(); ++i) {
            const Link* l = own_links[i];
            if (i == root_port)
                roles.push_back({false, device, l->int_name, false, true});
            else if (offer(*l, false) < received[i])
                roles.push_back({device == root, device, l->int_name, true, false});
        }
    }
    // A port toward a router, a host or a server hears no other bridge: it
    // is designated and forwards, on every bridge, reached from the root or not.
    for (const StpBridge& b : lab_.bridges())
        for (const StpLink& l : lab_.links(b.devnum))
            if (!lab_.bridge(l.next_dev)) roles.push_back({b.name == root, b.name, l.int_name, true, false});
    return roles;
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
    if (!root.name.empty()) roles = switching::RoleCalc(lab, links).run(root.name);
    switching::write_roles(sim, roles);
}

}  // namespace tw::sim
