#include "viewer/RecordCsvWriter.h"

#include "acquisition/files/CDataMem.h"
#include "core/CsvField.h"
#include "core/TextUtility.h"
#include "model/CConditionInfo.h"
#include "model/CConditionInfoAll.h"
#include "model/CDispChannelInfo.h"
#include "model/ScanChannels.h"

#include <algorithm>

namespace {

constexpr char kLineEnd[] = "\r\n";
constexpr int kWholeSecondsInterval = 1000;
constexpr std::size_t kWriteBlock = 1 << 20;

void AppendFormatted(std::string& text, const char* format, auto... values)
{
    char field[64];
    const int length = std::snprintf(field, sizeof field, format, values...);
    if (length > 0)
        text.append(field, std::min<std::size_t>(static_cast<std::size_t>(length), sizeof field - 1));
}

} // namespace

RecordCsvWriter::RecordCsvWriter(const CConditionInfoAll& condition, CDataMem& store, bool elapsed)
    : m_condition(condition)
    , m_store(store)
    , m_elapsed(elapsed)
    , m_milliseconds(condition.GetCondition() != nullptr && condition.GetCondition()->Interval < kWholeSecondsInterval)
    , m_firstTime(condition.FileStartTime)
    , m_scan(ScanChannelsOf(condition))
{
    const int count = condition.GetChannelCount(0);
    for (int channel = 0; channel < count; ++channel)
        m_decimals.push_back(condition.GetDecimals(channel));
}

std::string RecordCsvWriter::HeaderText() const
{
    const int count = static_cast<int>(m_decimals.size());
    const std::string lead = m_elapsed ? " " : " , ";
    std::string titles = m_elapsed ? "TIME(秒)" : "DATE,TIME";
    std::string tags = lead;
    std::string units = lead;
    bool tagged = false;
    for (int channel = 0; channel < count; ++channel) {
        const CDispChannelInfo* info = m_condition.GetChannel(channel);
        const std::string tag = info != nullptr ? info->TagNo : std::string();
        tagged = tagged || !tag.empty();
        titles += "," + CsvField(m_condition.GetTitle(channel));
        tags += "," + CsvField(tag);
        units += "," + CsvField(m_condition.GetDispUnit(channel));
    }
    std::string text = titles + kLineEnd;
    if (tagged)
        text += tags + kLineEnd;
    return text + units + kLineEnd;
}

void RecordCsvWriter::AppendTime(std::string& text)
{
    int milliseconds = 0;
    const int seconds = m_scan.GetTime(&milliseconds);
    if (m_elapsed) {
        AppendFormatted(text, "%lld", static_cast<long long>(seconds - m_firstTime));
    } else {
        if (seconds != m_shownSecond) {
            const std::tm local = LocalTimeOf(seconds);
            m_shownClock = FormatText("%d/%d/%d,%d:%d:%d", local.tm_year + 1900, local.tm_mon + 1, local.tm_mday,
                local.tm_hour, local.tm_min, local.tm_sec);
            m_shownSecond = seconds;
        }
        text += m_shownClock;
    }
    if (m_milliseconds)
        AppendFormatted(text, ".%03d", milliseconds);
}

void RecordCsvWriter::AppendRecordLine(INT64 index, std::string& text)
{
    m_store.ReadRecord(index, m_scan);
    AppendTime(text);
    const int count = static_cast<int>(m_decimals.size());
    for (int channel = 0; channel < count; ++channel) {
        switch (m_scan.GetChannelStatus(channel)) {
        case 1:
        case 2:
        case 4:
            text += ",*****";
            break;
        case 3:
            text += ",  ";
            break;
        case 5:
            text += ", --";
            break;
        default:
            AppendFormatted(text, ",%.*f", m_decimals[static_cast<std::size_t>(channel)],
                m_scan.GetChannelValue(channel));
            break;
        }
    }
    text += kLineEnd;
}

BOOL RecordCsvWriter::Write(std::FILE* file, INT64 first, INT64 last)
{
    std::string text = HeaderText();
    for (INT64 index = first; index <= last; ++index) {
        AppendRecordLine(index, text);
        if (text.size() < kWriteBlock)
            continue;
        if (std::fwrite(text.data(), 1, text.size(), file) != text.size())
            return FALSE;
        text.clear();
    }
    return std::fwrite(text.data(), 1, text.size(), file) == text.size() ? TRUE : FALSE;
}
