/*
 * Keeps one wireless PC's settings in pcwirelessconf, keyed by hostname. Loading takes the lowest
 * rowid and returns nullopt when the device has no row, so callers can tell unsaved settings from
 * the "UA" defaults of WirelessRow.
 */
#include "sim/hosts/wireless_settings.h"

#include "sim/app/sim.h"

namespace tw::sim::hosts {

std::optional<WirelessRow> load_wireless_settings(Sim& sim, const std::string& device) {
    auto st = sim.db.query(
        "SELECT netname, nettype, password, encrtype FROM pcwirelessconf WHERE hostname = ? ORDER BY rowid LIMIT 1",
        {device});
    if (!st.next()) return std::nullopt;
    return WirelessRow{st.text(0), st.text(1), st.text(2), st.text(3)};
}

void save_wireless_settings(Sim& sim, const std::string& device, const WirelessRow& row) {
    // Both statements bind this one list, so their placeholders must keep its order. The device
    // comes last because the UPDATE needs it in its WHERE clause.
    const std::vector<db::Value> values{std::string("Wireless0"), row.netname, row.nettype, row.password, row.encrtype,
                                        device};
    if (sim.db.scalar("SELECT 1 FROM pcwirelessconf WHERE hostname = ?", {device}))
        sim.db.exec("UPDATE pcwirelessconf SET interfacetype = ?, netname = ?, nettype = ?, password = ?, encrtype = ?"
                    " WHERE hostname = ?",
                    values);
    else
        sim.db.exec("INSERT INTO pcwirelessconf (interfacetype, netname, nettype, password, encrtype, hostname)"
                    " VALUES (?, ?, ?, ?, ?, ?)",
                    values);
}

}  // namespace tw::sim::hosts
