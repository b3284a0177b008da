// IP Address Assign: an address and mask for one interface of a designed
// router, or for a switch's management interface, stored in the design's
// ip table after the checks of the address dialog.
#pragma once

#include <string>
#include <vector>

#include "shared/db/db.h"

namespace tw::designer {

// The interface a switch model's address goes to; empty for a router.
std::string management_interface(const std::string& model);

// A row of the dialog's three lists: "Unassigned" for an address or mask
// that is empty or "UA". A console port takes no address and is not listed.
struct InterfaceAddress {
    std::string interface;
    std::string address;
    std::string mask;
};
std::vector<InterfaceAddress> interface_addresses(db::Db& db, const std::string& hostname);

// What the dialog does after Assign.
struct AssignOutcome {
    bool stored = false;
    std::string message;         // refusal shown to the person; when stored, what a switch was given
    bool clear_boxes = false;    // both boxes emptied
    bool focus_address = false;  // the address box takes the focus
};

// chosen: the router interface the dialog's title line shows ("x" when none
// is chosen); ignored for a switch.
AssignOutcome assign_address(db::Db& db, const std::string& hostname, const std::string& model,
                             const std::string& chosen, const std::string& address, const std::string& mask);

}  // namespace tw::designer
