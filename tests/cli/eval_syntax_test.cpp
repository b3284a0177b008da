// The argument check: every token's accepted and refused values at and beyond
// its bounds, what it stores, and the enabling table.
#include <gtest/gtest.h>

#include "cli/cli_fixture.h"
#include "sim/core/eval_syntax.h"

namespace {

// One row of the argument check's truth table: a token, a typed word, and the verdict and storage
// expected of them. The fixture enables the tokens of these rows in the database, and one test
// feeds each row to eval_syntax through freshly cleared interpreter state. The remaining tests set
// the command line, command words or current device first, because their tokens read that shared
// state as well as the word.
struct Case {
    const char* token;
    const char* word;
    // The expected return value of eval_syntax. Bounds are shown by neighbouring rows: <NUMBER>
    // takes 1200 and refuses 1199, <VLAN_NUM> takes 1005 and refuses 1006.
    bool accepted;
    // Whether the word must also land in an argument slot. Acceptance does not imply it: <NUMBER1>
    // accepts 64 and stores nothing, while <ANUM> accepts 99 and stores it. A refused row must
    // have false here.
    bool stored;
};

// Each token with values inside, at and beyond its bounds.
const Case kCases[] = {
    {"<A.B.C.D>", "10.1.1.255", true, true},     {"<A.B.C.D>", "0.0.0.0", true, true},
    {"<A.B.C.D>", "10.1.1.256", false, false},   {"<A.B.C.D>", "10.1.1", false, false},
    {"<A.B.C.D>", "10.1.1.1.1", false, false},   {"<A.B.C.D>", "10.1.1.", false, false},
    {"<A.B.C.D>", "a.b.c.d", false, false},      {"<A.B.C.D>", "x.1.1.1", false, false},
    {"<WORD>", "abcdefghij0123456789abcdefghij0123456789", true, true},
    {"<WORD>", "abcdefghij0123456789abcdefghij01234567890", false, false},
    {"<WORD>", "my-name", false, false},         {"<Pool_Name>", "pool1", true, true},
    {"<peer-group-name>", "peers", true, true},  {"<Domain_Name>", "core.lab", true, true},
    {"<Domain_Name>", "core_lab", false, false}, {"<WORD1>", "rmap", true, false},
    {"<WORD1>", "rmap1", false, false},          {"<map-tag>", "tag", true, false},
    {"<NUMBER>", "1200", true, true},            {"<NUMBER>", "1200.0", true, true},
    {"<NUMBER>", "1199", false, false},          {"<NUMBER1>", "1", true, false},
    {"<NUMBER1>", "64", true, false},            {"<NUMBER1>", "65", false, false},
    {"<NUMBER1>", "1.5", true, false},           {"<NUMBER1>", "0", false, false},
    {"<Metric>", "0", true, false},              {"<Metric>", "4294967295", true, false},
    {"<Metric>", "4294967296", false, false},    {"<Delay>", "-1", false, false},
    {"<MTU>", "1500", true, false},              {"<local_preference>", "100", true, false},
    {"<Load>", "1", true, false},                {"<Load>", "256", false, false},
    {"<Dist_Metric>", "255", true, false},       {"<Bandwidth1>", "0", false, false},
    {"<Bandwidth1>", "4294967295", true, false}, {"<SECONDS>", "-5", true, true},
    {"<SECONDS>", "3599", true, true},           {"<SECONDS>", "3600", false, false},
    {"<SECONDS1>", "3599", true, false},         {"<MINUTES>", "59", true, true},
    {"<MINUTES>", "60", false, false},           {"<PPP/HDLC>", "ppp", true, true},
    {"<PPP/HDLC>", "HDLC", true, true},          {"<PPP/HDLC>", "frame", false, false},
    {"<ANUM>", "1", true, true},                 {"<ANUM>", "99", true, true},
    {"<ANUM>", "100", false, false},             {"<AGROUP>", "0", false, false},
    {"<ANUM1>", "100", true, true},              {"<ANUM1>", "199", true, true},
    {"<AGROUP1>", "200", false, false},          {"<PROT_TYPE>", "TCP", true, false},
    {"<PROT_TYPE>", "gre", false, false},        {"<OPRTR>", "eq", true, false},
    {"<OPRTR>", "ne", false, false},             {"<PROTOCOL_PORT>", "Telnet", true, false},
    {"<PROTOCOL_PORT>", "smtp", false, false},   {"<PROTOCOL_PNUM>", "65535", true, false},
    {"<weight>", "65536", false, false},         {"<sequence-number>", "10", true, false},
    {"<PROC_ID1>", "0", true, false},            {"<AS_NUMBER>", "-1", false, false},
    {"<PERMIT/DENY>", "Permit", true, true},     {"<PERMIT/DENY>", "allow", false, false},
    {"<PERMIT_DENY>", "permit", true, true},     {"<PERMIT_DENY>", "Permit", false, false},
    {"<VLAN_NUM>", "1", true, true},             {"<VLAN_NUM>", "1005", true, true},
    {"<VLAN_NUM>", "1006", false, false},        {"<VLAN_NUM>", "ten", false, false},
    {"<SPEED>", "10", true, true},               {"<SPEED>", "100", true, true},
    {"<SPEED>", "AUTO", true, true},             {"<SPEED>", "1000", false, false},
    {"<DUPLEX_TYPE>", "Full", true, true},       {"<DUPLEX_TYPE>", "double", false, false},
    {"<HH:MM:SS>", "23:59:59", true, true},      {"<HH:MM:SS>", "24:00:00", false, false},
    {"<HH:MM:SS>", "12:60:00", false, false},    {"<HH:MM:SS>", "12:00", false, false},
    {"<DAY>", "31", true, true},                 {"<DAY>", "32", false, false},
    {"<MONTH>", "12", true, true},               {"<MONTH>", "0", false, false},
    {"<YEAR>", "2004", true, true},              {"<YEAR>", "2050", true, true},
    {"<YEAR>", "2051", false, false},            {"<MAC_ADDR>", "00a0.c914.f3b7", true, true},
    {"<MAC_ADDR>", "00A0.C914.F3B7", true, true}, {"<MAC_ADDR>", "00a0.c914.f3b", false, false},
    {"<MAC_ADDR>", "00a0c914f3b7", false, false}, {"<VIOLAT_MODE>", "Restrict", true, true},
    {"<VIOLAT_MODE>", "drop", false, false},     {"<MAX_MACADD>", "132", true, true},
    {"<MAX_MACADD>", "133", false, false},       {"<PROC_ID>", "1", true, true},
    {"<PROC_ID>", "2", false, false},            {"<Cost>", "65535", true, false},
    {"<Cost>", "0", false, false},               {"<HELLO_TIME>", "10", true, false},
    {"<HELLO_TIME>", "11", false, false},        {"<Reliability>", "255", true, false},
    {"<Port_Priority>", "256", false, false},    {"<Forward_Time>", "10", true, false},
    {"<Forward_Time>", "9", false, false},       {"<Max_Age>", "6", true, false},
    {"<Max_Age>", "201", false, false},          {"<Diameter>", "2", true, false},
    {"<Diameter>", "8", false, false},           {"<Switch_Priority>", "0", true, false},
    {"<Switch_Priority>", "4096", true, false},  {"<Switch_Priority>", "4096.0", true, false},
    {"<Switch_Priority>", "8192", true, false},  {"<Switch_Priority>", "61440", true, false},
    {"<Switch_Priority>", "8192.0", false, false}, {"<Switch_Priority>", "08192", false, false},
    {"<Switch_Priority>", "5000", false, false}, {"<Switch_Priority>", "65536", false, false},
    {"<CLOCK_RATE>", "300", true, true},         {"<CLOCK_RATE>", "8000000", true, true},
    {"<CLOCK_RATE>", "299", false, false},       {"<BANDWIDTH>", "44736", true, true},
    {"<BANDWIDTH>", "44737", false, false},      {"<LMI_TYPE>", "ANSI", true, true},
    {"<LMI_TYPE>", "lmi", false, false},         {"<PROTOCOL_NAME>", "IP", true, true},
    {"<PROTOCOL_NAME>", "ipx", false, false},    {"<DLCI_NUM>", "16", true, true},
    {"<DLCI_NUM>", "1007", true, true},          {"<DLCI_NUM>", "15", false, false},
    {"<SWITCH_TYPE>", "basic-ni1", true, true},  {"<SWITCH_TYPE>", "BASIC-NI1", false, false},
    {"<SPID_NUM>", "123456789", true, true},     {"<SPID_NUM>", "1234567890", false, false},
    {"<DEST_PHONE>", "5551234", true, true},     {"<DEST_PHONE>", "55512345678", false, false},
    {"<DEST_PHONE>", "555-1234", false, false},  {"<BROADCAST>", "broadcast", true, true},
    {"<BROADCAST>", "Broadcast", false, false},  {"<D_LIST_NUM>", "99", true, true},
    {"<D_GROUP_NUM>", "100", false, false},      {"<D_LIST_NUM>", "0", false, false},
    {"<AREA_ID>", "0", true, true},              {"<AUT_SYS>", "65535", true, true},
    {"<AREA_ID>", "65536", false, false},        {"<AUT_SYSNUM>", "64511", true, false},
    {"<AUT_SYSNUM>", "64512", false, false},     {"<AUT_SYSNUM>", "0", false, false},
    {"<dotlq>", "dot1q", true, true},            {"<dotlq>", "802.1q", true, true},
    {"<dotlq>", "isl", false, false},            {"<ipv6>", "IPv6", true, false},
    {"<ipv6>", "ipv4", false, false},            {"<ipv6-prefix/prefixlength>", "2001:db8:1::/64", true, false},
    {"<ipv6-prefix/prefixlength>", "2001:db8::/63", false, false},
    {"<ipv6-prefix/prefixlength>", "2001:db8::/127", true, false},
    {"<ipv6-prefix/prefixlength>", "2001:db8::/128", false, false},
    {"<ipv6-prefix/prefixlength>", "2001:db8::1", false, false},
    {"<ipv6-prefix/prefixlength>", "2001:db8:1:1::/64 eui-64", true, false},
    {"<ipv6-prefix/prefixlength>", "2001:db8::1/+64", false, false},
    {"<ipv6-prefix/prefixlength>", "2001:db8::1/64.0", false, false},
    {"<ipv6-prefix/prefixlength>", "2001:db8:1:1::/+64 eui-64", false, false},
    {"<ipv6-address>", "2001:db8::1/+64", false, false},
    {"<ipv6-address>", "::1", true, false},      {"<ipv6-address>", "::2", false, false},
    {"<ipv6-address>", "2001:db8:0:0:0:0:0:a", true, false},
    {"<ipv6-address>", "fe80:0:0:0:0:0:0:1", false, false},
    {"<ipv6-address>", "0:0:0:0:0:0:0:1", true, false}, {"<ipv6-address>", "", false, false},
};

class EvalSyntaxTest : public ::testing::Test {
protected:
    // Adds a tblevalsyntax row for a token only where none exists, so tokens repeated in kCases or
    // already in the database do not gain duplicates; the token is bound twice, once for the
    // insert and once for the lookup. Tokens absent from kCases, such as <LINE> or <PNUM>, still
    // depend on the rows the database copy brings with it.
    void SetUp() override {
        // Every token with a rule is enabled for these cases.
        for (const Case& c : kCases)
            f.sim.db.exec("INSERT INTO tblevalsyntax (token) SELECT ? WHERE NOT EXISTS"
                          " (SELECT 1 FROM tblevalsyntax WHERE token = ?)",
                          {std::string(c.token), std::string(c.token)});
    }
    // Hands over only the token and the word. Whatever else a rule reads, such as cmd_line,
    // cmd_words or cur_device_name, must be set in f.sim.interp before the call, and side results
    // are read back from there.
    bool check(const std::string& token, const std::string& word) {
        return tw::sim::core::eval_syntax(f.sim, token, word);
    }
    // GoogleTest builds a new fixture object for each test, so altered rows and interpreter state
    // never carry over from one test to the next.
    tw::test::CliFixture f;
};

TEST_F(EvalSyntaxTest, AcceptsAndStoresByTheTokensRules) {
    for (const Case& c : kCases) {
        // Stored words go to the slot that arg_count points at. Without this reset the second
        // stored row would land in slot 1 and the checks on the count and on slot 0 would fail.
        f.sim.interp.arg_count = 0;
        // Clears what the previous row left, so a word that was never written cannot pass on an
        // old value.
        f.sim.interp.cmd_args.fill("");
        // A fixed line holding none of the tested words: the rows must be decided by token and
        // word alone.
        f.sim.interp.cmd_line = "x";
        EXPECT_EQ(check(c.token, c.word), c.accepted) << c.token << " " << c.word;
        // Counts slots for accepted and refused rows alike, so a word that is stored when it
        // should only be checked is caught too.
        EXPECT_EQ(f.sim.interp.arg_count, c.stored ? 1 : 0) << c.token << " " << c.word;
        if (c.stored) {
            // The slot keeps the word exactly as typed: 1200.0 is not shortened to 1200, and AUTO
            // stays in capitals although case does not matter for its acceptance.
            EXPECT_EQ(f.sim.interp.cmd_args[0], c.word) << c.token;
        }
    }
}

TEST_F(EvalSyntaxTest, TokensThatReadTheLine) {
    auto& in = f.sim.interp;
    // The matcher hands a description over as the rest of its line.
    in.cmd_line = "description link to R2";
    // The word contains spaces and must fill one slot whole, not one slot for each part.
    ASSERT_TRUE(check("<LINE>", "link to R2"));
    EXPECT_EQ(in.cmd_args[0], "link to R2");
    in.arg_count = 0;
    // A text of 256 characters is over the limit, and the count checked next shows that it took no
    // slot.
    EXPECT_FALSE(check("<LINE>", std::string(256, 'a')));
    EXPECT_EQ(in.arg_count, 0);
    in.cmd_line = "banner motd #Hello all# x";
    // The word is only the first piece of the banner, up to the space. The stored text comes from
    // cmd_line, between the two # marks, so "Hello all" is complete and the trailing x is left
    // out.
    ASSERT_TRUE(check("<BANNER>", "#Hello"));
    EXPECT_EQ(in.cmd_args[0], "Hello all");
    in.arg_count = 0;
    in.cmd_line = "banner motd ##";
    // Two delimiters with nothing between them make a valid empty banner. Slot 0 still holds
    // "Hello all" from the step before, so finding it empty proves that the empty text was really
    // written.
    ASSERT_TRUE(check("<BANNER>", "##"));
    EXPECT_EQ(in.cmd_args[0], "");
    in.cmd_line = "banner motd #Hello";
    // Without a closing delimiter on the line the banner has no end, and the check refuses it.
    EXPECT_FALSE(check("<BANNER>", "#Hello"));
}

// Repeats a refusal with the complete command line in place, as opposed to the table's filler
// line. A slot taken by a refused value would push later arguments out of position.
TEST_F(EvalSyntaxTest, RefusedValuesTakeNoSlot) {
    auto& in = f.sim.interp;
    in.cmd_line = "ip domain-name core_lab";
    EXPECT_FALSE(check("<Domain_Name>", "core_lab"));
    EXPECT_EQ(in.arg_count, 0);
}

TEST_F(EvalSyntaxTest, NamedVariablesOfParticularTokens) {
    auto& in = f.sim.interp;
    in.cmd_words = {"router", "bgp"};
    // <AUT_SYSNUM> uses no argument slot, so the number reaches later code through cur_bgp_as,
    // converted from text to an integer.
    ASSERT_TRUE(check("<AUT_SYSNUM>", "100"));
    EXPECT_EQ(in.cur_bgp_as, 100);
    in.cmd_words = {"route-map"};
    ASSERT_TRUE(check("<WORD1>", "rmap"));
    EXPECT_EQ(in.cur_route_map, "rmap");
    // The same token under another command: the word is still accepted, but only route-map may
    // change the current route map, so "rmap" must survive "other".
    in.cmd_words = {"match"};
    ASSERT_TRUE(check("<WORD1>", "other"));
    EXPECT_EQ(in.cur_route_map, "rmap");
    // The prefix length is dropped and the address written out as eight groups of four digits.
    // Three groups are given, so :: stands for five groups of zeros, DB8 becomes 0DB8 and A
    // becomes 000A.
    ASSERT_TRUE(check("<ipv6-prefix/prefixlength>", "2001:DB8::A/64"));
    EXPECT_EQ(in.ipv6_prefix_arg, "2001:0DB8:0000:0000:0000:0000:0000:000A");
    // The number and the interface name are kept apart: cur_interface holds just "loopback",
    // unlike the serial ports, whose number is joined to the name.
    ASSERT_TRUE(check("<LOOPBACK_NUM>", "3"));
    EXPECT_EQ(in.cur_loopback_num, 3);
    EXPECT_EQ(in.cur_interface, "loopback");
    // Two digits are already too many here: 3 passes and 10 does not.
    EXPECT_FALSE(check("<LOOPBACK_NUM>", "10"));
}

TEST_F(EvalSyntaxTest, SwitchPortsAndRanges) {
    auto& in = f.sim.interp;
    // A port is one of the twelve of the default lab's switch model.
    in.cur_device_name = "SW1";
    // The port type is taken from the command words, since the token's word carries only slot and
    // port.
    in.cmd_words = {"show", "interfaces", "fastethernet"};
    for (const char* ok : {"0/1", "0/12"}) EXPECT_TRUE(check("<PNUM>", ok)) << ok;
    // One port past the last, a slot the switch lacks, and a port below the first.
    for (const char* bad : {"0/13", "1/1", "0/0"}) EXPECT_FALSE(check("<PNUM>", bad)) << bad;
    // The very text that passed as a fastethernet port just above, so the refusal comes from the
    // port type and not from the number.
    in.cmd_words = {"interface", "gigabitethernet"};
    EXPECT_FALSE(check("<PNUM>", "0/1")) << "the model has no gigabit ports";
    // A range is checked against the ports of the switch being configured.
    in.cmd_words = {"interface", "range", "fastethernet"};
    in.cmd_line = "interface range fastethernet 0/1 - 5";
    // The word is only the end of the range; the start, 0/1, is read from cmd_line. Both are then
    // joined to the port type in cur_interface.
    ASSERT_TRUE(check("<PNUM1>", "5"));
    EXPECT_EQ(in.cur_interface, "fastethernet0/1-5");
    in.cmd_line = "interface range fastethernet 0/10 - 12";  // the first port read whole, not as 0/1
    ASSERT_TRUE(check("<PNUM1>", "12"));
    EXPECT_EQ(in.cur_interface, "fastethernet0/10-12");
    // A falling range whose ends have two digits. Were the start cut to 0/1, this would look like
    // the valid range 1 to 10 and pass.
    in.cmd_line = "interface range fastethernet 0/11 - 10";
    EXPECT_FALSE(check("<PNUM1>", "10"));
    in.cmd_line = "interface range fastethernet 0/6 - 5";
    EXPECT_FALSE(check("<PNUM1>", "5"));
    // The start exists but the end is past the twelfth port, so the range is refused as a whole.
    in.cmd_line = "interface range fastethernet 0/1 - 13";
    EXPECT_FALSE(check("<PNUM1>", "13"));
    in.cur_device_name = "R1";  // a device without switch ports has no range
    in.cmd_line = "interface range fastethernet 0/1 - 2";
    EXPECT_FALSE(check("<PNUM1>", "2"));
}

TEST_F(EvalSyntaxTest, InterfaceNamesAreLookedUpOnTheCurrentDevice) {
    auto& in = f.sim.interp;
    in.cur_device_name = "R1";
    in.cmd_words = {"interface", "serial"};
    EXPECT_TRUE(check("<PORT_NUMBER>", "0"));
    // The name looked up is the last command word joined to the typed number.
    EXPECT_EQ(in.cur_interface, "serial0");
    EXPECT_FALSE(check("<PORT_NUMBER>", "7"));
    // The name is set even though the port was refused, so cur_interface alone does not show that
    // an interface exists; the return value has to be checked.
    EXPECT_EQ(in.cur_interface, "serial7");
    EXPECT_FALSE(check("<PORT_NUMBER>", "0/0"));
    // The dot separates the parent port from the subinterface number, and each part is kept as
    // text in its own field.
    ASSERT_TRUE(check("<PORT_NUMBER>.<SUBINT_NUM>", "0.1"));
    EXPECT_EQ(in.cur_parent_if_num, "0");
    EXPECT_EQ(in.cur_subif_num, "1");
    // A subinterface number of zero, a second dot, and a slot on a device whose ports have none.
    for (const char* bad : {"0.0", "0.1.2", "0/1.1"}) EXPECT_FALSE(check("<PORT_NUMBER>.<SUBINT_NUM>", bad)) << bad;
    // R1's ports carry no slot: a slot and port name none of them.
    in.cmd_words = {"interface", "ethernet"};
    EXPECT_FALSE(check("<SLOT_NUMBER1>/<PORT_NUMBER1>", "0/7"));
    in.cmd_words = {"interface", "serial"};
    EXPECT_FALSE(check("<SLOT_NUMBER1>/<PORT_NUMBER1>", "0/1"));
    EXPECT_FALSE(check("<SLOT_NUMBER1>/<PORT_NUMBER1>.<SUBINT_NUM1>", "0/0.1"));
}

TEST_F(EvalSyntaxTest, ATokenThatIsNotEnabledIsRefused) {
    // Removes the row that SetUp guarantees. VLAN 10 lies well inside 1 to 1005, so only the
    // missing row can explain the refusal.
    f.sim.db.exec("DELETE FROM tblevalsyntax WHERE token = '<VLAN_NUM>'");
    EXPECT_FALSE(check("<VLAN_NUM>", "10"));
    // This asks whether a rule exists for the token at all. It takes no Sim, so it is a separate
    // question from whether the database enables the token.
    EXPECT_FALSE(tw::sim::core::has_syntax_rule("<NO_SUCH_TOKEN>"));
}

}  // namespace
