// What each host dialog reads and stores, behind one small interface per
// dialog. A store is bound to one device for its whole life: a dialog keeps
// the store of the device it was opened for, so its OK can never reach
// another device. The simulator's stores work on the lab's tables; another
// program can show the same dialogs over tables of its own by giving them
// stores of its own.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "sim/hosts/access_point_settings.h"
#include "sim/hosts/host_addresses.h"
#include "sim/hosts/ipv4_settings.h"
#include "sim/hosts/server_settings.h"
#include "sim/hosts/wireless_settings.h"

namespace tw::sim {

struct Sim;

namespace hosts {

class WirelessStore {
public:
    virtual ~WirelessStore() = default;
    virtual std::optional<WirelessRow> load() = 0;
    virtual void save(const WirelessRow& row) = 0;
};

class Ipv4Store {
public:
    virtual ~Ipv4Store() = default;
    virtual const std::string& device() const = 0;
    // The device's kind: "PC", "Wireless PC", "Work Station" ...
    virtual std::string kind() = 0;
    virtual std::optional<Ipv4Row> load() = 0;
    virtual Ipv4Outcome apply(const Ipv4Choice& choice) = 0;
    // The wireless settings of the same device.
    virtual std::unique_ptr<WirelessStore> wireless() = 0;
};

class ServerStore {
public:
    virtual ~ServerStore() = default;
    virtual const std::string& device() const = 0;
    virtual std::optional<ServerRow> load() = 0;
    // True when another device holds the address.
    virtual bool address_in_use(const std::string& address) = 0;
    virtual void save(const ServerRow& row) = 0;
};

class AccessPointStore {
public:
    virtual ~AccessPointStore() = default;
    virtual const std::string& device() const = 0;
    virtual std::optional<WirelessPageRow> load_wireless_page() = 0;
    virtual void save_wireless_page(const WirelessPageRow& row) = 0;
    virtual std::optional<SetupRow> load_setup_page(ConnectionType type) = 0;
    virtual void save_setup_page(ConnectionType type, const SetupRow& row) = 0;
    // What the DHCP client table shows.
    virtual std::optional<std::string> local_address() = 0;
    virtual std::vector<DhcpClient> clients() = 0;
};

// The stores of the simulator, over the lab's current tables.
std::unique_ptr<Ipv4Store> lab_ipv4_store(Sim& sim, const std::string& device);
std::unique_ptr<ServerStore> lab_server_store(Sim& sim, const std::string& device);
std::unique_ptr<AccessPointStore> lab_access_point_store(Sim& sim, const std::string& device);

}  // namespace hosts
}  // namespace tw::sim
