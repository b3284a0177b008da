// Helpers shared by the operations on the design tables.
#pragma once

#include <cstdlib>
#include <string>
#include <variant>

#include "shared/db/db.h"

namespace tw::designer {

// The host and access point tables the designer shares with the simulator's
// current lab, each keyed by hostname.
inline constexpr const char* kHostTables[] = {"pcipv4prop",
                                              "pcwirelessconf",
                                              "accpoint_setup_autoconfdhcp",
                                              "accpoint_setup_staticip",
                                              "accpoint_wireless",
                                              "dhcpserver_tbl"};

// A number of the design tables: positions may be whole numbers, halves or
// text written by another program; anything that is no number reads as 0.
inline double as_number(const db::Value& v) {
    if (const auto* i = std::get_if<std::int64_t>(&v)) return static_cast<double>(*i);
    if (const auto* d = std::get_if<double>(&v)) return *d;
    if (const auto* s = std::get_if<std::string>(&v)) return std::strtod(s->c_str(), nullptr);
    return 0;
}

// The first column of the first row as a whole number; 0 when none.
inline long long count_of(db::Db& db, const std::string& sql, const std::vector<db::Value>& values = {}) {
    auto v = db.scalar(sql, values);
    return v ? static_cast<long long>(as_number(*v)) : 0;
}

}  // namespace tw::designer
