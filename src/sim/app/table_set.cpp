/*
 * Chooses which set of tables the queries use and rebuilds the BGP tables from the routing ones.
 * One of the two naming functions must run first, since the fill and the reset build their SQL
 * from the names held in the TableSet.
 */
#include "table_set.h"

#include "shared/db/db.h"

namespace tw::sim {

namespace {

void assign(TableSet& t, const std::string& suffix) {
    t.tbl_routervariables = "routervariables" + suffix;
    t.tbl_rout_dev = "rout_dev" + suffix;
    t.tbl_route_ip = "route_ip" + suffix;
    t.tbl_ospf_dev = "ospf_dev" + suffix;
    t.tbl_ospf_ip = "ospf_ip" + suffix;
    t.tbl_eigrp_dev = "eigrp_dev" + suffix;
    t.tbl_eigrp_ip = "eigrp_ip" + suffix;
    t.tbl_nat_dev = "nat_dev" + suffix;
    t.tbl_nat_inout = "nat_inout" + suffix;
    t.tbl_frame_device = "frame_device" + suffix;
    t.tbl_frame_ip = "frame_ip" + suffix;
    t.tbl_frame_map = "frame_map" + suffix;
    t.tbl_bgp_dev = "bgp_dev" + suffix;
    t.tbl_bgp_ip = "bgp_ip" + suffix;
}

}  // namespace

void set_tablenames(TableSet& t) { assign(t, ""); }
void set_default_tablenames(TableSet& t) { assign(t, "_def"); }

void fill_bgp_tables(db::Db& db, const TableSet& t) {
    db.exec("INSERT INTO " + t.tbl_bgp_dev + " (dev_no, dev_name) SELECT dev_no, dev_name FROM " +
            t.tbl_rout_dev + " ORDER BY rowid");
    // The join gives each interface row its device's dev_no as ref; an interface whose ref matches
    // no device is left out.
    db.exec("INSERT INTO " + t.tbl_bgp_ip +
            " (int_name, ip_add, mask_add, next_hop_devname, next_hop_intname, next_hopip, next_hopmask, int_status,"
            " ref) SELECT i.int_name, i.ip, i.mask, i.next_hop_devname, i.next_hop_intname, i.next_hopip,"
            " i.next_hopmask, i.int_status, d.dev_no FROM " +
            t.tbl_rout_dev + " d JOIN " + t.tbl_route_ip + " i ON i.ref = d.dev_no ORDER BY d.rowid, i.rowid");
}

void reset_bgp_tables(db::Db& db, const TableSet& t) {
    db.exec("DELETE FROM " + t.tbl_bgp_dev);
    db.exec("DELETE FROM " + t.tbl_bgp_ip);
    // This name and the next carry no suffix, so both tables are emptied whichever set is current.
    db.exec("DELETE FROM eigrp_asnum");
    db.exec("DELETE FROM dev_conntype");
    fill_bgp_tables(db, t);
}

}  // namespace tw::sim
