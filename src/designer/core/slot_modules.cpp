/*
 * Carries a choice of slot modules from the catalogue to the interfaces it adds. slot_rows builds
 * the choices for each slot, with module_entry wording them; slot_modules_from turns the chosen
 * texts into "slot/count type" entries, and parse_slot_entry takes one such entry apart again.
 */
#include "slot_modules.h"

#include <cstdlib>

#include "designer/core/catalogue.h"
#include "sim/core/console_text.h"

namespace tw::designer {

namespace {

using sim::core::trim;

std::vector<std::string> split_at_and(const std::string& text) {
    std::vector<std::string> parts;
    std::size_t from = 0;
    for (auto at = text.find("and"); at != std::string::npos; at = text.find("and", from)) {
        parts.push_back(text.substr(from, at - from));
        from = at + 3;
    }
    parts.push_back(text.substr(from));
    return parts;
}

}  // namespace

std::vector<SlotRow> slot_rows(db::Db& db, const std::string& model) {
    std::vector<SlotRow> rows;
    for (const auto& g : catalogue_groups(db, model, true)) {
        if (g.slot == kDefaultSlot) continue;
        // Only neighbouring groups are joined, so a slot's groups must come one after another or
        // the slot gets a second row.
        if (rows.empty() || rows.back().name != g.slot) rows.push_back({g.slot, g.slot == "Slot 1", {}});
        rows.back().modules.push_back(module_entry(g.interface_type, g.interface_num));
    }
    return rows;
}

std::string module_entry(const std::string& type, const std::string& num) {
    const auto at = num.find("and");
    if (at == std::string::npos) return num + " " + type;
    // Just the first character of num is kept as the count: type "X" with num "1 and 2 Y" gives "1
    // X and 2 Y".
    return num.substr(0, 1) + " " + type + " " + num.substr(at);
}

SlotModules slot_modules_from(const std::vector<std::pair<std::string, std::string>>& rows) {
    SlotModules modules{};
    std::size_t w = 0;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const auto& [caption, text] = rows[i];
        if (text.empty() || text == "(empty)") continue;
        if (text.find("and") != std::string::npos) {
            // w is the next free entry once a combined text has spread. If row 0 holds "1 X and 2
            // Y", it fills entries 0 and 1 and w becomes 2, so row 1 goes to entry 2 instead of
            // overwriting entry 1.
            if (i >= w) w = i;
            for (const auto& part : split_at_and(text))
                if (w < modules.size()) modules[w++] = caption + "/" + trim(part);
        } else if (w > i) {
            if (w < modules.size()) modules[w++] = caption + "/" + text;
        } else {
            modules[i] = caption + "/" + text;
        }
    }
    return modules;
}

std::optional<ModuleEntry> parse_slot_entry(const std::string& entry) {
    const auto slash = entry.find('/');
    if (slash == std::string::npos) return std::nullopt;
    const std::string module = entry.substr(slash + 1);
    const auto blank = module.find(' ');
    if (blank == std::string::npos) return std::nullopt;
    std::string type = module.substr(blank + 1);
    // The type ends at the next blank: "Slot 1/2 X" gives slot "Slot 1", count 2 and type "X".
    type = type.substr(0, type.find(' '));
    return ModuleEntry{entry.substr(0, slash), std::atoi(module.substr(0, blank).c_str()), type};
}

}  // namespace tw::designer
