// The message and alarm histories: one packed message record, and the
// "HisMsg" and "HisAlm" records of every section of a settings text, sorted,
// written and read back.

#include "core/IniFile.h"
#include "model/CHisAlmInfo.h"
#include "model/CHisMsgDat.h"
#include "model/CHisMsgInfo.h"
#include "support/FuzzEnvironment.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

// A file keeps its histories in one section; two show that sections stay apart.
constexpr std::size_t kSectionsRead = 2;
// Longer histories (the lists allow 65536 records) are read but not written
// back: the round trip would time the sanitizers, not the reader.
constexpr int kRoundTripRecords = 4096;

// A record that unpacks packs to the same bytes, up to its closing zero.
void UnpackAndRepack(const std::uint8_t* data, std::size_t size)
{
    CHisMsgDat record;
    if (!record.Unpack(data, size))
        return;
    const std::vector<BYTE> packed = record.Pack();
    if (packed.size() > size || std::memcmp(packed.data(), data, packed.size() - 1) != 0)
        std::abort();
}

template <typename History> void SameTimes(const History& a, const History& b)
{
    if (a.GetCount() != b.GetCount())
        std::abort();
    for (int i = 0; i < a.GetCount(); ++i)
        if (a.GetAt(i)->TimeMil != b.GetAt(i)->TimeMil)
            std::abort();
}

template <typename History> void ReadSortWrite(IniFile& ini, const std::string& section)
{
    History history;
    history.Read(ini, section);
    std::vector<int> indexes;
    history.GetSortedIndexes({ 1, 0 }, TRUE, indexes);
    if (indexes.size() != static_cast<std::size_t>(history.GetCount()))
        std::abort();
    if (history.GetCount() <= kRoundTripRecords) {
        IniFile written;
        history.Write(written, section);
        History again;
        again.Read(written, section);
        SameTimes(history, again);
    }
    for (int i = 0; i < history.GetCount(); ++i)
        history.GetAt(i)->GetTime();
    history.KeepLast(history.GetCount() / 2);
    if (history.GetCount() > 0)
        history.RemoveBefore(history.GetAt(history.GetCount() - 1)->TimeMil);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    zmofuzz::WorkFolder();
    UnpackAndRepack(data, size);

    std::string text(reinterpret_cast<const char*>(data), size);
    IniFile ini;
    ini.Parse(text.data());
    std::vector<std::string> sections;
    ini.GetSectionNames(sections);
    if (sections.size() > kSectionsRead)
        sections.resize(kSectionsRead);
    for (const std::string& section : sections) {
        ReadSortWrite<CHisMsgInfo>(ini, section);
        ReadSortWrite<CHisAlmInfo>(ini, section);
    }
    return 0;
}
