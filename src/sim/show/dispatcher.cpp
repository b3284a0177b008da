// The show dispatcher: normalises the key of a show command, runs the one
// branch that answers it and reads the scratch buffer back into the
// console's show output, deciding whether the console pages it.
#include <array>
#include <map>

#include "sim/app/sim.h"
#include "sim/core/device_lookup.h"
#include "sim/core/show_output.h"
#include "sim/interfaces/handlers.h"
#include "sim/ipv6/handlers.h"
#include "sim/routing/handlers.h"
#include "sim/security/handlers.h"
#include "sim/show/builders.h"
#include "sim/show/handlers.h"
#include "sim/show/template_file.h"
#include "sim/core/show_text.h"
#include "sim/switching/handlers.h"

namespace tw::sim {

namespace show {

namespace {

// Returns an empty string past the end, so a command typed short yields an empty value instead of
// an out-of-range read.
std::string typed_word(const std::vector<std::string>& typed, std::size_t n) {
    return n < typed.size() ? typed[n] : std::string();
}

// Keys of parameterised commands carry placeholders instead of the typed
// values; the values go to typed_param.
void normalise(ShowRun& run) {
    // w decides which command this is, while typed, the raw line split at spaces, supplies most of
    // the values. w[1] is read without a size check, so cmd_words must be filled before this runs.
    auto& in = run.sim.interp;
    const auto& w = in.cmd_words;
    const auto typed = split(in.cmd_line, ' ');
    if (w[1] == "interfaces" && w[4] == "switchport") {
        // One section serves the ports of every kind: the parameter is the
        // port's name.
        run.key = "show Switch interfaces FastEthernet port_num switchport";
        // For "show interfaces FastEthernet 0/1 switchport" the kind comes from w[2] and the
        // number from typed word 3, giving FastEthernet0/1.
        run.typed_param = w[2] + typed_word(typed, 3);
    } else if (w[1] == "access-lists") {
        // The device's word is plural; its branch keeps the singular key.
        run.key = "show Router access-list";
    } else if (w[1] == "controller" || w[1] == "controllers") {
        // typed_param has to be set before the key, which is built from it; run_branch recognises
        // the command by building the same string again. "show controllers serial 0/0" gives the
        // parameter "serial 0/0" and the key "show Router controller serial 0/0".
        run.typed_param = typed_word(typed, 2) + " " + typed_word(typed, 3);
        run.key = "show Router controller " + run.typed_param;
    } else if (w[1] == "spanning-tree" && w[2] == "interface" && w[3] == "FastEthernet") {
        // The key is matched as exact text against fixed_branches, so its spelling must stay
        // identical in both places.
        run.key = "show Switch spanning-tree interface FastEhernet port_num";
        run.typed_param = typed_word(typed, 4);
    } else if (w[1] == "spanning-tree" && w[2] == "vlan") {
        run.key = "show Switch spanning-tree vlan vln_num";
    }
    // Must run before the ipv6 keys below, which take in the interface name. With loopback number
    // 3 the name becomes loopback3. The change stays in the interpreter after this call, and a
    // second pass leaves it alone because the name no longer equals "loopback".
    if (in.cur_interface == "loopback") in.cur_interface = "loopback" + std::to_string(in.cur_loopback_num);
    // For an ipv6 command w[1] is empty and the word is held in typed_ipv6_word, so the tests
    // continue from w[2]. A word not listed here leaves the key as it came.
    if (w[1].empty() && in.typed_ipv6_word == "ipv6") {
        if (w[2] == "interface") run.key = "show Router ipv6 interface " + in.cur_interface;
        else if (w[2] == "rip") run.key = "show Router ipv6 rip";
        else if (w[2] == "protocols") run.key = "show Router ipv6 protocols";
        else if (w[2] == "ospf") run.key = "show Router ipv6 ospf";
        else if (w[2] == "route") run.key = "show Router ipv6 route";
    }
}

void show_history(ShowRun& run) {
    auto& c = run.sim.console;
    // A negative count is raised to 0 before the cast, which would otherwise turn it into a huge
    // unsigned number; the size of the history caps it from above.
    const std::size_t last = std::min<std::size_t>(static_cast<std::size_t>(std::max(c.history_count, 0)),
                                                   c.cmd_history.size());
    // Entry 0 is not printed: with a count of 4 and enough entries, 1, 2 and 3 are shown. The text
    // goes straight to the console's show output, not through the scratch buffer.
    for (std::size_t i = 1; i < last; ++i)
        if (!c.cmd_history[i].empty()) c.show_output += c.cmd_history[i] + kCrLf;
}

void show_clock(ShowRun& run) {
    static constexpr std::array<const char*, 12> kMonths = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                            "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    const LocalTime t = run.sim.clock.now();
    // Keeps the index into kMonths between 0 and 11: a month of 0 reads as Jan and 13 as Dec.
    const int month = std::clamp(t.month, 1, 12);
    run.sim.console.show_output += std::to_string(t.hour) + ":" + std::to_string(t.minute) + ":" +
                                   std::to_string(t.second) + " " + kMonths[month - 1] + " " +
                                   std::to_string(t.day) + " " + std::to_string(t.year) + kCrLf;
}

using Branch = void (*)(ShowRun&);

// Adapts a handler that takes only Sim to the Branch signature. The handler is a template
// argument, so each use is a plain function whose address fits the table.
template <void (*F)(Sim&)>
void call(ShowRun& run) { F(run.sim); }

void interface_template(ShowRun& run) { show_interface_template(run); }

// The cdp handlers return their text instead of writing it, so these wrappers put it into the
// scratch buffer.
void cdp_neighbors(ShowRun& run) { run.sim.show_scratch.write_line(show_cdp_neighbors(run.sim)); }
void cdp_neighbors_detail(ShowRun& run) { run.sim.show_scratch.write_line(show_cdp_neighbors_detail(run.sim)); }

// Keys answered by one branch each. Conditional and computed keys are
// handled in run_branch.
const std::map<std::string, Branch>& fixed_branches() {
    // Built on the first call and shared afterwards by run_branch and key_has_answer, so a key
    // added here is known to both. The spanning-tree vlan and summary entries call
    // calc_stp_port_roles before they print.
    static const std::map<std::string, Branch> table = {
        {"show history", show_history},
        {"show clock", show_clock},
        {"show Switch interfaces trunk", show_switch_interfaces_trunk},
        {"show Switch running-config", call<show_switch_running_config>},
        {"show Switch vlan", show_switch_vlan},
        {"show Switch ip interface brief", show_switch_ip_interface_brief},
        {"show Switch vlan-membership", show_switch_vlan_membership},
        {"show Switch vtp status", show_switch_vtp_status},
        {"show Switch mac-address-table", show_switch_mac_address_table},
        {"show Switch spanning-tree", call<show_spanning_tree>},
        {"show Switch spanning-tree interface FastEhernet port_num", [](ShowRun&) {}},
        {"show Switch spanning-tree vlan vln_num",
         [](ShowRun& r) { calc_stp_port_roles(r.sim); show_spanning_tree_vlan(r.sim); }},
        {"show Switch spanning-tree summary",
         [](ShowRun& r) { calc_stp_port_roles(r.sim); show_spanning_tree_summary(r.sim); }},
        {"show Router sessions", show_sessions},
        {"show Router frame-relay map", show_frame_relay_map},
        {"show Router frame-relay lmi", show_frame_relay_lmi},
        {"show Router running-config", show_router_running_config},
        {"show Router protocols", show_protocols},
        {"show Router access-list", show_access_list},
        {"show Router cdp interface", interface_template},
        {"show Router ip interface", interface_template},
        {"show Router ip ospf interface", interface_template},
        {"show Router ip ospf virtual-links", interface_template},
        {"show Router interfaces", interface_template},
        {"show Router ip interface brief", show_ip_interface_brief},
        {"show Router ipv6 rip", [](ShowRun& r) { show_ipv6_rip(r.sim, r.key); }},
        {"show Router ipv6 protocols", [](ShowRun& r) { show_ipv6_rip(r.sim, r.key); }},
        {"show Router ipv6 ospf", call<show_ipv6_ospf>},
        {"show Router ipv6 route", call<show_ipv6_route>},
        {"show Router ip dhcp binding", call<show_ip_dhcp_binding>},
        {"show Router ip arp", show_ip_arp},
        {"show Router arp", show_ip_arp},
        {"show Router cdp neighbors", cdp_neighbors},
        {"show Router cdp neighbors detail", cdp_neighbors_detail},
        {"show Switch cdp neighbors", cdp_neighbors},
        {"show Switch cdp neighbors detail", cdp_neighbors_detail},
        {"show Router ip ospf", show_ip_ospf},
        {"show Router ip ospf neighbor", show_ip_ospf_neighbor},
        {"show Router ip ospf database", show_ip_ospf_database},
        {"show Router ip eigrp neighbors", show_ip_eigrp_neighbors},
        {"show Router ip bgp", call<show_ip_bgp>},
        {"show Router ip bgp neighbors", call<show_ip_bgp_neighbors>},
        {"show Router ip bgp summary", call<show_ip_bgp_summary>},
        {"show Router route-map", call<show_route_map>},
        {"show Router ip eigrp topology", show_ip_eigrp_topology},
        {"show Router ip protocols", show_ip_protocols},
        {"show Router users", show_users},
        {"show Router ip route", show_ip_route},
        {"show Router ip nat translations", show_ip_nat_translations},
    };
    return table;
}

// Runs the branch that answers the key; false when the branch ended the
// dispatch early (no read-back).
bool run_branch(ShowRun& run) {
    // These words come from the key as it was before normalise, so the serial test sees the
    // original command and not a placeholder key.
    const auto& kw = run.key_words;
    if (kw.size() == 4 && kw[2] == "interfaces" && kw[3] == "serial") show_interfaces_serial(run);
    // This and the serial step run before the lookup because either may rewrite run.key, and the
    // lookup must use the rewritten one.
    if (run.key == "show Router frame-relay pvc" && !show_frame_relay_pvc(run)) return false;

    if (const auto it = fixed_branches().find(run.key); it != fixed_branches().end()) {
        it->second(run);
        return true;
    }
    // One switch model has its own interfaces branch; on other models the same key falls through
    // to the template file.
    const bool big_switch = run.device_model == "2970G-24T";
    if (run.key == "show Switch interfaces" && big_switch) {
        show_switch_interfaces(run.sim);
        return true;
    }
    if (run.key == "show Router controller " + run.typed_param) {
        show_controllers(run, run.typed_param);
        return true;
    }
    // Compares with the same cur_interface that normalise put into the key, so the interface must
    // not change between the two.
    if (run.key == "show Router ipv6 interface " + run.sim.interp.cur_interface) {
        show_ipv6_interface(run);
        return true;
    }
    // The template comes last, so a key that has a branch above is not looked up there.
    return show_from_template(run);
}

}  // namespace

// Works on a temporary ShowRun and runs no branch, but normalise can still add the number to a
// loopback's name in the interpreter.
std::string normalised_key(Sim& sim, const std::string& key) {
    ShowRun run(sim, key);
    normalise(run);
    return run.key;
}

bool key_has_answer(Sim& sim, const std::string& key) {
    if (fixed_branches().count(key)) return true;
    // These two keys end in a typed value or an interface name, so only their beginning is
    // compared. A match does not say that the interface or controller exists.
    if (key.rfind("show Router controller ", 0) == 0 || key.rfind("show Router ipv6 interface ", 0) == 0) return true;
    if (key == "show Router frame-relay pvc") return true;
    // The template is read only after the cheaper tests fail, and a line counts only if it equals
    // the whole key.
    for (const auto& line : read_template(sim.program_folder))
        if (line == key) return true;
    return false;
}

}  // namespace show

// The old output is cleared and the scratch buffer opened before a branch runs, since branches
// write to one or the other.
void show_command_output(Sim& sim, const std::string& key) {
    show::ShowRun run(sim, key);
    sim.console.show_output.clear();
    sim.show_scratch.open_for_writing();
    run.device_model = core::device_category(sim, sim.interp.cur_device_name);
    // Has to come before normalise, which may replace the key: run_branch needs the words of the
    // key as passed in.
    run.key_words = show::split(key, ' ');
    show::normalise(run);
    // When a branch ends the dispatch early, the scratch buffer is not read back.
    if (show::run_branch(run)) read_show_op_file(sim);
}

}  // namespace tw::sim
