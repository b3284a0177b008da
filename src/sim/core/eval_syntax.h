// The argument syntax check: whether a typed word fits a placeholder of the
// command tree (such as "<A.B.C.D>" or "<VLAN_NUM>"), storing the accepted
// value in the argument slots or in the interpreter variable the token names.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace tw::sim {

struct Sim;

namespace core {

// True when the engine has a rule for the token; the vocabulary compiler
// refuses any other placeholder.
bool has_syntax_rule(std::string_view token);

// The values a numeric placeholder accepts: lo to hi, an open end itself
// excluded (lo is minus infinity where there is no lower bound). Some rules
// ask more of a value in the range (a priority is a multiple of 4096).
struct NumberRange {
    double lo, hi;
    bool lo_open = false, hi_open = false;
    bool holds(double v) const;
};
// The loopback interfaces a router may have.
inline constexpr NumberRange kLoopbackNumbers{0, 9};
// The range of a placeholder that takes a number, nullopt for any other.
std::optional<NumberRange> number_range(std::string_view token);

// The check: the token must be enabled in tblevalsyntax and its rule must
// accept the word.
bool eval_syntax(Sim& sim, const std::string& token, const std::string& word);

}  // namespace core
}  // namespace tw::sim
