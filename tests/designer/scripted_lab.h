// A small lab designed the way a learner would, through the design's own
// calls: two routers joined by a serial cable, a switch on the first
// router's LAN with a DHCP server, a PC that takes its address from it and
// an access point with a wireless PC, and a second PC cabled straight to the
// second router. Router and switch addresses go through IP Address Assign,
// host settings through the stores of the designer's dialogs.
#pragma once

#include <string>

#include "designer/core/address_assign.h"
#include "designer/core/design.h"
#include "designer/core/host_stores.h"
#include "designer/scripted_port.h"
#include "sim/interfaces/mac_address.h"

namespace tw::test {

inline sim::hosts::Octets octets(const std::string& dotted) {
    sim::hosts::Octets o;
    sim::hosts::split_dotted(dotted, o);
    return o;
}

// The choice of a host's IPv4 dialog with the address and DNS typed in.
inline sim::hosts::Ipv4Choice typed_ipv4(const std::string& ip, const std::string& mask, const std::string& gateway) {
    sim::hosts::Ipv4Choice typed;
    typed.address = typed.dns = sim::hosts::Choice::typed;
    typed.ip = octets(ip);
    typed.mask = octets(mask);
    typed.gateway = octets(gateway);
    return typed;
}

class ScriptedLab {
public:
    ScriptedLab(designer::Design& design, ScriptedPort& port) : design_(design), port_(port) {}

    void place(const std::string& model, double x, double y, const std::string& hostname) {
        port_.hostnames.push_back(hostname);
        design_.drop(x, y, model);
    }

    // A cable of this kind from interface a of device A to interface b of
    // device B, dropped and clicked in the middle of their icons; dce_b
    // makes B's end the DCE.
    void cable(const std::string& kind, const std::string& a, const std::string& if_a, const std::string& b,
               const std::string& if_b, bool dce_b = false) {
        port_.interfaces.push_back(designer::InterfaceChoice{if_a, false});
        port_.interfaces.push_back(designer::InterfaceChoice{if_b, dce_b});
        const auto& da = device(a);
        design_.drop(da.x + 15, da.y + 15, kind);
        const auto& db = device(b);
        design_.left_press(db.x + 15, db.y + 15);
    }

    void address(const std::string& host, const std::string& model, const std::string& interface,
                 const std::string& ip, const std::string& mask) {
        designer::assign_address(design_.db(), host, model, interface, ip, mask);
    }

    // Builds the whole lab; stores are the designer dialogs' stores.
    void build(designer::DesignHostStores& stores) {
        namespace hosts = sim::hosts;
        place("2501", 60, 40, "R1");
        place("2501", 360, 40, "R2");
        place("2950", 60, 180, "SW1");
        place("PC", 20, 320, "PC1");
        place("Server", 140, 320, "SR1");
        place("AccessPoint", 240, 180, "AP1");
        place("Wireless PC", 260, 320, "WP1");
        place("PC", 360, 320, "PC2");
        cable("Serial", "R2", "Serial0", "R1", "Serial0", true);
        cable("Ethernet", "R1", "Ethernet0", "SW1", "FastEthernet0/1");
        cable("Fast Ethernet", "PC1", "Ethernet0", "SW1", "FastEthernet0/2");
        cable("Fast Ethernet", "SR1", "Ethernet0", "SW1", "FastEthernet0/3");
        cable("Fast Ethernet", "AP1", "Ethernet0", "SW1", "FastEthernet0/4");
        cable("Wireless", "WP1", "Wireless0", "AP1", "Wireless0");
        cable("Cross Ethernet", "PC2", "Ethernet0", "R2", "Ethernet0");

        address("R1", "2501", "Ethernet0", "192.168.1.1", "255.255.255.0");
        address("R1", "2501", "Serial0", "10.0.0.1", "255.255.255.252");
        address("R2", "2501", "Serial0", "10.0.0.2", "255.255.255.252");
        address("R2", "2501", "Ethernet0", "192.168.2.1", "255.255.255.0");
        address("SW1", "2950", "", "192.168.1.2", "255.255.255.0");

        hosts::ServerRow server;
        server.servipadd = "192.168.1.10";
        server.servsubnetmask = "255.255.255.0";
        server.serverdefgateway = "192.168.1.1";
        server.dhcpstartadd = "192.168.1.100";
        server.dhcpendadd = "192.168.1.120";
        server.dhcpsubnetmask = "255.255.255.0";
        server.dhcpdefgateway = "192.168.1.1";
        server.dhcpdns1add = "192.168.1.10";
        server.servuname = "admin";
        server.servpass = "amber";
        stores.server("SR1")->save(server);

        hosts::Ipv4Choice automatic;
        automatic.address = automatic.dns = hosts::Choice::automatic;
        stores.ipv4({"PC1", "PC"})->apply(automatic);

        stores.ipv4({"PC2", "PC"})->apply(typed_ipv4("192.168.2.10", "255.255.255.0", "192.168.2.1"));

        auto wireless_pc = stores.ipv4({"WP1", "Wireless PC"});
        wireless_pc->apply(typed_ipv4("192.168.1.30", "255.255.255.0", "192.168.1.1"));
        wireless_pc->wireless()->save({"LabNet", "Infrastructure", "UA", "None"});

        auto ap = stores.access_point("AP1");
        hosts::SetupRow setup;
        setup.localip_add = "192.168.1.20";
        setup.local_subnetmask = "255.255.255.0";
        setup.dhcp_startadd = "UA";
        ap->save_setup_page(hosts::ConnectionType::autoconf_dhcp, setup);
        hosts::WirelessPageRow page;
        page.wireless_netmode = "Mixed";
        page.wireless_netname = "LabNet";
        page.wireless_channel = "6";
        page.wireless_broadcast = "Enable";
        page.wireless_secmode = "Disable";
        page.wireless_macfilter = "Disable";
        ap->save_wireless_page(page);
    }

    const designer::CanvasDevice& device(const std::string& hostname) {
        for (const auto& d : design_.canvas_devices)
            if (d.hostname == hostname) return d;
        throw std::runtime_error("no device " + hostname);
    }

private:
    designer::Design& design_;
    ScriptedPort& port_;
};

// MAC addresses drawn from a fixed sequence while the object lives.
struct FixedMacs {
    FixedMacs() {
        sim::set_mac_random_source([n = 0]() mutable { return (n++ % 97) / 97.0; });
    }
    ~FixedMacs() { sim::set_mac_random_source({}); }
};

}  // namespace tw::test
