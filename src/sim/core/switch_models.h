// The ports of each switch model: the designer places a switch with them and
// the console configures and shows exactly them, so a port the catalogue
// gives a switch is never refused and no port beyond them is taken.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace tw::sim::core {

struct SwitchModel {
    std::string_view model;
    std::string_view port_prefix;  // the ports are prefix 1 .. prefix ports
    int ports;
    std::vector<std::string_view> uplinks;  // further ports after them
    std::string_view management;            // the interface that holds the switch's address
    std::string_view management_category;   // its connector category in the designer
};

const std::vector<SwitchModel>& switch_models();

// The model's row; nullptr for a model that is no switch of the catalogue.
const SwitchModel* find_switch_model(std::string_view model);

// The names of the model's ports in order (FastEthernet0/1 ...), uplinks
// last. A switch of a model outside the catalogue, as an older lab may
// hold, has the twelve Fast Ethernet ports every switch had before.
std::vector<std::string> switch_port_names(std::string_view model);

}  // namespace tw::sim::core
