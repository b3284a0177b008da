// The readers of a lab file's body sections. Each finds its own section from
// the top of the file, as the format requires, and stores what it holds:
// - position readers add one row per record (or update the rows of a device)
//   column by column in the table's own order;
// - table-replacing readers empty their table and store one row per record;
// - the BGP reader reads section rows told apart by their place.
// Every reader runs inside a load after the working set is selected.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

#include "sim/app/sim.h"
#include "sim/labfiles/lab_format.h"
#include "sim/labfiles/lab_text.h"

namespace tw::sim::labfiles {

// Generic readers. end_marker empty: the section runs to the end of the file.
void read_rows_by_position(Sim& sim, const LabFile& file, std::string_view section, std::string_view end_marker,
                           const std::string& table);
void read_rows_by_device(Sim& sim, const LabFile& file, std::string_view section, std::string_view end_marker,
                         const std::string& table, std::size_t first_position);
// How a table-replacing reader takes an empty line in a number column: as 0,
// or as the column's default, so that a value that was absent when saved is
// absent again after the load.
enum class EmptyNumber { Zero, Default };
void replace_table_from_section(Sim& sim, const LabFile& file, std::string_view section,
                                std::initializer_list<std::string_view> end_markers, const std::string& table,
                                Dialect dialect, EmptyNumber empty_number = EmptyNumber::Zero);
void read_bgp_section(Sim& sim, const LabFile& file, std::string_view end_marker, Dialect dialect);

// Config file, position readers.
void net_des_fromfile(Sim& sim, const LabFile& file);
void vlanadd_fromfile(Sim& sim, const LabFile& file);
void macadd_fromfile(Sim& sim, const LabFile& file);
void port_security_fromfile(Sim& sim, const LabFile& file);
void framemap_fromfile(Sim& sim, const LabFile& file);
void intdev_fromfile(Sim& sim, const LabFile& file);
void intdet_fromfile(Sim& sim, const LabFile& file);
void vlink_fromfile(Sim& sim, const LabFile& file);
void nat_device_fromfile(Sim& sim, const LabFile& file);
void natmap_fromfile(Sim& sim, const LabFile& file);
void acclist_fromfile(Sim& sim, const LabFile& file);
void ExtAclistfromfile(Sim& sim, const LabFile& file);
void mac_add_from_fileforrouter(Sim& sim, const LabFile& file);
void exppathfromfile(Sim& sim, const LabFile& file);
void natpool_fromfile(Sim& sim, const LabFile& file);
void named_acls_fromfile(Sim& sim, const LabFile& file);

// Config file, table-replacing readers and BGP.
// IPV_Info and, where the file has them, the IPv6 routing processes.
void IPv6info_fromfile(Sim& sim, const LabFile& file);
void DHCPinfo_fromfile(Sim& sim, const LabFile& file);
void bgpinfo_fromfile(Sim& sim, const LabFile& file);
void bgpneginfo_fromfile(Sim& sim, const LabFile& file);
void routeredistinfo_fromfile(Sim& sim, const LabFile& file);
// Also sets diagram_from_coords: true when devicenames holds rows.
void devcoordinates_fromconfigfile(Sim& sim, const LabFile& file);
void eigrpasnum_fromfile(Sim& sim, const LabFile& file);
void deviceconntype_fromfile(Sim& sim, const LabFile& file);
// The six host sections, read by Load Config only.
void host_sections_fromconfigfile(Sim& sim, const LabFile& file);
// staticroutedet and rout_map_tbl, emptied and refilled; a file without the
// sections leaves them empty.
void static_routes_fromfile(Sim& sim, const LabFile& file);
void route_maps_fromfile(Sim& sim, const LabFile& file);

// Export file.
void export_desc_fromfile(Sim& sim, const LabFile& file);
void subint_fromfile(Sim& sim, const LabFile& file);
void spanningtreeswmacaddr_fromfile(Sim& sim, const LabFile& file);
void devcoordinates_fromfile(Sim& sim, const LabFile& file);
void devconntype_fromfile(Sim& sim, const LabFile& file);
// "<pcipv4prop>" to "<Dhcpserverparameter>", in file order.
void host_sections_fromexportfile(Sim& sim, const LabFile& file);
// The lab dialog's reader of an export file's BGP section, followed by the
// next-hop address fill of the BGP view.
void expbgpinfo_fromfile(Sim& sim, const LabFile& file);

}  // namespace tw::sim::labfiles
