// The steps of the database builder, each in its own file.
#pragma once

#include <filesystem>

#include "shared/db/db.h"

namespace tw::dbbuild {

// Creates every table from data/schema.sql.
void load_schema(db::Db& db, const std::filesystem::path& data_dir);

// Fills the shipped lookup tables from data/lookups/*.sql, in name order.
void load_lookups(db::Db& db, const std::filesystem::path& data_dir);

// Compiles data/vocabulary/ into the command tree tables.
void compile_vocabulary(db::Db& db, const std::filesystem::path& data_dir);

// Fills config_template from the model catalogue.
void load_config_template(db::Db& db, const std::filesystem::path& data_dir);

// Fills the designer's device catalogue.
void load_device_catalogue(db::Db& db, const std::filesystem::path& data_dir);

// Loads the built-in default lab into the "_def" tables.
void load_default_lab(db::Db& db, const std::filesystem::path& data_dir);

// Reads a whole text file; throws std::runtime_error naming the file.
std::string read_file(const std::filesystem::path& path);

}  // namespace tw::dbbuild
