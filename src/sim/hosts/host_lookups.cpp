/*
 * Looks up interface rows and default gateways for the host commands. The interface lookups share
 * one SELECT and one row reader, and differ in their WHERE clause and in which row they accept.
 * The gateway lookup tries the stored settings first and falls back to a device variable.
 */
#include "sim/hosts/host_lookups.h"

#include "sim/app/sim.h"
#include "sim/core/config_store.h"
#include "sim/core/device_lookup.h"
#include "sim/core/interface_state.h"
#include "sim/hosts/host_addresses.h"
#include "sim/hosts/server_settings.h"
#include "sim/routing/static_routes.h"

namespace tw::sim::hosts {

namespace {

// read_row takes these columns by position, so both must change together. The trailing space lets
// callers append their WHERE clause directly.
std::string interface_select(const Sim& sim) {
    return "SELECT d.dev_name, i.ip, i.mask, i.mac_addr, i.next_hop_devname, " +
           core::interface_up_sql(sim.tables.tbl_route_ip, "i") + " FROM " +
           db::quote_ident(sim.tables.tbl_rout_dev) + " d JOIN " + db::quote_ident(sim.tables.tbl_route_ip) +
           " i ON d.dev_no = i.ref ";
}

InterfaceRow read_row(const db::Stmt& st) {
    return {st.text(0), st.text(1), st.text(2), st.text(3), st.text(4), db::truthy(st.value(5))};
}

}  // namespace

bool is_unset_address(const std::string& value) { return gateway_unset(value) || value == "nill"; }

std::vector<InterfaceRow> interfaces_of(Sim& sim, const std::string& device) {
    std::vector<InterfaceRow> rows;
    auto st = sim.db.query(interface_select(sim) + "WHERE d.dev_name = ? ORDER BY i.rowid", {device});
    while (st.next()) rows.push_back(read_row(st));
    return rows;
}

std::optional<InterfaceRow> interface_holding(Sim& sim, const std::string& address) {
    // Returns before the query because unaddressed interfaces store "UA" too, and one of them
    // would otherwise match.
    if (address == "UA") return std::nullopt;
    // The database compares without regard to case; the address must match exactly.
    auto st = sim.db.query(interface_select(sim) + "WHERE i.ip = ? ORDER BY i.rowid", {address});
    while (st.next()) {
        InterfaceRow row = read_row(st);
        if (row.ip == address) return row;
    }
    return std::nullopt;
}

std::optional<InterfaceRow> first_addressed_interface(Sim& sim, const std::string& device) {
    for (InterfaceRow& row : interfaces_of(sim, device))
        if (!row.ip.empty() && row.ip != "UA") return row;
    return std::nullopt;
}

std::string default_gateway_of(Sim& sim, const std::string& device) {
    // A stored row decides even when its gateway is unset: with "UA" in it, "UA" is returned and
    // the variable further down is not consulted.
    if (const auto row = load_ipv4_settings(sim, device)) return row->defgateway;
    // A server keeps its own address settings with its DHCP server settings.
    if (core::device_category(sim, device) == "Server") {
        if (const auto row = load_server_settings(sim, device)) return row->serverdefgateway;
    }
    // A device without the variable gives an empty text, which is_unset_address is there to
    // recognise along with the other unset forms.
    return core::read_variable_of(sim, device, "default_gateway").value_or("");
}

std::string get_host_default_gateway(Sim& sim) { return default_gateway_of(sim, sim.interp.cur_device_name); }

}  // namespace tw::sim::hosts
