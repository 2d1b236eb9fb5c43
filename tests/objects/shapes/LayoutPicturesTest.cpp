#include "app/shared/CLayoutPictureServices.h"

#include "ShapeTestApp.h"
#include "objects/shapes/ShapeObjectTypes.h"
#include "support/TestEnvironment.h"
#include "support/TestFiles.h"
#include "ui/frame/CGraphLayout.h"
#include "ui/frame/DisplayObjectHook.h"
#include "win/io/FileSystem.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Two pages in the layout file format, with the separators of Windows: a
// picture, an animation with a gap and a repeated name, a button, a button
// whose event is gone (dropped on loading), then a picture without a file and
// an object of a type that is not made here.
const char kLayoutText[] = "[共通情報]\r\n"
                           "ModuleMax=4,2\r\n"
                           "[ページ情報_001]\r\n"
                           "PageTitle=One\r\n"
                           "[ページ情報_002]\r\n"
                           "PageTitle=Two\r\n"
                           "[モジュール000-000]\r\n"
                           "ObjectName=ビットマップ\r\n"
                           "Version=2.0\r\n"
                           "FileName=pics\\a.bmp\r\n"
                           "[モジュール000-001]\r\n"
                           "ObjectName=アニメーション表示\r\n"
                           "FileName0=b.jpg\r\n"
                           "FileName1=\r\n"
                           "FileName2=pics/a.bmp\r\n"
                           "FileName3=表\\c.wmf\r\n"
                           "[モジュール000-002]\r\n"
                           "ObjectName=ボタン\r\n"
                           "ButtonTitle=次ページ\r\n"
                           "BitmapFile=icons\\btn.bmp\r\n"
                           "[モジュール000-003]\r\n"
                           "ObjectName=ボタン\r\n"
                           "ButtonTitle=無い名前\r\n"
                           "BitmapFile=gone.bmp\r\n"
                           "[モジュール001-000]\r\n"
                           "ObjectName=ビットマップ\r\n"
                           "FileName=\r\n"
                           "[モジュール001-001]\r\n"
                           "ObjectName=直線\r\n"
                           "FileName=line.bmp\r\n";

class LayoutPictures : public ::testing::Test {
protected:
    void SetUp() override
    {
        RegisterShapeObjectTypes();
        SetDisplayObjectFactory(CreateDisplayObject);
        folder = zmotest::TestFolder() + "/layouts";
        ASSERT_TRUE(win::CreateFolders(folder));
    }
    void TearDown() override { SetDisplayObjectFactory(nullptr); }

    ShapeTestApp app;
    std::string folder;
    CLayoutPictureServices services;
};

TEST_F(LayoutPictures, ListsEveryPictureNameOnceInLayoutOrder)
{
    for (const char* extension : { ".dpg", ".dpe" }) {
        const std::string path = folder + "/Plant" + extension;
        WriteFileBytes(path, kLayoutText);
        std::vector<std::string> names { "b.jpg" };
        EXPECT_TRUE(services.ListLayoutPictures(path, names)) << extension;
        EXPECT_EQ((std::vector<std::string> { "b.jpg", "pics/a.bmp", "表/c.wmf", "icons/btn.bmp" }), names)
            << extension;
        win::DeleteFile(path);
    }
}

TEST_F(LayoutPictures, PageCopiesKeepThePictureNames)
{
    const std::string path = folder + "/Plant.dpg";
    WriteFileBytes(path, kLayoutText);
    CGraphLayout layout;
    layout.SetFolder(folder);
    ASSERT_TRUE(layout.LoadLayout("Plant", 0));
    ASSERT_EQ(3, layout.GetObjectCount(0));
    const CDisplayObjectPageInfo copy(*layout.GetPage(0));
    ASSERT_EQ(3, copy.GetObjectCount());
    for (int i = 0; i < copy.GetObjectCount(); ++i)
        EXPECT_EQ(zmotest::SavedText(*layout.GetObject(0, i)), zmotest::SavedText(*copy.GetObject(i))) << i;
}

} // namespace
