// Ping, traceroute and telnet on small labs built into the working tables:
// two and three routers, a static route, a default gateway (and a cycle of
// them), and a switch served by a router.
#include <gtest/gtest.h>

#include "reach/lab_builder.h"
#include "sim/app/sim.h"
#include "sim/reach/handlers.h"
#include "sim/reach/path_store.h"
#include "sim/core/reply_texts.h"
#include "support/program_folder.h"

namespace tw::test {
namespace {

// Works on a handmade lab in the database of a program folder: each test fills the tables through
// lab, picks a console with at() and sends one command line at a time through run().
class ReachTest : public ::testing::Test {
protected:
    // LabBuilder's constructor empties the working tables and recreates the configuration
    // variables, so a test starts with no devices whatever the program folder came with.
    ReachTest() : lab(folder.db()), sim(folder.db(), folder.path(), ui) { sim::set_tablenames(sim.tables); }

    // Writes the console's state directly instead of selecting a device as a user would. Routers
    // and switches get the privileged prompt "#", hosts get ":". The hostname equals the device
    // name, as LabBuilder::device() also stores it.
    void at(const std::string& dev, int type = 1) {
        sim.interp.cur_device_name = dev;
        sim.interp.cur_hostname = dev;
        sim.interp.cur_device_type = type;
        sim.interp.cur_prompt = type == 3 ? ":" : "#";
    }
    std::string run(void (*cmd)(sim::Sim&), const std::string& line) {
        // Takes the whole line including the command word, because the handler is called directly
        // and reads its arguments from cmd_line.
        sim.interp.cmd_line = line;
        // Resetting the output keeps the reply of an earlier command from passing for this one's.
        // A telnet that opens a session is expected to leave "nill" here.
        sim.interp.cmd_output = "nill";
        cmd(sim);
        return sim.interp.cmd_output;
    }

    // R1 (10.0.0.1) -- (10.0.0.2) R2 (10.0.1.1) -- (10.0.1.2) R3, all RIP.
    void three_routers(bool rip_everywhere = true) {
        // Devices come first: interface() looks up the device number by name and would file the
        // interface under 0 if the device did not exist yet.
        for (const char* r : {"R1", "R2", "R3"}) lab.device(r);
        lab.interface("R1", "Serial0", "10.0.0.1");
        lab.interface("R2", "Serial0", "10.0.0.2");
        lab.interface("R2", "Serial1", "10.0.1.1");
        lab.interface("R3", "Serial0", "10.0.1.2");
        // Links follow the interfaces, since each end copies the other's device, interface name
        // and mask from route_ip; an address not yet there would leave those fields empty.
        lab.link("10.0.0.1", "10.0.0.2");
        lab.link("10.0.1.1", "10.0.1.2");
        // With false the links stay in place but no interface runs a protocol, so a router knows
        // its direct neighbours and whatever routes the test adds.
        if (rip_everywhere)
            for (const char* ip : {"10.0.0.1", "10.0.0.2", "10.0.1.1", "10.0.1.2"}) lab.protocol(ip, "r");
    }

    // Members are built in this order, and it matters: lab and sim both take the folder's
    // database, and sim also takes ui.
    ProgramFolder folder;
    LabBuilder lab;
    sim::ScriptedUi ui;
    sim::Sim sim;
};

TEST_F(ReachTest, PingAnswersReachableAndUnreachableAddressesAndNames) {
    three_routers();
    at("R1");
    struct Case {
        std::string line, expected;
    } cases[] = {
        {"ping 10.0.0.2", sim::ping_success_text("10.0.0.2")},
        {"ping 10.0.1.2", sim::ping_success_text("10.0.1.2")},
        {"ping 10.0.0.1", sim::ping_success_text("10.0.0.1")},
        {"ping R3", sim::ping_success_text("10.0.1.2")},
        {"ping 10.9.9.9", "Trying 10.9.9.9\r\n% Destination unreachable; gateway or host down"},
        {"ping Nobody", "\r\nTrying Nobody\r\n% Destination unreachable; gateway or host down"},
        {"ping r3", "\r\nTrying r3\r\n% Destination unreachable; gateway or host down"},
    };
    for (const auto& c : cases) EXPECT_EQ(run(sim::ping_cmd, c.line), c.expected) << c.line;
    // All the pings share one simulator, the last ones failing, and the path store must still be
    // empty at the end.
    EXPECT_TRUE(sim.reach.path_cur_device.empty());
}

TEST_F(ReachTest, WithoutARoutingProtocolOnlyTheNeighbourAnswers) {
    three_routers(false);
    at("R1");
    EXPECT_EQ(run(sim::ping_cmd, "ping 10.0.0.2"), sim::ping_success_text("10.0.0.2"));
    EXPECT_NE(run(sim::ping_cmd, "ping 10.0.1.2"), sim::ping_success_text("10.0.1.2"));
    // A down far end is unreachable even next door.
    folder.db().exec("UPDATE route_ip SET int_status = 0 WHERE ip = '10.0.0.2'");
    // Only R2's end was set down; R1's own Serial0 is still up, so the failure comes from the far
    // interface's status.
    EXPECT_NE(run(sim::ping_cmd, "ping 10.0.0.2"), sim::ping_success_text("10.0.0.2"));
}

TEST_F(ReachTest, TracerouteListsEveryEntryOfTheCheapestPath) {
    three_routers();
    at("R1");
    using sim::TraceBlock;
    // Both ends of each link are listed, so two links give four entries, starting with R1's own
    // outgoing address.
    EXPECT_EQ(run(sim::traceroute_cmd, "traceroute 10.0.1.2"),
              sim::trace_block("10.0.0.1", TraceBlock::hop_form) + sim::trace_block("10.0.0.2", TraceBlock::hop_form) +
                  sim::trace_block("10.0.1.1", TraceBlock::hop_form) +
                  sim::trace_block("10.0.1.2", TraceBlock::hop_form));
    // The router's own address needs no path and gives a single block in the final form.
    EXPECT_EQ(run(sim::traceroute_cmd, "traceroute 10.0.0.1"), sim::trace_block("10.0.0.1", TraceBlock::final_form));
    EXPECT_EQ(run(sim::traceroute_cmd, "traceroute 10.7.7.7"),
              "\r\nTrying 10.7.7.7\r\n% Destination unreachable; gateway or host down");
}

TEST_F(ReachTest, TracerouteTakesTheRouteWithFewerHops) {
    // R1 reaches R3 directly (one hop, however costly the link) or through
    // R2 (two hops): RIP counts hops.
    three_routers();
    lab.interface("R1", "Serial1", "10.0.2.1", "255.255.255.0", true, 100);
    lab.interface("R3", "Serial1", "10.0.2.2", "255.255.255.0", true, 100);
    lab.link("10.0.2.1", "10.0.2.2");
    lab.protocol("10.0.2.1", "r");
    lab.protocol("10.0.2.2", "r");
    // The target is a LAN behind R3, so both the direct link and the way through R2 lead to it and
    // the search has a real choice.
    lab.interface("R3", "Ethernet0", "192.168.3.1");
    lab.protocol("192.168.3.1", "r");
    at("R1");
    const std::string out = run(sim::traceroute_cmd, "traceroute 192.168.3.1");
    EXPECT_NE(out.find("Tracing route to  10.0.2.1 "), std::string::npos) << out;
    EXPECT_EQ(out.find("10.0.1.1"), std::string::npos) << out;
}

TEST_F(ReachTest, StaticRouteAndDefaultGatewayCarryTheSearch) {
    // R1 runs no protocol; its static route or default gateway leads to R2,
    // whose LAN interface is the target.
    three_routers(false);
    lab.interface("R2", "Ethernet0", "192.168.2.1");
    at("R1");
    // This failure is the control: it shows that the later successes come from the static route
    // and the gateway, not from the links.
    EXPECT_NE(run(sim::ping_cmd, "ping 192.168.2.1"), sim::ping_success_text("192.168.2.1"));
    lab.static_route("R1", "192.168.2.0", "255.255.255.0", "10.0.0.2");
    EXPECT_EQ(run(sim::ping_cmd, "ping 192.168.2.1"), sim::ping_success_text("192.168.2.1"));
    // The static route has to go first, or the ping would succeed without the default gateway
    // being used.
    folder.db().exec("DELETE FROM staticroutedet");
    lab.set("R1", "default_gateway", "10.0.0.2");
    EXPECT_EQ(run(sim::ping_cmd, "ping 192.168.2.1"), sim::ping_success_text("192.168.2.1"));
}

TEST_F(ReachTest, ACycleOfDefaultGatewaysEnds) {
    // R2 and R3 send each other everything; nothing reaches 172.16.0.1.
    three_routers(false);
    lab.interface("R2", "Serial2", "10.0.5.1");
    lab.interface("R3", "Serial2", "10.0.5.2");
    lab.link("10.0.5.1", "10.0.5.2");
    lab.set("R1", "default_gateway", "10.0.0.2");
    lab.set("R2", "default_gateway", "10.0.1.2");
    lab.set("R3", "default_gateway", "10.0.5.1");
    at("R1");
    // The search must notice the loop and give the ordinary failure text; one that kept following
    // gateways would never return.
    EXPECT_EQ(run(sim::ping_cmd, "ping 172.16.0.1"),
              "Trying 172.16.0.1\r\n% Destination unreachable; gateway or host down");
}

TEST_F(ReachTest, SwitchPingsThroughTheRouterThatServesIt) {
    three_routers();
    lab.interface("R1", "Ethernet0", "192.168.1.1");
    lab.protocol("192.168.1.1", "r");
    lab.device("SW1", 2, "2950");
    lab.interface("SW1", "FastEthernet0/1", "UA");
    // The switch port holds "UA" instead of an address, so link(), which finds its ends by
    // address, cannot be used; cable() goes by device and interface name.
    lab.cable("SW1", "FastEthernet0/1", "R1", "Ethernet0");
    // The switch's own address is kept in its configuration variables, not on a port; device() had
    // set it to "UA".
    lab.set("SW1", "FastEthernet1_ip_address", "192.168.1.2");
    lab.set("SW1", "FastEthernet1_dec_mask", "255.255.255.0");
    lab.served_by("SW1", "R1", "192.168.1.1");
    at("SW1", 2);
    // Without a default gateway it reaches its own subnet only.
    EXPECT_EQ(run(sim::ping_cmd, "ping 10.0.1.2"), "Trying 10.0.1.2\r\n% Destination unreachable; gateway or host down");
    EXPECT_EQ(run(sim::ping_cmd, "ping 192.168.1.1"), sim::ping_success_text("192.168.1.1"));
    lab.set("SW1", "default_gateway", "192.168.1.1");
    EXPECT_EQ(run(sim::ping_cmd, "ping 10.0.1.2"), sim::ping_success_text("10.0.1.2"));
    EXPECT_EQ(run(sim::ping_cmd, "ping 10.8.8.8"), "Trying 10.8.8.8\r\n% Destination unreachable; gateway or host down");
    const std::string trace = run(sim::traceroute_cmd, "traceroute 10.0.1.2");
    // A position of 0 from rfind means the trace begins with this text: the reply from the serving
    // router, then an empty line, before the rest of the path.
    EXPECT_EQ(trace.rfind(sim::ping_success_text("192.168.1.1") + "\r\n\r\n", 0), 0u) << trace;
}

TEST_F(ReachTest, HostPingsThroughItsRouterByName) {
    three_routers();
    lab.interface("R1", "Ethernet0", "192.168.1.1");
    lab.protocol("192.168.1.1", "r");
    lab.device("PC1", 3, "PC");
    lab.interface("PC1", "Ethernet0", "192.168.1.10");
    lab.link("192.168.1.10", "192.168.1.1");
    // The host needs its link to R1, this serving entry and the default gateway set below; they
    // are stored in separate tables.
    lab.served_by("PC1", "R1", "192.168.1.1");
    lab.set("PC1", "default_gateway", "192.168.1.1");
    at("PC1", 3);
    EXPECT_EQ(run(sim::ping_cmd, "ping R3"), sim::ping_success_text("10.0.1.2"));
    EXPECT_EQ(run(sim::ping_cmd, "ping 10.3.3.3"), "Trying 10.3.3.3\r\n% Destination unreachable; gateway or host down");
}

TEST_F(ReachTest, TelnetOpensASessionInUserModeOrAsksThePassword) {
    three_routers();
    lab.set("R3", "linevty_pass", "amber");
    at("R1");
    // No text is returned on success; the session shows in the console state checked below, with
    // R3 current, R1 saved for the return and the password still to be typed.
    EXPECT_EQ(run(sim::telnet_cmd, "telnet 10.0.1.2"), "nill");
    EXPECT_EQ(sim.interp.cur_device_name, "R3");
    EXPECT_EQ(sim.interp.cur_prompt, ">");
    EXPECT_EQ(sim.interp.saved_device_name, "R1");
    EXPECT_TRUE(sim.console.login_pwd_pending);
    EXPECT_EQ(sim.console.expected_pwd, "amber");
    EXPECT_EQ(sim.console.telnet_session_seq, 1);
}

TEST_F(ReachTest, TelnetToARouterWithoutVtyPasswordIsClosedAndOpensNoSession) {
    three_routers();
    // An empty value, "nill" and "NA" all count as no password. The simulator is shared by the
    // three rounds, so a session number still at 0 also shows that no earlier round opened one.
    for (const char* unset : {"", "nill", "NA"}) {
        lab.set("R2", "linevty_pass", unset);
        at("R1");
        EXPECT_EQ(run(sim::telnet_cmd, "telnet R2"),
                  "Password required, but none set\r\n\r\n[Connection to R2 closed by foreign host]")
            << unset;
        EXPECT_EQ(sim.interp.cur_device_name, "R1");
        EXPECT_EQ(sim.interp.cur_prompt, "#");
        EXPECT_TRUE(sim.interp.saved_device_name.empty());
        EXPECT_FALSE(sim.console.login_pwd_pending);
        EXPECT_FALSE(sim.console.telnet_session_active);
        EXPECT_EQ(sim.console.telnet_session_seq, 0);
    }
}

TEST_F(ReachTest, FailedTelnetKeepsThePromptTheLearnerHad) {
    three_routers();
    at("R1");
    // Replaces the "#" that at() set, so that a failed telnet which reset the prompt to privileged
    // mode would be caught.
    sim.interp.cur_prompt = ">";
    EXPECT_EQ(run(sim::telnet_cmd, "telnet 10.6.6.6"), sim::kTelnetFailure);
    EXPECT_EQ(sim.interp.cur_prompt, ">");
    EXPECT_EQ(sim.interp.cur_device_name, "R1");
}

TEST_F(ReachTest, TelnetFromAHostLandsInUserMode) {
    three_routers();
    lab.set("R3", "linevty_pass", "amber");
    lab.interface("R1", "Ethernet0", "192.168.1.1");
    lab.protocol("192.168.1.1", "r");
    lab.device("PC1", 3, "PC");
    lab.interface("PC1", "Ethernet0", "192.168.1.10");
    lab.link("192.168.1.10", "192.168.1.1");
    lab.served_by("PC1", "R1", "192.168.1.1");
    lab.set("PC1", "default_gateway", "192.168.1.1");
    at("PC1", 3);
    run(sim::telnet_cmd, "telnet 10.0.1.2");
    EXPECT_EQ(sim.interp.cur_device_name, "R3");
    // The host's ":" prompt must not carry over to the router.
    EXPECT_EQ(sim.interp.cur_prompt, ">");
}

TEST(PathStore, DuplicateScanStaysInsideTheStore) {
    sim::ReachState rs;
    ASSERT_TRUE(sim::record_path(rs, "d", {"a", "b"}));
    // A stored path is closed by an empty entry; the second start, 2, is the index of that entry.
    EXPECT_EQ(rs.path_hops, (std::vector<std::string>{"a", "b", ""}));
    EXPECT_EQ(rs.path_starts, (std::vector<std::int64_t>{0, 2}));
    EXPECT_FALSE(sim::record_path(rs, "d", {"a", "b"}));
    // The candidate runs past the store's end: no match, stored.
    EXPECT_TRUE(sim::record_path(rs, "d", {"b", "", "x", "y"}));
    // A resumed search whose walk passes a prefix address stores nothing.
    rs.path_seg_hi = 0;
    rs.path_seg_lo = 1;
    // The segment set above begins at entry 0, which is "a", and the new walk c, a comes back to
    // it, so the path would visit "a" twice.
    EXPECT_FALSE(sim::record_path(rs, "d", {"c", "a"}));
}

}  // namespace
}  // namespace tw::test
