#include "acquisition/files/CZmdTbl2Data.h"
#include "acquisition/record/OwningBuffer.h"

#include "support/DataFileFixture.h"

#include <gtest/gtest.h>

#include <string>

using datafile_fixture::Bytes;

namespace {

Bytes& PutText(Bytes& bytes, const std::string& text)
{
    return bytes.I32(static_cast<std::int64_t>(text.size())).Text(text);
}

CZmdTbl2Data SampleEntry()
{
    CZmdTbl2Data entry;
    entry.FilePath = "/data/計測.SBD";
    entry.FileSize = 0x0102030405060708LL;
    entry.FileTimeM = 1714532400;
    entry.FileTimeC = 1714532300;
    entry.Condition = "条件";
    entry.StartTime = 1714532400000LL;
    entry.FirstTime = 1714532400500LL;
    entry.LastTime = 1714532410000LL;
    entry.Comment = "a b";
    entry.Version = 4102;
    entry.ChNum = 5;
    entry.RecSize = 25;
    entry.RecNum = 11;
    CZmdTbl2FileStatus related;
    related.FilePath = "/data/計測.ALM";
    related.FileSize = 7;
    related.FileTimeM = 3;
    related.FileTimeC = 2;
    entry.RelationFiles.push_back(related);
    entry.ExtParams.emplace_back("Key", "Value");
    return entry;
}

// The packed form written field by field from the record layout.
std::string SampleEntryBytes()
{
    Bytes b;
    PutText(b, "/data/計測.SBD").Put<std::int64_t>(0x0102030405060708LL).Put<std::int64_t>(1714532400);
    b.Put<std::int64_t>(1714532300);
    PutText(b, "条件").Put<std::int64_t>(1714532400000LL).Put<std::int64_t>(1714532400500LL);
    b.Put<std::int64_t>(1714532410000LL);
    PutText(b, "a b").I16(4102).I32(5).I32(25).I32(11);
    b.I32(1);
    PutText(b, "/data/計測.ALM").Put<std::int64_t>(7).Put<std::int64_t>(3).Put<std::int64_t>(2);
    b.I32(1);
    PutText(b, "Key");
    PutText(b, "Value");
    return b.data;
}

std::string PackedBytes(const CZmdTbl2FileStatus& record)
{
    int length = -1;
    const OwningBuffer block(record.Pack(length));
    if (!block.GetHeldPointer())
        return "no block";
    return std::string(reinterpret_cast<const char*>(block.GetHeldPointer()), static_cast<std::size_t>(length));
}

const BYTE* Raw(const std::string& bytes)
{
    return reinterpret_cast<const BYTE*>(bytes.data());
}

} // namespace

TEST(CatalogueEntryPacking, EntryPacksFieldByFieldAndUnpacksToTheSameEntry)
{
    const CZmdTbl2Data entry = SampleEntry();
    const std::string expected = SampleEntryBytes();
    EXPECT_EQ(entry.GetPackedSize(), static_cast<int>(expected.size()));
    EXPECT_EQ(PackedBytes(entry), expected);

    CZmdTbl2Data read;
    read.RelationFiles.resize(3);
    ASSERT_TRUE(read.Unpack(Raw(expected), static_cast<int>(expected.size())));
    EXPECT_EQ(PackedBytes(read), expected) << "lists are emptied before their elements are read";
    EXPECT_EQ(read.GetStartTime(), 1714532400);
    EXPECT_EQ(read.GetFirstTimeMs(), 500);
    EXPECT_EQ(read.GetExtValue("KEY"), "Value");
    EXPECT_EQ(read.GetExtValue("Other"), "");
}

TEST(CatalogueEntryPacking, TruncatedOrLyingBlocksAreRefused)
{
    const std::string whole = SampleEntryBytes();
    for (std::size_t length = 0; length < whole.size(); ++length) {
        CZmdTbl2Data read;
        EXPECT_FALSE(read.Unpack(Raw(whole), static_cast<int>(length))) << length;
    }

    // The path's count claims more bytes than the block holds.
    std::string lyingText = whole;
    lyingText[3] = 0x7F;
    CZmdTbl2Data read;
    EXPECT_FALSE(read.Unpack(Raw(lyingText), static_cast<int>(lyingText.size())));

    // A related-file count of two billion is refused before anything is reserved.
    const CZmdTbl2Data entry = SampleEntry();
    const std::size_t relationCount
        = whole.size() - (4 + entry.RelationFiles[0].GetPackedSize()) - (4 + entry.ExtParams[0].GetPackedSize());
    std::string lyingList = whole;
    lyingList.replace(relationCount, 4, std::string("\x00\x00\x00\x78", 4));
    EXPECT_FALSE(read.Unpack(Raw(lyingList), static_cast<int>(lyingList.size())));
    std::string negativeList = whole;
    negativeList.replace(relationCount, 4, std::string("\xFF\xFF\xFF\xFF", 4));
    EXPECT_FALSE(read.Unpack(Raw(negativeList), static_cast<int>(negativeList.size())));
}

TEST(CatalogueEntryPacking, TextStopsAtItsFirstZeroByte)
{
    Bytes b;
    PutText(b, std::string("ab\0cd", 5)).Put<std::int64_t>(1).Put<std::int64_t>(2).Put<std::int64_t>(3);
    CZmdTbl2FileStatus status;
    ASSERT_TRUE(status.Unpack(Raw(b.data), static_cast<int>(b.data.size())));
    EXPECT_EQ(status.FilePath, "ab");
    EXPECT_EQ(status.FileTimeC, 3);
}
