// The state of one path search (one call of find_paths) and the steps the
// search and its gateway legs share.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <unordered_set>
#include <vector>

#include "sim/security/handlers.h"

namespace tw::sim {

struct Sim;
struct ReachState;
class Topology;
struct IfRow;

class SearchContext {
public:
    SearchContext(Sim& sim, const Topology& topo);
    void run();

    // The OSPF area of one side of a hop.
    struct Side {
        std::optional<std::int64_t> num;
        std::string type;
        bool backbone = false;
    };
    // How the walk entered a device.
    struct Arrival {
        std::string ip, dev, mask, proto;  // interface of arrival, its device and mask, its protocol letter
        Side side;
        bool l2_ok = true;
        bool acl_in = true;                // inbound lists at the interface of arrival
        bool entered = false;              // a switch or host console enters its router here
    };
    struct Gateway {
        std::string addr, owner, leaving;  // gateway address, its device, the device being left
    };

    Sim& sim;
    ReachState& rs;
    const Topology& topo;
    const std::string dest;
    std::vector<std::string> device_ips;  // addresses of the device the search starts from
    std::vector<std::string> path;        // the path being built
    std::string hop_from_device;          // device the first hop leaves
    std::string console_entry;            // interface a switch or host console's packets enter by
    bool done = false;                    // a recording attempt ends the call

    bool visited(const std::string& ip) const;
    void visit(const std::string& ip);
    bool excluded(const std::string& ip) const;
    bool kind_is_protocol() const;
    bool kind_has_areas() const;
    static bool unset(const std::string& ip);
    static bool unassigned(const std::string& ip);
    static bool in_list(const std::vector<std::string>& list, const std::string& ip);
    static bool area_rule(const Side& from, const Side& to, bool virtual_link);
    static Side side_of(const IfRow& r);

    bool record();
    void walk_candidate(const std::string& c);
    std::optional<Gateway> usable_gateway(const std::string& dev, const std::string& addr,
                                          const std::string& leaving) const;

private:
    std::unordered_set<std::string> visited_;

    std::int64_t asnum(const std::string& dev) const;
    bool acl_all(const std::string& ip, AclDirection d) const;
    bool nat_arrival(const std::string& ip, const std::string& mask, const std::string& dev) const;
    bool walk_l2_ok(const IfRow& row) const;
    bool first_hop_l2_ok(const IfRow& row) const;
    std::optional<Gateway> default_gateway_of(const std::string& dev) const;
    std::optional<Gateway> static_route_of(const std::string& dev) const;
    std::vector<std::string> candidates_of(const std::vector<const IfRow*>& rows, const Arrival& a) const;
    void evaluate_device(const Arrival& a, bool first_hop);
    void choose_kind(const std::string& source_ip);
    void first_hop(const std::string& source_ip);
};

}  // namespace tw::sim
