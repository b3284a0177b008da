// Prefix patterns for LIKE. A word typed at the console selects the command
// tree's words that begin with it; its own % and _ must match themselves, or
// "_nable" would stand for "enable" and "%" for any command.
#pragma once

#include <string>
#include <string_view>

namespace tw::db {

// The pattern matching every text that begins with prefix, for a statement
// written as LIKE ? ESCAPE '\'.
std::string like_prefix(std::string_view prefix);

}  // namespace tw::db
