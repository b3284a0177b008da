// The interface views of the lab: one protocol's device table joined with its
// interface table, read once into rows that the routing table, the path
// search and the route walk share. Nothing changes the tables while one
// command runs, so one read serves the whole command.
#pragma once

#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "sim/core/caseless.h"

namespace tw::sim {

struct Sim;

// One interface row of a protocol view (device table joined with an
// interface table). The OSPF fields stay empty in the other views.
struct IfRow {
    std::string dev, int_name, ip, mask;
    std::string nh_ip, nh_mask, nh_dev, nh_int;
    std::string proto;
    bool up = false;
    std::int64_t metric = 0;
    bool l2_isdn = false, l2_frame = false;
    std::optional<std::int64_t> area, nxt_area;
    std::string area_type, nxt_area_type;
    bool backbone = false, nxt_backbone = false, virtual_link = false;
};

class View {
public:
    View() = default;
    // The indexes point into the view's own rows.
    View(const View&) = delete;
    View& operator=(const View&) = delete;

    void add(IfRow row);
    // The first row holding the address, or null.
    const IfRow* find(std::string_view ip) const;
    // The device's rows in table order.
    const std::vector<const IfRow*>& rows_of(std::string_view dev) const;
    const std::deque<IfRow>& rows() const { return rows_; }

private:
    std::deque<IfRow> rows_;  // keeps each row in place as rows are added
    // Addresses and device names compare without regard to case, as the
    // tables do.
    core::CaselessMap<const IfRow*> by_ip_;
    core::CaselessMap<std::vector<const IfRow*>> by_dev_;
};

// The device a row's frames reach first: the far end of its own cable, or for
// a sub-interface without one (frame relay) that of its port's cable, which
// carries its PVC. `route` is the view that holds every row.
const std::string& cable_of(const View& route, const IfRow& row);

// The subnet test of one row: the row and its far end lie in one subnet, each
// masked with its own mask; false when the far end is not set.
bool row_in_subnet(const IfRow& row);

// Reads the view of a device table joined with an interface table, in the
// interface table's order; with a protocol letter, only the rows that run
// that protocol (all that the protocol's own view is asked about).
void load_view(Sim& sim, View& view, const std::string& dev_table, const std::string& if_table,
               const std::string& protocol = "");

}  // namespace tw::sim
