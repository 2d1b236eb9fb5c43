#include "app/shared/CAlarmLogServices.h"

#include "support/DataFileFixture.h"
#include "support/TestEnvironment.h"
#include "support/TestFiles.h"
#include "win/io/File.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using AlarmLogRow = std::vector<std::string>;

std::string Padded(const std::string& text, std::size_t width)
{
    return text + std::string(width - text.size(), ' ');
}

TEST(AlarmLogLines, CommaSeparatedAndFixedColumnForms)
{
    AlarmLogRow row;
    ASSERT_TRUE(CAlarmLogServices::ParseAlarmLine("2024/01/02 03:04:05.678,5,Temp,,2,上限,81.2,℃\r\n", row));
    EXPECT_EQ(row, (AlarmLogRow { "2024/01/02 03:04:05.678", "2", "5", "Temp", "上限", "81.2" }));

    const std::string fixed
        = "2024/01/02 03:04:05  1 005 " + Padded("Temp", 40) + "  " + Padded("上限", 12) + "  81.2  ";
    ASSERT_TRUE(CAlarmLogServices::ParseAlarmLine(fixed, row));
    EXPECT_EQ(row, (AlarmLogRow { "2024/01/02 03:04:05", "1", "005", "Temp", "上限", "81.2" }));

    EXPECT_FALSE(CAlarmLogServices::ParseAlarmLine("2024/01/02 03:04:05.678,5,Temp,,2,上限,81.2", row));
    EXPECT_FALSE(CAlarmLogServices::ParseAlarmLine("   \r\n", row));
    EXPECT_FALSE(CAlarmLogServices::ParseAlarmLine("2024/01/02  1 005 Temp", row));
}

TEST(AlarmLogFiles, ListedBesideTheDataFileAndReadBack)
{
    const std::string folder = zmotest::TestFolder();
    WriteFileBytes(folder + "/Run1ALM-000.csv",
        "2024/01/02 03:04:05.678,5,Temp,,2,上限,81.2,℃\r\n\r\n"
        "2024/01/02 03:04:06.000,5,Temp,,2,上限,解除,℃\r\n");
    WriteFileBytes(folder + "/Run1ALM-001.csv", "");
    WriteFileBytes(folder + "/Run2ALM-000.csv", "");
    win::File named;
    ASSERT_TRUE(named.Open(folder + "/警報履歴ALM-000.csv", win::FileAccess::Write, win::FileShare::DenyNone,
        win::FileCreation::CreateAlways));

    CAlarmLogServices services;
    std::vector<std::string> files;
    EXPECT_EQ(services.ListAlarmFiles("", files), 0);
    ASSERT_EQ(services.ListAlarmFiles(folder + "/Run1.SBD", files), 2);
    EXPECT_EQ(files[0], folder + "/Run1ALM-000.csv");
    services.SetNaming(CAlarmLogServices::kNamedAfterAlarmLog, "警報履歴");
    EXPECT_EQ(services.ListAlarmFiles(folder + "/Run1.SBD", files), 1);

    std::vector<AlarmLogRow> rows;
    ASSERT_TRUE(CAlarmLogServices::ReadAlarmFile(folder + "/Run1ALM-000.csv", rows));
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[1][5], "解除");
    EXPECT_FALSE(CAlarmLogServices::ReadAlarmFile(folder + "/missing.csv", rows));
}

// Through the layer, which gives the operating system the name in its own encoding.
void CreateEmptyFile(const std::string& path)
{
    win::File file;
    ASSERT_TRUE(file.Open(path, win::FileAccess::Write, win::FileShare::DenyNone, win::FileCreation::CreateAlways));
}

// A data file of the format with one channel and no records.
void WriteDataFileHeader(const std::string& path, int format)
{
    const std::string settings = "[1.基本条件]\r\nChannelMax=1\r\nComment=" + std::string(100, 'x') + "\r\n";
    datafile_fixture::HeaderFields header;
    header.version = format;
    header.dataOffset = 28 + static_cast<int>(settings.size());
    WriteFileBytes(path, datafile_fixture::HeaderBytes(header) + settings);
}

TEST(AlarmLogFiles, FormatCodeOfEachDataFileChoosesItsLogs)
{
    const std::string folder = zmotest::TestFolder() + "/";
    WriteDataFileHeader(folder + "Old.SBD", 4001);
    WriteDataFileHeader(folder + "New.SBD", 4102);
    WriteDataFileHeader(folder + "Early.SBD", 3000);
    for (const char* log : { "Old1.ALM", "Old2.ALM", "OldALM-000.csv", "NewALM-000.csv", "New1.ALM", "EarlyALM-000.csv",
             "Early1.ALM", "MissingALM-000.csv", "警報履歴1.ALM", "警報履歴ALM-000.csv" })
        CreateEmptyFile(folder + log);

    CAlarmLogServices services;
    std::vector<std::string> files { "kept" };
    EXPECT_EQ(services.ListDataFileAlarmFiles(
                  { folder + "Old.SBD", folder + "Missing.SBD", folder + "Early.SBD", folder + "New.SBD" }, files),
        4);
    EXPECT_EQ(files,
        (std::vector<std::string> { "kept", folder + "Old1.ALM", folder + "Old2.ALM", folder + "NewALM-000.csv" }));

    services.SetNaming(CAlarmLogServices::kNamedAfterAlarmLog, "警報履歴");
    files.clear();
    services.ListDataFileAlarmFiles({ folder + "New.SBD" }, files);
    EXPECT_EQ(files, (std::vector<std::string> { folder + "警報履歴ALM-000.csv" }));
    files.clear();
    services.ListDataFileAlarmFiles({ folder + "Old.SBD", folder + "New.SBD" }, files);
    EXPECT_EQ(files, (std::vector<std::string> { folder + "警報履歴1.ALM", folder + "警報履歴ALM-000.csv" }));
}

} // namespace
