// The layout file of a lab's network diagram: the picture's size, the devices
// with their icons, places and models, the links between them with the
// interfaces at each end, and shaded zones. tw-draw-diagram draws the picture
// and its coordinates file from it; tw-make-labs builds a lab's starting
// topology from the same file, so the picture always shows the lab's network.
//
//   picture WIDTH HEIGHT                      pixels
//   device NAME ICON X Y "CAPTION" [MODEL]    ICON: an SVG of data/program/icons;
//                                             X, Y: the icon's centre; MODEL: the
//                                             device's model ("2621", "2950",
//                                             "PC", "Server", ...), quoted when
//                                             it holds a blank
//   link NAME[:IF] NAME[:IF] KIND ["TEXT"]    KIND: cable, serial or wireless;
//                                             IF: the interface at that end; on
//                                             a serial link the first end is the
//                                             DCE; TEXT is written at the middle
//   zone X Y WIDTH HEIGHT "LABEL"             a shaded area (an OSPF area, a site)
//
// Blank lines and lines beginning with "#" are passed over.
#pragma once

#include <string>
#include <vector>

namespace tw::diagram {

struct Device {
    std::string name, icon, caption, model;
    double x = 0, y = 0;  // the icon's centre
};

enum class Cable { ethernet, serial, wireless };

struct LinkEnd {
    std::string device, interface;  // interface empty when the layout names none
};

struct Link {
    LinkEnd a, b;
    Cable cable = Cable::ethernet;
    std::string text;
};

struct Zone {
    double x = 0, y = 0, width = 0, height = 0;
    std::string label;
};

struct Layout {
    int width = 0, height = 0;
    std::vector<Device> devices;
    std::vector<Link> links;
    std::vector<Zone> zones;
};

// Reads a layout file; throws std::runtime_error naming the file and line of
// anything it cannot read.
Layout read_layout(const std::string& path);

// The short form of an interface name as diagrams label it: FastEthernet0/1
// gives Fa0/1, Serial0 gives S0, Ethernet0 gives E0.
std::string short_interface(const std::string& name);

}  // namespace tw::diagram
