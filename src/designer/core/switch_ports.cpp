#include "switch_ports.h"

#include <vector>

#include "designer/core/design_tables.h"
#include "sim/interfaces/mac_address.h"

namespace tw::designer {

namespace {

struct PortSet {
    const char* model;
    const char* prefix;  // ports prefix 1 .. prefix last
    int last;
    std::vector<const char*> uplinks;
    const char* management;
    const char* management_category;
};

// The Gigabit ports of the 2960 models are spelt as the switch and the
// simulator's interface commands spell them (GigabitEthernet0/1).
const std::vector<PortSet>& port_sets() {
    static const std::vector<PortSet> sets{
        {"2950", "FastEthernet0/", 12, {}, "FastEthernet1", "Ethernet"},
        {"2970G-24T", "GigabitEthernet0/", 12, {}, "GigabitEthernet1", "Ethernet"},
        {"2960-24TT-L", "FastEthernet0/", 24, {"GigabitEthernet0/1", "GigabitEthernet0/2"}, "FastEthernet1",
         "FastEthernet"},
        {"2960-8TC-L", "FastEthernet0/", 8, {"GigabitEthernet0/1"}, "FastEthernet1", "FastEthernet"},
        {"1912", "Ethernet0/", 12, {"FastEthernet0/26", "FastEthernet0/27"}, "Ethernet0", "Ethernet"},
    };
    return sets;
}

void insert_port(db::Db& db, const std::string& hostname, const std::string& name) {
    db.exec("INSERT INTO ip (interfacetype, ipadd, maskadd, hostname, int_category, \"index\") "
            "VALUES (?, 'NA', 'NA', ?, 'Ethernet', ?)",
            {name, hostname, next_ip_index(db)});
}

}  // namespace

std::int64_t next_ip_index(db::Db& db) {
    auto v = db.scalar("SELECT max(\"index\") FROM ip");
    return static_cast<std::int64_t>(v ? as_number(*v) : 0) + 1;
}

void insert_interface(db::Db& db, const std::string& hostname, const std::string& name, const std::string& category) {
    db.exec("INSERT INTO ip (interfacetype, hostname, int_category, \"index\") VALUES (?, ?, ?, ?)",
            {name, hostname, category, next_ip_index(db)});
}

void add_switch_ports(db::Db& db, const std::string& hostname, const std::string& model) {
    for (const auto& set : port_sets()) {
        if (model != set.model) continue;
        for (int n = 1; n <= set.last; ++n) insert_port(db, hostname, set.prefix + std::to_string(n));
        for (const char* uplink : set.uplinks) insert_port(db, hostname, uplink);
        db.exec("INSERT INTO ip (interfacetype, hostname, todevice, tointerface, int_category, \"index\") "
                "VALUES (?, ?, 'NA', 'NA', ?, ?)",
                {std::string(set.management), hostname, std::string(set.management_category), next_ip_index(db)});
    }
    db.exec("INSERT INTO switch_macaddr (dev_name, mac_addr) VALUES (?, ?)", {hostname, sim::new_mac_address()});
}

}  // namespace tw::designer
