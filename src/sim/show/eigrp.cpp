// The EIGRP shows of a router: show ip eigrp neighbors and show ip eigrp
// topology, read from the EIGRP view of the lab.
#include "sim/app/sim.h"
#include "sim/core/interface_state.h"
#include "sim/show/builders.h"
#include "sim/core/show_text.h"

namespace tw::sim::show {

namespace {

struct EigrpRow {
    std::string int_name, ip, mask, next_dev, next_int, next_ip, protocol;
    bool up = false;
};

std::vector<EigrpRow> eigrp_rows(Sim& sim, const std::string& device) {
    const auto& t = sim.tables;
    auto st = sim.db.query("SELECT i.int_name, i.ip, i.mask, i.next_hop_devname, i.next_hop_intname, i.next_hopip,"
                           " i.nw_protocol, " + core::interface_up_sql(t.tbl_eigrp_ip, "i") + " FROM " +
                               db::quote_ident(t.tbl_eigrp_ip) + " i JOIN " + db::quote_ident(t.tbl_eigrp_dev) +
                               " d ON d.dev_no = i.ref WHERE d.dev_name = ? ORDER BY i.rowid",
                           {device});
    std::vector<EigrpRow> rows;
    while (st.next())
        rows.push_back({st.text(0), st.text(1), st.text(2), st.text(3), st.text(4), st.text(5), st.text(6),
                        st.integer(7) != 0});
    return rows;
}

bool active(const EigrpRow& r) { return r.protocol == "e" && r.up; }

}  // namespace

void show_ip_eigrp_neighbors(ShowRun& run) {
    Sim& sim = run.sim;
    auto& out = sim.show_scratch;
    out.write_line("Address           Interface   Holdtime  Uptime    Q      Seq   SRTT   RTO   ");
    out.write_line(blanks(30) + "(secs)    (h:m:s)   count  Num   (ms)   (ms)   ");
    for (const auto& r : eigrp_rows(sim, sim.interp.cur_device_name)) {
        if (!active(r)) continue;
        for (const auto& f : eigrp_rows(sim, r.next_dev)) {
            if (!equals_ignoring_case(f.int_name, r.next_int) || !active(f)) continue;
            if (f.ip != "UA" && !f.ip.empty())
                out.write_line(cell(f.ip, 18) + cell(f.next_int, 12) + " -         -        -      -     -      -    ");
            break;
        }
    }
}

void show_ip_eigrp_topology(ShowRun& run) {
    Sim& sim = run.sim;
    auto& out = sim.show_scratch;
    for (const char* line : {"IP-EIGRP Topology Process 77", "", "Codes: P - Passive, A - Active, U - Update, Q - Query,",
                             "r - Reply status", ""})
        out.write_line(line);
    const auto rows = eigrp_rows(sim, sim.interp.cur_device_name);
    for (const auto& r : rows) {
        if (r.protocol != "e" || r.next_ip == "UA" || r.next_ip.empty()) continue;
        // An interface without a dotted address has no network to list.
        const auto network = dotted_network(r.ip, r.mask);
        if (!network) continue;
        long successors = 0;
        for (const auto& other : rows) successors += other.protocol == "e" && other.ip == r.ip ? 1 : 0;
        out.write_line("");
        out.write_line("P " + *network + " , " + std::to_string(successors) + " successors, FD is - ");
        out.write_line("via " + r.next_ip + ", " + r.next_int);
    }
}

}  // namespace tw::sim::show
