// The value and text rules of lab files: how a column value becomes a line
// and back, the Windows-1252 text layer, and the small path and router-id
// rules of the readers.
#include "labfiles/lab_fixture.h"
#include "sim/labfiles/head_reader.h"
#include "sim/labfiles/lab_text.h"
#include "sim/labfiles/lab_values.h"
#include "sim/labfiles/load_pipelines.h"
#include "sim/labfiles/section_readers.h"

namespace tw::test {
namespace {

namespace lf = sim::labfiles;
using K = lf::ColumnKind;

// Checks how lab-file text turns into stored values and back. The value, text and path rules are
// called directly with literals, while the readers run against the fixture's sim and are judged by
// the lab fields and tables they leave. Optional results pass through show, so a failure, a null
// and a real value can stand as plain strings in one table of cases. Reader calls within a test
// share one sim, so what an earlier call stored is still there when the next one runs.
std::string show(const std::optional<db::Value>& v) {
    if (!v) return "<fails>";
    if (std::holds_alternative<std::monostate>(*v)) return "<null>";
    return db::to_text(*v);
}

TEST(LabValues, ValueLinesAndTheirConversionBack) {
    // A number that is not negative gets a blank where the minus sign would stand, and either kind
    // ends in a blank: 5 gives " 5 ", -5 gives "-5 ".
    EXPECT_EQ(lf::value_line(db::Value{std::int64_t{5}}, K::Integer), " 5 ");
    EXPECT_EQ(lf::value_line(db::Value{std::int64_t{-5}}, K::Integer), "-5 ");
    EXPECT_EQ(lf::value_line(db::Value{std::int64_t{-1}}, K::YesNo), "True");
    EXPECT_EQ(lf::value_line(db::Value{std::int64_t{0}}, K::YesNo), "False");
    // Null and the empty text give the same empty line, so the line alone cannot tell them apart
    // on the way back.
    EXPECT_EQ(lf::value_line(db::Value{}, K::Integer), "");
    EXPECT_EQ(lf::value_line(db::Value{std::string()}, K::Text), "");
    struct Case {
        const char* line;
        K kind;
        bool exported;
        const char* replacing;  // table-replacing readers
        const char* positional; // head and position readers
    };
    // Each line goes through both conversions. The replacing one skips blanks and stops at the
    // first other character, so "12 34" gives 1234, "7up" gives 7 and "abc" gives 0, where the
    // positional one fails. "Null" is a null only in an exported file and only outside text
    // columns.
    const Case cases[] = {
        {" 5 ", K::Integer, false, "5", "5"},
        {"-12 ", K::Integer, false, "-12", "-12"},
        {"abc", K::Integer, false, "0", "<fails>"},
        {"", K::Integer, false, "0", "<fails>"},
        {"12 34", K::Integer, false, "1234", "<fails>"},
        {"7up", K::Integer, false, "7", "<fails>"},
        {"True", K::YesNo, false, "-1", "-1"},
        {"true", K::YesNo, false, "-1", "<fails>"},
        {"-1", K::YesNo, false, "-1", "-1"},
        {"0", K::YesNo, false, "0", "0"},
        {"maybe", K::YesNo, false, "<fails>", "<fails>"},
        {"", K::YesNo, false, "<null>", "<fails>"},
        {"Null", K::Integer, true, "<null>", "<fails>"},
        {"Null", K::Integer, false, "0", "<fails>"},
        {"Null", K::Text, true, "Null", "Null"},
        {"it's", K::Text, false, "it's", "it's"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        EXPECT_EQ(show(lf::sql_field_value(c.line, c.kind, c.exported)), c.replacing);
        EXPECT_EQ(show(lf::convert_line(c.line, c.kind)), c.positional);
    }
}

TEST(LabText, Windows1252RoundTripsEveryByteAndLinesEndThreeWays) {
    std::string all;
    // The counter is an int because a char could not run past 0xFF and end the loop. The range
    // includes bytes such as 0x81 that Windows-1252 leaves undefined; they must survive too.
    for (int c = 0x20; c <= 0xFF; ++c) all += static_cast<char>(c);
    EXPECT_EQ(lf::encode_cp1252(lf::decode_cp1252(all)), all);
    EXPECT_EQ(lf::decode_cp1252("\x80\xE9"), "\xE2\x82\xAC\xC3\xA9");
    EXPECT_EQ(lf::encode_cp1252("\xE4\xB8\xAD"), "?") << "a character the code page lacks";
    // A CR LF pair ends one line, not two, the blank line stays, and the last line counts without
    // an end: six lines.
    auto file = lf::parse_lab_text("a\r\nb\nc\rd\r\n\r\ne");
    EXPECT_EQ(file.lines, (std::vector<std::string>{"a", "b", "c", "d", "", "e"}));
    // The length is passed because a plain literal would end at the zero byte and hide it from the
    // parser.
    EXPECT_THROW(lf::parse_lab_text(std::string("a\0b", 3)), lf::LabFileError);
}

TEST(LabText, PicturePathOfAnExportFile) {
    EXPECT_EQ(lf::picture_path_from_file("/d/lab.exp"), "/d/lab.jpg");
    EXPECT_EQ(lf::picture_path_from_file("/d/lab"), "/d/lab.jpg");
    EXPECT_EQ(lf::picture_path_from_file("/d/lab.day2.exp"), "/d/lab.day2.jpg");
    EXPECT_EQ(lf::picture_path_from_file("C:\\labs\\lab.exp"), "C:\\labs\\lab.jpg");
}

struct ReaderTest : LabFixture {
    void SetUp() override { sim::set_tablenames(sim.tables); }
};

TEST_F(ReaderTest, CoordinatesPathAndDescriptionReaders) {
    auto file = lf::parse_lab_text(
        "<description>\r\nOne\r\n\r\nthree#T\r\n<vlan information>\r\nimage_coordinates\r\n"
        "C:\\prog\\labs\\lab1.exp\r\npcipv4prop\r\n");
    lf::net_des_fromfile(sim, file);
    EXPECT_EQ(sim.lab.lab_description, "One\r\n\r\nthree#T");
    lf::exppathfromfile(sim, file);
    EXPECT_EQ(sim.lab.lab_file_path, "\\labs\\lab1.exp");
    // With no labs folder in the line, the path is taken whole; above, all before "\labs" was cut
    // off.
    lf::exppathfromfile(sim, lf::parse_lab_text("image_coordinates\r\n\\vantorel.exp\r\npcipv4prop\r\n"));
    EXPECT_EQ(sim.lab.lab_file_path, "\\vantorel.exp");
    // The path ends where the static routes begin: a route map named after
    // the labs folder is no path.
    lf::exppathfromfile(sim, lf::parse_lab_text("image_coordinates\r\n\\vantorel.exp\r\nstatic_route_information\r\n"
                                                "route_map_information\r\nlabs2\r\npcipv4prop\r\n"));
    EXPECT_EQ(sim.lab.lab_file_path, "\\vantorel.exp");
    sim.lab.lab_description = "kept";
    lf::net_des_fromfile(sim, lf::parse_lab_text("<description>\r\n<vlan information>\r\n"));
    EXPECT_EQ(sim.lab.lab_description, "kept");
}

TEST_F(ReaderTest, RowNumberReaderStoresOnlyFinishedRecords) {
    sim.db.exec("DELETE FROM vlan_info");
    // The first EOR closes VLAN 10, the second closes a record without lines, and EORx closes VLAN
    // 20. The section ends before 30 is closed.
    auto file = lf::parse_lab_text(
        "<vlan information>\r\n 10 \r\nSales\r\n 1 \r\nextra\r\nEOR\r\nEOR\r\n 20 \r\nEORx\r\n 30 \r\n<mac information>\r\n");
    lf::vlanadd_fromfile(sim, file);
    EXPECT_EQ(dump("vlan_info").size(), 3u) << "two records, one of defaults, one ended by EORx; 30 is unfinished";
    EXPECT_EQ(count("SELECT count(*) FROM vlan_info WHERE vlan_num = 10 AND vlan_name = 'Sales'"), 1);
}

TEST_F(ReaderTest, RouterIdIsTheHighestAddressComparedAsText) {
    for (const char* t : {"ospf_dev", "ospf_ip"}) sim.db.exec(std::string("DELETE FROM ") + t);
    const std::vector<std::vector<std::string>> devices = {
        {"UA", "10.1.1.1"}, {"UA", "UA"}, {"9.0.0.1", "10.0.0.1"}, {"10.0.0.1", "2.2.2.2"}};
    for (std::size_t d = 0; d < devices.size(); ++d) {
        sim.db.exec("INSERT INTO ospf_dev (dev_no, dev_name) VALUES (?, ?)",
                    {std::int64_t(d + 1), "R" + std::to_string(d + 1)});
        for (const auto& ip : devices[d])
            sim.db.exec("INSERT INTO ospf_ip (int_name, ip, ref) VALUES ('x', ?, ?)", {ip, std::int64_t(d + 1)});
    }
    lf::device_id_populate(sim);
    EXPECT_EQ(dump("ospf_dev").size(), 4u);
    std::vector<std::string> ids;
    auto s = sim.db.query("SELECT device_id FROM ospf_dev ORDER BY dev_no");
    while (s.next()) ids.push_back(s.text(0));
    EXPECT_EQ(ids, (std::vector<std::string>{"10.1.1.1", "UA", "9.0.0.1", "2.2.2.2"}));
}

}  // namespace
}  // namespace tw::test
