/*
 * Checks pixel access inside and just outside an image, and saving as PNG.
 */
#include "win/painting/Image.h"

#include "support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

TEST(Image, PixelsReadBackAndOutsideIsInvalid)
{
    win::Image image(4, 3, RGB(10, 20, 30));
    image.SetPixel(1, 2, RGB(200, 100, 50));
    EXPECT_EQ(image.GetPixel(0, 0), RGB(10, 20, 30));
    EXPECT_EQ(image.GetPixel(1, 2), RGB(200, 100, 50));
    // The width is 4, so column 3 is the last valid one.
    EXPECT_EQ(image.GetPixel(4, 0), win::CLR_INVALID);
    EXPECT_EQ(image.GetPixel(0, -1), win::CLR_INVALID);
}

TEST(Image, SavesPng)
{
    win::Image image(8, 8, RGB(0, 0, 255));
    const std::string path = zmotest::TestFolder() + "/out.png";
    // Must succeed first, because file_size throws when the file does not exist.
    ASSERT_TRUE(image.SavePng(path));
    EXPECT_GT(std::filesystem::file_size(path), 0u);
    EXPECT_FALSE(win::Image().SavePng(path));
}

} // namespace
