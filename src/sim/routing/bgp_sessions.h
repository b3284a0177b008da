// BGP sessions: the one rule that the routing table learns BGP routes over
// and that show ip bgp, show ip bgp neighbors and show ip bgp summary list,
// so a neighbour is shown exactly where routes flow.
//
// Two routers hold a session over a link between them when both run BGP,
// each names the other's address on the link with neighbor ... remote-as and
// the AS the other runs, neither has shut the other down (neighbor ...
// shutdown), and both interfaces of the link are up and addressed. A router
// that names no neighbour, or names one that does not name it back, learns
// nothing by BGP.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "sim/core/caseless.h"
#include "sim/routing/interface_view.h"
#include "sim/routing/routing_table.h"

namespace tw::sim {

struct Sim;

// The far end of a session as the router sees it.
struct BgpPeer {
    std::string address;        // the neighbour's address on the link
    std::int64_t remote_as = 0;  // the AS the neighbour runs, as the router names it
    std::int64_t weight = 0;     // neighbor ... weight; 0 when not set
};

class BgpSessions {
public:
    // Reads the BGP view and the neighbour table for one command; the
    // routing view (which must outlive this) tells which addresses are up.
    BgpSessions(Sim& sim, const View& route);
    ~BgpSessions();
    BgpSessions(const BgpSessions&) = delete;
    BgpSessions& operator=(const BgpSessions&) = delete;

    // The session the router holds with the neighbour address; nullopt when
    // there is none.
    std::optional<BgpPeer> session(const std::string& router, const std::string& neighbour) const;

    // The routes the router learns by BGP: every network its peers run BGP
    // on, one hop away, except the links back to the router itself.
    const std::vector<RouteEntry>& routes(const std::string& router) const;

private:
    struct Row {
        std::string dev, int_name, ip, mask, next_ip, next_dev;
        std::int64_t dev_no = 0, as = 0;
        bool enabled = false;  // runs BGP: a network line covers it
    };
    struct Neighbour {
        std::optional<std::int64_t> remote_as;  // from the first row typed with remote-as
        std::int64_t weight = 0;
        bool shutdown = false;
    };

    const Row* link_to(const std::string& router, const std::string& neighbour) const;
    std::optional<BgpPeer> session_over(const Row& link) const;
    std::int64_t as_of(const std::string& router) const;
    const Neighbour* neighbour(std::int64_t dev_no, const std::string& address) const;
    bool usable(const std::string& ip) const;

    const View& route_;
    std::vector<Row> rows_;
    core::CaselessMap<std::vector<const Row*>> by_dev_;
    core::CaselessMap<const Row*> by_ip_;
    // Neighbour entries by the router's number in the BGP device table, then
    // by address.
    std::unordered_map<std::int64_t, core::CaselessMap<Neighbour>> neighbours_;
    mutable core::CaselessMap<std::vector<RouteEntry>> routes_;
};

}  // namespace tw::sim
