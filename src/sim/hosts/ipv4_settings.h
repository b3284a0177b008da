// The OK of a host's IPv4 properties: the address step first (a typed
// address after its check, or a DHCP lease), then the DNS step (typed
// servers, or the DHCP server's), in one transaction.
#pragma once

#include <string>

#include "sim/hosts/dotted_fields.h"

namespace tw::sim {

struct Sim;

namespace hosts {

enum class Choice { none, automatic, typed };

// What the dialog shows when OK is pressed: the option chosen in each pair
// and the texts of its boxes.
struct Ipv4Choice {
    Choice address = Choice::none;
    Octets ip, mask, gateway;
    Choice dns = Choice::none;
    Octets preferred, alternate;
};

struct Ipv4Outcome {
    bool close = true;    // false: the typed address was refused, nothing stored
    std::string message;  // what the learner is told, when anything
};

inline constexpr const char* kEnterValidAddress = "Please enter the valid ip address";
inline constexpr const char* kEnterValidMask = "Please enter the valid subnet mask";
inline constexpr const char* kAddressTaken =
    "This address is alredy assigned to some other device,choose another address";

Ipv4Outcome apply_ipv4_settings(Sim& sim, const std::string& device, const Ipv4Choice& choice);

}  // namespace hosts
}  // namespace tw::sim
