// Loads the built-in default lab, data/labs/default.con, into the "_def"
// tables: the file is read by Load Config's own steps into the working set,
// copied into the default set (each device with a pristine and a working
// column), and the working set is emptied again.
#include "sim/app/sim.h"
#include "sim/labfiles/default_lab.h"
#include "sim/labfiles/lab_sql.h"
#include "sim/labfiles/load_pipelines.h"
#include "steps.h"

namespace tw::dbbuild {

namespace {

using sim::labfiles::delete_all;

void copy_table(db::Db& db, const std::string& from, const std::string& to) {
    db.exec("INSERT INTO " + db::quote_ident(to) + " SELECT * FROM " + db::quote_ident(from) + " ORDER BY rowid");
}

// Each device gets two adjacent columns: the shipped values, which the reset
// copies back, and the working column named after the device.
void copy_config_variables(db::Db& db) {
    db.exec("INSERT INTO routervariables_def (Config_Variable) SELECT Config_Variable FROM routervariables ORDER BY rowid");
    auto columns = db.table_columns("routervariables");
    for (std::size_t c = 1; c < columns.size(); ++c) {
        const std::string& device = columns[c].name;
        const std::string pristine = device + "_pristine";
        db.add_column("routervariables_def", pristine, "TEXT COLLATE NOCASE");
        db.add_column("routervariables_def", device, "TEXT COLLATE NOCASE");
        // Both tables were filled in the same order, so their rows pair up by
        // rowid.
        const std::string value = "(SELECT r." + db::quote_ident(device) +
                                  " FROM routervariables r WHERE r.rowid = routervariables_def.rowid)";
        db.exec("UPDATE routervariables_def SET " + db::quote_ident(pristine) + " = " + value + ", " +
                db::quote_ident(device) + " = " + value);
    }
}

}  // namespace

void load_default_lab(db::Db& db, const std::filesystem::path& data_dir) {
    sim::ScriptedUi ui;
    sim::Sim s(db, data_dir, ui);
    sim::labfiles::NoProgress progress;
    sim::labfiles::load_config_steps(s, sim::labfiles::read_lab_file(data_dir / "labs" / "default.con"), progress);

    copy_table(db, "device", "device_def");
    copy_table(db, "int_device", "int_device_def");
    copy_table(db, "int_det", "int_det_def");
    const sim::TableSet& t = s.tables;
    for (const auto* table : {&t.tbl_rout_dev, &t.tbl_route_ip, &t.tbl_ospf_dev, &t.tbl_ospf_ip, &t.tbl_eigrp_dev,
                              &t.tbl_eigrp_ip, &t.tbl_nat_dev, &t.tbl_nat_inout, &t.tbl_frame_device, &t.tbl_frame_ip,
                              &t.tbl_frame_map, &t.tbl_bgp_dev, &t.tbl_bgp_ip})
        copy_table(db, *table, *table + "_def");
    copy_config_variables(db);

    // The shipped working set holds no lab: the first load fills it.
    sim::labfiles::delcolumn(s);
    for (const auto& table : sim::labfiles::reset_tables(t)) delete_all(db, table);
    for (const char* table : {"devicenames", "eigrp_asnum", "dev_conntype"}) delete_all(db, table);
}

}  // namespace tw::dbbuild
