// A click on a device of the network diagram makes it the console's current
// device, in user mode with a fresh prompt.
#pragma once

#include <string>

namespace tw::sim {

struct Sim;

// The device's hostname from the configuration-variables table; the name
// itself when it has none.
std::string hostname_of_device(Sim& sim, const std::string& device_name);

// Switches the console to the device with this hostname. An empty hostname
// switches nothing. When no device holds the hostname, the clicked device
// (when given) becomes current, so the prompt never names one device while
// the commands reach another; without it only the prompt line changes.
void switch_console_device(Sim& sim, const std::string& hostname, const std::string& clicked_device = {});

}  // namespace tw::sim
