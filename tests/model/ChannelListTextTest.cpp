#include "model/ChannelListText.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Texts = std::vector<std::string>;
using namespace channel_list_text;

TEST(ChannelListText, LinesEndAtLineFeedsWithOrWithoutCarriageReturns)
{
    EXPECT_EQ(SplitLines("a\r\nb\nc"), (Texts { "a", "b", "c" }));
    EXPECT_EQ(SplitLines("a\r\n\r\nb\r\n"), (Texts { "a", "", "b" }));
    EXPECT_EQ(SplitLines(""), Texts {});
    const std::string longLine(10000, 'x');
    EXPECT_EQ(SplitLines(longLine + "\r\nnext"), (Texts { longLine, "next" })) << "no buffer cuts a line";
}

TEST(ChannelListText, FieldsSplitAtTabsAndCommasAndAreTrimmed)
{
    EXPECT_EQ(SplitRowFields("  1\tPump , P1,\t 0:001 "), (Texts { "1", "Pump", "P1", "", "0:001" }));
    EXPECT_EQ(SplitRowFields("\"a b\"\tc"), (Texts { "\"a b\"", "c" })) << "a quoted field keeps its quotes";
    EXPECT_EQ(SplitRowFields(""), (Texts { "" }));
}

TEST(ChannelListText, DecimalsCountTheCharactersAfterTheFirstPoint)
{
    struct Case {
        const char* field;
        int decimals;
    };
    for (const Case& c : { Case { "0.250", 3 }, Case { ".5", 0 }, Case { "12", 0 }, Case { "-1.5", 1 },
             Case { "1.2.3", 3 }, Case { "", 0 } })
        EXPECT_EQ(DecimalsOfField(c.field), c.decimals) << c.field;
}

TEST(ChannelListText, TitlesSplitOnlyAtCommaTab)
{
    EXPECT_EQ(ParseTitles("One,\tTwo,\t\tThree \t\r\nA,B,C\r\n\r\n,\t,\t\r\nA\tB\n"),
        (Texts { "One", "Two", "\tThree", "A,B,C", ",", "A\tB" }))
        << "trailing blanks go first";
    const std::string longTitle(6000, 'T');
    EXPECT_EQ(ParseTitles(longTitle + "\r\nnext"), (Texts { longTitle, "next" }));
}

TEST(ChannelListText, CellsCarryFullWidthCommas)
{
    EXPECT_EQ(CellText("a,b,"), "a，b，");
    EXPECT_EQ(CellText("流量"), "流量");
}

} // namespace
