// Router shows of telnet sessions and frame relay: show sessions, show
// users, show frame-relay map / lmi, and the two pre-steps of show
// interfaces serial and show frame-relay pvc.
#include <charconv>

#include "sim/app/sim.h"
#include "sim/show/builders.h"
#include "sim/show/lab_reads.h"
#include "sim/core/show_text.h"

namespace tw::sim::show {

namespace {

// The frame-relay map rows of the current device; interface is the
// physical interface that carries them.
struct FrameMapRow {
    std::string interface;
    // Kept as text because "-1" and "NA" can stand here in place of a number; is_interface_map
    // tests for both.
    std::string subint_num;
    std::string subint_ip;
    std::string subint_mask;
    std::string dest_ipadd;
    // 0 counts as no DLCI, and show_interfaces_serial prints it as "Unassigned".
    long dlci = 0;
    bool broadcast = false;
    std::string frame_type;
    bool shut_down = false;
    std::string description;
};

// Follows the device to its interfaces and on to the maps of each, so an interface without maps
// yields no row. An empty interface_only takes in the whole device.
std::vector<FrameMapRow> frame_maps(Sim& sim, const std::string& interface_only) {
    const auto& t = sim.tables;
    std::string sql = "SELECT i.int_name, m.subint_num, m.subint_ip, m.subint_mask, m.dest_ipadd, m.dlci_num,"
                      " m.broadcast, m.frame_type, m.shutdown, m.description FROM " +
                      db::quote_ident(t.tbl_frame_device) + " d JOIN " + db::quote_ident(t.tbl_frame_ip) +
                      " i ON i.ref = d.dev_no JOIN " + db::quote_ident(t.tbl_frame_map) +
                      " m ON m.ref = i.\"index\" WHERE d.dev_name = ?";
    // Values bind by position: the device name fills the first placeholder, and the interface name
    // is added together with its own condition.
    std::vector<db::Value> values = {sim.interp.cur_device_name};
    if (!interface_only.empty()) {
        sql += " AND i.int_name = ?";
        values.emplace_back(interface_only);
    }
    std::vector<FrameMapRow> rows;
    auto st = sim.db.query(sql + " ORDER BY m.rowid", values);
    while (st.next()) {
        // The braces fill FrameMapRow by position, so the SELECT list and the fields must keep the
        // same order. Column 8 is turned round on the way in: a false value there sets shut_down.
        rows.push_back({st.text(0), st.text(1), st.text(2), st.text(3), st.text(4), static_cast<long>(st.integer(5)),
                        db::truthy(st.value(6)), st.text(7), !db::truthy(st.value(8)), st.text(9)});
    }
    return rows;
}

// A map made on the physical interface rather than on a sub-interface.
bool is_interface_map(const FrameMapRow& r) { return r.subint_num == "-1" || r.subint_num == "NA"; }

std::string unassigned_if_unset(const std::string& value) {
    return value == "UA" || value == "Not Set" ? "Unassigned" : value;
}

// Finds the address of device on the route row whose next hop is facing. An unknown device or no
// such row gives an empty string, which leaves the address blank in the session and user tables.
std::string address_facing(Sim& sim, const std::string& device, const std::string& facing) {
    const auto number = routing_device_number(sim, device);
    if (!number) return {};
    auto st = sim.db.query("SELECT ip FROM " + db::quote_ident(sim.tables.tbl_route_ip) +
                               " WHERE ref = ? AND next_hop_devname = ? ORDER BY rowid LIMIT 1",
                           {static_cast<std::int64_t>(*number), facing});
    return st.next() ? st.text(0) : std::string();
}

// A session that isn't open may be stored as an empty value or as "nill".
bool is_open(const std::string& v) { return !v.empty() && v != "nill"; }

}  // namespace

// Has two outcomes. With maps it writes the whole text to show_output and sets subif_flag; without
// them it writes nothing and at most extends run.key, when the interface has frame-relay
// encapsulation.
void show_interfaces_serial(ShowRun& run) {
    Sim& sim = run.sim;
    // A reference, not a copy: changing cur_interface during this method would change the names in
    // the text too.
    const std::string& interface = sim.interp.cur_interface;
    const auto rows = frame_maps(sim, interface);
    const auto detail = interface_detail(sim, interface);
    if (rows.empty()) {
        if (detail && detail->text("encap_short") == "framerelay") run.key += " framerelay";
        return;
    }
    run.subif_flag = true;
    std::string text = "interface " + interface + kCrLf + "ip address " + (detail ? detail->text("ip_address") : "") +
                       kCrLf + "encapsulation frame-relay" + kCrLf + "no shut" + kCrLf + "!";
    for (const auto& r : rows) {
        // On "Serial0", a map with subint_num "2" is named "Serial0.2 Point-to-Point", and one
        // with "NA" is named "Serial0 Sub Interface NA".
        const std::string name = is_interface_map(r) ? interface + " Sub Interface NA"
                                                     : interface + "." + r.subint_num + " Point-to-Point";
        // Each line brings its break in front, following on the "!" before it, which is why one
        // more break is added at the very end.
        text += std::string(kCrLf) + "interface " + name;
        text += std::string(kCrLf) + "description " + unassigned_if_unset(r.description);
        text += std::string(kCrLf) + "ip address " + unassigned_if_unset(r.subint_ip) + " mask address " +
                unassigned_if_unset(r.subint_mask);
        text += std::string(kCrLf) + "frame-relay interface-dlci " +
                (r.dlci == 0 ? std::string("Unassigned") : std::to_string(r.dlci));
        text += std::string(kCrLf) + (r.shut_down ? "shutdown" : "no shut");
        text += std::string(kCrLf) + "!";
    }
    sim.console.show_output = text + kCrLf;
}

// Returns true with pvc_int_name set when a map of this device carries the typed DLCI. Otherwise
// it puts a bare heading in show_output and returns false. The key is replaced either way.
bool show_frame_relay_pvc(ShowRun& run) {
    Sim& sim = run.sim;
    run.key = "show Router frame-relay pvc pvc_num";
    const auto typed = split(sim.interp.cmd_line, ' ');
    // Four words, as in "show frame-relay pvc 102", put "102" in pvc_dlci; with another count it
    // keeps the value it came with.
    if (typed.size() == 4) run.pvc_dlci = typed[3];
    long dlci = -1;
    const char* first = run.pvc_dlci.data();
    const auto [end, ec] = std::from_chars(first, first + run.pvc_dlci.size(), dlci);
    // The whole word has to be a number: "102x" parses as 102 but stops at the x, so end falls
    // short and no map can match. Empty or overflowing input fails as well.
    const bool numeric = !run.pvc_dlci.empty() && ec == std::errc() && end == first + run.pvc_dlci.size();
    for (const auto& r : frame_maps(sim, "")) {
        if (numeric && r.dlci == dlci) {
            run.pvc_int_name = r.interface;
            return true;
        }
    }
    sim.console.show_output = std::string("PVC Statistics for interface") + kCrLf;
    return false;
}

void show_sessions(ShowRun& run) {
    Sim& sim = run.sim;
    const std::string& me = sim.interp.cur_device_name;
    auto& out = sim.show_scratch;
    out.write_line("Conn   Host      Address        Byte  Idle  Conn Name ");
    const auto row = [&](const std::string& id, const std::string& host, const std::string& address) {
        out.write_line(cell(id, 7) + cell(host, 10) + cell(address, 15) + "0     0     " + host);
    };
    // The slots are the variables telneted_host1 to telneted_host3 of this device, and the rows
    // appear in slot order.
    for (int slot = 1; slot <= 3; ++slot) {
        const std::string host = device_variable(sim, me, "telneted_host" + std::to_string(slot), true);
        // The session id is read from the remote host's variables, not from this device's, so a
        // row needs a value at both ends.
        const std::string id = host.empty() ? std::string() : device_variable(sim, host, "telnetsession_id", true);
        // A device that opened no session lists none: the header stands alone.
        if (is_open(host) && is_open(id)) row(id, host, address_facing(sim, host, me));
    }
}

void show_users(ShowRun& run) {
    Sim& sim = run.sim;
    auto& out = sim.show_scratch;
    out.write_line("Line         User      Host(s)    Idle        Location");
    if (!is_open(device_variable(sim, sim.interp.cur_device_name, "telnetsession_id", true))) return;
    // This name serves as the far end of the session: it fills the User column and is the device
    // whose address is looked up below.
    const std::string& from = sim.interp.saved_device_name;
    std::string location;
    auto nat = sim.db.query("SELECT inside_global FROM " + db::quote_ident(sim.tables.tbl_nat_inout) +
                            " ORDER BY rowid LIMIT 1");
    auto pool = sim.db.query("SELECT beg_in_global FROM nat_pool ORDER BY rowid LIMIT 1");
    // A NAT address takes precedence: the first inside global row, then the first pool row, and
    // the caller's address facing this router when there is neither. A row that exists but holds
    // empty text still wins and leaves the location blank.
    if (nat.next()) location = nat.text(0);
    else if (pool.next()) location = pool.text(0);
    else location = address_facing(sim, from, sim.interp.cur_device_name);
    out.write_line("*2 vty 0     " + cell(from, 10) + "idle       00:00:00    " + location);
}

void show_frame_relay_map(ShowRun& run) {
    Sim& sim = run.sim;
    for (const auto& r : frame_maps(sim, "")) {
        const auto detail = interface_detail(sim, r.interface);
        // An interface with no detail row leaves the parentheses empty; its map is still listed.
        std::string line = r.interface + " (" + (detail ? detail->text("line") : "") + ") : ip " + r.dest_ipadd +
                           " dlci " + std::to_string(r.dlci) + ", Dynamic,";
        if (r.broadcast) line += " Broadcast,";
        // "NA" and "Not Set" stand for no frame type, so the line goes straight on to its status.
        if (r.frame_type != "NA" && r.frame_type != "Not Set") line += r.frame_type;
        sim.show_scratch.write_line(line + " status defined, active");
    }
}

void show_frame_relay_lmi(ShowRun& run) {
    Sim& sim = run.sim;
    // Each row holds two pairs of label and value. The figures are fixed text, the same for each
    // interface shown.
    static const char* const kCounters[7][4] = {
        {"Invalid Unnumbered info", "0", "Invalid Prot Disc", "0"},
        {"Invalid dummy call ref", "0", "Invalid Msg Type", "0"},
        {"Invalid Status Message", "0", "Invalid Lock Shift", "0"},
        {"Invalid Information ID", "0", "Invalid Report IE Len ", "0"},
        {"Invalid Report Request  ", "0", "Invalid Keep IE Len", "0"},
        {"Num Status Enq. Sent", "9", "Num Status msgs Rcvd", "0"},
        {"Num Update Status Rcvd", "0", "Num Status Timeouts", "9"},
    };
    for (const auto& row : interface_details(sim)) {
        if (row.text("encap_short") != "framerelay") continue;
        sim.show_scratch.write_line("LMI Statistics for interface " + row.text("int_name") +
                                    " (Frame Relay DTE) LMI TYPE= " + row.text("lmi_type"));
        // The pads are nested so that widths count from the start of the line: the first value is
        // placed at column 24, the second label at 30 and its value at 52.
        for (const auto& c : kCounters)
            sim.show_scratch.write_line(pad(pad(pad(c[0], 24) + c[1], 30) + c[2], 52) + c[3]);
    }
}

}  // namespace tw::sim::show
