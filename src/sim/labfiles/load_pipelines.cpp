/*
 * Replaces the lab held in Sim with one parsed lab file, through one of three step sequences of
 * the same shape: check the structure, select and empty the tables, read the head, read the body
 * sections, then derive rows and run-time state. The public load functions go through run_load,
 * which runs the matching sequence inside run_lab_operation and records path and reader at its
 * end. The steps hand data on through tables in sim.db and fields of sim, so order matters:
 * emptying comes before readers that add rows, and derived data after the rows it is built from.
 */
#include "sim/labfiles/load_pipelines.h"

#include "sim/core/console_text.h"
#include "sim/core/program_path.h"
#include "sim/interfaces/lan_tables.h"
#include "sim/interfaces/link_state.h"
#include "sim/labfiles/head_reader.h"
#include "sim/labfiles/lab_format.h"
#include "sim/labfiles/lab_operation.h"
#include "sim/labfiles/lab_sql.h"
#include "sim/labfiles/post_load.h"
#include "sim/labfiles/section_readers.h"

namespace tw::sim::labfiles {

namespace {

// These tables have fixed names and are emptied whichever table set is selected. A delete that
// fails here ends the load, unlike the ones in delcolumn, which are skipped.
void clear_lab_tables(Sim& sim) {
    for (const char* table :
         {"device", "vlan_info", "mac_addr", "port_security", "int_device", "int_det", "eth_iplist", "sw_riplist"})
        delete_all(sim.db, table);
}

// Adds one ARP row per addressed interface of the routing view and deletes nothing, so it counts
// on delcolumn having emptied ARP before. An interface without a MAC address gets an empty text
// instead of null.
void build_arp_from_routes(Sim& sim) {
    sim.db.exec("INSERT INTO ARP (int_name, ip_addr, mac_addr, ref) SELECT i.int_name, i.ip, coalesce(i.mac_addr, ''),"
                " i.ref FROM " +
                db::quote_ident(sim.tables.tbl_rout_dev) + " d JOIN " + db::quote_ident(sim.tables.tbl_route_ip) +
                " i ON d.dev_no = i.ref WHERE i.ip IS NOT NULL AND i.ip NOT IN ('UA', 'NA') COLLATE BINARY"
                " ORDER BY d.rowid, i.rowid");
}

// A picture in the program's "user" folder (where the designer exports) is
// drawn alone with device positions from devicenames. Only that folder
// counts: a home folder that happens to be called "user" does not.
void set_diagram_mode(Sim& sim, const std::string& picture) {
    sim.lab.diagram_from_coords = core::in_user_folder(sim.program_folder, picture);
}

// Resets what the console prints next; the current device is already set.
void finish_load(Sim& sim) {
    refresh_link_states(sim);
    sim.interp.cmd_output = "nill";
    // The console of the lab before (its prompt, a command half typed, a
    // page of output) would act on the new lab's first device.
    core::start_console(sim);
}

// Reading the file happens inside the operation too, so an unreadable file is reported like a
// failing step. Path and reader are recorded last, after the steps have passed. The bar is ended
// on success and on failure alike; as a file can fail before progress.begin, a sink must accept
// end() without a begin().
bool run_load(Sim& sim, const std::filesystem::path& path, ProgressSink& progress, const std::string& title,
              LabReader reader) {
    bool ok = run_lab_operation(sim, title, "The lab file " + path.string() + " could not be loaded.", [&] {
        LabFile file = read_lab_file(path);
        lab_reader_steps(reader)(sim, file, progress);
        sim.lab.loaded_lab_file = path.string();
        sim.lab.loaded_lab_reader = reader;
    });
    progress.end();
    return ok;
}

// An export file's lab text and body sections; the bar counts on from bar.
void read_export_body(Sim& sim, const LabFile& file, ProgressSink& progress, int bar) {
    using Reader = void (*)(Sim&, const LabFile&);
    // Five readers make five steps: started at 5 the bar reaches 9, started at 4 it reaches 8 and
    // load_exp_lab_steps sets 9 itself. subint_fromfile looks up parent interfaces in the
    // frame-relay tables, so those must hold the lab's rows by now.
    for (Reader r : {export_desc_fromfile, subint_fromfile, spanningtreeswmacaddr_fromfile, devcoordinates_fromfile,
                     devconntype_fromfile}) {
        r(sim, file);
        progress.step(bar++);
    }
    host_sections_fromexportfile(sim, file);
}

// The picture beside the export file, and its first device, whose host
// interfaces (as of every host) are up.
void choose_export_device(Sim& sim, const LabFile& file) {
    sim.lab.diagram_image_path = picture_path_from_file(file.path.string());
    select_first_device(sim);
    set_host_ints_up(sim);
}

// What an export file does not carry: ARP rows from the routing view, then
// the router-only interface detail and the LAN tables (bar 10 to 13).
void derive_export_tables(Sim& sim, ProgressSink& progress) {
    // Host addresses get ARP rows as well, because the routing view is not touched by
    // remove_switch_host_rows.
    build_arp_from_routes(sim);
    progress.step(10);
    remove_switch_host_rows(sim);
    progress.step(11);
    refresh_eth_iplist(sim, EthRefresh::AnyRouterEthernet);
    progress.step(12);
    build_sw_riplist(sim);
    progress.step(13);
}

}  // namespace

void delcolumn(Sim& sim) {
    const TableSet& t = sim.tables;
    // Swallows database errors only; any other exception still leaves delcolumn.
    auto attempt = [&](const std::function<void()>& statement) {
        try {
            statement();
        } catch (const db::Error&) {
            // Every statement is tried; one that fails is skipped.
        }
    };
    if (t.tbl_routervariables == "routervariables") {
        auto columns = sim.db.table_columns(t.tbl_routervariables);
        // Column 0 holds the variable names and stays. The list was fetched before the first drop,
        // so the indexes hold while columns disappear: with Config_Variable, R1 and S1, c = 1
        // drops R1 and c = 2 drops S1.
        for (std::size_t c = 1; c < columns.size(); ++c)
            attempt([&] { sim.db.drop_column(t.tbl_routervariables, columns[c].name); });
        for (const auto* table :
             {&t.tbl_rout_dev, &t.tbl_route_ip, &t.tbl_ospf_dev, &t.tbl_ospf_ip, &t.tbl_eigrp_dev, &t.tbl_eigrp_ip,
              &t.tbl_frame_device, &t.tbl_frame_ip, &t.tbl_frame_map, &t.tbl_bgp_dev, &t.tbl_bgp_ip})
            attempt([&] { delete_all(sim.db, *table); });
        attempt([&] { delete_all(sim.db, "eigrp_asnum"); });
        attempt([&] { delete_all(sim.db, t.tbl_nat_dev); });
        attempt([&] { delete_all(sim.db, t.tbl_nat_inout); });
    }
    // The readers of access_list, Ext_Aclist, ARP and nat_pool add rows without emptying their
    // table first, so they depend on these deletes.
    for (const char* table : {"access_list", "Ext_Aclist", "Namd_Aclist", "Namd_Aclist_Det", "Namd_Aclist_Group",
                              "staticroutedet", "ARP", "nat_pool", "nat_traffic", "rout_map_tbl", "bgp_negtbl",
                              "redist_tbl"})
        attempt([&] { delete_all(sim.db, table); });
}

// Copying in rowid order gives the variables the order of the template, and write_lab_head repeats
// that order when the lab is saved.
void rebuild_config_table(Sim& sim) {
    create_config_table(sim.db, sim.tables.tbl_routervariables, {});
    sim.db.exec("INSERT INTO " + db::quote_ident(sim.tables.tbl_routervariables) +
                " (Config_Variable) SELECT Config_Variable FROM config_template ORDER BY rowid");
}

void select_first_device(Sim& sim) {
    const std::string& table = sim.tables.tbl_routervariables;
    auto columns = sim.db.table_columns(table);
    if (columns.size() < 2) return;  // a lab without devices keeps the current device
    InterpreterState& in = sim.interp;
    // Column 0 is Config_Variable, so the first device is column 1. The column's name is the
    // device name; the hostname is a value inside it and may differ.
    const std::string& device = columns[1].name;
    auto hostname = sim.db.scalar("SELECT " + db::quote_ident(device) + " FROM " + db::quote_ident(table) +
                                      " WHERE Config_Variable = 'hostname' ORDER BY rowid LIMIT 1");
    in.cur_hostname = hostname ? db::to_text(*hostname) : std::string();
    in.cur_device_name = device;
    auto s = sim.db.query("SELECT \"index\", Dev_cat FROM device WHERE Device_Name = ? ORDER BY rowid LIMIT 1", {device});
    if (s.next()) {
        in.cur_device_type = static_cast<int>(s.integer(0));
        in.cur_dev_cat = s.text(1);
    }
}

// Both kinds of slash end the folder part, which is split off first so that a dot in a folder name
// is not taken for an extension. "labs.old/net.v2.exp" gives "labs.old/net.v2.jpg", and a name
// without a dot just gets ".jpg" added.
std::string picture_path_from_file(const std::string& path) {
    std::size_t cut = path.find_last_of("\\/");
    std::string folder = cut == std::string::npos ? std::string() : path.substr(0, cut + 1);
    std::string name = cut == std::string::npos ? path : path.substr(cut + 1);
    std::size_t dot = name.rfind('.');
    if (dot != std::string::npos) name.erase(dot);
    return folder + name + ".jpg";
}

void load_config_steps(Sim& sim, const LabFile& file, ProgressSink& progress) {
    // Comes before the first change, so a malformed file is turned down while the tables still
    // hold the lab before.
    check_structure(file, Dialect::Config);
    progress.begin(20);
    // Must precede the steps below that take their table names from sim.tables.
    set_tablenames(sim.tables);
    clear_lab_tables(sim);
    // delcolumn skips a failing delete; here it ends the load, since framemap_fromfile adds to
    // whatever the table holds.
    delete_all(sim.db, sim.tables.tbl_frame_map);
    rebuild_config_table(sim);
    progress.step(1);
    delcolumn(sim);
    progress.step(2);
    openfile(sim, file);
    device_id_populate(sim);
    progress.step(3);
    select_first_device(sim);
    progress.step(4);
    using Reader = void (*)(Sim&, const LabFile&);
    // Five readers take 5 to 9, the row removal 10, the next group of eight shares 11, the
    // following eight take 12 to 19, and the final step is 20, the maximum given to begin. A
    // reader added to a list with its own step shifts this sum.
    int bar = 5;
    for (Reader r : {net_des_fromfile, vlanadd_fromfile, macadd_fromfile, port_security_fromfile, framemap_fromfile}) {
        r(sim, file);
        progress.step(bar++);
    }
    // Has to come before intdev_fromfile, which updates existing int_device rows and inserts none,
    // so the rows taken out here do not come back from that section.
    remove_switch_host_rows(sim);
    progress.step(bar++);
    for (Reader r : {intdev_fromfile, intdet_fromfile, vlink_fromfile, nat_device_fromfile, natmap_fromfile,
                     acclist_fromfile, ExtAclistfromfile, mac_add_from_fileforrouter})
        r(sim, file);
    progress.step(bar++);
    for (Reader r : {IPv6info_fromfile, DHCPinfo_fromfile, bgpinfo_fromfile, bgpneginfo_fromfile,
                     routeredistinfo_fromfile, devcoordinates_fromconfigfile, eigrpasnum_fromfile,
                     deviceconntype_fromfile}) {
        r(sim, file);
        progress.step(bar++);
    }
    exppathfromfile(sim, file);
    static_routes_fromfile(sim, file);
    route_maps_fromfile(sim, file);
    host_sections_fromconfigfile(sim, file);
    natpool_fromfile(sim, file);
    named_acls_fromfile(sim, file);
    refresh_eth_iplist(sim, EthRefresh::AnyRouterEthernet);
    progress.step(bar);
    build_sw_riplist(sim);
    // Has the last word over the flag that devcoordinates_fromconfigfile set from the number of
    // stored positions.
    set_diagram_mode(sim, sim.lab.diagram_image_path);
    // Rewrites stored values, so it follows the readers of int_det and the frame map.
    read_other_frame_relay_types_as_native(sim);
    rebuild_taken_addresses(sim);
    finish_load(sim);
}

void open_exported_file_steps(Sim& sim, const LabFile& file, ProgressSink& progress) {
    check_structure(file, Dialect::Export);
    // Steps 1 to 4 are counted here, 5 to 9 in read_export_body and 10 to 13 in
    // derive_export_tables.
    progress.begin(14);
    progress.step(1);
    set_tablenames(sim.tables);
    clear_lab_tables(sim);
    rebuild_config_table(sim);
    progress.step(2);
    delcolumn(sim);
    progress.step(3);
    openfile(sim, file);
    device_id_populate(sim);
    progress.step(4);
    read_export_body(sim, file, progress, 5);
    choose_export_device(sim, file);
    derive_export_tables(sim, progress);
    fill_bgp_tables(sim.db, sim.tables);
    read_other_frame_relay_types_as_native(sim);
    rebuild_taken_addresses(sim);
    // Set whatever folder the file lies in, where load_config_steps asks set_diagram_mode.
    sim.lab.diagram_from_coords = true;
    finish_load(sim);
}

void load_exp_lab_steps(Sim& sim, const LabFile& file, ProgressSink& progress) {
    check_structure(file, Dialect::Export);
    sim.protocols.taken_addresses.clear();
    sim.protocols.redistributed.clear();
    progress.begin(20);
    progress.step(1);
    sim.lab.lab_description = " ";
    set_tablenames(sim.tables);
    clear_lab_tables(sim);
    // rebuild_taken_addresses reads dhcp_info_tbl near the end, so leases of the lab before must
    // be gone by then.
    delete_all(sim.db, "IPV_Info");
    delete_all(sim.db, "dhcp_info_tbl");
    rebuild_config_table(sim);
    delcolumn(sim);
    progress.step(2);
    openfile(sim, file);
    progress.step(3);
    read_export_body(sim, file, progress, 4);
    expbgpinfo_fromfile(sim, file);
    choose_export_device(sim, file);
    progress.step(9);
    derive_export_tables(sim, progress);
    read_other_frame_relay_types_as_native(sim);
    rebuild_taken_addresses(sim);
    sim.lab.diagram_from_coords = false;
    finish_load(sim);
    progress.step(14);
}

// Config, like a value outside the enumeration, ends at the last return, so the result is never
// null. With no default label, compilers can warn when an enumerator is added and not handled.
LabSteps lab_reader_steps(LabReader reader) {
    switch (reader) {
        case LabReader::Exported: return open_exported_file_steps;
        case LabReader::BrowserExported: return load_exp_lab_steps;
        case LabReader::Config: break;
    }
    return load_config_steps;
}

bool load_exp_lab(Sim& sim, const std::filesystem::path& path, ProgressSink& progress) {
    return run_load(sim, path, progress, "Load Lab Failure", LabReader::BrowserExported);
}

bool load_config(Sim& sim, const std::filesystem::path& path, ProgressSink& progress) {
    return run_load(sim, path, progress, "Load Config", LabReader::Config);
}

bool open_exported_file(Sim& sim, const std::filesystem::path& path, ProgressSink& progress) {
    return run_load(sim, path, progress, "Open Exported File", LabReader::Exported);
}

}  // namespace tw::sim::labfiles
