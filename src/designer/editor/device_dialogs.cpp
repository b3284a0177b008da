#include "device_dialogs.h"

namespace tw::designer {

namespace {
constexpr const char* kNotAvailable = "The configuration dialogs of designed devices are not available in this version.";
}

void NoDeviceDialogs::configure(const DeviceRef&, bool just_placed) {
    // A device just placed simply has no dialog to fill in yet.
    if (!just_placed) port_.message(kNotAvailable, kProgramTitle, Icon::None);
}

void NoDeviceDialogs::show_host_properties(const DeviceRef&) { port_.message(kNotAvailable, kProgramTitle, Icon::None); }

}  // namespace tw::designer
