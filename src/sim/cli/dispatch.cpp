/*
 * Carries out what a matched command line still has to do. dispatch_command gathers the canonical
 * words, the typed words and the kind of the current interface into one line record, walks kTable
 * from the top and runs the action of the first row that fits. Actions either call a handler
 * directly or first sort the line by protocol, list number or keyword. They share sim.interp: the
 * mode is in cur_prompt, a reply goes to cmd_output, and clearing cmd_found turns an accepted line
 * into an unknown one. The matcher must have filled cmd_words, cmd_line and cmd_args beforehand.
 */
#include "sim/cli/dispatch.h"
#include "sim/core/console_text.h"

#include <cctype>
#include <optional>

#include "sim/app/sim.h"
#include "sim/core/eval_syntax.h"
#include "sim/core/numbers.h"
#include "sim/cli/resume.h"
#include "sim/interfaces/handlers.h"
#include "sim/ipv6/handlers.h"
#include "sim/reach/handlers.h"
#include "sim/routing/handlers.h"
#include "sim/security/handlers.h"
#include "sim/show/handlers.h"
#include "sim/switching/handlers.h"

namespace tw::sim::cli {

namespace {

using L = DispatchLine;

// show and copy commands speak of a router or switch by its kind, not model.
void set_category_word(Sim& sim) {
    if (sim.interp.cur_device_type == 1) sim.interp.cur_dev_cat = "Router";
    if (sim.interp.cur_device_type == 2) sim.interp.cur_dev_cat = "Switch";
}

// A command refused after matching is reported as not found.
void refuse(Sim& sim) { sim.interp.cmd_found = false; }

bool is_prompt(const Sim& sim, const char* prompt) { return sim.interp.cur_prompt == prompt; }

// Builds the lookup key from canonical words, so an abbreviated line finds the same output. On a
// device of type 1, show ip route becomes "show Router ip route", while show clock and show
// history stay without the category. Slots left empty by placeholders add nothing, not even a
// blank.
void show_key(Sim& sim, L& l) {
    std::string key = l.w[0];
    if (l.w[1] != "clock" && l.w[1] != "history") {
        set_category_word(sim);
        key += " " + sim.interp.cur_dev_cat;
    }
    for (int i = 1; i <= 10; ++i)
        if (!l.w[i].empty()) key += " " + l.w[i];
    show_command_output(sim, key);
}

void ping_ipv6(Sim& sim, L& l) {
    auto& in = sim.interp;
    in.path_found = ping_ipv6_cmd(sim);
    const std::string& dest = in.path_dest_ip;
    const bool loopback = is_ipv6_loopback(dest);
    if (in.path_found && !loopback) {
        in.cmd_output = std::string(core::kCrLf) + "Type escape sequence to abort." + core::kCrLf +
                        "Sending 5,100-byte ICMP Echos to  " + dest + " ," + core::kCrLf + "Timeout is 2 seconds:" +
                        core::kCrLf + " !!!!! " + core::kCrLf +
                        "Success rate is 100 percent (5/5), round-trip min/avg/max = 6/6/6 ms";
    } else if (in.path_found) {
        in.cmd_output = std::string("64 bytes from ::1 icmp_seq=1 tt1=64 time=0.026 ms") + core::kCrLf;
    } else {
        const std::string shown = !dest.empty() ? dest : l.w[2];
        in.cmd_output = "Trying " + shown + core::kCrLf + "% Destination unreachable; gateway or host down";
    }
}

void subinterface_creation(Sim& sim, const std::string& physical) {
    auto& in = sim.interp;
    // int_has_address takes no interface argument, so the physical name is put into cur_config_if
    // before the question is asked. If the interface does have an address, the mode falls back to
    // (config)# and both interface fields are reset, so that later lines don't act on the refused
    // interface.
    in.cur_config_if = physical;
    if (int_has_address(sim)) {
        in.cur_prompt = "(config)#";
        in.cur_interface.clear();
        in.cur_config_if = "nill";
        in.cmd_output = "Please remove the IP address and manual resolution for the interface to configure subinterface";
    } else {
        in.cur_prompt = "(config-subif)#";
        create_subinterface(sim);
    }
}

void interface_command(Sim& sim, L& l) {
    auto& in = sim.interp;
    const std::string t2 = l.t.size() > 2 ? l.t[2] : std::string();
    // A switch port is recorded twice: interface fastethernet 0/1 sets cur_config_if to
    // "fastethernet0/1" and cur_switch_port to "0/1". The kind is the canonical word and the
    // number the typed one, since a placeholder's slot in w is empty. The early return keeps
    // switches out of the sub-interface handling below.
    if (in.cur_device_type == 2) {
        in.cur_config_if = l.w[1] + t2;
        in.cur_switch_port = t2;
        if (l.w[1] == "fastethernet") add_stp_port(sim);
        if (l.w[1] == "vlan") interface_vlan_cmd(sim);
        return;
    }
    // Only an argument with a sub-interface number names a sub-interface; the
    // number the argument check keeps from an earlier line does not.
    const bool has_sub =
        t2.find('.') != std::string::npos && !in.cur_subif_num.empty() && !in.cur_parent_if_num.empty();
    // A serial sub-interface is entered whichever link type is typed, or none:
    // left on the physical interface, the next ip address would replace its
    // address unasked.
    if (l.w[1] == "serial" && (has_sub || l.w[3] == "point-to-point")) {
        subinterface_creation(sim, "serial" + in.cur_parent_if_num);
    } else if (has_sub && l.w[1] == "ethernet") {
        subinterface_creation(sim, "ethernet" + in.cur_parent_if_num);
    } else if (has_sub && l.w[1] == "fastethernet") {
        // Its port is named by slot and port ("fastethernet0/0"), as the
        // argument check found it.
        subinterface_creation(sim, in.cur_interface);
    } else {
        if (!l.w[2].empty()) {
            in.cur_config_if = l.w[1] + l.w[2];
            in.cur_interface = in.cur_config_if;
        }
        // Both numbers are emptied once a physical interface is entered, so has_sub can't become
        // true later from numbers that belong to an earlier sub-interface.
        in.cur_parent_if_num.clear();
        in.cur_subif_num.clear();
    }
}

// Area numbers are read whole, so an area beyond 16 bits is never taken
// for another one.
std::optional<long long> area_number(const L& l, std::size_t n) {
    // A line too short to have word n is read as an empty string instead of past the end of t,
    // which lets callers ask for the area before they check the length.
    return core::read_whole(n < l.t.size() ? l.t[n] : "", 0, 65535);
}

void no_network(Sim& sim, L& l) {
    const std::string& p = sim.interp.cur_routing_protocol;
    if (p == "e" || p == "r" || p == "b") {
        // The three words are no, network and the address; the empty string and the 0 passed on
        // fill the parameters that only the OSPF form uses.
        if (l.t.size() != 3) return refuse(sim);
        no_network_cmd(sim, l.t[2], "", 0);
    } else if (p == "o") {
        const auto area = area_number(l, 5);
        if (l.t.size() < 6 || !area) return refuse(sim);
        no_network_cmd(sim, l.t[2], l.t[3], *area);
    }
}

void network_statement(Sim& sim, L& l) {
    const std::string& p = sim.interp.cur_routing_protocol;
    if (p == "e" || p == "r" || p == "b") {
        if (l.t.size() > 2) return refuse(sim);
        network_cmd(sim, l.t[1], "", 0);
    } else if (p == "o") {
        const auto area = area_number(l, 4);
        if (l.t.size() < 5 || !area) return refuse(sim);
        network_cmd(sim, l.t[1], l.t[2], *area);
    }
}

// RIP, EIGRP and BGP take the network alone: a longer network line is not
// found, also where the OSPF form of the line would go on.
bool network_line_too_long(const Sim& sim) {
    const auto& in = sim.interp;
    const std::string& p = in.cur_routing_protocol;
    if (in.cur_prompt != "(config-router)#" || (p != "e" && p != "r" && p != "b")) return false;
    const std::size_t words = core::split(in.cmd_line, ' ').size();
    if (in.cmd_words[0] == "network") return words > 2;
    return in.cmd_words[0] == "no" && in.cmd_words[1] == "network" && words > 3;
}

void vlan_config(Sim& sim, L&) {
    if (vtp_allows_vlans(sim))
        vlan_cmd(sim);
    else
        sim.interp.cmd_output = "switch should be either in server or transparent mode to configure vlan";
}

// Records the process as one letter, which network_statement, no_network and redistribute read on
// later lines to choose their handler. A new protocol therefore needs its letter here and a branch
// in each of those.
void router_command(Sim& sim, L& l) {
    auto& proto = sim.interp.cur_routing_protocol;
    if (l.w[1] == "rip") proto = "r";
    if (l.w[1] == "ospf") proto = "o";
    if (l.w[1] == "bgp") proto = "b";
    if (l.w[1] == "eigrp") {
        proto = "e";
        save_eigrp_asnum(sim);
    }
}

void redistribute(Sim& sim, L&) {
    const std::string& p = sim.interp.cur_routing_protocol;
    if (p == "r") redistribute_rip_cmd(sim);
    if (p == "e") redistribute_eigrp_cmd(sim);
    if (p == "o") redistribute_ospf_cmd(sim);
}

void area_statement(Sim& sim, L& l) {
    const auto area = area_number(l, 1);
    if (!area) return refuse(sim);
    if (l.w[2] == "virtual-link") {
        sim.interp.cmd_output = area_virtual_link_cmd(sim, *area, l.t.size() > 3 ? l.t[3] : "");
    } else if (l.w[2] == "stub") {
        // The word count separates the two forms: area 1 stub has three words and gives S, area 1
        // stub no-summary gives T. Any other tail leaves type at 0, and the handler isn't called.
        char type = 0;
        if (l.t.size() == 3) type = 'S';
        else if (l.w[3] == "no-summary") type = 'T';
        if (type) sim.interp.cmd_output = area_stub_cmd(sim, *area, type);
    }
}

void write_command(Sim& sim, L& l) {
    if (l.w[1] == "erase") erase_config(sim, "startup-config");
    if (l.w[1] == "memory") {
        set_category_word(sim);
        save_running_config(sim);
    }
    if (l.w[1] == "terminal") show_command_output(sim, l.w[0] + " " + l.w[1]);
}

void subif_address(Sim& sim, L&) {
    const std::string& address = sim.interp.cmd_args[0];
    // The check comes before the write, so an address already in use never reaches
    // set_subint_address and only produces a reply. cmd_args holds the address first and its mask
    // second.
    if (subint_ip_in_use(sim, address))
        sim.interp.cmd_output = "This address is already assigned.Please choose another Address";
    else
        set_subint_address(sim, address, sim.interp.cmd_args[1]);
}

void access_list(Sim& sim, L& l) {
    // The number picks the kind of list: 10 goes to the standard handler, 150 to the extended one.
    // A number outside 1 to 199 reaches neither handler.
    const int n = core::to_int16(l.t.size() > 1 ? l.t[1] : "");
    if (n >= 1 && n <= 99) access_list_cmd(sim);
    if (n >= 100 && n <= 199) ext_access_list_cmd(sim);
}

// The list word of ip access-group: a name, which begins with a letter, or
// a list number. The name placeholder takes digits too, so a number outside
// the numbered lists, or a name that begins with a digit ("5abc"), arrives
// here and is refused rather than applied as some other list.
enum class ListWord { Name, Number, Refused };
ListWord list_word(const std::string& word) {
    if (!word.empty() && std::isalpha(static_cast<unsigned char>(word[0]))) return ListWord::Name;
    const auto n = core::read_number(word);
    // A number has to fall in the range of at least one of the two placeholders. The result of
    // number_range is dereferenced at once, so both tokens must stay known to it.
    for (const char* token : {"<AGROUP>", "<AGROUP1>"})
        if (n && core::number_range(token)->holds(*n)) return ListWord::Number;
    return ListWord::Refused;
}

void access_group(Sim& sim, L& l) {
    switch (list_word(l.t.size() > 2 ? l.t[2] : "")) {
        case ListWord::Number: return ip_access_group_cmd(sim);
        case ListWord::Name: return named_acl_cmd(sim);
        case ListWord::Refused: return refuse(sim);
    }
}

void no_access_group(Sim& sim, L& l) {
    switch (list_word(l.t.size() > 3 ? l.t[3] : "")) {
        case ListWord::Number: return no_ip_access_group_cmd(sim);
        case ListWord::Name: return no_named_access_group_cmd(sim);
        case ListWord::Refused: return refuse(sim);
    }
}

void ip_nat(Sim& sim, L& l) {
    // The word pool can stand in two places. In ip nat pool NAME it is slot 2 and in ip nat inside
    // source list 1 pool NAME it is slot 6; either one leads to the pool handler, all other lines
    // to ip_nat_cmd.
    if (l.w[6] != "pool" && l.w[2] != "pool") ip_nat_cmd(sim);
    else ip_nat_pool_cmd(sim);
}

void no_ip_nat(Sim& sim, L& l) {
    // The same two places as in ip_nat, each one further on because of the leading no: slots 3 and
    // 7.
    if (l.w[7] != "pool" && l.w[3] != "pool") no_ip_nat_static_cmd(sim);
    else no_ip_nat_pool_cmd(sim);
}

bool serial_kind(const L& l) { return l.interface_kind == "serial"; }

// Row actions that only call a handler or set a prompt.
template <void (*F)(Sim&)>
void call(Sim& sim, L&) { F(sim); }

// The prompt is set before f runs, so the handler sees the new mode and may still overwrite the
// prompt.
void set_prompt_and(Sim& sim, const char* prompt, void (*f)(Sim&)) {
    sim.interp.cur_prompt = prompt;
    f(sim);
}

// Order matters, because the search ends at the first row that fits. A narrow row has to stand
// above a wider one with the same words: frame-relay map for serial interfaces comes before the
// plain refusal, and no ip address in (config-subif)# before the general form. Slots not listed
// are empty and accept any word, so the show row takes every show line; in the neighbor rows the
// empty second slot accepts whatever neighbor was typed in the same way.
const std::vector<DispatchRow> kTable = {
    // 1
    {{"show"}, nullptr, show_key},
    // 2-4: copy
    {{"copy"}, [](const Sim&, const L& l) { return l.w[1] != "tftp:" && l.w[2] != "tftp:"; },
     [](Sim& s, L&) { set_category_word(s); save_running_config(s); }},
    {{"copy", "running-config", "tftp:"}, nullptr,
     [](Sim& s, L&) { set_category_word(s); s.interp.cur_prompt = "Enter host address:"; }},
    {{"copy", "tftp:"}, [](const Sim&, const L& l) { return l.w[2] == "startup-config" || l.w[2] == "running-config"; },
     [](Sim& s, L&) { set_category_word(s); s.interp.cur_prompt = "Enter address of remote host[]:"; }},
    // 5-13
    {{"erase"}, nullptr, [](Sim& s, L& l) { erase_config(s, l.w[1]); }},
    {{"resume"}, nullptr, call<resume_session>},
    {{"ping"}, [](const Sim&, const L& l) { return l.w[1] != "ipv6"; }, call<ping_cmd>},
    {{"ipv6", "enable"}, nullptr, call<ipv6_enable_cmd>},
    {{"traceroute"}, [](const Sim&, const L& l) { return l.w[1] != "ipv6"; }, call<traceroute_cmd>},
    {{"tracert"}, [](const Sim&, const L& l) { return l.w[1] != "ipv6"; }, call<tracert_cmd>},
    {{"ping", "ipv6"}, nullptr, ping_ipv6},
    {{"traceroute", "ipv6"}, nullptr, call<traceroute_ipv6_cmd>},
    {{"vlan", "database"}, nullptr, call<enter_vlan_database>},
    // 14-19
    {{"spanning-tree"}, nullptr, call<spanning_tree_cmd>},
    {{"no", "spanning-tree", "vlan"}, nullptr, call<spanning_tree_cmd>},
    {{"interface"}, [](const Sim&, const L& l) { return l.w[1] != "range"; }, interface_command},
    {{"clear", "arp-cache"}, nullptr, call<clear_arp_cache_cmd>},
    {{"interface", "range"}, nullptr,
     [](Sim& s, L&) {
         if (s.interp.cur_device_type == 2) set_prompt_and(s, "(config-if-range)#", interface_range_cmd);
     }},
    {{"line"}, nullptr, [](Sim& s, L& l) { s.interp.cur_config_if = l.w[0] + l.w[1]; }},
    // 20-29: routing processes
    {{"no", "router", "rip"}, nullptr, [](Sim& s, L&) { s.interp.cur_routing_protocol = "r"; no_router_cmd(s); }},
    {{"no", "router", "ospf"}, nullptr, [](Sim& s, L&) { s.interp.cur_routing_protocol = "o"; no_router_cmd(s); }},
    {{"no", "router", "eigrp"}, nullptr, [](Sim& s, L&) { s.interp.cur_routing_protocol = "e"; no_router_eigrp_cmd(s); }},
    {{"no", "network"}, nullptr, no_network},
    {{"vlan"}, [](const Sim&, const L& l) { return l.w[1] != "database"; }, vlan_config},
    {{"no", "vlan"}, nullptr, vlan_config},
    {{"switchport", "access", "vlan"}, nullptr, call<switchport_access_vlan_cmd>},
    {{"no", "switchport", "access", "vlan"}, nullptr, call<switchport_access_vlan_cmd>},
    {{"vtp", "client"}, nullptr, [](Sim& s, L& l) { vtp_mode_cmd(s, l.w[1]); }},
    {{"vtp", "server"}, nullptr, [](Sim& s, L& l) { vtp_mode_cmd(s, l.w[1]); }},
    {{"vtp", "transparent"}, nullptr, [](Sim& s, L& l) { vtp_mode_cmd(s, l.w[1]); }},
    {{"network"}, [](const Sim& s, const L&) { return !is_prompt(s, "(config-dhcp)#"); }, network_statement},
    {{"version", "2"}, nullptr, [](Sim& s, L&) { s.protocols.rip_version = 2; }},
    {{"router"}, nullptr, router_command},
    {{"redistribute"}, nullptr, redistribute},
    {{"default-metric"}, nullptr, call<default_metric_cmd>},
    {{"area"}, nullptr, area_statement},
    // 30-33
    {{"write"}, nullptr, write_command},
    {{"telnet"}, nullptr, call<telnet_cmd>},
    {{"mac-address-table"}, nullptr, call<mac_address_table_cmd>},
    {{"switchport", "port-security", "mac-address", "sticky"},
     [](const Sim&, const L& l) { return l.t.size() == 5; }, call<add_sticky_mac>},
    // 34-41: frame relay and sub-interfaces
    {{"frame-relay", "map"}, [](const Sim&, const L& l) { return serial_kind(l); }, call<frame_relay_map_cmd>},
    {{"frame-relay", "map"}, nullptr, [](Sim& s, L&) { refuse(s); }},
    {{"no", "frame-relay", "map"}, [](const Sim&, const L& l) { return serial_kind(l); }, call<no_frame_relay_map_cmd>},
    {{"no", "frame-relay", "map"}, nullptr, [](Sim& s, L&) { refuse(s); }},
    {{"no", "ip", "address"}, [](const Sim& s, const L&) { return is_prompt(s, "(config-subif)#"); },
     call<clear_subint_address>},
    {{"ip", "address"}, [](const Sim& s, const L&) { return is_prompt(s, "(config-subif)#"); }, subif_address},
    {{"frame-relay", "interface-dlci"},
     [](const Sim& s, const L& l) { return serial_kind(l) && is_prompt(s, "(config-subif)#"); },
     [](Sim& s, L&) { set_subint_dlci(s, core::to_int16(s.interp.cmd_args[0])); }},
    {{"frame-relay", "interface-dlci"}, [](const Sim&, const L& l) { return !serial_kind(l); },
     [](Sim& s, L&) { refuse(s); }},
    // 42-48: access lists and NAT
    {{"access-list"}, nullptr, access_list},
    {{"ip", "access-group"}, nullptr, access_group},
    {{"no", "ip", "access-group"}, nullptr, no_access_group},
    {{"ip", "access-list", "extended"}, nullptr,
     [](Sim& s, L&) { set_prompt_and(s, "(config-ext-acl)#", named_acl_cmd); }},
    {{"permit"}, [](const Sim& s, const L&) { return is_prompt(s, "(config-ext-acl)#"); }, call<named_acl_entry_cmd>},
    {{"deny"}, [](const Sim& s, const L&) { return is_prompt(s, "(config-ext-acl)#"); }, call<named_acl_entry_cmd>},
    {{"ip", "nat"}, nullptr, ip_nat},
    {{"no", "ip", "nat"}, nullptr, no_ip_nat},
    // 49-51
    {{"ip", "route"}, nullptr, call<ip_route_cmd>},
    {{"no", "ip", "route"}, nullptr, call<no_ip_route_cmd>},
    {{"no", "access-list"}, nullptr, call<no_access_list_cmd>},
    {{"no", "ip", "address"}, [](const Sim&, const L& l) { return l.w[3] != "dhcp"; },
     [](Sim& s, L&) { clear_int_address(s, s.interp.cur_device_name, s.interp.cur_interface); }},
    // 52-61: IPv6
    {{"ipv6", "address"}, [](const Sim& s, const L&) { return is_prompt(s, "(config-if)#"); }, call<ipv6_address_cmd>},
    {{"ipv6", "ospf"}, [](const Sim& s, const L&) { return is_prompt(s, "(config-if)#"); }, call<ipv6_ospf_cmd>},
    {{"ipv6", "router", "ospf"}, nullptr,
     [](Sim& s, L&) { ipv6_ospf_cmd(s); s.interp.cur_prompt = "(config-router)#"; }},
    {{"ipv6", "rip"}, [](const Sim& s, const L&) { return is_prompt(s, "(config-if)#"); }, call<ipv6_rip_cmd>},
    {{"ipv6", "router", "rip"}, nullptr,
     [](Sim& s, L&) { ipv6_rip_cmd(s); s.interp.cur_prompt = "(config-router)#"; }},
    {{"timers"}, [](const Sim& s, const L&) { return is_prompt(s, "(config-router)#"); }, call<ipv6_rip_params_cmd>},
    {{"maximum-paths"}, [](const Sim& s, const L&) { return is_prompt(s, "(config-router)#"); },
     call<ipv6_rip_params_cmd>},
    {{"ipv6", "eigrp"}, [](const Sim& s, const L&) { return is_prompt(s, "(config-if)#"); }, call<ipv6_eigrp_cmd>},
    {{"ipv6", "router", "eigrp"}, nullptr,
     [](Sim& s, L&) { ipv6_eigrp_cmd(s); s.interp.cur_prompt = "(config-router)#"; }},
    {{"router-id"}, [](const Sim& s, const L&) { return is_prompt(s, "(config-router)#"); }, call<ipv6_eigrp_cmd>},
    {{"no", "shutdown"}, [](const Sim& s, const L&) { return is_prompt(s, "(config-router)#"); },
     [](Sim& s, L& l) { s.interp.cmd_line = l.w[0] + " " + l.w[1]; ipv6_eigrp_cmd(s); }},
    // 62-67: DHCP
    {{"ip", "dhcp", "pool"}, nullptr, [](Sim& s, L&) { set_prompt_and(s, "(config-dhcp)#", ip_dhcp_pool_cmd); }},
    {{"service", "dhcp"}, nullptr, call<ip_dhcp_pool_cmd>},
    {{"domain-name"}, [](const Sim& s, const L&) { return is_prompt(s, "(config-dhcp)#"); }, call<ip_dhcp_pool_cmd>},
    {{"dns-server"}, [](const Sim& s, const L&) { return is_prompt(s, "(config-dhcp)#"); }, call<ip_dhcp_pool_cmd>},
    {{"network"}, [](const Sim& s, const L&) { return is_prompt(s, "(config-dhcp)#"); }, call<ip_dhcp_pool_cmd>},
    {{"lease"}, [](const Sim& s, const L&) { return is_prompt(s, "(config-dhcp)#"); }, call<ip_dhcp_pool_cmd>},
    {{"default-router"}, [](const Sim& s, const L&) { return is_prompt(s, "(config-dhcp)#"); }, call<ip_dhcp_pool_cmd>},
    {{"ip", "address", "dhcp"}, nullptr, call<ip_address_dhcp_cmd>},
    {{"no", "ip", "address", "dhcp"}, nullptr, call<no_ip_address_dhcp_cmd>},
    {{"clear", "ip", "dhcp", "binding"}, nullptr, call<clear_ip_dhcp_binding_cmd>},
    // 68-75: debugging, BGP and route maps
    {{"debug", "ip", "rip"}, nullptr, call<debug_ip_rip_cmd>},
    {{"debug", "ip", "eigrp"}, nullptr, call<debug_ip_eigrp_cmd>},
    {{"neighbor", "", "password"}, nullptr, call<neighbor_cmd>},
    {{"neighbor", "", "remote-as"}, nullptr, call<neighbor_cmd>},
    {{"neighbor", "", "peer-group"}, nullptr, call<neighbor_cmd>},
    {{"neighbor", "", "weight"}, nullptr, call<neighbor_cmd>},
    {{"neighbor", "", "shutdown"}, nullptr, call<neighbor_shutdown_cmd>},
    {{"clear", "ip", "bgp"}, nullptr, call<clear_ip_bgp_cmd>},
    {{"bgp", "default", "local-preference"}, nullptr, call<bgp_local_preference_cmd>},
    {{"route-map"}, nullptr, call<route_map_cmd>},
    {{"set"}, nullptr, call<route_map_clause_cmd>},
    {{"match"}, nullptr, call<route_map_clause_cmd>},
};

// Slot i of the row is compared with slot i of the line; the extra test runs only once all words
// agree, so it can take them for granted.
bool row_fits(const DispatchRow& row, const Sim& sim, const L& l) {
    for (std::size_t i = 0; i < row.words.size(); ++i)
        if (!row.words[i].empty() && l.w[i] != row.words[i]) return false;
    return !row.fits || row.fits(sim, l);
}

// Turns "serial0/1" into "serial": the part before the slash is taken and its last character
// dropped, which assumes one digit there. A name without a slash, such as "serial0", loses its
// last character as well.
std::string kind_of(const std::string& iface) {
    if (iface.empty()) return {};
    const std::size_t slash = iface.find('/');
    const std::string head = slash == std::string::npos ? iface : iface.substr(0, slash);
    return head.empty() ? head : head.substr(0, head.size() - 1);
}

}  // namespace

// Mirrors the branches of area_statement that call a handler, and must change with them. area 1
// stub with an empty reply gives true, but area 1 stub with another known word after it, or any
// line that has already produced output, gives false.
bool replies_with_empty_line(const Sim& sim) {
    const auto& w = sim.interp.cmd_words;
    if (!sim.interp.cmd_output.empty() || w[0] != "area") return false;
    return w[2] == "virtual-link" || (w[2] == "stub" && (w[3].empty() || w[3] == "no-summary"));
}

const std::vector<DispatchRow>& dispatch_table() { return kTable; }

void dispatch_command(Sim& sim, const std::string& prompt_at_take, const std::string& typed_first_word) {
    auto& in = sim.interp;
    // A copy, not a reference: the action may change cur_device_name, and the end of this function
    // compares the old name with the new one.
    const std::string device_at_take = in.cur_device_name;
    if (in.cmd_found && !in.cmd_ambiguous && network_line_too_long(sim)) in.cmd_found = false;
    if (in.cmd_found && !in.cmd_incomplete && !in.cmd_ambiguous) {
        L l;
        // The words are copied because actions may rewrite the interpreter's own fields, as the no
        // shutdown row does with cmd_line. Eleven slots, 0 to 10, fill w exactly.
        for (int i = 0; i <= 10; ++i) l.w[i] = in.cmd_words[i];
        l.t = core::split(in.cmd_line, ' ');
        l.interface_kind = kind_of(in.cur_interface);
        for (const DispatchRow& row : kTable) {
            if (row_fits(row, sim, l)) {
                row.act(sim, l);
                // Without this break a later, wider row could run too, such as the frame-relay
                // refusal after its serial handler. If no row fits, the line stays accepted and
                // nothing more is done.
                break;
            }
        }
    }
    // A "do" line keeps the mode. A session it opened starts in the target's
    // user mode instead, and its way back leads to the mode the line was
    // typed in (the privileged lookup has replaced it by then).
    if (typed_first_word == "do") {
        // A changed device name is the sign that the line opened a session. This runs for refused
        // and unmatched lines too, so a failed do line gets its mode back as well.
        if (in.cur_device_name == device_at_take) in.cur_prompt = prompt_at_take;
        else in.saved_mode.prompt = prompt_at_take;
    }
}

}  // namespace tw::sim::cli
