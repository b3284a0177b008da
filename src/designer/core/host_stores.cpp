/*
 * Lets the host dialogs load from and save to the design. DesignHostStores owns one Sim over the
 * design database and hands out a store per device; each store keeps a reference to that Sim, so
 * it must not outlive the DesignHostStores that made it. The wireless, server and access point
 * stores pass loads and saves on to the sim::hosts routines, with saves wrapped in one
 * transaction. The IPv4 store runs its own SQL over two tables, the interface row in ip and the
 * host's row in pcipv4prop, and takes automatic addresses from the first server's pool.
 */
#include "host_stores.h"

#include <optional>

#include "sim/app/table_set.h"
#include "sim/hosts/access_point_settings.h"
#include "sim/hosts/dhcp_client.h"
#include "sim/hosts/dotted_fields.h"
#include "sim/hosts/server_settings.h"
#include "sim/hosts/wireless_settings.h"
#include "sim/interfaces/mac_address.h"
#include "sim/core/network_address.h"

namespace tw::designer {

namespace hosts = sim::hosts;

namespace {

// Every save of a dialog is one operation of the person: one transaction.
template <typename Write>
void in_transaction(db::Db& db, Write write) {
    // The commit is reached only when write returns; an exception leaves the scope before it, so a
    // save of several statements is not kept half done.
    db::Transaction tx(db);
    write();
    tx.commit();
}

// Filled by position from the query in first_server, so the field order must match its column
// list. All fields are strings, so the compiler would not notice two of them swapped.
struct ServerScope {
    std::string hostname, start, end, mask, gateway, dns1, dns2;
};

// Only the design's first server is ever asked.
std::optional<ServerScope> first_server(db::Db& db) {
    auto s = db.query(
        "SELECT hostname, dhcpstartadd, dhcpendadd, dhcpsubnetmask, dhcpdefgateway, dhcpdns1add, dhcpdns2add "
        "FROM dhcpserver_tbl WHERE hostname <> 'UA' ORDER BY rowid LIMIT 1");
    if (!s.next()) return std::nullopt;
    return ServerScope{s.text(0), s.text(1), s.text(2), s.text(3), s.text(4), s.text(5), s.text(6)};
}

// The host's interface towards the server, when the server is its
// neighbour or a neighbour of its neighbour.
std::optional<std::string> link_to_server(db::Db& db, const std::string& host, const std::string& server) {
    // Only the host's first ip row by rowid is looked at, so a host with several interfaces is
    // judged by that one. Both successful branches return its interfacetype.
    auto s = db.query("SELECT todevice, connected, interfacetype FROM ip WHERE hostname = ? ORDER BY rowid LIMIT 1",
                      {host});
    if (!s.next()) return std::nullopt;
    const std::string neighbour = s.text(0);
    const std::string interface = s.text(2);
    if (db::truthy(s.value(1)) && neighbour == server) return interface;
    // With PC1 cabled to SW1 and SW1 to the server, PC1's row names SW1, and SW1's own connected
    // row naming the server makes this succeed. A second switch in between gives nullopt, since
    // the search goes no deeper.
    if (db.scalar("SELECT 1 FROM ip WHERE hostname = ? AND todevice = ? AND connected <> 0", {neighbour, server}))
        return interface;
    return std::nullopt;
}

bool has_row(db::Db& db, const std::string& host) {
    return db.scalar("SELECT 1 FROM pcipv4prop WHERE hostname = ?", {host}).has_value();
}

class DesignWirelessStore : public hosts::WirelessStore {
public:
    DesignWirelessStore(sim::Sim& sim, std::string device) : sim_(sim), device_(std::move(device)) {}
    std::optional<hosts::WirelessRow> load() override { return hosts::load_wireless_settings(sim_, device_); }
    void save(const hosts::WirelessRow& row) override {
        in_transaction(sim_.db, [&] { hosts::save_wireless_settings(sim_, device_, row); });
    }

private:
    sim::Sim& sim_;
    std::string device_;
};

class DesignIpv4Store : public hosts::Ipv4Store {
public:
    // interface_ is worked out from the member device_, as the parameter has been moved from by
    // then. This relies on device_ being declared before interface_, because members are
    // initialised in declaration order.
    DesignIpv4Store(sim::Sim& sim, DeviceRef device)
        : sim_(sim), db_(sim.db), device_(std::move(device)), interface_(host_address_interface(device_.model)) {}
    const std::string& device() const override { return device_.hostname; }
    std::string kind() override { return device_.model; }
    std::unique_ptr<hosts::WirelessStore> wireless() override {
        return std::make_unique<DesignWirelessStore>(sim_, device_.hostname);
    }

    std::optional<hosts::Ipv4Row> load() override {
        // The comparison in ORDER BY is 0 for the row of the host's own interface and 1 for a row
        // of another, so the own row wins. If there is none, the other row with the lowest rowid
        // is still used.
        auto s = db_.query(
            "SELECT ipadd, maskadd, defgateway, pref_dns, alt_dns, ipautomatic, dnsautomatic, macaddr FROM pcipv4prop "
            "WHERE hostname = ? ORDER BY interfacetype <> ?, rowid LIMIT 1",
            {device_.hostname, interface_});
        if (!s.next()) return std::nullopt;
        return hosts::Ipv4Row{s.text(0), s.text(1), s.text(2), s.text(3), s.text(4),
                              db::truthy(s.value(5)), db::truthy(s.value(6)), s.text(7)};
    }

    // The checks run before the transaction opens, so a refusal writes nothing. The gateway is not
    // checked and is stored as joined_or_ua returns it. The address is handled before DNS because
    // the result of the automatic request decides whether automatic DNS is tried.
    hosts::Ipv4Outcome apply(const hosts::Ipv4Choice& choice) override {
        // A typed address needs all its boxes; whether another device holds
        // it is for the learner to find out in the lab.
        if (choice.address == hosts::Choice::typed) {
            if (hosts::joined_or_ua(choice.ip) == "UA") return {false, hosts::kEnterValidAddress};
            if (hosts::joined_or_ua(choice.mask) == "UA") return {false, "Please enter the subnet mask"};
        }
        db::Transaction tx(db_);
        hosts::Ipv4Outcome outcome;
        if (choice.address == hosts::Choice::typed)
            save_static_ipv4(choice);
        else if (choice.address == hosts::Choice::automatic)
            outcome.message = obtain_ip_automatically();
        // A server that had no address to give stores nothing at all.
        if (choice.dns == hosts::Choice::automatic && outcome.message.empty())
            obtain_dns_automatically();
        else if (choice.dns == hosts::Choice::typed)
            save_dns(hosts::joined_or_ua(choice.preferred), hosts::joined_or_ua(choice.alternate), false);
        tx.commit();
        return outcome;
    }

private:
    // The ip row is only updated, so it must already exist for the address to reach the topology;
    // the pcipv4prop row is created when missing.
    void save_static_ipv4(const hosts::Ipv4Choice& choice) {
        const std::string address = hosts::joined_or_ua(choice.ip);
        const std::string mask = hosts::joined_or_ua(choice.mask);
        const std::string gateway = hosts::joined_or_ua(choice.gateway);
        db_.exec("UPDATE ip SET ipadd = ?, maskadd = ? WHERE hostname = ? AND interfacetype = ?",
                 {address, mask, device_.hostname, interface_});
        write_address_row(interface_, address, mask, gateway, false);
    }

    // The address row of the host, replacing any earlier one.
    void write_address_row(const std::string& interface, const std::string& address, const std::string& mask,
                           const std::string& gateway, bool automatic) {
        // The hostname stands last so that one vector serves both statements: it is the WHERE
        // value of the UPDATE and the final column of the INSERT. A new column has to be added at
        // the same place in all three lists. Each write also stores a newly made macaddr.
        const std::vector<db::Value> values{interface, address, mask, gateway, sim::new_mac_address(),
                                            std::int64_t{automatic ? -1 : 0}, device_.hostname};
        // The UPDATE leaves the DNS columns alone, so servers saved earlier survive a change of
        // address.
        if (has_row(db_, device_.hostname))
            db_.exec("UPDATE pcipv4prop SET interfacetype = ?, ipadd = ?, maskadd = ?, defgateway = ?, macaddr = ?, "
                     "ipautomatic = ? WHERE hostname = ?",
                     values);
        else
            db_.exec("INSERT INTO pcipv4prop (interfacetype, ipadd, maskadd, defgateway, macaddr, ipautomatic, hostname) "
                     "VALUES (?, ?, ?, ?, ?, ?, ?)",
                     values);
    }

    void save_dns(const std::string& preferred, const std::string& alternate, bool automatic) {
        // This vector fits the UPDATE only. The INSERT, used when DNS is saved before any address,
        // also sets interfacetype to the host's own interface, so that load() prefers the new row.
        const std::vector<db::Value> values{preferred, alternate, std::int64_t{automatic ? -1 : 0}, device_.hostname};
        if (has_row(db_, device_.hostname))
            db_.exec("UPDATE pcipv4prop SET pref_dns = ?, alt_dns = ?, dnsautomatic = ? WHERE hostname = ?", values);
        else
            db_.exec("INSERT INTO pcipv4prop (pref_dns, alt_dns, dnsautomatic, hostname, interfacetype) "
                     "VALUES (?, ?, ?, ?, ?)",
                     {preferred, alternate, std::int64_t{automatic ? -1 : 0}, device_.hostname, interface_});
    }

    // The DHCP emulation: without a server reached nothing is stored; with
    // every pool address taken nothing is stored either and the person is
    // told (handing out a taken address would give two devices one).
    std::string obtain_ip_automatically() {
        // Every early return comes before the first write. An empty string means either that an
        // address was given or that no server was reached, and apply() goes on to automatic DNS in
        // both cases; only a returned message holds that back.
        const auto server = first_server(db_);
        if (!server) return {};
        const auto interface = link_to_server(db_, device_.hostname, server->hostname);
        if (!interface) return {};
        const auto address = find_free_pool_address(db_, server->start, server->end);
        // nullopt also stands for a pool bound that does not parse or a start above the end, so
        // these give the same message as a full pool.
        if (!address) return hosts::kScopeExhaustedMessage;
        // The row updated is the one link_to_server found, which need not be interface_.
        db_.exec("UPDATE ip SET ipadd = ?, maskadd = ? WHERE hostname = ? AND interfacetype = ?",
                 {*address, server->mask, device_.hostname, *interface});
        write_address_row(*interface, *address, server->mask, server->gateway, true);
        return {};
    }

    void obtain_dns_automatically() {
        // Repeats the reach test of the address request, because automatic DNS can also be chosen
        // together with a typed address, when that request never ran.
        const auto server = first_server(db_);
        if (!server || !link_to_server(db_, device_.hostname, server->hostname)) return;
        save_dns(server->dns1, server->dns2, true);
    }

    sim::Sim& sim_;
    db::Db& db_;
    DeviceRef device_;
    std::string interface_;
};

class DesignServerStore : public hosts::ServerStore {
public:
    DesignServerStore(sim::Sim& sim, std::string device) : sim_(sim), device_(std::move(device)) {}
    const std::string& device() const override { return device_; }
    std::optional<hosts::ServerRow> load() override { return hosts::load_server_settings(sim_, device_); }
    bool address_in_use(const std::string& address) override {
        // 'UA' stands for an address not set, so devices without one do not clash. Leaving out the
        // device's own rows lets it save its present address again.
        return sim_.db.scalar("SELECT 1 FROM ip WHERE ipadd = ? AND ipadd <> 'UA' AND hostname <> ?", {address, device_})
            .has_value();
    }
    void save(const hosts::ServerRow& row) override {
        // The server's settings and its Ethernet0 row change in one transaction. Without the
        // second statement the ip table, which address_in_use and the pool search read, would
        // still show the old address.
        in_transaction(sim_.db, [&] {
            hosts::save_server_settings(sim_, device_, row);
            sim_.db.exec("UPDATE ip SET ipadd = ?, maskadd = ? WHERE hostname = ? AND interfacetype = 'Ethernet0'",
                         {row.servipadd, row.servsubnetmask, device_});
        });
    }

private:
    sim::Sim& sim_;
    std::string device_;
};

class DesignAccessPointStore : public hosts::AccessPointStore {
public:
    DesignAccessPointStore(sim::Sim& sim, std::string device) : sim_(sim), device_(std::move(device)) {}
    const std::string& device() const override { return device_; }
    std::optional<hosts::WirelessPageRow> load_wireless_page() override {
        return hosts::load_wireless_page(sim_, device_);
    }
    void save_wireless_page(const hosts::WirelessPageRow& row) override {
        in_transaction(sim_.db, [&] { hosts::save_wireless_page(sim_, device_, row); });
    }
    std::optional<hosts::SetupRow> load_setup_page(hosts::ConnectionType type) override {
        return hosts::load_setup_page(sim_, device_, type);
    }
    void save_setup_page(hosts::ConnectionType type, const hosts::SetupRow& row) override {
        in_transaction(sim_.db, [&] { hosts::save_setup_page(sim_, device_, type, row); });
    }
    std::optional<std::string> local_address() override { return hosts::access_point_local_address(sim_, device_); }
    // Hosts whose address was obtained automatically: stored as -1.
    std::vector<hosts::DhcpClient> clients() override { return hosts::dhcp_clients(sim_); }

private:
    sim::Sim& sim_;
    std::string device_;
};

}  // namespace

std::string host_address_interface(const std::string& model) {
    return model == "Wireless PC" ? "Wireless0" : "Ethernet0";
}

std::optional<std::string> find_free_pool_address(db::Db& db, const std::string& start, const std::string& end) {
    const auto first = sim::parse_dotted(start);
    const auto last = sim::parse_dotted(end);
    if (!first || !last) return std::nullopt;
    const std::string prefix =
        std::to_string((*first)[0]) + "." + std::to_string((*first)[1]) + "." + std::to_string((*first)[2]) + ".";
    for (int n = (*first)[3]; n <= (*last)[3]; ++n) {
        const std::string candidate = prefix + std::to_string(n);
        if (db.scalar("SELECT 1 FROM ip WHERE ipadd = ?", {candidate})) continue;
        if (db.scalar("SELECT 1 FROM accpoint_setup_autoconfdhcp WHERE localip_add = ?", {candidate})) continue;
        return candidate;
    }
    return std::nullopt;
}

DesignHostStores::DesignHostStores(db::Db& db, sim::UiPort& ui) : sim_(db, {}, ui) {
    // The routines name the working tables, which are the designer's own.
    sim::set_tablenames(sim_.tables);
}

std::unique_ptr<hosts::Ipv4Store> DesignHostStores::ipv4(const DeviceRef& device) {
    return std::make_unique<DesignIpv4Store>(sim_, device);
}

std::unique_ptr<hosts::ServerStore> DesignHostStores::server(const std::string& hostname) {
    return std::make_unique<DesignServerStore>(sim_, hostname);
}

std::unique_ptr<hosts::AccessPointStore> DesignHostStores::access_point(const std::string& hostname) {
    return std::make_unique<DesignAccessPointStore>(sim_, hostname);
}

}  // namespace tw::designer
