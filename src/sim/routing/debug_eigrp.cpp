// debug ip eigrp: a picture, printed once, of the current router's EIGRP
// route events: each EIGRP link with its metric, the networks behind each
// neighbour, and at most one external route for the router's first static
// route. The metrics come from two fixed links, chosen by interface name.
#include <algorithm>
#include <cctype>
#include <optional>

#include "sim/app/sim.h"
#include "sim/core/interface_state.h"
#include "sim/core/numbers.h"
#include "sim/routing/handlers.h"
#include "sim/routing/interface_rows.h"
#include "sim/core/network_address.h"
#include "sim/routing/route_table.h"
#include "sim/core/show_output.h"

namespace tw::sim {

namespace {

constexpr const char* kCrLf = "\r\n";

struct LinkKind {
    long long bandwidth_term = 0;
    long long delay = 0;
};

long long bandwidth_term(double bandwidth) {
    return core::round_half_even(10000000.0 / bandwidth * 256.0);
}

const LinkKind kSerial{bandwidth_term(1544), 20000};
const LinkKind kEthernet{bandwidth_term(10000), 1000};

// The link of an interface name; a name that is neither serial nor
// Ethernet keeps the link last chosen (serial before any).
LinkKind link_kind(const std::string& int_name, const LinkKind& before) {
    std::string upper = int_name;
    std::transform(upper.begin(), upper.end(), upper.begin(), [](unsigned char c) { return std::toupper(c); });
    if (upper.find("SERIAL") != std::string::npos) return kSerial;
    if (upper.find("ETHERNET") != std::string::npos) return kEthernet;
    return before;
}

// "M <total> - <bandwidth> <delay> SM <reported total> - <bandwidth> <reported delay>"
std::string metrics(long long bw, long long delay, long long reported_delay) {
    const auto n = [](long long v) { return std::to_string(v); };
    return "M " + n(bw + delay) + " - " + n(bw) + " " + n(delay) + " SM " + n(bw + reported_delay) + " - " + n(bw) +
           " " + n(reported_delay);
}

ProtocolView eigrp_view(Sim& sim) { return {sim.tables.tbl_eigrp_dev, sim.tables.tbl_eigrp_ip}; }

std::string route_event(const std::string& network, long long bw, long long delay, long long reported_delay) {
    return "IP-EIGRP(Default-IP- Routing - Table : 100): Int " + network + "/24" + kCrLf +
           metrics(bw, delay, reported_delay) + kCrLf;
}

// The external route of the device's first static route, when its
// destination is the network of one of the router's up EIGRP links or of
// the link behind that neighbour.
std::string eigrp_external_route_line(Sim& sim, std::int64_t dev_no) {
    std::string destination, mask;
    {
        auto st = sim.db.query("SELECT dest_ipadd, dest_mask FROM staticroutedet WHERE refdev = ? ORDER BY rowid LIMIT 1",
                               {dev_no});
        if (!st.next()) return {};
        destination = st.text(0);
        mask = st.text(1);
    }
    const auto external = [&](long long bw, long long delay, long long reported_delay) {
        return "IP-EIGRP: Ext " + destination + " " + mask + " " + metrics(bw, delay, reported_delay);
    };
    LinkKind kind = kSerial;
    const auto own = interface_rows(sim, eigrp_view(sim),
                                    "d.dev_name = ? AND i.nw_protocol = 'e' AND " +
                                        core::interface_up_sql(sim.tables.tbl_eigrp_ip, "i"),
                                    {sim.interp.cur_device_name});
    for (const ProtocolRow& a : own) {
        const auto r = interface_rows(sim, eigrp_view(sim), "i.ip = ?", {a.ip}, 1);
        if (r.empty() || address_unset(r[0].next_ip)) continue;
        kind = link_kind(r[0].next_int, kind);
        const LinkKind first = kind;
        if (destination == network_address(r[0].next_ip, r[0].next_mask))
            return external(first.bandwidth_term, first.delay * 256, first.delay * 256);
        const auto s = interface_rows(sim, eigrp_view(sim), "d.dev_name = ? AND i.ip <> ?", {r[0].next_dev, r[0].next_ip}, 1);
        if (s.empty() || address_unset(s[0].next_ip)) continue;
        kind = link_kind(s[0].next_int, kind);
        // A two-link path runs at the slower link's bandwidth.
        const long long bw = std::max(first.bandwidth_term, kind.bandwidth_term);
        if (destination == network_address(s[0].next_ip, s[0].next_mask))
            return external(bw, (first.delay + kind.delay) * 256, kind.delay * 256);
    }
    return {};
}

}  // namespace

void debug_ip_eigrp_cmd(Sim& sim) {
    const std::string& me = sim.interp.cur_device_name;
    std::int64_t dev_no = 0;
    {
        auto st = sim.db.query("SELECT dev_no FROM " + db::quote_ident(sim.tables.tbl_eigrp_dev) +
                                   " WHERE dev_name = ? ORDER BY rowid LIMIT 1",
                               {me});
        if (st.next()) dev_no = st.integer(0);
    }
    auto& out = sim.show_scratch;
    out.open_for_writing();
    out.write_line(std::string("IP-EIGRP Route Events debugging is on") + kCrLf +
                   "IP-EIGRP : Processing incoming update packet");
    LinkKind link = kSerial;
    for (const ProtocolRow& r : interface_rows(sim, eigrp_view(sim), "d.dev_name = ? AND i.nw_protocol = 'e'", {me})) {
        if (r.next_int == "UA" || r.next_dev == "UA" || address_unset(r.next_ip)) continue;
        link = link_kind(r.next_int, link);
        const long long delay = link.delay * 256;
        out.write_line(route_event(network_address(r.next_ip, r.next_mask), link.bandwidth_term, delay, delay));
        if (!is_int_up(sim, r.next_ip)) continue;
        // Behind the neighbour: its own interface decides the link, and the
        // path adds this router's link delay.
        for (const ProtocolRow& p : interface_rows(sim, eigrp_view(sim),
                                             "d.dev_name = ? AND i.nw_protocol = 'e' AND coalesce(i.next_hop_devname, '') <> ?"
                                             " AND " + core::interface_up_sql(sim.tables.tbl_eigrp_ip, "i"),
                                             {r.next_dev, me})) {
            if (p.ip == "UA") continue;
            const LinkKind behind = link_kind(p.int_name, link);
            out.write_line(route_event(network_address(p.ip, p.mask), behind.bandwidth_term,
                                       (behind.delay + link.delay) * 256, behind.delay * 256));
        }
    }
    out.write_line(eigrp_external_route_line(sim, dev_no));
    read_show_op_file(sim);
}

}  // namespace tw::sim
