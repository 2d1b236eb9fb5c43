/*
 * Checks the filter string for file dialogs by splitting it into its NUL-separated parts, which
 * come in pairs of a description and its patterns, and by leaving out kinds of readers through
 * flags.
 */
#include "win/painting/ImageImporters.h"

#include "win/kernel/QtApplication_p.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Cuts the string at its NULs: "A\0*.A\0" gives "A" and "*.A".
std::vector<std::string> Parts(const std::string& filter)
{
    std::vector<std::string> parts;
    for (std::size_t start = 0; start < filter.size();) {
        const std::size_t end = filter.find('\0', start);
        parts.push_back(filter.substr(start, end - start));
        start = end + 1;
    }
    return parts;
}

TEST(ImageImporters, EveryTypeComesFirstThenOneEntryPerReader)
{
    win::EnsureQtApplication();
    int count = 0;
    const std::vector<std::string> parts = Parts(win::GetImporterFilterString("All Image Files", 0, &count));
    ASSERT_EQ(std::size_t(count) * 2, parts.size());
    EXPECT_EQ("All Image Files", parts[0]);
    EXPECT_EQ("BMP (*.BMP;*.DIB;*.RLE)", parts[2]);
    EXPECT_EQ("*.BMP;*.DIB;*.RLE", parts[3]);
    // The patterns stand at the odd positions. Those from 3 on, joined with semicolons, must give
    // the patterns of the first entry at position 1, in the same order.
    std::string every;
    for (std::size_t i = 3; i < parts.size(); i += 2)
        every += (every.empty() ? "" : ";") + parts[i];
    EXPECT_EQ(every, parts[1]);
    for (const char* pattern : { "*.JPG", "*.PNG", "*.WMF", "*.EMF", "*.ICO" })
        EXPECT_NE(std::string::npos, parts[1].find(pattern)) << pattern;

    int named = 0;
    const std::string filter = win::GetImporterFilterString(
        "All", win::kExcludeIconImporters | win::kExcludeOtherImporters, &named);
    EXPECT_EQ(std::string::npos, filter.find("*.ICO"));
    EXPECT_EQ(8, named) << "every type, BMP, JPEG, GIF, EMF, WMF, TIFF and PNG";
}

} // namespace
