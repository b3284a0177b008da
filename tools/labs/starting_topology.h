// The starting topology of a lab exercise drawn on its own network: the
// export-dialect lab file that the designer would write for the devices and
// cables of the lab's diagram layout, every device fresh from its catalogue
// (routers with their interfaces shut down, switches with every port in
// VLAN 1). tw-make-labs opens it with Open Exported File and configures the
// lab from there in the console and the host dialogs.
#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "diagram/layout.h"

namespace tw::labs {

// The interfaces of every model, in the order of data/catalogue/models.txt.
struct ModelInterfaces {
    std::string kind;  // router, switch, host or access
    std::vector<std::string> interfaces;
};
std::map<std::string, ModelInterfaces> read_models(const std::filesystem::path& models_txt);

// The lab file's text, lines ended by CR LF. mac() gives each switch its
// bridge address. Throws std::runtime_error on a device of an unknown model
// or a link to an interface its model lacks.
std::string starting_topology(const diagram::Layout& layout, const std::map<std::string, ModelInterfaces>& models,
                              const std::string& lab_text, std::string (*mac)());

}  // namespace tw::labs
