// Steps that put a freshly loaded lab's interface records into the shape the
// rest of the simulator expects, and the run-time values rebuilt from it.
#pragma once

#include "sim/app/sim.h"

namespace tw::sim::labfiles {

// Takes the int_device, int_det and frame-relay rows of switches and hosts
// out, so these tables describe router and access point interfaces only.
void remove_switch_host_rows(Sim& sim);

// Marks every interface of a host up in the three routing views and int_det.
void set_host_ints_up(Sim& sim);

// Lab files written by earlier versions name the native frame-relay
// encapsulation and LMI type by another word. A stored type that is a plain
// word but neither a known type nor an unset mark is read as the native type,
// the one an interface takes when none is typed, so those labs keep working
// and show "native".
void read_other_frame_relay_types_as_native(Sim& sim);

// Rebuilds the run-time list of taken addresses from the lab: every
// interface and sub-interface address, every DHCP lease and every DNS server
// and default router of a DHCP pool, followed by the one empty slot the list
// always ends with.
void rebuild_taken_addresses(Sim& sim);

}  // namespace tw::sim::labfiles
