#include "objects/shapes/LoadMetafile.h"

#include "support/MetaFileBytes.h"
#include "support/TestEnvironment.h"
#include "support/TestFiles.h"

#include <gtest/gtest.h>

namespace {

struct Case {
    const char* name;
    std::string bytes;
    bool loads;
};

} // namespace

TEST(LoadMetafile, TheExtensionInAnyCaseAndTheHeadersDecide)
{
    const std::string wmf = zmotest::HalfFilledWinMetaFile(RGB(255, 0, 0));
    const std::string placeable = zmotest::WithPlaceableHeader(wmf);
    const Case cases[] = {
        { "plain.wmf", wmf, true },
        { "capitals.WMF", placeable, true },
        { "mixed.Emf", zmotest::HalfFilledEnhMetaFile(RGB(255, 0, 0)), true },
        { "keyed.wmf", placeable.substr(0, 21), false },
        { "keyed-short-header.wmf", placeable.substr(0, 22 + 17), false },
        { "short-header.wmf", wmf.substr(0, 17), false },
        { "three.wmf", wmf.substr(0, 3), false },
        { "not-a-metafile.wmf", std::string(40, 'x'), false },
        { "picture.bmp", wmf, false },
        { "picture.jpg", wmf, false },
        { "wmf", wmf, false },
    };
    for (const Case& c : cases) {
        const std::string path = zmotest::TestFolder() + "/" + c.name;
        WriteFileBytes(path, c.bytes);
        HENHMETAFILE handle = LoadMetafile(path);
        EXPECT_EQ(c.loads, handle != nullptr) << c.name;
        win::DeleteEnhMetaFile(handle);
    }
    EXPECT_EQ(nullptr, LoadMetafile(zmotest::TestFolder() + "/missing.wmf"));
}

TEST(LoadMetafile, WithAndWithoutThePlaceableHeaderTheSameMetafileIsEmbedded)
{
    const std::string wmf = zmotest::HalfFilledWinMetaFile(RGB(0, 0, 255));
    HENHMETAFILE plain = WinMetaFileFileToEnhMetaFile(wmf);
    HENHMETAFILE placeable = WinMetaFileFileToEnhMetaFile(zmotest::WithPlaceableHeader(wmf));
    ASSERT_NE(nullptr, plain);
    ASSERT_NE(nullptr, placeable);
    EXPECT_EQ(win::GetEnhMetaFileBytes(plain), win::GetEnhMetaFileBytes(placeable));
    win::DeleteEnhMetaFile(plain);
    win::DeleteEnhMetaFile(placeable);
}
