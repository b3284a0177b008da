// The server's view of its leases (show ip dhcp binding, clear ip dhcp
// binding) and the getters through which the show commands print a DHCP
// client's leased address and mask where its interface has none of its own.
// A server's bindings are the leases held at the far ends of its links.
#include "sim/app/sim.h"
#include "sim/interfaces/handlers.h"
#include "sim/routing/static_routes.h"
#include "sim/security/dhcp_rows.h"
#include "sim/security/handlers.h"
#include "sim/security/line_words.h"
#include "sim/core/show_text.h"

namespace tw::sim {

namespace {

struct Binding {
    std::string address, mac;
};

// The leases of the routers at the far ends of the server's links, and
// those of the hosts on the LANs it serves.
std::vector<Binding> bindings_of(Sim& sim, const std::string& server) {
    std::vector<Binding> out;
    auto st = sim.db.query("SELECT d.ip_add, d.mac_addr FROM dhcp_info_tbl d WHERE d.ip_add <> 'UA' AND"
                           " (d.next_hop_dev = ? OR EXISTS (SELECT 1 FROM sw_riplist s JOIN " +
                               db::quote_ident(sim.tables.tbl_rout_dev) +
                               " r ON r.dev_name = s.sub_dev WHERE r.dev_no = d.ref AND s.mast_dev = ?))"
                               " ORDER BY d.rowid",
                           {server, server});
    while (st.next()) out.push_back({st.text(0), st.text(1)});
    return out;
}

// A device serves DHCP when its rows that carry a DHCP type say "server";
// rows loaded from a lab file may disagree, and the last of them decides.
bool is_dhcp_server(Sim& sim, std::int64_t device) {
    auto st = sim.db.query("SELECT dhcp_type FROM dhcp_info_tbl WHERE ref = ? AND dhcp_type <> 'UA'"
                           " ORDER BY rowid DESC LIMIT 1",
                           {device});
    return st.next() && st.text(0) == "server";
}

// The routers holding the address from this server give it back, and with
// it their interface's address. A host's binding is only forgotten: the
// host keeps using its address until it asks for one again, and no lease
// hands out an address an interface holds.
void release(Sim& sim, const std::string& server, const std::string& address) {
    std::vector<std::pair<std::string, std::string>> holders;
    auto st = sim.db.query("SELECT r.dev_name, d.int_name FROM dhcp_info_tbl d JOIN " +
                               db::quote_ident(sim.tables.tbl_rout_dev) +
                               " r ON r.dev_no = d.ref WHERE d.next_hop_dev = ? AND d.ip_add = ? ORDER BY d.rowid",
                           {server, address});
    while (st.next()) holders.emplace_back(st.text(0), st.text(1));
    for (const auto& [device, interface_name] : holders) release_lease(sim, device, interface_name);
    sim.db.exec("UPDATE dhcp_info_tbl SET ip_add = 'UA', mac_addr = 'UA' WHERE ip_add = ?", {address});
}

}  // namespace

void clear_ip_dhcp_binding_cmd(Sim& sim) {
    const LineWords w(sim);
    const std::string& server = sim.interp.cur_device_name;
    const auto device = find_dev_no(sim, server);
    if (!device || !is_dhcp_server(sim, *device) || w.size() != 5) return;
    const std::string& argument = w.typed(4);
    for (const Binding& b : bindings_of(sim, server))
        if (argument == "*" || b.address == argument) release(sim, server, b.address);
}

void bind_host_lease(Sim& sim, const std::string& host, const std::string& interface_name) {
    const auto number = find_dev_no(sim, host);
    if (!number) return;
    const std::string columns = " FROM " + db::quote_ident(sim.tables.tbl_route_ip) +
                                " WHERE ref = ? AND int_name = ? ORDER BY rowid LIMIT 1)";
    sim.db.exec("UPDATE dhcp_info_tbl SET ip_add = (SELECT ip" + columns + ", mac_addr = (SELECT mac_addr" + columns +
                    " WHERE ref = ? AND int_name = ?",
                {*number, interface_name, *number, interface_name, *number, interface_name});
}

void show_ip_dhcp_binding(Sim& sim) {
    auto& out = sim.show_scratch;
    out.open_for_writing();
    const std::string& server = sim.interp.cur_device_name;
    const auto device = find_dev_no(sim, server);
    if (!device) return;
    auto st = sim.db.query("SELECT dhcp_type, lease FROM dhcp_info_tbl WHERE ref = ? AND dhcp_type <> 'UA'"
                           " ORDER BY rowid LIMIT 1",
                           {*device});
    if (!st.next() || st.text(0) != "server") return;
    const std::int64_t days = st.integer(1);
    const std::string lease = std::to_string(days == 0 ? 1 : days) + " day(s)";
    using show::pad;
    out.write_line(pad("IP Address", 18) + pad("Hardware Address", 18) + pad("Lease expiration", 18) + "Type");
    for (const Binding& b : bindings_of(sim, server))
        out.write_line(pad(b.address, 18) + pad(b.mac, 18) + pad(lease, 18) + "Automatic");
}

std::string dhcp_int_ip(Sim& sim, const std::string& interface_name, const std::string& device) {
    const auto number = find_dev_no(sim, device);
    return leased_address(sim, number.value_or(0), interface_name).value_or("UA");
}

std::string dhcp_int_mask(Sim& sim, const std::string& interface_name, const std::string& device) {
    const std::string address = dhcp_int_ip(sim, interface_name, device);
    if (address.empty() || address == "UA") return "UA";
    // The lease stands in the interface's row with the pool's mask.
    auto st = sim.db.query("SELECT mask FROM " + db::quote_ident(sim.tables.tbl_route_ip) +
                               " WHERE ref = ? AND int_name = ? ORDER BY rowid LIMIT 1",
                           {find_dev_no(sim, device).value_or(0), interface_name});
    return st.next() ? st.text(0) : std::string();
}

bool is_dhcp_client(Sim& sim, const std::string& interface_name, const std::string& device) {
    const std::string leased = dhcp_int_ip(sim, interface_name, device);
    if (leased != "UA" && !leased.empty()) return true;
    return sim.db
        .scalar("SELECT 1 FROM dhcp_info_tbl WHERE ref = ? AND int_name = ? AND mac_addr = ? COLLATE BINARY LIMIT 1",
                {find_dev_no(sim, device).value_or(0), interface_name, std::string(kLeaseAwaited)})
        .has_value();
}

}  // namespace tw::sim
