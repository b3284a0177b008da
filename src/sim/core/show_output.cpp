#include "sim/core/show_output.h"

#include "sim/app/sim.h"
#include "sim/core/show_text.h"

namespace tw::sim {

namespace {

// A page of console output; only output longer than a page is paged, so an
// output that fits is never followed by an empty last page.
constexpr std::size_t kPageLines = 20;

}  // namespace

void read_show_op_file(Sim& sim) {
    auto& c = sim.console;
    for (const auto& line : sim.show_scratch.take_lines())
        if (!line.empty()) c.show_output += line + show::kCrLf;
    c.show_output_ready = true;
    std::size_t lines = 0;
    for (std::size_t at = c.show_output.find(show::kCrLf); at != std::string::npos;
         at = c.show_output.find(show::kCrLf, at + 2))
        ++lines;
    if (lines > kPageLines) c.paging_active = true;
}

}  // namespace tw::sim
