#include "acquisition/engine/CSimulatedSource.h"

#include "acquisition/files/CDataMem.h"
#include "acquisition/files/CZmDataFile.h"
#include "acquisition/record/CGetBuffer.h"
#include "acquisition/record/ScanValues.h"
#include "core/OperationLog.h"
#include "core/TextUtility.h"
#include "model/CConditionInfoAll.h"
#include "model/ScanChannels.h"
#include "win/io/File.h"
#include "win/io/FileSystem.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <strings.h>

namespace {

constexpr int kSineSteps = 360;
constexpr int kPhaseStep = 12;
constexpr int kMaxPositions = 3000;
constexpr int kTextRecordGrowth = 100;
constexpr std::size_t kMaxTextLine = 29999;
constexpr int kSimulatedSourceBitsPerWord = 16;

bool EndsWithNoCase(const std::string& text, const char* suffix)
{
    const std::size_t length = std::strlen(suffix);
    return text.size() >= length && strcasecmp(text.c_str() + text.size() - length, suffix) == 0;
}

std::vector<std::string> SplitFields(const std::string& line)
{
    std::vector<std::string> fields;
    std::size_t begin = 0;
    for (;;) {
        const std::size_t end = line.find_first_of(",\t", begin);
        fields.push_back(line.substr(begin, end == std::string::npos ? std::string::npos : end - begin));
        if (end == std::string::npos)
            return fields;
        begin = end + 1;
    }
}

std::vector<std::string> SplitLines(const std::string& text)
{
    std::vector<std::string> lines;
    std::size_t begin = 0;
    while (begin < text.size()) {
        std::size_t end = text.find('\n', begin);
        if (end == std::string::npos)
            end = text.size();
        std::string line = text.substr(begin, end - begin);
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (line.size() > kMaxTextLine)
            line.resize(kMaxTextLine);
        lines.push_back(std::move(line));
        begin = end + 1;
    }
    return lines;
}

} // namespace

CSimulatedSource::CSimulatedSource(CConditionInfoAll* conditionSet)
    : m_conditionSet(conditionSet)
{
}

CSimulatedSource::~CSimulatedSource() = default;

void CSimulatedSource::Free()
{
    if (m_data)
        m_data->Free();
}

INT64 CSimulatedSource::GetRecordCount() const
{
    return m_data ? m_data->GetRecordCount() : 0;
}

int CSimulatedSource::Open(int interval, std::vector<int>& decimals)
{
    const int channels = m_conditionSet
        ? std::clamp(m_conditionSet->GetChannelCount(CConditionInfoAll::kMeasuredChannels), 0, kMaxPositions)
        : 0;
    if (decimals.size() < static_cast<std::size_t>(channels))
        decimals.resize(channels, 0);
    for (int position = 0; position < channels; ++position)
        decimals[position] = m_conditionSet->GetDecimals(position);

    m_sine.resize(kSineSteps);
    for (int step = 0; step < kSineSteps; ++step)
        m_sine[step] = std::sin((step + 1) * 2.0 * M_PI / kSineSteps);
    m_phase.resize(kMaxPositions);
    for (int position = 0; position < kMaxPositions; ++position)
        m_phase[position] = kPhaseStep * position % kSineSteps;

    if (!m_path.empty()) {
        LoadFile(m_path, interval);
        m_path.clear();
    }
    return channels;
}

void CSimulatedSource::LoadFile(const std::string& path, int interval)
{
    if (!m_data)
        m_data = std::make_unique<CDataMem>();
    m_data->Free();
    if (!m_conditionSet || !win::FileExists(path))
        return;
    if (EndsWithNoCase(path, ".sbd"))
        LoadDataFile(path);
    else
        LoadText(path, interval);
}

void CSimulatedSource::LoadDataFile(const std::string& path)
{
    CZmDataFile file;
    if (!file.Open(path, CZmDataFile::kModeRead)) {
        WriteLog("ダミーデータファイルを開けません [%s]\n", path.c_str());
        return;
    }
    const int records = file.GetRecordCount();
    m_data->Init(std::max(records, 1), m_conditionSet->GetChannelCount(CConditionInfoAll::kMeasuredChannels),
        m_conditionSet->GetChannelCount(CConditionInfoAll::kCalculationChannels), m_conditionSet->GetChannelList(),
        file.GetRecordSize());
    auto scan = std::make_unique<CGetBuffer>();
    for (int index = 0; index < records; ++index)
        if (file.ReadRecord(index, *scan) > 0)
            m_data->AppendRecord(*scan);
    file.Close();
}

// Values of every line after the "DATE" header, one line per interval from
// time 0; the date and time columns are not read.
void CSimulatedSource::LoadText(const std::string& path, int interval)
{
    win::File file;
    std::string text;
    if (!file.Open(path, win::FileAccess::Read, win::FileShare::DenyNone) || !file.ReadToEnd(text)) {
        WriteLog("ダミーテキストファイルを読めません [%s]\n", path.c_str());
        return;
    }
    auto scan = std::make_unique<CGetBuffer>(ScanChannelsOf(*m_conditionSet));
    m_data->Init(kTextRecordGrowth, m_conditionSet->GetChannelCount(CConditionInfoAll::kMeasuredChannels),
        m_conditionSet->GetChannelCount(CConditionInfoAll::kCalculationChannels), m_conditionSet->GetChannelList(),
        scan->GetScanRecordSize());
    const int channels = m_conditionSet->GetChannelCount(CConditionInfoAll::kMeasuredChannels);
    bool inData = false;
    INT64 timeMs = 0;
    for (const std::string& line : SplitLines(text)) {
        if (!inData) {
            inData = strncasecmp(line.c_str(), "DATE", 4) == 0;
            continue;
        }
        if (line.empty())
            continue;
        const std::vector<std::string> fields = SplitFields(line);
        for (int position = 0; position < channels; ++position) {
            const std::size_t field = static_cast<std::size_t>(position) + 2;
            scan->SetChannelValue(position, field < fields.size() ? std::atof(fields[field].c_str()) : 0.0);
        }
        scan->SetTime(static_cast<int>(timeMs / 1000), static_cast<int>(timeMs % 1000));
        m_data->AppendRecord(*scan);
        timeMs += interval;
    }
}

double CSimulatedSource::Value(int position, bool replayed)
{
    if (replayed)
        return m_record->GetChannelValue(position);
    const int phase = m_phase[position];
    m_phase[position] = (phase + 1) % kSineSteps;
    const double minimum = m_conditionSet->GetMin(position);
    const double maximum = m_conditionSet->GetMax(position);
    return Interpolate(m_sine[phase], -1.0, 1.0, 0.9 * minimum, 0.9 * maximum);
}

// Written in the typed layout that the hand-over reads; 64-bit types take 16
// bits there, so they are written in 16 bits.
void CSimulatedSource::WriteValues(LOGGER_SAMPLE& sample, INT64 scan, int first, int channels, bool wideShort)
{
    if (!m_conditionSet || m_sine.empty())
        return;
    const INT64 records = GetRecordCount();
    const bool replayed = records > 0;
    if (replayed) {
        if (!m_record)
            m_record = std::make_unique<CGetBuffer>();
        m_data->ReadRecord(scan % records, *m_record);
    }
    const int end = std::min(
        { first + channels, kMaxPositions, m_conditionSet->GetChannelCount(CConditionInfoAll::kMeasuredChannels) });

    int offset = 0;
    WORD bits = 0;
    int bit = 0;
    for (int position = first; position < end; ++position) {
        const int type = m_conditionSet->GetDataType(position);
        const double value = Value(position, replayed);
        if (type == kScanBit) {
            const double threshold
                = replayed ? 0.5 : (m_conditionSet->GetMin(position) + m_conditionSet->GetMax(position)) / 4;
            bits = SetWordBit(bits, bit, value >= threshold ? 1 : 0);
            sample.WriteValue(offset, bits);
            const bool lastOfWord = ++bit == kSimulatedSourceBitsPerWord || position + 1 >= end
                || m_conditionSet->GetDataType(position + 1) != kScanBit;
            if (lastOfWord) {
                offset += 2;
                bits = 0;
                bit = 0;
            }
            continue;
        }
        const int decimals = m_conditionSet->GetDecimals(position);
        switch (GetBaseDataType(type)) {
        case kScanFloat:
            sample.WriteValue(offset, static_cast<float>(value));
            offset += 4;
            break;
        case kScanDouble:
            sample.WriteValue(offset, value);
            offset += 8;
            break;
        case kScanInt32:
        case kScanUInt32:
            sample.WriteValue(offset, static_cast<std::int32_t>(RoundToDigits(value, decimals)));
            offset += 4;
            break;
        case kScanInt8:
            if (wideShort) {
                sample.WriteValue(offset, static_cast<std::int32_t>(RoundToDigits(value, decimals)));
                offset += 4;
                break;
            }
            [[fallthrough]];
        default:
            sample.WriteValue(offset, static_cast<std::int16_t>(RoundToDigits(value, decimals)));
            offset += 2;
            break;
        }
    }
}
