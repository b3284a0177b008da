// Adds the IPv6 side to a lab built with LabBuilder: an IPV_Info row per
// interface with its address, the far end's address as next hop, a routing
// protocol per interface and unicast routing per router. Used by the tests
// and the benchmarks.
#pragma once

#include <cstdio>
#include <string>

#include "../reach/lab_builder.h"

namespace tw::test {

class Ipv6LabBuilder {
public:
    explicit Ipv6LabBuilder(db::Db& db, LabBuilder& lab) : db_(db), lab_(lab) {
        for (const char* t : {"IPV_Info", "IPV6_rip_info", "IPV6_riprouter_info", "IPV6_OSPF_Info", "IPV6_eigrp_info"})
            db_.exec(std::string("DELETE FROM ") + t);
        db_.exec("INSERT INTO routervariables (Config_Variable) VALUES ('unicast_routing')");
    }

    void unicast_routing(const std::string& dev) { lab_.set(dev, "unicast_routing", "enable"); }

    // The interface's IPv6 address in full form; the interface must exist.
    void address(const std::string& dev, const std::string& int_name, const std::string& full,
                 const std::string& length = "64") {
        db_.exec("INSERT INTO IPV_Info (ref, int_name, ip_fulladd, ip_entadd, subnet_mask) VALUES (?, ?, ?, ?, ?)",
                 {lab_.dev_no(dev), int_name, full, full, length});
    }

    // Joins two addressed interfaces as the ends of one link.
    void link(const std::string& a, const std::string& b) {
        end_to(a, b);
        end_to(b, a);
    }

    // "r" (process name RIPNG), "o" (area 0) or "e" (AS 10, started).
    void protocol(const std::string& address, const std::string& letter) {
        db_.exec("UPDATE IPV_Info SET nw_protocol = ? WHERE ip_fulladd = ?", {letter, address});
        const std::string row = "SELECT int_name, ? , ref FROM IPV_Info WHERE ip_fulladd = ?";
        if (letter == "r") db_.exec("INSERT INTO IPV6_rip_info (int_name, rip_name, ref) " + row, {"RIPNG", address});
        if (letter == "o")
            db_.exec("INSERT INTO IPV6_OSPF_Info (int_name, int_area_num, ref) " + row, {std::int64_t(0), address});
        if (letter == "e")
            db_.exec("INSERT INTO IPV6_eigrp_info (int_name, eigrp_num, ref, router_id, shut_down) "
                     "SELECT int_name, 10, ref, '1.1.1.1', 1 FROM IPV_Info WHERE ip_fulladd = ?",
                     {address});
    }

private:
    void end_to(const std::string& address, const std::string& far) {
        db_.exec("UPDATE IPV_Info SET next_hopip = f.ip_fulladd, next_hopmask = f.subnet_mask,"
                 " next_hop_dev = (SELECT dev_name FROM rout_dev WHERE dev_no = f.ref), next_hop_intname = f.int_name"
                 " FROM (SELECT * FROM IPV_Info WHERE ip_fulladd = ?) f WHERE IPV_Info.ip_fulladd = ?",
                 {far, address});
    }

    db::Db& db_;
    LabBuilder& lab_;
};

// Address of the n-th link (one /64 per link): end 1 or 2, in full form.
inline std::string link_ipv6(int n, int end) {
    char text[64];
    std::snprintf(text, sizeof text, "2001:0db8:%04x:0000:0000:0000:0000:%04x", n, end);
    return text;
}

}  // namespace tw::test
