/*
 * Builds the replies by plain concatenation; none ends in a line break, so whoever prints one
 * supplies the break after it.
 */
#include "sim/core/reply_texts.h"

namespace tw::sim {

namespace {
constexpr const char* kCrLf = "\r\n";
}

std::string ping_success_text(const std::string& shown) {
    // The first operand must be a std::string, because two C string pointers cannot be added. The
    // address appears only in the "Sending" line; the counts and times are constant.
    return std::string(kCrLf) + "Type escape sequence to abort." + kCrLf + "Sending 5,100-byte ICMP Echos to  " + shown +
           " ," + kCrLf + "Timeout is 2 seconds:" + kCrLf + " !!!!! " + kCrLf +
           "Success rate is 100 percent (5/5), round-trip min/avg/max = 6/6/6 ms";
}

std::string unreachable_text(const std::string& target, bool with_break) {
    return std::string(with_break ? kCrLf : "") + "Trying " + target + kCrLf +
           "% Destination unreachable; gateway or host down";
}

std::string trace_block(const std::string& address, TraceBlock form) {
    return std::string(kCrLf) + "Type escape sequence to abort." + kCrLf + "Tracing route to  " + address + " " +
           (form == TraceBlock::hop_form ? "1000 msec 8 msec 4 msec " : "1000 msec 8 msec 4 msec");
}

}  // namespace tw::sim
