// A device's restart without saving: the whole lab is read again inside a
// savepoint, the device's rows are copied out of that reading, the savepoint
// is rolled back, and the copies replace the device's rows. Reading the lab
// whole keeps one reader for every section (clock rates, access lists,
// VLANs ...), and rolling it back leaves every other device as it was.
#include "sim/labfiles/device_restart.h"

#include <optional>
#include <vector>

#include "sim/core/config_store.h"
#include "sim/interfaces/lan_tables.h"
#include "sim/labfiles/default_lab.h"
#include "sim/labfiles/lab_text.h"
#include "sim/labfiles/load_pipelines.h"
#include "sim/labfiles/post_load.h"

namespace tw::sim::labfiles {

namespace {

using db::quote_ident;

// How a table's rows name the device they belong to.
enum class Key {
    Number,        // its device number, the dev_no of the routing device table
    Name,          // its name
    DetailIndex,   // the index of its int_device row (interface details)
    FrameIndex,    // the index of one of its frame-relay interface rows
};

struct DeviceTable {
    std::string table;
    std::string column;
    Key key;
};

// Every table in which a device's configuration lives. The MAC address table
// and the port-security addresses name no device; they stay as they are.
std::vector<DeviceTable> device_tables(const TableSet& t) {
    std::vector<DeviceTable> tables;
    for (const std::string* dev : {&t.tbl_rout_dev, &t.tbl_ospf_dev, &t.tbl_eigrp_dev, &t.tbl_bgp_dev,
                                   &t.tbl_frame_device, &t.tbl_nat_dev})
        tables.push_back({*dev, "dev_no", Key::Number});
    for (const std::string* rows : {&t.tbl_route_ip, &t.tbl_ospf_ip, &t.tbl_eigrp_ip, &t.tbl_bgp_ip, &t.tbl_frame_ip,
                                    &t.tbl_nat_inout})
        tables.push_back({*rows, "ref", Key::Number});
    const std::pair<const char*, const char*> numbered[] = {
        {"IPV_Info", "ref"},         {"dhcp_info_tbl", "ref"},         {"ARP", "ref"},
        {"access_list", "ref_devce"}, {"Ext_Aclist", "ref_device"},     {"Namd_Aclist", "ref_dev"},
        {"Namd_Aclist_Group", "ref_dev"}, {"Namd_Aclist_Det", "ref_dev"}, {"nat_pool", "dev_ref"},
        {"nat_traffic", "ref"},       {"eigrp_asnum", "dev_no"},        {"staticroutedet", "refdev"},
        {"redist_tbl", "ref"},        {"bgp_negtbl", "ref"},            {"rout_map_tbl", "ref"},
        {"IPV6_rip_info", "ref"},     {"IPV6_riprouter_info", "ref"},   {"IPV6_OSPF_Info", "ref"},
        {"IPV6_eigrp_info", "ref"},   {"vlan_info", "ref_dev"},         {"stp_info", "devnum"},
        {"stp_portinfo", "devnum"}};
    for (const auto& [table, column] : numbered) tables.push_back({table, column, Key::Number});
    tables.push_back({"int_device", "dev_name", Key::Name});
    tables.push_back({"int_det", "ref", Key::DetailIndex});
    tables.push_back({t.tbl_frame_map, "ref", Key::FrameIndex});
    return tables;
}

// The values that name the device in each kind of key.
struct DeviceKeys {
    std::vector<db::Value> number, name, detail, frame;

    DeviceKeys(Sim& sim, const std::string& device) {
        name.emplace_back(device);
        const auto& t = sim.tables;
        if (auto no = sim.db.scalar("SELECT dev_no FROM " + quote_ident(t.tbl_rout_dev) +
                                        " WHERE dev_name = ? ORDER BY rowid LIMIT 1",
                                    {device}))
            number.push_back(*no);
        auto details = sim.db.query("SELECT \"index\" FROM int_device WHERE dev_name = ? ORDER BY rowid", {device});
        while (details.next()) detail.push_back(details.value(0));
        if (number.empty()) return;
        auto frames = sim.db.query("SELECT \"index\" FROM " + quote_ident(t.tbl_frame_ip) + " WHERE ref = ?", number);
        while (frames.next()) frame.push_back(frames.value(0));
    }

    const std::vector<db::Value>& of(Key key) const {
        switch (key) {
            case Key::Name: return name;
            case Key::DetailIndex: return detail;
            case Key::FrameIndex: return frame;
            case Key::Number: break;
        }
        return number;
    }
};

std::string where_in(const std::string& column, std::size_t values) {
    std::string marks;
    for (std::size_t i = 0; i < values; ++i) marks += i == 0 ? "?" : ", ?";
    return " WHERE " + quote_ident(column) + " IN (" + marks + ")";
}

struct TableRows {
    std::string table;
    std::vector<std::string> columns;          // rowid first
    std::vector<std::vector<db::Value>> rows;
};

// A neighbour's record of the device's address at the far end of its cable.
struct FarEnd {
    std::string table;
    std::int64_t rowid = 0;
    db::Value ip, mask;
};

// What the lab gives the device.
struct DeviceCopy {
    std::vector<TableRows> tables;
    std::vector<std::pair<std::string, db::Value>> variables;  // by Config_Variable
    std::vector<FarEnd> far_ends;
};

DeviceCopy copy_device(Sim& sim, const std::string& device) {
    DeviceCopy copy;
    const DeviceKeys keys(sim, device);
    for (const DeviceTable& d : device_tables(sim.tables)) {
        const auto& values = keys.of(d.key);
        if (values.empty()) continue;
        TableRows rows{d.table, {}, {}};
        auto st = sim.db.query("SELECT rowid, * FROM " + quote_ident(d.table) + where_in(d.column, values.size()) +
                                   " ORDER BY rowid",
                               values);
        while (st.next()) {
            if (rows.columns.empty())
                for (int i = 0; i < st.column_count(); ++i) rows.columns.push_back(st.column_name(i));
            std::vector<db::Value> row;
            for (int i = 0; i < st.column_count(); ++i) row.push_back(st.value(i));
            rows.rows.push_back(std::move(row));
        }
        copy.tables.push_back(std::move(rows));
    }
    if (const auto column = core::column_of(sim, device)) {
        auto st = sim.db.query("SELECT Config_Variable, " + quote_ident(*column) + " FROM " +
                               quote_ident(sim.tables.tbl_routervariables) + " ORDER BY rowid");
        while (st.next()) copy.variables.emplace_back(st.text(0), st.value(1));
    }
    const auto& t = sim.tables;
    for (const std::string* view : {&t.tbl_route_ip, &t.tbl_ospf_ip, &t.tbl_eigrp_ip, &t.tbl_bgp_ip}) {
        auto st = sim.db.query("SELECT rowid, next_hopip, next_hopmask FROM " + quote_ident(*view) +
                                   " WHERE next_hop_devname = ?",
                               {device});
        while (st.next()) copy.far_ends.push_back({*view, st.integer(0), st.value(1), st.value(2)});
    }
    return copy;
}

// A row keeps the place the lab gave it where that place is free, so the
// device's rows stand in their usual order among the others.
void insert_row(db::Db& db, const TableRows& rows, const std::vector<db::Value>& row) {
    const bool place_free = !db.scalar("SELECT 1 FROM " + quote_ident(rows.table) + " WHERE rowid = ?", {row[0]});
    std::string names, marks;
    for (std::size_t i = place_free ? 0 : 1; i < rows.columns.size(); ++i) {
        names += (names.empty() ? "" : ", ") + (i == 0 ? std::string("rowid") : quote_ident(rows.columns[i]));
        marks += marks.empty() ? "?" : ", ?";
    }
    std::vector<db::Value> values(row.begin() + (place_free ? 0 : 1), row.end());
    db.exec("INSERT INTO " + quote_ident(rows.table) + " (" + names + ") VALUES (" + marks + ")", values);
}

void put_back(Sim& sim, const std::string& device, const DeviceCopy& copy) {
    const DeviceKeys keys(sim, device);
    const auto tables = device_tables(sim.tables);
    for (const DeviceTable& d : tables) {
        const auto& values = keys.of(d.key);
        if (!values.empty())
            sim.db.exec("DELETE FROM " + quote_ident(d.table) + where_in(d.column, values.size()), values);
    }
    for (const TableRows& rows : copy.tables)
        for (const auto& row : rows.rows) insert_row(sim.db, rows, row);
    if (const auto column = core::column_of(sim, device))
        for (const auto& [variable, value] : copy.variables)
            sim.db.exec("UPDATE " + quote_ident(sim.tables.tbl_routervariables) + " SET " + quote_ident(*column) +
                            " = ? WHERE Config_Variable = ?",
                        {value, variable});
    for (const FarEnd& f : copy.far_ends)
        sim.db.exec("UPDATE " + quote_ident(f.table) + " SET next_hopip = ?, next_hopmask = ? WHERE rowid = ?",
                    {f.ip, f.mask, f.rowid});
}

// Reads the lab whole into the current table set.
void read_lab_again(Sim& sim) {
    if (sim.tables.is_default()) return set_default_steps(sim);
    const LabFile file = read_lab_file(sim.lab.loaded_lab_file);
    NoProgress progress;
    lab_reader_steps(sim.lab.loaded_lab_reader)(sim, file, progress);
}

// The reading changes the current device, the console and the lab's
// run-time lists as a load does: none of that is kept, whether the reading
// succeeds or fails.
class StateKept {
public:
    explicit StateKept(Sim& sim)
        : sim_(sim), interp_(sim.interp), console_(sim.console), lab_(sim.lab), protocols_(sim.protocols),
          window_(sim.window) {}
    ~StateKept() {
        sim_.interp = interp_;
        sim_.console = console_;
        sim_.lab = lab_;
        sim_.protocols = protocols_;
        sim_.window = window_;
    }
    StateKept(const StateKept&) = delete;
    StateKept& operator=(const StateKept&) = delete;

private:
    Sim& sim_;
    const InterpreterState interp_;
    const ConsoleState console_;
    const LabState lab_;
    const ProtocolState protocols_;
    const WindowState window_;
};

}  // namespace

void restart_device_from_lab(Sim& sim, std::string device) {
    DeviceCopy copy;
    {
        // Nor is any table the reading rewrote.
        const StateKept kept(sim);
        const auto undo = [&] {
            sim.db.exec("ROLLBACK TO device_restart");
            sim.db.exec("RELEASE device_restart");
        };
        sim.db.exec("SAVEPOINT device_restart");
        try {
            read_lab_again(sim);
            copy = copy_device(sim, device);
        } catch (...) {
            undo();
            throw;
        }
        undo();
    }
    put_back(sim, device, copy);
    // What is worked out from the interfaces' addresses follows them.
    refresh_eth_iplist(sim, sim.tables.is_default() ? EthRefresh::AddressedRouterEthernet : EthRefresh::AnyRouterEthernet);
    build_sw_riplist(sim);
    rebuild_taken_addresses(sim);
}

}  // namespace tw::sim::labfiles
