/*
 * Keeps one ordered list of section markers per dialect and uses it in two ways. check_structure
 * walks the list beside a parsed file and throws at the first gap or misplaced section. The other
 * functions use the config list as a plain set of reserved lines, to tell whether a piece of text
 * could be mistaken for a marker. The description pair deals with those lines itself and leaves
 * the rest to text_line_written and text_line_read.
 */
#include "sim/labfiles/lab_format.h"

#include <string>
#include <vector>

namespace tw::sim::labfiles {

namespace {

struct Expected {
    std::string_view text;
    bool required;
};

// The order of the result is the order sections must have in a file, so a new marker has to be
// inserted at its place and not just appended. Optional markers stand in sequence too: when
// present they are checked for order like the required ones.
std::vector<Expected> expected_markers(Dialect dialect) {
    using namespace marker;
    std::vector<Expected> head = {{routing, true}, {ospf, true}, {eigrp, true}, {description, true}};
    if (dialect == Dialect::Config) {
        for (auto m : {vlan, mac, port_security, framemap, intdevice, intdet, virtual_link, nat_device,
                       nat_mapping, access_list, ext_access_list, mac_address, ipv6})
            head.push_back({m, true});
        for (auto m : {ipv6_rip, ipv6_riprouter, ipv6_ospf, ipv6_eigrp}) head.push_back({m, false});
        for (auto m : {dhcp, bgp, bgpneg, redist, device_coordinates, eigrp_asnum, dev_conntype, image_coordinates})
            head.push_back({m, true});
        for (auto m : {static_routes, route_maps}) head.push_back({m, false});
        for (auto m : {pcipv4prop, pcipv4wirelessprop, accpointautoconfdhcp, accpointstaticip, accpointwireless,
                       dhcpserverparameters, nat_pool})
            head.push_back({m, true});
        for (auto m : {named_acls, named_acl_entries, named_acl_groups}) head.push_back({m, false});
    } else {
        for (auto m : {bgp, exp_switchmac, exp_dev_coordinates, exp_dev_conntype, exp_pcipv4prop,
                       exp_pcipv4wirelessprop, exp_accpointautoconfdhcp, exp_accpointstaticip,
                       exp_accpointwireless, exp_dhcpserver})
            head.push_back({m, false});
        head.push_back({exp_subint, true});
    }
    return head;
}

}  // namespace

void check_structure(const LabFile& file, Dialect dialect) {
    std::string_view previous;
    std::size_t previous_at = 0;
    bool any = false;
    for (const auto& e : expected_markers(dialect)) {
        // The search starts at the top and gives the first equal line, so a marker standing too
        // early is reported as misplaced and not as missing.
        std::size_t at = file.find(e.text);
        if (at == LabFile::npos) {
            // An absent optional section leaves previous alone, so the next marker is compared
            // with the last one really found.
            if (!e.required) continue;
            throw LabFileError("the section \"" + std::string(e.text) +
                               "\" is missing: the file is incomplete or not a " +
                               (dialect == Dialect::Config ? "config" : "export") + " file");
        }
        if (any && at <= previous_at)
            throw LabFileError("line " + std::to_string(at + 1) + ": the section \"" + std::string(e.text) +
                               "\" comes before the section \"" + std::string(previous) + "\"");
        previous = e.text;
        previous_at = at;
        any = true;
    }
}

bool reads_as_structure(std::string_view line) {
    // Only the start is compared here, so "EOR1" counts as well as "EOR", while a marker must
    // match the whole line.
    if (line.substr(0, kConfigEor.size()) == kConfigEor) return true;
    for (const auto& e : expected_markers(Dialect::Config))
        if (line == e.text) return true;
    return false;
}

namespace {

// Whether a line, without the blanks at its end, is a marker of a config
// file; most of them are not in angle brackets ("Access list", "nat pool").
bool bare_marker(std::string_view line) {
    // Blanks at the end are ignored so that a marker already lengthened by
    // description_line_written is still recognised. An empty or all-blank line has no last
    // character to find and is no marker.
    const std::size_t end = line.find_last_not_of(' ');
    if (end == std::string_view::npos) return false;
    line = line.substr(0, end + 1);
    for (const auto& e : expected_markers(Dialect::Config))
        if (line == e.text) return true;
    return false;
}

}  // namespace

std::string description_line_written(std::string_view line) {
    return bare_marker(line) ? std::string(line) + " " : text_line_written(line);
}

std::string description_line_read(std::string_view line) {
    if (!bare_marker(line)) return text_line_read(line);
    // Exactly one blank comes off, which keeps the pair reversible: "nat pool " is written with
    // two blanks and read back with one. A bare "nat pool" has none to lose.
    if (line.back() == ' ') line.remove_suffix(1);
    return std::string(line);
}

}  // namespace tw::sim::labfiles
