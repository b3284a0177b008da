// The interface tables built in code: show ip interface brief, show ip arp
// and show ipv6 interface on a router.
#include "sim/app/sim.h"
#include "sim/core/device_lookup.h"
#include "sim/security/handlers.h"
#include "sim/show/builders.h"
#include "sim/show/lab_reads.h"
#include "sim/show/template_values.h"
#include "sim/core/show_text.h"

namespace tw::sim::show {

// Walks the current device's detail rows and prints each port followed at once by its
// sub-interfaces. sim.interp.cur_interface is set to each port in turn and is not restored, so
// after the call it names the last port printed.
void show_ip_interface_brief(ShowRun& run) {
    Sim& sim = run.sim;
    auto& out = sim.show_scratch;
    // An empty address and the stored marker "UA" both print as unassigned. The OK? and Method
    // columns are fixed text, the same for ports and sub-interfaces.
    const auto line = [&](const std::string& name, const std::string& address, const std::string& status,
                          const std::string& protocol) {
        // The columns hold "255.255.255.255" and "administratively down"
        // with a blank to spare, so the protocol stays under its heading.
        out.write_line(cell(name, 28) + cell(address.empty() || address == "UA" ? "unassigned" : address, 16) +
                       "YES   Manual     " + cell(status, 22) + protocol);
    };
    out.write_line("Interface                   IP-Address      OK?   Method     Status                Protocol");
    // A device without a routing number falls back to 0, which is then the ref the sub-interface
    // lookup searches under.
    const long device = routing_device_number(sim, sim.interp.cur_device_name).value_or(0);
    for (const auto& row : interface_details(sim)) {
        auto& in = sim.interp;
        in.cur_interface = row.text("int_name");
        std::string address = row.text("ip_address");
        // The DHCP address is asked for only when no address is stored and the name contains
        // "ethernet" in any letter case, so FastEthernet0 qualifies while a serial port keeps "UA"
        // and prints as unassigned.
        if (contains_ignoring_case(in.cur_interface, "ETHERNET") && address == "UA")
            address = dhcp_int_ip(sim, in.cur_interface, in.cur_device_name);
        // Both texts are kept for the whole port because each sub-interface that is not shut
        // repeats them below.
        const std::string status = interface_status(row), protocol = row.text("prot");
        line(in.cur_interface, address, status, protocol);
        // A sub-interface rides on its port: it is down while the port is,
        // and shut on its own it carries nothing under a port that is up.
        for (const auto& sub : subinterfaces_of(sim, device, in.cur_interface)) {
            if (sub.shut) line(sub.name, sub.address, "administratively down", "down");
            else line(sub.name, sub.address, status, protocol);
        }
    }
}

// Prints at most one line for each interface the routing view holds for the device, in row order.
// Like the brief table it leaves sim.interp.cur_interface changed: it ends on the last interface
// read, even one that printed nothing.
void show_ip_arp(ShowRun& run) {
    Sim& sim = run.sim;
    auto& out = sim.show_scratch;
    out.write_line("Protocol   Address           Age (min)  Hardware Addr     Type   Interface");
    const long device = routing_device_number(sim, sim.interp.cur_device_name).value_or(0);
    auto st = sim.db.query("SELECT i.int_name FROM " + db::quote_ident(sim.tables.tbl_route_ip) + " i JOIN " +
                               db::quote_ident(sim.tables.tbl_rout_dev) +
                               " d ON d.dev_no = i.ref WHERE d.dev_name = ? ORDER BY i.rowid",
                           {sim.interp.cur_device_name});
    // An interface without an address has no entry.
    while (st.next()) {
        sim.interp.cur_interface = st.text(0);
        // Entries are matched by interface name and device number together, since two devices can
        // both have an Ethernet0. Of several matches the lowest rowid wins. The age of 120 and the
        // type ARPA are fixed text, not read from the table.
        auto arp = sim.db.query("SELECT ip_addr, mac_addr FROM ARP WHERE int_name = ? AND ref = ? ORDER BY rowid LIMIT 1",
                                {sim.interp.cur_interface, static_cast<std::int64_t>(device)});
        if (!arp.next()) continue;
        out.write_line("Internet   " + pad(arp.text(0), 18) + "120        " + pad(arp.text(1), 18) + "ARPA   " +
                       core::shown_interface_name(sim, sim.interp.cur_device_name, sim.interp.cur_interface));
    }
}

// Reports the single interface named by sim.interp.cur_interface, which has to be set before the
// call. The whole report is gathered in one string and written once at the end.
void show_ipv6_interface(ShowRun& run) {
    Sim& sim = run.sim;
    const long device = routing_device_number(sim, sim.interp.cur_device_name).value_or(0);
    auto st = sim.db.query(
        "SELECT ip_fulladd, subnet_mask, interface_id, link_localaddr FROM IPV_Info WHERE int_name = ? AND ref = ?"
        " ORDER BY rowid LIMIT 1",
        {sim.interp.cur_interface, static_cast<std::int64_t>(device)});
    // An interface with no row in IPV_Info prints nothing at all, not even the line saying that
    // IPv6 is disabled.
    if (!st.next()) return;
    const std::string full = st.text(0), prefix = st.text(1), id = st.text(2), link_local = st.text(3);
    // Both addresses must be "UA" for IPv6 to count as disabled; an interface with only a
    // link-local address is still shown as enabled.
    const bool disabled = full == "UA" && link_local == "UA";
    std::string ipv6_line = disabled ? "ipv6 is disabled" : "ipv6 is enabled";
    std::string link_text = link_local, subnet_text = prefix;
    if (!disabled) {
        const auto g = split(link_local, ':');
        // A link-local address of eight groups is shortened by leaving out the second to fourth:
        // FE80:0:0:0:2E0:F7FF:FE12:3456 becomes FE80::2E0:F7FF:FE12:3456. One with any other
        // number of groups is shown as stored.
        if (g.size() == 8) link_text = g[0] + "::" + g[4] + ":" + g[5] + ":" + g[6] + ":" + g[7];
        if (full == "UA") {
            subnet_text = "UA";
        } else {
            const auto groups = split(full, ':');
            // The subnet is the leading whole 16-bit groups of the address: prefix 64 gives 64 /
            // 16 = 4, so 2001:DB8:1:2:0:0:0:1 yields 2001:DB8:1:2. A prefix of 70 also yields 4.
            // The max stops a negative prefix from turning into a huge unsigned count, and the min
            // keeps the loop inside the groups that exist.
            const std::size_t n = std::min(groups.size(), static_cast<std::size_t>(std::max(0, std::atoi(prefix.c_str()) / 16)));
            // The text still holds the bare prefix from its initial value, so it is emptied before
            // the groups are joined.
            subnet_text.clear();
            for (std::size_t i = 0; i < n; ++i) subnet_text += (i ? ":" : "") + groups[i];
        }
        // Runs for an unset global address too, so with only a link-local address and prefix 64
        // the text reads UA/64.
        subnet_text += "/" + prefix;
        if (id != "UA") subnet_text += " EUI-64";
    }
    // The interface's own state, as show interfaces words it: IPv6 being
    // enabled or not changes nothing in it.
    std::string text = sim.interp.cur_interface + " is " + computed_value(run, "status").value_or("down") + "," +
                       " line protocol is " + computed_value(run, "protocol").value_or("down") + kCrLf;
    text += ipv6_line + "," + " link local address is " + link_text + kCrLf;
    text += "Global unicast address(es): " + full + "," + kCrLf;
    text += "Subnet is " + subnet_text + kCrLf;
    for (const char* fixed : {"MTU is 1500 bytes", "ICMP error messages limited to every 500 milliseconds",
                              "ND advertised reachable time is 0 milliseconds",
                              "ND advertised retransmit interval is 0 milliseconds",
                              "ND router advertisements are sent every 200 seconds",
                              "ND router advertisements live for 1800 seconds",
                              "Hosts use stateles autoconfig for addresses.", "! Lines omitted for brevity"})
        text += std::string(fixed) + kCrLf;
    // Every fixed line was followed by a line break; the last two characters are cut so that the
    // text handed over ends with words.
    text.resize(text.size() - 2);
    sim.show_scratch.write_line(text);
}

}  // namespace tw::sim::show
