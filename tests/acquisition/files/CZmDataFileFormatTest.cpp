#include "acquisition/files/CDataMem.h"
#include "acquisition/files/CZmDataFile.h"
#include "acquisition/record/CGetBuffer.h"
#include "core/TextUtility.h"
#include "model/ListSizeCheck.h"
#include "model/ScanChannels.h"
#include "support/TestFolderFile.h"

#include "support/ChildProcess.h"
#include "support/DataFileFixture.h"
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sys/resource.h>
#include <unistd.h>

using namespace datafile_fixture;

namespace {

constexpr std::int64_t kFormatMay1Noon = 1714532400; // 2024-05-01 12:00:00 in JST

// Five channels: code 0 with one decimal, code 35, two bits of logger 1 and one bit of logger 2.
std::string FiveChannelSettings(const std::string& title)
{
    std::string text = "[1.基本条件]\r\nFileVersion=4.1.0.2\r\nTitle=" + title
        + "\r\nChannelMax=4\r\nCalcChannelMax=1\r\nInterval=1000\r\n";
    const char* channels[]
        = { "DataType=0\r\nGetFloatingPoint=1\r\nLoggerNo=1\r\n", "DataType=35\r\nGetFloatingPoint=0\r\nLoggerNo=1\r\n",
              "DataType=8\r\nLoggerNo=1\r\n", "DataType=8\r\nLoggerNo=1\r\n", "DataType=8\r\nLoggerNo=2\r\n" };
    for (int i = 0; i < 5; ++i)
        text += FormatText("[3.チャネル設定_%04d]\r\nTitle=%s%d\r\n", i + 1, title.c_str(), i + 1) + channels[i];
    return text + "[4.演算式]\r\nFormulaMax=1\r\n0000Formula=CH1*2\r\n";
}

// Values at offsets 0 (2 bytes), 2 (8 + status byte), 11 (bits 0 and 1), 13 (bit 0): 25-byte records.
std::string FiveChannelRecord(
    std::int64_t seconds, int ms, std::uint32_t status, int raw0, double value1, int bits1, int bits2)
{
    return RecordHead(seconds, ms, status) + Bytes().I16(raw0).F64(value1).I8(7).I16(bits1).I16(bits2).data;
}

std::string TrailerFixture(int version = 4102)
{
    const std::string front = FiveChannelSettings("Old");
    HeaderFields header;
    header.version = version;
    header.dataOffset = 28 + static_cast<int>(front.size());
    header.recordSize = 25;
    header.settingsLocation = 1;
    header.recordCount = 2;
    return HeaderBytes(header) + front + FiveChannelRecord(kFormatMay1Noon, 0, 0, 123, 2.5, 0b10, 1)
        + FiveChannelRecord(kFormatMay1Noon + 1, 500, 0x8000, 0x8001, -1.25, 0b01, 0) + FiveChannelSettings("New");
}

} // namespace

TEST(DataFileFormat, ReadsCurrentFileWithSettingsBehindRecordsAndBitRuns)
{
    const std::string path = zmotest::TestFolderFile("trailer.SBD");
    WriteFileBytes(path, TrailerFixture());
    CZmDataFile file;
    ASSERT_TRUE(file.Open(path, CZmDataFile::kModeRead));
    EXPECT_EQ(file.GetCondition()->Title, "New");
    EXPECT_EQ(file.GetChannel(4)->Title, "New5");
    ASSERT_EQ(file.GetFormulaList(), std::vector<std::string> { "CH1*2" });
    EXPECT_TRUE(file.IsSettingsAfterRecords());
    EXPECT_EQ(file.GetStartTime(), kFormatMay1Noon);
    EXPECT_EQ(file.GetRecordCount(), 2);

    CGetBuffer scan;
    ASSERT_EQ(file.ReadRecord(0, scan), 25);
    EXPECT_EQ(scan.GetScanRecordSize(), 25);
    const double first[] = { 12.3, 2.5, 0.0, 1.0, 1.0 };
    for (int channel = 0; channel < 5; ++channel)
        EXPECT_DOUBLE_EQ(scan.GetChannelValue(channel), first[channel]) << channel;
    int ms = 0;
    EXPECT_EQ(file.GetRecordTime(1, &ms), kFormatMay1Noon + 1);
    EXPECT_EQ(ms, 500);
    const double second[] = { -3276.7, -1.25, 1.0, 0.0, 0.0 };
    for (int channel = 0; channel < 5; ++channel)
        EXPECT_DOUBLE_EQ(file.ReadChannelValue(1, channel), second[channel]) << channel;

    CDataMem store;
    ASSERT_EQ(store.Init(0, 4, 1, file.GetChannelList(), file.GetRecordSize()), 0);
    file.Close();
    ASSERT_EQ(store.LoadFile(path), 2);
    EXPECT_DOUBLE_EQ(store.GetValue(0, 0), 12.3);
    EXPECT_EQ(store.GetStatus(1, 0), 2);
    EXPECT_DOUBLE_EQ(store.GetValue(1, 0), -99999.0);
    EXPECT_EQ(store.GetStatusWord(1), 0x8000u);
    EXPECT_DOUBLE_EQ(store.GetValue(1, 3), 0.0);
}

TEST(DataFileFormat, ReadsVersion3000WithRelativeTimesAndOldChannelSections)
{
    const std::string settings = "[1.基本条件]\r\nFileVersion=3.0.0.0\r\nTitle=Old format file\r\n"
                                 "ChannelMax=1\r\nCalcChannelMax=1\r\n"
                                 "[3.チャネル設定_001]\r\nTitle=Pressure\r\nDataType=2\r\nGetFloatingPoint=0\r\n"
                                 "[3.チャネル設定_5001]\r\nTitle=Sum\r\nDataType=0\r\n";
    HeaderFields header;
    header.version = 3000;
    header.dataOffset = 28 + static_cast<int>(settings.size());
    header.recordSize = 18;
    header.recordCount = 1;
    header.year = 2005, header.month = 4, header.day = 1, header.hour = 10;
    const std::string path = zmotest::TestFolderFile("old.SBD");
    WriteFileBytes(path, HeaderBytes(header) + settings + RecordHead(30, 500, 0) + Bytes().I32(42).F32(1.5f).data);

    CZmDataFile file;
    ASSERT_TRUE(file.Open(path, CZmDataFile::kModeRead));
    EXPECT_TRUE(file.IsOldFormat());
    const INT64 start = MakeTime64(2005, 4, 1, 10, 0, 0);
    EXPECT_EQ(file.GetStartTime(), start);
    int ms = 0;
    EXPECT_EQ(file.GetRecordTime(0, &ms), start + 30);
    EXPECT_EQ(ms, 500);
    EXPECT_EQ(file.GetChannel(0)->ChannelNoName, "001");
    EXPECT_EQ(file.GetChannel(0)->ChannelType, 0);
    EXPECT_EQ(file.GetChannel(1)->ChannelNoName, "CH1");
    EXPECT_EQ(file.GetChannel(1)->ChannelType, 4);
    EXPECT_EQ(file.GetChannel(1)->DataType, 4);
    EXPECT_EQ(file.GetChannel(1)->Title, "Sum");
    CGetBuffer scan;
    ASSERT_EQ(file.ReadRecord(0, scan), 18);
    EXPECT_EQ(scan.GetTime(), start + 30);
    EXPECT_DOUBLE_EQ(scan.GetChannelValue(0), 42.0);
    EXPECT_DOUBLE_EQ(scan.GetChannelValue(1), 1.5);
}

TEST(DataFileFormat, HeaderVersionsAndShortSettingsDecideWhetherAFileOpens)
{
    struct Case {
        int version;
        int location;
        bool shortTrailer;
        bool opens;
    };
    const Case cases[] = { { 2999, 1, false, false }, { 3000, 1, false, true }, { 4102, 1, false, true },
        { 4103, 1, false, false }, { 4102, 1, true, false } };
    for (const Case& c : cases) {
        std::string bytes = TrailerFixture(c.version);
        if (c.shortTrailer)
            bytes.resize(bytes.size() - FiveChannelSettings("New").size() + 60);
        const std::string path = zmotest::TestFolderFile("version.SBD");
        WriteFileBytes(path, bytes);
        CZmDataFile file;
        EXPECT_EQ(file.Open(path, CZmDataFile::kModeRead) != FALSE, c.opens) << c.version << " " << c.shortTrailer;
        file.Close();
        EXPECT_EQ(ReadFileBytes(path), bytes) << "a refused or read file stays as it was";
    }
}

TEST(DataFileFormat, ShortFileIsRefusedForReadingAndKept)
{
    const std::string path = zmotest::TestFolderFile("short.SBD");
    WriteFileBytes(path, "0123456789");
    for (int mode : { CZmDataFile::kModeRead, 0 }) {
        CZmDataFile file;
        EXPECT_FALSE(file.Open(path, mode));
        EXPECT_EQ(ReadFileBytes(path), "0123456789");
    }
}

TEST(DataFileFormat, HeaderDateThatFormsNoTimeTakesTheFirstRecordTime)
{
    std::string bytes = TrailerFixture();
    bytes[18] = 13; // month
    const std::string path = zmotest::TestFolderFile("month13.SBD");
    WriteFileBytes(path, bytes);
    CZmDataFile file;
    ASSERT_TRUE(file.Open(path, CZmDataFile::kModeRead));
    EXPECT_EQ(file.GetStartTime(), kFormatMay1Noon);
}

TEST(DataFileFormat, WrittenFileMatchesTheLayoutByteForByte)
{
    const auto condition = MakeCondition(2, 0, "Layout");
    const DispChannelList channels = MakeChannels({ { 0, 1 }, { 4 } });
    const std::vector<std::string> formulas { "A+B" };
    const std::string path = zmotest::TestFolderFile("written.SBD");
    CZmDataFile file;
    ASSERT_TRUE(file.Open(path, CZmDataFile::kModeCreate, condition.get(), &channels, &formulas));
    file.SetStartTime(kFormatMay1Noon);
    CGetBuffer scan(ScanChannelsOf(channels));
    const double values[][2] = { { 1.5, 0.25 }, { -2.0, 3.0 } };
    for (int i = 0; i < 2; ++i) {
        scan.SetTime(static_cast<int>(kFormatMay1Noon) + i, 100 * i);
        scan.SetStatusFlags(0x11 * (i + 1), CGetBuffer::kAssignFlags);
        scan.SetChannelValue(0, values[i][0]);
        scan.SetChannelValue(1, values[i][1]);
        ASSERT_EQ(file.AppendRecord(scan, CZmDataFile::kMarkReopened), 16);
    }
    ASSERT_TRUE(file.Close());

    const std::string bytes = ReadFileBytes(path);
    ASSERT_GT(bytes.size(), 28u);
    std::int32_t dataOffset = 0;
    std::memcpy(&dataOffset, bytes.data() + 2, 4);
    const std::string text = bytes.substr(28, static_cast<std::size_t>(dataOffset) - 28);
    HeaderFields header;
    header.dataOffset = dataOffset;
    header.recordSize = 16;
    header.recordCount = 2;
    const std::string records = RecordHead(kFormatMay1Noon, 0, 0x11) + Bytes().I16(15).F32(0.25f).data
        + RecordHead(kFormatMay1Noon + 1, 100, 0x22) + Bytes().I16(-20).F32(3.0f).data;
    EXPECT_EQ(bytes, HeaderBytes(header) + text + records);

    EXPECT_EQ(text.rfind("[1.基本条件]\r\n", 0), 0u);
    EXPECT_EQ(text.find('#'), std::string::npos);
    for (const char* line : { "\r\nFileVersion=4.1.0.2\r\n", "\r\nTitle=Layout\r\n", "\r\nChannelMax=2\r\n",
             "\r\n[3.チャネル設定_0001]\r\n", "\r\n[3.チャネル設定_0002]\r\n", "\r\n[4.演算式]\r\n",
             "\r\nFormulaMax=1\r\n", "\r\n0000Formula=A+B\r\n" })
        EXPECT_NE(text.find(line), std::string::npos) << line;
    EXPECT_EQ(text.substr(text.size() - 2), "\r\n");
}

TEST(DataFileFormat, RecordCountFollowsTheFileSizeUnlessATrailerWasLeftBehind)
{
    const std::string front = FiveChannelSettings("Front");
    const std::string records = FiveChannelRecord(kFormatMay1Noon, 0, 0, 1, 0, 0, 0)
        + FiveChannelRecord(kFormatMay1Noon + 1, 0, 0, 2, 0, 0, 0)
        + FiveChannelRecord(kFormatMay1Noon + 2, 0, 0, 3, 0, 0, 0);
    struct Case {
        const char* what;
        int headerCount;
        std::string behind;
        int expected;
    };
    const Case cases[] = { { "header behind the records", 1, "", 3 }, { "a partial last record", 1, "0123", 3 },
        { "header ahead of a cut file", 5, "", 3 },
        { "settings written, header not", 3, FiveChannelSettings("X"), 3 } };
    for (const Case& c : cases) {
        HeaderFields header;
        header.dataOffset = 28 + static_cast<int>(front.size());
        header.recordSize = 25;
        header.recordCount = c.headerCount;
        const std::string path = zmotest::TestFolderFile("recover.SBD");
        WriteFileBytes(path, HeaderBytes(header) + front + records + c.behind);
        CZmDataFile file;
        ASSERT_TRUE(file.Open(path, CZmDataFile::kModeRead)) << c.what;
        EXPECT_EQ(file.GetRecordCount(), c.expected) << c.what;
        EXPECT_EQ(file.GetCondition()->Title, "Front") << c.what;
        EXPECT_DOUBLE_EQ(file.ReadChannelValue(-1, 0), 0.3) << c.what;
    }
}

namespace {

std::string SettingsWith(const std::string& replace, const std::string& with)
{
    std::string text = FiveChannelSettings("Crafted");
    const std::size_t at = text.find(replace);
    return at == std::string::npos ? text : text.replace(at, replace.size(), with);
}

// A front-settings file of the five channels with two records.
std::string CraftedFile(const std::string& settings, HeaderFields header = {}, std::size_t cutTo = std::string::npos)
{
    header.dataOffset = header.dataOffset == 28 ? 28 + static_cast<int>(settings.size()) : header.dataOffset;
    header.recordSize = header.recordSize == 10 ? 25 : header.recordSize;
    header.recordCount = header.recordCount == 0 ? 2 : header.recordCount;
    std::string bytes = HeaderBytes(header) + settings + FiveChannelRecord(kFormatMay1Noon, 0, 0, 1, 0, 0, 0)
        + FiveChannelRecord(kFormatMay1Noon + 1, 0, 0, 2, 0, 0, 0);
    if (cutTo != std::string::npos)
        bytes.resize(cutTo);
    return bytes;
}

std::size_t VirtualBytes()
{
    std::ifstream statm("/proc/self/statm");
    std::size_t pages = 0;
    statm >> pages;
    return pages * static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
}

} // namespace

// Each file is opened in a child whose address space may grow by 256 MiB only,
// so an allocation sized from a damaged figure ends the child.
TEST(DataFileFormat, CraftedFilesAreRefusedOrBoundedWithALogLine)
{
    HeaderFields hugeOffset;
    hugeOffset.dataOffset = 0x7FFFFFF0;
    HeaderFields hugeRecord;
    hugeRecord.recordSize = 0x7FFFFFF0;
    HeaderFields tinyRecord;
    tinyRecord.recordSize = 9;
    HeaderFields farTrailer;
    farTrailer.settingsLocation = 1;
    farTrailer.recordCount = 0x7FFFFFF0;
    HeaderFields pastTheEnd;
    pastTheEnd.dataOffset = 28 + static_cast<int>(FiveChannelSettings("Crafted").size()) + 1000;
    const std::string settings = FiveChannelSettings("Crafted");
    struct Case {
        const char* what;
        std::string bytes;
        bool opens;
        const char* logged;
        int formulas;
        int records;
    };
    const Case cases[] = {
        { "data offset of 2 GiB", CraftedFile(settings, hugeOffset), false, "ヘッダーが不正", 0, 0 },
        { "record size of 2 GiB", CraftedFile(settings, hugeRecord), false, "ヘッダーが不正", 0, 0 },
        { "record size below the head", CraftedFile(settings, tinyRecord), false, "ヘッダーが不正", 0, 0 },
        { "trailer far past the end", CraftedFile(settings, farTrailer), false, nullptr, 0, 0 },
        { "file shorter than its data offset", CraftedFile(settings, pastTheEnd, 28 + settings.size()), true, nullptr,
            1, 0 },
        { "FormulaMax of two thousand million", CraftedFile(SettingsWith("FormulaMax=1", "FormulaMax=2000000000")),
            true, "FormulaMax=2000000000", kMaxFormulaLines, 2 },
        { "negative FormulaMax", CraftedFile(SettingsWith("FormulaMax=1", "FormulaMax=-5")), true, "FormulaMax=-5", 0,
            2 },
        { "history size of two thousand million",
            CraftedFile(SettingsWith(
                "Interval=1000\r\n", "Interval=1000\r\nHisMsgSize=2000000000\r\nHisAlmSize=2000000000\r\n")),
            true, "HisAlmSize=2000000000", 1, 2 },
        { "channel counts that overflow",
            CraftedFile(
                SettingsWith("ChannelMax=4\r\nCalcChannelMax=1", "ChannelMax=2147483647\r\nCalcChannelMax=2147483647")),
            false, nullptr, 0, 0 },
        { "module counts that overflow",
            CraftedFile(SettingsWith("FileVersion=4.1.0.2\r\n",
                "FileVersion=4.1.0.1\r\nRecorderMax=1\r\nRecorderChannelMax0=16,9223372036854775807,1\r\n")),
            true, nullptr, 1, 2 },
    };
    const std::string log = zmotest::TestFolder() + "/Log.txt";
    for (const Case& c : cases) {
        const std::string path = zmotest::TestFolderFile("crafted.SBD");
        WriteFileBytes(path, c.bytes);
        const std::size_t logged = ReadFileBytes(log).size();
        zmotest::ChildProcess child([&] {
            const std::size_t limit = VirtualBytes() + (256u << 20);
            const rlimit space { limit, limit };
            if (setrlimit(RLIMIT_AS, &space) != 0)
                return 10;
            CZmDataFile file;
            if ((file.Open(path, CZmDataFile::kModeRead) != FALSE) != c.opens)
                return 11;
            if (c.opens
                && (static_cast<int>(file.GetFormulaList().size()) != c.formulas || file.GetRecordCount() != c.records))
                return 12;
            return 0;
        });
        EXPECT_EQ(child.Wait(), 0) << c.what;
        if (c.logged) {
            EXPECT_NE(ReadFileBytes(log).find(c.logged, logged), std::string::npos) << c.what;
        }
        EXPECT_EQ(ReadFileBytes(path), c.bytes) << c.what;
    }
}

TEST(DataFileFormat, DecimalsAndOldTimesFromADamagedFileStayInRange)
{
    std::string settings = SettingsWith("GetFloatingPoint=1", "GetFloatingPoint=-2147483648");
    settings = settings.replace(settings.find("GetFloatingPoint=0"), 18, "GetFloatingPoint=1000000000");
    // Version 3000 keeps its measured channels under the three-digit names.
    settings
        = settings.replace(settings.find("ChannelMax=4\r\nCalcChannelMax=1"), 30, "ChannelMax=5\r\nCalcChannelMax=0");
    for (std::size_t at = 0; (at = settings.find("_000", at)) != std::string::npos;)
        settings.erase(at + 1, 1);
    HeaderFields header;
    header.version = 3000;
    header.year = 32767;
    std::string bytes = CraftedFile(settings, header);
    const std::size_t firstRecord = 28 + settings.size();
    std::memcpy(bytes.data() + firstRecord, "\xFF\xFF\xFF\x7F", 4);
    const std::string path = zmotest::TestFolderFile("decimals.SBD");
    WriteFileBytes(path, bytes);
    CZmDataFile file;
    ASSERT_TRUE(file.Open(path, CZmDataFile::kModeRead));
    EXPECT_EQ(file.GetChannel(0)->GetFloatingPoint(), -1);
    EXPECT_EQ(file.GetChannel(1)->GetFloatingPoint(), CDispChannelInfo::kMaxDecimals);
    const INT64 start = file.GetStartTime();
    EXPECT_GT(start, INT64 { 0x7FFFFFFF }) << "the year 32767 forms a time";
    EXPECT_EQ(file.GetRecordTime(0), static_cast<int>(static_cast<std::uint32_t>(start + 0x7FFFFFFF)));
    CGetBuffer read;
    ASSERT_EQ(file.ReadRecord(0, read), 25);
    EXPECT_EQ(read.GetTime(), file.GetRecordTime(0));
}
