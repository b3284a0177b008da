/*
 * Puts a backslash before each wildcard or backslash, then appends one live %: a_b gives a\_b%.
 */
#include "shared/db/like_pattern.h"

namespace tw::db {

std::string like_prefix(std::string_view prefix) {
    std::string out;
    for (char c : prefix) {
        if (c == '\\' || c == '%' || c == '_') out += '\\';
        out += c;
    }
    out += '%';
    return out;
}

}  // namespace tw::db
