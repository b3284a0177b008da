// The fourteen tables that exist twice: the working set, into which lab files
// are loaded, and the "_def" set holding the built-in default lab. Every query
// on one of them names it through the current TableSet, so one piece of code
// serves both sets.
#pragma once

#include <string>

namespace tw::db {
class Db;
}

namespace tw::sim {

struct TableSet {
    std::string tbl_routervariables;
    std::string tbl_rout_dev;
    std::string tbl_route_ip;
    std::string tbl_ospf_dev;
    std::string tbl_ospf_ip;
    std::string tbl_eigrp_dev;
    std::string tbl_eigrp_ip;
    std::string tbl_nat_dev;
    std::string tbl_nat_inout;
    std::string tbl_frame_device;
    std::string tbl_frame_ip;
    std::string tbl_frame_map;
    std::string tbl_bgp_dev;
    std::string tbl_bgp_ip;

    // True while the default lab's tables are current.
    bool is_default() const { return tbl_routervariables == "routervariables_def"; }
};

// Points every name at the working set (lab loads) or at the default set
// (the simulator window's load). Nothing assigns a single name.
void set_tablenames(TableSet& t);
void set_default_tablenames(TableSet& t);

// Appends to the current BGP tables a copy of the current routing view, the
// interfaces' state included.
void fill_bgp_tables(db::Db& db, const TableSet& t);
// Empties the current BGP tables, eigrp_asnum and dev_conntype, then refills
// the BGP tables from the routing view.
void reset_bgp_tables(db::Db& db, const TableSet& t);

}  // namespace tw::sim
