// The mixing-rule file: fldgen's hmx.bnc reads back and writes again byte
// for byte; a file that breaks the format is refused at its line.

#include "propengine/MixingRuleFile.h"
#include "propengine/RefpropLibrary.h"

#include <gtest/gtest.h>

#include <fstream>

namespace {

std::string BuildRules()
{
    std::ifstream in(zmotest::FluidFolder() + "/hmx.bnc", std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

TEST(MixingRuleFile, TheBuildsFileReadsBackToItsOwnBytes)
{
    const std::string text = BuildRules();
    propengine::MixingRuleData rules;
    std::string error;
    ASSERT_TRUE(propengine::ReadMixingRuleFile(text, rules, error)) << error;
    EXPECT_EQ(rules.pairs.size(), 40u);
    EXPECT_EQ(rules.departures.size(), 9u);
    EXPECT_EQ(propengine::WriteMixingRuleFile(rules), text);

    const propengine::BinaryPair& first = rules.pairs.front();
    EXPECT_EQ(first.file1 + " " + first.file2, "R32.FLD R125.FLD");
    EXPECT_EQ(first.form, propengine::ReducingForm::XiZeta);
    EXPECT_DOUBLE_EQ(first.zeta, -6.008e-3);
    const propengine::DepartureData* alkane = rules.FindDeparture("GeneralizedAlkane");
    ASSERT_NE(alkane, nullptr);
    EXPECT_EQ(alkane->form, propengine::DepartureForm::Gerg);
    EXPECT_EQ(alkane->powerTerms, 10);
}

TEST(MixingRuleFile, MalformedFilesAreRefusedAtTheirLine)
{
    const std::string pair = "pair A.FLD 1-1-1 B.FLD 2-2-2\n";
    struct Case {
        std::string text;
        std::string error;
    };
    const Case cases[] = {
        { "ZMOFLD 1\n", "line 1: not a mixing-rule file" },
        { "ZMOBNC 1\n" + pair, "line 2: the pair lacks its reducing form" },
        { "ZMOBNC 1\n" + pair + "beta-gamma 1 1 1\nF 0 -\n", "line 3: 'beta-gamma' takes 4 numbers" },
        { "ZMOBNC 1\n" + pair + "beta-gamma 1 1 0 1\nF 0 -\n", "line 3: beta and gamma must be above 0" },
        { "ZMOBNC 1\n" + pair + "cubic 1\nF 0 -\n", "line 3: unknown reducing form 'cubic'" },
        { "ZMOBNC 1\n" + pair + "xi-zeta 1 nan\nF 0 -\n", "line 3: malformed number 'nan'" },
        { "ZMOBNC 1\n" + pair + "xi-zeta 1 0\nF 1 -\n", "line 4: F is not 0 but the pair names no departure" },
        { "ZMOBNC 1\n" + pair + "xi-zeta 1 0\nF 1 X\n", "line 4: unknown departure function 'X'" },
        { "ZMOBNC 1\ndeparture X exponential\nn 1\nt 1\nd 1 2\nl 1\n", "line 5: lists of unequal or no length" },
        { "ZMOBNC 1\ndeparture X gerg 3\nn 1\nt 1\nd 1\neta 0\nepsilon 0\nbeta 0\ngamma 0\n",
            "line 2: more power terms than terms" },
        { "ZMOBNC 1\ndeparture X exponential\nn 1\nt 1\n", "line 4: the block ends before 'd'" },
        { "ZMOBNC 1\ndeparture X exponential\nn 1\nt 1\nd 1\nl 1\ndeparture X exponential\n",
            "line 7: departure function 'X' given twice" },
    };
    for (const Case& c : cases) {
        propengine::MixingRuleData rules;
        std::string error;
        EXPECT_FALSE(propengine::ReadMixingRuleFile(c.text, rules, error)) << c.text;
        EXPECT_EQ(error.rfind(c.error, 0), 0u) << error;
    }
}

} // namespace
