/*
 * Limits list counts that come with an ini section. One function clamps a count to a fixed range,
 * the other lowers it to what the section's keys can back, and both write a log line when they
 * change it.
 */
#include "model/ListSizeCheck.h"

#include "core/IniFile.h"
#include "core/OperationLog.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <strings.h>

namespace {

// The index of a key "<prefix><index>." as the records' writer forms it; -1 for any other key.
long RecordIndexOf(const std::string& key, std::string_view prefix)
{
    // The prefix matches without regard to case; a key no longer than the prefix has no room for
    // an index.
    if (key.size() <= prefix.size() || ::strncasecmp(key.c_str(), prefix.data(), prefix.size()) != 0)
        return -1;
    const char* digits = key.c_str() + prefix.size();
    char* end = nullptr;
    const long index = std::strtol(digits, &end, 10);
    if (end == digits || *end != '.' || index < 0 || index > 0x7FFFFFFF)
        return -1;
    // Formatting the index again refuses other spellings: "007." passes, "7." and "+07." do not,
    // and 1000 stands without padding.
    char formed[16];
    const int length = std::snprintf(formed, sizeof formed, "%03lu", static_cast<unsigned long>(index));
    const std::string_view written(digits, static_cast<std::size_t>(end - digits));
    return length > 0 && written == std::string_view(formed, static_cast<std::size_t>(length)) ? index : -1;
}

} // namespace

int BoundedListSize(const std::string& section, const char* sizeKey, int count, int maximum)
{
    if (count >= 0 && count <= maximum)
        return count;
    const int bounded = count < 0 ? 0 : maximum;
    WriteLog("リストの件数を制限しました [%s] %s=%d → %d\n", section.c_str(), sizeKey, count, bounded);
    return bounded;
}

int PresentRecordCount(const IniFile& ini, const std::string& section, std::string_view prefix, int count)
{
    long present = 0;
    if (const IniFile::Keys* keys = ini.FindSection(section)) {
        for (const auto& [key, value] : *keys)
            present = std::max(present, RecordIndexOf(key, prefix) + 1);
    }
    // A negative count also returns here unchanged, as present is at least 0. With 4 as the
    // highest index and a count of 10, present is 5 and replaces the count.
    if (present >= count)
        return count;
    WriteLog("リストの件数を記録のある件数にしました [%s] %.*s=%d → %ld\n", section.c_str(),
        static_cast<int>(prefix.size()), prefix.data(), count, present);
    return static_cast<int>(present);
}
