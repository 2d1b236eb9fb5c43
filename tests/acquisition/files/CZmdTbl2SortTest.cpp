#include "acquisition/files/CZmdTbl2Sort.h"
#include "acquisition/files/CZmdTbl2PtrSort.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

CZmdTbl2Data Entry(const std::string& path, INT64 start, const std::string& condition, const std::string& extra = "")
{
    CZmdTbl2Data entry;
    entry.FilePath = path;
    entry.StartTime = start;
    entry.Condition = condition;
    if (!extra.empty())
        entry.ExtParams.emplace_back("Line", extra);
    return entry;
}

std::vector<std::string> PathsOf(const std::vector<CZmdTbl2Data>& entries)
{
    std::vector<std::string> paths;
    for (const CZmdTbl2Data& entry : entries)
        paths.push_back(entry.FilePath);
    return paths;
}

} // namespace

TEST(CatalogueSort, KeysDecideInTheirOrderEachAscendingOrDescending)
{
    std::vector<CZmdTbl2Data> entries { Entry("b", 2000, "beta", "x"), Entry("A", 1000, "Alpha", "Y"),
        Entry("c", 3000, "ALPHA"), Entry("a2", 2000, "Beta", "y") };

    std::sort(entries.begin(), entries.end(), CZmdTbl2Sort());
    EXPECT_EQ(PathsOf(entries), (std::vector<std::string> { "c", "b", "a2", "A" })) << "newest start first";

    using Key = CZmdTbl2Sort::SortKey;
    std::sort(entries.begin(), entries.end(),
        CZmdTbl2Sort(std::vector<Key> { { CZmdTbl2Sort::kCondition, 0 }, { CZmdTbl2Sort::kFilePath, 1 } }));
    EXPECT_EQ(PathsOf(entries), (std::vector<std::string> { "c", "A", "b", "a2" })) << "texts ignore case";

    const CZmdTbl2Sort byExtra(CZmdTbl2Sort::kFirstExtParam, FALSE);
    EXPECT_TRUE(byExtra.Less(entries[2], entries[3]));
    EXPECT_FALSE(byExtra.Less(entries[3], entries[2]));
    EXPECT_FALSE(byExtra.Less(entries[0], entries[2])) << "an entry without the parameter compares equal";
    EXPECT_EQ(CZmdTbl2Sort(CZmdTbl2Sort::kFirstExtParam + 1, FALSE).Compare(31, entries[2], entries[3]), 0);
    EXPECT_EQ(CZmdTbl2Sort(13, FALSE).Compare(13, entries[0], entries[1]), 0) << "unknown keys compare nothing";
    EXPECT_FALSE(CBaseSortT<CZmdTbl2Data>().Less(entries[0], entries[1]));
}

TEST(CatalogueSort, PointerSortOrdersReferencesToEntries)
{
    const std::vector<CZmdTbl2Data> entries { Entry("late", 3000, ""), Entry("early", 1000, ""),
        Entry("middle", 2000, "") };
    std::vector<const CZmdTbl2Data*> pointers { &entries[0], &entries[1], &entries[2] };
    std::sort(pointers.begin(), pointers.end(), CZmdTbl2PtrSort(CZmdTbl2Sort::kStartTime, FALSE));
    EXPECT_EQ(pointers[0]->FilePath, "early");
    EXPECT_EQ(pointers[2]->FilePath, "late");
    EXPECT_TRUE(CZmdTbl2PtrSort().LessByPointer(&entries[0], &entries[1])) << "default: newest first";
}
