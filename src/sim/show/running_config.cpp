// The router's running configuration, assembled from the lab: head,
// hostname, interface blocks, line passwords and the RIP, EIGRP and OSPF
// processes (their redistribution and networks).
#include "sim/app/sim.h"
#include "sim/security/handlers.h"
#include "sim/show/builders.h"
#include "sim/show/lab_reads.h"
#include "sim/show/router_config.h"
#include "sim/routing/redistribution.h"
#include "sim/core/show_text.h"

namespace tw::sim::show {

namespace {

// Builds the configuration text of the current router as one string and hands it to show_scratch
// in a single write. show_router_running_config strings the sections together: interface blocks,
// static routes, line passwords, then RIP, EIGRP and OSPF, whose interface rows come from
// protocol_rows and become text in process_section. A process section is either empty or ends in
// CR LF, which lets the next one start on its own line. The router is taken from sim.interp, where
// the interface loop also moves cur_interface.
struct NetworkRow {
    std::string ip, mask;
    // Stays -1 unless the rows were read with with_area, which the OSPF call alone sets.
    long area = -1;
};

// Interface rows of the current device in one routing view that carry the
// protocol letter.
std::vector<NetworkRow> protocol_rows(Sim& sim, const std::string& dev_table, const std::string& ip_table,
                                      const char* letter, bool with_area) {
    std::vector<NetworkRow> rows;
    // Table names can't be bound as parameters, so they go in through quote_ident, while the
    // device name and the letter are bound. The optional area column comes last, at index 2, so
    // the first two indexes hold either way.
    auto st = sim.db.query("SELECT i.ip, i.mask" + std::string(with_area ? ", i.int_area_num" : "") + " FROM " +
                               db::quote_ident(ip_table) + " i JOIN " + db::quote_ident(dev_table) +
                               " d ON d.dev_no = i.ref WHERE d.dev_name = ? AND i.nw_protocol = ? ORDER BY i.rowid",
                           {sim.interp.cur_device_name, std::string(letter)});
    while (st.next()) rows.push_back({st.text(0), st.text(1), with_area ? static_cast<long>(st.integer(2)) : -1});
    return rows;
}

// An interface without a dotted address has no network to announce.
std::string network_lines(const std::vector<NetworkRow>& rows, bool ospf) {
    std::string text;
    for (const auto& r : rows) {
        const auto network = dotted_network(r.ip, r.mask);
        if (!network) continue;
        text += "network " + *network;
        // A mask that has no wildcard form leaves that field empty, and the line is still written
        // with its area.
        if (ospf) text += " " + wildcard_of(r.mask).value_or("") + " area " + std::to_string(r.area);
        text += kCrLf;
    }
    return text;
}

// A routing process: its head line, what it redistributes, its networks and
// its default metric; nothing when it runs on no interface and
// redistributes nothing.
std::string process_section(Sim& sim, const std::string& head, char letter, const std::vector<NetworkRow>& rows) {
    // Redistribution is looked up before the early return because it can keep a process in the
    // text even when rows is empty.
    const RedistributionConfig redistribution = redistribution_config(sim, sim.interp.cur_device_name, letter);
    if (rows.empty() && redistribution.empty()) return {};
    std::string text = head + kCrLf;
    for (const std::string& line : redistribution.lines) text += line + kCrLf;
    text += network_lines(rows, letter == 'o');
    if (!redistribution.default_metric.empty()) text += redistribution.default_metric + kCrLf;
    return text;
}

long eigrp_as_of_device(Sim& sim, long device_number) {
    auto st = sim.db.query("SELECT As_Num FROM eigrp_asnum WHERE dev_no = ? ORDER BY rowid LIMIT 1",
                           {static_cast<std::int64_t>(device_number)});
    // With no stored number the result is 0, and the head line reads "router eigrp 0".
    return st.next() ? static_cast<long>(st.integer(0)) : 0;
}

}  // namespace

std::string line_section(Sim& sim, bool vty_line_break) {
    const auto with_password = [&](const std::string& head, const std::string& variable) {
        const std::string password = own_variable(sim, variable);
        std::string text = head;
        // The word "nill" stands for no password, as does an empty value. The result ends without
        // a break in both cases, after "login" or after the head, so the caller adds kCrLf.
        if (password != "nill" && !password.empty()) text += std::string(kCrLf) + "Password " + password + kCrLf + "login";
        return text;
    };
    std::string text = with_password("line cons 0", "lineconsole_pass") + kCrLf +
                       with_password("line aux 0", "lineaux_pass") + kCrLf;
    const std::string vty = own_variable(sim, "linevty_pass");
    // This head differs from the other two: it carries a trailing blank when a password follows
    // and none when it stands alone, so with_password can't produce it as it is.
    if (vty != "nill" && !vty.empty())
        text += std::string("line vty 0 4 ") + kCrLf + "Password " + vty + kCrLf + "login";
    else
        text += "line vty 0 4";
    if (vty_line_break) text += kCrLf;
    return text;
}

std::string show_router_interfaces_section(Sim& sim) {
    // An unknown router falls back to number 0, so its blocks are still written, whereas
    // static_route_lines returns nothing for it.
    const long device = routing_device_number(sim, sim.interp.cur_device_name).value_or(0);
    std::string text;
    for (const auto& row : interface_details(sim)) {
        sim.interp.cur_interface = row.text("int_name");
        const Ipv6Address v6 = interface_ipv6(sim, sim.interp.cur_interface, device);
        text += "interface " + sim.interp.cur_interface + kCrLf;
        // A DHCP client's configuration is the command, not the address it
        // leased or awaits: the lease stands in the interface's address rows only.
        if (row.text("ip_address") == "UA" && is_dhcp_client(sim, sim.interp.cur_interface, sim.interp.cur_device_name)) {
            text += std::string("ip address dhcp") + kCrLf;
        } else {
            text += "ip address " + row.text("ip_address") + kCrLf;
            text += "mask address " + row.text("mask_address") + kCrLf;
        }
        text += "ipv6 address " + v6.address + kCrLf;
        text += "ipv6 mask address " + v6.mask + kCrLf;
        text += "description " + row.text("description") + kCrLf;
        for (const auto& sub : subinterfaces_of(sim, device, sim.interp.cur_interface))
            text += "interface " + sub.name + kCrLf + "ip address " + sub.address + kCrLf + "mask address " + sub.mask +
                    kCrLf;
    }
    return text;
}

// One "ip route" line per static route of the current router, the default
// route (0.0.0.0 0.0.0.0) among them, in the order they were typed.
std::string static_route_lines(Sim& sim) {
    const auto device = routing_device_number(sim, sim.interp.cur_device_name);
    if (!device) return {};
    std::string text;
    auto st = sim.db.query("SELECT dest_ipadd, dest_mask, nexthop_ipadd FROM staticroutedet WHERE refdev = ? ORDER BY rowid",
                           {static_cast<std::int64_t>(*device)});
    while (st.next()) text += "ip route " + st.text(0) + " " + st.text(1) + " " + st.text(2) + kCrLf;
    return text;
}

// Fixed lines and lab data alternate in a set order, and each piece that has text ends in CR LF
// before the next is appended. A protocol that isn't running adds an empty string, so no test for
// it is needed here.
void show_router_running_config(ShowRun& run) {
    Sim& sim = run.sim;
    const auto& t = sim.tables;
    std::string text;
    for (const char* head : {"Building configuration...", "Current configuration:", "!", " Version 12.0",
                             "service timestamps debug uptime", "service timestamps log uptime",
                             "no service password-encryption", "!"})
        text += std::string(head) + kCrLf;
    text += "hostname " + sim.interp.cur_hostname + kCrLf;
    text += std::string("!") + kCrLf + "ip subnet - zero" + kCrLf + "!" + kCrLf + "!" + kCrLf;
    text += show_router_interfaces_section(sim);
    for (const char* fixed : {"no ip directed-broadcast", "no fair - queue", "!", "!", "ip classless"})
        text += std::string(fixed) + kCrLf;
    text += static_route_lines(sim);
    for (const char* fixed : {"no ip http server", "no scheduler allocate", "End"}) text += std::string(fixed) + kCrLf;
    // The final break is needed here: without it "router rip" would join the last vty line, and
    // the trim at the end would cut two characters of real text when no routing process follows.
    text += line_section(sim, true);

    text += process_section(sim, "router rip", 'r', protocol_rows(sim, t.tbl_rout_dev, t.tbl_route_ip, "r", false));
    const long device = routing_device_number(sim, sim.interp.cur_device_name).value_or(0);
    // EIGRP is the one process whose head line depends on the router, hence the device lookup just
    // before it.
    text += process_section(sim, "router eigrp " + std::to_string(eigrp_as_of_device(sim, device)), 'e',
                            protocol_rows(sim, t.tbl_eigrp_dev, t.tbl_eigrp_ip, "e", false));
    // OSPF passes true because its network lines end in an area; the letter 'o' selects that form
    // of line in process_section, so the two arguments belong together.
    text += process_section(sim, "router OSPF 1", 'o', protocol_rows(sim, t.tbl_ospf_dev, t.tbl_ospf_ip, "o", true));
    // Drops the last CR LF, two characters. The fixed head lines are in the text by now, so it
    // can't be too short for this.
    text.resize(text.size() - 2);
    sim.show_scratch.write_line(text);
}

}  // namespace tw::sim::show
