// The console's session state: its whole text and caret, the pending
// dialogues (passwords, server login), paging, history and the small flags
// that tell the next rewrite where its text begins. The Console class works on
// it; the interpreter, the help listings and the handlers that page output or
// open a telnet login write parts of it through the Sim context.
#pragma once

#include <string>
#include <vector>

namespace tw::sim {

struct ConsoleState {
    // The whole console text (lines separated by CR LF) and the caret as a
    // byte offset into it. The caret always stands at the end of the prompt
    // line, which after an Enter is followed by one empty line.
    std::string text;
    std::size_t caret = 0;
    // Bytes dropped from the front of the text since the console started, so
    // that a view can drop the same scrolled-away lines.
    std::size_t dropped = 0;

    std::string cur_prompt_text;          // prompt shown at the first Enter after the start screen

    // The next output begins with a line break because the text ends at the
    // prompt line (after Ctrl+Z, paging, completion, redraws, device switch).
    bool output_needs_break = false;
    bool prompt_line_last = false;
    bool device_switched = false;
    bool console_rewritten = false;

    // Output of show commands and its paging.
    std::string show_output;
    bool show_output_ready = false;
    bool paging_active = false;
    std::vector<std::string> page_lines;
    int page_last_line = 19;
    bool more_after_space = false;
    // The first Up after paging ended by Space or Tab only puts the caret
    // back on the prompt line; it recalls nothing.
    bool up_returns_caret = false;

    // History: entry 0 stays empty; history_count is the next free index.
    std::vector<std::string> cmd_history{""};
    int history_count = 1;
    int history_back = 0;
    int history_fwd = 0;

    bool welcome_pending = false;
    bool logout_pending = false;

    // Hidden password input.
    bool login_pwd_pending = false;
    bool enable_pwd_pending = false;
    bool telnet_login_pending = false;
    bool pwd_check_for_login = false;
    bool pwd_star_pending = false;
    std::string expected_pwd;
    int expected_pwd_len = 0;
    std::vector<std::string> pwd_chars;
    int pwd_char_count = 0;
    bool enable_pwd_due = false;
    std::string enable_pwd;
    int enable_pwd_len = 0;

    // Server login of a host's telnet to a server.
    bool srv_login_active = false;
    bool srv_login_await_user = false;
    bool srv_login_await_pwd = false;
    std::string srv_login_user;
    std::string srv_login_pwd;

    // Whether the next characters are a password, typed hidden.
    bool hidden_input() const { return enable_pwd_pending || login_pwd_pending || srv_login_await_pwd; }

    // Telnet sessions: the escape Ctrl+^ x returns to the device a session
    // started from, and only while a session is open.
    bool telnet_session_active = false;
    bool telnet_escape_armed = false;
    int telnet_session_seq = 0;

    // Redraw requests after help listings.
    bool redraw_prompt_pending = false;
    bool redraw_do_pending = false;
    bool help_do_line = false;
    bool help_plain_line = false;
    std::vector<std::string> help_words;
    int help_level = 0;
    bool help_after_blank = false;

    // Word completion.
    bool completion_shown = false;
    std::string completion_result;
    std::string completion_list;
    bool completion_list_one = false;
    bool completion_list_multi = false;
};

}  // namespace tw::sim
