// Fills the designer's device catalogue (devicetemplate, device_models,
// slot_info, interface_info) from data/catalogue/designer_models.txt.
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "sim/core/console_text.h"
#include "sim/core/numbers.h"
#include "steps.h"

namespace tw::dbbuild {

namespace {

using sim::core::trim;

// Cells keep their order and are trimmed, so padding around a bar never reaches the tables.
std::vector<std::string> cells(const std::string& line) {
    std::vector<std::string> out;
    for (const auto& cell : sim::core::split(line, '|')) out.push_back(trim(cell));
    return out;
}

// The running numbers make this order-dependent: a slot row refers to the model added last, and
// its module rows to the slot just added. Slot lines must therefore follow their own model line.
class Catalogue {
public:
    explicit Catalogue(db::Db& db) : db_(db) {}

    void model(const std::vector<std::string>& c, const std::string& line) {
        // The size test comes first because the later tests index c[0] and c[2]. The prefix is
        // tested again on the trimmed cell: "model | x | fixed" starts with "model " as a line,
        // but its first cell is only "model", so it is refused here.
        if (c.size() != 3 || c[0].rfind("model ", 0) != 0 || (c[2] != "fixed" && c[2] != "modular"))
            throw std::runtime_error("designer_models.txt: not a model line: " + line);
        ++model_;
        const std::string text = trim(c[0].substr(6));
        // One number keys the model in both tables. In "model A | B | modular" the text after the
        // prefix, A, becomes device and device_model, B becomes device_name, and configure is -1;
        // "fixed" would give 0.
        db_.exec("INSERT INTO devicetemplate (\"index\", device) VALUES (?, ?)", {model_, text});
        db_.exec("INSERT INTO device_models (\"index\", device_name, device_model, configure) VALUES (?, ?, ?, ?)",
                 {model_, c[1], text, std::int64_t(c[2] == "modular" ? -1 : 0)});
    }

    void slot(const std::vector<std::string>& c, const std::string& line) {
        // A model_ of 0 means that no model line has been read yet. A slot needs at least one
        // module cell after its name.
        if (model_ == 0 || c.size() < 2) throw std::runtime_error("designer_models.txt: not a slot line: " + line);
        if (c[0].find('/') != std::string::npos)
            throw std::runtime_error("designer_models.txt: a slot name holds a slash: " + line);
        ++slot_;
        db_.exec("INSERT INTO slot_info (\"index\", ref, slot_number) VALUES (?, ?, ?)", {slot_, model_, c[0]});
        for (std::size_t i = 1; i < c.size(); ++i) {
            // "Serial 2" is type Serial, count 2; "FastEthernet 1 and 2 Serial"
            // keeps "1 and 2 Serial" as its count.
            const auto blank = c[i].find(' ');
            if (blank == std::string::npos) throw std::runtime_error("designer_models.txt: not a module: " + c[i]);
            db_.exec("INSERT INTO interface_info (ref, interface_type, interface_num) VALUES (?, ?, ?)",
                     {slot_, c[i].substr(0, blank), trim(c[i].substr(blank + 1))});
        }
    }

private:
    db::Db& db_;
    // Both numbers are raised before use, so the first row gets 1 and 0 stays free to mean "none
    // yet".
    std::int64_t model_ = 0;
    std::int64_t slot_ = 0;
};

}  // namespace

void load_device_catalogue(db::Db& db, const std::filesystem::path& data_dir) {
    Catalogue catalogue(db);
    std::istringstream in(read_file(data_dir / "catalogue" / "designer_models.txt"));
    for (std::string raw; std::getline(in, raw);) {
        if (!raw.empty() && raw.back() == '\r') raw.pop_back();
        const std::string line = trim(raw);
        if (line.empty() || line.front() == '#') continue;
        if (line.rfind("model ", 0) == 0)
            catalogue.model(cells(line), line);
        else
            catalogue.slot(cells(line), line);
    }
}

}  // namespace tw::dbbuild
