// A seeded random run of placing, cabling, moving and removing keeps the
// design's invariants after every step: the line numbers in use are exactly
// 1 to the number of lines, the ends of every link mirror each other,
// sub-interface rows come in pairs, the canvas holds the stored positions,
// and interface rows are unique.
#include <algorithm>
#include <random>
#include <set>
#include <sstream>

#include "design_fixture.h"

namespace tw::test {
namespace {

// The test alternates step, which makes one random edit through the design's own calls, with
// check, which compares the tables, the lines and the canvas. Neither keeps a model of the
// expected design: the invariants are worked out afresh from the present state.
class InvariantsTest : public DesignTest {
protected:
    // The one source of chance for the run. An added, removed or reordered draw changes the steps
    // that follow it, so a failing seed and step number can be repeated only while the draws stay
    // as they are.
    std::mt19937 rng;

    // Gives 0 to n - 1. n must be at least 1, because the distribution needs its lower bound not
    // to exceed its upper one; callers check for empty lists first.
    int pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng); }
    double coordinate() { return std::uniform_int_distribution<int>(0, 500)(rng); }

    // Null when the canvas is empty. The pointer leads into canvas_devices, so read what is needed
    // from it before an edit that can add or remove devices.
    const designer::CanvasDevice* random_device() {
        if (design.canvas_devices.empty()) return nullptr;
        return &design.canvas_devices[static_cast<std::size_t>(pick(static_cast<int>(design.canvas_devices.size())))];
    }

    // A frame-relay link, as a design file brings it, between two free
    // serial interfaces of routers.
    void seed_subinterface_link(int sub) {
        std::vector<std::tuple<std::string, std::string, db::Value>> ends;
        {
            // The inner scope ends this query before the rows of the same table are updated below.
            auto s = db().query(
                "SELECT hostname, interfacetype, \"index\" FROM ip WHERE int_category = 'Serial' AND connected = 0 "
                "ORDER BY rowid");
            while (ends.size() < 2 && s.next())
                if (ends.empty() || std::get<0>(ends[0]) != s.text(0)) ends.emplace_back(s.text(0), s.text(1), s.value(2));
        }
        if (ends.size() < 2) return;
        design.add_line({0, 0, 10, 10, 0xFF, 2});
        // Line numbers count from 1, so after the line is added its number equals the size of the
        // list: the first link in an empty design gets 1, the next gets 2.
        const std::int64_t lineno = static_cast<std::int64_t>(design.lines.size());
        for (int e = 0; e < 2; ++e) {
            const auto& [host, interface, index] = ends[e];
            const auto& far = ends[1 - e];
            // Marking the interface connected keeps it out of the query above on the next call.
            // The line number goes into sub_int_det and not into ip, which is why check collects
            // numbers from both tables.
            db().exec("UPDATE ip SET connected = -1 WHERE \"index\" = ?", {index});
            db().exec("INSERT INTO sub_int_det (sun_int_num, todevice, tointerface, lineno, ref, to_sub_int_num) "
                      "VALUES (?, ?, ?, ?, ?, ?)",
                      {std::int64_t(sub), std::get<0>(far), std::get<1>(far), lineno, index, std::int64_t(sub)});
        }
    }

    void step() {
        static const char* models[] = {"2501", "3620", "2950", "2970G-24T", "PC", "Server", "AccessPoint", "Wireless PC"};
        static const char* cables[] = {"Serial", "Ethernet", "Fast Ethernet", "Gigabit Ethernet", "Cross Ethernet",
                                       "Console", "Wireless", "IsdnBri"};
        // Placing, cabling and moving have two cases out of nine, the three removals one each, so
        // the design tends to grow and leaves something to remove.
        switch (pick(9)) {
            case 0:
            case 1:
                // With only a thousand names, a proposed name can already be in use.
                port.hostnames = {"D" + std::to_string(pick(1000))};
                design.drop(coordinate(), coordinate(), models[pick(8)]);
                break;
            case 2:
            case 3: {  // a cable, finished or not
                const auto* a = random_device();
                const auto* b = random_device();
                if (!a || !b) break;
                // Offsets run from 1 to 29 because a click on the icon's edge is no hit. The
                // second point is worked out before the drop changes the design. Both devices can
                // turn out to be the same one.
                const double bx = b->x + 1 + pick(29), by = b->y + 1 + pick(29);
                port.oks = {pick(2) == 0};
                design.drop(a->x + 1 + pick(29), a->y + 1 + pick(29), cables[pick(8)]);
                // One time in five the second click is left out, so the cable stays pending into
                // the next step. That is the state check allows for when it counts lines.
                if (pick(5) > 0) design.left_press(bx, by);
                break;
            }
            case 4:
            case 5: {
                const auto* d = random_device();
                if (!d) break;
                design.left_press(d->x + 1 + pick(29), d->y + 1 + pick(29));
                // Half of the drops carry no palette item, a quarter a model and a quarter a
                // cable. A model can make the design refuse a drop near the device's old corner; a
                // cable kind does not turn the move into cabling.
                if (design.begin_device_drag())
                    design.drop(coordinate(), coordinate(), pick(2) ? "" : (pick(2) ? "2501" : "Serial"));
                break;
            }
            case 6: {
                const auto* d = random_device();
                if (!d || design.connection.conn_pending) break;
                const auto hosts = design.right_press(d->x + 1 + pick(29), d->y + 1 + pick(29));
                // Where icons overlap, a right press finds several hosts. The first is removed,
                // and it need not be the device picked above.
                if (!hosts.empty() && design.select_for_menu(hosts[0])) design.remove_device();
                break;
            }
            case 7: {
                const auto* d = random_device();
                if (!d) break;
                const auto linked = design.connected_interfaces(d->hostname);
                if (!linked.empty())
                    design.remove_connection(d->hostname, linked[static_cast<std::size_t>(pick(static_cast<int>(linked.size())))]);
                break;
            }
            case 8: {
                auto s = db().query("SELECT i.hostname, i.interfacetype, s.sun_int_num FROM ip i JOIN sub_int_det s "
                                    "ON s.ref = i.\"index\" ORDER BY s.rowid LIMIT 1");
                if (!s.next()) break;
                // The values are copied out before the query moves on. For sub-interface 1 of
                // Serial0, the chosen text is Serial0.1.
                const std::string host = s.text(0), interface = s.text(1);
                const std::string chosen = interface + "." + std::to_string(s.integer(2));
                // The query is limited to one row, so this second call runs it to its end before
                // the removal changes the tables it reads.
                s.next();
                design.remove_subinterface_link(host, interface, chosen);
                break;
            }
        }
    }

    void check(const std::string& where) {
        SCOPED_TRACE(where);
        // Line numbers in use are exactly 1 .. number of lines.
        std::set<long long> used;
        for (const char* table : {"ip", "sub_int_det"}) {
            auto s = db().query(std::string("SELECT lineno FROM ") + table + " WHERE lineno > 0");
            while (s.next()) used.insert(s.integer(0));
        }
        std::set<long long> expected;
        // A pending cable has its line on the canvas but no number in the tables yet. With three
        // lines, the last one pending, the expected numbers are 1 and 2.
        const long long pending = design.connection.conn_pending ? 1 : 0;
        for (long long n = 1; n <= static_cast<long long>(design.lines.size()) - pending; ++n) expected.insert(n);
        EXPECT_EQ(used, expected);

        // Cable ends mirror each other.
        auto cables = db().query("SELECT hostname, interfacetype, todevice, tointerface, lineno, connected FROM ip "
                                 "WHERE lineno > 0");
        while (cables.next()) {
            EXPECT_TRUE(db::truthy(cables.value(5)));
            EXPECT_EQ(count("SELECT count(*) FROM ip WHERE hostname = ? AND interfacetype = ? AND todevice = ? AND "
                            "tointerface = ? AND lineno = ? AND connected <> 0",
                            {cables.text(2), cables.text(3), cables.text(0), cables.text(1), cables.integer(4)}),
                      1)
                << cables.text(0) << " " << cables.text(1);
        }
        // Sub-interface rows come in pairs, each hanging from its interface.
        auto subs = db().query("SELECT i.hostname, i.interfacetype, s.sun_int_num, s.todevice, s.tointerface, "
                               "s.to_sub_int_num, s.lineno FROM sub_int_det s LEFT JOIN ip i ON i.\"index\" = s.ref");
        while (subs.next()) {
            // The left join keeps sub-interface rows whose ref matches no interface, and those
            // show up here as null. An inner join would hide them.
            EXPECT_FALSE(subs.is_null(0)) << "a sub-interface row without its interface";
            EXPECT_EQ(count("SELECT count(*) FROM sub_int_det s JOIN ip i ON i.\"index\" = s.ref WHERE i.hostname = ? "
                            "AND i.interfacetype = ? AND s.sun_int_num = ? AND s.todevice = ? AND s.tointerface = ? "
                            "AND s.to_sub_int_num = ? AND s.lineno = ?",
                            {subs.text(3), subs.text(4), subs.value(5), subs.text(0), subs.text(1), subs.value(2),
                             subs.value(6)}),
                      1);
        }
        // The canvas holds what devicenames holds, in the same order.
        std::ostringstream canvas, stored;
        for (const auto& d : design.canvas_devices) canvas << d.hostname << "@" << d.x << "," << d.y << ":" << d.model << " ";
        auto rows = db().query("SELECT d.hostname, d.xpos, d.ypos, t.device FROM devicenames d JOIN devicetemplate t "
                               "ON t.\"index\" = d.ref ORDER BY d.dev_index");
        while (rows.next()) stored << rows.text(0) << "@" << rows.text(1) << "," << rows.text(2) << ":" << rows.text(3) << " ";
        // Comparing whole strings checks number, order, position and model together, and a failure
        // prints both lists.
        EXPECT_EQ(canvas.str(), stored.str());
        EXPECT_EQ(design.picture().devices.size(), design.canvas_devices.size());
        // Interface rows are unique, and belong to devices of the design.
        EXPECT_EQ(count("SELECT count(*) - count(DISTINCT \"index\") FROM ip"), 0);
        EXPECT_EQ(count("SELECT count(*) FROM (SELECT 1 FROM ip GROUP BY hostname, interfacetype HAVING count(*) > 1)"), 0);
        EXPECT_EQ(count("SELECT count(*) FROM ip WHERE hostname NOT IN (SELECT hostname FROM devicenames)"), 0);
    }
};

TEST_F(InvariantsTest, ARandomRunOfEditsKeepsTheDesignConsistent) {
    for (unsigned seed : {7u, 1234u, 99991u}) {
        // Each seed starts from a newly loaded design, so the names R0 to R5 can be used again.
        design.load();
        rng.seed(seed);
        for (int i = 0; i < 6; ++i) {
            port.hostnames = {"R" + std::to_string(i)};
            design.drop(80.0 * i, 400, "2501");
        }
        // Both links are made before the random steps, while the routers' serial interfaces are
        // free. step only removes such links, so these two are all that case 8 has to work on.
        seed_subinterface_link(1);
        seed_subinterface_link(2);
        check("seed " + std::to_string(seed) + " start");
        std::size_t most_lines = 0;
        for (int i = 0; i < 200; ++i) {
            step();
            most_lines = std::max(most_lines, design.lines.size());
            check("seed " + std::to_string(seed) + " step " + std::to_string(i));
            // The checks in check do not stop the test by themselves. Returning here keeps the
            // first broken step from being buried under failures that follow from it.
            if (HasFailure()) return;
        }
        // The run did cable, remove devices and remove links.
        EXPECT_GE(most_lines, 4u);
        for (const char* done : {"Device Removal Success", "Connection Removal Success"})
            EXPECT_TRUE(std::any_of(port.messages.begin(), port.messages.end(),
                                    [&](const std::string& m) { return m.rfind(done, 0) == 0; }))
                << done;
        // Cleared so that the next seed has to produce its own removal messages; the test above
        // matches only the beginning of a message.
        port.messages.clear();
    }
}

}  // namespace
}  // namespace tw::test
