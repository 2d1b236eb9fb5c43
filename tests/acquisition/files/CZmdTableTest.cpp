#include "acquisition/files/CZmdTable.h"

#include "CatalogueFolder.h"
#include "core/IniFile.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using catalogue_fixture::CatalogueFolder;
using catalogue_fixture::ConditionSettings;
using catalogue_fixture::kMay1Noon;
using catalogue_fixture::SbdContent;

class ListCatalogueTest : public testing::Test {
protected:
    void SetUp() override
    {
        data.WriteSbd("A.SBD", SbdContent().WithSettings(ConditionSettings("甲")));
        data.WriteSbd("B.SBD", SbdContent().WithSettings(ConditionSettings("乙")));
        data.Write("A.csv", "1");
        data.Write("A_2.txt", "2");
        data.Write("notes.txt", "3");
    }

    static std::vector<std::string> Names(const CZmdTable::EntryList& list)
    {
        std::vector<std::string> names;
        for (const CZmdFindData& entry : list)
            names.push_back(entry.GetFileNameText());
        return names;
    }

    static std::vector<std::string> Sorted(std::vector<std::string> names)
    {
        std::sort(names.begin(), names.end());
        return names;
    }

    CatalogueFolder data;
    CZmdTable table;
};

TEST_F(ListCatalogueTest, ListsTheDataFilesOfTheFolder)
{
    CZmdTable::EntryList list;
    EXPECT_EQ(table.ListDataFiles(data.folder, list), 2);
    EXPECT_EQ(Sorted(Names(list)), (std::vector<std::string> { "A.SBD", "B.SBD" }));
    EXPECT_EQ(list[0].GetFolderText(), data.folder);
    EXPECT_EQ(list[0].LastWriteTime, kMay1Noon);
    CatalogueFolder empty("empty");
    EXPECT_EQ(table.ListDataFiles(empty.folder, list), 0);
}

TEST_F(ListCatalogueTest, WritesAndReadsBackRecordsWithSeveralRelatedFiles)
{
    CZmdTable::EntryList list;
    table.Refresh(data.folder, list);
    ASSERT_EQ(list.size(), 2u);
    ASSERT_TRUE(table.WriteCatalogue(data.folder, list));

    IniFile ini;
    ASSERT_TRUE(ini.Load(data.PathOf("SbdList.tbl")));
    EXPECT_EQ(ini.GetInt("1.Info", "Size"), 2);
    const std::string first = list[0].GetFileNameText() == "A.SBD" ? "2.File000001" : "2.File000002";
    EXPECT_EQ(ini.GetString(first, "FilePath"), "A.SBD") << "relative to the folder";
    EXPECT_EQ(ini.GetInt(first, "RelationFilesSize"), 2);

    CZmdTable::EntryList back;
    ASSERT_TRUE(table.ReadCatalogue(data.folder, back));
    ASSERT_EQ(back.size(), 2u);
    for (std::size_t i = 0; i < back.size(); ++i) {
        EXPECT_EQ(back[i].FilePath, list[i].FilePath);
        EXPECT_EQ(back[i].Condition, list[i].Condition);
        EXPECT_EQ(back[i].DataVersion, list[i].DataVersion);
        EXPECT_EQ(back[i].LastWriteTime, list[i].LastWriteTime);
        ASSERT_EQ(back[i].RelationFiles.size(), list[i].RelationFiles.size());
        for (std::size_t r = 0; r < back[i].RelationFiles.size(); ++r) {
            EXPECT_EQ(back[i].RelationFiles[r].GetPath(), list[i].RelationFiles[r].GetPath());
            EXPECT_EQ(back[i].RelationFiles[r].Status.Size, 1) << "the status read again";
        }
    }
}

TEST_F(ListCatalogueTest, RefreshTakesUnchangedFilesFromTheListAndRereadsChangedOnes)
{
    CZmdTable::EntryList list;
    table.Refresh(data.folder, list);
    for (CZmdFindData& entry : list)
        entry.Condition = "stored";
    ASSERT_TRUE(table.WriteCatalogue(data.folder, list));
    CatalogueFolder::SetModified(data.PathOf("B.SBD"), kMay1Noon + 60);
    data.Write("C.SBD", "unreadable");

    CZmdTable::EntryList again;
    table.Refresh(data.folder, again);
    ASSERT_EQ(Sorted(Names(again)), (std::vector<std::string> { "A.SBD", "B.SBD" })) << "the unreadable one dropped";
    for (const CZmdFindData& entry : again)
        EXPECT_EQ(entry.Condition, entry.GetFileNameText() == "A.SBD" ? "stored" : "乙") << entry.FilePath;
    IniFile ini;
    ASSERT_TRUE(ini.Load(data.PathOf("SbdList.tbl")));
    EXPECT_EQ(ini.GetInt("1.Info", "Size"), 2) << "the refresh writes nothing";
}

CZmdFindData Record(
    const char* path, INT64 start, int startMs, INT64 last, const char* condition, INT64 size, const char* comment)
{
    CZmdFindData entry;
    entry.FilePath = path;
    entry.StartTimeSec = start;
    entry.StartTimeMil = static_cast<std::int16_t>(startMs);
    entry.LastTimeSec = last;
    entry.Condition = condition;
    entry.FileSize = size;
    entry.Comment = comment;
    return entry;
}

TEST(ListCatalogueSort, EachKeyOrdersAndDescendingReverses)
{
    const CZmdTable::EntryList records {
        Record("/d/b", 10, 500, 30, "y", 300, "Beta"),
        Record("/d/A", 10, 500, 20, "X", 100, "gamma"),
        Record("/d/c", 5, 0, 40, "z", 200, "alpha"),
    };
    struct Case {
        int key;
        std::vector<std::string> ascending;
    };
    for (const Case& c : {
             Case { 0, { "/d/A", "/d/b", "/d/c" } },
             Case { 1, { "/d/c", "/d/A", "/d/b" } },
             Case { 2, { "/d/A", "/d/b", "/d/c" } },
             Case { 3, { "/d/A", "/d/c", "/d/b" } },
             Case { 4, { "/d/c", "/d/b", "/d/A" } },
             Case { 5, { "/d/c", "/d/A", "/d/b" } },
         }) {
        CZmdTable table;
        CZmdTable::EntryList list = records;
        table.Sort(list, c.key, FALSE);
        std::vector<std::string> paths;
        for (const CZmdFindData& entry : list)
            paths.push_back(entry.FilePath);
        EXPECT_EQ(paths, c.ascending) << "key " << c.key;
        table.Sort(list, c.key, TRUE);
        paths.clear();
        for (const CZmdFindData& entry : list)
            paths.push_back(entry.FilePath);
        std::reverse(paths.begin(), paths.end());
        EXPECT_EQ(paths, c.ascending) << "key " << c.key << " descending";
    }
    EXPECT_EQ(CZmdTable::CompareEntries(records[0], records[1], 9), 0);
}

TEST(ListCatalogueSort, ReverseAndPathJoining)
{
    CZmdTable table;
    CZmdTable::EntryList list { Record("/1", 0, 0, 0, "", 0, ""), Record("/2", 0, 0, 0, "", 0, "") };
    table.Reverse(list);
    EXPECT_EQ(list[0].FilePath, "/2");
    EXPECT_EQ(CZmdTable::JoinPath("a.SBD", "/data/"), "/data/a.SBD");
    EXPECT_EQ(CZmdTable::JoinPath("/x/a.SBD", "/data"), "/x/a.SBD");
    EXPECT_EQ(CZmdTable::JoinPath("C:/a.SBD", "/data"), "C:/a.SBD");
    EXPECT_EQ(CZmdTable::JoinPath("", "/data"), "");
    EXPECT_FALSE(CZmdTable::IsAbsolutePath("a/b"));
}

} // namespace
