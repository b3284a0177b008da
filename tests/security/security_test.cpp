// Access lists, NAT and the router's DHCP server where a transcript cannot
// see the fault: what a lab file keeps of them, which router's list a
// verdict walks, the NAT start of a search on unusual pools, the addresses a
// DHCP pool hands out, and lines cut short at every word.
#include <algorithm>
#include <fstream>
#include <iterator>
#include <set>

#include "security/security_lab.h"
#include "sim/core/numbers.h"
#include "sim/hosts/dialog_stores.h"
#include "sim/hosts/handlers.h"
#include "sim/labfiles/save_config.h"
#include "sim/security/handlers.h"

namespace tw::test {
namespace {

std::vector<std::string> rows(sim::Sim& sim, const std::string& sql) {
    std::vector<std::string> out;
    auto st = sim.db.query(sql);
    while (st.next()) {
        std::string row;
        for (int c = 0; c < st.column_count(); ++c) row += (c ? "|" : "") + st.text(c);
        out.push_back(row);
    }
    return out;
}

// What the commands of this subsystem leave in the tables of a lab.
std::vector<std::string> security_state(sim::Sim& sim) {
    std::vector<std::string> out;
    for (const char* sql :
         {"SELECT * FROM access_list ORDER BY rowid", "SELECT * FROM Ext_Aclist ORDER BY rowid",
          "SELECT * FROM nat_inout ORDER BY rowid", "SELECT * FROM nat_pool ORDER BY rowid",
          "SELECT dev_name, nat_status FROM nat_dev ORDER BY dev_no",
          "SELECT ref, int_name, in_acl_num, out_acl_num, nat_inside_int, nat_outside_int FROM route_ip"
          " ORDER BY ref, int_name",
          "SELECT ref, int_name, in_acl_num, out_acl_num, nat_inside_int, nat_outside_int FROM ospf_ip"
          " ORDER BY ref, int_name",
          "SELECT * FROM dhcp_info_tbl ORDER BY ref, int_name"})
        for (auto& r : rows(sim, sql)) out.push_back(std::string(sql).substr(0, 30) + ": " + r);
    return out;
}

TEST(SecurityLabFile, WhatTheCommandsConfigureSurvivesSaveAndLoadConfig) {
    SecurityLab lab("nat_edge.exp");
    ASSERT_TRUE(lab.loaded);
    lab.type_at("R1", {"enable", "configure terminal", "access-list 1 permit host 10.1.1.10",
                       "access-list 110 deny tcp any host 172.16.1.1 eq telnet", "access-list 110 permit ip any any",
                       "interface ethernet 0", "ip nat inside", "ip access-group 110 in", "exit",
                       "interface serial 0", "ip nat outside", "exit",
                       "ip nat inside source static 10.1.1.20 200.1.1.20",
                       "ip nat pool OUT 200.1.1.100 200.1.1.110 netmask 255.255.255.0",
                       "ip nat inside source list 1 pool OUT",
                       "ip nat inside source list 1 interface serial 0 overload",
                       "ip nat pool PUB 200.1.1.3 200.1.1.3 netmask 255.255.255.0",
                       "access-list 2 permit host 10.1.1.20", "ip nat inside source list 2 pool PUB overload",
                       "ip dhcp pool LAN",
                       "network 10.1.1.0 255.255.255.0",
                       "domain-name lab.local", "end"});
    lab.type_at("PC1", {"ping 172.16.1.10", "telnet 172.16.1.1"});
    const std::string before_out = lab.take_output();
    ASSERT_NE(before_out.find("Success rate is 100 percent"), std::string::npos) << before_out;
    ASSERT_NE(before_out.find("% Unrecognized host"), std::string::npos) << before_out;
    const auto before = security_state(lab.sim);

    ASSERT_TRUE(sim::labfiles::save_config(lab.sim, lab.folder.path() / "saved.con")) << lab.ui.last_message;
    SecurityLab reloaded("nat_edge.exp");
    sim::labfiles::NoProgress progress;
    ASSERT_TRUE(sim::labfiles::load_config(reloaded.sim, lab.folder.path() / "saved.con", progress));
    EXPECT_EQ(security_state(reloaded.sim), before);
    reloaded.type_at("PC1", {"ping 172.16.1.10", "telnet 172.16.1.1"});
    const std::string after_out = reloaded.take_output();
    EXPECT_NE(after_out.find("Success rate is 100 percent"), std::string::npos) << after_out;
    EXPECT_NE(after_out.find("% Unrecognized host"), std::string::npos) << after_out;
}

// The translations traffic made belong to the router's run, not to its
// configuration: a lab loaded again starts with only the static mappings.
TEST(SecurityLabFile, ALoadedLabStartsWithoutTheTranslationsOfEarlierTraffic) {
    SecurityLab lab("nat_edge.exp");
    ASSERT_TRUE(lab.loaded);
    lab.type_at("R1", {"enable", "configure terminal", "interface ethernet 0", "ip nat inside", "exit",
                       "interface serial 0", "ip nat outside", "exit", "ip nat inside source static 10.1.1.20 200.1.1.20",
                       "access-list 1 permit 10.1.1.0 0.0.0.255",
                       "ip nat inside source list 1 interface serial 0 overload", "end"});
    lab.type_at("PC1", {"ping 172.16.1.10"});
    lab.type_at("PC2", {"ping 172.16.1.10"});
    lab.type_at("R1", {"enable", "show ip nat translations"});
    const std::string before = lab.take_output();
    ASSERT_NE(before.find("icmp   200.1.1.1:1       10.1.1.10:1"), std::string::npos) << before;
    ASSERT_NE(before.find("icmp   200.1.1.20:1      10.1.1.20:1"), std::string::npos) << before;

    ASSERT_TRUE(sim::labfiles::save_config(lab.sim, lab.folder.path() / "saved.con")) << lab.ui.last_message;
    sim::labfiles::NoProgress progress;
    ASSERT_TRUE(sim::labfiles::load_config(lab.sim, lab.folder.path() / "saved.con", progress));
    lab.type_at("R1", {"enable", "show ip nat translations"});
    const std::string after = lab.take_output();
    EXPECT_EQ(after.find("icmp"), std::string::npos) << after;
    EXPECT_NE(after.find("---    200.1.1.20        10.1.1.20         ---               ---"), std::string::npos) << after;
}

// A lab saved before mappings recorded their list: every nat mapping record
// one value short. It loads, and each of its mappings counts as static.
TEST(SecurityLabFile, MappingsSavedWithoutTheirListLoadAsStaticMappings) {
    SecurityLab lab("nat_edge.exp");
    ASSERT_TRUE(lab.loaded);
    lab.type_at("R1", {"enable", "configure terminal", "access-list 1 permit host 10.1.1.10",
                       "ip nat inside source static 10.1.1.20 200.1.1.20",
                       "ip nat inside source list 1 interface serial 0 overload", "end"});
    const auto path = lab.folder.path() / "older.con";
    ASSERT_TRUE(sim::labfiles::save_config(lab.sim, path));
    std::string text;
    {
        std::ifstream in(path, std::ios::binary);
        text.assign(std::istreambuf_iterator<char>(in), {});
    }
    // Each record of the section ends with its list, then EOR: drop the list.
    const std::size_t begin = text.find("\r\nnat mapping\r\n"), end = text.find("\r\nAccess list\r\n");
    ASSERT_NE(begin, std::string::npos);
    ASSERT_NE(end, std::string::npos);
    const auto lines = sim::core::split(text.substr(begin, end - begin), '\n');
    std::string older;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const bool list_value = i + 1 < lines.size() && lines[i + 1].rfind("EOR", 0) == 0;
        if (!list_value) older += lines[i] + (i + 1 < lines.size() ? "\n" : "");
    }
    text.replace(begin, end - begin, older);
    std::ofstream(path, std::ios::binary) << text;

    SecurityLab reloaded("nat_edge.exp");
    sim::labfiles::NoProgress progress;
    ASSERT_TRUE(sim::labfiles::load_config(reloaded.sim, path, progress));
    EXPECT_EQ(rows(reloaded.sim, "SELECT inside_local, inside_global, accesslist_num FROM nat_inout ORDER BY rowid"),
              (std::vector<std::string>{"10.1.1.20|200.1.1.20|-1", "10.1.1.10|200.1.1.1|-1"}));
}

std::vector<std::string> taken(sim::Sim& sim) {
    std::vector<std::string> out;
    for (const auto& a : sim.protocols.taken_addresses)
        if (!a.empty()) out.push_back(a);
    return out;
}

// R1 serves a pool on the link to R2, whose Ethernet0 asks it for a lease.
void lease_r2_from_r1(SecurityLab& lab) {
    lab.type_at("R1", {"enable", "configure terminal", "service dhcp", "ip dhcp pool LAB",
                       "network 192.168.10.0 255.255.255.248", "default-router 192.168.10.1",
                       "dns-server 192.168.10.1", "domain-name lab.local", "end"});
    lab.type_at("R2", {"enable", "configure terminal", "interface ethernet 0", "ip address dhcp", "end"});
}

TEST(SecurityLabFile, LoadingRebuildsTheTakenAddressesFromInterfacesAndLeasesOnce) {
    SecurityLab lab("dhcp_routers.exp");
    ASSERT_TRUE(lab.loaded);
    lease_r2_from_r1(lab);
    EXPECT_EQ(sim::dhcp_int_ip(lab.sim, "Ethernet0", "R2"), "192.168.10.2");
    ASSERT_TRUE(sim::labfiles::save_config(lab.sim, lab.folder.path() / "saved.con"));

    // A second load of the same file, on a list that already holds the lease.
    sim::labfiles::NoProgress progress;
    ASSERT_TRUE(sim::labfiles::load_config(lab.sim, lab.folder.path() / "saved.con", progress));
    const auto list = taken(lab.sim);
    const std::set<std::string> unique(list.begin(), list.end());
    EXPECT_EQ(unique.size(), list.size()) << "an address is listed twice";
    for (const char* a : {"192.168.10.1", "192.168.20.1", "10.0.0.2", "192.168.10.2"})
        EXPECT_EQ(std::count(list.begin(), list.end(), a), 1) << a;
    EXPECT_TRUE(lab.sim.protocols.taken_addresses.back().empty()) << "the list ends with its empty slot";

    // The reloaded lease is listed once: given back, it is offered again.
    lab.type_at("R2", {"enable", "configure terminal", "interface ethernet 0", "no ip address dhcp",
                       "ip address dhcp", "end"});
    EXPECT_EQ(sim::dhcp_int_ip(lab.sim, "Ethernet0", "R2"), "192.168.10.2");
}

// A client leases only while its interface is up; one that asked while shut
// keeps asking across Save Config and Load Config. A lab file that holds a
// lease on a shut interface (as the engine once saved it) loads without it.
TEST(SecurityLabFile, AClientHoldsItsLeaseOnlyWhileItsInterfaceIsUp) {
    SecurityLab lab("dhcp_routers.exp");
    ASSERT_TRUE(lab.loaded);
    lease_r2_from_r1(lab);
    ASSERT_EQ(sim::dhcp_int_ip(lab.sim, "Ethernet0", "R2"), "192.168.10.2");
    lab.sim.db.exec("UPDATE route_ip SET int_status = 0 WHERE int_name = 'Ethernet0' AND ref ="
                    " (SELECT dev_no FROM rout_dev WHERE dev_name = 'R2')");
    ASSERT_TRUE(sim::labfiles::save_config(lab.sim, lab.folder.path() / "shut_with_lease.con"));
    lab.type_at("R2", {"enable", "configure terminal", "interface ethernet 0", "shutdown", "end"});
    EXPECT_EQ(sim::dhcp_int_ip(lab.sim, "Ethernet0", "R2"), "UA");
    ASSERT_TRUE(sim::labfiles::save_config(lab.sim, lab.folder.path() / "awaiting.con"));

    for (const char* file : {"shut_with_lease.con", "awaiting.con"}) {
        SecurityLab reloaded("dhcp_routers.exp");
        sim::labfiles::NoProgress progress;
        ASSERT_TRUE(sim::labfiles::load_config(reloaded.sim, lab.folder.path() / file, progress)) << file;
        EXPECT_EQ(sim::dhcp_int_ip(reloaded.sim, "Ethernet0", "R2"), "UA") << file;
        EXPECT_TRUE(sim::is_dhcp_client(reloaded.sim, "Ethernet0", "R2")) << file;
        reloaded.type_at("R2", {"enable", "configure terminal", "interface ethernet 0", "no shutdown", "end"});
        EXPECT_EQ(sim::dhcp_int_ip(reloaded.sim, "Ethernet0", "R2"), "192.168.10.2") << file;
    }
}

// The host keeps no note of its DHCP server: after a reload its listing
// still names the router interface whose pool leased it.
TEST(SecurityLabFile, AHostLeaseFromARouterPoolNamesThatRouterAfterSaveAndLoad) {
    SecurityLab lab("two_lans.exp");
    ASSERT_TRUE(lab.loaded);
    lab.type_at("R1", {"enable", "configure terminal", "service dhcp", "ip dhcp pool LAN1",
                       "network 192.168.1.0 255.255.255.0", "default-router 192.168.1.1", "end"});
    sim::hosts::Ipv4Choice automatic;
    automatic.address = sim::hosts::Choice::automatic;
    automatic.dns = sim::hosts::Choice::automatic;
    sim::switch_console_device(lab.sim, "PC1");
    const auto outcome = sim::hosts::lab_ipv4_store(lab.sim, "PC1")->apply(automatic);
    ASSERT_TRUE(outcome.message.empty()) << outcome.message;
    const std::string before = sim::ipconfig_all_cmd(lab.sim);
    EXPECT_NE(before.find("DHCP Server ...................: 192.168.1.1\r\n"), std::string::npos) << before;
    ASSERT_TRUE(sim::labfiles::save_config(lab.sim, lab.folder.path() / "saved.con"));

    SecurityLab reloaded("two_lans.exp");
    sim::labfiles::NoProgress progress;
    ASSERT_TRUE(sim::labfiles::load_config(reloaded.sim, lab.folder.path() / "saved.con", progress));
    sim::switch_console_device(reloaded.sim, "PC1");
    EXPECT_EQ(sim::ipconfig_all_cmd(reloaded.sim), before);
}

struct VerdictCase {
    const char* source;
    const char* interface_ip;
    sim::AclDirection direction;
    bool passes;
};

// The verdict of the lists applied at each case's interface on a ping from
// its source to the target.
void expect_ping_verdicts(sim::Sim& sim, const std::string& target, const std::vector<VerdictCase>& cases) {
    sim.interp.cmd_words[0] = "ping";
    for (const auto& c : cases) {
        sim.reach.path_src_ip = c.source;
        EXPECT_EQ(sim::acl_permits(sim, c.interface_ip, target, c.direction), c.passes)
            << c.source << " at " << c.interface_ip;
    }
}

TEST(AclVerdict, AListNumberNamesTheListOfTheRouterOwningTheInterface) {
    SecurityLab lab("two_lans.exp");
    ASSERT_TRUE(lab.loaded);
    // R1's list 10 would admit the source; R2's list 10, applied on R2, does not.
    lab.type_at("R1", {"enable", "configure terminal", "access-list 10 permit any", "end"});
    lab.type_at("R2", {"enable", "configure terminal", "access-list 10 deny host 192.168.1.10",
                       "access-list 10 permit any", "interface serial 0", "ip access-group 10 in", "end"});
    expect_ping_verdicts(lab.sim, "192.168.2.1",
                         {
                             {"192.168.1.10", "10.1.1.2", sim::AclDirection::inbound, false},
                             {"192.168.1.11", "10.1.1.2", sim::AclDirection::inbound, true},
                             {"192.168.1.10", "10.1.1.2", sim::AclDirection::outbound, true},  // applied inbound only
                             {"192.168.1.10", "10.1.1.1", sim::AclDirection::inbound, true},  // R1's: no list
                             {"192.168.1.10", "172.31.9.9", sim::AclDirection::inbound, true},  // no interface has it
                         });
}

struct NatSources : ::testing::Test {
    SecurityLab lab{"nat_edge.exp"};

    void SetUp() override {
        ASSERT_TRUE(lab.loaded);
        lab.type_at("R1", {"enable", "configure terminal", "interface ethernet 0", "ip nat inside", "exit",
                           "interface serial 0", "ip nat outside", "exit", "access-list 1 permit host 10.1.1.10",
                           "ip nat inside source list 1 pool OUT", "end"});
        lab.type_at("PC1", {});
    }
    std::vector<std::string> sources_with_pool(const std::string& first, const std::string& last,
                                               const std::string& mask) {
        lab.sim.db.exec("UPDATE nat_pool SET beg_in_global = ?, end_in_global = ?, subnet_mask = ?",
                        {first, last, mask});
        return sim::nat_translate_sources(lab.sim, "R1");
    }
};

TEST_F(NatSources, APoolQualifiesAnOutsideInterfaceWhenItHoldsAnAddressOfItsNetwork) {
    const std::vector<std::string> serial0{"200.1.1.1"}, none;
    EXPECT_EQ(sources_with_pool("200.1.1.100", "200.1.1.110", "255.255.255.0"), serial0);
    EXPECT_EQ(sources_with_pool("200.0.0.1", "200.255.255.254", "255.255.0.0"), none);     // other /16s only
    EXPECT_EQ(sources_with_pool("199.255.0.1", "201.0.0.1", "255.255.255.0"), serial0);    // a span across it
    EXPECT_EQ(sources_with_pool("200.1.0.1", "200.1.255.254", "255.255.0.0"), none);       // 200.1.0.0 vs /24
    EXPECT_EQ(sources_with_pool("200.1.1.110", "200.1.1.100", "255.255.255.0"), none);     // ends reversed
    EXPECT_EQ(sources_with_pool("200.1.1.100", "pool-end", "255.255.255.0"), none);        // not dotted
    EXPECT_EQ(sources_with_pool("200.1.1.100", "200.1.1.110", "UA"), none);
}

TEST_F(NatSources, AHostIsTranslatedOnlyBehindAnInsideInterfaceAndWhenTheListPermitsIt) {
    sources_with_pool("200.1.1.100", "200.1.1.110", "255.255.255.0");
    lab.type_at("PC2", {});
    EXPECT_TRUE(sim::nat_translate_sources(lab.sim, "R1").empty()) << "PC2 is not in the list";
    lab.type_at("R1", {"enable", "configure terminal", "interface ethernet 0", "ip nat outside", "end"});
    lab.type_at("PC1", {});
    EXPECT_TRUE(sim::nat_translate_sources(lab.sim, "R1").empty()) << "the LAN is no longer inside";
}

// The list bound to a pool or to an interface overload is read as a packet
// filter reads it: entries in order, the first one matching the host's
// address decides, and a host no entry matches is not translated. PC1 is
// 10.1.1.10, PC2 10.1.1.20.
TEST_F(NatSources, TheListOfAPoolOrAnOverloadDecidesByItsFirstMatchingEntry) {
    const struct {
        std::vector<std::string> entries;
        bool pc1, pc2;
    } lists[] = {
        {{"permit 10.1.1.0 0.0.0.255"}, true, true},
        {{"deny host 10.1.1.20", "permit 10.1.1.0 0.0.0.255"}, true, false},
        {{"permit 10.1.1.16 0.0.0.15"}, false, true},
        {{"permit any"}, true, true},
        {{"deny any", "permit host 10.1.1.10"}, false, false},
        {{"permit 10.2.2.0 0.0.0.255"}, false, false},
        {{}, false, false},
    };
    const std::vector<std::string> serial0{"200.1.1.1"}, none;
    for (const bool overload : {false, true}) {
        // The overload line comes first, so what it stored of the list then
        // (nothing) plays no part.
        if (overload)
            lab.type_at("R1", {"enable", "configure terminal", "no ip nat inside source list 1 pool OUT",
                               "ip nat inside source list 1 interface serial 0 overload", "end"});
        else
            sources_with_pool("200.1.1.100", "200.1.1.110", "255.255.255.0");
        for (const auto& list : lists) {
            std::vector<std::string> lines = {"enable", "configure terminal", "no access-list 1"};
            for (const auto& e : list.entries) lines.push_back("access-list 1 " + e);
            lines.push_back("end");
            lab.type_at("R1", lines);
            for (const auto& [pc, translated] : {std::pair{"PC1", list.pc1}, std::pair{"PC2", list.pc2}}) {
                lab.type_at(pc, {});
                EXPECT_EQ(sim::nat_translate_sources(lab.sim, "R1"), translated ? serial0 : none)
                    << (overload ? "overload, " : "pool, ") << pc << " with " << list.entries.size() << " entries "
                    << (list.entries.empty() ? "" : list.entries[0]);
            }
        }
    }
}

TEST_F(NatSources, AStaticMappingQualifiesByNetworkOrByTheProtocolItIsCarriedUnder) {
    lab.type_at("R1", {"enable", "configure terminal", "ip nat inside source static 10.1.1.10 150.1.1.5", "end"});
    lab.type_at("PC1", {});
    // Off the outside network and carried under no protocol: the pool decides.
    lab.sim.db.exec("UPDATE nat_pool SET beg_in_global = '150.9.9.1', end_in_global = '150.9.9.9',"
                    " subnet_mask = '255.255.255.0'");
    EXPECT_TRUE(sim::nat_translate_sources(lab.sim, "R1").empty());
    lab.sim.db.exec("UPDATE nat_inout SET in_gl_rprot = 'r'");
    EXPECT_EQ(sim::nat_translate_sources(lab.sim, "R1"), std::vector<std::string>{"200.1.1.1"});
}

// R1's named lists: A guards its serial interface inbound, B (deny all)
// is applied nowhere. PC1 is 192.168.1.10.
TEST(AclVerdict, ANamedListFiltersOnlyWhereItIsAppliedAndWithItsOwnEntries) {
    SecurityLab lab("two_lans.exp");
    ASSERT_TRUE(lab.loaded);
    lab.type_at("R1", {"enable", "configure terminal", "ip access-list extended A",
                       "deny icmp host 192.168.1.10 any", "permit ip any any", "exit", "ip access-list extended B",
                       "deny ip any any", "exit", "interface serial 0", "ip access-group A in", "end"});
    expect_ping_verdicts(lab.sim, "192.168.2.10",
                         {
                             {"192.168.1.10", "10.1.1.1", sim::AclDirection::inbound, false},
                             {"192.168.1.11", "10.1.1.1", sim::AclDirection::inbound, true},  // B's entry is not A's
                             {"192.168.1.10", "10.1.1.1", sim::AclDirection::outbound, true},  // applied inbound only
                             {"192.168.1.10", "192.168.1.1", sim::AclDirection::inbound, true},  // another of R1's
                             {"192.168.1.10", "10.1.1.2", sim::AclDirection::inbound, true},  // R2 applies nothing
                         });
}

struct DhcpPool : ::testing::Test {
    SecurityLab lab{"dhcp_routers.exp"};

    void SetUp() override {
        ASSERT_TRUE(lab.loaded);
        lab.type_at("R1", {"enable", "configure terminal", "service dhcp", "ip dhcp pool LAB",
                           "dns-server 192.168.30.53", "default-router 192.168.10.1", "domain-name lab.local", "end"});
    }
    // R1's addresses on its links to R2 and R3: a pool is offered only where
    // the server's own address lies in the pool's network.
    void serve_links(const std::string& to_r2, const std::string& to_r3) {
        for (const auto& [peer, address] : {std::pair<std::string, std::string>{"R2", to_r2}, {"R3", to_r3}})
            lab.sim.db.exec("UPDATE " + tw::db::quote_ident(lab.sim.tables.tbl_route_ip) +
                                " SET ip = ? WHERE ref = 1 AND next_hop_devname = ?",
                            {address, peer});
    }
    // Leases on R2 and then R3 from a pool of that network and mask, served
    // from those two addresses; what each got ("UA" for none) and what the
    // console said.
    std::pair<std::vector<std::string>, std::string> lease_two(const std::string& network, const std::string& mask,
                                                               const std::string& to_r2, const std::string& to_r3) {
        serve_links(to_r2, to_r3);
        lab.sim.db.exec("UPDATE dhcp_info_tbl SET ip_add_range = ?, mask_add = ? WHERE next_hop_dev <> 'UA' AND ref = 1",
                        {network, mask});
        for (const char* client : {"R2", "R3"})
            lab.type_at(client, {"enable", "configure terminal", "interface ethernet 0", "no ip address dhcp", "end"});
        lab.take_output();
        std::vector<std::string> got;
        for (const char* client : {"R2", "R3"}) {
            lab.type_at(client, {"enable", "configure terminal", "interface ethernet 0", "ip address dhcp", "end"});
            got.push_back(sim::dhcp_int_ip(lab.sim, "Ethernet0", client));
        }
        return {got, lab.take_output()};
    }
};

TEST_F(DhcpPool, LeasesComeFromTheHostsOfThePoolNetwork) {
    using V = std::vector<std::string>;
    EXPECT_EQ(lease_two("192.168.10.0", "255.255.255.0", "192.168.10.1", "192.168.10.254").first,
              (V{"192.168.10.2", "192.168.10.3"}));
    EXPECT_EQ(lease_two("192.168.10.5", "255.255.255.0", "192.168.10.1", "192.168.10.254").first,
              (V{"192.168.10.5", "192.168.10.6"}));
    EXPECT_EQ(lease_two("172.16.0.0", "255.255.0.0", "172.16.255.253", "172.16.255.254").first,
              (V{"172.16.0.1", "172.16.0.2"}));
    // Past the last host of a /29 is its broadcast address, never leased.
    EXPECT_EQ(lease_two("192.168.10.5", "255.255.255.248", "192.168.10.1", "192.168.10.2").first,
              (V{"192.168.10.5", "192.168.10.6"}));
    const auto [last, said] = lease_two("192.168.10.6", "255.255.255.248", "192.168.10.1", "192.168.10.2");
    EXPECT_EQ(last, (V{"192.168.10.6", "UA"}));
    EXPECT_NE(said.find("No free address is left in the pool"), std::string::npos) << said;
}

// A pool whose network leaves no host refuses for want of an address; one
// whose network does not hold the server's address is not offered at all.
TEST_F(DhcpPool, APoolWithoutHostsOrOffTheServersSubnetRefusesAndLeasesNothing) {
    const std::string no_free = "No free address is left in the pool", no_pool = "There is no address in the pool";
    struct Case {
        std::string network, mask, server, refusal;
    };
    for (const auto& c : std::vector<Case>{{"192.168.10.0", "255.255.255.254", "192.168.10.1", no_free},
                                           {"192.168.10.0", "255.255.255.255", "192.168.10.0", no_free},
                                           {"192.168.10.0", "255.255.0.255", "192.168.10.0", no_free},
                                           {"192.168.10", "255.255.255.0", "192.168.10.1", no_pool},
                                           {"192.168.10.0", "255.255.255.0", "192.168.20.1", no_pool}}) {
        const auto before = lab.sim.protocols.taken_addresses;
        const auto [got, said] = lease_two(c.network, c.mask, c.server, c.server);
        EXPECT_EQ(got, (std::vector<std::string>{"UA", "UA"})) << c.network << " " << c.mask;
        EXPECT_NE(said.find(c.refusal), std::string::npos) << said;
        EXPECT_EQ(lab.sim.protocols.taken_addresses, before) << "a refusal takes no address";
    }
}

TEST_F(DhcpPool, ALeaseGivenBackIsOfferedAgainAndAskingTwiceKeepsOneLease) {
    serve_links("192.168.10.1", "192.168.10.254");
    lab.sim.db.exec("UPDATE dhcp_info_tbl SET ip_add_range = '192.168.10.0', mask_add = '255.255.255.0'"
                    " WHERE next_hop_dev <> 'UA' AND ref = 1");
    lab.type_at("R2", {"enable", "configure terminal", "interface ethernet 0", "ip address dhcp", "ip address dhcp",
                       "end"});
    EXPECT_EQ(sim::dhcp_int_ip(lab.sim, "Ethernet0", "R2"), "192.168.10.2");
    EXPECT_EQ(std::count(lab.sim.protocols.taken_addresses.begin(), lab.sim.protocols.taken_addresses.end(),
                         "192.168.10.3"),
              0);
    EXPECT_EQ(sim::dhcp_int_mask(lab.sim, "Ethernet0", "R2"), "255.255.255.0");
    lab.type_at("R2", {"enable", "configure terminal", "interface ethernet 0", "no ip address dhcp", "end"});
    EXPECT_EQ(sim::dhcp_int_ip(lab.sim, "Ethernet0", "R2"), "UA");
    EXPECT_EQ(sim::dhcp_int_mask(lab.sim, "Ethernet0", "R2"), "UA");
    lab.type_at("R3", {"enable", "configure terminal", "interface ethernet 0", "ip address dhcp", "end"});
    EXPECT_EQ(sim::dhcp_int_ip(lab.sim, "Ethernet0", "R3"), "192.168.10.2");
}

// Every prefix of every long command of these areas, typed at the console:
// a line the tree accepts with fewer words than its handler reads must
// never fail or read past the line.
TEST(SecurityCommands, LinesCutShortAtEveryWordNeverFail) {
    SecurityLab lab("nat_edge.exp");
    ASSERT_TRUE(lab.loaded);
    const std::vector<std::pair<std::string, std::string>> lines = {
        {"(config)", "access-list 101 permit tcp host 10.1.1.10 host 172.16.1.1 eq telnet"},
        {"(config)", "access-list 102 deny udp 10.1.1.0 0.0.0.255 172.16.1.0 0.0.0.255 gt 1023"},
        {"(config)", "access-list 103 permit icmp 10.1.1.10 any log"},
        {"(config)", "access-list 1 permit host 10.1.1.10"},
        {"(config)", "ip nat inside source list 1 interface serial 0 overload"},
        {"(config)", "ip nat inside source list 1 pool P overload"},
        {"(config)", "ip nat pool P 200.1.1.100 200.1.1.110 netmask 255.255.255.0"},
        {"(config)", "no ip nat inside source list 1 pool P"},
        {"(config)", "no ip nat outside source static 10.1.1.10 200.1.1.10"},
        {"(config)", "no ip nat pool P 200.1.1.100 200.1.1.110 netmask 255.255.255.0"},
        {"(config)", "ip access-list extended NAMED"},
        {"(config-ext-acl)", "permit tcp 10.1.1.0 0.0.0.255 host 172.16.1.1 neq 80"},
        {"(config)", "ip dhcp pool LAN"},
        {"(config-dhcp)", "network 10.1.1.0 255.255.255.0"},
        {"(config-if)", "no ip access-group 101 in"},
        {"#", "clear ip dhcp binding 10.1.1.1"},
    };
    for (const auto& [mode, line] : lines) {
        const auto words = sim::core::split(line, ' ');
        for (std::size_t n = 1; n <= words.size(); ++n) {
            std::string cut;
            for (std::size_t i = 0; i < n; ++i) cut += (i ? " " : "") + words[i];
            std::vector<std::string> typed = {"enable"};
            if (mode != "#") typed.push_back("configure terminal");
            if (mode == "(config-ext-acl)") typed.push_back("ip access-list extended NAMED");
            if (mode == "(config-dhcp)") typed.push_back("ip dhcp pool LAN");
            if (mode == "(config-if)") typed.push_back("interface ethernet 0");
            typed.push_back(cut);
            typed.push_back("end");
            lab.take_output();
            lab.type_at("R1", typed);
            const std::string out = lab.take_output();
            EXPECT_EQ(out.find("The command failed"), std::string::npos) << cut << "\n" << out;
        }
    }
}

}  // namespace
}  // namespace tw::test
