/*
 * Rejects a name at the first broken rule; the length limit counts bytes, not characters.
 */
#include "shared/db/device_names.h"

#include "shared/db/db.h"

namespace tw::db {

bool valid_device_name(std::string_view name) {
    if (name.empty() || name.size() > kDeviceNameMaxLength) return false;
    if (name.front() == ' ' || name.back() == ' ') return false;
    for (char ch : name) {
        // Unsigned, or bytes from 0x80 up could compare as negative and be refused.
        auto c = static_cast<unsigned char>(ch);
        if (c < 0x20 || c == 0x7F) return false;
        if (ch == '[' || ch == ']' || ch == '<' || ch == '>' || ch == ':' || ch == '"') return false;
    }
    return !iequals(name, "config_variable");
}

}  // namespace tw::db
