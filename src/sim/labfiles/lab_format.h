// The section markers of the two lab file dialects and the check that a file
// has its sections in their fixed order before anything is loaded from it.
#pragma once

#include <string>
#include <string_view>

#include "sim/labfiles/lab_text.h"

namespace tw::sim::labfiles {

enum class Dialect { Config, Export };

namespace marker {
inline constexpr std::string_view routing = "<routing information>";
inline constexpr std::string_view ospf = "<ospf information>";
inline constexpr std::string_view eigrp = "<eigrp information>";
inline constexpr std::string_view description = "<description>";
// Config file body, in file order.
inline constexpr std::string_view vlan = "<vlan information>";
inline constexpr std::string_view mac = "<mac information>";
inline constexpr std::string_view port_security = "<port security>";
inline constexpr std::string_view framemap = "framemap";
inline constexpr std::string_view intdevice = "intdevice";
inline constexpr std::string_view intdet = "intdet";
inline constexpr std::string_view virtual_link = "virtual link";
inline constexpr std::string_view nat_device = "nat device";
inline constexpr std::string_view nat_mapping = "nat mapping";
inline constexpr std::string_view access_list = "Access list";
inline constexpr std::string_view ext_access_list = "Extended Access list";
inline constexpr std::string_view mac_address = "MAC-Address Information";
inline constexpr std::string_view ipv6 = "IPV6-Information";
// The IPv6 routing processes; files saved before they were kept lack them.
inline constexpr std::string_view ipv6_rip = "IPV6-RIP-Information";
inline constexpr std::string_view ipv6_riprouter = "IPV6-RIPRouter-Information";
inline constexpr std::string_view ipv6_ospf = "IPV6-OSPF-Information";
inline constexpr std::string_view ipv6_eigrp = "IPV6-EIGRP-Information";
inline constexpr std::string_view dhcp = "DHCP-Information";
inline constexpr std::string_view bgp = "<bgp information>";
inline constexpr std::string_view bgpneg = "BGPneg-Information";
inline constexpr std::string_view redist = "route_redist_information";
inline constexpr std::string_view device_coordinates = "device_coordinates";
inline constexpr std::string_view eigrp_asnum = "eigrp_asnum";
inline constexpr std::string_view dev_conntype = "dev_conntype";
inline constexpr std::string_view image_coordinates = "image_coordinates";
// The static routes and route maps follow the one path line of
// "image_coordinates". Readers that predate them read that gap only for a path
// and skip it otherwise, so a file with these sections still loads there,
// without them; a file without them loads here with both tables empty.
inline constexpr std::string_view static_routes = "static_route_information";
inline constexpr std::string_view route_maps = "route_map_information";
inline constexpr std::string_view pcipv4prop = "pcipv4prop";
inline constexpr std::string_view pcipv4wirelessprop = "pcipv4wirelessprop";
inline constexpr std::string_view accpointautoconfdhcp = "accpointautoconfdhcp";
inline constexpr std::string_view accpointstaticip = "accpointstaticip";
inline constexpr std::string_view accpointwireless = "accpointwireless";
inline constexpr std::string_view dhcpserverparameters = "dhcpserverparameters";
inline constexpr std::string_view nat_pool = "nat pool";
// The named access lists, their entries and the interfaces they are applied
// to, after the NAT pools; a file saved before they were kept has none of
// them and loads without named lists.
inline constexpr std::string_view named_acls = "named access lists";
inline constexpr std::string_view named_acl_entries = "named access list entries";
inline constexpr std::string_view named_acl_groups = "named access list interfaces";
// Export file body, in file order.
inline constexpr std::string_view exp_switchmac = "<switchmacaddress>";
inline constexpr std::string_view exp_dev_coordinates = "<dev_coordinates>";
inline constexpr std::string_view exp_dev_conntype = "<dev_conntype>";
inline constexpr std::string_view exp_pcipv4prop = "<pcipv4prop>";
inline constexpr std::string_view exp_pcipv4wirelessprop = "<pcipv4wirelessprop>";
inline constexpr std::string_view exp_accpointautoconfdhcp = "<accpointautoconfdhcp>";
inline constexpr std::string_view exp_accpointstaticip = "<accpointstaticip>";
inline constexpr std::string_view exp_accpointwireless = "<accpointwireless>";
inline constexpr std::string_view exp_dhcpserver = "<Dhcpserverparameter>";
inline constexpr std::string_view exp_subint = "<subint information>";
}  // namespace marker

inline constexpr std::string_view kConfigEor = "EOR";
inline constexpr std::string_view kExportEor = "[EOR]";

// Throws a LabFileError naming the first section that is missing or out of
// its place. A config file must hold every marker of its dialect in order;
// an export file the head markers and "<subint information>", with the
// sections between them in order where present. The static route and route
// map sections of a config file may be missing, as in files saved before
// they existed.
void check_structure(const LabFile& file, Dialect dialect);

// True for a value line that a config file's readers would take for a section
// marker or a record end: such a value cannot be saved in a record.
bool reads_as_structure(std::string_view line);

// A line of a config file's lab description that would read back as a
// section marker of either dialect or a record end is written with one blank
// more at its end, as the designer's files write such lines; reading takes
// that blank off again. Every other line is written and read as it stands.
std::string description_line_written(std::string_view line);
std::string description_line_read(std::string_view line);

}  // namespace tw::sim::labfiles
