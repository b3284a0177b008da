#include "sim/core/interface_tokens.h"

#include <algorithm>
#include <cctype>

#include "sim/app/sim.h"
#include "sim/core/device_lookup.h"
#include "sim/core/eval_syntax.h"
#include "sim/core/numbers.h"

namespace tw::sim::core {

namespace {

std::vector<std::string> device_interfaces(Sim& sim) {
    std::vector<std::string> names;
    auto st = sim.db.query("SELECT d.int_name FROM int_det d JOIN int_device i ON i.\"index\" = d.ref"
                           " WHERE i.dev_name = ? ORDER BY d.rowid",
                           {sim.interp.cur_device_name});
    while (st.next()) names.push_back(st.text(0));
    return names;
}

bool device_has(Sim& sim, const std::string& name) {
    for (const auto& n : device_interfaces(sim))
        if (same_ignoring_case(n, name)) return true;
    return false;
}

void bri_rewrite(Sim& sim) {
    for (int i : {1, 2})
        if (sim.interp.cmd_words[i] == "bri") sim.interp.cmd_words[i] = "IsdnBri";
}

// The interface type word from the canonical words (forms A, B and C).
std::string type_word(const Sim& sim, char form) {
    const auto& w = sim.interp.cmd_words;
    if (form == 'C') return w[0] == "show" ? w[2] : w[1];
    if (w[0] == "show" && w[1].empty() && sim.interp.typed_ipv6_word == "ipv6") return w[3];
    if (w[0] == "show" && w[1] == "interfaces") return w[2];
    // The vocabulary spells the word as the device does, "controllers".
    if (form == 'A' && w[0] == "show" && (w[1] == "controller" || w[1] == "controllers")) return w[2];
    return w[1];
}

bool subif_number_ok(const std::string& s) {
    const auto v = read_number(s);
    return v && *v >= 1 && *v <= 429497293;
}

// The canonical word just before the placeholder being checked: the port's
// type (fastethernet, gigabitethernet, ethernet) in every line that names a
// port, wherever the line puts it.
std::string word_before(const Sim& sim) {
    const auto& w = sim.interp.cmd_words;
    for (auto it = w.rbegin(); it != w.rend(); ++it)
        if (!it->empty()) return *it;
    return {};
}

// Whether the switch's ports include type + "0/" + number; port_text must
// be the number's own spelling, since it becomes part of the port's variable
// names (FastEthernet0/3_vlan): 0/03, 0/3.0 or 0/+3 would configure a port
// that does not exist.
bool has_port(const std::vector<std::string>& ports, const std::string& type, const std::string& port_text) {
    const auto port = read_whole(port_text, 1, 999);
    if (!port || std::to_string(*port) != port_text) return false;
    const std::string name = type + "0/" + port_text;
    for (const auto& p : ports)
        if (same_ignoring_case(p, name)) return true;
    return false;
}

// A switch port 0/n of the switch's own model.
bool pnum(Sim& sim, const std::string& w) {
    const auto parts = split(w, '/');
    if (parts.size() != 2 || parts[0] != "0") return false;
    const std::string type = word_before(sim);
    if (!has_port(switch_ports_of(sim, sim.interp.cur_device_name), type, parts[1])) return false;
    sim.interp.cur_interface = type + w;
    return true;
}

// The last port of a range; the first is the port word typed before the "-"
// (0/10 reads as port 10, not 1). Every port of the range must be one of the
// switch's, so the range's port list never reaches beyond the switch.
bool pnum1(Sim& sim, const std::string& w) {
    const auto typed = split(sim.interp.cmd_line, ' ');
    if (typed.size() < 3) return false;
    const auto pieces = split(typed[typed.size() - 3], '/');
    if (pieces.size() != 2) return false;
    const std::string& a_text = pieces[1];
    const auto a = read_number(a_text);
    const auto b = read_whole(w, 1, 999);
    if (!a || !b) return false;
    const long first = round_half_even(*a), last = static_cast<long>(*b);
    if (last < first || first < 1) return false;
    const std::string& type = sim.interp.cmd_words[2];
    const auto ports = switch_ports_of(sim, sim.interp.cur_device_name);
    for (long port = first; port <= last; ++port)
        if (!has_port(ports, type, port == last ? w : std::to_string(port))) return false;
    sim.interp.cur_interface = type + "0/" + a_text + "-" + w;
    return true;
}

bool loopback_num(Sim& sim, const std::string& w) {
    const auto v = read_number(w);
    if (!v || !kLoopbackNumbers.holds(*v)) return false;
    sim.interp.cur_interface = "loopback";
    sim.interp.cur_loopback_num = static_cast<int>(round_half_even(*v));
    return true;
}

bool port_number(Sim& sim, const std::string& w) {
    sim.interp.cur_subif_num.clear();
    if (w.find('/') != std::string::npos) return false;
    bri_rewrite(sim);
    sim.interp.cur_interface = type_word(sim, 'A') + w;
    return device_has(sim, sim.interp.cur_interface);
}

bool port_subint(Sim& sim, const std::string& w) {
    const auto parts = split(w, '.');
    if (parts.size() != 2 || parts[0].find('/') != std::string::npos) return false;
    sim.interp.cur_interface = type_word(sim, 'C') + parts[0];
    if (!device_has(sim, sim.interp.cur_interface) || !subif_number_ok(parts[1])) return false;
    sim.interp.cur_parent_if_num = parts[0];
    sim.interp.cur_subif_num = parts[1];
    return true;
}

bool slot_port(Sim& sim, const std::string& w) {
    if (w.find('/') == std::string::npos) return false;
    const auto parts = split(w, '/');
    bri_rewrite(sim);
    auto& in = sim.interp;
    in.cur_switch_port = type_word(sim, 'B') + parts[1];
    in.cur_interface = "WAN Slot " + parts[0] + "/" + in.cur_switch_port;
    return device_has(sim, in.cur_interface);
}

// Shared by the two slot/port.sub-interface forms: WAN names the interface
// "WAN Slot s/<type><port>", the built-in form "<type><slot>/<port>". A
// router whose ports carry no slot has no port that a slot/port names.
bool slot_port_subint(Sim& sim, const std::string& w, bool wan) {
    const std::size_t dot = w.find('.');
    if (dot == std::string::npos || w.substr(0, dot).find('/') == std::string::npos) return false;
    const auto pieces = split(w, '.');
    const auto sp = split(pieces[0], '/');
    auto& in = sim.interp;
    in.cur_switch_port = type_word(sim, 'C') + sp[1];
    in.cur_interface = wan ? "WAN Slot " + sp[0] + "/" + in.cur_switch_port : in.cmd_words[1] + pieces[0];
    if (!device_has(sim, in.cur_interface) || !subif_number_ok(pieces[1])) return false;
    in.cur_parent_if_num = sp[1];
    in.cur_subif_num = pieces[1];
    return true;
}

bool slot1_port1(Sim& sim, const std::string& w) {
    auto& in = sim.interp;
    in.cur_subif_num.clear();
    if (w.find('/') == std::string::npos || w.find('.') != std::string::npos) return false;
    const auto parts = split(w, '/');
    const std::string& slot = parts[0];
    const std::string& port = parts[1];
    bri_rewrite(sim);
    const std::string t = type_word(sim, 'B');
    in.cur_switch_port = t + slot;
    // A router whose ports carry no slot ("Serial0") has no port that a
    // slot and port name: "serial 0/1" is not its Serial0.
    for (const auto& name : device_interfaces(sim)) {
        if (name.find("WAN Slot") != std::string::npos) in.cur_interface = "WAN Slot " + slot + "/" + t + port;
        else if (name.find('/') != std::string::npos) in.cur_interface = t + slot + "/" + port;
        else continue;
        if (same_ignoring_case(name, in.cur_interface)) return true;
    }
    return false;
}

// The number in ip nat ... interface <type> <number> and its no form: the
// type is the word after "interface", wherever the form puts it.
bool port1(Sim& sim, const std::string& w) {
    const auto& words = sim.interp.cmd_words;
    const auto at = std::find(words.begin(), words.end(), "interface");
    if (at == words.end() || at + 1 == words.end()) return false;
    sim.interp.cur_interface = *(at + 1) + w;
    return device_has(sim, sim.interp.cur_interface);
}

}  // namespace

bool names_an_interface(const std::string& token) {
    if (token == "<VLAN_NUM>") return true;
    for (const auto& [rule_token, rule] : interface_rules())
        if (rule_token == token) return true;
    return false;
}

const std::vector<std::pair<std::string, InterfaceRule>>& interface_rules() {
    static const std::vector<std::pair<std::string, InterfaceRule>> rules = {
        {"<PNUM>", pnum},
        {"<PNUM1>", pnum1},
        {"<LOOPBACK_NUM>", loopback_num},
        {"<PORT_NUMBER>", port_number},
        {"<PORT_NUMBER>.<SUBINT_NUM>", port_subint},
        {"<SLOT_NUMBER>/<PORT_NUMBER>", slot_port},
        {"<SLOT_NUMBER>/<PORT_NUMBER>.<SUBINT_NUM>", [](Sim& s, const std::string& w) { return slot_port_subint(s, w, true); }},
        {"<SLOT_NUMBER1>/<PORT_NUMBER1>.<SUBINT_NUM1>", [](Sim& s, const std::string& w) { return slot_port_subint(s, w, false); }},
        {"<SLOT_NUMBER1>/<PORT_NUMBER1>", slot1_port1},
        {"<PORT1>", port1},
    };
    return rules;
}

}  // namespace tw::sim::core
