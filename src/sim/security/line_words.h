// The words of the line a command handler works on: the words typed (the
// console's line split at single blanks) and the canonical words the
// interpreter matched them to (keywords in full, empty for placeholders),
// both numbered from 0. Forms are decided on the canonical words, so an
// abbreviated keyword ("de" for deny) counts as the keyword; values are read
// from the typed words. A word past the end of the line reads as empty, so a
// short line never reads beyond what was typed.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace tw::sim {

struct Sim;

class LineWords {
public:
    explicit LineWords(const Sim& sim);

    const std::string& typed(std::size_t i) const;
    const std::string& canon(std::size_t i) const;
    // The typed word read as a whole number (0 when it is not a number).
    std::int64_t number(std::size_t i) const;
    std::size_t size() const { return typed_.size(); }

private:
    std::vector<std::string> typed_;
    std::vector<std::string> canon_;
};

}  // namespace tw::sim
