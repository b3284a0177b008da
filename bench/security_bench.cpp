// Access lists, NAT and DHCP at their sizes of concern: a ping through a
// router whose access list has 1,000 entries, a ping from a host translated
// by a pool of a /16, and a DHCP lease from a /16 pool with few and with
// almost all of its addresses taken.
#include <benchmark/benchmark.h>

#include <memory>

#include "../tests/reach/lab_builder.h"
#include "bench_lab.h"
#include "sim/app/sim.h"
#include "sim/reach/handlers.h"
#include "sim/security/acl_match.h"
#include "sim/security/handlers.h"

namespace {

using tw::test::LabBuilder;

using Lab = tw::bench::BenchLab;

void console_at(tw::sim::Sim& sim, const std::string& device, int type) {
    auto& in = sim.interp;
    in.cur_device_name = in.cur_hostname = device;
    in.cur_device_type = type;
    in.cur_prompt = type == 3 ? ":" : "#";
}

// PC0 cabled to R0's LAN, R0 its default gateway; R0 - R1 - R2 by serial links;
// R2's LAN at 192.168.200.1; RIP everywhere. R0's link towards R1 is
// 172.16.200.1/24.
void three_routers(LabBuilder& b, tw::db::Db& db) {
    for (const char* r : {"R0", "R1", "R2"}) b.device(r);
    b.device("PC0", 3, "PC");
    b.interface("R0", "Ethernet0", "192.168.0.1");
    b.interface("PC0", "Ethernet0", "192.168.0.10");
    b.interface("R0", "Serial0", "172.16.200.1");
    b.interface("R1", "Serial0", "172.16.200.2");
    b.interface("R1", "Serial1", "10.0.1.1");
    b.interface("R2", "Serial0", "10.0.1.2");
    b.interface("R2", "Ethernet0", "192.168.200.1");
    b.link("192.168.0.1", "192.168.0.10");
    b.link("172.16.200.1", "172.16.200.2");
    b.link("10.0.1.1", "10.0.1.2");
    for (const char* ip : {"192.168.0.1", "172.16.200.1", "172.16.200.2", "10.0.1.1", "10.0.1.2", "192.168.200.1"})
        b.protocol(ip, "r");
    b.served_by("PC0", "R0", "192.168.0.1");
    b.set("PC0", "default_gateway", "192.168.0.1");
    db.exec("INSERT INTO eth_iplist (master_ip, sub_ip) VALUES ('192.168.0.1', '192.168.0.10')");
    db.exec("DELETE FROM nat_dev");
    db.exec("INSERT INTO nat_dev (dev_no, dev_name, nat_status) SELECT dev_no, dev_name, 0 FROM rout_dev");
}

// A 1,000-entry list inbound on R1's interface towards R0, whose last entry
// lets the ping through: a standard list of hosts, or an extended list of
// TCP entries from those hosts.
std::unique_ptr<Lab> acl_lab(bool extended) {
    auto lab = std::make_unique<Lab>(extended ? "security_acl_ext" : "security_acl_std");
    LabBuilder b(lab->db);
    tw::db::Transaction tx(lab->db);
    three_routers(b, lab->db);
    const std::int64_t r1 = b.dev_no("R1");
    for (int i = 0; i < 999; ++i) {
        const std::string host = "172.31." + std::to_string(i / 250) + "." + std::to_string(i % 250 + 1);
        if (extended)
            lab->db.exec("INSERT INTO Ext_Aclist (acl_num, acl_pmt, acl_deny, prot_type, saddr, swcmask, daddr, dwcmask,"
                          " ref_device) VALUES (150, 0, -1, 'tcp', ?, '0.0.0.0', '0.0.0.0', '255.255.255.255', ?)",
                          {host, r1});
        else
            lab->db.exec("INSERT INTO access_list (accesslist_num, ip, wildcard_mask, deny, ref_devce)"
                          " VALUES (10, ?, '0.0.0.0', -1, ?)",
                          {host, r1});
    }
    if (extended)
        lab->db.exec("INSERT INTO Ext_Aclist (acl_num, acl_pmt, acl_deny, prot_type, saddr, swcmask, daddr, dwcmask,"
                      " ref_device) VALUES (150, -1, 0, 'ip', '0.0.0.0', '255.255.255.255', '0.0.0.0',"
                      " '255.255.255.255', ?)",
                      {r1});
    else
        lab->db.exec("INSERT INTO access_list (accesslist_num, ip, wildcard_mask, deny, ref_devce)"
                      " VALUES (10, '0.0.0.0', '255.255.255.255', 0, ?)",
                      {r1});
    lab->db.exec("UPDATE route_ip SET in_acl_num = ? WHERE ip = '172.16.200.2'", {std::int64_t(extended ? 150 : 10)});
    tx.commit();
    console_at(lab->sim, "R0", 1);
    return lab;
}

void ping(benchmark::State& state, Lab& lab, const char* target) {
    auto& in = lab.sim.interp;
    for (auto _ : state) {
        in.cmd_line = std::string("ping ") + target;
        in.cmd_words[0] = "ping";
        tw::sim::ping_cmd(lab.sim);
        benchmark::DoNotOptimize(in.cmd_output);
    }
    state.SetLabel(in.path_found ? "reached" : "unreachable");
}

void BM_PingThroughAccessList1000(benchmark::State& state) {
    auto lab = acl_lab(state.range(0) == 1);
    ping(state, *lab, "192.168.200.1");
}

// PC0 translated by a pool of a /16's size, 172.16.200.10-172.17.200.9 under
// a /24 mask, bound to a list that permits PC0's LAN: the first address it
// hands out lies on R0's outside network 172.16.200.0/24, so the reply finds
// its way back.
void BM_PingThroughNatPoolSlash16(benchmark::State& state) {
    auto lab = std::make_unique<Lab>("security_nat_pool");
    LabBuilder b(lab->db);
    {
        tw::db::Transaction tx(lab->db);
        three_routers(b, lab->db);
        const std::int64_t r0 = b.dev_no("R0");
        lab->db.exec("UPDATE route_ip SET nat_inside_int = 1 WHERE ip = '192.168.0.1'");
        lab->db.exec("UPDATE route_ip SET nat_outside_int = 1 WHERE ip = '172.16.200.1'");
        lab->db.exec("UPDATE nat_dev SET nat_status = 1 WHERE dev_name = 'R0'");
        lab->db.exec("INSERT INTO access_list (accesslist_num, ip, wildcard_mask, deny, ref_devce)"
                      " VALUES (1, '192.168.0.0', '0.0.0.255', 0, ?)",
                      {r0});
        lab->db.exec("INSERT INTO nat_pool (pool_name, beg_in_global, end_in_global, subnet_mask, accesslist_num,"
                      " dev_ref) VALUES ('BIG', '172.16.200.10', '172.17.200.9', '255.255.255.0', 1, ?)",
                      {r0});
        tx.commit();
    }
    console_at(lab->sim, "PC0", 3);
    lab->sim.reach.path_src_ip = "192.168.0.10";
    ping(state, *lab, "192.168.200.1");
}

// R1 serves R2's Ethernet0 from 172.20.0.0/16; `taken` addresses of the pool
// are taken already, so the lease is the next one.
void BM_DhcpLeaseSlash16(benchmark::State& state) {
    auto lab = std::make_unique<Lab>("security_dhcp");
    LabBuilder b(lab->db);
    {
        tw::db::Transaction tx(lab->db);
        b.device("R1");
        b.device("R2");
        b.interface("R1", "Ethernet0", "172.20.0.1", "255.255.0.0");
        b.interface("R2", "Ethernet0", "UA", "UA");
        lab->db.exec("DELETE FROM dhcp_info_tbl");
        lab->db.exec("INSERT INTO dhcp_info_tbl (ref, int_name, next_hop_dev, next_hop_intname, dhcp_type, ip_add_range,"
                      " mask_add, dns_serv_addr, default_gate_addr, domain_name) VALUES (?, 'Ethernet0', 'R2',"
                      " 'Ethernet0', 'server', '172.20.0.0', '255.255.0.0', '172.20.0.1', '172.20.0.1', 'lab')",
                      {b.dev_no("R1")});
        lab->db.exec("INSERT INTO dhcp_info_tbl (ref, int_name, next_hop_dev, next_hop_intname) VALUES (?, 'Ethernet0',"
                      " 'R1', 'Ethernet0')",
                      {b.dev_no("R2")});
        tx.commit();
    }
    auto& taken = lab->sim.protocols.taken_addresses;
    const auto first = *tw::sim::dotted_value("172.20.0.1");
    for (std::int64_t i = 0; i < state.range(0); ++i) taken.push_back(tw::sim::dotted_text(first + i));
    taken.emplace_back();
    console_at(lab->sim, "R2", 1);
    lab->sim.interp.cur_prompt = "(config-if)#";
    lab->sim.interp.cur_interface = "ethernet0";
    for (auto _ : state) {
        tw::sim::ip_address_dhcp_cmd(lab->sim);
        state.PauseTiming();
        tw::sim::no_ip_address_dhcp_cmd(lab->sim);
        state.ResumeTiming();
    }
    tw::sim::ip_address_dhcp_cmd(lab->sim);
    state.SetLabel(tw::sim::dhcp_int_ip(lab->sim, "Ethernet0", "R2"));
}

}  // namespace

BENCHMARK(BM_PingThroughAccessList1000)
    ->ArgName("extended")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_PingThroughNatPoolSlash16)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_DhcpLeaseSlash16)
    ->ArgName("taken")
    ->Arg(1)
    ->Arg(65532)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
