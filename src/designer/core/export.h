// Export Configuration without its dialogs: the design becomes the working
// topology tables and the configuration variables of its devices, and these
// are written as a lab file in the exported-design dialect, which the
// simulator's Open Exported File reads. The working tables are the
// designer's own copies (workspace.h): an export never changes the lab a
// running simulator holds.
#pragma once

#include <filesystem>
#include <string>

#include "shared/db/db.h"
#include "sim/labfiles/lab_text.h"
#include "sim/labfiles/lab_values.h"

namespace tw::designer {

inline constexpr const char* kTitlePlaceholder = "Enter the lab title here";
inline constexpr const char* kDescriptionPlaceholder = "Please enter the description of the lab here";

// A title or description box counts as empty when it is empty or still
// shows its placeholder.
bool title_given(const std::string& title);
bool description_given(const std::string& description);

// The lab text of an export: "description#title", the description alone,
// " #title", or a single blank when neither was given. Line breaks are "\n".
std::string export_lab_text(const std::string& title, const std::string& description);

// A value line of a record: a missing value is the word Null.
std::string record_value_line(const db::Value& v, sim::labfiles::ColumnKind kind);

// Each row of the query as one record value line per column, then the end
// line.
void write_records(db::Db& db, sim::labfiles::LabFileWriter& out, const std::string& select,
                   const std::vector<sim::labfiles::Column>& columns, const char* end_line);

// A text of several lines ("\n" between them), one file line each.
void write_text_lines(sim::labfiles::LabFileWriter& out, const std::string& text);

// An interface's name in the lab's topology tables: the design writes an
// ISDN port as the device does (BRI0, BRI1/0), the lab as the console's bri
// word names it (IsdnBri0, IsdnBri1/0); every other name stays.
std::string lab_interface_name(const std::string& designed);

// Rebuilds configdata and the working topology tables from the design
// tables, in one transaction.
void build_working_tables(db::Db& db);

// The export file's lines, from the working tables built last.
sim::labfiles::LabFileWriter write_export_file(db::Db& db, const std::string& lab_text);

// Both steps, and the file saved under path (a file of that name is
// replaced only once the new one is whole).
void export_lab(db::Db& db, const std::string& lab_text, const std::filesystem::path& path);

// The picture beside an export file: its path with the last extension of
// the file name replaced by "jpg" ("lab1.exp" and "lab1" give "lab1.jpg").
std::filesystem::path export_picture_path(const std::filesystem::path& export_path);

}  // namespace tw::designer
