#include "steps.h"

namespace tw::dbbuild {

void load_default_lab(db::Db&, const std::filesystem::path&) {}

}  // namespace tw::dbbuild
