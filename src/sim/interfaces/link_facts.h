// What the link state of the lab's ports is worked out from, as the tables
// hold it: the interface rows of the routing view with their cables, the
// interface details of routers, the DCE ends of serial cables, what a switch
// keeps of its ports and the DLCIs of frame-relay ports. Read for the whole lab after a load, or after a console line for
// the ports that line can affect and the ports their cables lead to; both
// reads give a port the same facts.
#pragma once

#include <cstdint>
#include <deque>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "sim/core/caseless.h"

namespace tw::sim {

struct Sim;

namespace link {

// The key of an interface in the maps below: device and interface name.
std::string key_of(std::string_view dev, std::string_view int_name);

// The port a sub-interface rides on ("Serial0" for "Serial0.1").
std::string_view port_of(std::string_view int_name);

// A port named by its device and its (physical) interface.
struct PortName {
    std::string dev, port;
};

// One interface row of the routing view, a sub-interface's too.
struct End {
    std::string dev, int_name, far_dev, far_int;
    bool admin_up = false;
    std::int64_t dev_no = 0;  // the device's number in the routing view
};

// What a router keeps of one of its ports.
struct Detail {
    std::int64_t rowid = 0;
    std::string encapsulation = "hdlc";  // lower case; what a serial port runs until told otherwise
    bool clock_set = false;
    std::string lmi = "native";  // lower case; the LMI a frame-relay port runs until told otherwise
    // An ISDN port's dialing: encapsulation "ppp" (as the command writes it),
    // a dialer map, a dialer group and a dialer string.
    bool dials = false;
    std::string line, prot;
};

struct LabFacts {
    std::deque<End> rows;                                      // in table order; they stay in place as rows are added
    core::CaselessMap<const End*> ends;                        // by device and interface: the first row of each
    core::CaselessMap<std::vector<const End*>> port_rows;      // by device and port: its row and its sub-interfaces'
    core::CaselessSet routers, switches;
    core::CaselessMap<std::string> switch_models;              // by device: what its ports are
    core::CaselessMap<Detail> details;                         // by device and interface
    core::CaselessSet dce;                                     // the cables' DCE ends, where the lab names them
    core::CaselessSet shut_switch_ports;                       // by device and port
    // A switch port's "<port>_line" and "<port>_prot" variables, by device
    // and variable name: what its shows print.
    core::CaselessMap<std::string> switch_port_values;
    // By device and port: "sub-interface number:DLCI" of its maps and
    // sub-interfaces, then "NA:DLCI" of a DLCI given on the port itself.
    core::CaselessMap<std::vector<std::string>> dlcis;
    // A router's ISDN variables, by device and variable name.
    core::CaselessMap<std::string> isdn_values;

    void add_row(End row);
};

// A value of the interface details or a variable that counts as given.
bool is_set_text(const std::string& value);

// Whether an interface is of the kinds whose state both ends of the cable
// decide: serial, Ethernet of any speed.
bool is_serial(std::string_view int_name);
bool is_ethernet(std::string_view int_name);
bool is_isdn(std::string_view int_name);

// The router variables an ISDN port's layer 2 reads: the switch type and the
// dialer list's permit or deny.
constexpr const char* kIsdnSwitchType = "isdn_switch_type";
constexpr const char* kDialerListType = "dlist_type";

// The ports of a switch of the lab, as its model has them, whether cabled or
// not.
std::vector<std::string> switch_ports(const LabFacts& facts, const std::string& dev);

// The facts of every port of the lab.
void read_all_facts(Sim& sim, LabFacts& facts);

// The facts of the ports and of the ports their cables lead to.
void read_port_facts(Sim& sim, LabFacts& facts, const std::vector<PortName>& ports);

}  // namespace link
}  // namespace tw::sim
