#include "sim/security/acl_entries.h"

#include <cctype>

#include "sim/app/sim.h"
#include "sim/core/numbers.h"
#include "sim/security/line_words.h"

namespace tw::sim {

namespace {

const AddressPart kAny{kAnyAddress, kAnyWildcard};

bool is_port_operator(const std::string& word) {
    return word == "eq" || word == "gt" || word == "lt" || word == "neq";
}

// A port word: a service name from the Protocols table, else its number.
std::int64_t port_number(Sim& sim, const std::string& word) {
    std::string upper = word;
    for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    auto st = sim.db.query("SELECT Prot_num FROM Protocols WHERE Prot_name = ? ORDER BY rowid LIMIT 1", {upper});
    if (st.next()) return st.integer(0);
    return core::round_half_even(core::leading_number(word));
}

// One side of an extended entry from word `at`: any, host X, or X with the
// wildcard that follows it (a bare X matches exactly). `at` moves past it.
std::optional<AddressPart> read_side(const LineWords& w, std::size_t& at) {
    if (w.canon(at) == "any") {
        at += 1;
        return kAny;
    }
    if (w.canon(at) == "host") {
        if (w.typed(at + 1).empty()) return std::nullopt;
        at += 2;
        return AddressPart{w.typed(at - 1), kHostWildcard};
    }
    if (w.typed(at).empty()) return std::nullopt;
    AddressPart part{w.typed(at), kHostWildcard};
    // A placeholder after the address is its wildcard; a keyword (any, host,
    // an operator, log) begins what follows.
    if (!w.typed(at + 1).empty() && w.canon(at + 1).empty()) {
        part.wildcard = w.typed(at + 1);
        at += 2;
    } else {
        at += 1;
    }
    return part;
}

}  // namespace

AddressPart read_standard_address(const LineWords& w, std::size_t at) {
    if (w.canon(at) == "any") return kAny;
    if (w.canon(at) == "host") return AddressPart{w.typed(at + 1), kHostWildcard};
    const std::string& wildcard = w.typed(at + 1);
    return AddressPart{w.typed(at), wildcard.empty() ? std::string(kHostWildcard) : wildcard};
}

std::optional<ExtendedEntry> read_extended_entry(Sim& sim, const LineWords& w, std::size_t action_at) {
    ExtendedEntry e;
    e.permit = w.canon(action_at) == "permit";
    e.protocol = w.typed(action_at + 1);
    if (e.protocol.empty()) return std::nullopt;
    std::size_t at = action_at + 2;
    const auto source = read_side(w, at);
    if (!source) return std::nullopt;
    const auto destination = read_side(w, at);
    if (!destination) return std::nullopt;
    e.source = *source;
    e.destination = *destination;
    if (is_port_operator(w.canon(at))) {
        e.port_operator = w.canon(at);
        if (!w.typed(at + 1).empty()) e.port = port_number(sim, w.typed(at + 1));
    }
    return e;
}

}  // namespace tw::sim
