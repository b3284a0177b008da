// Read-only lookups of device facts that several subsystems share: a
// device's category and single configuration variables (line passwords, CDP
// hold time).
#include "sim/app/sim.h"
#include "sim/core/device_lookup.h"
#include "sim/interfaces/handlers.h"
#include "sim/interfaces/iface_rows.h"

namespace tw::sim {

std::string get_dev_cat(Sim& sim, const std::string& device) { return core::device_category(sim, device); }

std::string get_lineconsole_pass(Sim& sim) {
    return iface::device_variable(sim, "lineconsole_pass", sim.interp.cur_device_name).value_or("");
}

std::string get_lineaux_pass(Sim& sim) {
    return iface::device_variable(sim, "lineaux_pass", sim.interp.cur_device_name).value_or("");
}

std::string get_linevty_pass(Sim& sim) {
    return iface::device_variable(sim, "linevty_pass", sim.interp.cur_device_name).value_or("");
}

std::string get_cdp_holdtime(Sim& sim, const std::string& device) {
    return iface::device_variable(sim, "cdp_holdtime", device).value_or("");
}

}  // namespace tw::sim
