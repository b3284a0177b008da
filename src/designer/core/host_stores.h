// The stores behind the designer's versions of the host dialogs. The dialogs
// are the simulator's own; what differs is where they store. A PC's or
// wireless PC's address goes to its interface row of the design's ip table,
// a server's to its Ethernet0 row, and an automatic address comes from the
// DHCP emulation over the design: the design's first server, reached when
// the host is cabled to it or to a device cabled to it.
#pragma once

#include <memory>
#include <string>

#include "designer/core/designer_port.h"
#include "sim/app/sim.h"
#include "sim/hosts/dialog_stores.h"

namespace tw::designer {

// The interface a host's address lives on: "Wireless0" for a wireless PC,
// "Ethernet0" for a PC (the simulator keeps them so too).
std::string host_address_interface(const std::string& model);

// The first address of the pool start..end (the last octet counting up)
// that no interface of the design and no access point holds; nullopt when
// each is taken, the start lies above the end, or a bound is no address.
std::optional<std::string> find_free_pool_address(db::Db& db, const std::string& start, const std::string& end);

class DesignHostStores {
public:
    DesignHostStores(db::Db& db, sim::UiPort& ui);

    std::unique_ptr<sim::hosts::Ipv4Store> ipv4(const DeviceRef& device);
    std::unique_ptr<sim::hosts::ServerStore> server(const std::string& hostname);
    std::unique_ptr<sim::hosts::AccessPointStore> access_point(const std::string& hostname);

private:
    // The simulator's table routines of the host dialogs, working here on
    // the designer's own host tables.
    sim::Sim sim_;
};

}  // namespace tw::designer
