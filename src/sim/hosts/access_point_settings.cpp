#include "sim/hosts/access_point_settings.h"

#include "sim/app/sim.h"

namespace tw::sim::hosts {

std::optional<AccessPointWireless> load_access_point_wireless(Sim& sim, const std::string& device) {
    auto st = sim.db.query("SELECT wireless_conf, wireless_netmode, wireless_netname, wireless_channel,"
                           " wireless_broadcast, wireless_secmode, wireless_macfilter, wireless_secpass"
                           " FROM accpoint_wireless WHERE hostname = ? ORDER BY rowid LIMIT 1",
                           {device});
    if (!st.next()) return std::nullopt;
    return AccessPointWireless{st.text(0), st.text(1), st.text(2), st.text(3),
                               st.text(4), st.text(5), st.text(6), st.text(7)};
}

void store_access_point_wireless(Sim& sim, const std::string& device, const AccessPointWireless& s) {
    const std::vector<db::Value> values{s.conf,   s.netmode,   s.netname, s.channel, s.broadcast,
                                        s.secmode, s.macfilter, s.secpass, device};
    const int updated = sim.db.exec("UPDATE accpoint_wireless SET wireless_conf = ?, wireless_netmode = ?,"
                                    " wireless_netname = ?, wireless_channel = ?, wireless_broadcast = ?,"
                                    " wireless_secmode = ?, wireless_macfilter = ?, wireless_secpass = ?"
                                    " WHERE hostname = ?",
                                    values);
    if (updated > 0) return;
    sim.db.exec("INSERT INTO accpoint_wireless (wireless_conf, wireless_netmode, wireless_netname, wireless_channel,"
                " wireless_broadcast, wireless_secmode, wireless_macfilter, wireless_secpass, hostname)"
                " VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)",
                values);
}

}  // namespace tw::sim::hosts
