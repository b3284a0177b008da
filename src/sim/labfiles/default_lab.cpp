/*
 * Puts the simulator back to its built-in lab inside the live database. State tables are emptied
 * and the device and interface lists copied again from their "_def" tables, while the routing
 * interface tables keep their rows and have their values overwritten. Only then is the current
 * device chosen, since that reads the restored rows, and the derived lists, link states and
 * spanning tree rows follow. The whole sequence runs as one lab operation, which gives the caller
 * a success flag.
 */
#include "sim/labfiles/default_lab.h"

#include "sim/interfaces/lan_tables.h"
#include "sim/interfaces/link_state.h"
#include "sim/labfiles/head_reader.h"
#include "sim/labfiles/lab_operation.h"
#include "sim/labfiles/lab_sql.h"
#include "sim/labfiles/post_load.h"

namespace tw::sim::labfiles {

// Tables whose rows are all dropped on a reset. "device", "int_device" and "int_det" are refilled
// from their definitions straight after; the per-protocol interface tables are absent because
// their rows are reset in place.
std::vector<std::string> reset_tables(const TableSet& t) {
    return {
    "device", "vlan_info", "mac_addr", "port_security", t.tbl_frame_map, "int_device", "int_det",
    "eth_iplist", "sw_riplist", "access_list", "Ext_Aclist", "Namd_Aclist", "Namd_Aclist_Det", "staticroutedet",
    "ARP", "IPV_Info", "dhcp_info_tbl", "IPV6_OSPF_Info", "IPV6_rip_info", "IPV6_riprouter_info", "IPV6_eigrp_info",
    "stp_info", "stp_portinfo", "switch_macaddr", "nat_pool", "nat_traffic", "bgp_negtbl", "rout_map_tbl", "redist_tbl",
    "pcipv4prop", "pcwirelessconf", "accpoint_setup_autoconfdhcp", "accpoint_setup_staticip", "accpoint_wireless",
    "dhcpserver_tbl", "Namd_Aclist_Group"};
}

namespace {

// The device whose interfaces start up after a reset.
constexpr std::int64_t kStartsUp = 4;

// Blanks every interface row of one table to the unconfigured values: "UA" for text, -1 for no
// access list or area. The two flags extend the SET list with columns that not every caller
// resets, so a flag may be passed only for a table that has those columns.
void reset_interfaces(db::Db& db, const std::string& table, bool with_mac, bool with_areas) {
    const std::string t = db::quote_ident(table);
    db.exec("UPDATE " + t +
            " SET nw_protocol = 'd', ip = 'UA', mask = 'UA', next_hopip = 'UA', next_hopmask = 'UA', nwnum = 'UA',"
            " metric = 0, int_status = 0, in_acl_num = -1, out_acl_num = -1, nat_outside_int = 0" +
            std::string(with_mac ? ", mac_addr = 'UA'" : "") +
            std::string(with_areas ? ", int_area_num = -1, nxt_int_area_num = -1" : ""));
    // Must follow the update above, which has just put every interface down.
    db.exec("UPDATE " + t + " SET int_status = 1 WHERE ref = ?", {kStartsUp});
    db.exec("DELETE FROM " + t + " WHERE int_name LIKE 'loopback%'");
}

// Picks the device the session starts on and the window caption. With neither single-device flag
// set it is the first working column of the variables table; otherwise it is a fixed name, and
// router_only wins if both flags are set.
void choose_current_device(Sim& sim) {
    InterpreterState& in = sim.interp;
    WindowState& w = sim.window;
    if (!w.router_only && !w.switch_only) {
        w.cmdOpenExp_enabled = w.Command2_enabled = w.Command5_enabled = true;
        w.caption = "Kestrix";
        w.Command6_enabled = true;
        // The first device's working column.
        auto columns = sim.db.table_columns(sim.tables.tbl_routervariables);
        // Column 2 is the first working column, and its name doubles as the device name. With
        // fewer columns the current device stays as it was.
        if (columns.size() > 2) {
            const std::string& device = columns[2].name;
            auto v = sim.db.scalar("SELECT " + db::quote_ident(device) + " FROM " +
                                       db::quote_ident(sim.tables.tbl_routervariables) +
                                       " WHERE Config_Variable = 'HostName' ORDER BY rowid LIMIT 1");
            // A missing HostName row gives an empty host name, though the device name is still
            // set.
            in.cur_hostname = v ? db::to_text(*v) : std::string();
            in.cur_device_name = device;
            in.saved_hostname = in.cur_hostname;
            in.saved_device_name = in.cur_device_name;
        }
    } else if (w.router_only) {
        in.cur_hostname = in.cur_device_name = "R1";
        in.cur_device_type = 1;
        w.caption = "Router Simulator";
    } else {
        in.cur_hostname = in.cur_device_name = "2950";
        in.cur_device_type = 2;
        w.caption = "Switch Simulator";
    }
    auto s = sim.db.query("SELECT \"index\", Dev_cat FROM device WHERE Device_Name = ? ORDER BY rowid LIMIT 1",
                          {in.cur_device_name});
    // The device table overrides the type assigned above; a name with no row there keeps that type
    // and the earlier category.
    if (s.next()) {
        in.cur_device_type = static_cast<int>(s.integer(0));
        in.cur_dev_cat = s.text(1);
    }
}

}  // namespace

void set_default_steps(Sim& sim) {
    const TableSet& t = sim.tables;
    db::Db& db = sim.db;
    sim.protocols.vtp_config_revision = 0;
    sim.protocols.rip_version = 0;
    for (const auto& table : reset_tables(t)) delete_all(db, table);
    // Rowid order carries the definition order over. The switch MAC addresses at the end are
    // numbered from these rowids: rowid 7 ends in 07, rowid 12 in 12.
    db.exec("INSERT INTO device (\"index\", Dev_cat, Device_Name) SELECT \"index\", Dev_cat, Device_Name FROM device_def"
            " ORDER BY rowid");

    // Each working column gets its device's pristine values.
    auto columns = db.table_columns(t.tbl_routervariables);
    std::string sets;
    // Columns after the first come in pairs, pristine then working. With five columns, p = 1
    // copies column 1 into 2 and p = 3 copies 3 into 4; a last column without a partner is left
    // alone.
    for (std::size_t p = 1; p + 1 < columns.size(); p += 2)
        sets += std::string(sets.empty() ? "" : ", ") + db::quote_ident(columns[p + 1].name) + " = " +
                db::quote_ident(columns[p].name);
    // An empty SET list would be invalid SQL.
    if (!sets.empty()) db.exec("UPDATE " + db::quote_ident(t.tbl_routervariables) + " SET " + sets);

    reset_interfaces(db, t.tbl_route_ip, true, false);
    db.exec("DELETE FROM " + db::quote_ident(t.tbl_route_ip) + " WHERE \"index\" = 0");
    reset_interfaces(db, t.tbl_ospf_ip, false, true);
    db.exec("UPDATE " + db::quote_ident(t.tbl_ospf_dev) + " SET device_id = 'UA'");
    db.exec("DELETE FROM " + db::quote_ident(t.tbl_ospf_ip) + " WHERE \"index\" = 0");
    reset_interfaces(db, t.tbl_eigrp_ip, false, false);
    const std::string bgp = db::quote_ident(t.tbl_bgp_ip);
    // BGP needs its own statement: its address columns are ip_add and mask_add, and it also resets
    // the AS number and puts local preference back to 100.
    db.exec("UPDATE " + bgp +
            " SET nw_protocol = 'd', ip_add = 'UA', mask_add = 'UA', next_hopip = 'UA', next_hopmask = 'UA',"
            " as_number = 0, metric = 0, int_status = 0, local_pref = 100");
    db.exec("UPDATE " + bgp + " SET int_status = 1 WHERE ref = ?", {kStartsUp});
    // This table is not in the reset_tables list, so it is emptied separately.
    delete_all(db, t.tbl_nat_inout);
    db.exec("DELETE FROM " + db::quote_ident(t.tbl_eigrp_ip) + " WHERE \"index\" = 0");

    db.exec("INSERT INTO int_device (\"index\", dev_name) SELECT \"index\", dev_name FROM int_device_def ORDER BY rowid");
    auto det = db.table_columns("int_det_def");
    // The ref values are taken from the twenty-fifth column by position, not by name, so the count
    // is checked before indexing. Reordering the columns of int_det_def would silently change what
    // is copied.
    if (det.size() < 25) throw db::Error("int_det_def has fewer than 25 columns");
    db.exec("INSERT INTO int_det (\"index\", int_name, ref) SELECT \"index\", int_name, " +
            db::quote_ident(det[24].name) + " FROM int_det_def ORDER BY rowid");

    // Reads the device rows and the working HostName values, so both must be restored by now.
    choose_current_device(sim);
    refresh_eth_iplist(sim, EthRefresh::AddressedRouterEthernet);
    build_sw_riplist(sim);
    rebuild_interface_info_rows(db, t);
    rebuild_taken_addresses(sim);
    refresh_link_states(sim);
    // The built-in lab's switches are bridges like those of a loaded lab.
    rebuild_stp_rows(db, t);
    // Their base MAC addresses are fixed, so that the random addresses drawn
    // later are the same whether or not the built-in lab was shown first.
    db.exec("INSERT INTO switch_macaddr (dev_name, mac_addr) SELECT Device_Name, '00A0.c914.b0' || "
            "substr('0' || (rowid % 100), -2) FROM device WHERE \"index\" = 2 ORDER BY rowid");
}

bool set_default(Sim& sim) {
    return run_lab_operation(sim, "Default lab", "The default lab could not be restored.",
                             [&] { set_default_steps(sim); });
}

// Replaces only the description text. Resetting the lab does not call this, so a caller that wants
// both must ask for both.
void set_default_labdesc(Sim& sim) {
    sim.lab.lab_description =
        std::string("The default lab consists of DHCP Server (SR1), wireless access point (AP1), Ethernet enabled "
                    "work stations") +
        " (WS1, WS2), wireless workstations (WS3 through WS6), 2950 Switch (SW1), 2501 Router (R1). " +
        "All these devices are configurable by clicking on the icon. The default lab provides a plat form to begin "
        "exploring" +
        " various configuration options. Note that a user will be able to configure his/her own lab using Designer "
        "module after " +
        "gaining some practice using lab exercises." + "#Small Business Networking Practice Lab";
}

}  // namespace tw::sim::labfiles
