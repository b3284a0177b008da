// The configuration dialogs of designed devices: the address dialog of
// routers and switches, and the designer's own versions of the host, server
// and access point dialogs. Each dialog is handed
// the device it works on when it opens and keeps it, so a press on another
// device while it is open never redirects what it stores.
#pragma once

#include "designer/core/designer_port.h"

namespace tw::designer {

class DeviceDialogs {
public:
    virtual ~DeviceDialogs() = default;
    // The configuration dialog of the device: modal right after it was
    // placed (returns when it closes), modeless from Configure Device.
    virtual void configure(const DeviceRef& device, bool just_placed) = 0;
    // The dialog of a PC, wireless PC, server or access point, opened from
    // Device Properties to be looked at.
    virtual void show_host_properties(const DeviceRef& device) = 0;
};
}  // namespace tw::designer
