// The spanning tree and the layer-2 checks on generated labs: root election
// with port roles and the spanning-tree views over a ring of 10, 50 and 100
// switches and a full mesh of 10, and a router's ping to a PC fifty
// switches away with VLANs configured.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>

#include "../tests/reach/lab_builder.h"
#include "bench_lab.h"
#include "sim/app/sim.h"
#include "sim/reach/handlers.h"
#include "sim/switching/handlers.h"

namespace {

using tw::test::LabBuilder;
using tw::test::link_ip;

using Lab = tw::bench::BenchLab;

std::unique_ptr<Lab> open_lab(const std::string& name) { return std::make_unique<Lab>("switching-" + name); }

std::string sw(int i) { return "SW" + std::to_string(i); }

// n switches joined in a ring, or every pair joined when mesh; each with its
// own base MAC address and a bridge row of default settings.
std::unique_ptr<Lab> stp_lab(int n, bool mesh) {
    auto lab = open_lab((mesh ? "mesh" : "ring") + std::to_string(n));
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
    if (mesh) {
        for (int i = 0; i < n; ++i)
            for (int j = i + 1; j < n; ++j) edges.push_back({i, j});
    } else {
        for (int i = 0; i < n; ++i) edges.push_back({i, (i + 1) % n});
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
    tx.commit();
    auto& in = lab->sim.interp;
    in.cur_device_name = in.cur_hostname = sw(n / 2);
    in.cur_device_type = 2;
    in.cur_prompt = "#";
    return lab;
}

void stp_shapes(benchmark::internal::Benchmark* b) {
    b->ArgNames({"switches", "mesh"});
    for (int n : {10, 50, 100}) b->Args({n, 0});
    b->Args({10, 1});
    b->Unit(benchmark::kMillisecond);
}

// Runs one spanning-tree view per iteration, as the console runs a command.
void time_view(benchmark::State& state, void (*view)(tw::sim::Sim&)) {
    auto lab = stp_lab(static_cast<int>(state.range(0)), state.range(1) != 0);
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

void BM_PingAcrossSwitches(benchmark::State& state) {
    auto lab = vlan_chain(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        tw::db::Transaction tx(lab->db);
        lab->sim.interp.cmd_line = "ping 192.168.1.50";
        tw::sim::ping_cmd(lab->sim);
        benchmark::DoNotOptimize(lab->sim.interp.cmd_output);
        tx.commit();
    }
    state.SetLabel(lab->sim.interp.path_found ? "reached" : "unreachable");
}

}  // namespace

BENCHMARK(BM_StpRolesAndVlanView)->Apply(stp_shapes);
BENCHMARK(BM_ShowSpanningTree)->Apply(stp_shapes);
BENCHMARK(BM_PingAcrossSwitches)->Arg(50)->ArgName("switches")->Unit(benchmark::kMillisecond);
