/*
 * Loads the switches' spanning-tree settings from the database once, in the constructor, and
 * answers every later lookup from memory. Names of devices and ports are folded to lower case both
 * when a map is filled and when it is searched, so a lookup with another spelling still hits. The
 * maps keep the first row for a repeated key. A lookup that misses returns a default, a null
 * pointer or an empty list, not an error.
 */
#include "sim/switching/stp_lab.h"

#include <cctype>
#include <set>

#include "sim/app/sim.h"

namespace tw::sim::switching {

std::string folded(std::string text) {
    // tolower is undefined for negative values other than EOF, so a char above 127 has to pass
    // through unsigned char first.
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

StpLab::StpLab(Sim& sim, bool with_links) {
    // Only switches are bridges: a router or host row never takes part.
    auto st = sim.db.query("SELECT devnum, devname, root_switch, switch_priority, hello_time, forward_time, max_age"
                           " FROM stp_info s WHERE EXISTS (SELECT 1 FROM device d WHERE d.\"index\" = 2"
                           " AND d.Device_Name = s.devname) ORDER BY rowid");
    while (st.next()) {
        StpBridge b{st.integer(0), st.text(1), st.integer(2) == 1, st.integer(3), st.integer(4), st.integer(5),
                    st.integer(6)};
        // The current size is the position this row is about to take, so the index entry must come
        // before the push, which also moves the name away. With a repeated name both rows stay in
        // bridges_, but the index keeps pointing to the first.
        bridge_index_.emplace(folded(b.name), bridges_.size());
        bridges_.push_back(std::move(b));
    }
    auto macs = sim.db.query("SELECT dev_name, mac_addr FROM switch_macaddr ORDER BY rowid");
    while (macs.next()) macs_.emplace(folded(macs.text(0)), macs.text(1));
    auto ports = sim.db.query("SELECT devname, ports, port_priority FROM stp_portinfo ORDER BY rowid");
    while (ports.next()) port_priorities_.emplace(std::pair{folded(ports.text(0)), folded(ports.text(1))}, ports.integer(2));
    // Without links, links() gives an empty list for every device number.
    if (!with_links) return;
    // A bridge's port takes part only while its line protocol is up, as the
    // link state keeps it: a port shut at either end of its cable, or
    // without a cable, is no port of the tree.
    std::set<std::pair<std::string, std::string>> up_ports;
    // An unescaped underscore in LIKE matches any character, hence the escape.
    auto states = sim.db.query("SELECT * FROM " + db::quote_ident(sim.tables.tbl_routervariables) +
                               " WHERE Config_Variable LIKE '%\\_prot' ESCAPE '\\'");
    while (states.next()) {
        // Column 0 holds the variable and each further column is a device: "FastEthernet0/1_prot"
        // with "up" under SW1 stores the pair "sw1", "fastethernet0/1".
        const std::string variable = states.text(0);
        const std::string port = folded(variable.substr(0, variable.size() - std::string("_prot").size()));
        for (int c = 1; c < states.column_count(); ++c)
            if (folded(states.text(c)) == "up") up_ports.emplace(folded(states.column_name(c)), port);
    }
    std::map<std::int64_t, std::string> bridge_names;
    for (const StpBridge& b : bridges_) bridge_names.emplace(b.devnum, folded(b.name));
    auto rows = sim.db.query("SELECT ref, int_name, next_hop_devname, next_hop_intname FROM " +
                             db::quote_ident(sim.tables.tbl_route_ip) +
                             " WHERE next_hop_devname <> 'UA' ORDER BY rowid");
    while (rows.next()) {
        const auto bridge = bridge_names.find(rows.integer(0));
        // The line protocol test applies only to rows whose ref is a bridge's number; rows of
        // other devices are kept as they are.
        if (bridge != bridge_names.end() && !up_ports.count({bridge->second, folded(rows.text(1))})) continue;
        links_[rows.integer(0)].push_back({rows.text(1), rows.text(2), rows.text(3)});
    }
}

const StpBridge* StpLab::bridge(const std::string& device) const {
    const auto it = bridge_index_.find(folded(device));
    return it == bridge_index_.end() ? nullptr : &bridges_[it->second];
}

std::int64_t StpLab::devnum(const std::string& device) const {
    const StpBridge* b = bridge(device);
    return b ? b->devnum : 0;
}

// The raw flag matters only when the row is missing; a stored priority of 0 is returned as 0
// either way.
std::int64_t StpLab::priority(const std::string& device, bool raw) const {
    const StpBridge* b = bridge(device);
    return b ? b->priority : (raw ? 0 : kDefaultBridgePriority);
}

StpTimers StpLab::timers(const std::string& device) const {
    StpTimers t;
    if (const StpBridge* b = bridge(device)) {
        // Stored zeros leave the defaults standing: 0, 20, 0 gives hello 2, forward 20 and maximum
        // age 20.
        if (b->hello != 0) t.hello = b->hello;
        if (b->forward != 0) t.forward = b->forward;
        if (b->max_age != 0) t.max_age = b->max_age;
    }
    return t;
}

std::string StpLab::mac(const std::string& device) const {
    const auto it = macs_.find(folded(device));
    return it == macs_.end() ? std::string() : it->second;
}

bool StpLab::has_mac(const std::string& device) const { return macs_.count(folded(device)) > 0; }

std::int64_t StpLab::port_priority(const std::string& device, const std::string& port) const {
    const auto it = port_priorities_.find({folded(device), folded(port)});
    return it == port_priorities_.end() ? kDefaultPortPriority : it->second;
}

const std::vector<StpLink>& StpLab::links(std::int64_t devnum) const {
    // The result is a reference, so a miss needs an empty list that outlives the call.
    static const std::vector<StpLink> none;
    const auto it = links_.find(devnum);
    return it == links_.end() ? none : it->second;
}

std::size_t StpLab::order(const std::string& device) const {
    const auto it = bridge_index_.find(folded(device));
    // One past the last position, so a device without a row sorts after every bridge.
    return it == bridge_index_.end() ? bridges_.size() : it->second;
}

}  // namespace tw::sim::switching
