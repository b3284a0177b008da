/*
 * Answers questions about devices and LANs by querying the simulator's database. Device variables
 * sit in a table with one row per variable and the devices as columns: variable_of reads from row
 * to column, and column_holding searches a row for the column with a value. Interface addresses
 * come from joining the device and address tables on the device number. begin_search writes the
 * source address into the shared search state, and host_gateways reads the search's current device
 * from it.
 */
#include "sim/core/lan_lookups.h"

#include "sim/app/sim.h"
#include "sim/core/numbers.h"

namespace tw::sim {

namespace {

// Table names come from sim.tables and cannot be bound as SQL parameters, so they are quoted into
// the statement; values are bound with "?".
std::string q(const std::string& t) { return db::quote_ident(t); }

}  // namespace

std::string switch_address(Sim& sim, const std::string& device) {
    const std::string a = variable_of(sim, "FastEthernet1_ip_address", device);
    return a == "UA" ? std::string() : a;
}

std::string get_own_address(Sim& sim) {
    const auto& in = sim.interp;
    if (in.cur_device_type == 2) return variable_of(sim, "FastEthernet1_ip_address", in.cur_device_name);
    if (in.cur_device_type != 3) return {};
    auto st = sim.db.query("SELECT i.ip FROM " + q(sim.tables.tbl_rout_dev) + " d JOIN " + q(sim.tables.tbl_route_ip) +
                               " i ON d.dev_no = i.ref WHERE d.dev_name = ? ORDER BY i.rowid LIMIT 1",
                           {in.cur_device_name});
    return st.next() ? st.text(0) : std::string();
}

std::string variable_of(Sim& sim, const std::string& variable, const std::string& device) {
    auto st = sim.db.query("SELECT * FROM " + q(sim.tables.tbl_routervariables) +
                               " WHERE Config_Variable = ? ORDER BY rowid LIMIT 1",
                           {variable});
    if (!st.next()) return {};
    // The device is a column name, so it is looked up in the result instead of being put into the
    // SQL. An unknown device gives a negative index and an empty answer.
    const int i = st.column_index(device);
    return i < 0 ? std::string() : st.text(i);
}

std::string column_holding(Sim& sim, const std::string& variable, const std::string& value) {
    auto st = sim.db.query("SELECT * FROM " + q(sim.tables.tbl_routervariables) +
                               " WHERE Config_Variable = ? ORDER BY rowid LIMIT 1",
                           {variable});
    if (!st.next()) return {};
    // The default lab keeps a pristine and a working column per device; only
    // the working one (the second of each pair) counts.
    const bool working = !sim.tables.is_default();
    // Column 0 is passed over in both cases. The default lab is searched at 2, 4, 6 and so on,
    // other labs at 1, 2, 3. The first match wins, and null cells are skipped so that they cannot
    // match an empty value.
    for (int i = working ? 1 : 2; i < st.column_count(); i += working ? 1 : 2)
        if (!st.is_null(i) && st.text(i) == value) return st.column_name(i);
    return {};
}

std::optional<std::string> begin_search(Sim& sim) {
    const auto words = core::split(sim.interp.cmd_line, ' ');
    // Without a second word the function returns before touching path_src_ip, which keeps its
    // earlier value. split keeps empty pieces, so the target is whatever stands between the first
    // and second space.
    if (words.size() < 2) return std::nullopt;
    sim.reach.path_src_ip = sim.interp.cur_device_type == 1 ? std::string() : get_own_address(sim);
    return words[1];
}

std::string device_of_hostname(Sim& sim, const std::string& hostname) {
    return column_holding(sim, "hostname", hostname);
}

std::vector<std::string> sw_master_devices(Sim& sim) {
    std::vector<std::string> out;
    auto st = sim.db.query("SELECT mast_dev FROM sw_riplist WHERE sub_dev = ? ORDER BY rowid", {sim.interp.cur_device_name});
    while (st.next()) out.push_back(st.text(0));
    return out;
}

std::vector<std::string> host_gateways(Sim& sim, const std::string& address) {
    std::vector<std::string> out;
    auto st = sim.db.query("SELECT master_ip FROM eth_iplist WHERE sub_ip = ? ORDER BY rowid", {address});
    while (st.next()) {
        const std::string gw = st.text(0);
        // A gateway on a translating router serves only that router itself.
        auto owner = sim.db.query("SELECT d.dev_name, n.nat_status FROM " + q(sim.tables.tbl_rout_dev) + " d JOIN " +
                                      q(sim.tables.tbl_route_ip) + " i ON d.dev_no = i.ref LEFT JOIN " +
                                      q(sim.tables.tbl_nat_dev) + " n ON n.dev_name = d.dev_name WHERE i.ip = ? "
                                      "ORDER BY i.rowid LIMIT 1",
                                  {gw});
        // A gateway address that no listed device owns is kept. The LEFT JOIN above also keeps
        // owners that have no row in the NAT table, so their name is still found.
        bool keep = true;
        if (owner.next()) keep = !db::truthy(owner.value(1)) || owner.text(0) == sim.reach.path_cur_device;
        if (keep) out.push_back(gw);
    }
    return out;
}

std::vector<std::string> device_addresses(Sim& sim, const std::string& device) {
    std::vector<std::string> out;
    auto st = sim.db.query("SELECT i.ip FROM " + q(sim.tables.tbl_rout_dev) + " d JOIN " + q(sim.tables.tbl_route_ip) +
                               " i ON d.dev_no = i.ref WHERE d.dev_name = ? ORDER BY i.rowid",
                           {device});
    while (st.next()) {
        const std::string ip = st.text(0);
        // "UA" and empty text mark an interface without a usable address, so the result can be
        // empty even for a device that has interfaces.
        if (!ip.empty() && ip != "UA") out.push_back(ip);
    }
    return out;
}

}  // namespace tw::sim
