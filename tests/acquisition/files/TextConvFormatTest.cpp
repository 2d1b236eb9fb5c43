/*
 * Compares the text helpers' output with exact expected strings, covering value cells, row times,
 * message lines, quoted texts and comment lines. The Append helpers add to a string the caller
 * supplies, so the tests start from an empty one where a single result is compared. Value cells,
 * quoted cells and message lines bring their own leading comma, while a row time has none.
 */
#include "acquisition/files/TextConvFormat.h"

#include "core/TextUtility.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <limits>

namespace {

std::string Printed(int decimals, double value)
{
    // The longest result, 1e22 with six decimals, takes 31 characters including the comma, so
    // snprintf does not truncate here.
    char text[512];
    std::snprintf(text, sizeof(text), ",%.*f", decimals, value);
    return text;
}

// The cell must be what "%.*f" prints, ties and large values included.
TEST(TextConvFormat, ValueCellsPrintAsTheCFormatDoes)
{
    // 2.5 and 3.5 are exact ties at zero decimals, whereas 0.015 has no exact binary form and
    // rounds by its stored value. -0.0049 at two decimals must keep its sign and give -0.00.
    const double values[] = { 0.0, -0.0, 0.005, 0.015, 0.025, 2.5, 3.5, -2.5, 23.285, 1.0 / 3.0, -1234.5678, 1e13 + 0.5,
        101.32499694824219, 9.995, 1e22, 123456789.987654321, 5e-324, -0.0049 };
    for (double value : values) {
        for (int decimals : { 0, 1, 2, 3, 6 }) {
            std::string cell;
            AppendValueCell(cell, 0, value, decimals);
            EXPECT_EQ(Printed(decimals, value), cell) << value << " with " << decimals;
        }
    }
}

TEST(TextConvFormat, CellsByStatus)
{
    // Only status 0 prints the number, and only if it is finite; NaN and infinity give the same
    // dashes as status 5. The other rows pass 1.0, which must not show up in the cell.
    const struct {
        int status;
        double value;
        const char* cell;
    } cases[] = {
        { 0, 12.345, ",12.35" },
        { 1, 1.0, ",*****" },
        { 2, 1.0, ",*****" },
        { 3, 1.0, ",  " },
        { 4, 1.0, ",*****" },
        { 5, 1.0, ", --" },
        { 0, std::numeric_limits<double>::quiet_NaN(), ", --" },
        { 0, std::numeric_limits<double>::infinity(), ", --" },
    };
    for (const auto& c : cases) {
        std::string cell;
        AppendValueCell(cell, c.status, c.value, 2);
        EXPECT_EQ(c.cell, cell) << c.status;
    }
}

TEST(TextConvFormat, RowAndMessageTimesByStyle)
{
    const INT64 origin = MakeTime64(2024, 1, 2, 3, 4, 5);
    // 100 hours and 61 seconds after 3:04:05 on 2 January is 7:05:06 on 6 January. Elapsed style
    // gives 100:1:1, since hours do not roll over into days. Apart from milliseconds, fields carry
    // no leading zeros.
    const INT64 later = origin + 100 * 3600 + 61;
    const struct {
        bool elapsed;
        bool milliseconds;
        const char* row;
        const char* message;
    } cases[] = {
        { false, false, "2024/1/6,7:5:6", ",2024/1/6,7:5:6,m\n" },
        { false, true, "2024/1/6,7:5:6.007", ",2024/1/6,7:5:6.007,m\n" },
        { true, false, "100:1:1", ",100:1:1,m\n" },
        { true, true, "100:1:1.007", ",100:1:1.007,m\n" },
    };
    for (const auto& c : cases) {
        const TextConvTimeStyle style { c.elapsed, c.milliseconds, origin };
        std::string row;
        // The 7 is passed in every case, so the styles without milliseconds also prove that it is
        // ignored.
        AppendRowTime(row, style, later, 7);
        EXPECT_EQ(c.row, row);
        std::string message;
        AppendMessageLine(message, style, later, 7, "m");
        EXPECT_EQ(c.message, message);
    }
}

// Milliseconds a damaged record carries outside 0-999 keep the cell's three digits.
TEST(TextConvFormat, MillisecondsOutsideTheSecondAreClampedToIt)
{
    const INT64 origin = MakeTime64(2024, 1, 2, 3, 4, 5);
    const TextConvTimeStyle elapsed { true, true, origin };
    const TextConvTimeStyle date { false, true, origin };
    const struct {
        int milliseconds;
        const char* row;
    } cases[] = { { 0, "0:0:1.000" }, { 999, "0:0:1.999" }, { 1000, "0:0:1.999" }, { 32767, "0:0:1.999" },
        { -1, "0:0:1.000" }, { -32768, "0:0:1.000" } };
    for (const auto& c : cases) {
        std::string row;
        // One second past the origin shows that clamping stays within the second: 1000 gives 1.999
        // rather than 2.000, and -1 gives 1.000 rather than 0.999.
        AppendRowTime(row, elapsed, origin + 1, c.milliseconds);
        EXPECT_EQ(c.row, row) << c.milliseconds;
        std::string message;
        AppendMessageLine(message, date, origin, c.milliseconds, "m");
        // Skipping the five characters of "0:0:1" leaves the fraction, such as ".999", which the
        // date style must share.
        EXPECT_EQ(std::string(",2024/1/2,3:4:5") + (c.row + 5) + ",m\n", message) << c.milliseconds;
    }
}

TEST(TextConvFormat, TextsKeepTheirColumns)
{
    std::string cells;
    AppendQuotedCell(cells, "a\"b");
    AppendQuotedCell(cells, "");
    AppendQuotedCell(cells, "x,y");
    EXPECT_EQ(",\"a\"\"b\",\"\",\"x,y\"", cells);
    // A CR LF pair becomes one space, and quotes are added only for text holding a comma or a
    // quote.
    EXPECT_EQ("plain text", MessageCellText("plain\r\ntext"));
    EXPECT_EQ("\"a, b\"", MessageCellText("a, b"));
    EXPECT_EQ("\"say \"\"hi\"\"\"", MessageCellText("say \"hi\""));
    // A trail byte 0x5C or 0x7C is no separator of any kind here.
    EXPECT_EQ("\x83\x5C\x83\x7C", CsvFreeText("\x83\x5C\x83\x7C"));
}

TEST(TextConvFormat, CommentLines)
{
    // CR LF counts as one break, as does a lone CR or LF. A break at the end yields a last empty
    // line, and quotes pass through unchanged.
    const struct {
        const char* comment;
        std::vector<std::string> lines;
    } cases[] = {
        { "one", { "one" } },
        { "a\r\nb", { "a", "b" } },
        { "a\rb\nc", { "a", "b", "c" } },
        { "a\r\n\r\nb\r\n", { "a", "", "b", "" } },
        { "\"open\r\nnext\"", { "\"open", "next\"" } },
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.lines, CommentLines(c.comment)) << c.comment;
}

} // namespace
