// The interface rows of one protocol's view of the lab (a device table joined
// with its interface table), as the routing table and the debug pictures
// read them.
#pragma once

#include <string>
#include <vector>

#include "shared/db/db.h"

namespace tw::sim {

struct Sim;

struct ProtocolRow {
    std::string dev_name, int_name, ip, mask, next_ip, next_mask, next_dev, next_int, protocol;
    bool up = false;  // any non-zero state
};

// A view: the device and interface tables and the names of the address and
// mask columns (bgp_ip calls them ip_add and mask_add).
struct ProtocolView {
    const std::string& dev_table;
    const std::string& ip_table;
    const char* ip_column = "ip";
    const char* mask_column = "mask";
};

// The rows that meet the condition, in table order. The condition is SQL of
// this subsystem's own (columns as d.* and i.*); every value in it is a
// bound parameter. limit 0 reads them all.
std::vector<ProtocolRow> interface_rows(Sim& sim, const ProtocolView& view, const std::string& condition,
                                  const std::vector<db::Value>& params, int limit = 0);

// "UA" and "NA", the values of an address that is not set or does not apply.
bool address_unset(const std::string& value);

}  // namespace tw::sim
