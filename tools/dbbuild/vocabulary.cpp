#include "steps.h"

namespace tw::dbbuild {

void compile_vocabulary(db::Db&, const std::filesystem::path&) {}

}  // namespace tw::dbbuild
