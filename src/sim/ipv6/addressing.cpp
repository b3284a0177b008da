// Interface addresses (typed in full or as a /64 prefix with eui-64), the
// link-local address of "ipv6 enable", and "ipv6 unicast-routing".
//
// An EUI-64 identifier comes from a MAC address: a LAN interface's own, the
// router's first LAN interface's on any other interface (serial, ISDN,
// loopback), which then gives the interface's link-local address the same
// identifier. Where no MAC address is known yet, and for link-local
// addresses of interfaces without an EUI-64 address, a lab-wide running
// number keeps every address distinct: one above the highest in use, written
// as one group of four hexadecimal digits.
#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <optional>

#include "sim/app/sim.h"
#include "sim/core/config_store.h"
#include "sim/core/numbers.h"
#include "sim/core/show_text.h"
#include "sim/ipv6/handlers.h"
#include "sim/ipv6/lookups.h"
#include "sim/routing/static_routes.h"

namespace tw::sim {

namespace {

constexpr const char* kNumberedLinkLocal = "FE80:0000:0000:0000:0000:FEFF:FE00:";

std::string hex_group(std::int64_t n) {
    char text[16];
    std::snprintf(text, sizeof text, "%04llX", static_cast<unsigned long long>(n & 0xFFFF));
    return text;
}

// The highest link-local number given so far: the last group of every
// numbered link-local address, read as hexadecimal. Addresses that carry a
// MAC address's identifier hold no number.
std::int64_t highest_link_local_number(Sim& sim) {
    std::int64_t highest = 0;
    auto st = sim.db.query("SELECT link_localaddr FROM IPV_Info WHERE link_localaddr LIKE ?",
                           {std::string(kNumberedLinkLocal) + "%"});
    while (st.next()) {
        const std::string address = st.text(0);
        const std::size_t colon = address.rfind(':');
        const std::string group = colon == std::string::npos ? address : address.substr(colon + 1);
        if (group.empty() || group.size() > 4) continue;
        char* end = nullptr;
        const long long n = std::strtoll(group.c_str(), &end, 16);
        if (*end == '\0' && n > highest) highest = n;
    }
    return highest;
}

// One above the highest EUI-64 number while any interface holds an address;
// an address typed in full holds number 0.
std::int64_t next_eui64_number(Sim& sim) {
    auto v = sim.db.scalar(
        "SELECT CASE WHEN count(*) = 0 THEN 0 ELSE (SELECT coalesce(max(int_index), 0) FROM IPV_Info) END"
        " FROM IPV_Info WHERE ip_fulladd <> 'UA'");
    const auto* n = v ? std::get_if<std::int64_t>(&*v) : nullptr;
    return (n ? std::clamp<std::int64_t>(*n, 0, 0xFFFE) : 0) + 1;
}

bool is_lan_name(const std::string& name) { return show::contains_ignoring_case(name, "ethernet"); }

// The EUI-64 identifier of a MAC address written as the router writes it
// ("00A0.c914.f6b2" gives "02A0:C9FF:FE14:F6B2"): FFFE between its halves
// and the universal/local bit of its first byte turned over.
std::optional<std::string> identifier_of_mac(const std::string& mac) {
    std::string hex;
    for (char c : mac)
        if (c != '.' && c != ':' && c != '-') hex += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    if (hex.size() != 12 || hex.find_first_not_of("0123456789ABCDEF") != std::string::npos) return std::nullopt;
    char first[3];
    std::snprintf(first, sizeof first, "%02X", std::stoi(hex.substr(0, 2), nullptr, 16) ^ 0x02);
    return std::string(first) + hex.substr(2, 2) + ":" + hex.substr(4, 2) + "FF:FE" + hex.substr(6, 2) + ":" +
           hex.substr(8, 4);
}

// The MAC address an interface's EUI-64 identifier comes from: its own on a
// LAN interface, else the first LAN interface's of its router that has one.
std::optional<std::string> eui64_from_mac(Sim& sim, const std::string& interface) {
    const auto& t = sim.tables;
    auto st = sim.db.query("SELECT i.int_name, i.mac_addr FROM " + db::quote_ident(t.tbl_route_ip) + " i JOIN " +
                               db::quote_ident(t.tbl_rout_dev) +
                               " d ON d.dev_no = i.ref WHERE d.dev_name = ? ORDER BY i.rowid",
                           {sim.interp.cur_device_name});
    const bool lan = is_lan_name(interface);
    while (st.next()) {
        const std::string name = st.text(0);
        if (!is_lan_name(name) || (lan && !core::same_ignoring_case(name, interface))) continue;
        if (auto id = identifier_of_mac(st.text(1))) return id;
        if (lan) break;
    }
    return std::nullopt;
}

void set_link_local(Sim& sim, const std::string& address) {
    sim.db.exec("UPDATE IPV_Info SET ipv6_enable = 1, link_localaddr = ? WHERE int_name = ? AND ref = ?",
                {address, ipv6::current_interface(sim), ipv6::current_device_number(sim)});
}

bool holds_dhcp_lease(Sim& sim, std::int64_t device, const std::string& interface) {
    auto v = sim.db.scalar("SELECT count(*) FROM dhcp_info_tbl WHERE ref = ? AND int_name = ? AND ip_add <> 'UA'",
                           {device, interface});
    return v && db::truthy(*v);
}

// Another interface holds the address; the interface's own address may be
// given again, and a new address replaces the one it holds.
bool address_in_use(Sim& sim, const std::string& address, std::int64_t device, const std::string& interface) {
    auto v = sim.db.scalar("SELECT count(*) FROM IPV_Info WHERE ip_fulladd = ? AND NOT (ref = ? AND int_name = ?)",
                           {address, device, interface});
    return v && db::truthy(*v);
}

// The router's other interface whose prefix overlaps the address's (one of
// the two prefixes holds the other); empty when none does.
std::string overlapping_interface(Sim& sim, std::int64_t device, const std::string& interface,
                                  const std::string& address, const std::string& length) {
    const auto mine = ipv6::prefix_bits(address, length);
    if (!mine) return {};
    auto st = sim.db.query("SELECT int_name, ip_fulladd, subnet_mask FROM IPV_Info WHERE ref = ? AND ip_fulladd <> 'UA'"
                           " AND NOT (int_name = ? COLLATE NOCASE) ORDER BY rowid",
                           {device, interface});
    while (st.next()) {
        const auto theirs = ipv6::prefix_bits(st.text(1), st.text(2));
        if (!theirs) continue;
        const std::size_t n = std::min(mine->size(), theirs->size());
        if (mine->compare(0, n, *theirs, 0, n) == 0) return st.text(0);
    }
    return {};
}

// The far end of the interface's link learns the address as its next hop.
void tell_far_end(Sim& sim, std::int64_t device, const std::string& interface, const std::string& address,
                  const std::string& length) {
    auto st = sim.db.query("SELECT next_hop_dev, next_hop_intname FROM IPV_Info WHERE ref = ? AND int_name = ?"
                           " ORDER BY rowid LIMIT 1",
                           {device, interface});
    if (!st.next()) return;
    const std::string far_device = st.text(0), far_interface = st.text(1);
    if (far_device.empty() || far_device == "UA" || far_interface.empty() || far_interface == "UA") return;
    const std::int64_t far_number = find_dev_no(sim, far_device).value_or(0);
    sim.db.exec("UPDATE IPV_Info SET next_hopip = ?, next_hopmask = ? WHERE int_name = ? AND ref = ?",
                {address, length, far_interface, far_number});
}

}  // namespace

void ipv6_unicast_routing_cmd(Sim& sim) { core::write_device_variable(sim, "unicast_routing", "enable"); }

void ipv6_enable_cmd(Sim& sim) {
    // An identifier taken from a MAC address carries no running number: the
    // link-local address shares it, however often the interface is enabled.
    std::string from_mac;
    {
        auto st = sim.db.query("SELECT interface_id FROM IPV_Info WHERE int_name = ? AND ref = ? AND int_index = 0"
                               " AND interface_id <> 'UA' ORDER BY rowid LIMIT 1",
                               {ipv6::current_interface(sim), ipv6::current_device_number(sim)});
        if (st.next()) from_mac = st.text(0);
    }
    if (!from_mac.empty()) return set_link_local(sim, "FE80:0000:0000:0000:" + from_mac);
    set_link_local(sim, kNumberedLinkLocal + hex_group(highest_link_local_number(sim) + 1));
}

void ipv6_address_cmd(Sim& sim) {
    auto& in = sim.interp;
    const std::string interface = ipv6::current_interface(sim);
    const std::int64_t device = ipv6::current_device_number(sim);
    if (holds_dhcp_lease(sim, device, interface)) {
        in.cmd_output = "Address is already assigned to this interface through DHCP server,first remove that address"
                        " using no ip address dhcp command";
        return;
    }
    const std::size_t groups = core::split(in.ipv6_prefix_arg, ':').size();
    if (groups == 4 || groups == 8) {
        std::string address = in.ipv6_prefix_arg, identifier = "UA";
        std::int64_t number = 0;
        std::optional<std::string> from_mac;
        if (groups == 4) {
            from_mac = eui64_from_mac(sim, interface);
            if (!from_mac) number = next_eui64_number(sim);
            identifier = from_mac ? *from_mac : "0000:FEFF:FE00:" + hex_group(number);
            address += ":" + identifier;
            // One router keeps its links apart: an EUI-64 prefix that another
            // of its interfaces is in (where the MAC address would even give
            // the same address) is refused.
            const std::string other = overlapping_interface(sim, device, interface, address, in.ipv6_prefix_len);
            if (!other.empty()) {
                in.cmd_output = "This prefix overlaps with " + other + ". Please choose another prefix";
                return;
            }
        } else if (address_in_use(sim, address, device, interface)) {
            in.cmd_output = "This address is already assigned.Please choose another address";
            return;
        }
        sim.db.exec("UPDATE IPV_Info SET ip_fulladd = ?, subnet_mask = ?, interface_id = ?, int_index = ?,"
                    " ip_entadd = ? WHERE ref = ? AND int_name = ?",
                    {address, in.ipv6_prefix_len, identifier, number, in.ipv6_entered_prefix, device, interface});
        tell_far_end(sim, device, interface, address, in.ipv6_prefix_len);
    }
    ipv6_enable_cmd(sim);
}

}  // namespace tw::sim
