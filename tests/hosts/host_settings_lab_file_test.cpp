// What a learner set in the host dialogs comes back from Save Config and
// Load Config: the typed address, the server scope and the wireless network.
#include "labfiles/lab_fixture.h"
#include "sim/cli/device_switch.h"
#include "sim/hosts/dialog_stores.h"
#include "sim/hosts/handlers.h"
#include "sim/hosts/server_settings.h"
#include "sim/labfiles/save_config.h"

namespace tw::test {
namespace {

namespace lf = sim::labfiles;
namespace hosts = sim::hosts;

using HostSettingsLabFileTest = LabFixture;

// One round stores a typed address and the other a lease. The ipconfig text taken before the save
// is what the text after the load must equal, so the test needs no knowledge of how the settings
// are stored.
TEST_F(HostSettingsLabFileTest, ATypedOrLeasedAddressSurvivesSaveAndLoad) {
    hosts::Ipv4Choice typed;
    typed.address = hosts::Choice::typed;
    typed.ip = {"192", "168", "1", "50"};
    typed.mask = {"255", "255", "255", "0"};
    typed.gateway = {"192", "168", "1", "1"};
    typed.dns = hosts::Choice::typed;
    typed.preferred = {"192", "168", "1", "20"};
    // Four empty fields stand for an alternate server left blank in the dialog.
    typed.alternate = {"", "", "", ""};
    hosts::Ipv4Choice leased;
    leased.address = hosts::Choice::automatic;
    leased.dns = hosts::Choice::automatic;
    for (const auto& [choice, shown] : {std::pair{typed, "192.168.1.50"}, std::pair{leased, "DHCP Enabled ..................: Yes"}}) {
        // Each round starts again from the fixture lab, so the lease is not applied on top of the
        // typed address of the round before.
        ASSERT_TRUE(lf::load_config(sim, std::filesystem::path(TW_FIXTURES_DIR) / "hosts" / "lan.con", progress))
            << ui.last_message;
        const auto outcome = hosts::lab_ipv4_store(sim, "WS1")->apply(choice);
        ASSERT_TRUE(outcome.message.empty()) << outcome.message;
        // The ipconfig command is given no device name and reports on the console's current
        // device, so WS1 has to be selected first, and again after the load.
        sim::switch_console_device(sim, "WS1");
        const std::string before = sim::ipconfig_all_cmd(sim);
        // Without this check, two equal but useless texts would pass the comparison at the end.
        ASSERT_NE(before.find(shown), std::string::npos) << before;
        const auto path = folder.path() / "hosts.con";
        ASSERT_TRUE(lf::save_config(sim, path)) << ui.last_message;
        // The reset stands between save and load so that the settings seen afterwards come from
        // the file and not from the working tables.
        ASSERT_TRUE(lf::set_default(sim)) << ui.last_message;
        ASSERT_TRUE(lf::load_config(sim, path, progress)) << ui.last_message;
        sim::switch_console_device(sim, "WS1");
        EXPECT_EQ(sim::ipconfig_all_cmd(sim), before) << shown;
    }
}

TEST_F(HostSettingsLabFileTest, ServerScopeAndLoginComeBackAsSaved) {
    ASSERT_TRUE(lf::load_config(sim, std::filesystem::path(TW_FIXTURES_DIR) / "hosts" / "lan.con", progress))
        << ui.last_message;
    // A blank row stands in if the fixture holds none for SR1. If there is one, the fields not set
    // below keep its values.
    auto row = hosts::load_server_settings(sim, "SR1").value_or(hosts::ServerRow{});
    row.servipadd = "192.168.1.21";
    row.servsubnetmask = "255.255.255.0";
    row.serverdefgateway = "192.168.1.1";
    row.dhcpstartadd = "192.168.1.150";
    row.dhcpendadd = "192.168.1.160";
    row.servuname = "admin";
    // The apostrophe would end a quoted SQL text early if the password were pasted into a
    // statement unescaped.
    row.servpass = "it's";
    hosts::save_server_settings(sim, "SR1", row);
    // The dump is taken after the save of the settings and covers the whole table, so fields that
    // this test does not set are compared too.
    const auto before = dump("dhcpserver_tbl");
    const auto path = folder.path() / "server.con";
    ASSERT_TRUE(lf::save_config(sim, path)) << ui.last_message;
    ASSERT_TRUE(lf::set_default(sim)) << ui.last_message;
    ASSERT_TRUE(lf::load_config(sim, path, progress)) << ui.last_message;
    EXPECT_EQ(dump("dhcpserver_tbl"), before);
    sim::switch_console_device(sim, "SR1");
    // The table dump says nothing of what the host itself reports, so the server's address is also
    // looked for in its ipconfig text.
    EXPECT_NE(sim::ipconfig_all_cmd(sim).find("192.168.1.21"), std::string::npos);
}

}  // namespace
}  // namespace tw::test
