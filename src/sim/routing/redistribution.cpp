// redistribute and default-metric under router rip, eigrp and ospf: each
// records the redistribution that the routing table then carries out.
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

}  // namespace tw::sim
