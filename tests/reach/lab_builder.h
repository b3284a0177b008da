// Builds small labs straight into the working tables: routers joined by
// point-to-point links, a routing protocol on every interface, and the
// configuration variables the reachability commands read. Used by the tests
// and the benchmarks.
#pragma once

#include <string>
#include <tuple>
#include <vector>

#include "shared/db/db.h"

namespace tw::test {

class LabBuilder {
public:
    explicit LabBuilder(db::Db& db) : db_(db) {
        for (const char* t : {"device", "rout_dev", "route_ip", "ospf_dev", "ospf_ip", "eigrp_dev", "eigrp_ip",
                              "staticroutedet", "eigrp_asnum", "sw_riplist", "eth_iplist", "ARP", "access_list"})
            db_.exec(std::string("DELETE FROM ") + t);
        db_.exec("DELETE FROM routervariables");
        for (const char* v : {"hostname", "default_gateway", "linevty_pass", "telnetsession_id", "telneted_host1",
                              "telneted_host2", "telneted_host3", "FastEthernet1_ip_address", "FastEthernet1_dec_mask"})
            db_.exec("INSERT INTO routervariables (Config_Variable) VALUES (?)", {std::string(v)});
    }

    // type 1 router, 2 switch, 3 host.
    void device(const std::string& name, int type = 1, const std::string& category = "2620") {
        const std::int64_t no = ++devices_;
        db_.exec("INSERT INTO device (\"index\", Dev_cat, Device_Name) VALUES (?, ?, ?)",
                 {std::int64_t(type), category, name});
        for (const char* t : {"rout_dev", "ospf_dev", "eigrp_dev"})
            db_.exec(std::string("INSERT INTO ") + t + " (dev_no, dev_name) VALUES (?, ?)", {no, name});
        bool has = false;
        for (const auto& c : db_.table_columns("routervariables")) has = has || c.name == name;
        if (!has) db_.add_column("routervariables", name, "TEXT");
        db_.exec("UPDATE routervariables SET " + db::quote_ident(name) + " = 'nill'");
        set(name, "hostname", name);
        set(name, "default_gateway", "UA");
        set(name, "linevty_pass", "nill");
        set(name, "FastEthernet1_ip_address", "UA");
    }

    void set(const std::string& dev, const std::string& variable, const std::string& value) {
        db_.exec("UPDATE routervariables SET " + db::quote_ident(dev) + " = ? WHERE Config_Variable = ?",
                 {value, variable});
    }

    // An interface; linked ones are written by link().
    void interface(const std::string& dev, const std::string& name, const std::string& ip,
                   const std::string& mask = "255.255.255.0", bool up = true, std::int64_t metric = 1) {
        const std::int64_t no = dev_no(dev);
        for (const char* t : {"route_ip", "ospf_ip", "eigrp_ip"})
            db_.exec(std::string("INSERT INTO ") + t +
                         " (int_name, ip, mask, int_status, ref, metric) VALUES (?, ?, ?, ?, ?, ?)",
                     {name, ip, mask, std::int64_t(up ? 1 : 0), no, metric});
    }

    // Joins two interfaces (by address) as the two ends of one link.
    void link(const std::string& ip_a, const std::string& ip_b) {
        end_to(ip_a, ip_b);
        end_to(ip_b, ip_a);
    }

    // Cables two interfaces by device and interface name, for ends that
    // hold no address (a switch port, a wireless link).
    void cable(const std::string& a, const std::string& a_if, const std::string& b, const std::string& b_if) {
        for (const auto& [x, x_if, y, y_if] : {std::tuple{a, a_if, b, b_if}, std::tuple{b, b_if, a, a_if}})
            db_.exec("UPDATE route_ip SET next_hop_devname = ?, next_hop_intname = ? WHERE ref = ? AND int_name = ?",
                     {y, y_if, dev_no(x), x_if});
    }

    // Runs a protocol on the interface: "r", "e" or "o" (area 0).
    void protocol(const std::string& ip, const std::string& letter) {
        const std::string table = letter == "r" ? "route_ip" : letter == "e" ? "eigrp_ip" : "ospf_ip";
        db_.exec("UPDATE " + table + " SET nw_protocol = ? WHERE ip = ?", {letter, ip});
        if (letter == "o") {
            db_.exec("UPDATE ospf_ip SET int_area_num = 0, int_area_type = 'N', con_to_backbone = -1 WHERE ip = ?", {ip});
            db_.exec("UPDATE ospf_ip SET nxt_int_area_num = 0, nxt_int_area_type = 'N', nxt_con_to_backbone = -1"
                     " WHERE next_hopip = ?", {ip});
        }
    }

    void static_route(const std::string& dev, const std::string& dest, const std::string& mask,
                      const std::string& next_hop) {
        db_.exec("INSERT INTO staticroutedet (dest_ipadd, dest_mask, nexthop_ipadd, refdev) VALUES (?, ?, ?, ?)",
                 {dest, mask, next_hop, dev_no(dev)});
    }

    // An entry of a standard list on the router: "deny" or "permit" the host
    // address, or "any".
    void standard_entry(const std::string& dev, std::int64_t list, bool deny, const std::string& host) {
        const bool any = host == "any";
        db_.exec("INSERT INTO access_list (accesslist_num, ip, wildcard_mask, deny, ref_devce) VALUES (?, ?, ?, ?, ?)",
                 {list, any ? std::string("0.0.0.0") : host, std::string(any ? "255.255.255.255" : "0.0.0.0"),
                  std::int64_t(deny ? -1 : 0), dev_no(dev)});
    }

    // Applies a numbered list to the interface holding the address.
    void access_group(const std::string& ip, std::int64_t list, bool inbound) {
        db_.exec(std::string("UPDATE route_ip SET ") + (inbound ? "in_acl_num" : "out_acl_num") + " = ? WHERE ip = ?",
                 {list, ip});
    }

    // A switch or host whose LAN a router interface serves.
    void served_by(const std::string& sub_dev, const std::string& router, const std::string& router_ip) {
        db_.exec("INSERT INTO sw_riplist (sub_dev, mast_ip, mast_int, mast_dev) VALUES (?, ?, 'Ethernet0', ?)",
                 {sub_dev, router_ip, router});
    }

    std::int64_t dev_no(const std::string& dev) {
        auto v = db_.scalar("SELECT dev_no FROM rout_dev WHERE dev_name = ?", {dev});
        return v ? std::get<std::int64_t>(*v) : 0;
    }

private:
    void end_to(const std::string& ip, const std::string& far) {
        std::string far_dev, far_int, far_mask;
        auto st = db_.query("SELECT d.dev_name, i.int_name, i.mask FROM rout_dev d JOIN route_ip i ON d.dev_no = i.ref"
                            " WHERE i.ip = ?",
                            {far});
        if (st.next()) {
            far_dev = st.text(0);
            far_int = st.text(1);
            far_mask = st.text(2);
        }
        for (const char* t : {"route_ip", "ospf_ip", "eigrp_ip"})
            db_.exec(std::string("UPDATE ") + t +
                         " SET next_hopip = ?, next_hopmask = ?, next_hop_devname = ?, next_hop_intname = ? WHERE ip = ?",
                     {far, far_mask, far_dev, far_int, ip});
    }

    db::Db& db_;
    std::size_t devices_ = 0;
};

// Address of the n-th link (one /24 per link): end 1 or 2.
inline std::string link_ip(int n, int end) {
    return "10." + std::to_string(n / 250) + "." + std::to_string(n % 250) + "." + std::to_string(end);
}

}  // namespace tw::test
