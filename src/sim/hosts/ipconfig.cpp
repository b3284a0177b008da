// ipconfig/all: the adapter listing of a host, from its address settings,
// a server's own settings, or else its interface row; values are shown as
// stored, "-" where nothing is known (the tables' own not-set markers are
// never shown).
#include <array>
#include <optional>
#include <string>

#include "sim/app/sim.h"
#include "sim/core/device_lookup.h"
#include "sim/hosts/dhcp_client.h"
#include "sim/hosts/handlers.h"
#include "sim/hosts/host_addresses.h"
#include "sim/hosts/host_lookups.h"
#include "sim/hosts/server_settings.h"

namespace tw::sim {

namespace {

struct Adapter {
    const char* header;
    const char* description;
};

// Work stations and servers have a wired adapter like a PC.
std::optional<Adapter> adapter_of(const std::string& category) {
    if (category == "PC" || category == "Work Station" || category == "Server")
        return Adapter{"Ethernet adapter Local Area Connection:", "Wired Network Adapter"};
    if (category == "Wireless PC")
        return Adapter{"Wireless LAN adapter Wireless Network Connection:", "Wireless Network Adapter"};
    return std::nullopt;
}

// The values of the listing's lines after the host name and the DNS suffix,
// in output order.
struct Values {
    std::string mac, dhcp_enabled, ip, mask, gateway, dhcp_server, dns1, dns2;
};

std::string shown(const std::string& value) { return hosts::is_unset_address(value) ? "-" : value; }

std::string listing(const Adapter& a, const std::string& host, const Values& v) {
    const std::array<std::pair<const char*, const std::string*>, 11> lines{{
        {"Host Name .....................: ", &host},
        {"Connection-specific DNS Suffix.: ", nullptr},
        {"Description ...................: ", nullptr},
        {"Physical Address ..............: ", &v.mac},
        {"DHCP Enabled ..................: ", &v.dhcp_enabled},
        {"IPv4 Address ..................: ", &v.ip},
        {"Subnet Mask ...................: ", &v.mask},
        {"Default Gateway ...............: ", &v.gateway},
        {"DHCP Server ...................: ", &v.dhcp_server},
        {"DNS Server1 ...................: ", &v.dns1},
        {"DNS Server2 ...................: ", &v.dns2},
    }};
    std::string out = a.header;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        out += "\r\n";
        out += lines[i].first;
        if (i == 2) out += a.description;
        else if (lines[i].second) out += shown(*lines[i].second);
    }
    return out;
}

std::optional<Values> from_address_settings(Sim& sim) {
    const std::string& host = sim.interp.cur_device_name;
    const auto row = hosts::load_ipv4_settings(sim, host);
    if (!row) return std::nullopt;
    return Values{row->macaddr, row->ipautomatic ? "Yes" : "No", row->ipadd, row->maskadd, row->defgateway,
                  hosts::get_dhcp_server_address(sim, host), row->pref_dns, row->alt_dns};
}

std::optional<Values> from_server_settings(Sim& sim) {
    const auto row = hosts::load_server_settings(sim, sim.interp.cur_device_name);
    if (!row) return std::nullopt;
    return Values{row->macaddr, "No", row->servipadd, row->servsubnetmask, row->serverdefgateway, "-", "-", "-"};
}

Values from_interface_table(Sim& sim) {
    const auto row = hosts::first_addressed_interface(sim, sim.interp.cur_device_name);
    if (!row) return Values{"-", "No", "-", "-", "-", "-", "-", "-"};
    return Values{row->mac, "No", row->ip, row->mask, hosts::get_host_default_gateway(sim), "-", "-", "-"};
}

}  // namespace

std::string ipconfig_all_cmd(Sim& sim) {
    const std::string category = core::device_category(sim, sim.interp.cur_device_name);
    const auto adapter = adapter_of(category);
    if (!adapter) return {};
    auto values = from_address_settings(sim);
    if (!values && category == "Server") values = from_server_settings(sim);
    if (!values) values = from_interface_table(sim);
    const std::string text = listing(*adapter, sim.interp.cur_device_name, *values);
    // The listing passes through the show buffer like every other listing,
    // and is taken back out at once: nothing of it is left for a later
    // command to print.
    sim.show_scratch.open_for_writing();
    sim.show_scratch.write_line(text);
    std::string reply;
    for (const std::string& line : sim.show_scratch.take_lines()) reply += (reply.empty() ? "" : "\r\n") + line;
    return reply;
}

}  // namespace tw::sim
