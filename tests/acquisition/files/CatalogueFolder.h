#pragma once
// A data folder of a test with ".SBD" files built byte by byte from the file
// layout, for the catalogue tests.

#include "support/DataFileFixture.h"
#include "support/TestEnvironment.h"

#include <cstdint>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace catalogue_fixture {

// 2024-05-01 12:00:00 in JST, the header time of every file below.
constexpr std::int64_t kMay1Noon = 1714532400;

inline std::string ConditionSettings(const std::string& title, const std::string& comment = "note",
    const std::string& channels = "2", const std::string& computed = "1")
{
    return "[0.Other]\r\nTitle=Wrong\r\n[1.基本条件]\r\nTitle=" + title + "\r\nComment=" + comment + "\r\nChannelMax="
        + channels + "\r\nCalcChannelMax=" + computed + "\r\n[3.チャネル設定_0001]\r\nTitle=CH1\r\n";
}

struct SbdContent {
    std::string settings = ConditionSettings("Cond");
    int version = 4102;
    int recordSize = 12;
    std::vector<std::pair<std::int64_t, int>> times { { kMay1Noon, 0 }, { kMay1Noon + 1, 250 } };
    // Settings written again behind the records (and this text there).
    bool trailer = false;
    std::string trailerText;

    SbdContent& WithSettings(std::string text)
    {
        settings = std::move(text);
        return *this;
    }
    SbdContent& WithVersion(int value)
    {
        version = value;
        return *this;
    }
    SbdContent& WithTimes(std::vector<std::pair<std::int64_t, int>> values)
    {
        times = std::move(values);
        return *this;
    }
    SbdContent& WithTrailer(std::string text)
    {
        trailer = true;
        trailerText = std::move(text);
        return *this;
    }
};

inline std::string SbdBytes(const SbdContent& content)
{
    datafile_fixture::HeaderFields header;
    header.version = content.version;
    header.dataOffset = 28 + static_cast<int>(content.settings.size());
    header.recordSize = content.recordSize;
    header.settingsLocation = content.trailer ? 1 : 0;
    header.recordCount = static_cast<int>(content.times.size());
    std::string bytes = datafile_fixture::HeaderBytes(header) + content.settings;
    for (const auto& [seconds, ms] : content.times)
        bytes += datafile_fixture::RecordHead(seconds, ms, 0) + std::string(content.recordSize - 10, '\x11');
    if (content.trailer)
        bytes += content.trailerText;
    return bytes;
}

class CatalogueFolder {
public:
    explicit CatalogueFolder(const std::string& name = "data")
        : folder(zmotest::TestFolder() + "/" + name)
    {
        ::mkdir(folder.c_str(), 0700);
    }

    std::string PathOf(const std::string& name) const { return folder + "/" + name; }

    // The file with its last-write time.
    std::string Write(const std::string& name, const std::string& bytes, std::int64_t modified = kMay1Noon) const
    {
        const std::string path = PathOf(name);
        datafile_fixture::WriteFileBytes(path, bytes);
        SetModified(path, modified);
        return path;
    }
    std::string WriteSbd(
        const std::string& name, const SbdContent& content = {}, std::int64_t modified = kMay1Noon) const
    {
        return Write(name, SbdBytes(content), modified);
    }

    static void SetModified(const std::string& path, std::int64_t modified)
    {
        const timespec times[2] = { { static_cast<time_t>(modified), 0 }, { static_cast<time_t>(modified), 0 } };
        ::utimensat(AT_FDCWD, path.c_str(), times, 0);
    }

    std::string folder;
};

} // namespace catalogue_fixture
