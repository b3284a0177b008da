/*
 * Builds the canvas drawing by running three queries in turn and appending their rows to one
 * Picture. Devices come first, then the labels of connected interfaces, then one label for each
 * sub-interface row. The tables are read and not changed, so a caller paints afresh by calling
 * again after an edit.
 */
#include "picture.h"

#include "designer/core/catalogue.h"
#include "designer/core/labels.h"
#include "designer/core/design_tables.h"

namespace tw::designer {

Picture paint_picture(db::Db& db) {
    Picture p;
    auto devices = db.query(
        "SELECT t.device, d.hostname, d.xpos, d.ypos FROM devicenames d JOIN devicetemplate t ON t.\"index\" = d.ref "
        "WHERE d.xpos IS NOT NULL AND d.ypos IS NOT NULL ORDER BY d.dev_index");
    while (devices.next()) {
        const char* icon = icon_file(family_of(devices.text(0)));
        if (*icon == '\0') continue;
        p.devices.push_back({icon, devices.text(1), as_number(devices.value(2)), as_number(devices.value(3))});
    }
    auto direct = db.query(
        "SELECT interfacetype, label_x, label_y, lineno, hostname FROM ip WHERE connected <> 0 ORDER BY rowid");
    while (direct.next()) {
        const double x = as_number(direct.value(1));
        // An x of 0 means that this end has no label, which is what reset_end in removal.cpp
        // stores. A label at (0, 40) is skipped too, while one at (40, 0) is shown.
        if (x == 0) continue;
        p.labels.push_back({if_label_text(direct.text(0)), x, as_number(direct.value(2)),
                            static_cast<int>(as_number(direct.value(3))), direct.text(4)});
    }
    // A sub-interface link's label is shown wherever it stands, (0, 0)
    // included.
    auto sub = db.query(
        "SELECT i.interfacetype, s.label_x, s.label_y, s.lineno, i.hostname FROM ip i JOIN sub_int_det s "
        "ON i.\"index\" = s.ref ORDER BY s.rowid");
    while (sub.next())
        p.labels.push_back({if_label_text(sub.text(0)), as_number(sub.value(1)), as_number(sub.value(2)),
                            static_cast<int>(as_number(sub.value(3))), sub.text(4)});
    return p;
}

}  // namespace tw::designer
