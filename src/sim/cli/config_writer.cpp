/*
 * Turns a matched command into stored device variables. write_matched_vars picks this writer or
 * the interface one; set_config_vars then fits the variable names to the selected interface,
 * checks a typed address and takes the first branch that suits the command, storing a constant or
 * the typed values. The order matters, since later steps compare the names as earlier ones left
 * them. The typed line, current device and reply are shared through the interpreter state.
 */
#include "sim/cli/config_writer.h"

#include "sim/app/sim.h"
#include "sim/core/config_store.h"
#include "sim/core/numbers.h"
#include "sim/interfaces/handlers.h"
#include "sim/ipv6/handlers.h"
#include "sim/routing/handlers.h"
#include "sim/switching/handlers.h"

namespace tw::sim {

using namespace core;

namespace {

bool text_is(const std::string& text, std::initializer_list<const char*> literals) {
    for (const char* lit : literals)
        if (same_ignoring_case(text, lit)) return true;
    return false;
}

void write_all_reversed(Sim& sim, const std::vector<std::string>& names, const std::string& value) {
    for (auto it = names.rbegin(); it != names.rend(); ++it) write_device_variable(sim, *it, value);
}

std::string word(const std::vector<std::string>& words, std::size_t i) {
    return i < words.size() ? words[i] : std::string();
}

// A device keeps one loopback. With loopback0 present, a request for loopback1 returns with no new
// row and no message; the console then finds loopback1 absent and reports it. A device with no
// int_device row is left alone in the same way.
void create_loopback(Sim& sim) {
    auto& in = sim.interp;
    auto idx = sim.db.query("SELECT \"index\" FROM int_device WHERE dev_name = ? ORDER BY rowid LIMIT 1",
                            {in.cur_device_name});
    if (!idx.next()) return;
    const std::int64_t index = idx.integer(0);
    auto has = sim.db.scalar("SELECT count(*) FROM int_det WHERE ref = ? AND int_name LIKE 'loopback%'", {index});
    if (has && std::get<std::int64_t>(*has) > 0) return;
    const std::string name = "loopback" + std::to_string(in.cur_loopback_num);
    sim.db.exec("INSERT INTO int_det (int_name, shutdown, line, prot, ref) VALUES (?, 'up', 'up', 'up', ?)",
                {name, index});
    for (const std::string& t : {sim.tables.tbl_route_ip, sim.tables.tbl_ospf_ip, sim.tables.tbl_eigrp_ip})
        sim.db.exec("INSERT INTO " + db::quote_ident(t) + " (int_name, int_status, ref) VALUES (?, -1, ?)",
                    {name, index});
    sim.db.exec("INSERT INTO IPV_Info (int_name, ref) VALUES (?, ?)", {name, index});
}

// The comparison is exact, so R1 and r1 are different names. The device's own column is not left
// out: typing its current name again is refused too.
bool hostname_taken(Sim& sim, const std::string& name) {
    auto st = sim.db.query("SELECT * FROM " + db::quote_ident(sim.tables.tbl_routervariables) +
                           " WHERE Config_Variable = 'hostname'");
    // In the default set each device also keeps its pristine value, which is
    // not a hostname in use: only the working columns count.
    const bool working = sim.tables.tbl_routervariables == "routervariables";
    while (st.next())
        for (int i = 0; i < st.column_count(); ++i)
            if ((working || i == 0 || i % 2 == 0) && !st.is_null(i) && st.text(i) == name) return true;
    return false;
}

void disconnect(Sim& sim, const std::vector<std::string>& names, const std::string& session) {
    const std::string table = db::quote_ident(sim.tables.tbl_routervariables);
    for (auto it = names.rbegin(); it != names.rend(); ++it) {
        std::int64_t rowid = 0;
        std::string column;
        {
            // The query sits in its own block so that it is finished before the update touches the
            // same table.
            auto st = sim.db.query("SELECT rowid, * FROM " + table +
                                       " WHERE Config_Variable = ? ORDER BY rowid LIMIT 1",
                                   {*it});
            if (!st.next()) continue;
            rowid = st.integer(0);
            // Column 0 is the rowid, so the search starts at 1; it stops at the first column
            // holding the session.
            for (int i = 1; i < st.column_count() && column.empty(); ++i)
                if (!st.is_null(i) && st.text(i) == session) column = st.column_name(i);
        }
        if (!column.empty())
            sim.db.exec("UPDATE " + table + " SET " + db::quote_ident(column) + " = 'nill' WHERE rowid = ?", {rowid});
    }
}

}  // namespace

void set_config_vars(Sim& sim, std::vector<std::string> names, const std::string& command_text) {
    auto& in = sim.interp;
    // 1. A host's address belongs to its one interface.
    if (in.cmd_words[0] == "ip" && in.cmd_words[1] == "address" && in.cur_device_type == 3) {
        in.cur_config_if = "ethernet0";
        in.cur_interface = "ethernet0";
    }
    // 2. Typed words and command words.
    const auto typed = split(in.cmd_line, ' ');
    // Empty placeholders leave blanks at the end, and with them the text would not equal the
    // literals compared below.
    std::string text = command_text;
    while (!text.empty() && text.back() == ' ') text.pop_back();
    const auto cmd = split(text, ' ');
    // 3. Interface prefix.
    if (in.cur_config_if != "nill") {
        // A switch's address variables keep the names the caller passed, so step 5 finds no added
        // prefix to replace.
        const bool unprefixed = in.cur_device_type == 2 &&
                                ((cmd.size() == 2 && cmd[0] == "ip" && cmd[1] == "address") ||
                                 (cmd.size() >= 3 && cmd[0] == "no" && cmd[1] == "ip" && cmd[2] == "address"));
        // With FastEthernet3 selected, shutdown becomes FastEthernet3_shutdown. With vlan1 on a
        // switch it becomes vlan1_shutdown, which step 5 turns into FastEthernet1_shutdown.
        if (!unprefixed)
            for (auto& n : names) n = in.cur_config_if + "_" + n;
    }
    // 4. Trunking mode over an interface range.
    const bool trunk = text_is(text, {"switchport mode trunk"});
    const bool access = text_is(text, {"switchport mode access"});
    // The last slot is included, slots outside the list are cut off and empty ones skipped: first
    // -1 and last 2 visit slots 0, 1 and 2, while a last of -1 visits none.
    auto for_range = [&](auto&& f) {
        const int slots = static_cast<int>(in.if_range_names.size());
        for (int i = std::max(0, in.if_range_first); i <= in.if_range_last && i < slots; ++i)
            if (!in.if_range_names[i].empty()) f(in.if_range_names[i]);
    };
    if (trunk || access) {
        const std::string mode = trunk ? "trunk" : "access";
        for_range([&](const std::string& port) { write_device_variable(sim, port + "_trunk_opmode", mode); });
        for_range([&](const std::string& port) { write_device_variable(sim, port + "_trunk_admode", mode); });
    }
    // 5. A switch's VLAN interface is its one management interface, whose
    // variables are those of FastEthernet1.
    if (in.cur_device_type == 2 && in.cur_config_if.rfind("vlan", 0) == 0)
        for (auto& n : names)
            if (n.rfind(in.cur_config_if + "_", 0) == 0) n = "FastEthernet1" + n.substr(in.cur_config_if.size());
    // 6. Address check.
    if (cmd.size() == 2 && cmd[0] == "ip" && cmd[1] == "address") {
        const std::string address = word(typed, 2), mask = word(typed, 3);
        if (int_ip_in_use(sim, address, in.cur_device_name, in.cur_config_if)) {
            in.cmd_output = "This address is already assigned.Please choose another Address";
            return;
        }
        if (in.cur_device_type == 3) set_int_address(sim, address, mask, in.cur_device_name, in.cur_config_if);
        add_eth_iplist(sim, address, mask);
    }
    // 7, 8.
    if (text_is(text, {"disconnect"})) disconnect(sim, names, word(typed, 1));
    if (text_is(text, {"ipv6 unicast-routing"})) {
        ipv6_unicast_routing_cmd(sim);
        // This command has no branch in step 9 and reaches the generic write; with the arguments
        // emptied, that loop stores nothing.
        in.cmd_args.fill("");
    }
    // 9. Special cases, first that applies.
    if (text_is(text, {"shutdown"})) {
        write_all_reversed(sim, names, "down");
    } else if (text_is(text, {"no shutdown"})) {
        write_all_reversed(sim, names, "up");
    } else if (text_is(text, {"ip routing", "login", "ipx routing", "cdp run", "cdp advertise-v2", "vtp pruning",
                              "snmp-server enable traps vtp", "switchport port-security", "interface loopback"})) {
        write_all_reversed(sim, names, "enable");
        if (text_is(text, {"interface loopback"})) create_loopback(sim);
    } else if (text_is(text, {"no switchport port-security"})) {
        clear_port_security(sim, names, device_column(sim).value_or(""));
    } else if (text_is(text, {"no ip domain-lookup", "no ip routing", "no cdp run"})) {
        write_all_reversed(sim, names, "disable");
    } else if (text_is(text, {"no banner motd", "no ip route", "no ip address", "no ip default-gateway"})) {
        for (auto it = names.rbegin(); it != names.rend(); ++it) {
            if (text_is(text, {"no ip address"})) {
                // Read before the write below, which may replace the address with "unassigned";
                // the eth_iplist row can be found only by the old address.
                const auto own = read_device_variable(sim, "FastEthernet1_ip_address");
                if (in.cur_device_type != 1 && own)
                    sim.db.exec("DELETE FROM eth_iplist WHERE sub_ip = ?", {*own});
            }
            write_device_variable(sim, *it, "unassigned");
        }
    } else if (trunk && in.cur_config_if != "nill") {
        write_all_reversed(sim, names, "trunk");
    } else if (text_is(text, {"no switchport mode"}) && in.cur_config_if != "nill") {
        for (auto it = names.rbegin(); it != names.rend(); ++it) {
            if (*it == in.cur_config_if + "_trunk_opmode") write_device_variable(sim, *it, "down");
            if (*it == in.cur_config_if + "_trunk_admode") write_device_variable(sim, *it, "dynamic desirable");
        }
    } else if (access && in.cur_config_if != "nill") {
        write_all_reversed(sim, names, "access");
    } else {
        if (text_is(text, {"hostname"}) && hostname_taken(sim, word(typed, 1))) {
            in.cmd_output = "this host name is already assigned";
            return;
        }
        // Generic write: the typed values in order, one per name.
        std::size_t slot = 0;
        for (std::string n : names) {
            if (slot >= in.cmd_args.size() || in.cmd_args[slot].empty()) continue;
            const std::string& value = in.cmd_args[slot];
            // Replaces the whole name, including an interface prefix added in step 3.
            if (text_is(text, {"ip default-gateway"})) n = "default_gateway";
            // The slot moves on only after a successful write. For names a, b, c and values 5 and
            // 7, if a does not take 5, then b gets 5 and c gets 7. An empty slot therefore ends
            // the storing for the remaining names.
            if (write_device_variable(sim, n, value)) ++slot;
        }
    }
    // 10. Closing steps.
    if (text_is(text, {"hostname"})) {
        // Taken from the stored variable, not the typed word, so the name shown in the prompt
        // follows what was really written.
        if (auto name = read_device_variable(sim, "hostname")) in.cur_hostname = *name;
    }
}

void write_matched_vars(Sim& sim, std::vector<std::string> names, const std::string& command_text,
                        const std::string& prompt_before) {
    // Without names nothing runs, the side effects in set_config_vars included.
    if (names.empty()) return;
    // Selecting another interface from an interface mode is a device-wide
    // command: its variables belong to the device, not to the interface left.
    if (sim.interp.cmd_words[0] == "interface") {
        // Must come before the call, or step 3 would put the old interface's name in front of the
        // variables.
        sim.interp.cur_config_if = "nill";
        return set_config_vars(sim, names, command_text);
    }
    // Device type 2 stays with the general writer even in these modes, because the steps for trunk
    // ranges and the VLAN interface are there.
    if ((prompt_before == "(config-if)#" || prompt_before == "(config-subif)#") && sim.interp.cur_device_type != 2)
        set_int_config_vars(sim, names, command_text);
    else
        set_config_vars(sim, names, command_text);
}

}  // namespace tw::sim
