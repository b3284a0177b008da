// The interfaces report of the 2970G-24T switch: fixed text around the
// device's own values and its ports.
#include "sim/app/sim.h"
#include "sim/core/config_store.h"
#include "sim/core/console_text.h"
#include "sim/core/device_lookup.h"
#include "sim/switching/handlers.h"

namespace tw::sim {

namespace {

// A variable that is missing leaves a gap in the report line instead of stopping the report.
std::string get_config_var(Sim& sim, const std::string& name) {
    return core::read_device_variable(sim, name).value_or("");
}

std::vector<std::string> ports_of(Sim& sim) {
    return core::switch_ports_of(sim, sim.interp.cur_device_name);
}

// The break goes between lines and not after the last, so each caller adds its own: {"a", "b"}
// gives "a", CR LF, "b".
std::string joined(std::initializer_list<const char*> lines) {
    std::string text;
    for (const char* l : lines) text += (text.empty() ? "" : core::kCrLf) + std::string(l);
    return text;
}

// These lines end the CPU block and each port block alike. The counters in them are constant text,
// not values of the device.
std::string interface_tail_lines() {
    return joined({"Encapsulation ARPA, loopback not set", "ARP type: ARPA, ARP Timeout 04:00:00",
                   "Last input 02:29:44, output never, output hang never", "Last clearing of show interface counters never",
                   "Input queue: 0/75/0/0 (size/max/drops/flushes); Total output drops: 0", "Queueing strategy: fifo",
                   "Output queue :0/40 (size/max)", "5 minute input rate 0 bits/sec, 0 packets/sec",
                   "5 minute output rate 0 bits/sec, 0 packets/sec", "  269 packets input, 71059 bytes, 0 no buffer",
                   "  Received 6 broadcasts, 0 runts, 0 giants, 0 throttles",
                   "  0 input errors, 0 CRC, 0 frame, 0 overrun, 0 ignored",
                   "  7290 packets output, 429075 bytes, 0 underruns", "  0 output errors, 3 interface resets",
                   "  0 output buffer failures, 0 output buffers swapped out"});
}

std::string switch_cpu_block() {
    return joined({" Hardware is CPU Interface, address is 0005.7428.6123 (bia  0005.7428.6123)",
                   "MTU 1500 bytes, BW 1000000 Kbit, DLY 10 usec,", " reliability 255/255, txload 1/255, rxload 1/255",
                   "Auto -Duplex, Auto - speed"}) +
           core::kCrLf + interface_tail_lines();
}

// Each port's state is looked up by its name plus a suffix: _line and _prot for the status line,
// _dtype and _speed for the duplex line. The block ends with a line break, and a switch without
// ports gives an empty string.
std::string switch_port_blocks(Sim& sim) {
    // The tail is the same for each port, so it is built once before the loop.
    const std::string tail = interface_tail_lines();
    std::string text;
    for (const auto& port : ports_of(sim)) {
        text += port + " is " + get_config_var(sim, port + "_line") +
                " , line protocol is " + get_config_var(sim, port + "_prot") + core::kCrLf;
        text += std::string("  Hardware is Gigabit Ethernet, address is  0005.6231.2512 (bia0005.6231.2512)") + core::kCrLf;
        text += std::string("  MTU 1500 bytes, BW 10000 Kbit, DLY 1000 usec,") +
                "    reliability 255/255, txload 1/255, rxload 1/255" + core::kCrLf;
        text += get_config_var(sim, port + "_dtype") + " -duplex , " + get_config_var(sim, port + "_speed") + " -speed" +
                core::kCrLf;
        // The added space indents just the first line of the tail; the later lines keep the
        // spacing they have in the list.
        text += " " + tail + core::kCrLf;
    }
    return text;
}

}  // namespace

// The Vlan 1 line takes its status from the variables of FastEthernet1. The two spaces put before
// the CPU block add to the one it starts with, so "Hardware" is indented by three. The whole
// report reaches the console in a single write_line call.
void show_switch_interfaces(Sim& sim) {
    const std::string text = "Vlan 1 is " + get_config_var(sim, "FastEthernet1_line") + " , " + "line protocol is " +
                             get_config_var(sim, "FastEthernet1_prot") + core::kCrLf + "  " + switch_cpu_block() +
                             core::kCrLf + switch_port_blocks(sim);
    sim.show_scratch.write_line(text);
}

}  // namespace tw::sim
