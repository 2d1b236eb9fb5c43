/*
 * Checks that the pictures named by the objects of a layout file are collected into one list. The
 * layout is really loaded: the display object factory set by the fixture supplies an object for
 * each module section, and that object reads its names from the section. The names found are added
 * to the list of the caller, which stays untouched when the load fails.
 */
#include "app/shared/CLayoutPictureServices.h"

#include "core/IniFile.h"
#include "support/TestEnvironment.h"
#include "support/TestFiles.h"
#include "ui/frame/CDisplayObjectInfo.h"
#include "ui/frame/CPictureFileUser.h"
#include "ui/frame/DisplayObjectHook.h"
#include "ui/frame/LayoutHook.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// An object that names the pictures its layout section lists under "Picture".
class PictureObject : public CDisplayObjectInfo, public CPictureFileUser {
public:
    void Load(IniFile& store, const std::string& section) override
    {
        CDisplayObjectInfo::Load(store, section);
        store.GetStringList(section, "Picture", m_names);
    }
    std::vector<std::string> GetPictureNames() const override { return m_names; }

private:
    std::vector<std::string> m_names;
};

// Ignores the requested object name, so the names x and y in the layout text both give a
// PictureObject.
CDisplayObjectInfo* CreatePictureObject(const char*)
{
    return new PictureObject;
}

// Holds an empty name between two commas and names two.bmp in both modules, to cover skipped and
// repeated names.
const char kLayoutText[] = "[共通情報]\r\n"
                           "ModuleMax=2\r\n"
                           "[モジュール000-000]\r\n"
                           "ObjectName=x\r\n"
                           "Picture=one.bmp,,two.bmp\r\n"
                           "[モジュール000-001]\r\n"
                           "ObjectName=y\r\n"
                           "Picture=two.bmp,three.bmp\r\n";

class LayoutPictureList : public ::testing::Test {
protected:
    void SetUp() override { SetDisplayObjectFactory(CreatePictureObject); }
    void TearDown() override
    {
        // The factories are global, so they are reset to keep them out of later tests.
        SetDisplayObjectFactory(nullptr);
        SetLayoutFactory(nullptr);
    }

    std::string folder = zmotest::TestFolder();
    CLayoutPictureServices services;
};

TEST_F(LayoutPictureList, OnlyLayoutFilesThatLoadAreListed)
{
    // These files hold a valid layout, so only the name can be the reason for refusal: wrong or
    // missing extension, nothing before it, or capitals.
    for (const char* name : { "Plant.txt", "Plant", ".dpg", "Plant.DPG" })
        WriteFileBytes(folder + "/" + name, kLayoutText);
    for (const char* name : { "Plant.txt", "Plant", ".dpg", "Plant.DPG", "Missing.dpg", "Missing.dpe" }) {
        std::vector<std::string> names { "kept.bmp" };
        EXPECT_FALSE(services.ListLayoutPictures(folder + "/" + name, names)) << name;
        EXPECT_EQ(std::vector<std::string> { "kept.bmp" }, names) << name;
    }
}

TEST_F(LayoutPictureList, NamesAreAppendedOnceWithoutEmptyOnes)
{
    WriteFileBytes(folder + "/Plant.dpe", kLayoutText);
    // three.bmp is already listed and keeps its first place; the second module does not add it
    // again.
    std::vector<std::string> names { "three.bmp" };
    EXPECT_TRUE(services.ListLayoutPictures(folder + "/Plant.dpe", names));
    EXPECT_EQ((std::vector<std::string> { "three.bmp", "one.bmp", "two.bmp" }), names);
}

TEST_F(LayoutPictureList, NoLayoutToLoadIntoGivesFalse)
{
    WriteFileBytes(folder + "/Plant.dpg", kLayoutText);
    // The explicit return type is needed, since the lambda would otherwise return std::nullptr_t
    // instead of a layout pointer.
    SetLayoutFactory([]() -> CGraphLayout* { return nullptr; });
    std::vector<std::string> names;
    EXPECT_FALSE(services.ListLayoutPictures(folder + "/Plant.dpg", names));
    EXPECT_TRUE(names.empty());
}

} // namespace
