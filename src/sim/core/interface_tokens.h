// The placeholders that name an interface, a switch port, a port range or a
// sub-interface. Besides their syntax most look the interface up among the
// current device's interfaces, and they set the interpreter's interface
// variables (cur_interface, cur_switch_port, sub-interface numbers) for the
// rest of the line.
#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace tw::sim {

struct Sim;

namespace core {

using InterfaceRule = std::function<bool(Sim&, const std::string&)>;

// The token and rule of every interface placeholder.
const std::vector<std::pair<std::string, InterfaceRule>>& interface_rules();

// Whether a placeholder names an interface, a port or a VLAN interface: the
// number that a device's interface name carries after its type.
bool names_an_interface(const std::string& token);

}  // namespace core
}  // namespace tw::sim
