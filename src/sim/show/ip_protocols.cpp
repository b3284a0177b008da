// show ip protocols: one section for each of EIGRP, RIP and OSPF that the
// router runs on at least one interface.
#include "sim/app/sim.h"
#include "sim/show/builders.h"
#include "sim/core/show_text.h"

namespace tw::sim::show {

namespace {

// What differs between the three protocols. The table names are references into sim.tables and are
// not copied, so a Section is meant to live only for the call it is built for.
struct Section {
    const std::string& dev_table;
    const std::string& ip_table;
    const char* letter;
    std::string name;
    std::size_t width;  // of the interface column
};

// Prints nothing unless the current device has an interface row whose nw_protocol equals the
// section's letter. The timers, filters and versions are the same fixed text for every protocol.
void write_section(Sim& sim, const Section& s) {
    auto st = sim.db.query("SELECT i.int_name, i.ip, i.mask FROM " + db::quote_ident(s.ip_table) + " i JOIN " +
                               db::quote_ident(s.dev_table) +
                               " d ON d.dev_no = i.ref WHERE d.dev_name = ? AND i.nw_protocol = ? ORDER BY i.rowid",
                           {sim.interp.cur_device_name, std::string(s.letter)});
    // The rows are collected before any output because the heading depends on there being at least
    // one, and because they are walked twice: once for the interface table and once for the
    // networks.
    std::vector<std::array<std::string, 3>> rows;
    while (st.next()) rows.push_back({st.text(0), st.text(1), st.text(2)});
    if (rows.empty()) return;
    auto& out = sim.show_scratch;
    // Only the RIP section carries a trailing blank on its incoming filter line.
    const bool rip = std::string(s.letter) == "r";
    out.write_line("Routing Protocol is " + s.name + kCrLf + "Sending updates every 30 seconds, next due in 2 seconds" +
                   kCrLf + "Invalid after 180 seconds, hold down 180, flushed after 240" + kCrLf +
                   "Outgoing update filter list for all interfaces is not set " + kCrLf +
                   "Incoming update filter list for all interfaces is not set" + (rip ? " " : "") + kCrLf +
                   "Redistributing:" + s.name + kCrLf + "Default version control: send version 2, receive version 2 " +
                   kCrLf + pad("Interface", s.width) + "Send  Recv  Key-chain  ");
    for (const auto& r : rows) out.write_line(pad(r[0], s.width) + " 2     2    trees ");
    out.write_line("Routing for Networks:");
    // An interface without a dotted address has no network to list.
    for (const auto& r : rows)
        if (const auto network = dotted_network(r[1], r[2])) out.write_line(*network + kCrLf);
}

}  // namespace

// Sections come out in the fixed order EIGRP, RIP, OSPF, and a router running several protocols
// gets them one after another. RIP reads the general routing tables, the other two their own. The
// last number is the interface column's width, wider for OSPF.
void show_ip_protocols(ShowRun& run) {
    Sim& sim = run.sim;
    const auto& t = sim.tables;
    write_section(sim, {t.tbl_eigrp_dev, t.tbl_eigrp_ip, "e", "eigrp", 11});
    write_section(sim, {t.tbl_rout_dev, t.tbl_route_ip, "r", sim.protocols.rip_version == 2 ? "rip v2" : "rip", 11});
    write_section(sim, {t.tbl_ospf_dev, t.tbl_ospf_ip, "o", "ospf", 20});
}

}  // namespace tw::sim::show
