/*
 * Keeps the instrument drivers of a setup in list order and maps channel numbers that run through
 * the whole set to one driver and a channel within it. Drivers handed to AddLogger are owned here
 * and deleted on removal or with the list. Saving, deleting and loading under a name also take
 * over the folder and name given, so the last location used stays in the object. The
 * digital-output name lists are gathered from the drivers' own lists, with a prefix where
 * instruments share one list.
 */
#include "model/CAllLogger.h"

#include "acquisition/CV4Logger.h"
#include "acquisition/DeviceKind.h"
#include "app/PathUtility.h"
#include "app/TextUtility.h"
#include "win/FileSystem.h"

#include <algorithm>
#include <cstdlib>

namespace {

// One value for every CAllLogger; it has to be set before name lists are made for
// kSingleLoggerOption to count.
UINT g_buildOptions = 0;

// Digital-output names of these families carry their instrument index when
// several instruments share one relay list.
bool PrefixesDoNames(int kind)
{
    return kind == DeviceKind::Darwin || kind == DeviceKind::Mx100 || kind == DeviceKind::Mw100
        || kind == DeviceKind::SmartDaqOld || kind == DeviceKind::SmartDaq;
}

} // namespace

CAllLogger::CAllLogger()
    : m_folder(GetProgramFolder())
{
}

CAllLogger::~CAllLogger()
{
    DeleteAll();
}

void CAllLogger::SetBuildOptions(UINT options)
{
    g_buildOptions = options;
}

UINT CAllLogger::GetBuildOptions()
{
    return g_buildOptions;
}

int CAllLogger::AddLogger(CV4Logger* driver)
{
    if (driver) {
        // Taken before push_back, so the number equals the index the driver is about to get: the
        // third driver gets 2.
        driver->SetEntryNo(GetCount());
        driver->SetOwnerList(this);
        m_loggers.push_back(driver);
    }
    return GetCount();
}

void CAllLogger::RemoveLogger(int index)
{
    if (index < 0 || index >= GetCount())
        return;
    delete m_loggers[index];
    m_loggers.erase(m_loggers.begin() + index);
}

CV4Logger* CAllLogger::GetLogger(int index) const
{
    return index >= 0 && index < GetCount() ? m_loggers[index] : nullptr;
}

int CAllLogger::GetLoggerKind(int index) const
{
    CV4Logger* driver = GetLogger(index);
    return driver ? driver->GetLoggerType() : 0;
}

void CAllLogger::DeleteAll()
{
    for (CV4Logger* driver : m_loggers)
        delete driver;
    m_loggers.clear();
}

// A driver's channels are its measured channels followed by its further ones;
// counts a driver reports out of all proportion are held to the channel table.
int CAllLogger::ChannelCountOf(CV4Logger* driver) const
{
    // Each count is limited before the addition, so a negative one reads as 0 and cannot eat into
    // the other.
    const int measured = std::clamp(driver->GetChannelMax(), 0, kMaxChannels);
    const int further = std::clamp(driver->GetCalcChannelMax(), 0, kMaxChannels);
    return std::min(measured + further, kMaxChannels);
}

// Walks the drivers in list order, adding up their counts. With drivers of 10 and 20 channels,
// channel 12 gives logger 1 and loggerChannel 2; channel 35 gives logger -1 and loggerChannel 5,
// its distance past the last channel.
void CAllLogger::FindChannel(int channel, int& logger, int& loggerChannel) const
{
    int start = 0;
    for (int i = 0; i < GetCount(); ++i) {
        const int count = ChannelCountOf(m_loggers[i]);
        if (channel >= start && channel < start + count) {
            logger = i;
            loggerChannel = channel - start;
            return;
        }
        start += count;
    }
    logger = -1;
    loggerChannel = channel - start;
}

std::string CAllLogger::GetLoggerFilePath(const std::string& folder, const std::string& name, int number)
{
    return FormatText("%s/%s_%02d.lif", folder.c_str(), name.c_str(), number);
}

void CAllLogger::TakeOverLocation(const std::string& folder, const std::string& name)
{
    m_folder = folder;
    m_name = name;
}

void CAllLogger::LoadLoggerFiles(const std::string& folder, const std::string& name)
{
    if (name.empty())
        return;
    TakeOverLocation(folder, name);
    for (int i = 0; i < GetCount(); ++i) {
        // A connected driver keeps the settings it holds. File numbers start at 1, so index 0
        // reads the file ending in _01.lif.
        if (!m_loggers[i]->IsConnected())
            m_loggers[i]->LoadSettingsFromFile(GetLoggerFilePath(m_folder, m_name, i + 1));
    }
}

BOOL CAllLogger::SaveLoggerFiles(const std::string& folder, const std::string& name)
{
    TakeOverLocation(folder, name);
    BOOL allWritten = TRUE;
    for (int i = 0; i < GetCount(); ++i) {
        // A failed file does not stop the loop; the remaining drivers are still saved.
        if (!m_loggers[i]->SaveSettingsToFile(GetLoggerFilePath(m_folder, m_name, i + 1)))
            allWritten = FALSE;
    }
    return allWritten;
}

BOOL CAllLogger::DeleteLoggerFiles(const std::string& folder, const std::string& name, int number)
{
    TakeOverLocation(folder, name);
    // A negative number covers 1 to kMaxLoggers, however many drivers are listed now. The result
    // tells that a file was found, not that its deletion succeeded.
    const int first = number < 0 ? 1 : number;
    const int last = number < 0 ? kMaxLoggers : number;
    BOOL existed = FALSE;
    for (int n = first; n <= last; ++n) {
        const std::string path = GetLoggerFilePath(m_folder, m_name, n);
        if (win::FileExists(path)) {
            existed = TRUE;
            win::DeleteFile(path);
        }
    }
    return existed;
}

void CAllLogger::AppendDoNames(int logger, int filter, std::vector<std::string>& names) const
{
    CV4Logger* driver = m_loggers[logger];
    std::vector<std::string> own;
    driver->GetDoChannelList(own, filter);
    // With the prefix, A01 of the driver at index 3 becomes 03A01, so equal relay names of two
    // instruments stay distinct.
    const bool plain
        = (g_buildOptions & kSingleLoggerOption) != 0 || GetCount() <= 1 || !PrefixesDoNames(driver->GetLoggerType());
    for (const std::string& name : own)
        names.push_back(plain ? name : FormatText("%02d%s", logger, name.c_str()));
}

void CAllLogger::GetDoChannelNames(int logger, std::vector<std::string>& names, int filter) const
{
    names.clear();
    for (int i = 0; i < GetCount(); ++i) {
        if (logger == -1 || logger == i)
            AppendDoNames(i, filter, names);
    }
}

void CAllLogger::GetRelayChoices(int logger, std::vector<std::string>& names) const
{
    names.clear();
    for (int i = 0; i < GetCount(); ++i) {
        // Every driver adds names here; logger only selects the filter. With three drivers and
        // logger 1 the filters are 2, 3 and 2.
        const int filter = logger == -1 ? 0x102 : (logger == i ? 3 : 2);
        AppendDoNames(i, filter, names);
    }
}
