/*
 * Lays out one listing line as a padded word plus description, and finds the console text that a
 * listing is appended to.
 */
#include "sim/help/listing.h"

#include "sim/app/sim.h"
#include "sim/core/console_text.h"

namespace tw::sim::help {

std::string entry(const std::string& word, std::size_t width, const std::string& desc) {
    // With width 20, "show" gets 16 blanks.
    const std::size_t fill = word.size() < width ? width - word.size() : (word.size() > width ? 1 : 0);
    return word + std::string(fill, ' ') + desc;
}

std::string text_to_prompt_line(const Sim& sim) {
    const std::string& text = sim.console.text;
    const std::string crlf = core::kCrLf;
    // The length test comes first because the unsigned subtraction would wrap on a shorter text.
    // Just one line break is removed, so earlier empty lines stay.
    if (text.size() >= crlf.size() && text.compare(text.size() - crlf.size(), crlf.size(), crlf) == 0)
        return text.substr(0, text.size() - crlf.size());
    return text;
}

}  // namespace tw::sim::help
