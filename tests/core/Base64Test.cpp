/*
 * Runs the Base64 functions over fixed tables of plain and encoded text, each row giving input and
 * expected answer. The first test goes both ways through every pair and checks the predicted
 * length as well. The second feeds the raw decoder padded, misplaced and invalid characters, where
 * -1 means rejection and any other result is the byte count.
 */
#include "core/Base64.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

TEST(Base64, EncodesTheStandardVectors)
{
    const std::pair<std::string, std::string> cases[] = {
        { "f", "Zg==" },
        { "fo", "Zm8=" },
        { "foo", "Zm9v" },
        { "foob", "Zm9vYg==" },
        { "fooba", "Zm9vYmE=" },
        { "foobar", "Zm9vYmFy" },
        { "\xFF\xFE\x3F", "//4/" },
    };
    for (const auto& [plain, encoded] : cases) {
        EXPECT_EQ(Base64EncodeText(plain.data(), plain.size()), encoded);
        EXPECT_EQ(Base64DecodeText(encoded), plain);
        EXPECT_EQ(Base64EncodedLength(plain.size()), encoded.size());
    }
    // A count of 0 takes the zero-terminated length.
    EXPECT_EQ(Base64EncodeText("foo", 0), "Zm9v");
    // Only whole groups of four count: 7 / 4 gives one group, hence 3 bytes.
    EXPECT_EQ(Base64DecodedLength(7), 3u);
}

TEST(Base64, DecodeCountsPaddingAndRejectsBadInput)
{
    struct Case {
        std::string text;
        int result;
    };
    const Case cases[] = {
        { "Zg==", 1 },
        { "Zm8=", 2 },
        { "Zm9vYg==", 4 },
        { "Z=9v", 3 }, // "=" elsewhere counts as zero bits
        { "Zm9", -1 }, // not a multiple of 4
        { "Zm9-", -1 }, // outside the alphabet
        { "Zm9\x80", -1 },
        { "", 0 },
    };
    for (const Case& c : cases) {
        // The extra byte keeps the buffer from being empty when the computed length is 0.
        std::vector<unsigned char> out(Base64DecodedLength(c.text.size()) + 1, 0);
        EXPECT_EQ(Base64Decode(c.text.data(), c.text.size(), out.data()), c.result) << c.text;
    }
    EXPECT_EQ(Base64CharValue('='), 0);
    EXPECT_EQ(Base64CharValue('/'), 63);
    EXPECT_EQ(Base64CharValue('.'), -1);
    EXPECT_EQ(Base64DecodeText("Zm9-"), "");
}

} // namespace
