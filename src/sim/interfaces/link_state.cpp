#include "sim/interfaces/link_state.h"

#include <algorithm>
#include <optional>
#include <vector>

#include "sim/app/sim.h"
#include "sim/core/caseless.h"
#include "sim/core/interface_state.h"
#include "sim/core/numbers.h"
#include "sim/interfaces/handlers.h"
#include "sim/interfaces/iface_rows.h"

namespace tw::sim {

namespace {

using db::quote_ident;

std::string key_of(std::string_view dev, std::string_view int_name) {
    std::string key(dev);
    key += '\n';
    key += int_name;
    return key;
}

bool contains_ignoring_case(std::string_view text, std::string_view part) {
    const auto it = std::search(text.begin(), text.end(), part.begin(), part.end(),
                                [](char a, char b) { return core::fold_ascii(a) == core::fold_ascii(b); });
    return it != text.end();
}

bool is_serial(std::string_view int_name) { return contains_ignoring_case(int_name, "serial"); }

bool is_ethernet(std::string_view int_name) { return contains_ignoring_case(int_name, "ethernet"); }

// Serial and Ethernet ports are judged from both ends of their cable; a
// loopback, a VLAN interface or an ISDN port keeps the state its commands set.
bool judged(std::string_view int_name) { return is_serial(int_name) || is_ethernet(int_name); }

// The port a sub-interface rides on ("Serial0.1" on "Serial0").
std::string_view port_of(std::string_view int_name) { return int_name.substr(0, int_name.find('.')); }

// One end of a cable as the routing view and the interface details hold it.
struct End {
    std::string dev, int_name, far_dev, far_int;
    bool admin_up = false;
};

struct Detail {
    std::int64_t rowid = 0;
    std::string encapsulation = "hdlc";  // what a serial port runs until told otherwise
    bool clock_set = false;
    std::string line, prot;
};

// Everything the states are worked out from, read once per refresh.
struct LabFacts {
    std::vector<End> rows;               // every routing-view row, sub-interfaces too
    core::CaselessMap<const End*> ends;  // by device and interface
    core::CaselessMap<Detail> details;
    core::CaselessSet dce;                          // the cable's DCE ends, where the lab names them
    core::CaselessSet shut_switch_ports;            // switch ports shut at the switch
    core::CaselessSet routers, switches;
    // A switch port's "<port>_line" and "<port>_prot" variables, by device
    // and variable name: what its shows print.
    core::CaselessMap<std::string> switch_port_values;
    core::CaselessMap<std::vector<std::string>> dlcis;  // by device and port: "sub-interface number:DLCI"
};

bool is_set_text(const std::string& v) { return iface::is_set(v) && !v.empty() && v != "UA"; }

void read_facts(Sim& sim, LabFacts& f) {
    const TableSet& t = sim.tables;
    auto rows = sim.db.query("SELECT d.dev_name, i.int_name, i.next_hop_devname, i.next_hop_intname, " +
                             core::interface_up_sql(t.tbl_route_ip, "i") + " FROM " + quote_ident(t.tbl_route_ip) +
                             " i JOIN " + quote_ident(t.tbl_rout_dev) + " d ON d.dev_no = i.ref ORDER BY i.rowid");
    while (rows.next()) f.rows.push_back({rows.text(0), rows.text(1), rows.text(2), rows.text(3), rows.integer(4) != 0});
    for (const End& e : f.rows) f.ends.emplace(key_of(e.dev, e.int_name), &e);

    auto types = sim.db.query("SELECT \"index\", Device_Name FROM device");
    while (types.next()) {
        if (types.integer(0) == 1) f.routers.insert(types.text(1));
        if (types.integer(0) == 2) f.switches.insert(types.text(1));
    }

    auto details = sim.db.query("SELECT i.dev_name, d.int_name, d.rowid, d.encap_short, d.clock_rate, d.line, d.prot"
                                " FROM int_device i JOIN int_det d ON i.\"index\" = d.ref ORDER BY d.rowid");
    while (details.next()) {
        Detail d{details.integer(2), "hdlc", is_set_text(details.text(4)), details.text(5), details.text(6)};
        const std::string encapsulation = details.text(3);
        if (is_set_text(encapsulation)) {
            d.encapsulation = encapsulation;
            std::transform(d.encapsulation.begin(), d.encapsulation.end(), d.encapsulation.begin(), core::fold_ascii);
        }
        f.details.emplace(key_of(details.text(0), details.text(1)), std::move(d));
    }

    auto ends = sim.db.query("SELECT dev_name, int_type FROM dev_conntype WHERE upper(substr(conn_type, 1, 3)) = 'DCE'");
    while (ends.next()) f.dce.insert(key_of(ends.text(0), ends.text(1)));

    // A switch keeps a port's shutdown as the variable "<port>_shutdown".
    auto shut = sim.db.query("SELECT * FROM " + quote_ident(t.tbl_routervariables) +
                             " WHERE Config_Variable LIKE '%\\_shutdown' ESCAPE '\\'");
    while (shut.next()) {
        const std::string variable = shut.text(0);
        const std::string port = variable.substr(0, variable.size() - std::string("_shutdown").size());
        for (int c = 1; c < shut.column_count(); ++c)
            if (iface::equals_ignoring_case(shut.text(c), "down")) f.shut_switch_ports.insert(key_of(shut.column_name(c), port));
    }

    auto states = sim.db.query("SELECT * FROM " + quote_ident(t.tbl_routervariables) +
                               " WHERE Config_Variable LIKE '%\\_line' ESCAPE '\\' OR Config_Variable LIKE '%\\_prot' ESCAPE '\\'");
    while (states.next())
        for (int c = 1; c < states.column_count(); ++c)
            if (f.switches.count(states.column_name(c)))
                f.switch_port_values.emplace(key_of(states.column_name(c), states.text(0)), states.text(c));

    auto maps = sim.db.query("SELECT d.dev_name, i.int_name, m.subint_num, m.dlci_num FROM " + quote_ident(t.tbl_frame_map) +
                             " m JOIN " + quote_ident(t.tbl_frame_ip) + " i ON i.\"index\" = m.ref JOIN " +
                             quote_ident(t.tbl_frame_device) + " d ON d.dev_no = i.ref WHERE m.dlci_num IS NOT NULL");
    while (maps.next()) f.dlcis[key_of(maps.text(0), maps.text(1))].push_back(maps.text(2) + ":" + maps.text(3));
    // A DLCI given on the port itself (frame-relay interface-dlci).
    auto own = sim.db.query("SELECT i.dev_name, d.int_name, d.dlci_num FROM int_device i JOIN int_det d ON i.\"index\" = d.ref");
    while (own.next())
        if (is_set_text(own.text(2))) f.dlcis[key_of(own.text(0), own.text(1))].push_back("NA:" + own.text(2));
}

std::string dlci_part(const std::string& entry) { return entry.substr(entry.find(':') + 1); }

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
        // With the far end shut a serial port still has its carrier; an
        // Ethernet port has none.
        if (!far_admin_up(*far)) {
            if (is_serial(here.int_name)) s.status = "up";
            return s;
        }
        s.status = "up";
        if (is_serial(here.int_name)) {
            if (encapsulation(here) != encapsulation(*far)) return s;
            if (needs_clock(here) || needs_clock(*far)) return s;
        }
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
        const std::string_view port_name = port_of(row.int_name);
        if (port_name.size() == row.int_name.size() || encapsulation(row) != "framerelay") return true;
        const End* port_end = find(row.dev, port_name);
        const End* far = port_end ? find(port_end->far_dev, port_end->far_int) : nullptr;
        return far && shares_dlci(*port_end, *far, row.int_name.substr(port_name.size() + 1));
    }

    std::string encapsulation(const End& e) const {
        const auto it = f_.details.find(key_of(e.dev, port_of(e.int_name)));
        return it == f_.details.end() ? std::string("hdlc") : it->second.encapsulation;
    }

    const End* find(std::string_view dev, std::string_view int_name) const {
        const auto it = f_.ends.find(key_of(dev, int_name));
        return it == f_.ends.end() ? nullptr : it->second;
    }

private:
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
            if (subinterface && mine.substr(0, mine.find(':')) != *subinterface) continue;
            for (const auto& theirs : far_list->second)
                if (dlci_part(mine) == dlci_part(theirs)) return true;
        }
        return false;
    }

    const LabFacts& f_;
};

}  // namespace

void refresh_link_states(Sim& sim) {
    LabFacts facts;
    read_facts(sim, facts);
    const Judge judge(facts);
    core::CaselessMap<LinkState> ports;
    for (const End& e : facts.rows)
        if (port_of(e.int_name).size() == e.int_name.size() && judged(e.int_name))
            ports.emplace(key_of(e.dev, e.int_name), judge.port_state(e));

    for (const auto& [key, state] : ports) {
        const auto it = facts.details.find(key);
        if (it == facts.details.end()) continue;  // switches and hosts have no detail rows
        // The shows read "administratively down" from the shutdown column.
        const std::string line = state.status == "up" ? "up" : "down";
        if (it->second.line != line || it->second.prot != state.protocol)
            sim.db.exec("UPDATE int_det SET line = ?, prot = ? WHERE rowid = ?", {line, state.protocol, it->second.rowid});
    }
    // A switch keeps its ports' states in its variables; its VLAN 1
    // interface, which only its own commands bring up, starts down.
    for (const std::string& dev : facts.switches)
        for (const char* variable : {"FastEthernet1_line", "FastEthernet1_prot"}) {
            const auto stored = facts.switch_port_values.find(key_of(dev, variable));
            if (stored != facts.switch_port_values.end() && stored->second.empty())
                sim.db.exec("UPDATE " + quote_ident(sim.tables.tbl_routervariables) + " SET " + quote_ident(dev) +
                                " = 'down' WHERE Config_Variable = ?",
                            {std::string(variable)});
        }
    for (const End& e : facts.rows) {
        if (!facts.switches.count(e.dev) || port_of(e.int_name).size() != e.int_name.size()) continue;
        const LinkState state = judge.switch_port_state(e);
        const std::pair<const char*, std::string> values[] = {{"_line", state.status == "up" ? "up" : "down"},
                                                              {"_prot", state.protocol}};
        for (const auto& [ending, value] : values) {
            const std::string variable = e.int_name + ending;
            const auto stored = facts.switch_port_values.find(key_of(e.dev, variable));
            if (stored == facts.switch_port_values.end() || stored->second == value) continue;
            sim.db.exec("UPDATE " + quote_ident(sim.tables.tbl_routervariables) + " SET " + quote_ident(e.dev) +
                            " = ? WHERE Config_Variable = ?",
                        {value, variable});
        }
    }
    // The frame-relay flag of every row whose port runs frame relay: the
    // path search lets only such rows carry traffic.
    const auto dev_numbers = [&] {
        core::CaselessMap<std::int64_t> numbers;
        auto st = sim.db.query("SELECT dev_no, dev_name FROM " + quote_ident(sim.tables.tbl_rout_dev));
        while (st.next()) numbers.emplace(st.text(1), st.integer(0));
        return numbers;
    }();
    for (const End& e : facts.rows) {
        if (judge.encapsulation(e) != "framerelay") continue;
        const auto port = ports.find(key_of(e.dev, port_of(e.int_name)));
        if (port == ports.end()) continue;
        const auto no = dev_numbers.find(e.dev);
        if (no == dev_numbers.end()) continue;
        const std::int64_t flag = judge.carries(e, port->second) ? 1 : 0;
        for (const auto& table : iface::routing_views(sim))
            sim.db.exec("UPDATE " + quote_ident(table) +
                            " SET l2_frame = ? WHERE ref = ? AND int_name = ? AND coalesce(l2_frame, 0) <> ?",
                        {flag, no->second, e.int_name, flag});
    }
    // A DHCP client leases only while its interface is up.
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
