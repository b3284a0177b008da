// The tests that keep one address on one interface: before "ip address"
// stores an address, is it already held by another interface, a switch's own
// address or a sub-interface? Addresses compare as whole texts. And may an
// interface hold it at all: not the two ends of its subnet.
#include "sim/app/sim.h"
#include "sim/core/network_address.h"
#include "sim/interfaces/handlers.h"
#include "sim/interfaces/iface_rows.h"

namespace tw::sim {

namespace {

using db::quote_ident;

// True when some device's FastEthernet1_ip_address (a switch's own address)
// equals the address; the column of skip_device, when given, does not count.
bool switch_address_is(Sim& sim, const std::string& address, const std::string* skip_device) {
    auto st = sim.db.query("SELECT * FROM " + quote_ident(sim.tables.tbl_routervariables) +
                               " WHERE Config_Variable = 'FastEthernet1_ip_address' ORDER BY rowid LIMIT 1");
    if (!st.next()) return false;
    for (int i = 0; i < st.column_count(); ++i) {
        if (st.column_name(i) == "Config_Variable" || st.is_null(i)) continue;
        if (skip_device && iface::equals_ignoring_case(st.column_name(i), *skip_device)) continue;
        if (st.text(i) == address) return true;
    }
    return false;
}

}  // namespace

std::string subnet_end_refusal(const std::string& address, const std::string& mask) {
    switch (subnet_end(address, mask)) {
    case SubnetEnd::Network: return "This address is the network address of its subnet. Please choose another Address";
    case SubnetEnd::Broadcast: return "This address is the broadcast address of its subnet. Please choose another Address";
    case SubnetEnd::None: break;
    }
    return {};
}

bool int_ip_in_use(Sim& sim, const std::string& address, const std::string& device, const std::string& interface_name) {
    const auto& t = sim.tables;
    bool other_interface = false;
    {
        auto st = sim.db.query("SELECT d.dev_name, i.int_name FROM " + quote_ident(t.tbl_route_ip) + " i JOIN " +
                                   quote_ident(t.tbl_rout_dev) + " d ON d.dev_no = i.ref WHERE i.ip = ? COLLATE BINARY",
                               {address});
        while (st.next() && !other_interface)
            other_interface = st.text(0) != device || !iface::equals_ignoring_case(st.text(1), interface_name);
    }
    const bool switch_address = switch_address_is(sim, address, &device);
    const bool subinterface = sim.db.scalar("SELECT 1 FROM " + quote_ident(t.tbl_frame_map) +
                                                " WHERE subint_ip = ? COLLATE BINARY LIMIT 1",
                                            {address})
                                  .has_value();
    return other_interface || switch_address || subinterface;
}

bool subint_ip_in_use(Sim& sim, const std::string& address) {
    const auto& t = sim.tables;
    const auto& in = sim.interp;
    const bool interface_row = sim.db.scalar("SELECT 1 FROM " + quote_ident(t.tbl_route_ip) +
                                                 " WHERE ip = ? COLLATE BINARY LIMIT 1",
                                             {address})
                                   .has_value();
    const bool switch_address = switch_address_is(sim, address, nullptr);
    bool other_subinterface = false;
    auto st = sim.db.query("SELECT d.dev_name, i.int_name, m.subint_num FROM " + quote_ident(t.tbl_frame_map) +
                               " m JOIN " + quote_ident(t.tbl_frame_ip) + " i ON i.\"index\" = m.ref JOIN " +
                               quote_ident(t.tbl_frame_device) +
                               " d ON d.dev_no = i.ref WHERE m.subint_ip = ? COLLATE BINARY",
                           {address});
    while (st.next() && !other_subinterface)
        other_subinterface = st.text(0) != in.cur_device_name ||
                             !iface::equals_ignoring_case(st.text(1), in.cur_interface) ||
                             !iface::equals_ignoring_case(st.text(2), in.cur_subif_num);
    return interface_row || switch_address || other_subinterface;
}

}  // namespace tw::sim
