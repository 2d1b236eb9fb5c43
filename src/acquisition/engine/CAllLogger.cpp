#include "acquisition/engine/CAllLogger.h"

#include "acquisition/engine/CMw100Services.h"
#include "acquisition/engine/CV4Logger.h"
#include "acquisition/engine/DeviceKind.h"
#include "core/OperationLog.h"
#include "core/PathUtility.h"
#include "core/TextUtility.h"
#include "model/CConditionInfoAll.h"
#include "model/CDispChannelInfo.h"
#include "win/io/FileSystem.h"

#include <algorithm>
#include <cstdlib>

namespace {

UINT g_buildOptions = 0;

// Digital-output names of these families carry their instrument index when
// several instruments share one relay list.
bool PrefixesDoNames(int kind)
{
    return kind == DeviceKind::Darwin || kind == DeviceKind::Mx100 || kind == DeviceKind::Mw100
        || kind == DeviceKind::SmartDaqOld || kind == DeviceKind::SmartDaq;
}

std::string LastChars(const std::string& text, std::size_t count)
{
    return text.size() > count ? text.substr(text.size() - count) : text;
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
    Release(m_loggers[index]);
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
        Release(driver);
    m_loggers.clear();
}

// A driver whose reader the stop abandoned is still in use by that reader:
// it is left to it, never deleted.
void CAllLogger::Release(CV4Logger* driver)
{
    if (driver->IsReaderAbandoned()) {
        WriteLog("%d 台目の測定器スレッドが終了しないため、ドライバを解放しません\n", driver->GetEntryNo() + 1);
        return;
    }
    driver->JoinReader();
    delete driver;
}

// A driver's channels are its measured channels followed by its further ones;
// counts a driver reports out of all proportion are held to the channel table.
int CAllLogger::ChannelCountOf(CV4Logger* driver) const
{
    const int measured = std::clamp(driver->GetChannelMax(), 0, kMaxChannels);
    const int further = std::clamp(driver->GetCalcChannelMax(), 0, kMaxChannels);
    return std::min(measured + further, kMaxChannels);
}

CMw100Services* CAllLogger::GetServingMw100() const
{
    CV4Logger* first = GetLogger(0);
    if (first == nullptr || first->GetLoggerType() != DeviceKind::Mw100 || !first->ServesAllUnits())
        return nullptr;
    return dynamic_cast<CMw100Services*>(first);
}

void CAllLogger::CopyIntoServingMw100(int logger, int position) const
{
    CMw100Services* serving = GetServingMw100();
    CV4Logger* driver = GetLogger(logger);
    if (serving == nullptr || logger <= 0 || driver == nullptr || driver->GetLoggerType() != DeviceKind::Mw100)
        return;
    const int channels = driver->GetChannelMax() + driver->GetCalcChannelMax();
    for (int channel = 0; channel < channels; ++channel)
        serving->CopyChannelRangeInfo(position + channel, driver->GetRangeInfo(channel));
}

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
        if (!m_loggers[i]->IsConnected())
            m_loggers[i]->LoadSettingsFromFile(GetLoggerFilePath(m_folder, m_name, i + 1));
    }
}

BOOL CAllLogger::SaveLoggerFiles(const std::string& folder, const std::string& name)
{
    TakeOverLocation(folder, name);
    BOOL allWritten = TRUE;
    for (int i = 0; i < GetCount(); ++i) {
        if (!m_loggers[i]->SaveSettingsToFile(GetLoggerFilePath(m_folder, m_name, i + 1)))
            allWritten = FALSE;
    }
    return allWritten;
}

BOOL CAllLogger::DeleteLoggerFiles(const std::string& folder, const std::string& name, int number)
{
    TakeOverLocation(folder, name);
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
        const int filter = logger == -1 ? 0x102 : (logger == i ? 3 : 2);
        AppendDoNames(i, filter, names);
    }
}

void CAllLogger::FillConditionChannels(CConditionInfoAll& set, bool takeTextsFromDrivers)
{
    set.EnsureCondition();
    CConditionInfo& record = *set.GetCondition();
    const int calcChannels = std::clamp(set.GetChannelCount(CConditionInfoAll::kCalculationChannels), 0, kMaxChannels);
    int total = 0;
    record.RecorderChannelMax.clear();
    for (int i = 0; i < GetCount(); ++i) {
        m_loggers[i]->SetEntryNo(i);
        int count = ChannelCountOf(m_loggers[i]);
        if (total + count + calcChannels > kMaxChannels) {
            WriteLog("機器 %d のチャネル数 %d がチャネル表を超えています\n", i, count);
            count = kMaxChannels - calcChannels - total;
        }
        record.RecorderChannelMax.push_back(count);
        total += count;
    }
    record.RecorderMax = GetCount();
    set.SetChannelCounts(total, calcChannels);

    for (int j = 0; j < total + calcChannels; ++j) {
        CDispChannelInfo* channel = set.GetChannel(j);
        if (!channel)
            continue;
        if (j >= total) {
            channel->ChannelType = CDispChannelInfo::kCalculationChannel;
            continue;
        }
        int logger = -1;
        int ch = 0;
        FindChannel(j, logger, ch);
        if (logger < 0)
            continue;
        CV4Logger* driver = m_loggers[logger];
        channel->DataType = driver->GetChannelKind(ch);
        channel->ChannelType = CDispChannelInfo::kMeasuredChannel;
        channel->DispUnit = driver->GetChannelUnit(ch);
        channel->SetDecimals(
            driver->IsChannelScaled(ch) ? driver->GetChannelScaleDecimals(ch) : driver->GetChannelRangeDecimals(ch));
        channel->LoggerMax = driver->GetChannelRangeMax(ch);
        channel->LoggerMin = driver->GetChannelRangeMin(ch);
    }
    CheckRelayAssignments(set);
    NumberChannels(set);
    SyncChannelTexts(set, takeTextsFromDrivers);
}

void CAllLogger::CheckRelayAssignments(CConditionInfoAll& set)
{
    std::vector<std::string> names;
    GetDoChannelNames(-1, names, 3);
    const std::size_t compared = names.empty() ? 2 : names.front().size();
    const int measured = set.GetChannelCount(CConditionInfoAll::kMeasuredChannels);
    const int channels = measured + set.GetChannelCount(CConditionInfoAll::kCalculationChannels);
    for (int i = 0; i < channels; ++i) {
        CDispChannelInfo* channel = set.GetChannel(i);
        if (!channel || channel->LoggerNo < 0 || channel->LoggerNo >= GetCount()
            || GetLoggerKind(channel->LoggerNo) == DeviceKind::Darwin)
            continue;
        for (int level = 0; level < kRelayCheckedLevels; ++level) {
            std::string& relay = channel->AlarmRelayNo[level];
            if (relay.empty())
                continue;
            const std::string tail = LastChars(relay, compared);
            const auto name = std::find(names.begin(), names.end(), tail);
            if (name != names.end()) {
                MarkAlarmOutput(*name);
                continue;
            }
            relay.clear();
            if (i < measured)
                m_loggers[channel->LoggerNo]->SetChannelAlarmRelay(channel->LoggerChannelNo, level, std::string());
        }
    }
}

// An MW100 output that an alarm relay names is switched by alarms.
void CAllLogger::MarkAlarmOutput(const std::string& name)
{
    const int logger = std::atoi(name.substr(0, 2).c_str());
    const int output = std::atoi(LastChars(name, 2).c_str());
    if (GetLoggerKind(logger) != DeviceKind::Mw100)
        return;
    if (auto* unit = dynamic_cast<CMw100Services*>(GetLogger(logger)))
        unit->MarkDoUsedByAlarm(output);
}

void CAllLogger::NumberChannels(CConditionInfoAll& set)
{
    const int measured = set.GetChannelCount(CConditionInfoAll::kMeasuredChannels);
    const int channels = measured + set.GetChannelCount(CConditionInfoAll::kCalculationChannels);
    const int count = GetCount();
    const char* format = count >= 10 ? "%2d:%s" : "%d:%s";
    for (int i = 0; i < channels; ++i) {
        CDispChannelInfo* channel = set.GetChannel(i);
        if (!channel)
            continue;
        if (i < measured) {
            int logger = -1;
            int ch = 0;
            FindChannel(i, logger, ch);
            if (logger >= 0) {
                channel->LoggerNo = logger;
                channel->LoggerChannelNo = ch;
                m_loggers[logger]->SetSequenceChannel(ch, i);
                const std::string label = m_loggers[logger]->GetChannelLabel(ch);
                channel->ChannelNoName = count == 1 ? label : FormatText(format, logger, label.c_str());
            }
        } else {
            channel->LoggerNo = count;
            channel->LoggerChannelNo = i - measured;
            channel->ChannelNoName = FormatText("CH%d", channel->LoggerChannelNo + 1);
        }
        channel->SequenceChannelNo = i;
    }
    // Names changed: lookups by name must find the new ones.
    set.RebuildNameMap();
}

void CAllLogger::SyncChannelTexts(CConditionInfoAll& set, bool takeTextsFromDrivers)
{
    const int measured = set.GetChannelCount(CConditionInfoAll::kMeasuredChannels);
    for (int i = 0; i < measured; ++i) {
        int logger = -1;
        int ch = 0;
        FindChannel(i, logger, ch);
        if (logger < 0)
            continue;
        CV4Logger* driver = m_loggers[logger];
        if (!takeTextsFromDrivers) {
            driver->SetChannelTitle(ch, set.GetTitle(i));
            driver->SetChannelTagNo(ch, set.GetTagOrName(i, false));
        } else if (driver->GetFamilySetting() != 0) {
            set.SetTitle(i, driver->GetChannelTitle(ch));
            set.SetTagNo(i, driver->GetChannelTagNo(ch));
        }
    }
}
