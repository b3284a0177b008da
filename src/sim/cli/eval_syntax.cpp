/*
 * Keeps the bracketed placeholder tokens of the command tree in one fixed list and answers whether
 * a given token is among them. The lookup needs no simulator state.
 */
#include "sim/cli/eval_syntax.h"

#include <vector>
#include <algorithm>

#include "sim/app/sim.h"

namespace tw::sim::cli {

namespace {

// The views point at string literals, so they stay valid for the whole run. Compound forms such as
// "<SLOT_NUMBER>/<PORT_NUMBER>" are entries of their own and are not put together from their
// parts.
const std::vector<std::string_view> kTokens = {
    "<A.B.C.D>", "<ipv6-prefix/prefixlength>", "<ipv6-address>", "<ipv6>", "<WORD>", "<Pool_Name>",
    "<peer-group-name>", "<Domain_Name>", "<WORD1>", "<map-tag>", "<LINE>", "<BANNER>", "<NUMBER>", "<NUMBER1>",
    "<Metric>", "<Delay>", "<MTU>", "<local_preference>", "<Load>", "<Dist_Metric>", "<Bandwidth1>", "<SECONDS>",
    "<SECONDS1>", "<MINUTES>", "<PPP/HDLC>", "<ANUM>", "<AGROUP>", "<ANUM1>", "<AGROUP1>", "<PROT_TYPE>", "<OPRTR>",
    "<PROTOCOL_PORT>", "<PROTOCOL_PNUM>", "<weight>", "<sequence-number>", "<PROC_ID1>", "<AS_NUMBER>",
    "<PERMIT/DENY>", "<AGNUM>", "<TELNET_ID>", "<VLAN_NUM>", "<SPEED>", "<PNUM>", "<PNUM1>", "<DUPLEX_TYPE>",
    "<HH:MM:SS>", "<DAY>", "<MONTH>", "<YEAR>", "<MAC_ADDR>", "<VIOLAT_MODE>", "<MAX_MACADD>", "<PROC_ID>", "<Cost>",
    "<HELLO_TIME>", "<Reliability>", "<Port_Priority>", "<Forward_Time>", "<Max_Age>", "<Diameter>",
    "<Switch_Priority>", "<CLOCK_RATE>", "<BANDWIDTH>", "<LMI_TYPE>", "<PROTOCOL_NAME>", "<DLCI_NUM>",
    "<PORT_NUMBER>.<SUBINT_NUM>", "<PORT_NUMBER>", "<SLOT_NUMBER>/<PORT_NUMBER>",
    "<SLOT_NUMBER>/<PORT_NUMBER>.<SUBINT_NUM>", "<SWITCH_TYPE>", "<SPID_NUM>", "<DEST_PHONE>", "<BROADCAST>",
    "<PERMIT_DENY>", "<D_LIST_NUM>", "<D_GROUP_NUM>", "<LOOPBACK_NUM>", "<AREA_ID>", "<AUT_SYS>", "<AUT_SYSNUM>", "<dotlq>", "<SLOT_NUMBER1>/<PORT_NUMBER1>.<SUBINT_NUM1>",
    "<SLOT_NUMBER1>/<PORT_NUMBER1>", "<PORT1>",
};

}  // namespace

// Compares the whole token, brackets and letter case included: "<MTU>" is found, "<mtu>" and "MTU"
// are not. The search is linear, so the order of the list does not matter.
bool has_syntax_rule(std::string_view token) {
    return std::find(kTokens.begin(), kTokens.end(), token) != kTokens.end();
}

bool eval_syntax(Sim&, const std::string&, const std::string&) { return false; }

}  // namespace tw::sim::cli
