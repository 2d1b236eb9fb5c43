#include "acquisition/files/CZmdFindData.h"

#include "CatalogueFolder.h"
#include "acquisition/files/CZmDataFile.h"
#include "win/io/FileSystem.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace {

using catalogue_fixture::CatalogueFolder;
using catalogue_fixture::ConditionSettings;
using catalogue_fixture::kMay1Noon;
using catalogue_fixture::SbdContent;

class FindDataTest : public testing::Test {
protected:
    void SetUp() override
    {
        data.WriteSbd("Run.SBD",
            SbdContent()
                .WithSettings(ConditionSettings("温度試験", "first"))
                .WithTimes({ { kMay1Noon + 5, 120 }, { kMay1Noon + 6, 0 }, { kMay1Noon + 9, 750 } }));
        data.Write("Run.csv", "a,b\r\n");
        data.Write("Run_alarm.txt", "x");
        data.Write("Other.txt", "y");
        ::mkdir(data.PathOf("RunFolder").c_str(), 0700);
    }

    static std::vector<std::string> Names(const std::vector<CFileStatData>& files)
    {
        std::vector<std::string> names;
        for (const CFileStatData& file : files)
            names.push_back(file.GetFileNameText());
        std::sort(names.begin(), names.end());
        return names;
    }

    CatalogueFolder data;
};

TEST_F(FindDataTest, ReadsTheDataFileFactsAndItsRelatedFiles)
{
    CZmdFindData found;
    ASSERT_TRUE(found.SetFromPath(data.PathOf("Run.SBD")));
    EXPECT_EQ(found.Condition, "温度試験");
    EXPECT_EQ(found.StartTimeSec, kMay1Noon + 5);
    EXPECT_EQ(found.StartTimeMil, 120);
    EXPECT_EQ(found.LastTimeSec, kMay1Noon + 9);
    EXPECT_EQ(found.LastTimeMil, 750);
    EXPECT_EQ(found.DataVersion, 4102);
    EXPECT_EQ(found.LastWriteTime, kMay1Noon);
    EXPECT_GT(found.FileSize, 0);
    EXPECT_EQ(Names(found.RelationFiles), (std::vector<std::string> { "Run.csv", "Run_alarm.txt" }))
        << "neither the data file, the folder nor other names";
    EXPECT_EQ(found.GetTitleText(), "Run");
    EXPECT_EQ(found.GetExtensionText(), "SBD");
    EXPECT_EQ(found.GetFolderText(), data.folder);
}

TEST_F(FindDataTest, MissingOrUnreadableFilesAreRefused)
{
    data.Write("Broken.SBD", "not a data file");
    CZmdFindData found;
    EXPECT_FALSE(found.SetFromPath(data.PathOf("Missing.SBD")));
    EXPECT_FALSE(found.SetFromPath(data.PathOf("Broken.SBD")));
}

TEST_F(FindDataTest, PacksEveryFieldAndReadsItBack)
{
    CZmdFindData found;
    ASSERT_TRUE(found.SetFromPath(data.PathOf("Run.SBD")));
    found.Comment = "備考";
    int length = 0;
    const std::unique_ptr<BYTE[]> block(found.Pack(length));
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(length, found.GetPackedSize());
    CZmdFindData back;
    ASSERT_TRUE(back.Unpack(block.get(), length));
    EXPECT_EQ(back.FilePath, found.FilePath);
    EXPECT_EQ(back.Condition, found.Condition);
    EXPECT_EQ(back.Comment, "備考");
    EXPECT_EQ(back.LastTimeMil, 750);
    EXPECT_EQ(back.DataVersion, 4102);
    EXPECT_EQ(Names(back.RelationFiles), Names(found.RelationFiles));
    EXPECT_FALSE(CZmdFindData().Unpack(block.get(), length - 1)) << "a cut block";
}

// A data file whose comment runs over several lines.
class MultiLineCommentFile : public CZmDataFile {
public:
    std::string GetComment() const override { return "line 1\r\nline 2\r\n\r\nend"; }
};

CZmDataFile* NewMultiLineCommentFile()
{
    return new MultiLineCommentFile;
}

TEST_F(FindDataTest, EachLineBreakOfTheCommentBecomesOneBlank)
{
    SetDataFileFactory(NewMultiLineCommentFile);
    CZmdFindData found;
    const BOOL read = found.SetFromPath(data.PathOf("Run.SBD"));
    SetDataFileFactory(nullptr);
    ASSERT_TRUE(read);
    EXPECT_EQ(found.Comment, "line 1 line 2  end");
}

TEST(FindData, SameMeansThePathIgnoringCaseAndTheLastWriteTime)
{
    CZmdFindData a;
    a.FilePath = "/d/Run.SBD";
    a.LastWriteTime = 10;
    CZmdFindData b = a;
    b.FilePath = "/d/run.sbd";
    EXPECT_TRUE(a.IsSame(b));
    b.LastWriteTime = 11;
    EXPECT_TRUE(a.IsDifferent(b));
}

TEST(FindData, SizeTextIsScaledWithTwoDecimals)
{
    CZmdFindData found;
    found.FileSize = 1536;
    EXPECT_EQ(found.GetSizeText(), "1.50 KB");
}

} // namespace
