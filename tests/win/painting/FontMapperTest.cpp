/*
 * Checks that Windows face names resolve to the IPA families, with the fixed-pitch flag deciding
 * between them for a name such as Arial, and that the list of installed families agrees with that
 * mapping.
 */
#include "win/painting/FontMapper.h"

#include <gtest/gtest.h>

namespace {

TEST(FontMapper, WindowsJapaneseFacesMapToTheIpaFonts)
{
    const struct {
        const char* face;
        bool fixedPitch;
        const char* family;
    } cases[] = {
        { "ＭＳ ゴシック", false, "IPAGothic" },
        { "MS Gothic", false, "IPAGothic" },
        { "ＭＳ　ゴシック", true, "IPAGothic" },
        { "ＭＳ Ｐゴシック", false, "IPAPGothic" },
        { "MS UI Gothic", false, "IPAPGothic" },
        { "ＭＳ 明朝", false, "IPAMincho" },
        { "ＭＳ Ｐ明朝", false, "IPAPMincho" },
        { "Times New Roman", false, "IPAPMincho" },
        { "Courier New", false, "IPAGothic" },
        { "Arial", false, "IPAPGothic" },
        { "Arial", true, "IPAGothic" },
        { "", true, "IPAGothic" },
    };
    for (const auto& c : cases)
        EXPECT_EQ(win::FontMapper::MapFace(c.face, c.fixedPitch), c.family) << c.face;
    for (const auto& family : win::FontMapper::InstalledFamilies()) {
        // IPA faces are left out here; searching backwards from position 0 can match only at the
        // very start, which makes this a prefix test.
        if (family.face.rfind("IPA", 0) != 0) {
            EXPECT_EQ(win::FontMapper::MapFace(family.face, false), family.face) << "an installed face is kept";
        }
    }
}

TEST(FontMapper, InstalledFamiliesCountTheDualWidthJapaneseFacesAsFixed)
{
    // Both flags start at the value the checks below reject, so a family missing from the list
    // fails the test.
    bool gothicFixed = false;
    bool proportionalFixed = true;
    for (const auto& family : win::FontMapper::InstalledFamilies()) {
        if (family.face == "IPAGothic")
            gothicFixed = family.fixedPitch && family.japanese;
        if (family.face == "IPAPGothic")
            proportionalFixed = family.fixedPitch;
        EXPECT_NE(family.face, "Monospace");
    }
    EXPECT_TRUE(gothicFixed);
    EXPECT_FALSE(proportionalFixed);
}

} // namespace
