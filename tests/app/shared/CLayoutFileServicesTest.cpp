/*
 * Checks the clean-up of files that belong to layouts. Pictures in the Clip folder go when their
 * name starts with $ and no layout file mentions them; Mollier data files go when their name is
 * not in the list handed over. Each test builds real files in the test folder, runs the clean-up
 * and looks at what is left.
 */
#include "app/shared/CLayoutFileServices.h"

#include "support/TestEnvironment.h"
#include "support/TestFiles.h"
#include "win/io/FileSystem.h"

#include <gtest/gtest.h>

#include <string>

namespace {

class LayoutFiles : public ::testing::Test {
protected:
    void SetUp() override
    {
        folder = zmotest::TestFolder();
        ASSERT_TRUE(win::CreateFolders(folder + "/Clip"));
    }

    std::string folder;
    // Calls TestFolder() itself, because the member folder is still empty when the services are
    // constructed and is set only in SetUp.
    CLayoutFileServices services { zmotest::TestFolder() };
};

TEST_F(LayoutFiles, ClipFolderKeepsEveryPictureAnyLayoutNames)
{
    WriteFileBytes(folder + "/First.dpg", "[x]\r\nPicture=$pic1.bmp\r\n");
    WriteFileBytes(folder + "/Second.dpe", "[y]\r\nPicture=Clip/$pic2.bmp\r\n");
    // The length 25 is needed to get past the NUL, where the string constructor would otherwise
    // stop. The name behind the NUL does not count as a reference, so $pic3.bmp is deleted.
    WriteFileBytes(folder + "/Third.dpg", std::string("[z]\r\n\0Picture=$pic3.bmp\r\n", 25));
    WriteFileBytes(folder + "/Notes.txt", "$pic4.bmp");
    for (const char* name : { "$pic1.bmp", "$pic2.bmp", "$pic3.bmp", "$pic4.bmp", "plain.bmp" })
        WriteFileBytes(folder + "/Clip/" + name, "BM");
    // Has the $ prefix but lies outside Clip, so it must stay.
    WriteFileBytes(folder + "/$pic5.bmp", "BM");
    ASSERT_TRUE(win::CreateFolders(folder + "/Clip/$folder"));

    EXPECT_TRUE(services.IsReferencedByLayout("$pic2.bmp"));
    EXPECT_FALSE(services.IsReferencedByLayout("$pic3.bmp"));
    services.ClearClipFolder();

    EXPECT_TRUE(win::FileExists(folder + "/Clip/$pic1.bmp"));
    EXPECT_TRUE(win::FileExists(folder + "/Clip/$pic2.bmp"));
    EXPECT_FALSE(win::FileExists(folder + "/Clip/$pic3.bmp"));
    EXPECT_FALSE(win::FileExists(folder + "/Clip/$pic4.bmp"));
    EXPECT_TRUE(win::FileExists(folder + "/Clip/plain.bmp"));
    EXPECT_TRUE(win::FileExists(folder + "/$pic5.bmp"));
    EXPECT_TRUE(win::FolderExists(folder + "/Clip/$folder"));
}

TEST_F(LayoutFiles, MollierCleanUpMatchesWholeNames)
{
    for (const char* name :
        { "Main_MolA.dat", "Main_MolAB.dat", "main_molb.DAT", "Main_MolView1.dat", "Other_MolA.dat", "Main_MolC.txt" })
        WriteFileBytes(folder + "/" + name, "x");
    // A and B keep their files whatever the case of the file name. The empty name matches nothing,
    // so it does not save Main_MolAB.dat either.
    services.DeleteUnusedMollierFiles("Main", { "A", "B", "" });

    EXPECT_TRUE(win::FileExists(folder + "/Main_MolA.dat"));
    EXPECT_FALSE(win::FileExists(folder + "/Main_MolAB.dat"));
    EXPECT_TRUE(win::FileExists(folder + "/main_molb.DAT"));
    EXPECT_TRUE(win::FileExists(folder + "/Main_MolView1.dat"));
    EXPECT_TRUE(win::FileExists(folder + "/Other_MolA.dat"));
    EXPECT_TRUE(win::FileExists(folder + "/Main_MolC.txt"));

    // With no names left the file of A goes too, but the MolView file still stays.
    services.DeleteUnusedMollierFiles("Main", {});
    EXPECT_FALSE(win::FileExists(folder + "/Main_MolA.dat"));
    EXPECT_TRUE(win::FileExists(folder + "/Main_MolView1.dat"));
}

TEST_F(LayoutFiles, MollierCleanUpStaysInTheProgramFolder)
{
    ASSERT_TRUE(win::CreateFolders(folder + "/sub"));
    WriteFileBytes(folder + "/sub/x_MolA.dat", "x");
    CLayoutFileServices inner(folder + "/sub/inner");
    ASSERT_TRUE(win::CreateFolders(folder + "/sub/inner"));
    // Joined to the program folder, this name would lead to sub/x_MolA.dat, one level above it.
    inner.DeleteUnusedMollierFiles("../x", {});
    EXPECT_TRUE(win::FileExists(folder + "/sub/x_MolA.dat"));
}

} // namespace
