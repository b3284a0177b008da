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

// The ports a switch port range may name on the current device: the highest
// port number among its slot/port interfaces in the interface table, at most
// the twelve ports the switch commands know.
int switch_port_count(Sim& sim);

}  // namespace core
}  // namespace tw::sim
