// The model families, the cable kinds and the device catalogue of the
// designer: which icon and default hostname a model gets, which interfaces a
// placed device gets from the catalogue tables, and which interfaces a cable
// kind may use.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "shared/db/db.h"

namespace tw::designer {

// Families of the models, compared exactly (case-sensitive).
enum class Family { None, Router, Switch, PC, Server, AccessPoint, WirelessPC };

Family family_of(std::string_view model);
bool is_switch_model(std::string_view model);
// "R", "SW", "PC", "SR", "AP", "WP"; empty for no family.
const char* hostname_prefix(Family family);
// The family's icon, relative to the program folder; empty for no family.
const char* icon_file(Family family);

// Colour values of lines are of the form &HBBGGRR; this one stands for the
// system's button-text colour, which the template line has.
inline constexpr std::int64_t kTemplateLineColor = 0x80000012;

struct CableKind {
    const char* name;      // the palette's text, such as "Fast Ethernet"
    const char* category;  // the interface category it needs
    std::int64_t color;    // line colour, &HBBGGRR
    int width;             // line width in pixels
};

// The cable kind of a palette text; nullptr for any other text.
const CableKind* cable_kind(std::string_view text);

// The interface category that decides which cables may use an interface of
// this type: every kind of Ethernet port takes the Ethernet cables, a BRI
// port the ISDN cable; other types are their own category.
std::string interface_category(const std::string& type);

// A device model's catalogue row.
struct ModelRow {
    std::int64_t index = 0;
    std::string model;
    bool configure = false;  // modules chosen in the slot-selection dialog
};
std::optional<ModelRow> find_model(db::Db& db, const std::string& model);

// One row of the catalogue join: a group of built-in interfaces, or a module
// a slot takes.
struct SlotGroup {
    std::string slot;            // slot_number
    std::string interface_type;  // "Serial"
    std::string interface_num;   // "2", or "1 and 2 Serial"
};
// The join of a model, in the catalogue's order, or by slot name.
std::vector<SlotGroup> catalogue_groups(db::Db& db, const std::string& model, bool by_slot_name = false);

inline constexpr const char* kDefaultSlot = "default_slot";

// Names of the interfaces a device gets. Built-in ones are numbered from 0,
// in slot 0 on a modular model (FastEthernet0/0; the console port stays
// Console0); a module's take the number its slot's name ends in (Serial1/0),
// as the routers name them.
std::string builtin_interface_name(const std::string& type, int k, bool modular);
std::string module_interface_name(const std::string& slot, const std::string& type, int k);

}  // namespace tw::designer
