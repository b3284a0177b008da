// redistribute and default-metric under router rip, eigrp and ospf, and the
// external routes that show ip route lists for the recorded redistributions.
// The handlers compare the typed words exactly, so an abbreviated keyword
// records nothing.
#include "sim/routing/redistribution.h"

#include <cstdlib>
#include <vector>

#include "sim/app/sim.h"
#include "sim/core/numbers.h"
#include "sim/routing/handlers.h"
#include "sim/core/network_address.h"
#include "sim/routing/static_routes.h"

namespace tw::sim {

namespace {

std::int64_t own_number(Sim& sim) { return find_dev_no(sim, sim.interp.cur_device_name).value_or(0); }

// One row for the redistribution named by the flag column, into the process
// being configured.
void record(Sim& sim, const char* flag) {
    sim.db.exec(std::string("INSERT INTO redist_tbl (nw_protocol, ") + flag + ", ref) VALUES (?, -1, ?)",
                {sim.interp.cur_routing_protocol, own_number(sim)});
}

// The bare form only notes the source; a later default-metric records it.
void note(Sim& sim, const char* source) { sim.protocols.redistributed.push_back(source); }

// What one source word does under one process: note it when the line has
// exactly note_words words, record the flag when it has record_words or
// more.
struct SourceRule {
    const char* source;
    std::size_t note_words;  // 0: never noted
    std::size_t record_words;
    const char* flag;
};

void redistribute(Sim& sim, const std::vector<SourceRule>& rules) {
    const auto words = core::split(sim.interp.cmd_line, ' ');
    if (words.size() < 2 || words[0] != "redistribute") return;
    for (const SourceRule& r : rules) {
        if (words[1] != r.source) continue;
        if (words.size() == r.note_words) note(sim, r.source);
        else if (words.size() >= r.record_words) record(sim, r.flag);
        return;
    }
}

// default-metric records every suitable noted source; the notes stay.
void record_noted(Sim& sim, const std::vector<std::pair<const char*, const char*>>& flags) {
    const std::vector<std::string> notes = sim.protocols.redistributed;
    for (const std::string& n : notes)
        for (const auto& [source, flag] : flags)
            if (n == source) record(sim, flag);
}

struct Source {
    const char* flag;
    const std::string& ip_table;
    const char* letter;
};

// The external routes of one target process, from every other router's
// records.
std::string redistributed_routes(Sim& sim, const char* target, const Source (&sources)[2],
                                 std::string (*prefix)(const Source&, int first_octet)) {
    const std::string& me = sim.interp.cur_device_name;
    std::vector<std::pair<std::int64_t, const Source*>> records;
    {
        auto st = sim.db.query(std::string("SELECT ref, ") + sources[0].flag + ", " + sources[1].flag +
                                   " FROM redist_tbl WHERE nw_protocol = ? AND coalesce(ref, 0) <> ? ORDER BY rowid",
                               {std::string(target), own_number(sim)});
        while (st.next()) {
            const Source* s = st.integer(1) != 0 ? &sources[0] : st.integer(2) != 0 ? &sources[1] : nullptr;
            if (s) records.push_back({st.integer(0), s});
        }
    }
    std::string text;
    for (const auto& [ref, source] : records) {
        const std::string t = db::quote_ident(source->ip_table);
        // The source link: the redistributing router's first addressed
        // interface of the source protocol that does not lead here.
        auto link = sim.db.query("SELECT next_hopip, next_hopmask, coalesce(next_hop_devname, '') FROM " + t +
                                     " WHERE nw_protocol = ? AND ip <> 'UA' AND ref = ?"
                                     " AND coalesce(next_hop_devname, '') <> ? ORDER BY rowid LIMIT 1",
                                 {std::string(source->letter), ref, me});
        if (!link.next()) continue;
        const std::string far_ip = link.text(0);
        const std::string network = network_address(far_ip, link.text(1));
        if (network.empty()) continue;
        const auto octets = core::split(far_ip, '.');
        const int first = std::atoi(octets[0].c_str());
        std::string heading;
        if (first > 0 && first < 128) heading = octets[0] + ".0.0.0";
        else if (first > 127 && first < 192) heading = octets[0] + "." + octets[1] + ".0.0";
        else if (first > 191 && first < 224) heading = network;
        else continue;
        // The way out of the redistributing router: its first addressed
        // interface that does not lead to the source link's far device.
        std::string via_ip, via_int;
        auto via = sim.db.query("SELECT ip, int_name FROM " + t +
                                    " WHERE ref = ? AND ip <> 'UA' AND coalesce(next_hop_devname, '') <> ?"
                                    " ORDER BY rowid LIMIT 1",
                                {ref, link.text(2)});
        if (via.next()) {
            via_ip = via.text(0);
            via_int = via.text(1);
        }
        if (!text.empty()) text += "\r\n";
        text += "      " + heading + " is subnetted, 1 subnets \r\n" + prefix(*source, first) + network +
                " [170/284160] via " + via_ip + " " + via_int;
    }
    return text;
}

}  // namespace

void redistribute_rip_cmd(Sim& sim) {
    redistribute(sim, {{"static", 2, 3, "statictorip"}, {"eigrp", 3, 4, "eigrptorip"}, {"ospf", 3, 4, "ospftorip"}});
}

void redistribute_eigrp_cmd(Sim& sim) {
    redistribute(sim, {{"static", 2, 5, "statictoeigrp"}, {"rip", 2, 5, "riptoeigrp"}, {"ospf", 3, 6, "ospftoeigrp"}});
}

void redistribute_ospf_cmd(Sim& sim) {
    redistribute(sim, {{"static", 0, 5, "statictoospf"}, {"rip", 0, 5, "riptoospf"}, {"eigrp", 0, 5, "eigrptoospf"}});
}

void default_metric_cmd(Sim& sim) {
    const std::string& p = sim.interp.cur_routing_protocol;
    if (p == "r") record_noted(sim, {{"static", "statictorip"}, {"eigrp", "eigrptorip"}, {"ospf", "ospftorip"}});
    if (p == "e") record_noted(sim, {{"static", "statictoeigrp"}, {"rip", "riptoeigrp"}, {"ospf", "ospftoeigrp"}});
}

std::string ip_route_redist_rip(Sim& sim) {
    const Source sources[2] = {{"eigrptorip", sim.tables.tbl_eigrp_ip, "e"}, {"ospftorip", sim.tables.tbl_ospf_ip, "o"}};
    return redistributed_routes(sim, "r", sources, [](const Source& s, int first) {
        // OSPF routes of a class A network stand one column further right.
        const bool wide = std::string(s.letter) == "o" && first > 0 && first < 128;
        return std::string(wide ? "R        " : "R       ");
    });
}

std::string ip_route_redist_eigrp(Sim& sim) {
    const Source sources[2] = {{"riptoeigrp", sim.tables.tbl_route_ip, "r"}, {"ospftoeigrp", sim.tables.tbl_ospf_ip, "o"}};
    return redistributed_routes(sim, "e", sources, [](const Source&, int) { return std::string("D EX      "); });
}

std::string ip_route_redist_ospf(Sim& sim) {
    const Source sources[2] = {{"riptoospf", sim.tables.tbl_route_ip, "r"}, {"eigrptoospf", sim.tables.tbl_eigrp_ip, "e"}};
    return redistributed_routes(sim, "o", sources, [](const Source&, int) { return std::string("O E2      "); });
}

}  // namespace tw::sim
