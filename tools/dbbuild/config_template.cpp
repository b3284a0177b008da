#include "steps.h"

namespace tw::dbbuild {

void load_config_template(db::Db&, const std::filesystem::path&) {}

}  // namespace tw::dbbuild
