// ping ipv6 and traceroute ipv6: the destination, the answer a router gives
// for its own address and the loopback address, and the path search.
#include "sim/app/sim.h"
#include "sim/core/numbers.h"
#include "sim/core/ipv6_address_syntax.h"
#include "sim/ipv6/handlers.h"
#include "sim/ipv6/ipv6_lab.h"
#include "sim/ipv6/lookups.h"
#include "sim/ipv6/path_finder.h"
#include "sim/core/reply_texts.h"

namespace tw::sim {

namespace {

constexpr const char* kCrLf = "\r\n";
constexpr const char* kTimes = "1000 msec 8 msec 4 msec";

// The typed destination written out as the tables hold addresses: with a
// length it is expanded; the eight groups of an address typed without one
// are padded to four digits, so that 2001:db8:0:0:0:0:0:1 is the stored
// 2001:0db8:0000:0000:0000:0000:0000:0001.
std::string destination(const std::string& typed) {
    const std::string d = expand_ipv6_address(typed);
    if (typed.find('/') == std::string::npos && core::split(d, ':').size() == 8) return pad_ipv6_groups(d);
    return d;
}

enum class Outcome { at_once, searched };

// Sets the destination and the search's start; a router answers for its own
// address (while it routes IPv6 and the interface is up) and for the
// loopback address at once, otherwise the path finder searches from it.
Outcome ping_or_trace(Sim& sim) {
    auto& in = sim.interp;
    auto& rs = sim.reach;
    in.path_dest_ip = destination(ipv6::typed_word(sim, 2));
    rs.path_src_device = rs.path_cur_device = in.cur_device_name;
    if (is_ipv6_loopback(in.path_dest_ip)) return Outcome::at_once;
    const ipv6::Ipv6Lab lab(sim);
    if (lab.unicast_routing(in.cur_device_name) == "enable")
        for (const ipv6::Ipv6Row* r : lab.rows_of(in.cur_device_name))
            if (r->address != "UA" && ipv6::same_address(r->address, in.path_dest_ip) && lab.is_up(*r))
                return Outcome::at_once;
    reset_path_store(rs);
    ipv6::find_ipv6_path(rs, lab, in.path_dest_ip);
    return Outcome::searched;
}

}  // namespace

bool is_ipv6_loopback(const std::string& d) {
    return d == "::1" || d == "0000:0000:0000:0000:0000:0000:0000:0001" || d == "0:0:0:0:0:0:0:1";
}

bool ping_ipv6_cmd(Sim& sim) { return ping_or_trace(sim) == Outcome::at_once || path_stored(sim.reach); }

void traceroute_ipv6_cmd(Sim& sim) {
    auto& in = sim.interp;
    auto& rs = sim.reach;
    if (ping_or_trace(sim) == Outcome::at_once) {
        in.cmd_output = trace_block(in.path_dest_ip, TraceBlock::final_form);
        return;
    }
    // Without a path the command row's reply stands.
    if (rs.path_starts.size() < 2) return;
    rs.path_best_end = rs.path_starts[1] - 1;
    std::string text = std::string(kCrLf) + "Type escape sequence to abort." + kCrLf + "Tracing route to " +
                       in.path_dest_ip + ", " + kTimes + " ";
    for (std::int64_t k = rs.path_starts[0]; k <= rs.path_best_end; ++k)
        text += kCrLf + std::to_string(k + 1) + " " + rs.path_hops[static_cast<std::size_t>(k)] + " ," + kTimes;
    in.cmd_output = text;
}

}  // namespace tw::sim
