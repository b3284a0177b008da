// The spanning-tree configuration commands of a switch (VLAN 1 only) and the
// port rows that the port settings apply to.
#include <algorithm>

#include "sim/app/sim.h"
#include "sim/core/numbers.h"
#include "sim/switching/handlers.h"
#include "sim/switching/stp_lab.h"

namespace tw::sim {

namespace {

std::optional<std::int64_t> routing_number(Sim& sim) {
    auto st = sim.db.query("SELECT dev_no FROM " + db::quote_ident(sim.tables.tbl_rout_dev) +
                               " WHERE dev_name = ? ORDER BY rowid LIMIT 1",
                           {sim.interp.cur_device_name});
    if (!st.next()) return std::nullopt;
    return st.integer(0);
}

std::int64_t typed_number(const std::vector<std::string>& typed, std::size_t n) {
    const auto v = n < typed.size() ? core::read_number(typed[n]) : std::nullopt;
    return v ? core::round_half_even(*v) : 0;
}

void set_bridge(Sim& sim, std::int64_t devnum, const char* column, const db::Value& value) {
    sim.db.exec(std::string("UPDATE stp_info SET ") + column + " = ? WHERE devnum = ?", {value, devnum});
}

void set_port(Sim& sim, std::int64_t devnum, const char* column, std::int64_t value) {
    sim.db.exec(std::string("UPDATE stp_portinfo SET ") + column + " = ? WHERE devnum = ? AND ports = ?",
                {value, devnum, sim.interp.cur_interface});
}

// The column of stp_info that "spanning-tree vlan 1 <word> <value>" sets.
const char* vlan_setting(const std::string& word) {
    if (word == "port-priority") return "vlan_portpriority";
    if (word == "hello-time") return "hello_time";
    if (word == "forward-time") return "forward_time";
    if (word == "max-age") return "max_age";
    if (word == "cost") return "vlan_cost";
    if (word == "priority") return "switch_priority";
    return nullptr;
}

// The priority that root primary (or secondary) gives the current switch:
// 24576 (28672), or for primary 4096 below a lower root so that it wins.
std::int64_t root_priority(Sim& sim, bool primary) {
    if (!primary) return 28672;
    const switching::StpLab lab(sim, false);
    std::int64_t lowest = 24576 + 4096;
    for (const switching::StpBridge& b : lab.bridges())
        if (switching::folded(b.name) != switching::folded(sim.interp.cur_device_name)) lowest = std::min(lowest, b.priority);
    return std::max<std::int64_t>(0, std::min<std::int64_t>(24576, lowest - 4096));
}

}  // namespace

// The form is read from the canonical words, so abbreviated keywords act as
// the full ones; the numbers come from the typed words.
void spanning_tree_cmd(Sim& sim) {
    auto& in = sim.interp;
    const auto& w = in.cmd_words;
    const auto typed = core::split(in.cmd_line, ' ');
    const bool negated = w[0] == "no";
    const std::size_t at = negated ? 1 : 0;  // where "spanning-tree" stands
    const bool per_vlan = w[at + 1] == "vlan";
    if (per_vlan && typed_number(typed, at + 2) != 1) {
        in.cmd_output = "Vlan number 1 only allowed";
        return;
    }
    const auto devnum = routing_number(sim);
    if (!devnum) return;

    if (negated) {
        if (per_vlan) sim.db.exec("DELETE FROM stp_info WHERE devnum = ?", {*devnum});
        return;
    }
    if (!per_vlan) {
        if (w[1] == "cost") set_port(sim, *devnum, "port_cost", typed_number(typed, 2));
        if (w[1] == "port-priority") set_port(sim, *devnum, "port_priority", typed_number(typed, 2));
        if (w[1] == "priority") set_bridge(sim, *devnum, "switch_priority", typed_number(typed, 2));
        return;
    }
    const std::string& setting = w[3];
    if (setting.empty()) {
        // Enabling the spanning tree again brings back the bridge settings
        // that no spanning-tree vlan 1 removed, at their defaults.
        auto known = sim.db.scalar("SELECT count(*) FROM stp_info WHERE devnum = ?", {*devnum});
        if (!known || std::get<std::int64_t>(*known) == 0)
            sim.db.exec("INSERT INTO stp_info (devnum, devname) VALUES (?, ?)", {*devnum, in.cur_device_name});
        set_bridge(sim, *devnum, "sp_endis", std::int64_t{-1});
    } else if (setting == "root" && w[4].empty()) {
        set_bridge(sim, *devnum, "root_switch", std::int64_t{1});
    } else if (setting == "root" && (w[4] == "primary" || w[4] == "secondary") && w[5].empty()) {
        set_bridge(sim, *devnum, "switch_priority", root_priority(sim, w[4] == "primary"));
    } else if (setting == "root" && w[4] == "primary" && w[5] == "diameter") {
        set_bridge(sim, *devnum, "diameter", typed_number(typed, 6));
    } else if (const char* column = vlan_setting(setting)) {
        set_bridge(sim, *devnum, column, typed_number(typed, 4));
    }
}

// One row per port: naming a port again adds nothing, so the table never
// grows with the commands typed.
void add_stp_port(Sim& sim) {
    const auto devnum = routing_number(sim);
    if (!devnum) return;
    const std::string& port = sim.interp.cur_interface;
    auto known = sim.db.scalar("SELECT count(*) FROM stp_portinfo WHERE devnum = ? AND ports = ?", {*devnum, port});
    if (known && std::get<std::int64_t>(*known) > 0) return;
    sim.db.exec("INSERT INTO stp_portinfo (devnum, devname, ports) VALUES (?, ?, ?)",
                {*devnum, sim.interp.cur_device_name, port});
}

}  // namespace tw::sim
