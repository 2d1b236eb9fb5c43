#include "objects/shapes/PicturePaths.h"

#include "PictureTestApp.h"

#include <gtest/gtest.h>

#include <cctype>

TEST(PicturePaths, NamesAreRelativeToTheDataFolderUnlessAbsoluteOrOnADrive)
{
    PictureTestApp app;
    const std::string& data = app.dataFolder;
    EXPECT_EQ(data + "/Clip/$Bmp1.bmp", GetPictureFullPath("Clip/$Bmp1.bmp"));
    EXPECT_EQ("/srv/pictures/a.png", GetPictureFullPath("/srv/pictures/a.png"));
    EXPECT_EQ("D:/a.png", GetPictureFullPath("D:/a.png"));

    std::string upper = data;
    for (char& c : upper)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    EXPECT_EQ("sub/a.png", GetPictureRelativePath(upper + "/sub/a.png")) << "the folder without regard to case";
    EXPECT_EQ(data + "X/a.png", GetPictureRelativePath(data + "X/a.png")) << "a sibling whose name begins alike";
    EXPECT_EQ("/elsewhere/a.png", GetPictureRelativePath("/elsewhere/a.png"));
}

TEST(PicturePaths, APastedNameLiesDirectlyInTheClipFolder)
{
    for (const char* name : { "Clip/$Bmp1.bmp", "Clip/$Meta20.emf" })
        EXPECT_TRUE(IsPastedPictureName(name)) << name;
    for (const char* name : { "Clip/Bmp1.bmp", "Clip/$../x.bmp", "Clip/$a/b.bmp", "clip/$Bmp1.bmp", "/abs/Clip/$x" })
        EXPECT_FALSE(IsPastedPictureName(name)) << name;
}
