/*
 * Decides whether typed text can name a device of the design and words the refusal when it cannot.
 * is_valid_hostname holds the rules and hostname_refusal finds which one failed. Neither looks at
 * existing devices, so a new name also needs hostname_in_use, which asks the devicenames table.
 */
#include "hostnames.h"

#include "shared/db/device_names.h"

namespace tw::designer {

namespace {

bool letters_and_digits(std::string_view text) {
    for (char c : text) {
        const bool digit = c >= '0' && c <= '9';
        const bool letter = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
        if (!digit && !letter) return false;
    }
    return true;
}

}  // namespace

bool is_valid_hostname(std::string_view text) {
    if (text.empty() || !letters_and_digits(text)) return false;
    std::string lower(text);
    // Setting bit 0x20 turns 'D' (0x44) into 'd' (0x64) and leaves digits unchanged, as they
    // already have it. This holds only because other characters were refused above.
    for (char& c : lower) c = static_cast<char>(c | 0x20);
    return lower != "default" && db::valid_device_name(text);
}

std::string hostname_refusal(std::string_view text) {
    if (is_valid_hostname(text)) return {};
    if (text.size() > db::kDeviceNameMaxLength)
        return "The hostname is too long: a device name has at most " + std::to_string(db::kDeviceNameMaxLength) +
               " characters";
    // The refusal says which rule the name broke, so the learner can mend it.
    const std::string refused = "Invalid hostname, enter the valid input: ";
    if (text.empty()) return refused + "a hostname cannot be empty";
    if (!letters_and_digits(text)) return refused + "a hostname holds only letters and digits, without blanks or signs";
    // Reached by a name that passed the tests above and is still invalid, such as "Default".
    return refused + "\"" + std::string(text) + "\" is a reserved word";
}

bool hostname_in_use(db::Db& db, const std::string& hostname) {
    // hostname is compared without regard to case by the column's collation.
    auto n = db.scalar("SELECT count(*) FROM devicenames WHERE hostname = ?", {hostname});
    return n && db::truthy(*n);
}

}  // namespace tw::designer
