// A translating router's table of translations: its static mappings as
// configured, and the conversations it translated, recorded as the traffic
// passed. Each conversation's addresses are worked out from the
// configuration as it stands, so a rule taken away takes its translations
// with it.
#include <algorithm>
#include <map>

#include "sim/app/sim.h"
#include "sim/core/numbers.h"
#include "sim/routing/static_routes.h"
#include "sim/security/handlers.h"
#include "sim/security/nat_tables.h"
#include "sim/security/telnet_ports.h"

namespace tw::sim {

namespace {

// An echo's identifier stands in for the port of a ping or a trace.
constexpr std::int64_t kEchoIdentifier = 1;
// Where a router looks for a free port on an address its hosts share, when
// the port a host used is another host's there already.
constexpr std::int64_t kFirstSharedPort = 1024;

struct Traffic {
    std::string protocol, inside_local, outside;
    bool from_outside = false;
};

std::vector<Traffic> traffic_of(Sim& sim, std::int64_t router) {
    std::vector<Traffic> out;
    auto st = sim.db.query("SELECT protocol, inside_local, outside, from_outside FROM nat_traffic WHERE ref = ?"
                           " ORDER BY rowid",
                           {router});
    while (st.next()) out.push_back({st.text(0), st.text(1), st.text(2), db::truthy(st.value(3))});
    return out;
}

std::string with_port(const std::string& address, std::int64_t port) { return address + ":" + std::to_string(port); }

// The ports of the addresses that hosts share, each protocol's apart, each
// held by one host's conversation port.
class SharedPorts {
public:
    // The port a conversation leaves the shared address by: its own while
    // no other host holds it there, else the first free one from
    // kFirstSharedPort.
    std::int64_t take(const std::string& protocol, const std::string& global, const std::string& local,
                      std::int64_t port) {
        const std::string owner = with_port(local, port);
        const auto free_for_owner = [&](std::int64_t p) {
            const auto it = owners_.find(protocol + " " + with_port(global, p));
            return it == owners_.end() || it->second == owner;
        };
        std::int64_t taken = port;
        if (!free_for_owner(taken))
            for (taken = kFirstSharedPort; !free_for_owner(taken); ++taken) {}
        owners_[protocol + " " + with_port(global, taken)] = owner;
        return taken;
    }

private:
    std::map<std::string, std::string> owners_;
};

}  // namespace

void record_nat_traffic(Sim& sim, const std::string& nat_device, const std::string& inside_local,
                        const std::string& outside, bool from_outside) {
    // A ping or a host's trace sends echoes, a telnet opens a connection; a
    // switch's trace probes are not kept.
    const std::string& command = sim.interp.cmd_words[0];
    if (core::same_ignoring_case(command, "traceroute")) return;
    const auto router = find_dev_no(sim, nat_device);
    if (!router) return;
    const std::string protocol = core::same_ignoring_case(command, "telnet") ? "tcp" : "icmp";
    const std::vector<db::Value> row = {*router, protocol, inside_local, outside, std::int64_t{from_outside ? 1 : 0}};
    if (sim.db.scalar("SELECT 1 FROM nat_traffic WHERE ref = ? AND protocol = ? AND inside_local = ? AND outside = ?"
                      " AND from_outside = ? LIMIT 1",
                      row))
        return;
    sim.db.exec("INSERT INTO nat_traffic (ref, protocol, inside_local, outside, from_outside) VALUES (?, ?, ?, ?, ?)",
                row);
}

void forget_untranslated_traffic(Sim& sim, const std::string& nat_device) {
    const auto router = find_dev_no(sim, nat_device);
    if (!router) return;
    for (const std::string& host : hosts_with_nat_traffic(sim, *router))
        if (!nat_host_translation(sim, nat_device, host))
            sim.db.exec("DELETE FROM nat_traffic WHERE ref = ? AND inside_local = ?", {*router, host});
}

std::vector<NatTranslation> nat_translations(Sim& sim, const std::string& nat_device) {
    std::vector<NatTranslation> out;
    for (const NatMapping& m : nat_mappings_of(sim, nat_device))
        if (m.list == -1) out.push_back({m.global, m.local, m.outside_local, m.outside_global, false, {}});
    const auto router = find_dev_no(sim, nat_device);
    if (!router) return out;
    SharedPorts shared;
    for (const Traffic& t : traffic_of(sim, *router)) {
        const auto translation = nat_host_translation(sim, nat_device, t.inside_local);
        if (!translation) continue;
        const std::string& global = translation->inside_global;
        auto entry = std::find_if(out.begin(), out.end(), [&](const NatTranslation& n) {
            return n.inside_local == t.inside_local && n.inside_global == global;
        });
        if (entry == out.end())
            entry = out.insert(out.end(), NatTranslation{global, t.inside_local, "UA", "UA", translation->overload, {}});
        // A telnet runs from the client's port to the service's; an echo
        // carries one identifier there and back, translated as a port is.
        const bool tcp = t.protocol == "tcp";
        const std::int64_t inside_port =
            tcp ? (t.from_outside ? kTelnetPort : kTelnetClientPort) : kEchoIdentifier;
        const std::int64_t global_port =
            translation->overload ? shared.take(t.protocol, global, t.inside_local, inside_port) : inside_port;
        const std::int64_t outside_port = tcp ? (t.from_outside ? kTelnetClientPort : kTelnetPort) : inside_port;
        entry->conversations.push_back({t.protocol, with_port(global, global_port), with_port(t.inside_local, inside_port),
                                        with_port(t.outside, outside_port),
                                        with_port(t.outside, tcp ? outside_port : global_port)});
    }
    return out;
}

}  // namespace tw::sim
