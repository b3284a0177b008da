// The configuration dialogs of designed devices: the address dialog of
// routers and switches, and the designer's own versions of the host, server
// and access point dialogs. The designer's files part provides them; until
// then NoDeviceDialogs says they are not available. Each dialog is handed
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

class NoDeviceDialogs : public DeviceDialogs {
public:
    explicit NoDeviceDialogs(DesignerPort& port) : port_(port) {}
    void configure(const DeviceRef& device, bool just_placed) override;
    void show_host_properties(const DeviceRef& device) override;

private:
    DesignerPort& port_;
};

}  // namespace tw::designer
