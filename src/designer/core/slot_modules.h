// The slots of a modular router and the modules chosen for them when it is
// placed: the rows the slot-selection dialog shows, the entries its OK
// button leaves, and how the placement reads an entry.
#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "designer/core/designer_port.h"
#include "shared/db/db.h"

namespace tw::designer {

// The dialog has this many slot rows; a model has no more slots than these
// besides its built-in interfaces.
inline constexpr int kSlotRows = 5;

struct SlotRow {
    std::string name;  // the slot's name, the row's caption
    bool unsupported = false;  // the slot "Slot 1", shown greyed
    std::vector<std::string> modules;  // "2 Serial", "1 FastEthernet and 2 Serial"
};

// The slots of the model other than its built-in one, ordered by name.
std::vector<SlotRow> slot_rows(db::Db& db, const std::string& model);

// A module as the dialog lists it: "2 Serial", or with "and" in its count
// "1 FastEthernet and 2 Serial".
std::string module_entry(const std::string& type, const std::string& num);

// The entries that the rows' choices give, each row a caption and the text
// chosen ("" or "(empty)" for none). A module of two kinds of interfaces
// gives two entries, pushing the later rows' entries along.
SlotModules slot_modules_from(const std::vector<std::pair<std::string, std::string>>& rows);

// One entry read back: slot "Network Module Slot 1", count 4, type "Serial".
struct ModuleEntry {
    std::string slot;
    int count = 0;
    std::string type;
};
// Nothing for an empty entry, or one without a slash or without a blank
// after it.
std::optional<ModuleEntry> parse_slot_entry(const std::string& entry);

}  // namespace tw::designer
