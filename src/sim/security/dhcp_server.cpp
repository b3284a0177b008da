// The router as DHCP server and client: the pool commands, which write the
// server's settings on every linked interface row of the router, and ip
// address dhcp, which leases the first free address of the pool served on
// the interface's link. Every lease is kept in the run-time list of taken
// addresses, so no address is handed out twice while the lab is loaded.
#include <algorithm>
#include <vector>

#include "sim/app/sim.h"
#include "sim/core/interface_state.h"
#include "sim/interfaces/handlers.h"
#include "sim/interfaces/lan_tables.h"
#include "sim/routing/static_routes.h"
#include "sim/security/acl_match.h"
#include "sim/security/dhcp_rows.h"
#include "sim/security/handlers.h"
#include "sim/security/line_words.h"

namespace tw::sim {

namespace {

// Writes one server setting on every linked interface row of the router.
void set_pool_column(Sim& sim, std::int64_t router, const char* column, const db::Value& value) {
    sim.db.exec(std::string("UPDATE dhcp_info_tbl SET ") + column + " = ? WHERE ref = ? AND next_hop_dev <> 'UA'",
                {value, router});
}

bool is_leased(Sim& sim, const std::string& address) {
    return sim.db.scalar("SELECT 1 FROM dhcp_info_tbl WHERE ip_add = ? LIMIT 1", {address}).has_value();
}

// dns-server and default-router: an address a client holds by lease cannot
// serve as either. Any other address is kept; no lease hands it out, yet the
// router's interface may still be given it (the gateway is the router's own
// LAN address, typed before or after the pool).
void set_served_address(Sim& sim, std::int64_t router, const char* column, const std::string& address) {
    if (is_leased(sim, address)) {
        sim.interp.cmd_output =
            "This address already assigned to some other device or interface,choose another address";
        return;
    }
    set_pool_column(sim, router, column, address);
}

// The addresses a pool may lease: the hosts of its network from the
// network address typed (its first host when the network address itself
// was typed) up to the last before the broadcast address. Empty for a mask
// that is not a run of ones followed by zeros, or leaves no host.
struct HostRange {
    std::uint32_t first = 1, last = 0;
};

HostRange pool_hosts(const ServedPool& pool) {
    const auto network = dotted_value(pool.network), mask = dotted_value(pool.mask);
    if (!network || !mask || (~*mask & (~*mask + 1)) != 0) return {};
    const std::uint32_t base = *network & *mask, broadcast = base | ~*mask;
    if (broadcast - base < 2) return {};
    return {std::max(*network, base + 1), broadcast - 1};
}

// The list compares addresses as text, so "10.1.1.05" does not take the
// lease 10.1.1.5, which is written without leading zeros.
bool has_leading_zero(const std::string& address) {
    for (std::size_t i = 0; i + 1 < address.size(); ++i)
        if (address[i] == '0' && (i == 0 || address[i - 1] == '.') && address[i + 1] != '.') return true;
    return false;
}

// The lowest host of the pool that is not its default router or DNS server
// and that neither the list of taken addresses nor an interface of another
// device than the client holds (an address a lab file gave, or a host's):
// the taken addresses inside the range, in order, are passed over while
// they follow on from the range's start without a gap.
std::optional<std::string> first_free_address(Sim& sim, const ServedPool& pool, std::int64_t client) {
    const HostRange range = pool_hosts(pool);
    std::vector<std::uint32_t> taken;
    auto take = [&](const std::string& a) {
        const auto v = dotted_value(a);
        if (v && *v >= range.first && *v <= range.last && !has_leading_zero(a)) taken.push_back(*v);
    };
    take(pool.default_router);
    take(pool.dns_server);
    for (const std::string& a : sim.protocols.taken_addresses) take(a);
    auto held = sim.db.query("SELECT ip FROM " + db::quote_ident(sim.tables.tbl_route_ip) + " WHERE ref <> ?", {client});
    while (held.next()) take(held.text(0));
    std::sort(taken.begin(), taken.end());
    std::uint64_t candidate = range.first;
    for (std::uint32_t t : taken) {
        if (t > candidate) break;
        if (t == candidate) ++candidate;
    }
    if (candidate > range.last) return std::nullopt;
    return dotted_text(static_cast<std::uint32_t>(candidate));
}

}  // namespace

void ip_dhcp_pool_cmd(Sim& sim) {
    const LineWords w(sim);
    const auto router = find_dev_no(sim, sim.interp.cur_device_name);
    if (!router || w.size() < 2) return;
    const std::string& first = w.canon(0);
    if (first == "service" && w.canon(1) == "dhcp") {
        set_pool_column(sim, *router, "dhcp_type", std::string("server"));
    } else if (first == "lease") {
        set_pool_column(sim, *router, "lease", w.number(1));
    } else if (first == "ip" && w.canon(1) == "dhcp" && w.canon(2) == "pool") {
        if (!w.typed(3).empty()) set_pool_column(sim, *router, "pool_name", w.typed(3));
    } else if (first == "network") {
        if (w.size() < 3) return;
        set_pool_column(sim, *router, "ip_add_range", w.typed(1));
        set_pool_column(sim, *router, "mask_add", w.typed(2));
    } else if (w.size() == 2 && first == "domain-name") {
        set_pool_column(sim, *router, "domain_name", w.typed(1));
    } else if (w.size() == 2 && first == "dns-server") {
        set_served_address(sim, *router, "dns_serv_addr", w.typed(1));
    } else if (w.size() == 2 && first == "default-router") {
        set_served_address(sim, *router, "default_gate_addr", w.typed(1));
    }
}

namespace {

// Leases the interface the first free address of the pool served on its
// link; the reply refusing the lease, empty when it was taken.
std::string take_lease(Sim& sim, std::int64_t router, const std::string& device, const std::string& interface_name) {
    const auto pool = pool_serving(sim, device, interface_name);
    if (!pool)
        return "There is no address in the pool,first configure dhcp pool or there is no proper connection "
               "between client and server to assign the address";
    if (pool->dns_server == "UA") return "IP address of a DNS server that is available to a DHCP client is not specified";
    if (pool->default_router == "UA") return "IP address of the default router for a DHCP client is not specified";
    if (pool->domain_name == "UA") return "Domain-Name for the DHCP client is not specified";
    const auto free = first_free_address(sim, *pool, router);
    if (!free)
        return "No free address is left in the pool,release an address with the clear ip dhcp binding "
               "command to assign the address";
    // The lease is the interface's address, written as a typed one is, so
    // the path search, the routing protocols and the LAN see it; the
    // interface's own settings still say "ip address dhcp".
    set_int_address(sim, *free, pool->mask, device, interface_name);
    follow_lan_address(sim, device, interface_name, *free);
    sim.db.exec("UPDATE dhcp_info_tbl SET ip_add = ?, mac_addr = (SELECT mac_addr FROM " +
                    db::quote_ident(sim.tables.tbl_route_ip) +
                    " WHERE ref = ? AND int_name = ? ORDER BY rowid LIMIT 1) WHERE ref = ? AND int_name = ?",
                {*free, router, interface_name, router, interface_name});
    return {};
}

bool is_interface_up(Sim& sim, std::int64_t router, const std::string& interface_name) {
    const std::string& routes = sim.tables.tbl_route_ip;
    const auto up = sim.db.scalar("SELECT " + core::interface_up_sql(routes, "i") + " FROM " + db::quote_ident(routes) +
                                      " i WHERE i.ref = ? AND i.int_name = ? ORDER BY i.rowid LIMIT 1",
                                  {router, interface_name});
    return up && db::truthy(*up);
}

}  // namespace

void ip_address_dhcp_cmd(Sim& sim) {
    auto& in = sim.interp;
    const auto router = find_dev_no(sim, in.cur_device_name);
    if (!router) return;
    // An interface that holds a lease keeps it: asking again leases nothing.
    const auto lease = leased_address(sim, *router, in.cur_interface);
    if (lease && *lease != "UA") return;
    const auto address = sim.db.scalar("SELECT ip FROM " + db::quote_ident(sim.tables.tbl_route_ip) +
                                           " WHERE ref = ? AND int_name = ? ORDER BY rowid LIMIT 1",
                                       {*router, in.cur_interface});
    if (address && db::to_text(*address) != "UA") {
        in.cmd_output =
            "Address is already assigned to this interface,remove that address using no ip address command";
        return;
    }
    if (in.cur_interface.find("ethernet") == std::string::npos) {
        in.cmd_output = "Only Ethernet interface is allowed to assign the IP address";
        return;
    }
    if (!lease) return;
    // A shut interface sends no request: it awaits its lease until it is
    // brought up.
    if (!is_interface_up(sim, *router, in.cur_interface)) {
        sim.db.exec("UPDATE dhcp_info_tbl SET mac_addr = ? WHERE ref = ? AND int_name = ?",
                    {std::string(kLeaseAwaited), *router, in.cur_interface});
        return;
    }
    in.cmd_output = take_lease(sim, *router, in.cur_device_name, in.cur_interface);
}

// An interface keeps asking while it awaits its lease; a refusal is not
// shown, as no command was typed for it.
void lease_awaiting_interfaces(Sim& sim) {
    const std::string& routes = sim.tables.tbl_route_ip;
    struct Client {
        std::int64_t router;
        std::string device, interface_name;
    };
    std::vector<Client> clients;
    auto st = sim.db.query("SELECT d.ref, r.dev_name, d.int_name FROM dhcp_info_tbl d JOIN " +
                               db::quote_ident(sim.tables.tbl_rout_dev) + " r ON r.dev_no = d.ref JOIN " +
                               db::quote_ident(routes) + " i ON i.ref = d.ref AND i.int_name = d.int_name" +
                               " WHERE d.ip_add = 'UA' AND d.mac_addr = ? COLLATE BINARY AND coalesce(i.ip, 'UA') = 'UA' AND " +
                               core::interface_up_sql(routes, "i") + " ORDER BY d.rowid",
                           {std::string(kLeaseAwaited)});
    while (st.next()) clients.push_back({st.integer(0), st.text(1), st.text(2)});
    for (const Client& c : clients) take_lease(sim, c.router, c.device, c.interface_name);
}

// The interface gives back its lease, or stops awaiting one.
void no_ip_address_dhcp_cmd(Sim& sim) {
    release_lease(sim, sim.interp.cur_device_name, sim.interp.cur_interface);
    if (const auto router = find_dev_no(sim, sim.interp.cur_device_name))
        end_interface_lease(sim, *router, sim.interp.cur_interface);
}

std::optional<PoolOffer> offer_from_router_pool(Sim& sim, const std::string& router, const std::string& server_ip,
                                                const std::string& client) {
    const auto pool = pool_of_router_on(sim, router, server_ip);
    if (!pool) return std::nullopt;
    const auto free = first_free_address(sim, *pool, find_dev_no(sim, client).value_or(0));
    if (!free) return PoolOffer{};
    return PoolOffer{*free, pool->mask, pool->default_router, pool->dns_server};
}

bool leased_from_router_pool(Sim& sim, const std::string& router, const std::string& server_ip,
                             const std::string& address) {
    const auto pool = pool_of_router_on(sim, router, server_ip);
    return pool && pool_holds(*pool, address);
}

}  // namespace tw::sim
