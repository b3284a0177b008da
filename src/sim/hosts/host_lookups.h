// What the host commands look up about devices: interface rows of the
// working tables and the current host's default gateway. Every value
// reaches SQL as a bound parameter.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace tw::sim {

struct Sim;

namespace hosts {

// One interface row of the working set, joined with its device.
struct InterfaceRow {
    std::string device, ip, mask, mac, far_device;
    bool up = false;
};

// A device's interface rows in table order.
std::vector<InterfaceRow> interfaces_of(Sim& sim, const std::string& device);

// The first interface (table order) whose address is exactly the text,
// whatever its state; "UA" is no address and is never found.
std::optional<InterfaceRow> interface_holding(Sim& sim, const std::string& address);

// The first interface of the device whose address is set; nullopt when none.
std::optional<InterfaceRow> first_addressed_interface(Sim& sim, const std::string& device);

// The current host's default gateway: the one its address settings (or a
// server's own settings) hold, which ipconfig/all shows too; only a host
// without such settings takes the default_gateway variable its lab file
// gave it. An unset value comes back as stored ("UA", "NA" or empty).
std::string get_host_default_gateway(Sim& sim);
// The same for any host or switch.
std::string default_gateway_of(Sim& sim, const std::string& device);

// Whether a gateway or address text means "not set".
bool is_unset_address(const std::string& value);

}  // namespace hosts
}  // namespace tw::sim
