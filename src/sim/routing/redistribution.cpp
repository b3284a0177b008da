// redistribute and default-metric under router rip, eigrp and ospf: each
// records the redistribution that the routing table then carries out, and
// keeps the line typed for the metric and for show running-config.
// The handlers compare the typed words exactly, so an abbreviated keyword
// records nothing.
#include "sim/routing/redistribution.h"

#include <charconv>
#include <cstdlib>
#include <vector>

#include "sim/app/sim.h"
#include "sim/core/config_store.h"
#include "sim/core/numbers.h"
#include "sim/routing/handlers.h"
#include "sim/core/network_address.h"
#include "sim/routing/static_routes.h"

namespace tw::sim {

namespace {

std::int64_t own_number(Sim& sim) { return find_dev_no(sim, sim.interp.cur_device_name).value_or(0); }

const char* protocol_name(char letter) {
    switch (letter) {
    case 'r': return "rip";
    case 'e': return "eigrp";
    case 'o': return "ospf";
    default: return nullptr;
    }
}

// The sources each target takes, in the order show running-config lists
// them.
const char* const kSources[] = {"static", "rip", "eigrp", "ospf"};

// The variables that keep the router's redistribute line of one source
// under a process, and its default-metric values there.
std::string line_variable(char target, const std::string& source) {
    return std::string(protocol_name(target)) + "_redistribute_" + source;
}
std::string default_metric_variable(char target) { return std::string(protocol_name(target)) + "_default_metric"; }

std::vector<std::string> words_of(const std::string& line) {
    std::vector<std::string> words;
    for (std::string& w : core::split(line, ' '))
        if (!w.empty()) words.push_back(std::move(w));
    return words;
}

std::optional<std::int64_t> whole_number(const std::string& word) {
    std::int64_t n = 0;
    const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), n);
    if (error != std::errc() || end != word.data() + word.size() || n < 0) return std::nullopt;
    return n;
}

// The metric values of the words (a default-metric line's, behind its
// keyword).
std::vector<std::int64_t> numbers_of(const std::vector<std::string>& words) {
    std::vector<std::int64_t> out;
    for (const std::string& w : words)
        if (const auto n = whole_number(w)) out.push_back(*n);
    return out;
}

char target_letter(Sim& sim) {
    const std::string& p = sim.interp.cur_routing_protocol;
    return p.size() == 1 && protocol_name(p[0]) ? p[0] : '\0';
}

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
        else return;
        if (const char target = target_letter(sim))
            core::write_device_variable(sim, line_variable(target, r.source), sim.interp.cmd_line);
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

std::string RedistributeLine::text() const {
    std::string text = "redistribute " + source;
    if (!number.empty()) text += " " + number;
    if (!metric.empty()) text += " metric";
    for (const std::int64_t m : metric) text += " " + std::to_string(m);
    if (subnets) text += " subnets";
    return text;
}

std::optional<RedistributeLine> parse_redistribute_line(const std::string& line) {
    const auto words = words_of(line);
    if (words.size() < 2 || words[0] != "redistribute") return std::nullopt;
    RedistributeLine out;
    out.source = words[1];
    const bool numbered = out.source == "eigrp" || out.source == "ospf";
    for (std::size_t i = 2; i < words.size(); ++i) {
        if (const auto n = whole_number(words[i])) {
            if (numbered && out.number.empty() && out.metric.empty()) out.number = words[i];
            else out.metric.push_back(*n);
        } else if (words[i].front() == 's') {
            out.subnets = true;
        }
    }
    return out;
}

std::vector<std::int64_t> redistribution_metric(Sim& sim, const std::string& router, char target,
                                                const std::string& source) {
    if (!protocol_name(target)) return {};
    if (const auto typed = core::read_variable_of(sim, router, line_variable(target, source)))
        if (const auto line = parse_redistribute_line(*typed); line && !line->metric.empty()) return line->metric;
    const auto fallback = core::read_variable_of(sim, router, default_metric_variable(target));
    return fallback ? numbers_of(words_of(*fallback)) : std::vector<std::int64_t>{};
}

RedistributionConfig redistribution_config(Sim& sim, const std::string& router, char target) {
    RedistributionConfig out;
    if (!protocol_name(target)) return out;
    for (const char* source : kSources)
        if (const auto typed = core::read_variable_of(sim, router, line_variable(target, source)))
            if (const auto line = parse_redistribute_line(*typed)) out.lines.push_back(line->text());
    if (const auto metric = core::read_variable_of(sim, router, default_metric_variable(target)); metric && !metric->empty())
        out.default_metric = "default-metric " + *metric;
    return out;
}

void redistribute_rip_cmd(Sim& sim) {
    redistribute(sim, {{"static", 2, 3, "statictorip"}, {"eigrp", 3, 4, "eigrptorip"}, {"ospf", 3, 4, "ospftorip"}});
}

void redistribute_eigrp_cmd(Sim& sim) {
    redistribute(sim, {{"static", 2, 5, "statictoeigrp"}, {"rip", 2, 5, "riptoeigrp"}, {"ospf", 3, 6, "ospftoeigrp"}});
}

// Under OSPF a line with its metric records ("redistribute rip metric 100"),
// subnets or not.
void redistribute_ospf_cmd(Sim& sim) {
    redistribute(sim, {{"static", 0, 4, "statictoospf"}, {"rip", 0, 4, "riptoospf"}, {"eigrp", 0, 5, "eigrptoospf"}});
}

void default_metric_cmd(Sim& sim) {
    const char target = target_letter(sim);
    if (!target) return;
    const auto words = words_of(sim.interp.cmd_line);
    std::string values;
    for (std::size_t i = 1; i < words.size(); ++i) values += (i > 1 ? " " : "") + words[i];
    core::write_device_variable(sim, default_metric_variable(target), values);
    if (target == 'r') record_noted(sim, {{"static", "statictorip"}, {"eigrp", "eigrptorip"}, {"ospf", "ospftorip"}});
    if (target == 'e') record_noted(sim, {{"static", "statictoeigrp"}, {"rip", "riptoeigrp"}, {"ospf", "ospftoeigrp"}});
}

}  // namespace tw::sim
