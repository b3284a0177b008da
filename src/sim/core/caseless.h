// Hash maps and sets keyed by names and addresses compared without regard to
// case, as the database compares them. Lookups take a string_view, so a key
// is found without making a lower-cased copy of it.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>

namespace tw::sim::core {

// The database folds only the letters A to Z.
constexpr unsigned char fold_ascii(char c) {
    const auto u = static_cast<unsigned char>(c);
    return u >= 'A' && u <= 'Z' ? static_cast<unsigned char>(u | 0x20) : u;
}

struct CaselessHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view s) const {
        std::size_t h = 14695981039346656037ull;
        for (char c : s) h = (h ^ fold_ascii(c)) * 1099511628211ull;
        return h;
    }
};

struct CaselessEqual {
    using is_transparent = void;
    bool operator()(std::string_view a, std::string_view b) const {
        if (a.size() != b.size()) return false;
        for (std::size_t i = 0; i < a.size(); ++i)
            if (fold_ascii(a[i]) != fold_ascii(b[i])) return false;
        return true;
    }
};

template <typename T>
using CaselessMap = std::unordered_map<std::string, T, CaselessHash, CaselessEqual>;
using CaselessSet = std::unordered_set<std::string, CaselessHash, CaselessEqual>;

}  // namespace tw::sim::core
