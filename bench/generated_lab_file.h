// Generated lab files, as Save Config or the designer's export writes them,
// for the benchmarks of loads and of lines in a large lab: groups of four
// devices, or routers alone joined by serial links.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "shared/db/db.h"
#include "sim/labfiles/lab_text.h"

namespace tw::bench {

namespace lab_file_detail {
inline std::string number(long n) { return n < 0 ? std::to_string(n) + " " : " " + std::to_string(n) + " "; }
}  // namespace lab_file_detail

// The devices and interfaces of a generated lab, in file order.
struct LabPlan {
    struct Dev {
        std::string model, name;
    };
    struct If {
        int dev;  // the device's number, from 1
        std::string name, int_name, far_dev, far_int, ip;
    };
    std::vector<Dev> devs;
    std::vector<If> ifs;
};

// Groups of four: a 2621 router, a 2950 switch and two PCs, the routers
// chained by their serial ports.
inline LabPlan groups_of_four(int groups) {
    LabPlan plan;
    auto& devs = plan.devs;
    auto& ifs = plan.ifs;
    for (int g = 0; g < groups; ++g) {
        int r = 4 * g + 1, s = r + 1, p1 = r + 2, p2 = r + 3;
        std::string R = "R" + std::to_string(g + 1), S = "SW" + std::to_string(g + 1),
                    P1 = "PC" + std::to_string(2 * g + 1), P2 = "PC" + std::to_string(2 * g + 2);
        std::string net = "10." + std::to_string(g) + ".0.";
        devs.push_back({"2621", R});
        devs.push_back({"2950", S});
        devs.push_back({"PC", P1});
        devs.push_back({"PC", P2});
        ifs.push_back({r, R, "FastEthernet0/0", S, "FastEthernet0/1", net + "1"});
        ifs.push_back({r, R, "Serial0/0", g + 1 < groups ? "R" + std::to_string(g + 2) : "UA",
                       g + 1 < groups ? "Serial0/1" : "UA", "172.16." + std::to_string(g) + ".1"});
        ifs.push_back({r, R, "Serial0/1", g > 0 ? "R" + std::to_string(g) : "UA", g > 0 ? "Serial0/0" : "UA",
                       "172.16." + std::to_string(g) + ".2"});
        ifs.push_back({s, S, "FastEthernet0/1", R, "FastEthernet0/0", "UA"});
        ifs.push_back({s, S, "FastEthernet0/2", P1, "Ethernet0", "UA"});
        ifs.push_back({s, S, "FastEthernet0/3", P2, "Ethernet0", "UA"});
        ifs.push_back({p1, P1, "Ethernet0", S, "FastEthernet0/2", net + "10"});
        ifs.push_back({p2, P2, "Ethernet0", S, "FastEthernet0/3", net + "11"});
    }
    return plan;
}

// Routers R1..Rn (3620s: a LAN port and four serial ports) joined by serial
// links, each pair of linked routers given by their indexes from 0; a router
// uses its serial ports in the order of its links.
inline LabPlan serial_routers(int routers, const std::vector<std::pair<int, int>>& links) {
    LabPlan plan;
    std::vector<int> used(routers, 0);
    const auto name = [](int r) { return "R" + std::to_string(r + 1); };
    for (int r = 0; r < routers; ++r) {
        plan.devs.push_back({"3620", name(r)});
        plan.ifs.push_back({r + 1, name(r), "FastEthernet0/0", "UA", "UA",
                            "10." + std::to_string(r / 250) + "." + std::to_string(r % 250) + ".1"});
    }
    int n = 0;
    for (auto [a, b] : links) {
        const std::string net = "172." + std::to_string(16 + n / 250) + "." + std::to_string(n % 250) + ".";
        const std::string port_a = "Serial1/" + std::to_string(used[a]++), port_b = "Serial1/" + std::to_string(used[b]++);
        plan.ifs.push_back({a + 1, name(a), port_a, name(b), port_b, net + "1"});
        plan.ifs.push_back({b + 1, name(b), port_b, name(a), port_a, net + "2"});
        ++n;
    }
    return plan;
}

// The lab file of a plan. Every device block lists every variable, as Save
// Config writes it. Exported, the file ends after the head as the designer's
// export does.
inline std::string lab_file(tw::db::Db& db, const LabPlan& plan, bool exported) {
    std::vector<std::string> variables;
    {
        auto s = db.query("SELECT Config_Variable FROM config_template ORDER BY rowid");
        while (s.next()) variables.push_back(s.text(0));
    }
    const auto& devs = plan.devs;
    const auto& ifs = plan.ifs;
    tw::sim::labfiles::LabFileWriter out;
    for (const auto& d : devs) {
        out.line("<" + d.model + ">");
        out.line("[" + d.name + "]");
        for (const auto& v : variables) out.line(v + ":" + (v == "hostname" ? d.name : ""));
    }
    out.line("netpath:vantorel.jpg");
    auto rows = [&](std::string_view marker, int extra) {
        out.line(marker);
        int index = 0;
        for (const auto& i : ifs) {
            ++index;
            out.line("<" + std::to_string(i.dev) + ">");
            out.line("<" + i.name + ">");
            for (const auto& v : {std::string("d"), std::string("UA"), i.int_name, i.ip,
                                  std::string(i.ip == "UA" ? "UA" : "255.255.255.0"), i.far_dev, i.far_int,
                                  std::string("UA"), std::string("UA"), lab_file_detail::number(0), lab_file_detail::number(0), lab_file_detail::number(i.dev),
                                  lab_file_detail::number(0), lab_file_detail::number(0), lab_file_detail::number(index)})
                out.line(v);
            for (int k = 0; k < extra; ++k) out.line(lab_file_detail::number(k % 2 ? -1 : 0));
        }
    };
    rows("<routing information>", 5);
    rows("<ospf information>", 10);
    rows("<eigrp information>", 4);
    out.line("<description>");
    out.line("A generated lab#Benchmark");
    if (exported) {
        out.line("<subint information>");
        return out.bytes();
    }
    for (const char* m : {"<vlan information>", "<mac information>", "<port security>", "framemap", "intdevice",
                          "intdet", "virtual link", "nat device", "nat mapping", "Access list", "Extended Access list",
                          "MAC-Address Information", "IPV6-Information", "DHCP-Information", "<bgp information>",
                          "BGPneg-Information", "route_redist_information", "device_coordinates", "eigrp_asnum",
                          "dev_conntype", "image_coordinates", "\\vantorel.exp", "pcipv4prop", "pcipv4wirelessprop",
                          "accpointautoconfdhcp", "accpointstaticip", "accpointwireless", "dhcpserverparameters",
                          "nat pool"})
        out.line(m);
    return out.bytes();
}

// A lab of groups of four devices (a router, a switch and two PCs).
inline std::string generated_lab(tw::db::Db& db, int groups, bool exported = false) {
    return lab_file(db, groups_of_four(groups), exported);
}

}  // namespace tw::bench
