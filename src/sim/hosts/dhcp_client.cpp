#include "sim/hosts/dhcp_client.h"

#include <algorithm>
#include <optional>
#include <vector>

#include "sim/app/sim.h"
#include "sim/core/device_lookup.h"
#include "sim/core/numbers.h"
#include "sim/hosts/host_addresses.h"
#include "sim/hosts/wireless_reach.h"
#include "sim/interfaces/taken_addresses.h"
#include "sim/core/network_address.h"
#include "sim/security/handlers.h"
#include "sim/switching/handlers.h"

namespace tw::sim::hosts {

namespace {

using db::quote_ident;

bool is_server(Sim& sim, const std::string& device) { return core::device_category(sim, device) == "Server"; }

// The far ends named by the device's interface rows, in table order,
// leaving out one neighbour and, when asked, the unlinked ends.
std::vector<std::string> far_ends(Sim& sim, const std::string& device, const std::string* except, bool linked_only) {
    std::vector<std::string> names;
    auto st = sim.db.query("SELECT next_hop_devname FROM " + quote_ident(sim.tables.tbl_route_ip) +
                               " WHERE ref = ? ORDER BY rowid",
                           {get_dev_no(sim, device)});
    while (st.next()) {
        const std::string name = st.text(0);
        if (linked_only && core::same_ignoring_case(name, "UA")) continue;
        if (except && core::same_ignoring_case(name, *except)) continue;
        names.push_back(name);
    }
    return names;
}

// The second and third steps beyond one neighbour of the host.
bool search_from_neighbour(Sim& sim, const std::string& neighbour, const std::string& host) {
    for (const std::string& next : far_ends(sim, neighbour, &host, true)) {
        if (is_server(sim, next)) return true;
        for (const std::string& third : far_ends(sim, next, &neighbour, true))
            if (is_server(sim, third)) return true;
    }
    return false;
}

// The first configured server row: the one whose scope every host leases from.
std::optional<DhcpScope> first_server_row(Sim& sim) {
    auto st = sim.db.query(
        "SELECT servipadd, servsubnetmask, dhcpstartadd, dhcpendadd, dhcpsubnetmask, dhcpdefgateway, dhcpdns1add,"
        " dhcpdns2add FROM dhcpserver_tbl WHERE hostname <> 'UA' ORDER BY rowid LIMIT 1");
    if (!st.next()) return std::nullopt;
    return DhcpScope{st.text(0), st.text(1), st.text(2), st.text(3), st.text(4), st.text(5), st.text(6), st.text(7)};
}

bool held_by_another_host(Sim& sim, const std::string& host, const std::string& address) {
    auto st = sim.db.query("SELECT ipadd FROM pcipv4prop WHERE hostname <> ? AND ipadd = ?", {host, address});
    while (st.next())
        if (st.text(0) == address) return true;
    return false;
}

}  // namespace

bool find_dhcp_server(Sim& sim, const std::string& host) {
    for (const std::string& neighbour : far_ends(sim, host, nullptr, false)) {
        if (is_server(sim, neighbour)) return true;
        if (search_from_neighbour(sim, neighbour, host)) return true;
    }
    return false;
}

bool is_pool_in_server_subnet(const std::string& server, const std::string& server_mask, const std::string& start,
                              const std::string& scope_mask) {
    const std::string scope_network = network_address(start, scope_mask);
    return !scope_network.empty() && scope_network == network_address(server, server_mask);
}

std::string find_free_address(Sim& sim, const std::string& host, const std::string& start, const std::string& end) {
    const auto first = parse_dotted(start);
    const auto last = parse_dotted(end);
    if (!first || !last) return {};
    const std::string fixed =
        std::to_string((*first)[0]) + "." + std::to_string((*first)[1]) + "." + std::to_string((*first)[2]) + ".";
    for (int v = (*first)[3]; v <= (*last)[3]; ++v) {
        const std::string candidate = fixed + std::to_string(v);
        if (is_address_in_use(sim, host, candidate) || is_dhcp_assigned(sim, candidate) ||
            held_by_another_host(sim, host, candidate))
            continue;
        return candidate;
    }
    return {};
}

namespace {

// A router interface on the host's LAN, as the LAN tables list them.
struct LanEntry {
    std::string router, address;
};

std::vector<LanEntry> lan_entries(Sim& sim, const std::string& host) {
    std::vector<LanEntry> entries;
    auto st = sim.db.query("SELECT mast_dev, mast_ip FROM sw_riplist WHERE sub_dev = ? ORDER BY rowid", {host});
    while (st.next()) entries.push_back({st.text(0), st.text(1)});
    return entries;
}

// A wired host is on its LAN; a wireless PC only while associated with an
// access point it is linked to.
bool joins_its_lan(Sim& sim, const std::string& host) {
    if (core::device_category(sim, host) != "Wireless PC") return true;
    for (const std::string& peer : far_ends(sim, host, nullptr, true))
        if (is_wireless_associated(sim, peer, host)) return true;
    return false;
}

// The offer of the first router that serves the host's LAN (through an up
// interface on the host's LAN and VLAN) from a pool of that LAN's network.
// The routers are taken as the LAN tables list them, for the current
// device: the dialog works on the device the console shows.
std::optional<PoolOffer> router_offer(Sim& sim, const std::string& host) {
    if (!joins_its_lan(sim, host)) return std::nullopt;
    std::vector<std::string> routers;
    for (const LanEntry& e : lan_entries(sim, host))
        if (std::find(routers.begin(), routers.end(), e.router) == routers.end()) routers.push_back(e.router);
    for (const std::string& router : routers) {
        const std::string entry = serving_interface(sim, router);
        if (entry.empty()) continue;
        if (auto offer = offer_from_router_pool(sim, router, entry, host)) return offer;
    }
    return std::nullopt;
}

LeaseOutcome lease_from_first_server(Sim& sim, const std::string& host) {
    if (!find_dhcp_server(sim, host)) return LeaseOutcome::no_server;
    const auto scope = first_server_row(sim);
    if (!scope) return LeaseOutcome::no_server;
    for (const std::string* value :
         {&scope->servipadd, &scope->servsubnetmask, &scope->dhcpstartadd, &scope->dhcpendadd, &scope->dhcpsubnetmask})
        if (!parse_dotted(*value)) return LeaseOutcome::no_scope;
    if (!is_pool_in_server_subnet(scope->servipadd, scope->servsubnetmask, scope->dhcpstartadd, scope->dhcpsubnetmask))
        return LeaseOutcome::no_scope;
    const std::string address = find_free_address(sim, host, scope->dhcpstartadd, scope->dhcpendadd);
    if (address.empty()) return LeaseOutcome::scope_exhausted;
    store_dhcp_lease(sim, host, address, scope->dhcpdefgateway, scope->dhcpsubnetmask);
    return LeaseOutcome::leased;
}

}  // namespace

// A Server within reach leases first; where it leases nothing, the pool of
// the router serving the host's LAN does.
LeaseOutcome obtain_ip_automatically(Sim& sim, const std::string& host) {
    const LeaseOutcome from_server = lease_from_first_server(sim, host);
    if (from_server == LeaseOutcome::leased) return from_server;
    const auto offer = router_offer(sim, host);
    if (!offer) return from_server;
    if (offer->address.empty()) return LeaseOutcome::scope_exhausted;
    store_dhcp_lease(sim, host, offer->address, offer->gateway, offer->mask);
    bind_host_lease(sim, host, host_interface_name(sim, host));
    return LeaseOutcome::leased;
}

bool obtain_dns_automatically(Sim& sim, const std::string& host) {
    const auto scope = find_dhcp_server(sim, host) ? first_server_row(sim) : std::nullopt;
    if (scope) {
        save_obtained_dns(sim, host, scope->dhcpdns1add, scope->dhcpdns2add);
        return true;
    }
    const auto offer = router_offer(sim, host);
    if (!offer) return false;
    save_obtained_dns(sim, host, offer->dns, "UA");
    return true;
}

namespace {

// The interface address of the router on the host's LAN whose pool holds
// the address.
std::optional<std::string> leasing_router_interface(Sim& sim, const std::string& host, const std::string& address) {
    for (const LanEntry& e : lan_entries(sim, host))
        if (leased_from_router_pool(sim, e.router, e.address, address)) return e.address;
    return std::nullopt;
}

bool scope_holds(const DhcpScope& scope, const std::string& address) {
    return same_network(scope.dhcpstartadd, address, scope.dhcpsubnetmask);
}

}  // namespace

// No note of the server is kept apart from the address. A router's pool
// keeps its binding on the host's interface row, and such a lease came from
// the router interface on the host's LAN whose pool holds it; a lease in the
// scope of the lab's first Server came from that Server, as every Server
// lease does. A binding the router has since forgotten leaves only the pool.
std::string get_dhcp_server_address(Sim& sim, const std::string& host) {
    const auto row = load_ipv4_settings(sim, host);
    if (!row || !row->ipautomatic || !parse_dotted(row->ipadd)) return "-";
    const auto router = leasing_router_interface(sim, host, row->ipadd);
    if (router && dhcp_int_ip(sim, host_interface_name(sim, host), host) == row->ipadd) return *router;
    const auto scope = first_server_row(sim);
    if (scope && scope_holds(*scope, row->ipadd)) return scope->servipadd;
    return router.value_or("-");
}

}  // namespace tw::sim::hosts
