/*
 * Backs the host dialogs with the lab's own tables. Each factory at the end returns a store that
 * pairs a reference to the simulator with its own copy of the device name, and every call hands
 * what it needs of that pair to the load, save and lookup routines. Wireless, server and access
 * point saves run in one transaction each, while loads and the IPv4 apply go straight through. The
 * stores cache no rows, so each load asks the simulator again.
 */
#include "sim/hosts/dialog_stores.h"

#include "sim/app/sim.h"
#include "sim/core/device_lookup.h"

namespace tw::sim::hosts {

namespace {

// Every save of a dialog is one operation of the learner: one transaction.
template <typename Write>
void in_transaction(Sim& sim, Write write) {
    // The commit is reached only when write returns normally; an exception from it leaves the
    // function with nothing committed here.
    db::Transaction tx(sim.db);
    write();
    tx.commit();
}

class LabWirelessStore : public WirelessStore {
public:
    LabWirelessStore(Sim& sim, std::string device) : sim_(sim), device_(std::move(device)) {}
    std::optional<WirelessRow> load() override { return load_wireless_settings(sim_, device_); }
    void save(const WirelessRow& row) override {
        in_transaction(sim_, [&] { save_wireless_settings(sim_, device_, row); });
    }

private:
    // Held by reference and not owned: the Sim must outlive the store, which the dialog keeps
    // through a unique_ptr.
    Sim& sim_;
    std::string device_;
};

class LabIpv4Store : public Ipv4Store {
public:
    LabIpv4Store(Sim& sim, std::string device) : sim_(sim), device_(std::move(device)) {}
    const std::string& device() const override { return device_; }
    std::string kind() override { return core::device_category(sim_, device_); }
    std::optional<Ipv4Row> load() override { return load_ipv4_settings(sim_, device_); }
    // Runs outside in_transaction, unlike the saves, so any grouping of its writes rests with
    // apply_ipv4_settings.
    Ipv4Outcome apply(const Ipv4Choice& choice) override { return apply_ipv4_settings(sim_, device_, choice); }
    // Each call builds a new store with its own copy of the device name, so it stays usable after
    // this one is destroyed.
    std::unique_ptr<WirelessStore> wireless() override { return std::make_unique<LabWirelessStore>(sim_, device_); }

private:
    Sim& sim_;
    std::string device_;
};

class LabServerStore : public ServerStore {
public:
    LabServerStore(Sim& sim, std::string device) : sim_(sim), device_(std::move(device)) {}
    const std::string& device() const override { return device_; }
    std::optional<ServerRow> load() override { return load_server_settings(sim_, device_); }
    bool address_in_use(const std::string& address) override { return is_address_in_use(sim_, device_, address); }
    void save(const ServerRow& row) override {
        in_transaction(sim_, [&] { save_server_settings(sim_, device_, row); });
    }

private:
    Sim& sim_;
    std::string device_;
};

class LabAccessPointStore : public AccessPointStore {
public:
    LabAccessPointStore(Sim& sim, std::string device) : sim_(sim), device_(std::move(device)) {}
    const std::string& device() const override { return device_; }
    // The hosts:: prefix is needed here and in the three calls below: the member of the same name
    // hides the free function, and an unqualified call would not compile.
    std::optional<WirelessPageRow> load_wireless_page() override { return hosts::load_wireless_page(sim_, device_); }
    void save_wireless_page(const WirelessPageRow& row) override {
        in_transaction(sim_, [&] { hosts::save_wireless_page(sim_, device_, row); });
    }
    std::optional<SetupRow> load_setup_page(ConnectionType type) override {
        return hosts::load_setup_page(sim_, device_, type);
    }
    void save_setup_page(ConnectionType type, const SetupRow& row) override {
        in_transaction(sim_, [&] { hosts::save_setup_page(sim_, device_, type, row); });
    }
    std::optional<std::string> local_address() override { return access_point_local_address(sim_, device_); }
    // No device is passed, so the list is not narrowed to the bound one.
    std::vector<DhcpClient> clients() override { return dhcp_clients(sim_); }

private:
    Sim& sim_;
    std::string device_;
};

}  // namespace

std::unique_ptr<Ipv4Store> lab_ipv4_store(Sim& sim, const std::string& device) {
    return std::make_unique<LabIpv4Store>(sim, device);
}

std::unique_ptr<ServerStore> lab_server_store(Sim& sim, const std::string& device) {
    return std::make_unique<LabServerStore>(sim, device);
}

std::unique_ptr<AccessPointStore> lab_access_point_store(Sim& sim, const std::string& device) {
    return std::make_unique<LabAccessPointStore>(sim, device);
}

}  // namespace tw::sim::hosts
