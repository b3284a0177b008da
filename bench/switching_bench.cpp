// The spanning tree and the layer-2 checks on generated labs: root election
// with port roles and the spanning-tree views over a chain and a ring of 10,
// 50 and 100 switches and a full mesh of 10, a router's ping to a PC fifty
// switches away with VLANs configured, and a PC's ping across ten VLANs of
// 24-port switches through a router with an interface in each.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <filesystem>
#include <memory>

#include "../tests/reach/lab_builder.h"
#include "bench_lab.h"
#include "sim/app/sim.h"
#include "sim/interfaces/link_state.h"
#include "sim/reach/handlers.h"
#include "sim/switching/handlers.h"

namespace {

using tw::test::LabBuilder;
using tw::test::link_ip;

using Lab = tw::bench::BenchLab;

std::unique_ptr<Lab> open_lab(const std::string& name) { return std::make_unique<Lab>("switching-" + name); }

std::string sw(int i) { return "SW" + std::to_string(i); }

enum Shape { chain, ring, mesh };

// n switches joined in a chain, a ring, or every pair joined in a mesh; each
// with its own base MAC address and a bridge row of default settings.
std::unique_ptr<Lab> stp_lab(int n, Shape shape) {
    static const char* const names[] = {"chain", "ring", "mesh"};
    auto lab = open_lab(names[shape] + std::to_string(n));
    auto& db = lab->db;
    LabBuilder b(db);
    tw::db::Transaction tx(db);
    for (const char* t : {"stp_info", "stp_portinfo", "switch_macaddr"}) db.exec(std::string("DELETE FROM ") + t);
    for (int i = 0; i < n; ++i) {
        b.device(sw(i), 2, "2950");
        char mac[32];
        std::snprintf(mac, sizeof mac, "0019.e85a.%04x", 0x1000 + (i * 7919) % 4096);
        db.exec("INSERT INTO switch_macaddr (dev_name, mac_addr) VALUES (?, ?)", {sw(i), std::string(mac)});
    }
    std::vector<std::pair<int, int>> edges;
    if (shape == mesh) {
        for (int i = 0; i < n; ++i)
            for (int j = i + 1; j < n; ++j) edges.push_back({i, j});
    } else {
        for (int i = 0; i + 1 < n; ++i) edges.push_back({i, i + 1});
        if (shape == ring) edges.push_back({n - 1, 0});
    }
    std::vector<int> ports(n, 0);
    int links = 0;
    for (auto [a, c] : edges) {
        const std::string ia = link_ip(links, 1), ic = link_ip(links++, 2);
        b.interface(sw(a), "FastEthernet0/" + std::to_string(++ports[a]), ia);
        b.interface(sw(c), "FastEthernet0/" + std::to_string(++ports[c]), ic);
        b.link(ia, ic);
    }
    db.exec("INSERT INTO stp_info (devnum, devname) SELECT dev_no, dev_name FROM rout_dev ORDER BY rowid");
    // Every port's line protocol, which the link state brings up on each
    // cable: only ports that are up take part in the tree.
    for (int port = 1; port <= *std::max_element(ports.begin(), ports.end()); ++port)
        db.exec("INSERT INTO routervariables (Config_Variable) VALUES (?)", {"FastEthernet0/" + std::to_string(port) + "_prot"});
    tw::sim::refresh_link_states(lab->sim);
    tx.commit();
    auto& in = lab->sim.interp;
    in.cur_device_name = in.cur_hostname = sw(n / 2);
    in.cur_device_type = 2;
    in.cur_prompt = "#";
    return lab;
}

void stp_shapes(benchmark::internal::Benchmark* b) {
    b->ArgNames({"switches", "shape"});
    for (int shape : {chain, ring})
        for (int n : {10, 50, 100}) b->Args({n, shape});
    b->Args({10, mesh});
    b->Unit(benchmark::kMillisecond);
}

// Runs one spanning-tree view per iteration, as the console runs a command.
void time_view(benchmark::State& state, void (*view)(tw::sim::Sim&)) {
    auto lab = stp_lab(static_cast<int>(state.range(0)), static_cast<Shape>(state.range(1)));
    for (auto _ : state) {
        tw::db::Transaction tx(lab->db);
        lab->sim.show_scratch.open_for_writing();
        view(lab->sim);
        benchmark::DoNotOptimize(lab->sim.show_scratch.take_lines());
        tx.commit();
    }
}

// Root election and port roles, then the vlan view that prints them.
void BM_StpRolesAndVlanView(benchmark::State& state) {
    time_view(state, [](tw::sim::Sim& s) {
        tw::sim::calc_stp_port_roles(s);
        tw::sim::show_spanning_tree_vlan(s);
    });
}

// show spanning-tree: the election and the plain view.
void BM_ShowSpanningTree(benchmark::State& state) { time_view(state, tw::sim::show_spanning_tree); }

// R0 - SW0 - SW1 - ... - SW49 - PC: every switch in VTP domain LAB with the
// ports of the chain as trunks and the end ports in VLAN 10.
std::unique_ptr<Lab> vlan_chain(int n) {
    auto lab = open_lab("vlan_chain" + std::to_string(n));
    auto& db = lab->db;
    LabBuilder b(db);
    tw::db::Transaction tx(db);
    db.exec("DELETE FROM vlan_info");
    std::vector<std::string> variables = {"vtp_mode", "vtp_domain", "vtp_pass"};
    for (const char* port : {"FastEthernet0/1", "FastEthernet0/2", "FastEthernet0/3"})
        for (const char* v : {"_vlan", "_trunk_opmode"}) variables.push_back(std::string(port) + v);
    for (const auto& v : variables) db.exec("INSERT INTO routervariables (Config_Variable) VALUES (?)", {v});
    b.device("R0");
    b.device("PC", 3, "PC");
    b.interface("R0", "Ethernet0", "192.168.1.1");
    b.interface("PC", "Ethernet0", "192.168.1.50");
    int links = 0;
    for (int i = 0; i < n; ++i) {
        b.device(sw(i), 2, "2950");
        b.set(sw(i), "vtp_mode", "server");
        b.set(sw(i), "vtp_domain", "LAB");
        b.set(sw(i), "vtp_pass", "secret");
        b.set(sw(i), "FastEthernet0/1_trunk_opmode", "trunk");
        b.set(sw(i), "FastEthernet0/2_trunk_opmode", "trunk");
        b.set(sw(i), "FastEthernet0/3_vlan", "10");
        db.exec("INSERT INTO vlan_info (vlan_num, vlan_name, ref_dev) VALUES (10, 'Sales', ?)", {b.dev_no(sw(i))});
        b.interface(sw(i), "FastEthernet0/1", link_ip(links, 2));
        b.interface(sw(i), "FastEthernet0/2", link_ip(links + 1, 1));
        b.interface(sw(i), "FastEthernet0/3", "10.250." + std::to_string(i) + ".1");
        if (i > 0) b.link(link_ip(links, 1), link_ip(links, 2));
        ++links;
    }
    b.link("192.168.1.1", "10.250.0.1");
    b.link("192.168.1.50", "10.250." + std::to_string(n - 1) + ".1");
    db.exec("INSERT INTO eth_iplist (master_ip, sub_ip) VALUES ('192.168.1.1', '192.168.1.50')");
    tx.commit();
    auto& in = lab->sim.interp;
    in.cur_device_name = in.cur_hostname = "R0";
    in.cur_device_type = 1;
    in.cur_prompt = "#";
    return lab;
}

// Runs one ping per iteration at the lab's console.
void time_ping(benchmark::State& state, Lab& lab, const std::string& line) {
    for (auto _ : state) {
        tw::db::Transaction tx(lab.db);
        lab.sim.interp.cmd_line = line;
        tw::sim::ping_cmd(lab.sim);
        benchmark::DoNotOptimize(lab.sim.interp.cmd_output);
        tx.commit();
    }
    state.SetLabel(lab.sim.interp.path_found ? "reached" : "unreachable");
}

void BM_PingAcrossSwitches(benchmark::State& state) {
    time_ping(state, *vlan_chain(static_cast<int>(state.range(0))), "ping 192.168.1.50");
}

// n 24-port switches in a chain of trunks (ports 0/1 and 0/2); on each, ports
// 0/3 to 0/12 hold one PC in each of VLANs 10 to 100; R0 has one interface
// in each VLAN on ports 0/13 to 0/22 of SW0, the gateway of that VLAN's PCs.
// The console is the PC in VLAN 10 on the last switch.
std::unique_ptr<Lab> vlan_lan(int n) {
    auto lab = open_lab("vlan_lan" + std::to_string(n));
    auto& db = lab->db;
    LabBuilder b(db);
    tw::db::Transaction tx(db);
    db.exec("DELETE FROM vlan_info");
    for (int p = 1; p <= 24; ++p)
        for (const char* v : {"_vlan", "_trunk_opmode", "_shutdown"})
            db.exec("INSERT INTO routervariables (Config_Variable) VALUES (?)",
                    {"FastEthernet0/" + std::to_string(p) + v});
    const auto net = [](int k) { return "192.168." + std::to_string(k + 1) + "."; };
    b.device("R0");
    for (int k = 0; k < 10; ++k) b.interface("R0", "Ethernet" + std::to_string(k), net(k) + "1");
    int links = 0;
    for (int i = 0; i < n; ++i) {
        b.device(sw(i), 2, "2950");
        for (int k = 0; k < 10; ++k) {
            if (i == 0) db.exec("INSERT INTO vlan_info (vlan_num, vlan_name, ref_dev) VALUES (?, 'V', ?)",
                                {std::int64_t{10 * (k + 1)}, b.dev_no(sw(0))});
            b.set(sw(i), "FastEthernet0/" + std::to_string(3 + k) + "_vlan", std::to_string(10 * (k + 1)));
            const std::string pc = "PC" + std::to_string(i) + "_" + std::to_string(k);
            b.device(pc, 3, "PC");
            b.interface(pc, "Ethernet0", net(k) + std::to_string(10 + i));
            b.set(pc, "default_gateway", net(k) + "1");
            b.interface(sw(i), "FastEthernet0/" + std::to_string(3 + k), "10.250." + std::to_string(i) + "." +
                                                                            std::to_string(3 + k));
            b.link(net(k) + std::to_string(10 + i), "10.250." + std::to_string(i) + "." + std::to_string(3 + k));
            for (int g = 0; g < 10; ++g) b.served_by(pc, "R0", net(g) + "1");
            db.exec("INSERT INTO eth_iplist (master_ip, sub_ip) VALUES (?, ?)",
                    {net(k) + "1", net(k) + std::to_string(10 + i)});
        }
        for (int t : {1, 2}) b.set(sw(i), "FastEthernet0/" + std::to_string(t) + "_trunk_opmode", "trunk");
        b.interface(sw(i), "FastEthernet0/1", link_ip(links, 2));
        b.interface(sw(i), "FastEthernet0/2", link_ip(links + 1, 1));
        if (i > 0) b.link(link_ip(links, 1), link_ip(links, 2));
        ++links;
    }
    for (int k = 0; k < 10; ++k) {
        const std::string port = "FastEthernet0/" + std::to_string(13 + k);
        b.set(sw(0), port + "_vlan", std::to_string(10 * (k + 1)));
        b.interface(sw(0), port, "10.251.0." + std::to_string(13 + k));
        b.link(net(k) + "1", "10.251.0." + std::to_string(13 + k));
    }
    tx.commit();
    auto& in = lab->sim.interp;
    in.cur_device_name = in.cur_hostname = "PC" + std::to_string(n - 1) + "_0";
    in.cur_device_type = 3;
    in.cur_prompt = ":";
    return lab;
}

// The console PC in VLAN 10 pings the PC in VLAN 100 on SW0.
void BM_PingAcrossVlans(benchmark::State& state) {
    time_ping(state, *vlan_lan(static_cast<int>(state.range(0))), "ping 192.168.10.10");
}

}  // namespace

BENCHMARK(BM_StpRolesAndVlanView)->Apply(stp_shapes);
BENCHMARK(BM_ShowSpanningTree)->Apply(stp_shapes);
BENCHMARK(BM_PingAcrossSwitches)->Arg(50)->ArgName("switches")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PingAcrossVlans)->ArgName("switches")->Arg(1)->Arg(4)->Arg(16)->Unit(benchmark::kMillisecond);
