#include "sim/hosts/ipv4_settings.h"

#include "sim/app/sim.h"
#include "sim/hosts/dhcp_client.h"
#include "sim/hosts/host_addresses.h"

namespace tw::sim::hosts {

Ipv4Outcome apply_ipv4_settings(Sim& sim, const std::string& device, const Ipv4Choice& choice) {
    db::Transaction tx(sim.db);
    Ipv4Outcome outcome;
    if (choice.address == Choice::typed) {
        const std::string address = joined_or_ua(choice.ip);
        if (address == "UA") return {false, kEnterValidAddress};
        if (is_address_in_use(sim, device, address)) return {false, kAddressTaken};
        // An address without its mask reaches nobody: refused here, rather
        // than stored and then failing every ping without a word.
        const std::string mask = joined_or_ua(choice.mask);
        if (mask == "UA") return {false, kEnterValidMask};
        // A gateway with an empty box is no address at all: it is stored as
        // unset rather than as a broken dotted text.
        save_static_ipv4(sim, device, address, mask, joined_or_ua(choice.gateway));
    } else if (choice.address == Choice::automatic) {
        const LeaseOutcome lease = obtain_ip_automatically(sim, device);
        if (lease != LeaseOutcome::leased) {
            drop_host_address(sim, device);
            outcome.message = lease == LeaseOutcome::scope_exhausted ? kScopeExhaustedMessage : kNoServerMessage;
        }
    }
    if (choice.dns == Choice::automatic)
        obtain_dns_automatically(sim, device);
    else if (choice.dns == Choice::typed)
        save_static_dns(sim, device, joined_or_ua(choice.preferred), joined_or_ua(choice.alternate));
    tx.commit();
    return outcome;
}

}  // namespace tw::sim::hosts
