#include "sim/reach/path_store.h"

#include <algorithm>

#include "sim/app/reach_state.h"

namespace tw::sim {

namespace {

// The scan looks for the candidate from every place where its first element
// occurs; after a partial match it goes on after the element that differed.
// A comparison that would run past the end of the store counts as a
// difference, so the scan never reads outside it.
bool already_stored(const std::vector<std::string>& hops, const std::vector<std::string>& scratch) {
    std::size_t a = 0;
    while (a < hops.size()) {
        if (hops[a] == scratch[0]) {
            bool duplicate = false;
            ++a;
            for (std::size_t r = 1; r < scratch.size(); ++r) {
                if (a >= hops.size() || hops[a] != scratch[r]) {
                    duplicate = false;
                    break;
                }
                duplicate = true;
                ++a;
            }
            if (duplicate) return true;
        }
        ++a;
    }
    return false;
}

}  // namespace

bool record_path(ReachState& rs, const std::string& dest, const std::vector<std::string>& cur_path) {
    if (cur_path.empty()) return false;
    auto& hops = rs.path_hops;
    const auto n = static_cast<std::int64_t>(hops.size());
    const std::int64_t lo = std::clamp<std::int64_t>(rs.path_seg_hi, 0, n);
    const std::int64_t hi = std::clamp<std::int64_t>(rs.path_seg_lo, lo, n);
    std::vector<std::string> scratch;
    std::size_t left_out = 0;
    bool repeats = false;
    for (std::int64_t i = lo; i < hi; ++i) {
        if (hops[i] == dest) {
            ++left_out;
            continue;
        }
        scratch.push_back(hops[i]);
        if (std::find(cur_path.begin(), cur_path.end(), hops[i]) != cur_path.end()) repeats = true;
    }
    scratch.insert(scratch.end(), cur_path.begin(), cur_path.end());
    scratch.insert(scratch.end(), left_out, std::string());
    if (repeats || already_stored(hops, scratch)) return false;
    // The store's empty end element is overwritten; the path's own left-out
    // places and one new end element follow it.
    hops.pop_back();
    hops.insert(hops.end(), scratch.begin(), scratch.end());
    hops.emplace_back();
    rs.path_starts.push_back(static_cast<std::int64_t>(hops.size()) - 1);
    return true;
}

}  // namespace tw::sim
