#include "hostnames.h"

namespace tw::designer {

bool is_valid_hostname(std::string_view text) {
    if (text.empty()) return false;
    for (char c : text) {
        const bool digit = c >= '0' && c <= '9';
        const bool letter = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
        if (!digit && !letter) return false;
    }
    std::string lower(text);
    for (char& c : lower) c = static_cast<char>(c | 0x20);
    return lower != "default";
}

bool hostname_in_use(db::Db& db, const std::string& hostname) {
    // hostname is compared without regard to case by the column's collation.
    auto n = db.scalar("SELECT count(*) FROM devicenames WHERE hostname = ?", {hostname});
    return n && db::truthy(*n);
}

}  // namespace tw::designer
