// The show scratch buffer: every show builder, of this subsystem or another,
// opens it for writing (which empties it), writes its lines and leaves; the
// show dispatcher then reads the lines back into the console's show output
// and empties it again, so nothing written by one command reaches the next.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace tw::sim {

class ShowScratch {
public:
    // Empties the buffer, as opening the old scratch file for writing did.
    void open_for_writing() { text_.clear(); }
    // Appends one printed line; text holding line breaks makes several lines.
    void write_line(std::string_view line);
    // The lines written so far (CR LF or LF alone end a line); empties the
    // buffer.
    std::vector<std::string> take_lines();

private:
    std::string text_;
};

}  // namespace tw::sim
