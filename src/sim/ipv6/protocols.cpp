// The IPv6 routing processes as configuration rows: RIPng (a named process
// per interface and router-mode rows with maximum-paths and timers), OSPFv3
// (process and area per interface) and EIGRP for IPv6 (autonomous system per
// interface, router ID and the started state). Nothing is exchanged between
// routers: the IPv6 path finder reads these rows.
//
// Commands are recognised by the words the interpreter matched, so an
// accepted abbreviation acts as the whole word; the values (names, numbers)
// are the typed words, and a number that does not read as one changes
// nothing.
#include "sim/app/sim.h"
#include "sim/ipv6/handlers.h"
#include "sim/ipv6/lookups.h"

namespace tw::sim {

namespace {

using ipv6::typed_number;
using ipv6::typed_word;

bool words_are(const Sim& sim, std::initializer_list<const char*> words) {
    std::size_t i = 0;
    for (const char* w : words)
        if (sim.interp.cmd_words[i++] != w) return false;
    return true;
}

bool interface_form(const Sim& sim, const char* protocol) {
    return words_are(sim, {"ipv6", protocol}) && sim.interp.cur_prompt == "(config-if)#";
}

void set_interface_protocol(Sim& sim, std::int64_t device, const std::string& interface, const char* letter) {
    sim.db.exec("UPDATE IPV_Info SET nw_protocol = ? WHERE ref = ? AND int_name = ?",
                {std::string(letter), device, interface});
}

bool has_row(Sim& sim, const char* table, std::int64_t device, const std::string& interface) {
    auto v = sim.db.scalar(std::string("SELECT count(*) FROM ") + table + " WHERE ref = ? AND int_name = ?",
                           {device, interface});
    return v && db::truthy(*v);
}

// The device's first row of a process table; its router ID and started
// state are the process's, which an interface joining later takes on. A
// process configured in router mode before any interface joins it keeps them
// in a row of no interface ("UA").
struct ProcessState {
    std::string router_id = "UA";
    std::int64_t shut_down = 0;
};
ProcessState process_state(Sim& sim, const char* table, const char* started_column, std::int64_t device) {
    ProcessState p;
    auto st = sim.db.query(std::string("SELECT router_id, ") + started_column + " FROM " + table +
                               " WHERE ref = ? ORDER BY rowid LIMIT 1",
                           {device});
    if (st.next()) {
        p.router_id = st.is_null(0) ? "UA" : st.text(0);
        p.shut_down = st.integer(1);
    }
    return p;
}

}  // namespace

void ipv6_rip_cmd(Sim& sim) {
    const std::int64_t device = ipv6::current_device_number(sim);
    if (interface_form(sim, "rip")) {
        const std::string interface = ipv6::current_interface(sim);
        const std::string name = typed_word(sim, 2);
        set_interface_protocol(sim, device, interface, "r");
        if (has_row(sim, "IPV6_rip_info", device, interface))
            sim.db.exec("UPDATE IPV6_rip_info SET rip_name = ? WHERE ref = ? AND int_name = ?",
                        {name, device, interface});
        else
            sim.db.exec("INSERT INTO IPV6_rip_info (int_name, rip_name, ref) VALUES (?, ?, ?)",
                        {interface, name, device});
    } else if (words_are(sim, {"ipv6", "router", "rip"})) {
        sim.db.exec("INSERT INTO IPV6_riprouter_info (rip_name, ref) VALUES (?, ?)", {typed_word(sim, 3), device});
    }
}

// maximum-paths and timers set the device's first RIPng process, whichever
// process the router mode was entered for.
void ipv6_rip_params_cmd(Sim& sim) {
    const std::int64_t device = ipv6::current_device_number(sim);
    auto name = sim.db.scalar("SELECT rip_name FROM IPV6_riprouter_info WHERE ref = ? ORDER BY rowid LIMIT 1", {device});
    if (!name) return;
    const std::string process = db::to_text(*name);
    if (words_are(sim, {"maximum-paths"})) {
        const auto paths = typed_number(sim, 1);
        if (!paths) return;
        sim.db.exec("UPDATE IPV6_riprouter_info SET maximum_path = ? WHERE ref = ? AND rip_name = ?",
                    {*paths, device, process});
    } else if (words_are(sim, {"timers"})) {
        const auto update = typed_number(sim, 1), expire = typed_number(sim, 2), holddown = typed_number(sim, 3),
                   garbage = typed_number(sim, 4);
        if (!update || !expire || !holddown || !garbage) return;
        sim.db.exec("UPDATE IPV6_riprouter_info SET update_timer = ?, time_outs = ?, hold_down = ?,"
                    " garbage_collection = ? WHERE ref = ? AND rip_name = ?",
                    {*update, *expire, *holddown, *garbage, device, process});
    }
}

// One row per interface: giving the command again moves the interface to the
// new process and area.
void ipv6_ospf_cmd(Sim& sim) {
    const std::int64_t device = ipv6::current_device_number(sim);
    if (interface_form(sim, "ospf")) {
        const auto process = typed_number(sim, 2), area = typed_number(sim, 4);
        if (!process || !area) return;
        const std::string interface = ipv6::current_interface(sim);
        set_interface_protocol(sim, device, interface, "o");
        if (has_row(sim, "IPV6_OSPF_Info", device, interface)) {
            sim.db.exec("UPDATE IPV6_OSPF_Info SET int_area_num = ?, proc_id = ? WHERE ref = ? AND int_name = ?",
                        {*area, *process, device, interface});
        } else {
            const ProcessState p = process_state(sim, "IPV6_OSPF_Info", "0", device);
            sim.db.exec("INSERT INTO IPV6_OSPF_Info (int_name, int_area_num, proc_id, router_id, ref)"
                        " VALUES (?, ?, ?, ?, ?)",
                        {interface, *area, *process, p.router_id, device});
        }
    } else if (words_are(sim, {"ipv6", "router", "ospf"})) {
        const auto process = typed_number(sim, 3);
        if (!process) return;
        if (sim.db.exec("UPDATE IPV6_OSPF_Info SET proc_id = ? WHERE ref = ?", {*process, device}) == 0)
            sim.db.exec("INSERT INTO IPV6_OSPF_Info (int_name, proc_id, ref) VALUES ('UA', ?, ?)", {*process, device});
    }
}

// "router-id" and "no shutdown" act in the router mode of any protocol: the
// mode does not record which process it was entered for.
void ipv6_eigrp_cmd(Sim& sim) {
    const std::int64_t device = ipv6::current_device_number(sim);
    if (interface_form(sim, "eigrp")) {
        const auto as = typed_number(sim, 2);
        if (!as) return;
        const std::string interface = ipv6::current_interface(sim);
        set_interface_protocol(sim, device, interface, "e");
        if (has_row(sim, "IPV6_eigrp_info", device, interface)) {
            sim.db.exec("UPDATE IPV6_eigrp_info SET eigrp_num = ? WHERE ref = ? AND int_name = ?",
                        {*as, device, interface});
        } else {
            const ProcessState p = process_state(sim, "IPV6_eigrp_info", "shut_down", device);
            sim.db.exec("INSERT INTO IPV6_eigrp_info (int_name, eigrp_num, router_id, shut_down, ref)"
                        " VALUES (?, ?, ?, ?, ?)",
                        {interface, *as, p.router_id, p.shut_down, device});
        }
    } else if (words_are(sim, {"router-id"})) {
        const std::string id = typed_word(sim, 1);
        sim.db.exec("UPDATE IPV6_eigrp_info SET router_id = ? WHERE ref = ?", {id, device});
        sim.db.exec("UPDATE IPV6_OSPF_Info SET router_id = ? WHERE ref = ?", {id, device});
    } else if (words_are(sim, {"no", "shutdown"})) {
        sim.db.exec("UPDATE IPV6_eigrp_info SET shut_down = 1 WHERE ref = ?", {device});
    } else if (words_are(sim, {"ipv6", "router", "eigrp"})) {
        const auto as = typed_number(sim, 3);
        if (!as) return;
        if (sim.db.exec("UPDATE IPV6_eigrp_info SET eigrp_num = ? WHERE ref = ?", {*as, device}) == 0)
            sim.db.exec("INSERT INTO IPV6_eigrp_info (int_name, eigrp_num, ref) VALUES ('UA', ?, ?)", {*as, device});
    }
}

}  // namespace tw::sim
