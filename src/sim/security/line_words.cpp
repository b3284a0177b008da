/*
 * Copies both word lists out of the interpreter at construction, so later changes to sim.interp do
 * not alter what a handler reads.
 */
#include "sim/security/line_words.h"

#include "sim/app/sim.h"
#include "sim/core/numbers.h"

namespace tw::sim {

namespace {
// Static, so typed() and canon() can return a reference for a missing word; a local string would
// dangle.
const std::string kNone;
}

LineWords::LineWords(const Sim& sim)
    : typed_(core::split(sim.interp.cmd_line, ' ')),
      canon_(sim.interp.cmd_words.begin(), sim.interp.cmd_words.end()) {}

const std::string& LineWords::typed(std::size_t i) const { return i < typed_.size() ? typed_[i] : kNone; }

const std::string& LineWords::canon(std::size_t i) const { return i < canon_.size() ? canon_[i] : kNone; }

std::int64_t LineWords::number(std::size_t i) const { return core::round_half_even(core::leading_number(typed(i))); }

}  // namespace tw::sim
