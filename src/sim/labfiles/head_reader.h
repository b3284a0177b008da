// The head of a lab file (both dialects): the device section with every
// device's configuration variables, the picture path, and the three routing
// sections with the interface tables derived from them.
#pragma once

#include <string>

#include "sim/app/sim.h"
#include "sim/labfiles/lab_text.h"

namespace tw::sim::labfiles {

// Reads the head into the current table set. Precondition (set up by the
// load pipelines): the configuration-variables table holds the variable rows
// and no device column; device, int_device, int_det and the set's routing,
// NAT and frame-relay tables are empty.
void openfile(Sim& sim, const LabFile& file);

// Chooses every device's OSPF router id from its OSPF interface addresses.
void device_id_populate(Sim& sim);

// Fills in the far end's address of every linked interface of one view.
void next_hop_fill(db::Db& db, const std::string& dev_table, const std::string& int_table,
                   const std::string& ip_column = "ip", const std::string& mask_column = "mask");

// Every device of the set's routing device table gets a bridge row of
// default settings; no port priority of an earlier lab survives.
void rebuild_stp_rows(db::Db& db, const TableSet& t);

// One IPV_Info and one dhcp_info_tbl row per routing interface of every
// device, after emptying both tables; the IPv6 routing processes are emptied.
void rebuild_interface_info_rows(db::Db& db, const TableSet& t);
// An IPV_Info row for every routing interface that has none (a saved
// configuration whose IPv6 section lacks some interfaces).
void add_missing_ipv6_rows(db::Db& db, const TableSet& t);

}  // namespace tw::sim::labfiles
