// The spanning-tree settings of the lab as the election, the port roles and
// the views read them: the bridge rows of stp_info in table order, the base
// MAC addresses, the port priorities and the links of the interface table.
// One snapshot is read per command, so a view over a hundred switches costs
// a handful of queries rather than several per switch.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace tw::sim {
struct Sim;
}

namespace tw::sim::switching {

inline constexpr std::int64_t kDefaultBridgePriority = 32768;
inline constexpr std::int64_t kDefaultPortPriority = 128;

struct StpBridge {
    std::int64_t devnum = 0;
    std::string name;
    bool configured_root = false;  // spanning-tree vlan 1 root
    std::int64_t priority = 0;
    std::int64_t hello = 0;        // 0 stands for the default of each timer
    std::int64_t forward = 0;
    std::int64_t max_age = 0;
};

// Hello time, forward delay and maximum age with 0 read as 2, 15 and 20.
struct StpTimers {
    std::int64_t hello = 2;
    std::int64_t forward = 15;
    std::int64_t max_age = 20;
};

// A linked interface of a device: its own interface, the far device and the
// far device's interface.
struct StpLink {
    std::string int_name;
    std::string next_dev;
    std::string next_int;
};

class StpLab {
public:
    // Reads the bridges, MAC addresses and port priorities; with links, also
    // the linked interfaces of every bridge whose line protocol is up.
    StpLab(Sim& sim, bool with_links);

    const std::vector<StpBridge>& bridges() const { return bridges_; }
    // The device's bridge row (the first with its name), nullptr when none.
    const StpBridge* bridge(const std::string& device) const;
    // Its device number, 0 when it has no bridge row.
    std::int64_t devnum(const std::string& device) const;
    // Its priority: 32768 without a bridge row (or 0 with raw).
    std::int64_t priority(const std::string& device, bool raw = false) const;
    StpTimers timers(const std::string& device) const;
    // Its base MAC address; empty, and has_mac false, when it has none.
    std::string mac(const std::string& device) const;
    bool has_mac(const std::string& device) const;
    // The port's priority, 128 when the port was never named.
    std::int64_t port_priority(const std::string& device, const std::string& port) const;
    // The linked interfaces of the interface table with that device number.
    const std::vector<StpLink>& links(std::int64_t devnum) const;
    // Position of the device's bridge row in table order (for ties).
    std::size_t order(const std::string& device) const;

private:
    std::vector<StpBridge> bridges_;
    std::map<std::string, std::size_t> bridge_index_;  // lower-case name
    std::map<std::string, std::string> macs_;          // lower-case name
    std::map<std::pair<std::string, std::string>, std::int64_t> port_priorities_;
    std::map<std::int64_t, std::vector<StpLink>> links_;
};

// Lower-case copy, for names that the database compares without regard to case.
std::string folded(std::string text);

}  // namespace tw::sim::switching
