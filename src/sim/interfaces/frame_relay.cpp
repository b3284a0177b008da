// Frame-relay maps and DLCIs of serial interfaces and sub-interfaces, and the
// lookups that tell the path finder the encapsulation and LMI type of the
// interface that owns its destination address.
#include "sim/app/sim.h"
#include "sim/core/numbers.h"
#include "sim/interfaces/handlers.h"
#include "sim/interfaces/iface_rows.h"

namespace tw::sim {

namespace {

using db::quote_ident;

struct MapOptions {
    // Stays false when the word count fits no accepted form; both map commands then leave the
    // table alone.
    bool valid = false;
    std::int64_t broadcast = 0;
    std::string frame_type = "NA";
};

// The words after the DLCI: none, "broadcast", a frame type, or both.
// first is the position of the first word after the DLCI.
MapOptions options_after_dlci(const Sim& sim, std::size_t typed_words, std::size_t first) {
    // The count comes from the split command line but the words from cmd_words, so a position must
    // mean the same word in both.
    const auto& w = sim.interp.cmd_words;
    MapOptions o;
    if (typed_words == first) {
        o.valid = true;
    } else if (typed_words == first + 1) {
        o.valid = true;
        // With first at 5 and six words typed, a last word "broadcast" gives broadcast 1 and frame
        // type "NA", while "ietf" gives broadcast 0 and frame type "ietf".
        if (w[first] == "broadcast") o.broadcast = 1;
        else o.frame_type = w[first];
    } else if (typed_words == first + 2) {
        o.valid = true;
        // Two words are read by position: the first stands for broadcast, the second is the frame
        // type.
        o.broadcast = 1;
        o.frame_type = w[first + 1];
    }
    return o;
}

// A missing word gives 0 instead of a read past the end. A line that short also fails the option
// check, so this 0 is not stored.
std::int64_t dlci_of(const std::vector<std::string>& t, std::size_t i) {
    return i < t.size() ? core::round_half_even(core::leading_number(t[i])) : 0;
}

std::string word(const std::vector<std::string>& t, std::size_t i) { return i < t.size() ? t[i] : std::string(); }

// encap_short or lmi_type of the interface that owns path_dest_ip.
std::string destination_interface_value(Sim& sim, const char* column) {
    const auto& t = sim.tables;
    // The address is matched as exact text, and the lowest rowid wins if several interfaces hold
    // it. No owner gives an empty string, as does an owner without a detail row.
    auto owner = sim.db.query("SELECT i.int_name, d.dev_name FROM " + quote_ident(t.tbl_route_ip) + " i JOIN " +
                                  quote_ident(t.tbl_rout_dev) +
                                  " d ON d.dev_no = i.ref WHERE i.ip = ? COLLATE BINARY ORDER BY i.rowid LIMIT 1",
                              {sim.interp.path_dest_ip});
    if (!owner.next()) return {};
    const std::string int_name = owner.text(0), device = owner.text(1);
    // A column name cannot be bound as a parameter, so it is joined into the SQL text; pass only
    // fixed names here, not typed input.
    auto st = sim.db.query(std::string("SELECT d.") + column +
                               " FROM int_device i JOIN int_det d ON i.\"index\" = d.ref"
                               " WHERE i.dev_name = ? AND d.int_name = ? ORDER BY d.rowid LIMIT 1",
                           {device, int_name});
    return st.next() ? st.text(0) : std::string();
}

}  // namespace

void frame_relay_map_cmd(Sim& sim) {
    auto& in = sim.interp;
    const std::string& table = sim.tables.tbl_frame_map;
    const auto frame_ref = iface::frame_index(sim, in.cur_device_name, in.cur_interface);
    const auto t = core::split(in.cmd_line, ' ');
    const std::int64_t dlci = dlci_of(t, 4);
    const MapOptions o = options_after_dlci(sim, t.size(), 5);
    if (in.cur_prompt == "(config-subif)#") {
        if (in.cur_subif_num.empty()) {
            in.cmd_output = "Please create the suninterface fiirst";
            return;
        }
        if (!frame_ref || !o.valid) return;
        sim.db.exec("UPDATE " + quote_ident(table) +
                        " SET protocol_name = ?, dest_ipadd = ?, dlci_num = ?, broadcast = ?, frame_type = ?"
                        " WHERE ref = ? AND subint_num = ?",
                    {word(t, 2), word(t, 3), dlci, o.broadcast, o.frame_type, *frame_ref, in.cur_subif_num});
    } else if (in.cur_prompt == "(config-if)#") {
        if (!frame_ref || !o.valid) return;
        // Rows of the interface's sub-interfaces carry the same ref, so a DLCI held by one of them
        // is refused here too.
        if (sim.db.scalar("SELECT 1 FROM " + quote_ident(table) + " WHERE ref = ? AND dlci_num = ? LIMIT 1",
                          {*frame_ref, dlci})) {
            in.cmd_output = "This DLCI number has been assigned,Please choose another DLCI number";
            return;
        }
        // The three 'NA' values mark the row as belonging to the main interface; the removal
        // command looks for them.
        sim.db.exec("INSERT INTO " + quote_ident(table) +
                        " (subint_num, subint_ip, subint_mask, protocol_name, dest_ipadd, dlci_num, broadcast, frame_type, ref)"
                        " VALUES ('NA', 'NA', 'NA', ?, ?, ?, ?, ?, ?)",
                    {word(t, 2), word(t, 3), dlci, o.broadcast, o.frame_type, *frame_ref});
    }
}

void no_frame_relay_map_cmd(Sim& sim) {
    auto& in = sim.interp;
    const std::string& table = sim.tables.tbl_frame_map;
    const auto frame_ref = iface::frame_index(sim, in.cur_device_name, in.cur_interface);
    const auto t = core::split(in.cmd_line, ' ');
    // The leading "no" moves each word one place right of its position in the map command: DLCI at
    // 5, options from 6.
    const std::int64_t dlci = dlci_of(t, 5);
    const MapOptions o = options_after_dlci(sim, t.size(), 6);
    if (!frame_ref || !o.valid) return;
    if (in.cur_prompt == "(config-if)#") {
        // Every typed value must match the stored one. A map stored with broadcast 1 stays if the
        // removal is typed without "broadcast", since that looks for broadcast 0.
        sim.db.exec("DELETE FROM " + quote_ident(table) +
                        " WHERE subint_num = 'NA' AND subint_ip = 'NA' AND subint_mask = 'NA' AND protocol_name = ?"
                        " AND dest_ipadd = ? AND dlci_num = ? AND broadcast = ? AND frame_type = ? AND ref = ?",
                    {word(t, 3), word(t, 4), dlci, o.broadcast, o.frame_type, *frame_ref});
    } else if (in.cur_prompt == "(config-subif)#") {
        // The row is the sub-interface itself and stays; only a map that
        // matches the typed one is taken off it, back to the values of a
        // sub-interface without a map. Its DLCI goes with the map; the frame
        // type stays, as the encapsulation command also sets it.
        sim.db.exec("UPDATE " + quote_ident(table) +
                        " SET protocol_name = 'NA', dest_ipadd = 'NA', dlci_num = NULL, broadcast = 0"
                        " WHERE ref = ? AND subint_num = ? AND protocol_name = ? AND dest_ipadd = ? AND dlci_num = ?"
                        " AND broadcast = ? AND frame_type = ?",
                    {*frame_ref, in.cur_subif_num, word(t, 3), word(t, 4), dlci, o.broadcast, o.frame_type});
    }
}

// Changes only the DLCI of the current sub-interface's row, so the protocol, destination and
// options of a map already there are kept.
void set_subint_dlci(Sim& sim, int dlci) {
    auto& in = sim.interp;
    if (in.cur_subif_num.empty()) {
        in.cmd_output = "Please create the subinterface fiirst";
        return;
    }
    const auto frame_ref = iface::frame_index(sim, in.cur_device_name, in.cur_interface);
    if (!frame_ref) return;
    sim.db.exec("UPDATE " + quote_ident(sim.tables.tbl_frame_map) + " SET dlci_num = ? WHERE ref = ? AND subint_num = ?",
                {std::int64_t(dlci), *frame_ref, in.cur_subif_num});
}

// This and the next lookup depend on path_dest_ip, which must be set before the call.
std::string frame_lmi_type(Sim& sim) { return destination_interface_value(sim, "lmi_type"); }

std::string frame_encap_type(Sim& sim) { return destination_interface_value(sim, "encap_short"); }

}  // namespace tw::sim
