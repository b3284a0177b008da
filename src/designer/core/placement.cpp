// Drops on the canvas, and placing a device dropped from the palette: its
// hostname, its devicenames row, its interface rows and its configuration
// dialog.
#include <cmath>
#include <cstdlib>

#include "designer/core/design.h"
#include "designer/core/hostnames.h"
#include "designer/core/slot_modules.h"
#include "designer/core/switch_ports.h"

namespace tw::designer {

void Design::drop(double x, double y, const std::string& palette_item) {
    // With a model (or a group) selected in the palette, nothing lands within
    // 40 pixels right and below a device's corner, a dragged device included.
    if (!palette_item.empty() && !cable_kind(palette_item)) {
        for (const auto& d : canvas_devices) {
            if (!inside(d, x, y, 40)) continue;
            selection.device_moving = false;
            return;
        }
    }
    if (selection.device_moving)
        move_device(x, y);
    else if (cable_kind(palette_item))
        cable_first_end(x, y, palette_item);
    else
        place_device(x, y, palette_item);
}

void Design::place_device(double x, double y, const std::string& model_text) {
    const auto model = find_model(db_, model_text);
    if (!model) {
        if (!model_text.empty())
            port_.message("The model " + model_text + " is not in the device catalogue", kProgramTitle, Icon::Critical);
        return;
    }
    const Family family = family_of(model_text);
    int* counter = counters.of(family);
    // A design file keeps each counter within kMaxHostnameCounter; a
    // placement past it would save a file that no longer opens.
    if (counter && *counter >= kMaxHostnameCounter) {
        port_.message(std::string("No more devices of this kind can be placed: their proposed names have reached ") +
                          hostname_prefix(family) + std::to_string(kMaxHostnameCounter) + ".",
                      kProgramTitle, Icon::Critical);
        return;
    }
    if (counter) selection.sel_hostname = hostname_prefix(family) + std::to_string(++*counter);

    const std::string hostname = port_.input_hostname(selection.sel_hostname);
    selection.sel_hostname = hostname;
    if (const std::string refusal = hostname_refusal(hostname); !refusal.empty()) {
        // A refused name does not use up its number.
        port_.message(refusal, kProgramTitle, Icon::None);
        if (counter) --*counter;
        return;
    }
    if (hostname_in_use(db_, hostname)) {
        port_.message("This hosname is already used,Please choose another name", kProgramTitle, Icon::Critical);
        if (counter) --*counter;
        selection.device_pressed = false;
        return;
    }

    selection.sel_device_model = model->model;
    SlotModules modules{};
    if (model->configure) modules = port_.choose_slot_modules(model->model);
    {
        db::Transaction tx(db_);
        db_.exec("INSERT INTO devicenames (hostname, ref) VALUES (?, ?)", {hostname, model->index});
        if (is_switch_model(model->model))
            add_switch_ports(db_, hostname, model->model);
        else
            add_catalogue_interfaces(hostname, *model, modules);
        tx.commit();
    }
    network_designed = true;

    // The dialog may store settings of the device's interfaces, so its rows
    // are committed first; the device takes its place on the canvas when the
    // dialog has closed.
    port_.configure_new_device({hostname, model_text});
    {
        db::Transaction tx(db_);
        db_.exec("UPDATE devicenames SET xpos = ?, ypos = ? WHERE hostname = ?", {x, y, hostname});
        tx.commit();
    }
    canvas_devices.push_back({x, y, model_text, hostname});
    selection.device_pressed = false;
    repaint();
}

void Design::add_catalogue_interfaces(const std::string& hostname, const ModelRow& model, const SlotModules& modules) {
    for (const auto& group : catalogue_groups(db_, model.model)) {
        if (group.slot != kDefaultSlot) continue;
        const int count = std::atoi(group.interface_num.c_str());
        for (int k = 0; k < count; ++k)
            insert_interface(db_, hostname, builtin_interface_name(group.interface_type, k, model.configure),
                             interface_category(group.interface_type));
    }
    if (!model.configure) return;
    for (std::size_t i = 0; i < 10; ++i) {
        const auto entry = parse_slot_entry(modules[i]);
        if (!entry) continue;
        for (int k = 0; k < entry->count; ++k)
            insert_interface(db_, hostname, module_interface_name(entry->slot, entry->type, k),
                             interface_category(entry->type));
    }
}

}  // namespace tw::designer
