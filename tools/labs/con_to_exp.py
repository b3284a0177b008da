#!/usr/bin/env python3
"""Converts a config-dialect lab file into the export dialect.

    con_to_exp.py LAB.con LAYOUT LAB.exp [SWITCH_MACS]

The head, the routing sections, the lab text, the BGP rows, the connection
types and the host settings are carried over; the device positions of the
export file's picture come from the diagram layout (the spot of a device is
the 30 x 30 pixel square around its icon's centre). A config file holds no
bridge addresses of its switches: SWITCH_MACS, lines of a switch's name and
its MAC address, gives them.
"""
import sys


def sections(lines, markers):
    """Splits the body at the given markers: {marker: [lines]}."""
    out, current = {}, None
    for line in lines:
        if line in markers:
            current = line
            out[current] = []
        elif current is not None:
            out[current].append(line)
    return out


def main():
    con, layout, exp = sys.argv[1:4]
    macs = [l.split() for l in open(sys.argv[4], encoding="utf-8")] if len(sys.argv) > 4 else []
    lines = open(con, encoding="cp1252", newline="").read().split("\r\n")
    if lines and lines[-1] == "":
        lines.pop()
    netpath = next(i for i, l in enumerate(lines) if l.startswith("netpath:"))
    description = lines.index("<description>")
    out = lines[:netpath] + lines[netpath + 1:description]
    body = sections(lines[description:], {
        "<description>", "<vlan information>", "<bgp information>", "BGPneg-Information", "dev_conntype",
        "image_coordinates", "pcipv4prop", "pcipv4wirelessprop", "accpointautoconfdhcp", "accpointstaticip",
        "accpointwireless", "dhcpserverparameters", "nat pool"})
    out += ["<description>"] + body["<description>"]
    out += ["<bgp information>"] + body["<bgp information>"]
    out += ["<switchmacaddress>"]
    for name, mac in macs:
        out += [name, mac, "[EOR]"]
    out += ["<dev_coordinates>"]
    devices = [l.split() for l in open(layout, encoding="utf-8") if l.startswith("device ")]
    for n, d in enumerate(devices, 1):
        out += [" %d " % n, d[1], " %d " % (int(d[3]) - 15), " %d " % (int(d[4]) - 15), " %d " % n, "[EOR]"]

    def table(marker, source):
        return [marker] + ["[EOR]" if l == "EOR" else l for l in body[source]]

    out += table("<dev_conntype>", "dev_conntype")
    out += table("<pcipv4prop>", "pcipv4prop")
    out += table("<pcipv4wirelessprop>", "pcipv4wirelessprop")
    out += table("<accpointautoconfdhcp>", "accpointautoconfdhcp")
    out += table("<accpointstaticip>", "accpointstaticip")
    out += table("<accpointwireless>", "accpointwireless")
    out += table("<Dhcpserverparameter>", "dhcpserverparameters")
    out += ["<subint information>"]
    with open(exp, "w", encoding="cp1252", newline="") as f:
        f.write("\r\n".join(out) + "\r\n")


if __name__ == "__main__":
    main()
