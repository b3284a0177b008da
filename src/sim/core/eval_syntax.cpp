/*
 * Decides whether a typed word fits a placeholder token and records what the accepted word means
 * for the command. eval_syntax first asks the database whether the token is enabled, then runs the
 * token's rule from a table built once and shared by all callers. Plain number ranges come from
 * kNumberTokens, interface names from interface_rules, and the rest are written out in rules().
 * Rules pass their results on through sim.interp: the argument slots fill in the order the words
 * are accepted, and some rules set a named field instead.
 */
#include "sim/core/eval_syntax.h"

#include <cctype>
#include <functional>
#include <limits>
#include <map>

#include "sim/app/sim.h"
#include "sim/core/interface_tokens.h"
#include "sim/core/numbers.h"
#include "sim/core/ipv6_address_syntax.h"

namespace tw::sim::core {

namespace {

// A rule answers whether the word fits; it stores what its token stores.
using Rule = std::function<bool(Sim&, const std::string&)>;

void store(Sim& sim, const std::string& value) {
    auto& in = sim.interp;
    // Seven slots; a further value is dropped rather than written past them.
    if (in.arg_count < static_cast<int>(in.cmd_args.size())) in.cmd_args[in.arg_count] = value;
    // The count goes on rising when the slots are full, so arg_count can exceed the number of
    // values held and is no bound for reading cmd_args.
    ++in.arg_count;
}

// A word that read_number cannot read is refused like one out of range.
bool in_range(const std::string& w, const NumberRange& r) {
    const auto v = read_number(w);
    return v && r.holds(*v);
}

// Stands in for a missing lower end, so that holds needs no special case: v >= -infinity is true
// for every finite number.
constexpr double kNoLowerBound = -std::numeric_limits<double>::infinity();
constexpr NumberRange kUnsigned32{0, 4294967295.0};
constexpr NumberRange kUnsigned16{0, 65535};
constexpr NumberRange kSwitchPriority{0, 61440};
constexpr NumberRange kBgpAs{1, 64511};

// The placeholders whose rule is their range alone, and whether they store
// the typed value.
struct NumberToken {
    const char* token;
    NumberRange range;
    // When true, the accepted word goes into the next argument slot as typed; when false, the word
    // is only checked and the slots stay as they are.
    bool stored;
};
// The two flags after a range mark its open ends. <SECONDS> therefore takes 3599 but not 3600, and
// <D_LIST_NUM> takes 1 and 99 but neither 0 nor 100. Equal ends leave a single value: <NUMBER>
// accepts 1200 alone. number_range reads the same rows, so a change here alters both the check and
// the range reported for the token.
constexpr NumberToken kNumberTokens[] = {
    {"<NUMBER>", {1200, 1200}, true},
    {"<NUMBER1>", {1, 64}, false},
    {"<1-64>", {1, 64}, false},
    {"<Metric>", kUnsigned32, false},
    {"<Delay>", kUnsigned32, false},
    {"<MTU>", kUnsigned32, false},
    {"<local_preference>", kUnsigned32, false},
    {"<Load>", {1, 255}, false},
    {"<Dist_Metric>", {1, 255}, false},
    {"<Bandwidth1>", {1, 4294967295.0}, false},
    {"<SECONDS>", {kNoLowerBound, 3600, false, true}, true},
    {"<SECONDS1>", {kNoLowerBound, 3600, false, true}, false},
    {"<MINUTES>", {kNoLowerBound, 60, false, true}, true},
    {"<ANUM>", {1, 99}, true},
    {"<AGROUP>", {1, 99}, true},
    {"<ANUM1>", {100, 199}, true},
    {"<AGROUP1>", {100, 199}, true},
    {"<PROTOCOL_PNUM>", kUnsigned16, false},
    {"<weight>", kUnsigned16, false},
    {"<sequence-number>", kUnsigned16, false},
    {"<PROC_ID1>", kUnsigned16, false},
    {"<AS_NUMBER>", kUnsigned16, false},
    {"<0-65535>", kUnsigned16, false},
    {"<VLAN_NUM>", {1, 1005}, true},
    {"<DAY>", {1, 31}, true},
    {"<MONTH>", {1, 12}, true},
    {"<YEAR>", {2004, 2050}, true},
    {"<MAX_MACADD>", {1, 132}, true},
    {"<PROC_ID>", {1, 1}, true},
    {"<Cost>", {1, 65535}, false},
    {"<1-65535>", {1, 65535}, false},
    {"<5-65535>", {5, 65535}, false},
    {"<HELLO_TIME>", {1, 10}, false},
    {"<Reliability>", {0, 255}, false},
    {"<Port_Priority>", {0, 255}, false},
    {"<Forward_Time>", {10, 200}, false},
    {"<Max_Age>", {6, 200}, false},
    {"<Diameter>", {2, 7}, false},
    {"<CLOCK_RATE>", {300, 8000000}, true},
    {"<BANDWIDTH>", {0, 44736}, true},
    {"<DLCI_NUM>", {16, 1007}, true},
    {"<D_LIST_NUM>", {0, 100, true, true}, true},
    {"<D_GROUP_NUM>", {0, 100, true, true}, true},
    {"<AREA_ID>", kUnsigned16, true},
    {"<AUT_SYS>", kUnsigned16, true},
};

bool one_of_ignoring_case(const std::string& w, std::initializer_list<const char*> options) {
    for (const char* o : options)
        if (same_ignoring_case(w, o)) return true;
    return false;
}

bool one_of(const std::string& w, std::initializer_list<const char*> options) {
    for (const char* o : options)
        if (w == o) return true;
    return false;
}

// Letters are the ASCII ones only, so a hyphen, an underscore or a byte above 127 is refused in
// both modes. An empty word is refused too, and max_len itself is still allowed.
bool chars_ok(const std::string& w, std::size_t max_len, bool digits, bool dots) {
    if (w.empty() || w.size() > max_len) return false;
    for (char c : w) {
        const unsigned char u = static_cast<unsigned char>(c);
        const bool letter = (u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z');
        const bool digit = u >= '0' && u <= '9';
        if (!(letter || (digits && digit) || (dots && c == '.'))) return false;
    }
    return true;
}

// Stores when the test holds.
Rule stored(std::function<bool(const std::string&)> test) {
    // The test runs before the store, so a refused word leaves the slots and arg_count untouched
    // for the next rule that is tried.
    return [test](Sim& sim, const std::string& w) {
        if (!test(w)) return false;
        store(sim, w);
        return true;
    };
}
Rule unstored(std::function<bool(const std::string&)> test) {
    return [test](Sim&, const std::string& w) { return test(w); };
}
Rule range(const NumberRange& r, bool keep) {
    auto t = [r](const std::string& w) { return in_range(w, r); };
    return keep ? stored(t) : unstored(t);
}

bool dotted_quad(const std::string& w) {
    const auto parts = split(w, '.');
    if (parts.size() != 4) return false;
    for (const auto& p : parts)
        if (!in_range(p, {0, 255})) return false;
    return true;
}

// Takes three groups of four hexadecimal digits parted by dots, as in "0012.3456.789a"; other ways
// of grouping the twelve digits are refused.
bool mac_address(const std::string& w) {
    const auto parts = split(w, '.');
    if (parts.size() != 3) return false;
    for (const auto& p : parts) {
        if (p.size() != 4) return false;
        for (char c : p)
            if (!std::isxdigit(static_cast<unsigned char>(c))) return false;
    }
    return true;
}

// Hours, minutes and seconds are all required: "23:59:59" fits, "24:00:00" and "12:30" do not.
bool clock_time(const std::string& w) {
    const auto parts = split(w, ':');
    return parts.size() == 3 && in_range(parts[0], {0, 23}) && in_range(parts[1], {0, 59}) && in_range(parts[2], {0, 59});
}

// 0 and 4096 are compared as numbers, but the higher multiples as text. "8192" matches k = 2 and
// "61440" matches k = 15, while "08192" is refused, and 5000 lies in the range but equals no
// multiple.
bool switch_priority(const std::string& w) {
    const auto v = read_number(w);
    if (!v || !kSwitchPriority.holds(*v)) return false;
    if (*v == 0 || *v == 4096) return true;
    if (*v <= 4096) return false;
    for (int k = 2; k <= 15; ++k)
        if (w == std::to_string(4096 * k)) return true;
    return false;
}

// The banner text between the first character of the words after the
// second and the next occurrence of that character.
bool banner(Sim& sim, const std::string&) {
    // The text may hold blanks, so it is taken from the whole command line and the word passed in
    // is ignored. "banner motd #Hello all#" gives the line "#Hello all#", whose first character
    // recurs at 10, and "Hello all" is stored. Anything after the closing character is dropped.
    const auto words = split(sim.interp.cmd_line, ' ');
    if (words.size() < 3) return false;
    std::string line = words[2];
    for (std::size_t i = 3; i < words.size(); ++i) line += " " + words[i];
    if (line.empty()) return false;
    const std::size_t close = line.find(line[0], 1);
    if (close == std::string::npos) return false;
    std::string text = line.substr(1, close - 1);
    const std::size_t a = text.find_first_not_of(' ');
    // The blanks at both ends go before the length is tested, so they do not count towards the
    // 255. "##" or a text of blanks alone is accepted and stores an empty value.
    text = a == std::string::npos ? std::string() : text.substr(a, text.find_last_not_of(' ') - a + 1);
    if (text.size() > 255) return false;
    store(sim, text);
    return true;
}

// The value of a variable row that some device column holds.
bool device_variable_matches(Sim& sim, const char* variable, const std::string& w, bool any_device) {
    // The table name cannot be a bound parameter, so it is quoted into the statement. All columns
    // are fetched because the devices are columns, to be found by name at run time.
    auto st = sim.db.query("SELECT * FROM " + db::quote_ident(sim.tables.tbl_routervariables) +
                               " WHERE Config_Variable = ? ORDER BY rowid LIMIT 1",
                           {std::string(variable)});
    if (!st.next()) return false;
    for (int i = 0; i < st.column_count(); ++i) {
        if (any_device) {
            if (!st.is_null(i) && st.text(i) == w) return true;
        } else if (same_ignoring_case(st.column_name(i), sim.interp.cur_device_name)) {
            // The first column named after the current device settles the answer, whether or not
            // its value matches; a null cell matches no word, not even an empty one.
            return !st.is_null(i) && st.text(i) == w;
        }
    }
    return false;
}

// The result of the check is itself the value kept, and an empty one means refusal. A word with a
// slash thus overwrites ipv6_prefix_arg even when it is refused, while one without a slash leaves
// the earlier value in place. A blank after the slash selects the check that also handles the
// words following the length.
bool ipv6_prefix(Sim& sim, const std::string& w) {
    auto& in = sim.interp;
    const auto parts = split(w, '/');
    if (parts.size() < 2) return false;
    in.ipv6_prefix_arg = parts[1].find(' ') != std::string::npos ? check_ipv6_prefix_eui(in, parts[0], parts[1])
                                                                  : check_ipv6_prefix(in, parts[0], parts[1]);
    return !in.ipv6_prefix_arg.empty();
}

// The prefix length is optional here: without a slash the address is checked alone, with one the
// length is checked as well. A blank after the slash is refused, unlike in ipv6_prefix.
bool ipv6_address(Sim& sim, const std::string& w) {
    if (w.empty()) return false;
    const auto parts = split(w, '/');
    if (parts.size() == 1) return check_ipv6_address(w);
    if (parts[1].find(' ') != std::string::npos) return false;
    return check_ipv6_address_len(sim.interp, parts[0], parts[1]);
}

// Built on the first call and kept for the life of the program. The rules receive Sim as an
// argument and must not capture one, since the same table serves every Sim. std::less<> lets
// has_syntax_rule search by string_view without making a string.
const std::map<std::string, Rule, std::less<>>& rules() {
    static const std::map<std::string, Rule, std::less<>> table = [] {
        std::map<std::string, Rule, std::less<>> m;
        auto alias = [&m](std::initializer_list<const char*> tokens, const Rule& rule) {
            // emplace keeps an existing entry, so when a token is registered twice the first rule
            // stays in force.
            for (const char* t : tokens) m.emplace(t, rule);
        };
        alias({"<A.B.C.D>"}, stored(dotted_quad));
        alias({"<ipv6-prefix/prefixlength>"}, ipv6_prefix);
        alias({"<ipv6-address>"}, ipv6_address);
        // Keeps the word as typed in its own field and takes no argument slot; type_word in
        // interface_tokens.cpp reads the field to find the interface type in a show line.
        alias({"<ipv6>"}, [](Sim& sim, const std::string& w) {
            if (!same_ignoring_case(w, "ipv6")) return false;
            sim.interp.typed_ipv6_word = w;
            return true;
        });
        alias({"<WORD>", "<Pool_Name>", "<peer-group-name>"},
              stored([](const std::string& w) { return chars_ok(w, 40, true, false); }));
        // Stored only when accepted, so a refused name never takes a slot
        // ahead of the value that finally matches.
        alias({"<Domain_Name>"}, stored([](const std::string& w) { return chars_ok(w, 40, true, true); }));
        // Letters only, so "map1" is refused. The name becomes the current route map only when the
        // command itself begins with route-map; elsewhere it is merely checked.
        alias({"<WORD1>", "<map-tag>"}, [](Sim& sim, const std::string& w) {
            if (!chars_ok(w, 40, false, false)) return false;
            if (sim.interp.cmd_words[0] == "route-map") sim.interp.cur_route_map = w;
            return true;
        });
        // Only the length is tested, so an empty word is accepted and takes a slot.
        alias({"<LINE>"}, [](Sim& sim, const std::string& w) {
            if (w.size() > 255) return false;
            store(sim, w);
            return true;
        });
        alias({"<BANNER>"}, banner);
        alias({"<PPP/HDLC>"}, stored([](const std::string& w) { return one_of_ignoring_case(w, {"PPP", "hdlc"}); }));
        alias({"<PROT_TYPE>"},
              unstored([](const std::string& w) { return one_of_ignoring_case(w, {"tcp", "udp", "icmp", "ip"}); }));
        alias({"<OPRTR>"}, unstored([](const std::string& w) { return one_of_ignoring_case(w, {"lt", "gt", "eq"}); }));
        alias({"<PROTOCOL_PORT>"}, unstored([](const std::string& w) {
                  return one_of_ignoring_case(w, {"telnet", "ftp", "tftp", "pop3", "http"});
              }));
        alias({"<PERMIT/DENY>"},
              stored([](const std::string& w) { return one_of_ignoring_case(w, {"permit", "deny"}); }));
        // Accepts just the number held in the current device's own accesslist_num cell, and stores
        // nothing.
        alias({"<AGNUM>"}, [](Sim& sim, const std::string& w) {
            return device_variable_matches(sim, "accesslist_num", w, false);
        });
        // Looks through the whole row, not just the current device's column. "nill" is refused
        // before the query, even where a cell holds that very text.
        alias({"<TELNET_ID>"}, [](Sim& sim, const std::string& w) {
            return w != "nill" && device_variable_matches(sim, "telnetsession_id", w, true);
        });
        // Two separate numbers and a word cannot be written as one range, so this token has its
        // own rule and number_range gives nullopt for it.
        alias({"<SPEED>"}, stored([](const std::string& w) {
                  const auto v = read_number(w);
                  return (v && (*v == 10 || *v == 100)) || same_ignoring_case(w, "auto");
              }));
        alias({"<DUPLEX_TYPE>"},
              stored([](const std::string& w) { return one_of_ignoring_case(w, {"auto", "full", "half"}); }));
        alias({"<HH:MM:SS>"}, stored(clock_time));
        alias({"<MAC_ADDR>"}, stored(mac_address));
        alias({"<VIOLAT_MODE>"}, stored([](const std::string& w) {
                  return one_of_ignoring_case(w, {"shutdown", "restrict", "protect"});
              }));
        alias({"<Switch_Priority>"}, unstored(switch_priority));
        alias({"<LMI_TYPE>"},
              stored([](const std::string& w) { return one_of_ignoring_case(w, {"native", "ansi", "q933a"}); }));
        alias({"<PROTOCOL_NAME>"}, stored([](const std::string& w) { return same_ignoring_case(w, "ip"); }));
        alias({"<SWITCH_TYPE>"}, stored([](const std::string& w) {
                  return one_of(w, {"basic-5ess", "basic-dms100", "basic-ni1", "basic-ni2", "pri-net5"});
              }));
        // Up to nine characters of any kind pass, and so does an empty word.
        alias({"<SPID_NUM>"}, stored([](const std::string& w) { return w.size() < 10; }));
        alias({"<DEST_PHONE>"}, stored([](const std::string& w) {
                  if (w.empty() || w.size() > 10) return false;
                  for (char c : w)
                      if (!std::isdigit(static_cast<unsigned char>(c))) return false;
                  return true;
              }));
        alias({"<BROADCAST>"}, stored([](const std::string& w) { return w == "broadcast"; }));
        // Unlike <PERMIT/DENY>, this token is case-sensitive: "Permit" is refused here and
        // accepted there.
        alias({"<PERMIT_DENY>"}, stored([](const std::string& w) { return one_of(w, {"permit", "deny"}); }));
        alias({"<AUT_SYSNUM>"}, [](Sim& sim, const std::string& w) {
            if (!in_range(w, kBgpAs)) return false;
            // The number is kept only for "router bgp"; other commands that use the token just
            // have it range-checked. Reading the word again cannot fail, because in_range has
            // already read it.
            if (sim.interp.cmd_words[0] == "router" && sim.interp.cmd_words[1] == "bgp")
                sim.interp.cur_bgp_as = round_half_even(*read_number(w));
            return true;
        });
        alias({"<dotlq>"}, stored([](const std::string& w) { return one_of_ignoring_case(w, {"dot1q", "802.1Q"}); }));
        for (const NumberToken& n : kNumberTokens) alias({n.token}, range(n.range, n.stored));
        // Added last, so an interface rule cannot replace a rule registered above under the same
        // token.
        for (const auto& [token, rule] : interface_rules()) m.emplace(token, rule);
        return m;
    }();
    return table;
}

}  // namespace

// Covers the interface tokens as well, since rules() merges them in. It does not look at
// tblevalsyntax, so true does not mean that the token is enabled.
bool has_syntax_rule(std::string_view token) { return rules().find(token) != rules().end(); }

bool NumberRange::holds(double v) const {
    return (lo_open ? v > lo : v >= lo) && (hi_open ? v < hi : v <= hi);
}

// The three tokens named below have rules of their own outside kNumberTokens, yet still take a
// number from a range. Each rule tests against the same constant that is returned here, which
// keeps the two in step.
std::optional<NumberRange> number_range(std::string_view token) {
    for (const NumberToken& n : kNumberTokens)
        if (token == n.token) return n.range;
    if (token == "<Switch_Priority>") return kSwitchPriority;
    if (token == "<AUT_SYSNUM>") return kBgpAs;
    if (token == "<LOOPBACK_NUM>") return kLoopbackNumbers;
    return std::nullopt;
}

// A disabled token is refused before its rule runs, so nothing in sim.interp changes. Once a rule
// runs, a false result does not promise that: port_number, for one, sets cur_interface before it
// looks for the interface on the device.
bool eval_syntax(Sim& sim, const std::string& token, const std::string& word) {
    auto enabled = sim.db.scalar("SELECT count(*) FROM tblevalsyntax WHERE token = ?", {token});
    if (!enabled || std::get<std::int64_t>(*enabled) == 0) return false;
    const auto it = rules().find(token);
    return it != rules().end() && it->second(sim, word);
}

}  // namespace tw::sim::core
