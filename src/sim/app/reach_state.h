// What the reachability commands share while one ping, traceroute or telnet
// runs: the start and source of the walk and the store of paths found. It lives in the Sim context so
// several labs can run side by side; path_found and path_dest_ip live with the
// interpreter, which reads them too.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace tw::sim {

struct ReachState {
    std::string path_cur_device;   // device the search starts or resumes from
    std::string path_src_device;   // device the whole command starts from
    std::string path_src_ip;       // packet source tested by the access lists

    // Prefix of a stored path put in front of every path a search stores:
    // path_hops[path_seg_hi .. path_seg_lo - 1].
    std::int64_t path_seg_hi = 0;
    std::int64_t path_seg_lo = 0;

    // The path store: every path found, one after the other, always followed
    // by one empty element; path_starts[k] is where path k+1 begins.
    std::vector<std::string> path_hops{""};
    std::vector<std::int64_t> path_starts{0};
    std::int64_t path_best_end = 0;

    // The host whose router interface (its gateway) is searched in its
    // place: the access lists test the packets as addressed to the host.
    // Empty when the target itself is searched.
    std::string path_host_dest;
    bool trace_dest_is_local = false;
    // The access lists are judging a reply: its destination port is the
    // client's, not the service's.
    bool judging_reply = false;
};

// Empties the path store for a fresh search.
inline void reset_path_store(ReachState& r) {
    r.path_hops.assign(1, std::string());
    r.path_starts.assign(1, 0);
}

inline bool path_stored(const ReachState& r) { return r.path_hops.size() > 1; }

}  // namespace tw::sim
