#include "sim/interfaces/link_state.h"

#include <algorithm>
#include <map>
#include <optional>
#include <utility>
#include <vector>

#include "sim/app/sim.h"
#include "sim/core/caseless.h"
#include "sim/core/numbers.h"
#include "sim/interfaces/handlers.h"
#include "sim/interfaces/iface_rows.h"
#include "sim/interfaces/link_facts.h"

namespace tw::sim {

namespace {

using db::quote_ident;
using link::End;
using link::key_of;
using link::LabFacts;
using link::port_of;

bool is_port(const End& e) { return port_of(e.int_name).size() == e.int_name.size(); }

// Serial and Ethernet ports are judged from both ends of their cable, and so
// is an ISDN port with a cable; a loopback, a VLAN interface or an ISDN port
// without a cable keeps the state its commands set (an idle BRI port shows its
// line protocol up, as a dialer does while it waits for a call).
bool judged(const End& e) {
    if (link::is_isdn(e.int_name)) return iface::names_far_end(e.far_dev);
    return link::is_serial(e.int_name) || link::is_ethernet(e.int_name);
}

std::string dlci_part(const std::string& entry) { return entry.substr(entry.find(':') + 1); }
std::string subinterface_part(const std::string& entry) { return entry.substr(0, entry.find(':')); }

class Judge {
public:
    explicit Judge(const LabFacts& f) : f_(f) {}

    // The state of a port (a physical interface) of a router.
    LinkState port_state(const End& here) const {
        LinkState s;
        if (!here.admin_up) {
            s.status = "administratively down";
            return s;
        }
        const End* far = iface::names_far_end(here.far_dev) ? find(here.far_dev, here.far_int) : nullptr;
        // A port without a cable has no carrier, serial or Ethernet alike:
        // down, down, so its network leaves the routing table and nothing
        // reaches its address. A lab whose LAN is meant to carry traffic
        // cables a host or a switch to it.
        if (!far) return s;
        // With the far end shut a serial port still has its carrier, and an
        // ISDN port its line to the exchange; an Ethernet port has none.
        if (!far_admin_up(*far)) {
            if (!link::is_ethernet(here.int_name)) s.status = "up";
            return s;
        }
        s.status = "up";
        if (link::is_serial(here.int_name)) {
            if (encapsulation(here) != encapsulation(*far)) return s;
            if (needs_clock(here) || needs_clock(*far)) return s;
            // Frame relay keeps its line protocol up by LMI messages, which
            // the two ends understand only in one LMI type.
            if (encapsulation(here) == "framerelay" && lmi(here) != lmi(*far)) return s;
        }
        // An ISDN call needs the ISDN layer 2 at both ends.
        if (link::is_isdn(here.int_name) && !(isdn_ready(here) && link::is_isdn(far->int_name) && isdn_ready(*far)))
            return s;
        s.protocol = "up";
        s.carries = encapsulation(here) != "framerelay" || shares_dlci(here, *far, std::nullopt);
        return s;
    }

    // The state of a switch port: shut at the switch, else up only with a
    // cable whose far end is up.
    LinkState switch_port_state(const End& port) const {
        LinkState s;
        if (f_.shut_switch_ports.count(key_of(port.dev, port.int_name))) {
            s.status = "administratively down";
            return s;
        }
        const End* far = iface::names_far_end(port.far_dev) ? find(port.far_dev, port.far_int) : nullptr;
        if (far && far_admin_up(*far)) s = {"up", "up", true};
        return s;
    }

    // Whether a row crosses its cable: a sub-interface on its port's link
    // with its own DLCI.
    bool carries(const End& row, const LinkState& port) const {
        if (!row.admin_up || !port.carries) return false;
        if (is_port(row) || encapsulation(row) != "framerelay") return true;
        const std::string_view port_name = port_of(row.int_name);
        const End* port_end = find(row.dev, port_name);
        const End* far = port_end ? far_port(*port_end) : nullptr;
        return far && shares_dlci(*port_end, *far, row.int_name.substr(port_name.size() + 1));
    }

    std::string encapsulation(const End& e) const {
        const auto it = f_.details.find(key_of(e.dev, port_of(e.int_name)));
        return it == f_.details.end() ? std::string("hdlc") : it->second.encapsulation;
    }

    // An ISDN port's layer 2: the router's switch type, the port's dialing
    // settings and a dialer list that permits.
    bool isdn_ready(const End& e) const {
        const auto detail = f_.details.find(key_of(e.dev, e.int_name));
        return detail != f_.details.end() && detail->second.dials &&
               link::is_set_text(isdn_value(e.dev, link::kIsdnSwitchType)) &&
               core::same_ignoring_case(isdn_value(e.dev, link::kDialerListType), "permit");
    }

    const End* find(std::string_view dev, std::string_view int_name) const {
        const auto it = f_.ends.find(key_of(dev, int_name));
        return it == f_.ends.end() ? nullptr : it->second;
    }

private:
    const End* far_port(const End& port) const { return find(port.far_dev, port.far_int); }

    std::string lmi(const End& e) const {
        const auto it = f_.details.find(key_of(e.dev, e.int_name));
        return it == f_.details.end() ? std::string("native") : it->second.lmi;
    }

    std::string isdn_value(const std::string& dev, const std::string& variable) const {
        const auto it = f_.isdn_values.find(key_of(dev, variable));
        return it == f_.isdn_values.end() ? std::string() : it->second;
    }

    // A router's port is shut in its routing rows; a switch keeps its own
    // shutdown in a variable; the port of a host or an access point is up.
    bool far_admin_up(const End& far) const {
        if (f_.routers.count(far.dev)) return far.admin_up;
        if (f_.switches.count(far.dev)) return !f_.shut_switch_ports.count(key_of(far.dev, far.int_name));
        return true;
    }

    // The DCE end of a cable sends the clock; without a clock rate there the
    // line protocol stays down. A lab that does not say which end is DCE
    // needs no clock rate.
    bool needs_clock(const End& e) const {
        const std::string key = key_of(e.dev, e.int_name);
        if (!f_.dce.count(key)) return false;
        const auto it = f_.details.find(key);
        return it == f_.details.end() || !it->second.clock_set;
    }

    // A back-to-back PVC: the same DLCI at both ends. Only the sub-interface
    // named, when one is, offers its DLCIs at the near end.
    bool shares_dlci(const End& here, const End& far, std::optional<std::string> subinterface) const {
        const auto near_list = f_.dlcis.find(key_of(here.dev, here.int_name));
        const auto far_list = f_.dlcis.find(key_of(far.dev, far.int_name));
        if (near_list == f_.dlcis.end() || far_list == f_.dlcis.end()) return false;
        for (const auto& mine : near_list->second) {
            if (subinterface && subinterface_part(mine) != *subinterface) continue;
            for (const auto& theirs : far_list->second)
                if (dlci_part(mine) == dlci_part(theirs)) return true;
        }
        return false;
    }

    const LabFacts& f_;
};

// Writes the states of the given ports (their first rows) where they differ
// from what the tables keep.
class StateWriter {
public:
    StateWriter(Sim& sim, const LabFacts& f) : sim_(sim), f_(f), judge_(f) {}

    // The ports are given by their first rows; a switch's ports that have
    // no row (no cable was ever drawn to them) by name.
    void write(const std::vector<const End*>& ports, const std::vector<link::PortName>& uncabled_switch_ports) {
        core::CaselessMap<LinkState> states;
        for (const End* e : ports)
            if (judged(*e)) states.emplace(key_of(e->dev, e->int_name), judge_.port_state(*e));
        for (const auto& [key, state] : states) write_detail(key, state);
        for (const End* e : ports)
            if (f_.switches.count(e->dev)) write_switch_port(*e);
        // Without a cable a switch port has no link, shut or not.
        for (const auto& p : uncabled_switch_ports)
            for (const char* ending : {"_line", "_prot"}) set_switch_value(p.dev, p.port + ending, "down");
        start_vlan_interfaces_down();
        for (const End* e : ports)
            if (link::is_isdn(e->int_name) && f_.routers.count(e->dev))
                set_flag(*e, "l2_isdn", judge_.isdn_ready(*e));
        for (const End* e : ports) {
            const auto state = states.find(key_of(e->dev, e->int_name));
            if (state == states.end()) continue;
            const auto rows = f_.port_rows.find(key_of(e->dev, e->int_name));
            if (rows == f_.port_rows.end()) continue;
            for (const End* row : rows->second) write_row_flags(*row, state->second);
        }
        write_switch_values();
    }

private:
    // The shows read "administratively down" from the shutdown column.
    void write_detail(const std::string& key, const LinkState& state) {
        const auto it = f_.details.find(key);
        if (it == f_.details.end()) return;  // switches and hosts have no detail rows
        const std::string line = state.status == "up" ? "up" : "down";
        if (it->second.line != line || it->second.prot != state.protocol)
            sim_.db.exec("UPDATE int_det SET line = ?, prot = ? WHERE rowid = ?", {line, state.protocol, it->second.rowid});
    }

    // A switch keeps its ports' states in its variables.
    void write_switch_port(const End& e) {
        const LinkState state = judge_.switch_port_state(e);
        set_switch_value(e.dev, e.int_name + "_line", state.status == "up" ? "up" : "down");
        set_switch_value(e.dev, e.int_name + "_prot", state.protocol);
    }

    // A switch's VLAN 1 interface, which only its own commands bring up,
    // starts down.
    void start_vlan_interfaces_down() {
        for (const std::string& dev : f_.switches)
            for (const char* variable : {"FastEthernet1_line", "FastEthernet1_prot"}) {
                const auto stored = f_.switch_port_values.find(key_of(dev, variable));
                if (stored != f_.switch_port_values.end() && stored->second.empty()) set_switch_value(dev, variable, "down");
            }
    }

    void set_switch_value(const std::string& dev, const std::string& variable, const std::string& value) {
        const auto stored = f_.switch_port_values.find(key_of(dev, variable));
        if (stored == f_.switch_port_values.end() || stored->second == value) return;
        switch_values_[variable].emplace(dev, value);
    }

    // One statement per variable row, however many switches it sets: a row
    // holds a value of every device, and writing it once per switch would
    // cost a large lab the square of its size.
    void write_switch_values() {
        for (const auto& [variable, values] : switch_values_) {
            std::string sql = "UPDATE " + quote_ident(sim_.tables.tbl_routervariables) + " SET ";
            std::vector<db::Value> bound;
            for (const auto& [dev, value] : values) {
                sql += (bound.empty() ? "" : ", ") + quote_ident(dev) + " = ?";
                bound.emplace_back(value);
            }
            bound.emplace_back(variable);
            sim_.db.exec(sql + " WHERE Config_Variable = ?", bound);
        }
    }

    // The flag the routing views keep of a frame-relay row: whether it
    // carries.
    void write_row_flags(const End& row, const LinkState& port) {
        if (judge_.encapsulation(row) == "framerelay") set_flag(row, "l2_frame", judge_.carries(row, port));
    }

    void set_flag(const End& row, const char* column, bool on) {
        const std::int64_t flag = on ? 1 : 0;
        for (const auto& table : iface::routing_views(sim_))
            sim_.db.exec("UPDATE " + quote_ident(table) + " SET " + column + " = ? WHERE ref = ? AND int_name = ? AND coalesce(" +
                             column + ", 0) <> ?",
                         {flag, row.dev_no, row.int_name, flag});
    }

    Sim& sim_;
    const LabFacts& f_;
    Judge judge_;
    std::map<std::string, core::CaselessMap<std::string>> switch_values_;  // by variable and device
};

bool is_switch_port(const LabFacts& f, const link::PortName& p) {
    const auto ports = link::switch_ports(f, p.dev);
    return std::any_of(ports.begin(), ports.end(), [&](const std::string& port) { return core::same_ignoring_case(port, p.port); });
}

// The ports whose cables lead to one of the ports.
std::vector<LinkChanges::Port> cabled_to(Sim& sim, const std::vector<LinkChanges::Port>& ports) {
    std::vector<LinkChanges::Port> out;
    const TableSet& t = sim.tables;
    for (const auto& p : ports) {
        auto st = sim.db.query("SELECT d.dev_name, i.int_name FROM " + quote_ident(t.tbl_route_ip) + " i JOIN " +
                                   quote_ident(t.tbl_rout_dev) +
                                   " d ON d.dev_no = i.ref WHERE i.next_hop_devname = ? AND i.next_hop_intname = ?",
                               {p.dev, p.port});
        while (st.next()) out.push_back({st.text(0), std::string(port_of(st.text(1)))});
    }
    return out;
}

}  // namespace

void refresh_link_states(Sim& sim) {
    LabFacts facts;
    link::read_all_facts(sim, facts);
    std::vector<const End*> ports;
    for (const End& e : facts.rows)
        if (is_port(e)) ports.push_back(&e);
    std::vector<link::PortName> uncabled;
    for (const std::string& dev : facts.switches)
        for (const std::string& port : link::switch_ports(facts, dev))
            if (!facts.port_rows.count(key_of(dev, port))) uncabled.push_back({dev, port});
    StateWriter(sim, facts).write(ports, uncabled);
    // A DHCP client leases only while its interface is up.
    release_leases_of_shut_interfaces(sim);
}

void refresh_link_states(Sim& sim, const LinkChanges& changes) {
    if (changes.whole_lab) return refresh_link_states(sim);
    if (changes.ports.empty()) return;
    std::vector<link::PortName> affected;
    for (const auto& p : changes.ports) affected.push_back({p.dev, p.port});
    for (const auto& p : cabled_to(sim, changes.ports)) affected.push_back({p.dev, p.port});
    LabFacts facts;
    link::read_port_facts(sim, facts, affected);
    std::vector<const End*> ports;
    std::vector<link::PortName> uncabled;
    core::CaselessSet seen;
    for (const auto& p : affected) {
        if (!seen.insert(key_of(p.dev, p.port)).second) continue;
        const auto rows = facts.port_rows.find(key_of(p.dev, p.port));
        if (rows == facts.port_rows.end()) {
            if (is_switch_port(facts, p)) uncabled.push_back(p);
            continue;
        }
        for (const End* e : rows->second)
            if (is_port(*e)) ports.push_back(e);
    }
    StateWriter(sim, facts).write(ports, uncabled);
    release_leases_of_shut_interfaces(sim);
}

LinkCarriers::LinkCarriers(Sim& sim) {
    auto st = sim.db.query("SELECT i.dev_name, d.int_name, d.encap_short, d.prot FROM int_device i"
                           " JOIN int_det d ON i.\"index\" = d.ref");
    while (st.next()) {
        const bool frame_relay = core::same_ignoring_case(st.text(2), "framerelay");
        const bool protocol_up = core::same_ignoring_case(st.text(3), "up");
        if (frame_relay || !protocol_up) ports_[st.text(0)].emplace(st.text(1), Port{protocol_up, frame_relay});
    }
}

bool LinkCarriers::carries(const std::string& dev, const std::string& int_name, bool l2_frame) const {
    if (ports_.empty()) return true;
    const auto of_dev = ports_.find(dev);
    if (of_dev == ports_.end()) return true;
    const auto port = of_dev->second.find(port_of(int_name));
    if (port == of_dev->second.end()) return true;
    return port->second.protocol_up && (!port->second.frame_relay || l2_frame);
}

}  // namespace tw::sim
