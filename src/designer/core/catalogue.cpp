/*
 * Constant tables answer what a model or cable text stands for, and queries on the design database
 * give a model's row and its interface groups. Texts are compared exactly; an unknown model or
 * cable text gives None, nullptr, an empty text or an empty list, so callers must test for these.
 * The categories in kCables and the results of interface_category have to stay the same words,
 * since a cable is matched to an interface through them.
 */
#include "catalogue.h"

#include <array>
#include <cctype>

namespace tw::designer {

namespace {

struct FamilyInfo {
    Family family;
    const char* prefix;
    const char* icon;
};

constexpr std::array<FamilyInfo, 6> kFamilies{{
    {Family::Router, "R", "icons/router.svg"},
    {Family::Switch, "SW", "icons/switch.svg"},
    {Family::PC, "PC", "icons/pc.svg"},
    {Family::Server, "SR", "icons/server.svg"},
    {Family::AccessPoint, "AP", "icons/accesspoint.svg"},
    {Family::WirelessPC, "WP", "icons/pc.svg"},
}};

constexpr std::array<std::string_view, 11> kRouters{"2501", "2503", "2610", "2620", "2621", "805",
                                                    "806",  "1710", "1720", "3620", "3640"};
constexpr std::array<std::string_view, 5> kSwitches{"1912", "2950", "2960-24TT-L", "2960-8TC-L", "2970G-24T"};

constexpr std::array<CableKind, 8> kCables{{
    {"Serial", "Serial", 0xFF, 2},
    {"Ethernet", "Ethernet", 0, 2},
    {"IsdnBri", "IsdnBri", 0xC0C0FF, 2},
    {"Fast Ethernet", "Ethernet", 0, 2},
    {"Gigabit Ethernet", "Ethernet", kTemplateLineColor, 1},
    {"Cross Ethernet", "Ethernet", kTemplateLineColor, 1},
    {"Console", "Console", kTemplateLineColor, 1},
    {"Wireless", "Wireless", kTemplateLineColor, 1},
}};

// Family::None has no row in kFamilies and ends in nullptr, which hostname_prefix and icon_file
// turn into an empty text.
const FamilyInfo* info(Family family) {
    for (const auto& f : kFamilies)
        if (f.family == family) return &f;
    return nullptr;
}

}  // namespace

Family family_of(std::string_view model) {
    for (auto r : kRouters)
        if (model == r) return Family::Router;
    if (is_switch_model(model)) return Family::Switch;
    if (model == "PC") return Family::PC;
    if (model == "Server") return Family::Server;
    if (model == "AccessPoint") return Family::AccessPoint;
    if (model == "Wireless PC") return Family::WirelessPC;
    return Family::None;
}

bool is_switch_model(std::string_view model) {
    for (auto s : kSwitches)
        if (model == s) return true;
    return false;
}

const char* hostname_prefix(Family family) {
    const FamilyInfo* f = info(family);
    return f ? f->prefix : "";
}

const char* icon_file(Family family) {
    const FamilyInfo* f = info(family);
    return f ? f->icon : "";
}

const CableKind* cable_kind(std::string_view text) {
    for (const auto& c : kCables)
        if (text == c.name) return &c;
    return nullptr;
}

// BRI becomes IsdnBri, the word kCables uses for the ISDN cable. Serial and Console are returned
// unchanged and already equal their category there.
std::string interface_category(const std::string& type) {
    for (const char* ethernet : {"Ethernet", "FastEthernet", "GigabitEthernet", "Fast Ethernet", "Gigabit Ethernet",
                                 "Cross Ethernet"})
        if (type == ethernet) return "Ethernet";
    if (type == "BRI") return "IsdnBri";
    return type;
}

std::optional<ModelRow> find_model(db::Db& db, const std::string& model) {
    // The first row in table order whose model text is exactly this one.
    auto s = db.query("SELECT \"index\", device_model, configure FROM device_models ORDER BY rowid");
    while (s.next()) {
        // Compared here instead of in the SQL, so case counts whatever collation the column has.
        if (s.text(1) != model) continue;
        return ModelRow{s.integer(0), s.text(1), db::truthy(s.value(2))};
    }
    return std::nullopt;
}

std::vector<SlotGroup> catalogue_groups(db::Db& db, const std::string& model, bool by_slot_name) {
    std::vector<SlotGroup> out;
    // Only one of two fixed ORDER BY texts is joined into the statement; the model is bound as a
    // parameter.
    auto s = db.query(std::string("SELECT m.device_model, s.slot_number, i.interface_type, i.interface_num "
                                  "FROM device_models m JOIN slot_info s ON m.\"index\" = s.ref "
                                  "JOIN interface_info i ON s.\"index\" = i.ref WHERE m.device_model = ? ") +
                          (by_slot_name ? "ORDER BY s.slot_number, s.\"index\", i.rowid" : "ORDER BY s.\"index\", i.rowid"),
                      {model});
    while (s.next())
        if (s.text(0) == model) out.push_back({s.text(1), s.text(2), s.text(3)});
    return out;
}

// Interface 1 of type FastEthernet is FastEthernet0/1 on a modular model and FastEthernet1 on any
// other.
std::string builtin_interface_name(const std::string& type, int k, bool modular) {
    // The console port belongs to no slot: Console0 on every model.
    const bool in_slot = modular && interface_category(type) != "Console";
    return type + (in_slot ? "0/" : "") + std::to_string(k);
}

// The slot number is the last run of digits in the slot's name. For "slot 12", end stands on the 2
// and begin walks back to the 1, so Serial with k = 0 gives Serial12/0; taking one digit would
// give Serial2/0. A name without digits counts as slot 0.
std::string module_interface_name(const std::string& slot, const std::string& type, int k) {
    auto end = slot.find_last_of("0123456789");
    std::string number = "0";
    if (end != std::string::npos) {
        auto begin = end;
        while (begin > 0 && std::isdigit(static_cast<unsigned char>(slot[begin - 1]))) --begin;
        number = slot.substr(begin, end - begin + 1);
    }
    return type + number + "/" + std::to_string(k);
}

}  // namespace tw::designer
