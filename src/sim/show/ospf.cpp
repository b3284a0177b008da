// The OSPF shows of a router: show ip ospf, show ip ospf neighbor and show
// ip ospf database, read from the OSPF view of the lab.
#include <algorithm>

#include "sim/app/sim.h"
#include "sim/core/device_lookup.h"
#include "sim/core/interface_state.h"
#include "sim/routing/routing_table.h"
#include "sim/show/builders.h"
#include "sim/core/show_text.h"

namespace tw::sim::show {

namespace {

// One interface as the OSPF view holds it, with the device and interface at the other end of its
// link. Area -1 stands for no area, and show_ip_ospf drops it.
struct OspfRow {
    std::string int_name, ip, next_dev, next_int, protocol, area_type;
    bool up = false;
    long area = -1;
};

// The interface rows of a device in the OSPF view; with the routing device
// table instead of the OSPF one when via_routing_devices is set.
std::vector<OspfRow> ospf_rows(Sim& sim, const std::string& device, bool via_routing_devices = false) {
    const auto& t = sim.tables;
    // The interfaces come from the OSPF view either way; this choice only decides which table
    // turns the device name into a dev_no.
    const std::string& dev_table = via_routing_devices ? t.tbl_rout_dev : t.tbl_ospf_dev;
    // The columns are read by position into OspfRow below, so the order here and there must change
    // together.
    auto st = sim.db.query("SELECT i.int_name, i.ip, i.next_hop_devname, i.next_hop_intname, i.nw_protocol,"
                           " i.int_area_type, " + core::interface_up_sql(t.tbl_ospf_ip, "i") +
                           ", i.int_area_num FROM " +
                               db::quote_ident(t.tbl_ospf_ip) + " i JOIN " + db::quote_ident(dev_table) +
                               " d ON d.dev_no = i.ref WHERE d.dev_name = ? ORDER BY i.rowid",
                           {device});
    std::vector<OspfRow> rows;
    while (st.next())
        rows.push_back({st.text(0), st.text(1), st.text(2), st.text(3), st.text(4), st.text(5), st.integer(6) != 0,
                        static_cast<long>(st.integer(7))});
    return rows;
}

// An interface can carry an area without running OSPF, so the area alone does not answer this.
bool runs_ospf(const OspfRow& r) { return r.protocol == "o"; }
bool active(const OspfRow& r) { return runs_ospf(r) && r.up; }

std::string router_id(Sim& sim, const std::string& device) {
    auto st = sim.db.query("SELECT device_id FROM " + db::quote_ident(sim.tables.tbl_ospf_dev) +
                               " WHERE dev_name = ? ORDER BY rowid LIMIT 1",
                           {device});
    return st.next() ? st.text(0) : std::string("0.0.0.0");
}

// Whether the far end of the link runs OSPF, up, in the area.
bool far_end_in_area(Sim& sim, const OspfRow& r, long area) {
    // Queries the far device's rows afresh on each call. An empty next_dev that names no device
    // gives no rows and so false.
    for (const auto& f : ospf_rows(sim, r.next_dev))
        if (equals_ignoring_case(f.int_name, r.next_int) && active(f) && f.area == area) return true;
    return false;
}

// Keeps the areas in the order the interfaces first mention them, which is also the order they are
// printed in.
std::vector<long> distinct_areas(const std::vector<OspfRow>& rows, bool ospf_only) {
    std::vector<long> areas;
    for (const auto& r : rows) {
        if (ospf_only && !runs_ospf(r)) continue;
        if (std::find(areas.begin(), areas.end(), r.area) == areas.end()) areas.push_back(r.area);
    }
    return areas;
}

// Stub and totally stubby areas both count as stub areas.
bool is_stub_type(const std::string& letter) { return letter == "S" || letter == "T"; }

// An unknown letter is shown as it is stored.
std::string area_type_name(const std::string& letter) {
    if (letter == "N") return "Normal";
    if (letter == "S") return "Stub";
    if (letter == "T") return "Totally Stub";
    return letter;
}

// A neighbour's interfaces in the area: serial links count twice, as a
// point-to-point link is described by two links in a router LSA.
long link_count(Sim& sim, const std::string& device, long area) {
    // Only interfaces that are up and run OSPF in the area count: two serial links and one
    // Ethernet give 2 + 2 + 1 = 5.
    long count = 0;
    for (const auto& r : ospf_rows(sim, device))
        if (active(r) && r.area == area) count += contains_ignoring_case(r.int_name, "serial") ? 2 : 1;
    return count;
}

// The same ID fills both the Link ID and the ADV Router column; age, sequence number and checksum
// are fixed text.
std::string database_line(const std::string& id, const std::string& count) {
    return pad(id, 22) + pad(id, 22) + "128   0x80000007    0XCEFF      " + count;
}

// Builds one area's part of the database, either router or network link states, and returns an
// empty string when the device has no suitable active interface there. The caller can therefore
// join the results without checking them.
std::string database_section(Sim& sim, const std::vector<OspfRow>& rows, const std::string& id, long area, bool network) {
    std::vector<const OspfRow*> section;
    // rfind with position 0 tests only the start of the name, so Ethernet0 belongs in the network
    // section but FastEthernet0 does not. The router section takes every active interface in the
    // area.
    for (const auto& r : rows)
        if (r.area == area && active(r) && (!network || r.int_name.rfind("Ethernet", 0) == 0)) section.push_back(&r);
    if (section.empty()) return {};
    std::string text = std::string(" ") + kCrLf + " " + blanks(24) + (network ? "Net" : "Router") +
                       " Link States (Area " + std::to_string(area) + ")" + kCrLf + " " + kCrLf;
    text += std::string("Link ID               ADV Router            Age   Seq#          Checksum    Link Count") + kCrLf;
    // The router's own line comes first, with a fixed link count.
    text += database_line(id, "   5") + kCrLf;
    for (const OspfRow* r : section) {
        // The far interface's name sorts the links: the network section needs one that begins with
        // Ethernet, the router section one without that word anywhere. A far FastEthernet0 is thus
        // listed in neither.
        const bool ethernet_far = network ? r->next_int.rfind("Ethernet", 0) == 0
                                          : r->next_int.find("Ethernet") != std::string::npos;
        if (ethernet_far != network) continue;
        // A far end that is down, does not run OSPF or lies in another area is left out, even when
        // this side is active.
        if (!far_end_in_area(sim, *r, area)) continue;
        text += database_line(router_id(sim, r->next_dev), "   " + std::to_string(link_count(sim, r->next_dev, area))) +
                kCrLf;
    }
    return text;
}

}  // namespace

// Summarises the areas of the current router, and prints nothing when no interface has one. The
// rows are joined through the routing device table, unlike in the database show.
void show_ip_ospf(ShowRun& run) {
    Sim& sim = run.sim;
    const std::string& me = sim.interp.cur_device_name;
    std::string id = router_id(sim, me);
    // A router without an ID shows nothing after "with ID" instead of zeros.
    if (id == "0.0.0.0") id.clear();
    const auto rows = ospf_rows(sim, me, true);
    auto areas = distinct_areas(rows, false);
    // Removed before counting, so that interfaces without an area add neither to the total nor a
    // section of their own.
    areas.erase(std::remove(areas.begin(), areas.end(), -1), areas.end());
    if (areas.empty()) return;
    // An area's type is the one its interfaces carry (the last of them).
    const auto type_of = [&rows](long area) {
        std::string type;
        for (const auto& r : rows)
            if (r.area == area) type = r.area_type;
        return type;
    };
    // Whatever is not a stub type counts as normal: three areas with one of type T print as 2
    // normal 1 stub.
    const auto stubs = std::count_if(areas.begin(), areas.end(), [&](long a) { return is_stub_type(type_of(a)); });
    std::string text = "Routing Process \"OSPF 1\" with ID " + id + kCrLf + "Supports only single TOS(TOS0) routes " +
                       kCrLf + "...." + kCrLf + "Number of areas in this router is " + std::to_string(areas.size()) +
                       ".   " + std::to_string(static_cast<long>(areas.size()) - stubs) + " normal " +
                       std::to_string(stubs) + " stub 0 nssa";
    for (long a : areas) {
        // Counts every interface row with this area number, whether or not it is up or runs OSPF.
        const auto k = std::count_if(rows.begin(), rows.end(), [a](const OspfRow& r) { return r.area == a; });
        text += std::string(kCrLf) + "    Area " + std::to_string(a);
        text += std::string(kCrLf) + blanks(8) + "Number of interfaces in this area is " + std::to_string(k);
        text += std::string(kCrLf) + blanks(8) + "It is a " + area_type_name(type_of(a)) + " area";
        text += std::string(kCrLf) + blanks(8) + "Area has no authentication";
        text += std::string(kCrLf) + blanks(8) + "......";
    }
    sim.show_scratch.write_line(text);
}

// The neighbours the routing table learns OSPF routes from: across a
// mismatched area or subnet there is none.
void show_ip_ospf_neighbor(ShowRun& run) {
    Sim& sim = run.sim;
    auto& out = sim.show_scratch;
    const std::string& me = sim.interp.cur_device_name;
    // The heading is printed even when no neighbour follows.
    out.write_line("Neighbor ID       pri    State    Dead Time    Address           Interface");
    const OwnRoutingTable own(sim);
    // One line for each neighbour, so an interface with several far ends appears several times.
    // The ID and address are the neighbour's, while the interface is this router's own.
    for (const IfRow* r : own.ospf_view().rows_of(me))
        for (const IfRow* far : own.tables().neighbours('o', *r))
            out.write_line(pad(router_id(sim, far->dev), 18) + "1      FULL     00:00:36     " + pad(far->ip, 18) +
                           core::shown_interface_name(sim, me, r->int_name));
}

// Prints the database area by area, or a single blank line when no interface runs OSPF or the
// router has no ID.
void show_ip_ospf_database(ShowRun& run) {
    Sim& sim = run.sim;
    const std::string& me = sim.interp.cur_device_name;
    const auto rows = ospf_rows(sim, me);
    // An interface that is down is enough here; the sections below then leave it out, so the
    // heading can stand alone.
    const bool any = std::any_of(rows.begin(), rows.end(), runs_ospf);
    const std::string id = any ? router_id(sim, me) : "0.0.0.0";
    if (id == "0.0.0.0") {
        sim.show_scratch.write_line("");
        return;
    }
    std::string text = "        OSPF Router with ID (" + id + ") (process ID 1)" + kCrLf;
    // Each area gives its router link states first and its network link states second. Areas found
    // only on interfaces that do not run OSPF are passed over.
    for (long a : distinct_areas(rows, true))
        text += database_section(sim, rows, id, a, false) + database_section(sim, rows, id, a, true);
    sim.show_scratch.write_line(text);
}

}  // namespace tw::sim::show
