/*
 * Checks typed IPv6 text and writes it out with padded groups. Text is split at the colons, and
 * each group is tested before it is padded to four digits. prefix_full_form serves both the prefix
 * check and the address-with-length check, while the EUI-64 and plain address checks have steps of
 * their own. Checks that take the interpreter state may store the typed length there even when
 * they refuse the text.
 */
#include "sim/core/ipv6_address_syntax.h"

#include <cctype>
#include <optional>

#include "sim/app/interpreter_state.h"
#include "sim/core/numbers.h"

namespace tw::sim {

namespace {

using core::split;

// 0, 1 and f are left out, so addresses such as fe80:... and ff02:... are refused.
bool first_char_ok(char c) {
    return (c >= '2' && c <= '9') || (c >= 'a' && c <= 'e') || (c >= 'A' && c <= 'E');
}

bool group_ok(const std::string& g) {
    if (g.empty() || g.size() > 4) return false;
    for (char c : g)
        if (!std::isxdigit(static_cast<unsigned char>(c))) return false;
    return true;
}

// The group must have at most four characters: the size is unsigned, so a longer one would wrap to
// a huge count. "db8" gives "0db8".
std::string pad(const std::string& g) { return std::string(4 - g.size(), '0') + g; }

struct DoubleColons {
    int count = 0;
    std::size_t last = std::string::npos;  // 0-based position in the whole text
};

DoubleColons count_double_colons(const std::string& text) {
    DoubleColons d;
    for (std::size_t pos = text.find("::"); pos != std::string::npos; pos = text.find("::", pos + 2)) {
        ++d.count;
        d.last = pos;
    }
    return d;
}

// Left part padded, "0000" groups to make eight, right part padded.
std::string fill_compressed(const std::string& left, const std::string& right) {
    const std::string l = pad_ipv6_groups(left);
    const std::string r = right.empty() ? std::string() : pad_ipv6_groups(right);
    // An empty right part must count as no group, because split returns one empty piece for it.
    // For "2001:db8" and "1" the count is 3, so five "0000" groups go in before "0001".
    const std::size_t have = split(l, ':').size() + (r.empty() ? 0 : split(r, ':').size());
    std::string out = l;
    for (std::size_t i = have; i < 8; ++i) out += ":0000";
    if (!r.empty()) out += ":" + r;
    return out;
}

// A prefix length is written in decimal digits alone: "+64" or "64.0" is
// no length.
std::optional<int> prefix_length(const std::string& text) {
    // Three digits at most keep stoi in range. 999 still passes here; the callers set the limits.
    if (text.empty() || text.size() > 3) return std::nullopt;
    for (char c : text)
        if (!std::isdigit(static_cast<unsigned char>(c))) return std::nullopt;
    return std::stoi(text);
}

// The shared steps of the prefix and address-with-length checks: the full
// form, or "" when refused.
std::string prefix_full_form(InterpreterState& in, const std::string& prefix, const std::string& length) {
    const DoubleColons d = count_double_colons(prefix);
    const auto n = prefix_length(length);
    if (!n) return {};
    // Stored before the range test, so a refused length such as 48 still replaces the earlier one.
    in.ipv6_prefix_len = length;
    if (*n < 64 || *n >= 128) return {};
    // "2001::1" enters this branch; "2001::" is too short, drops to the eight-group test and is
    // refused there.
    if (prefix.size() > 6 && d.count == 1 && d.last >= 4) {
        const std::string left = prefix.substr(0, d.last);
        const std::string right = prefix.substr(d.last + 2);
        // Joining both sides lets one call check every group. "2001:db8::1" becomes "2001:db8:1",
        // three groups; the limit of seven leaves at least one group for the "::" to stand for.
        const std::string joined = right.empty() ? left : left + ":" + right;
        const std::size_t groups = split(joined, ':').size();
        if (groups < 2 || groups > 7 || !is_ipv6_hex_groups(joined)) return {};
        return fill_compressed(left, right);
    }
    const auto groups = split(prefix, ':');
    if (groups.size() != 8 || groups[0].size() != 4 || !first_char_ok(groups[0][0])) return {};
    std::string out;
    for (const auto& g : groups) {
        if (!group_ok(g)) return {};
        out += (out.empty() ? "" : ":") + pad(g);
    }
    return out;
}

bool all_zero(const std::string& g) { return !g.empty() && g.find_first_not_of('0') == std::string::npos; }

bool is_one(const std::string& g) {
    // The added "0" keeps a lone "1" from leaving an empty text, which all_zero refuses. "1" and
    // "0001" pass, "11" does not.
    return !g.empty() && g.size() <= 4 && g.back() == '1' && all_zero(g.substr(0, g.size() - 1) + "0");
}

}  // namespace

bool is_ipv6_hex_groups(const std::string& text) {
    const auto groups = split(text, ':');
    if (groups.size() < 2 || groups[0].empty() || !first_char_ok(groups[0][0])) return false;
    for (const auto& g : groups)
        if (!group_ok(g)) return false;
    return true;
}

// Empty and overlong groups are dropped silently, so text must be checked first where a bad group
// has to be refused.
std::string pad_ipv6_groups(const std::string& text) {
    std::string out;
    for (const auto& g : split(text, ':'))
        if (!g.empty() && g.size() <= 4) out += (out.empty() ? "" : ":") + pad(g);
    return out;
}

// A refusal clears ipv6_entered_prefix, whereas the EUI-64 check leaves the earlier value in
// place.
std::string check_ipv6_prefix(InterpreterState& in, const std::string& prefix, const std::string& length) {
    in.ipv6_entered_prefix = prefix_full_form(in, prefix, length);
    return in.ipv6_entered_prefix;
}

std::string check_ipv6_prefix_eui(InterpreterState& in, const std::string& prefix, const std::string& rest) {
    std::vector<std::string> words;
    for (const auto& w : split(rest, ' '))
        if (!w.empty()) words.push_back(w);
    if (words.size() < 2) return {};
    const auto n = prefix_length(words[0]);
    if (!n) return {};
    in.ipv6_prefix_len = words[0];
    std::string second = words[1];
    for (char& c : second) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    if (*n != 64 || second != "EUI-64") return {};
    if (prefix.find("::") == std::string::npos || prefix.size() < 2) return {};
    // The last two characters are taken to be the "::". If it stands elsewhere, one of its colons
    // stays in the head and makes an empty group, which group_ok refuses below.
    const std::string head = prefix.substr(0, prefix.size() - 2);
    if (head.empty()) return {};
    const auto groups = split(head, ':');
    if (groups.size() > 4 || groups[0].size() != 4 || !first_char_ok(groups[0][0])) return {};
    std::string out;
    for (const auto& g : groups) {
        if (!group_ok(g)) return {};
        out += (out.empty() ? "" : ":") + pad(g);
    }
    // Only the 64-bit prefix is kept, as four groups: "2001:db8:1::" gives "2001:0db8:0001:0000".
    for (std::size_t i = groups.size(); i < 4; ++i) out += ":0000";
    in.ipv6_entered_prefix = out;
    return out;
}

bool check_ipv6_address(const std::string& address) {
    const DoubleColons d = count_double_colons(address);
    if (d.count > 0) return address == "::1";
    const auto groups = split(address, ':');
    if (groups.size() != 8) return false;
    // Recognizes the loopback address written out, which the first-character test below would
    // refuse. "0:0:0:0:0:0:0:1" returns true at the seventh group; other text leaves the loop at
    // the first group that does not fit.
    for (int i = 0; i < 7; ++i) {
        if (groups[i].empty() || groups[i].size() > 4) return false;
        if (all_zero(groups[i]) && is_one(groups[7])) {
            if (i == 6) return true;
            continue;
        }
        break;
    }
    return first_char_ok(address[0]) && is_ipv6_hex_groups(address);
}

bool check_ipv6_address_len(InterpreterState& in, const std::string& address, const std::string& length) {
    return !prefix_full_form(in, address, length).empty();
}

// Validates nothing. Text without a slash comes back unchanged; otherwise the length is cut off
// and the groups are padded.
std::string expand_ipv6_address(const std::string& text) {
    if (text.empty()) return {};
    const std::size_t slash = text.find('/');
    if (slash == std::string::npos) return text;
    const std::string address = text.substr(0, slash);
    const DoubleColons d = count_double_colons(address);
    if (d.count == 0) {
        std::string out;
        bool first = true;
        for (const auto& g : split(address, ':')) {
            // A flag is used rather than out.empty(), since an empty first group would leave out
            // empty and lose the next colon.
            out += (first ? "" : ":") + (g.size() >= 1 && g.size() <= 3 ? pad(g) : g);
            first = false;
        }
        return out;
    }
    return fill_compressed(address.substr(0, d.last), address.substr(d.last + 2));
}

// Each digit gives four bits, highest first, so "2001" becomes 0010000000000001. Groups must
// already be padded, or the later bits move forward.
std::string ipv6_to_bits(const std::string& address) {
    const auto groups = split(address, ':');
    if (groups.size() < 2) return {};
    std::string bits;
    for (const auto& g : groups) {
        for (std::size_t i = 0; i < 4 && i < g.size(); ++i) {
            const char c = g[i];
            if (!std::isxdigit(static_cast<unsigned char>(c))) continue;
            const int v = std::isdigit(static_cast<unsigned char>(c)) ? c - '0' : std::tolower(c) - 'a' + 10;
            for (int b = 3; b >= 0; --b) bits += ((v >> b) & 1) ? '1' : '0';
        }
    }
    return bits;
}

}  // namespace tw::sim
