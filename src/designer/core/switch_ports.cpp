/*
 * Writes the database rows of a newly placed switch: its ports, then its management interface,
 * then its MAC address. The rows in ip are numbered by next_ip_index, which reads the table
 * itself, so each insert must finish before the next number is asked for.
 */
#include "switch_ports.h"

#include <vector>

#include "designer/core/design_tables.h"
#include "sim/core/switch_models.h"
#include "sim/interfaces/mac_address.h"

namespace tw::designer {

namespace {

void insert_port(db::Db& db, const std::string& hostname, const std::string& name) {
    db.exec("INSERT INTO ip (interfacetype, ipadd, maskadd, hostname, int_category, \"index\") "
            "VALUES (?, 'NA', 'NA', ?, 'Ethernet', ?)",
            {name, hostname, next_ip_index(db)});
}

}  // namespace

std::int64_t next_ip_index(db::Db& db) {
    // Numbers below the highest are not reused: with indexes 1, 2 and 7 the next is 8, even though
    // 3 to 6 are free.
    auto v = db.scalar("SELECT max(\"index\") FROM ip");
    return static_cast<std::int64_t>(v ? as_number(*v) : 0) + 1;
}

void insert_interface(db::Db& db, const std::string& hostname, const std::string& name, const std::string& category) {
    db.exec("INSERT INTO ip (interfacetype, hostname, int_category, \"index\") VALUES (?, ?, ?, ?)",
            {name, hostname, category, next_ip_index(db)});
}

void add_switch_ports(db::Db& db, const std::string& hostname, const std::string& model) {
    if (const auto* set = sim::core::find_switch_model(model)) {
        for (const auto& port : sim::core::switch_port_names(model)) insert_port(db, hostname, port);
        // Unlike the ports, this row leaves ipadd and maskadd to the column defaults and sets the
        // two cable columns to 'NA'.
        db.exec("INSERT INTO ip (interfacetype, hostname, todevice, tointerface, int_category, \"index\") "
                "VALUES (?, ?, 'NA', 'NA', ?, ?)",
                {std::string(set->management), hostname, std::string(set->management_category), next_ip_index(db)});
    }
    db.exec("INSERT INTO switch_macaddr (dev_name, mac_addr) VALUES (?, ?)", {hostname, sim::new_mac_address()});
}

}  // namespace tw::designer
