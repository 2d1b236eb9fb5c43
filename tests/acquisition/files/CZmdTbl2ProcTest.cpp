#include "acquisition/files/CZmdTbl2Proc.h"
#include "acquisition/files/CZmDataFile.h"
#include "acquisition/record/CGetBuffer.h"
#include "core/IniFile.h"
#include "model/ScanChannels.h"

#include "CatalogueFolder.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdio>
#include <sys/stat.h>

using namespace catalogue_fixture;

namespace {

std::vector<std::string> NamesOf(const CZmdTbl2Proc::EntryList& list)
{
    std::vector<std::string> names;
    for (const CZmdTbl2Data& entry : list)
        names.push_back(entry.GetFileNameText());
    return names;
}

class CatalogueProcessorTest : public ::testing::Test {
protected:
    BOOL Update(CZmdTbl2Proc::EntryList& list, BOOL save = TRUE)
    {
        return processor.UpdateCatalogue(data.folder, list, processor.GetCataloguePath(data.folder), save);
    }

    CatalogueFolder data;
    CZmdTbl2Proc processor;
};

} // namespace

TEST_F(CatalogueProcessorTest, ListsUsableDataFilesWithTheFactsOfHeaderRecordsAndSettings)
{
    data.WriteSbd("a.SBD",
        SbdContent().WithSettings(ConditionSettings("条件A",
            "a\x02\x03"
            "b",
            "2", "x")));
    // Record times of this version count from the header's start time.
    data.WriteSbd("b.sbd", SbdContent().WithVersion(3000).WithTimes({ { 0, 500 }, { 5, 0 }, { 10, 0 } }));
    // Settings rewritten behind the records, shorter than the text in front.
    data.WriteSbd("c.SBD", SbdContent().WithTrailer("[1.基本条件]\r\nTitle=After\r\n"));
    data.WriteSbd("d.SBD", SbdContent().WithSettings("[2.Other]\r\nTitle=No condition\r\n"));

    data.WriteSbd("old.SBD", SbdContent().WithVersion(2999));
    data.WriteSbd("norecords.SBD", SbdContent().WithTimes({}));
    data.WriteSbd("zerotime.SBD", SbdContent().WithTimes({ { 0, 0 } }));
    data.WriteSbd("notrailer.SBD", SbdContent().WithTrailer(""));
    const std::string whole = SbdBytes({});
    data.Write("short.SBD", whole.substr(0, whole.size() - 3));
    data.Write("header.SBD", whole.substr(0, 20));
    data.Write("notes.txt", whole);
    ::mkdir(data.PathOf("folder.SBD").c_str(), 0700);

    CZmdTbl2Proc::EntryList list;
    processor.BuildCatalogue(data.folder, list, {});
    ASSERT_EQ(NamesOf(list), (std::vector<std::string> { "a.SBD", "b.sbd", "c.SBD", "d.SBD" }));

    const CZmdTbl2Data& a = list[0];
    EXPECT_EQ(a.FilePath, data.PathOf("a.SBD"));
    EXPECT_EQ(a.FileSize,
        static_cast<INT64>(SbdBytes(SbdContent().WithSettings(ConditionSettings("条件A",
                                        "a\x02\x03"
                                        "b",
                                        "2", "x")))
                               .size()));
    EXPECT_EQ(a.FileTimeM, kMay1Noon);
    EXPECT_GT(a.FileTimeC, 0);
    EXPECT_EQ(a.Condition, "条件A");
    EXPECT_EQ(a.Comment, "a b");
    EXPECT_EQ(a.ChNum, 2) << "a non-numeric count counts 0";
    EXPECT_EQ(a.StartTime, kMay1Noon * 1000);
    EXPECT_EQ(a.FirstTime, kMay1Noon * 1000);
    EXPECT_EQ(a.LastTime, (kMay1Noon + 1) * 1000 + 250);
    EXPECT_EQ(a.Version, 4102);
    EXPECT_EQ(a.RecSize, 12);
    EXPECT_EQ(a.RecNum, 2);
    EXPECT_TRUE(a.RelationFiles.empty());

    EXPECT_EQ(list[1].FirstTime, kMay1Noon * 1000 + 500);
    EXPECT_EQ(list[1].LastTime, kMay1Noon * 1000 + 10000);
    EXPECT_EQ(list[1].ChNum, 3);
    EXPECT_EQ(list[2].Condition, "After");
    EXPECT_EQ(list[3].Condition, "");
    EXPECT_EQ(list[3].ChNum, 0);
}

TEST_F(CatalogueProcessorTest, ReadsTheFileTheDataFileClassWrites)
{
    const auto condition = datafile_fixture::MakeCondition(2, 1, "記録");
    condition->Comment = "first\r\nsecond";
    const DispChannelList channels = datafile_fixture::MakeChannels({ { 2 }, { 0, 1 }, { 0 } });
    CZmDataFile file;
    const std::string path = data.PathOf("rec.SBD");
    ASSERT_TRUE(file.Open(path, CZmDataFile::kModeCreate, condition.get(), &channels));
    file.SetStartTime(kMay1Noon);
    CGetBuffer scan(ScanChannelsOf(channels));
    for (int i = 0; i < 3; ++i) {
        scan.SetTime(static_cast<int>(kMay1Noon) + i, 100 * i);
        ASSERT_GT(file.AppendRecord(scan, 0), 0);
    }
    ASSERT_TRUE(file.Close());

    CZmdTbl2Data entry;
    ASSERT_TRUE(processor.ReadFileInfoFromPath(path, entry));
    EXPECT_EQ(entry.Condition, "記録");
    EXPECT_EQ(entry.Comment, "first second");
    EXPECT_EQ(entry.ChNum, 3);
    EXPECT_EQ(entry.RecNum, 3);
    EXPECT_EQ(entry.RecSize, file.GetRecordSize());
    EXPECT_EQ(entry.FirstTime, kMay1Noon * 1000);
    EXPECT_EQ(entry.LastTime, (kMay1Noon + 2) * 1000 + 200);
    EXPECT_FALSE(processor.ReadFileInfoFromPath(data.PathOf("missing.SBD"), entry));
}

TEST_F(CatalogueProcessorTest, SavesTheCatalogueWithPathsRelativeToTheFolderAndReadsItBack)
{
    data.WriteSbd("a.SBD");
    data.WriteSbd("b.SBD", SbdContent().WithSettings(ConditionSettings("B")));
    CZmdTbl2Proc::EntryList list;
    ASSERT_TRUE(Update(list));
    ASSERT_EQ(list.size(), 2u);

    IniFile saved(processor.GetCataloguePath(data.folder));
    EXPECT_EQ(saved.GetString("1.Info", "Version"), "2.0");
    EXPECT_EQ(saved.GetInt("1.Info", "FileNum"), 2);
    EXPECT_EQ(saved.GetString("2.000000", "FilePath"), "a.SBD");
    EXPECT_EQ(saved.GetString("2.000001", "Condition"), "B");
    EXPECT_EQ(saved.GetString("2.000001", "StartTime"), std::to_string(kMay1Noon * 1000));
    EXPECT_EQ(saved.GetString("2.000001", "RecNum"), "2");
    EXPECT_EQ(saved.GetSections().size(), 3u) << "related files are not stored";

    CZmdTbl2Proc::EntryList read;
    ASSERT_TRUE(processor.ReadCatalogue2(processor.GetCataloguePath(data.folder), read, data.folder));
    ASSERT_EQ(read.size(), 2u);
    EXPECT_EQ(read[0].FilePath, data.PathOf("a.SBD"));
    EXPECT_EQ(read[1].LastTime, list[1].LastTime);
    EXPECT_EQ(read[1].FileTimeC, list[1].FileTimeC);

    struct Case {
        std::string path;
        std::string stored;
    };
    const std::string other = data.folder + "x";
    const Case cases[] = {
        { data.folder + "/sub/c.SBD", "sub/c.SBD" },
        { other + "/d.SBD", other + "/d.SBD" }, // a sibling folder whose name begins like this one
        { "/elsewhere/e.SBD", "/elsewhere/e.SBD" },
    };
    CZmdTbl2Proc::EntryList written(1);
    for (const Case& c : cases) {
        written[0].FilePath = c.path;
        ASSERT_TRUE(processor.WriteCatalogue2(data.PathOf("paths.dat"), written, data.folder));
        EXPECT_EQ(IniFile(data.PathOf("paths.dat")).GetString("2.000000", "FilePath"), c.stored);
        read.clear();
        ASSERT_TRUE(processor.ReadCatalogue2(data.PathOf("paths.dat"), read, data.folder + "/"));
        ASSERT_EQ(read.size(), 1u);
        EXPECT_EQ(read[0].FilePath, c.path);
    }
}

TEST_F(CatalogueProcessorTest, StoredCatalogueOfAnotherVersionOrWithoutPathsAddsNothing)
{
    const std::string path = data.PathOf("stored.dat");
    IniFile stored;
    stored.SetString("1.Info", "Version", "2.0");
    stored.SetInt("1.Info", "FileNum", 2000000000);
    stored.SetString("2.000000", "FilePath", "");
    stored.SetString("2.000001", "Comment", "no path");
    stored.SetString("2.000002", "FilePath", "win\\c.SBD");
    stored.SetString("2.0000003", "FilePath", "misnamed.SBD");
    ASSERT_TRUE(stored.Save(path));

    CZmdTbl2Proc::EntryList list(1);
    ASSERT_TRUE(processor.ReadCatalogue2(path, list, data.folder));
    ASSERT_EQ(list.size(), 2u) << "entries are appended; the huge count is not walked";
    EXPECT_EQ(list[1].FilePath, data.PathOf("win/c.SBD"));
    EXPECT_EQ(list[1].RecNum, 0);
    EXPECT_EQ(list[1].StartTime, 0);

    stored.SetString("1.Info", "Version", "2.00");
    ASSERT_TRUE(stored.Save(path));
    list.clear();
    EXPECT_TRUE(processor.ReadCatalogue2(path, list, data.folder));
    EXPECT_TRUE(list.empty());
    EXPECT_FALSE(processor.ReadCatalogue2(data.PathOf("missing.dat"), list, data.folder));
}

TEST_F(CatalogueProcessorTest, UpdateTakesOverUnchangedFilesAndRereadsChangedNewAndIncompleteOnes)
{
    data.WriteSbd("a.SBD");
    data.WriteSbd("b.SBD");
    data.WriteSbd("c.SBD");
    CZmdTbl2Proc::EntryList list;
    ASSERT_TRUE(Update(list));

    // Another program's facts for a.SBD are kept as long as the file is unchanged;
    // c.SBD's stored entry lacks its times and is read again.
    const std::string cataloguePath = processor.GetCataloguePath(data.folder);
    IniFile stored(cataloguePath);
    stored.SetString("2.000000", "Condition", "Stored");
    stored.SetString("2.000000", "FilePath", "A.sbd");
    stored.SetString("2.000002", "Condition", "Incomplete");
    stored.SetString("2.000002", "FirstTime", "0");
    ASSERT_TRUE(stored.Save(cataloguePath));

    data.WriteSbd("b.SBD", SbdContent().WithSettings(ConditionSettings("Replaced")), kMay1Noon + 60);
    data.WriteSbd("d.SBD", SbdContent().WithSettings(ConditionSettings("New")));
    std::remove(data.PathOf("c.SBD").c_str());
    data.WriteSbd("c2.SBD", SbdContent().WithSettings(ConditionSettings("Second")));

    ASSERT_TRUE(Update(list));
    ASSERT_EQ(NamesOf(list), (std::vector<std::string> { "a.SBD", "b.SBD", "c2.SBD", "d.SBD" }));
    EXPECT_EQ(list[0].Condition, "Stored") << "paths compare without case; the listed name is kept";
    EXPECT_EQ(list[1].Condition, "Replaced");
    EXPECT_EQ(list[1].FileTimeM, kMay1Noon + 60);
    EXPECT_EQ(list[2].Condition, "Second");
    EXPECT_EQ(list[3].Condition, "New");
    EXPECT_EQ(IniFile(cataloguePath).GetInt("1.Info", "FileNum"), 4);

    IniFile incomplete(cataloguePath);
    incomplete.SetString("2.000002", "Condition", "Incomplete");
    incomplete.SetString("2.000002", "RecNum", "0");
    ASSERT_TRUE(incomplete.Save(cataloguePath));
    ASSERT_TRUE(Update(list, FALSE));
    EXPECT_EQ(list[2].Condition, "Second");
    EXPECT_EQ(IniFile(cataloguePath).GetString("2.000002", "Condition"), "Incomplete") << "not saved";
}

TEST_F(CatalogueProcessorTest, FolderWithoutDataFilesDeletesTheStoredCatalogue)
{
    data.WriteSbd("a.SBD");
    CZmdTbl2Proc::EntryList list;
    ASSERT_TRUE(Update(list));
    struct stat info { };
    ASSERT_EQ(::stat(processor.GetCataloguePath(data.folder).c_str(), &info), 0);

    std::remove(data.PathOf("a.SBD").c_str());
    ASSERT_TRUE(Update(list));
    EXPECT_TRUE(list.empty());
    EXPECT_NE(::stat(processor.GetCataloguePath(data.folder).c_str(), &info), 0);

    data.Write("SbdTbl.dat", "");
    list.resize(3);
    EXPECT_FALSE(Update(list)) << "a stored catalogue that cannot be loaded stops the update";
    EXPECT_EQ(list.size(), 3u);
}

TEST_F(CatalogueProcessorTest, RelatedFilesAreTheOtherFilesBeginningWithTheDataFileTitle)
{
    data.WriteSbd("run.SBD");
    data.Write("run.ALM", "alarm", kMay1Noon + 5);
    data.Write("run-001.csv", "csv");
    data.WriteSbd("run2.SBD");
    data.Write("other.txt", "x");
    ::mkdir(data.PathOf("run_folder").c_str(), 0700);

    CZmdTbl2Proc::EntryList list;
    ASSERT_TRUE(Update(list));
    ASSERT_EQ(list.size(), 2u);
    EXPECT_TRUE(list[0].RelationFiles.empty());

    // Entries taken over from the stored catalogue get their related files too.
    EXPECT_EQ(processor.SetCollectRelated(1), 0);
    data.WriteSbd("run.SBD", SbdContent().WithSettings("garbage that is not read again"));
    ASSERT_TRUE(Update(list));
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0].Condition, "Cond");
    std::vector<std::string> related;
    for (const CZmdTbl2FileStatus& file : list[0].RelationFiles)
        related.push_back(file.GetFileNameText());
    EXPECT_EQ(related, (std::vector<std::string> { "run-001.csv", "run.ALM", "run2.SBD" }));
    EXPECT_EQ(list[0].RelationFiles[1].FileSize, 5);
    EXPECT_EQ(list[0].RelationFiles[1].FileTimeM, kMay1Noon + 5);
    EXPECT_TRUE(list[1].RelationFiles.empty());
    EXPECT_EQ(processor.SetCollectRelated(0), 1);
}

TEST_F(CatalogueProcessorTest, ExtraParametersAreReadFromTheirSectionAndStoredUnderExtKeys)
{
    data.WriteSbd("a.SBD",
        SbdContent().WithSettings(
            ConditionSettings("A") + "[9.Extra]\r\nLine=L2   \r\nPlant=East\r\n[9.Extra2]\r\nLine=No\r\n"));
    processor.SetExtParams({ "Line", "Missing" }, "9.Extra");
    CZmdTbl2Proc::EntryList list;
    ASSERT_TRUE(Update(list));
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0].GetExtValue("line"), "L2");
    EXPECT_EQ(list[0].GetExtValue("Missing"), "");
    EXPECT_EQ(IniFile(processor.GetCataloguePath(data.folder)).GetString("2.000000", "Ext.Line"), "L2");

    CZmdTbl2Proc copy;
    copy.CopySettings(processor);
    EXPECT_EQ(copy.GetExtSectionName(), "9.Extra");
    copy.SetExtParams({ "Title" }, "");
    CZmdTbl2Data entry;
    ASSERT_TRUE(copy.ReadFileInfoFromPath(data.PathOf("a.SBD"), entry));
    EXPECT_EQ(entry.GetExtValue("Title"), "A") << "without a section name they come from the condition section";
}

TEST(CatalogueSettingsFacts, ChannelCountsAtTheEndsOfTheRangeSaturate)
{
    const struct {
        const char* measured;
        const char* computed;
        int expected;
    } cases[] = { { "2147483647", "1", INT_MAX }, { "-2147483648", "-1", INT_MIN }, { "2", "1", 3 } };
    const CZmdTbl2Proc processor;
    for (const auto& c : cases) {
        CZmdTbl2Data entry;
        processor.ReadSettingsFacts(
            std::string("[1.基本条件]\r\nChannelMax=") + c.measured + "\r\nCalcChannelMax=" + c.computed + "\r\n",
            entry);
        EXPECT_EQ(entry.ChNum, c.expected) << c.measured << " + " << c.computed;
    }
}

TEST(CatalogueProcessorHook, InstalledFactoryCreatesEveryProcessorUntilReset)
{
    static int created = 0;
    SetCatalogueProcessorFactory([]() -> CZmdTbl2Proc* {
        ++created;
        return nullptr;
    });
    EXPECT_EQ(NewCatalogueProcessor(), nullptr);
    EXPECT_EQ(created, 1);
    SetCatalogueProcessorFactory(nullptr);
    const std::unique_ptr<CZmdTbl2Proc> standard(NewCatalogueProcessor());
    ASSERT_NE(standard, nullptr);
    EXPECT_EQ(standard->GetCatalogueFileName(), "SbdTbl.dat");
    EXPECT_EQ(standard->GetFilePattern(), "*.SBD");
    EXPECT_EQ(created, 1);
}
