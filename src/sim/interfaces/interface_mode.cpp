// The variable writer of a router's interface and sub-interface modes: the
// commands typed there change the interface's detail row (int_det), its rows
// in the routing views, or the sub-interface's frame map row, instead of
// configuration variables.
#include "sim/app/sim.h"
#include "sim/core/config_store.h"
#include "sim/core/numbers.h"
#include "sim/interfaces/handlers.h"
#include "sim/interfaces/iface_rows.h"
#include "sim/interfaces/lan_tables.h"
#include "sim/interfaces/link_facts.h"
#include "sim/interfaces/taken_addresses.h"

namespace tw::sim {

namespace {

using db::quote_ident;

// The row a command's variables name columns of.
struct Target {
    std::string table;
    std::string where;  // " WHERE ..." with two bound values
    std::vector<db::Value> key;
};

void set_column(Sim& sim, const Target& target, const std::string& column, const db::Value& value) {
    std::vector<db::Value> values{value};
    values.insert(values.end(), target.key.begin(), target.key.end());
    sim.db.exec("UPDATE " + quote_ident(target.table) + " SET " + quote_ident(column) + " = ?" + target.where, values);
}

// The typed values go to the named columns in order; a name without a value
// left is passed over.
void write_typed_values(Sim& sim, const Target& target, const std::vector<std::string>& names) {
    std::size_t k = 0;
    for (const auto& name : names) {
        if (k >= sim.interp.cmd_args.size() || sim.interp.cmd_args[k].empty()) continue;
        set_column(sim, target, name, sim.interp.cmd_args[k]);
        ++k;
    }
}

void set_all(Sim& sim, const Target& target, const std::vector<std::string>& names, const std::string& value) {
    for (const auto& name : names) set_column(sim, target, name, value);
}

void set_status(Sim& sim, const std::vector<std::string>& tables, const std::string& int_name, std::int64_t dev_no,
                int status) {
    for (const auto& table : tables)
        sim.db.exec("UPDATE " + quote_ident(table) + " SET int_status = ? WHERE int_name = ? AND ref = ?",
                    {std::int64_t(status), int_name, dev_no});
}

void write_encapsulation(Sim& sim, const Target& target, const std::vector<std::string>& names, const std::string& kind,
                         const std::string& detail) {
    if (!names.empty()) set_column(sim, target, names[0], kind);
    if (names.size() > 1) set_column(sim, target, names[1], detail);
}

bool contains(const std::string& text, const char* part) { return text.find(part) != std::string::npos; }

void clear_args(Sim& sim) {
    for (auto& a : sim.interp.cmd_args) a.clear();
}

void refuse(Sim& sim) { sim.interp.cmd_found = false; }

// Frame-relay settings exist on serial interfaces only; elsewhere the
// command is refused before anything is stored.
bool frame_relay_setting(const std::array<std::string, 11>& w) {
    return w[0] == "frame-relay" && (w[1] == "lmi-type" || w[1] == "interface-dlci");
}

void subinterface_mode(Sim& sim, const std::vector<std::string>& names, std::int64_t dev_no) {
    const auto& in = sim.interp;
    const auto& w = in.cmd_words;
    // The address is stored by the sub-interface address writer once its
    // duplicate test has passed; stored here first, a refused address would
    // stay behind in the sub-interface's row.
    if (w[0] == "ip" && w[1] == "address") return;
    if (frame_relay_setting(w) && !contains(in.cur_interface, "serial")) return refuse(sim);
    const auto frame_ref = iface::frame_index(sim, in.cur_device_name, in.cur_interface);
    if (!frame_ref) return;
    const Target row{sim.tables.tbl_frame_map, " WHERE ref = ? AND subint_num = ?", {*frame_ref, in.cur_subif_num}};
    const std::string own_name = iface::subinterface_name(sim);
    if (w[0] == "shutdown") {
        set_column(sim, row, "shutdown", std::int64_t(0));
        set_status(sim, iface::routing_views(sim), own_name, dev_no, 0);
    } else if (w[0] == "no" && w[1] == "shutdown") {
        set_column(sim, row, "shutdown", std::int64_t(1));
        set_status(sim, iface::routing_views(sim), own_name, dev_no, 1);
    } else if (w[0] == "encapsulation" && w[1] == "frame-relay") {
        write_encapsulation(sim, row, names, "framerelay", w[2].empty() ? "native" : w[2]);
    } else if (w[0] == "encapsulation" && w[1] == "dot1q") {
        write_encapsulation(sim, row, names, "dot1q", in.cmd_args[0]);
    } else if (w[0] == "no" && w[1] == "encapsulation") {
        // Untagged, the sub-interface carries no VLAN's traffic any more.
        set_all(sim, row, names, "Not Set");
    } else {
        write_typed_values(sim, row, names);
    }
}

void interface_address(Sim& sim, const std::vector<std::string>& names, const Target& detail) {
    auto& in = sim.interp;
    const auto t = core::split(in.cmd_line, ' ');
    const std::string address = t.size() > 2 ? t[2] : std::string();
    const std::string mask = t.size() > 3 ? t[3] : std::string();
    if (int_ip_in_use(sim, address, in.cur_device_name, in.cur_interface)) {
        in.cmd_output = "This address is already assigned.Please choose another Address";
        return;
    }
    // The interface's own address, from a loaded lab or typed before, may be
    // given again; the list guards against taking another holder's address.
    const auto dev_no = iface::rout_dev_no(sim, in.cur_device_name);
    const bool own_address = dev_no && iface::interface_address(sim, in.cur_interface, *dev_no) == address;
    if (!own_address && is_dhcp_assigned(sim, address)) {
        in.cmd_output =
            "This address is already assigned to some other device or interface through DHCP pool, choose another address";
        return;
    }
    if (dev_no && sim.db.scalar("SELECT 1 FROM dhcp_info_tbl WHERE ref = ? AND int_name = ? AND ip_add <> 'UA' LIMIT 1",
                                {*dev_no, in.cur_interface})) {
        in.cmd_output = "Address is already assigned to this interface through DHCP server,first remove that address "
                        "using no ip address dhcp command";
        return;
    }
    set_int_address(sim, address, mask, in.cur_device_name, in.cur_interface);
    // show interfaces loopback prints the whole interface again once it has
    // an address again.
    if (in.cur_interface.rfind("loopback", 0) == 0) core::write_device_variable(sim, "loopback_int", "enable");
    if (contains(in.cur_interface, "ethernet") && in.cur_device_type == 1)
        follow_lan_address(sim, in.cur_device_name, in.cur_interface, address);
    write_typed_values(sim, detail, names);
    clear_args(sim);
}

void interface_mode(Sim& sim, const std::vector<std::string>& names, std::int64_t detail_ref) {
    auto& in = sim.interp;
    const auto& w = in.cmd_words;
    const std::string& name = in.cur_interface;
    const Target detail{"int_det", " WHERE int_name = ? AND ref = ?", {name, detail_ref}};

    // ISDN commands and dialer interfaces belong to ISDN BRI interfaces; the
    // test comes first so that a refused command leaves nothing behind.
    if ((contains(name, "dail") || w[0] == "isdn") && !contains(name, "IsdnBri")) {
        refuse(sim);
        return clear_args(sim);
    }
    if (frame_relay_setting(w) && !contains(name, "serial")) return refuse(sim);
    if (w[0] == "ip" && w[1] == "address") return interface_address(sim, names, detail);
    if (w[0] == "encapsulation" && w[1] == "frame-relay") {
        if (!contains(name, "serial")) {
            refuse(sim);
            return clear_args(sim);
        }
        return write_encapsulation(sim, detail, names, "framerelay", w[2].empty() ? "native" : w[2]);
    }

    const auto dev_no = iface::rout_dev_no(sim, in.cur_device_name).value_or(detail_ref);
    if (w[0] == "no" && w[1] == "ip" && w[2] == "address") {
        clear_int_address(sim, in.cur_device_name, name);
        follow_lan_address(sim, in.cur_device_name, name, "UA");
        // A loopback without its address is shown as the bare interface.
        if (name.rfind("loopback", 0) == 0) core::write_device_variable(sim, "loopback_int", "disable");
    } else if (w[0] == "shutdown") {
        if (name != "loopback0") {
            set_all(sim, detail, names, "down");
            // The BGP view learns the state too, so the BGP shows never list
            // a shut-down interface as up.
            set_status(sim, iface::all_views(sim), name, dev_no, 0);
        }
    } else if (w[0] == "no" && w[1] == "shutdown") {
        set_all(sim, detail, names, "up");
        set_status(sim, iface::all_views(sim), name, dev_no, 1);
    } else if (w[0] == "isdn" && w[1] == "switch-type") {
        // A router has one ISDN line, so the switch type given on its BRI
        // port is the router's: the port's layer 2 reads it there.
        if (!in.cmd_args[0].empty()) core::write_device_variable(sim, link::kIsdnSwitchType, in.cmd_args[0]);
    } else if (w[0] == "cdp" && w[1] == "enable") {
        set_all(sim, detail, names, "enabled");
    } else if (w[0] == "no" && w[1] == "cdp" && w[2] == "enable") {
        set_all(sim, detail, names, "disabled");
    } else if (w[0] == "no" && ((w[1] == "clock" && w[2] == "rate") || w[1] == "bandwidth")) {
        set_all(sim, detail, names, "Not Set");
    } else if ((w[0] == "clock" && w[1] == "rate") || w[0] == "keepalive" || w[0] == "bandwidth" ||
               w[0] == "description" || w[0] == "encapsulation" || frame_relay_setting(w) || w[0] == "dialer" ||
               w[0] == "dialer-group") {
        // The dialer settings are what the ISDN layer-2 state reads, so
        // they are stored like the other typed values.
        write_typed_values(sim, detail, names);
    }
    clear_args(sim);
}

}  // namespace

void set_int_config_vars(Sim& sim, const std::vector<std::string>& names, const std::string&) {
    auto& in = sim.interp;
    if (in.cur_interface == "loopback") in.cur_interface = "loopback" + std::to_string(in.cur_loopback_num);
    const auto detail_ref = iface::int_device_index(sim, in.cur_device_name);
    if (!detail_ref) return;
    if (in.cur_prompt == "(config-subif)#")
        return subinterface_mode(sim, names, iface::rout_dev_no(sim, in.cur_device_name).value_or(*detail_ref));
    interface_mode(sim, names, *detail_ref);
}

}  // namespace tw::sim
