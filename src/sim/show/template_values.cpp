#include "sim/show/template_values.h"

#include <array>
#include <cctype>
#include <functional>
#include <map>

#include "sim/app/sim.h"
#include "sim/core/device_lookup.h"
#include "sim/security/handlers.h"
#include "sim/show/model_platforms.h"
#include "sim/core/show_text.h"

namespace tw::sim::show {

namespace {

bool starts_with_ignoring_case(const std::string& text, std::string_view prefix) {
    return text.size() >= prefix.size() && equals_ignoring_case(std::string_view(text).substr(0, prefix.size()), prefix);
}

// Stored values that stand for nothing set, in any letter case.
bool is_set(const std::string& v) {
    for (std::string_view unset : {"", "UA", "Not Set", "nill", "NA", "Unassigned"})
        if (equals_ignoring_case(v, unset)) return false;
    return true;
}

// A stored whole number ("64"), or nullopt for "Not Set" and other text.
std::optional<long> stored_number(const std::string& v) {
    if (v.empty() || v.size() > 9) return std::nullopt;
    for (char c : v)
        if (!std::isdigit(static_cast<unsigned char>(c))) return std::nullopt;
    return std::stol(v);
}

// What an interface of one kind is before anything is configured on it.
struct Kind {
    std::string_view prefix;  // of the interface name, letter case ignored
    std::string_view hardware;
    bool lan;                 // Ethernet: the hardware line names the MAC address
    long mtu_bytes;
    long bw_kbit;
    long delay_usec;
    std::string_view encapsulation;  // the default, or the only one (LANs, loopback)
    std::string_view counted_as;     // show version's line for the kind
};

constexpr std::array<Kind, 6> kKinds = {{
    {"ethernet", "Ethernet", true, 1500, 10000, 1000, "ARPA", "Ethernet/IEEE 802.3 interface(s)"},
    {"fastethernet", "Fast Ethernet", true, 1500, 100000, 100, "ARPA", "FastEthernet/IEEE 802.3 interface(s)"},
    {"serial", "serial", false, 1500, 1544, 20000, "HDLC", "Serial network interface(s)"},
    {"isdnbri", "BRI", false, 1500, 64, 20000, "HDLC", "ISDN Basic Rate interface(s)"},
    {"loopback", "Loopback", false, 1514, 8000000, 5000, "LOOPBACK", ""},
    {"gigabitethernet", "Gigabit Ethernet", true, 1500, 1000000, 10, "ARPA", "GigabitEthernet/IEEE 802.3 interface(s)"},
}};
constexpr const Kind& kSerial = kKinds[2];

// The kind whose prefix begins the name (the longest, so FastEthernet0/0 is
// not taken for an Ethernet port); nullptr for a name of no kind.
const Kind* find_kind(const std::string& int_name) {
    const Kind* found = nullptr;
    for (const auto& k : kKinds)
        if (starts_with_ignoring_case(int_name, k.prefix) && (!found || k.prefix.size() > found->prefix.size()))
            found = &k;
    return found;
}

// Any other interface is shown with a serial line's figures.
const Kind& kind_of(const std::string& int_name) {
    const Kind* k = find_kind(int_name);
    return k ? *k : kSerial;
}

std::string lower(std::string text) {
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

std::string upper(std::string text) {
    for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

// The interface being shown: its detail row (when it has one) and its kind.
struct Shown {
    Sim& sim;
    const std::string& name;
    std::optional<DetailRow> row;
    const Kind& kind;
    std::optional<long> device_number;  // in the routing tables

    std::string text(const std::string& column) const { return row ? row->text(column) : std::string(); }

    // The address and mask; an Ethernet interface without one of its own
    // shows what its DHCP client leased.
    std::pair<std::string, std::string> address() const {
        std::string ip = text("ip_address"), mask = text("mask_address");
        if (kind.lan && !is_set(ip)) {
            ip = dhcp_int_ip(sim, name, sim.interp.cur_device_name);
            mask = dhcp_int_mask(sim, name, sim.interp.cur_device_name);
        }
        return {ip, mask};
    }

    std::string ip_prefix() const {
        const auto [ip, mask] = address();
        if (!is_set(ip)) return {};
        const auto length = prefix_length(mask);
        return length ? ip + "/" + std::to_string(*length) : ip;
    }

    long number_or(const std::string& column, long fallback) const {
        return stored_number(text(column)).value_or(fallback);
    }
    long bw_kbit() const { return number_or("bandwidth", kind.bw_kbit); }

    bool loopback() const { return kind.prefix == "loopback"; }

    // The MAC address the interface took with its address, or with the
    // lease of its DHCP client. Every LAN interface has one, addressed or not.
    std::string mac() const {
        const std::string stored = routing_column("mac_addr");
        if (is_set(stored)) return stored;
        if (device_number) {
            auto st = sim.db.query("SELECT mac_addr FROM dhcp_info_tbl WHERE ref = ? AND int_name = ? ORDER BY rowid LIMIT 1",
                                   {static_cast<std::int64_t>(*device_number), name});
            if (st.next() && is_set(st.text(0))) return st.text(0);
        }
        return "00A0.c914.0000";
    }

    // A column of the interface's row in the routing table (applied
    // access lists, NAT sides); empty when it has none.
    std::string routing_column(const char* column) const {
        if (!device_number) return {};
        auto st = sim.db.query(std::string("SELECT ") + column + " FROM " + db::quote_ident(sim.tables.tbl_route_ip) +
                                   " WHERE ref = ? AND int_name = ? ORDER BY rowid LIMIT 1",
                               {static_cast<std::int64_t>(*device_number), name});
        return st.next() ? st.text(0) : std::string();
    }

    // The list applied in one direction: its number, or the name of a named
    // list, or "not set".
    std::string access_list(bool inbound) const {
        const std::string number = routing_column(inbound ? "in_acl_num" : "out_acl_num");
        if (stored_number(number)) return number;
        if (device_number) {
            auto st = sim.db.query(std::string("SELECT ") + (inbound ? "in_acl_name" : "out_acl_name") +
                                       " FROM Namd_Aclist_Group WHERE ref_dev = ? AND intname = ? ORDER BY rowid LIMIT 1",
                                   {static_cast<std::int64_t>(*device_number), name});
            if (st.next() && is_set(st.text(0))) return st.text(0);
        }
        return "not set";
    }

    std::string encapsulation() const {
        const std::string stored = lower(text("encap_short"));
        if (kind.lan || loopback() || !is_set(stored)) return std::string(kind.encapsulation);
        if (stored == "framerelay") return "FRAME-RELAY";
        return upper(stored);
    }
};

std::string display_name(const std::string& stored) {
    std::string name = stored;
    if (!name.empty()) name[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(name[0])));
    return name;
}

std::string status_of(const Shown& s) {
    if (s.loopback()) return "up";  // a loopback is up once it exists
    return s.row ? interface_status(*s.row) : std::string("down");
}

std::string protocol_of(const Shown& s) {
    if (s.loopback()) return "up";
    if (!s.row || equals_ignoring_case(s.row->text("shutdown"), "down")) return "down";
    return s.row->text("prot");
}

std::string keepalive_line(const Shown& s) {
    if (s.loopback()) return {};
    const long seconds = s.number_or("keepalive", 10);
    if (seconds == 0) return "  Keepalive not set";
    return "  Keepalive set (" + std::to_string(seconds) + " sec)";
}

std::string lmi_type(const Shown& s) { return lower(s.text("lmi_type")); }

std::string ospf_network(const Shown& s) {
    if (s.loopback()) return "LOOPBACK";
    if (s.kind.lan) return "BROADCAST";
    return s.encapsulation() == "FRAME-RELAY" ? "NON_BROADCAST" : "POINT_TO_POINT";
}

// A multi-access network elects a designated router; in a lab's small
// networks the router shown is taken to be it.
std::string ospf_state(const Shown& s) {
    const std::string network = ospf_network(s);
    return network == "POINT_TO_POINT" || network == "LOOPBACK" ? network + "," : "DR, Priority 1";
}

std::string router_id(Sim& sim) {
    auto st = sim.db.query("SELECT device_id FROM " + db::quote_ident(sim.tables.tbl_ospf_dev) +
                               " WHERE dev_name = ? ORDER BY rowid LIMIT 1",
                           {sim.interp.cur_device_name});
    return st.next() ? st.text(0) : std::string();
}

// "1 Ethernet/IEEE 802.3 interface(s)" and the like, one line for each kind
// of interface among the names; sub-interfaces and loopbacks do not count.
std::string counted_kinds(const std::vector<std::string>& names) {
    std::array<int, kKinds.size()> counts{};
    for (const auto& name : names) {
        const Kind* k = find_kind(name);
        if (k && name.find('.') == std::string::npos) ++counts[static_cast<std::size_t>(k - kKinds.data())];
    }
    std::string text;
    for (std::size_t i = 0; i < kKinds.size(); ++i)
        if (counts[i] > 0 && !kKinds[i].counted_as.empty())
            text += (text.empty() ? "" : kCrLf) + std::to_string(counts[i]) + " " + std::string(kKinds[i].counted_as);
    return text;
}

// The router's interfaces in its interface table.
std::string interface_counts(Sim& sim) {
    std::vector<std::string> names;
    for (const auto& row : interface_details(sim)) names.push_back(row.text("int_name"));
    return counted_kinds(names);
}

// The switch's ports, those of its model.
std::string port_counts(Sim& sim) {
    return counted_kinds(core::switch_ports_of(sim, sim.interp.cur_device_name));
}

using Computed = std::function<std::string(ShowRun&, const Shown&)>;

const std::map<std::string, Computed, std::less<>>& computed_names() {
    static const std::map<std::string, Computed, std::less<>> table = {
        // The interface being shown.
        {"interface", [](ShowRun&, const Shown& s) { return display_name(s.row ? s.text("int_name") : s.name); }},
        {"status", [](ShowRun&, const Shown& s) { return status_of(s); }},
        {"protocol", [](ShowRun&, const Shown& s) { return protocol_of(s); }},
        {"hardware",
         [](ShowRun&, const Shown& s) {
             std::string text(s.kind.hardware);
             if (s.kind.lan) text += ", address is " + s.mac() + " (bia " + s.mac() + ")";
             return text;
         }},
        {"description_line",
         [](ShowRun&, const Shown& s) {
             const std::string d = s.text("description");
             return is_set(d) ? "  Description: " + d : std::string();
         }},
        {"ip_prefix", [](ShowRun&, const Shown& s) { return s.ip_prefix(); }},
        {"address_line",
         [](ShowRun&, const Shown& s) {
             const std::string prefix = s.ip_prefix();
             return prefix.empty() ? prefix : "  Internet address is " + prefix;
         }},
        {"mtu_bytes", [](ShowRun&, const Shown& s) { return std::to_string(s.number_or("mtu", s.kind.mtu_bytes)); }},
        {"bw_kbit", [](ShowRun&, const Shown& s) { return std::to_string(s.bw_kbit()); }},
        // The delay command counts tens of microseconds.
        {"delay_usec",
         [](ShowRun&, const Shown& s) {
             const auto tens = stored_number(s.text("delay"));
             return std::to_string(tens ? *tens * 10 : s.kind.delay_usec);
         }},
        {"encapsulation", [](ShowRun&, const Shown& s) { return s.encapsulation(); }},
        {"keepalive_line", [](ShowRun&, const Shown& s) { return keepalive_line(s); }},
        // Serial links of E1 speed or less queue fairly by default.
        {"queueing",
         [](ShowRun&, const Shown& s) {
             const bool serial = !s.kind.lan && !s.loopback();
             return std::string(serial && s.bw_kbit() <= 2048 ? "weighted fair" : "fifo");
         }},
        {"lmi_dlci",
         [](ShowRun&, const Shown& s) {
             const std::string t = lmi_type(s);
             return std::string(t == "ansi" || t == "q933a" ? "0" : "1023");
         }},
        {"lmi_name",
         [](ShowRun&, const Shown& s) {
             const std::string t = lmi_type(s);
             return std::string(t == "ansi" ? "ANSI Annex D" : t == "q933a" ? "CCITT" : "NATIVE");
         }},
        {"inbound_acl", [](ShowRun&, const Shown& s) { return s.access_list(true); }},
        {"outgoing_acl", [](ShowRun&, const Shown& s) { return s.access_list(false); }},
        {"nat",
         [](ShowRun&, const Shown& s) {
             if (s.routing_column("nat_inside_int") == "1") return std::string("enabled, interface in domain inside");
             if (s.routing_column("nat_outside_int") == "1") return std::string("enabled, interface in domain outside");
             return std::string("disabled");
         }},
        {"ospf_network", [](ShowRun&, const Shown& s) { return ospf_network(s); }},
        {"ospf_state", [](ShowRun&, const Shown& s) { return ospf_state(s); }},
        // The reference bandwidth of 100 Mbit/s over the interface's.
        {"ospf_cost",
         [](ShowRun&, const Shown& s) {
             const long bw = s.bw_kbit();
             return std::to_string(s.loopback() || bw <= 0 ? 1 : std::max(1L, 100000 / bw));
         }},
        {"router_id", [](ShowRun& run, const Shown&) { return router_id(run.sim); }},
        // cdp holdtime, 180 seconds until it is set.
        {"holdtime",
         [](ShowRun& run, const Shown&) {
             const std::string set = own_variable(run.sim, "cdp_holdtime");
             return stored_number(set) ? set : std::string("180");
         }},
        // The device's model.
        {"software_series", [](ShowRun& run, const Shown&) { return platform_facts(run.device_model).series; }},
        {"image_file", [](ShowRun& run, const Shown&) { return platform_facts(run.device_model).image_file; }},
        {"processor", [](ShowRun& run, const Shown&) { return platform_facts(run.device_model).processor; }},
        {"flash_access", [](ShowRun& run, const Shown&) { return platform_facts(run.device_model).flash_access; }},
        // A switch's series: the digits its model begins with ("2960" of "2960-24TT-L").
        {"switch_series",
         [](ShowRun& run, const Shown&) {
             const std::string& model = run.device_model;
             const std::size_t digits = model.find_first_not_of("0123456789");
             return digits == 0 ? std::string("2950") : model.substr(0, digits);
         }},
        {"interface_counts", [](ShowRun& run, const Shown&) { return interface_counts(run.sim); }},
        {"port_counts", [](ShowRun& run, const Shown&) { return port_counts(run.sim); }},
    };
    return table;
}

bool name_char(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }

}  // namespace

std::string interface_status(const DetailRow& row) {
    if (equals_ignoring_case(row.text("shutdown"), "down")) return "administratively down";
    return row.text("line");
}

std::optional<std::string> computed_value(ShowRun& run, const std::string& name) {
    std::size_t stem_end = 0;
    while (stem_end < name.size() && name_char(name[stem_end])) ++stem_end;
    const auto it = computed_names().find(std::string_view(name).substr(0, stem_end));
    if (it == computed_names().end()) return std::nullopt;
    Sim& sim = run.sim;
    const std::string& int_name = sim.interp.cur_interface;
    const Shown shown{sim, int_name, interface_detail(sim, int_name), kind_of(int_name),
                      routing_device_number(sim, sim.interp.cur_device_name)};
    return it->second(run, shown) + name.substr(stem_end);
}

std::string uptime_words(long minutes) {
    static constexpr std::array<std::pair<long, const char*>, 4> kUnits = {{
        {365L * 24 * 60, "year"}, {7L * 24 * 60, "week"}, {24L * 60, "day"}, {60L, "hour"}}};
    const auto part = [](long n, const char* unit) {
        return std::to_string(n) + " " + unit + (n == 1 ? "" : "s");
    };
    std::string text;
    for (const auto& [size, unit] : kUnits) {
        if (minutes < size) continue;
        text += part(minutes / size, unit) + ", ";
        minutes %= size;
    }
    return text + part(minutes, "minute");
}

}  // namespace tw::sim::show
