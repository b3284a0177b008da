// Adds the IPv6 side to a lab built into the working tables: an IPV_Info row
// per interface with its address, the far end's address as next hop, a
// routing protocol per interface and unicast routing per router. Used by the
// tests and the benchmarks.
#pragma once

#include <array>
#include <cstdio>
#include <string>
#include <vector>

#include "shared/db/db.h"

namespace tw::test {

// The IPv6 address that stands for an IPv4 address a.b.c.d: one /64 per
// IPv4 link, the host part d.
inline std::string ipv6_of(const std::string& ipv4) {
    unsigned a = 0, b = 0, c = 0, d = 0;
    std::sscanf(ipv4.c_str(), "%u.%u.%u.%u", &a, &b, &c, &d);
    char text[64];
    std::snprintf(text, sizeof text, "2001:0db8:%04x:%04x:0000:0000:0000:%04x", b, c, d);
    return text;
}

class Ipv6LabBuilder {
public:
    explicit Ipv6LabBuilder(db::Db& db) : db_(db) {
        for (const char* t : {"IPV_Info", "IPV6_rip_info", "IPV6_riprouter_info", "IPV6_OSPF_Info", "IPV6_eigrp_info"})
            db_.exec(std::string("DELETE FROM ") + t);
        db_.exec("INSERT INTO routervariables (Config_Variable) SELECT 'unicast_routing' WHERE NOT EXISTS"
                 " (SELECT 1 FROM routervariables WHERE Config_Variable = 'unicast_routing')");
    }

    void unicast_routing(const std::string& dev) {
        db_.exec("UPDATE routervariables SET " + db::quote_ident(dev) +
                 " = 'enable' WHERE Config_Variable = 'unicast_routing'");
    }

    // The interface's IPv6 address in full form.
    void address(const std::string& dev, const std::string& int_name, const std::string& full,
                 const std::string& length = "64") {
        db_.exec("INSERT INTO IPV_Info (ref, int_name, ip_fulladd, ip_entadd, subnet_mask)"
                 " SELECT dev_no, ?, ?, ?, ? FROM rout_dev WHERE dev_name = ?",
                 {int_name, full, full, length, dev});
    }

    // Joins two addressed interfaces as the ends of one link.
    void link(const std::string& a, const std::string& b) {
        end_to(a, b);
        end_to(b, a);
    }

    // Cables two interfaces by device and name, as a lab does for a router's
    // port on a switch: the rows of switch ports are added when missing.
    void cable(const std::string& dev_a, const std::string& int_a, const std::string& dev_b, const std::string& int_b) {
        for (const auto& [dev, int_name, far_dev, far_int] :
             {std::array{dev_a, int_a, dev_b, int_b}, std::array{dev_b, int_b, dev_a, int_a}}) {
            db_.exec("INSERT INTO IPV_Info (ref, int_name) SELECT dev_no, ? FROM rout_dev WHERE dev_name = ? AND NOT EXISTS"
                     " (SELECT 1 FROM IPV_Info v WHERE v.ref = rout_dev.dev_no AND v.int_name = ?)",
                     {int_name, dev, int_name});
            db_.exec("UPDATE IPV_Info SET next_hop_dev = ?, next_hop_intname = ? WHERE int_name = ? AND ref ="
                     " (SELECT dev_no FROM rout_dev WHERE dev_name = ?)",
                     {far_dev, far_int, int_name, dev});
        }
    }

    // "r" (process name RIPNG), "o" (area 0) or "e" (AS 10, started).
    void protocol(const std::string& address, const std::string& letter) {
        db_.exec("UPDATE IPV_Info SET nw_protocol = ? WHERE ip_fulladd = ?", {letter, address});
        const std::string row = "SELECT int_name, ?, ref FROM IPV_Info WHERE ip_fulladd = ?";
        if (letter == "r") db_.exec("INSERT INTO IPV6_rip_info (int_name, rip_name, ref) " + row, {"RIPNG", address});
        if (letter == "o")
            db_.exec("INSERT INTO IPV6_OSPF_Info (int_name, int_area_num, ref) " + row, {std::int64_t(0), address});
        if (letter == "e")
            db_.exec("INSERT INTO IPV6_eigrp_info (int_name, eigrp_num, ref, router_id, shut_down) "
                     "SELECT int_name, 10, ref, '1.1.1.1', 1 FROM IPV_Info WHERE ip_fulladd = ?",
                     {address});
    }

    // Gives every interface of the routing view the IPv6 address that stands
    // for its IPv4 address, joins the ends of its links, runs the protocol on
    // every interface (so that the LANs are advertised too) and unicast
    // routing on every router.
    void mirror_ipv4(const std::string& letter) {
        struct End {
            std::string dev, int_name, ip, far_ip;
        };
        std::vector<End> ends;
        auto st = db_.query("SELECT d.dev_name, i.int_name, i.ip, i.next_hopip FROM rout_dev d JOIN route_ip i"
                            " ON d.dev_no = i.ref ORDER BY d.rowid, i.rowid");
        while (st.next()) ends.push_back({st.text(0), st.text(1), st.text(2), st.text(3)});
        for (const End& e : ends) address(e.dev, e.int_name, ipv6_of(e.ip));
        for (const End& e : ends) {
            protocol(ipv6_of(e.ip), letter);
            if (!e.far_ip.empty() && e.far_ip != "UA") end_to(ipv6_of(e.ip), ipv6_of(e.far_ip));
        }
        auto devices = db_.query("SELECT dev_name FROM rout_dev ORDER BY rowid");
        std::vector<std::string> names;
        while (devices.next()) names.push_back(devices.text(0));
        for (const auto& d : names) unicast_routing(d);
    }

private:
    void end_to(const std::string& address, const std::string& far) {
        db_.exec("UPDATE IPV_Info SET next_hopip = f.ip_fulladd, next_hopmask = f.subnet_mask,"
                 " next_hop_dev = (SELECT dev_name FROM rout_dev WHERE dev_no = f.ref), next_hop_intname = f.int_name"
                 " FROM (SELECT * FROM IPV_Info WHERE ip_fulladd = ?) f WHERE IPV_Info.ip_fulladd = ?",
                 {far, address});
    }

    db::Db& db_;
};

}  // namespace tw::test
