/*
 * Holds a whole measurement condition: the header record, the channel records in display order and
 * the two lists of formula lines, and moves them between memory and a .chn file. Measured channels
 * come first and calculation channels follow, so the header's two counts decide what a position
 * means. Load goes through ReadFromIni, which checks the counts before any channel is read; Save
 * writes everything back in the current numbering. Next to the list run two lookups, a map from
 * tag or name to position and the header's table from sequence number to position.
 */
#include "model/CConditionInfoAll.h"
#include "core/IniFile.h"

#include "core/OperationLog.h"
#include "core/PathUtility.h"
#include "core/TextUtility.h"
#include "model/CConditionLayout.h"
#include "model/ListSizeCheck.h"
#include "model/ModelFactories.h"
#include "model/PageTransitionFlag.h"
#include "win/io/FileSystem.h"

#include <algorithm>
#include <ctime>
#include <numeric>

namespace {

const char* const kConditionSection = "1.基本条件";
const char* const kChannelSection = "3.チャネル設定";
const char* const kFormulaSection = "4.演算式";
const char* const kExtension = ".chn";
constexpr int kCalculationDataType = 4;

// How the channel sections of a file are numbered.
enum class FileVersionClass { Current, Other, Version3 };

// Compares the whole text, so a version that differs in one digit falls under Other.
FileVersionClass ClassifyVersion(const std::string& version)
{
    if (version == CConditionInfo::kFileVersion)
        return FileVersionClass::Current;
    if (version == "3.0.0.0")
        return FileVersionClass::Version3;
    return FileVersionClass::Other;
}

// With 3 measured channels, position 5 is a calculation channel: section suffix _0006 in a current
// file, _5003 in a version 3 file (5 - 3 + 1 = 3) and _006 in the others. Save writes only the
// first form, which must stay equal to the one Load expects for kFileVersion.
std::string ChannelSectionName(FileVersionClass version, int position, int measuredCount)
{
    switch (version) {
    case FileVersionClass::Current:
        return FormatText("%s_%04d", kChannelSection, position + 1);
    case FileVersionClass::Version3:
        if (position >= measuredCount)
            return FormatText("%s_5%03d", kChannelSection, position - measuredCount + 1);
        return FormatText("%s_%03d", kChannelSection, position + 1);
    case FileVersionClass::Other:
        break;
    }
    return FormatText("%s_%03d", kChannelSection, position + 1);
}

char LowerAscii(char c)
{
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

// Byte-wise: "." is never a trail byte, so no match starts inside a character.
std::string LowerAsciiCopy(const std::string& text)
{
    std::string lower = text;
    std::transform(lower.begin(), lower.end(), lower.begin(), LowerAscii);
    return lower;
}

// Finds the extension anywhere in the name, whereas EndsWithExtension wants it last. For
// "a.chn.bak" Save therefore adds no extension to the path and also cuts nothing from the name.
bool ContainsExtension(const std::string& name)
{
    return LowerAsciiCopy(name).find(kExtension) != std::string::npos;
}

bool EndsWithExtension(const std::string& name)
{
    const std::string lower = LowerAsciiCopy(name);
    return lower.size() >= 4 && lower.compare(lower.size() - 4, 4, kExtension) == 0;
}

std::string FileNameOf(const std::string& path)
{
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

void ReadLines(IniFile& ini, const char* countKey, const char* lineKey, std::vector<std::string>& lines)
{
    lines.clear();
    const int count
        = BoundedListSize(kFormulaSection, countKey, ini.GetInt(kFormulaSection, countKey, 0), kMaxFormulaLines);
    for (int i = 0; i < count; ++i)
        lines.push_back(ini.GetString(kFormulaSection, FormatText(lineKey, i)));
}

// The tag wins over the channel name. The result refers into the record, so it may be used only
// while the record lives.
const std::string& MapKeyOf(const CDispChannelInfo& channel)
{
    return channel.TagNo.empty() ? channel.ChannelNoName : channel.TagNo;
}

} // namespace

CConditionInfoAll::CConditionInfoAll()
    : StartTime(std::time(nullptr))
    , LastScanTime(StartTime)
    , m_folder(GetProgramFolder())
    , m_file(std::make_unique<IniFile>())
{
}

CConditionInfoAll::~CConditionInfoAll()
{
    Clear();
}

// The page transition flag is 1 while the records are being destroyed and 0 again afterwards.
// Pointers handed out by GetChannel are dead after this. Name, path and formula lines stay; Load
// relies on that, because it sets m_name before ReadFromIni calls Clear.
void CConditionInfoAll::Clear()
{
    g_PageTransitionFlag = 1;
    m_condition.reset();
    m_channels.clear();
    m_nameMap.clear();
    m_loaded = 0;
    g_PageTransitionFlag = 0;
}

// Replaces the content with that of an ini already in memory. With dropSkipped, channels of
// negative data type are left out and the counts lowered to match. FALSE means that no record
// could be made or that its counts were refused; the set is then empty.
BOOL CConditionInfoAll::ReadFromIni(IniFile& ini, bool dropSkipped, CConditionLayout* layout)
{
    Clear();
    EnsureCondition();
    if (!m_condition)
        return FALSE;
    m_condition->Load(ini, kConditionSection);
    // A name set beforehand, as Load does, is kept; the title of the file serves only a set that
    // has none.
    if (m_name.empty())
        m_name = m_condition->Title;
    if (!AcceptCounts()) {
        Clear();
        return FALSE;
    }
    // Has to precede ReadChannels, which fills in only the sequence numbers it meets; the rest
    // must read as -1, not as channel 0.
    m_condition->SequenceIndex.fill(-1);
    ReadChannels(ini, dropSkipped);
    if (dropSkipped) {
        const auto& counts = m_condition->RecorderChannelMax;
        // ReadChannels has lowered the instrument counts for each dropped channel, so their sum is
        // the new measured count: 10 and 20 with one channel dropped from each give 9 + 19 = 28.
        m_condition->ChannelMax = std::accumulate(counts.begin(), counts.end(), 0);
    }
    ReadFormulas(ini);
    if (layout != nullptr)
        layout->LoadLayout(m_condition->DisplayTitle.empty() ? m_name : m_condition->DisplayTitle, -1);
    m_loaded = 1;
    return TRUE;
}

// Runs before any channel is read, since ReadChannels reserves memory and loops by these counts.
// The sum is formed as long long because two large int counts could overflow. The -1 that marks a
// damaged channel list is caught by the last test.
bool CConditionInfoAll::AcceptCounts() const
{
    const CConditionInfo& record = *m_condition;
    const char* reason = nullptr;
    if (record.ChannelMax < 0 || record.CalcChannelMax < 0)
        reason = "チャネル数が負";
    else if (static_cast<long long>(record.ChannelMax) + record.CalcChannelMax > kMaxChannels)
        reason = "チャネル数が3000を超える";
    else if (record.RecorderMax < 0 || record.RecorderMax > kMaxRecorders)
        reason = "測定器数が0～100の範囲外";
    else if (std::any_of(record.RecorderChannelMax.begin(), record.RecorderChannelMax.end(),
                 [](int count) { return count < 0 || count > kMaxChannels; }))
        reason = "測定器のチャネル数が0～3000の範囲外";
    if (reason == nullptr)
        return true;
    WriteLog("計測条件 [%s] を読み込めません: %s (ChannelMax=%d CalcChannelMax=%d RecorderMax=%d)\n", m_name.c_str(),
        reason, record.ChannelMax, record.CalcChannelMax, record.RecorderMax);
    return false;
}

// Here i is the position in the file and kept the position in m_channels; they part as soon as a
// channel is dropped. If channel 2 of 5 is dropped, the third one in the file ends up at index 1,
// and both lookups must point there. When memory runs out the list stays short, which Load notices
// by comparing it with the counts.
void CConditionInfoAll::ReadChannels(IniFile& ini, bool dropSkipped)
{
    CConditionInfo& record = *m_condition;
    const FileVersionClass version = ClassifyVersion(record.FileVersion);
    const int total = record.ChannelMax + record.CalcChannelMax;
    m_channels.reserve(static_cast<std::size_t>(total));
    int kept = 0;
    for (int i = 0; i < total; ++i) {
        std::unique_ptr<CDispChannelInfo> channel(CreateDispChannelInfo());
        if (!channel) {
            WriteLog("計測条件 [%s]: チャネルを読めません: メモリ不足\n", m_name.c_str());
            return;
        }
        channel->Load(ini, ChannelSectionName(version, i, record.ChannelMax));
        if (version == FileVersionClass::Version3)
            channel->SequenceChannelNo = i;
        // A reference into the channel, so the map has to be filled before the record is moved
        // into the list below. When two channels share a key, the later one wins.
        const std::string& key = MapKeyOf(*channel);
        if (!key.empty() && !dropSkipped)
            m_nameMap[key] = i;
        else if (!key.empty() && channel->DataType >= 0)
            m_nameMap[key] = kept;
        // A skipped channel is dropped only if its logger number names an instrument whose count
        // can be lowered with it. Otherwise the channel stays in the list, because the measured
        // count is later summed from those instrument counts.
        if (dropSkipped && channel->DataType < 0) {
            if (channel->LoggerNo >= 0 && channel->LoggerNo < record.RecorderMax
                && static_cast<std::size_t>(channel->LoggerNo) < record.RecorderChannelMax.size()) {
                --record.RecorderChannelMax[static_cast<std::size_t>(channel->LoggerNo)];
                continue;
            }
            if (channel->LoggerNo < 0)
                WriteLog("計測条件 [%s]: スキップチャネル %d を残しました: 測定器番号 %d が負\n", m_name.c_str(), i + 1,
                    channel->LoggerNo);
        }
        const int sequence = channel->SequenceChannelNo;
        // AcceptCounts limits the set to kMaxChannels, 3000 by its message, so a position fits in
        // a short.
        if (sequence >= 0 && sequence < CConditionInfo::kMaxSequenceNumbers)
            record.SequenceIndex[static_cast<std::size_t>(sequence)] = static_cast<short>(kept);
        m_channels.push_back(std::move(channel));
        ++kept;
    }
}

void CConditionInfoAll::ReadFormulas(IniFile& ini)
{
    ReadLines(ini, "FormulaMax", "%04dFormula", m_formulas);
    ReadLines(ini, "MathFormulaMax", "%04dMathFormula", m_mathFormulas);
}

void CConditionInfoAll::WriteFormulas(IniFile& ini) const
{
    ini.SetInt(kFormulaSection, "FormulaMax", static_cast<int>(m_formulas.size()));
    for (std::size_t i = 0; i < m_formulas.size(); ++i)
        ini.SetString(kFormulaSection, FormatText("%04zuFormula", i), m_formulas[i]);
    ini.SetInt(kFormulaSection, "MathFormulaMax", static_cast<int>(m_mathFormulas.size()));
    for (std::size_t i = 0; i < m_mathFormulas.size(); ++i)
        ini.SetString(kFormulaSection, FormatText("%04zuMathFormula", i), m_mathFormulas[i]);
}

std::string CConditionInfoAll::FilePath(const std::string& fileName) const
{
    return m_folder + "/" + fileName;
}

// A name containing a dot is taken as a complete file name, otherwise .chn is added: both "line1"
// and "line1.chn" open line1.chn and leave m_name as line1. A file that cannot be read leaves the
// records as they were, while refused counts leave the set empty under the new name.
BOOL CConditionInfoAll::Load(const std::string& name, bool dropSkipped, CConditionLayout* layout)
{
    const std::size_t dot = name.rfind('.');
    const std::string path = FilePath(dot != std::string::npos ? name : name + kExtension);
    if (!m_file->Load(path))
        return FALSE;
    m_path = path;
    m_name = dot != std::string::npos ? name.substr(0, dot) : name;
    if (!ReadFromIni(*m_file, dropSkipped, layout))
        return FALSE;
    // The file name overrides the title stored inside, so a file copied or renamed outside the
    // program shows its new name.
    if (m_condition->Title != m_name)
        m_condition->Title = m_name;
    // Channel records cut short by lack of memory give FALSE, although what was read stays loaded.
    return static_cast<int>(m_channels.size()) == GetTotalCount() ? TRUE : FALSE;
}

BOOL CConditionInfoAll::Save(const std::string& name, CConditionLayout* layout)
{
    // given may refer to m_name itself, so m_path is worked out first; once m_name is assigned,
    // given can change with it. An empty name saves under the present one, and a set without any
    // name becomes noname.
    const std::string& given = name.empty() ? m_name : name;
    if (given.empty()) {
        m_path = FilePath(std::string("noname") + kExtension);
        m_name = "noname";
    } else {
        m_path = FilePath(ContainsExtension(given) ? given : given + kExtension);
        m_name = EndsWithExtension(given) ? given.substr(0, given.size() - 4) : given;
    }
    EnsureCondition();
    m_file->Clear();
    if (m_condition)
        m_condition->Save(*m_file, kConditionSection);
    // Limited by both the counts and the list, since the list can be shorter after a failed
    // allocation.
    const int total = std::min(GetTotalCount(), static_cast<int>(m_channels.size()));
    for (int i = 0; i < total; ++i)
        m_channels[static_cast<std::size_t>(i)]->Save(*m_file, FormatText("%s_%04d", kChannelSection, i + 1));
    WriteFormulas(*m_file);
    // The result speaks for the condition file alone. The layout is saved afterwards in either
    // case, under the display title or, when that is empty, under the condition's name.
    const BOOL saved = m_file->SaveAndClear(m_path, TRUE);
    if (layout != nullptr && m_condition)
        layout->SaveLayout(m_condition->DisplayTitle.empty() ? m_name : m_condition->DisplayTitle, -1);
    return saved;
}

// A dot in the old name means that both names already carry their extension; otherwise .chn is
// added to both. Does nothing for a set without a name. The results of the moves are not looked
// at, so m_name changes even when a file could not be moved.
void CConditionInfoAll::RenameFiles(const std::string& oldName, const std::string& newName)
{
    if (m_name.empty())
        return;
    if (oldName.find('.') != std::string::npos)
        win::MoveFile(FilePath(oldName), FilePath(newName));
    else
        win::MoveFile(FilePath(oldName + kExtension), FilePath(newName + kExtension));
    for (const char* layoutExtension : { ".dpg", ".dpe" })
        win::MoveFile(FilePath(oldName + layoutExtension), FilePath(newName + layoutExtension));
    m_name = newName;
}

void CConditionInfoAll::ClearName()
{
    m_name.clear();
}

// Creates the header record on first need. It can still be null afterwards when memory runs out,
// so callers test m_condition again.
void CConditionInfoAll::EnsureCondition()
{
    if (m_condition)
        return;
    m_condition.reset(CreateConditionInfo());
    if (!m_condition)
        WriteLog("計測条件レコードを作成できません: メモリ不足\n");
}

// Grows the list with blanks or cuts it at the end, then numbers every channel anew. With 2
// measured and 1 calculation channel the names become 1, 2 and CH1. Channels cut off are
// destroyed, and earlier sequence numbers and channel names are overwritten.
void CConditionInfoAll::SetChannelCounts(int measured, int calculation)
{
    if (measured < 0 || calculation < 0 || static_cast<long long>(measured) + calculation > kMaxChannels) {
        WriteLog("チャネル数 %d + %d を設定できません: 0～3000の範囲外\n", measured, calculation);
        return;
    }
    EnsureCondition();
    if (!m_condition)
        return;
    m_condition->ChannelMax = measured;
    m_condition->CalcChannelMax = calculation;
    const std::size_t total = static_cast<std::size_t>(measured + calculation);
    while (m_channels.size() < total) {
        // The type follows the position being filled: below measured it is 0, from there on
        // kCalculationDataType.
        auto channel = CreateBlankChannel(static_cast<int>(m_channels.size()) < measured ? 0 : kCalculationDataType);
        if (!channel)
            break;
        m_channels.push_back(std::move(channel));
    }
    if (m_channels.size() > total)
        m_channels.resize(total);
    for (std::size_t k = 0; k < m_channels.size(); ++k) {
        CDispChannelInfo& channel = *m_channels[k];
        const int position = static_cast<int>(k);
        channel.SequenceChannelNo = position;
        channel.ChannelNoName
            = position < measured ? FormatText("%d", position + 1) : FormatText("CH%d", position - measured + 1);
    }
    // Comes last because untagged channels are entered under the names just given.
    RebuildNameMap();
}

int CConditionInfoAll::GetChannelCount(int kind) const
{
    if (!m_condition)
        return 0;
    switch (kind) {
    case kMeasuredChannels:
        return m_condition->ChannelMax;
    case kCalculationChannels:
        return m_condition->CalcChannelMax;
    default:
        return GetTotalCount();
    }
}

int CConditionInfoAll::GetTotalCount() const
{
    return m_condition ? m_condition->ChannelMax + m_condition->CalcChannelMax : 0;
}

// Both limits matter: the counts may exceed the list after a failed allocation, and SetChannel may
// append records beyond the counts.
bool CConditionInfoAll::IsInRange(int index) const
{
    return index >= 0 && index < GetTotalCount() && index < static_cast<int>(m_channels.size());
}

const CDispChannelInfo* CConditionInfoAll::FindInRange(int index) const
{
    return IsInRange(index) ? m_channels[static_cast<std::size_t>(index)].get() : nullptr;
}

CDispChannelInfo* CConditionInfoAll::FindInRange(int index)
{
    return IsInRange(index) ? m_channels[static_cast<std::size_t>(index)].get() : nullptr;
}

// A negative index is read as channel 0. When there is no such channel, both results are -1.
void CConditionInfoAll::GetLoggerChannel(int index, int& logger, int& channel) const
{
    const CDispChannelInfo* found = FindInRange(std::max(index, 0));
    logger = found != nullptr ? found->LoggerNo : -1;
    channel = found != nullptr ? found->LoggerChannelNo : -1;
}

void CConditionInfoAll::ListConditions(std::vector<std::string>& names) const
{
    names.clear();
    std::vector<std::string> files;
    ListFiles(FilePath(std::string("*") + kExtension), files);
    for (const std::string& path : files) {
        const std::string file = FileNameOf(path);
        // The pattern ends in the extension, so the last four characters are cut off: line1.chn is
        // listed as line1.
        names.push_back(file.size() > 4 ? file.substr(0, file.size() - 4) : file);
    }
}

// The pointer stays owned by the set and is valid until the channel is removed or the set is
// cleared or reloaded. A negative index gives channel 0, and null comes back past the end.
CDispChannelInfo* CConditionInfoAll::GetChannel(int index) const
{
    return IsInRange(std::max(index, 0)) ? m_channels[static_cast<std::size_t>(std::max(index, 0))].get() : nullptr;
}

void CConditionInfoAll::CopyChannelTo(int index, CDispChannelInfo& record) const
{
    if (const CDispChannelInfo* channel = FindInRange(std::max(index, 0)))
        record.CopyFrom(*channel);
}

std::string CConditionInfoAll::GetTitle(int index) const
{
    const CDispChannelInfo* channel = FindInRange(std::max(index, 0));
    return channel != nullptr ? channel->Title : std::string();
}

void CConditionInfoAll::SetTitle(int index, const std::string& title)
{
    // No clamping here, so a negative index changes nothing.
    if (CDispChannelInfo* channel = FindInRange(index))
        channel->Title = title;
}

std::string CConditionInfoAll::GetTagOrName(int index, bool fallback) const
{
    const CDispChannelInfo* channel = FindInRange(std::max(index, 0));
    if (channel == nullptr)
        return std::string();
    // Without fallback, an untagged channel gives an empty text, just like an index past the end.
    if (!channel->TagNo.empty() || !fallback)
        return channel->TagNo;
    return channel->ChannelNoName;
}

void CConditionInfoAll::SetTagNo(int index, const std::string& tag)
{
    if (CDispChannelInfo* channel = FindInRange(std::max(index, 0)))
        channel->TagNo = tag;
}

// Searches the records themselves and returns the first match, so it sees a tag at once after
// SetTagNo. An empty tag matches the first untagged channel.
int CConditionInfoAll::FindChannelByTag(const std::string& tag, int defaultIndex) const
{
    const auto found = std::find_if(
        m_channels.begin(), m_channels.end(), [&tag](const auto& channel) { return channel->TagNo == tag; });
    return found != m_channels.end() ? static_cast<int>(found - m_channels.begin()) : defaultIndex;
}

std::string CConditionInfoAll::GetDispUnit(int index) const
{
    const CDispChannelInfo* channel = FindInRange(std::max(index, 0));
    return channel != nullptr ? channel->DispUnit : std::string();
}

void CConditionInfoAll::SetDispUnit(int index, const std::string& unit)
{
    if (CDispChannelInfo* channel = FindInRange(std::max(index, 0)))
        channel->DispUnit = unit;
}

void CConditionInfoAll::SetDecimals(int index, int decimals)
{
    if (CDispChannelInfo* channel = FindInRange(std::max(index, 0)))
        channel->SetDecimals(decimals);
}

int CConditionInfoAll::GetDecimals(int index) const
{
    const CDispChannelInfo* channel = FindInRange(index);
    return channel != nullptr ? channel->GetDecimals() : 0;
}

std::string CConditionInfoAll::GetChannelLabelText(int index) const
{
    return GetChannelLabel(index);
}

// Linear search for the first channel with this logger and channel number; -1 when there is none.
int CConditionInfoAll::FindChannel(int logger, int loggerChannel) const
{
    const auto found = std::find_if(m_channels.begin(), m_channels.end(),
        [&](const auto& channel) { return channel->LoggerNo == logger && channel->LoggerChannelNo == loggerChannel; });
    return found != m_channels.end() ? static_cast<int>(found - m_channels.begin()) : -1;
}

// Answers from the table filled by ReadChannels, in which a number without a channel holds -1.
// Numbers outside the table also give -1.
int CConditionInfoAll::GetIndexOfSequenceNo(int sequenceNo) const
{
    if (!m_condition || sequenceNo < 0 || sequenceNo >= CConditionInfo::kMaxSequenceNumbers)
        return -1;
    return m_condition->SequenceIndex[static_cast<std::size_t>(sequenceNo)];
}

int CConditionInfoAll::GetSequenceNo(int index) const
{
    const CDispChannelInfo* channel = FindInRange(index);
    return channel != nullptr ? channel->SequenceChannelNo : -1;
}

std::string CConditionInfoAll::GetChannelNoName(int index) const
{
    const CDispChannelInfo* channel = FindInRange(index);
    return channel != nullptr ? channel->GetChannelNoName() : std::string();
}

std::string CConditionInfoAll::GetSequenceLabel(int index) const
{
    const CDispChannelInfo* channel = FindInRange(index);
    return channel != nullptr ? channel->GetSequenceLabel() : std::string();
}

std::string CConditionInfoAll::GetChannelLabel(int index) const
{
    const CDispChannelInfo* channel = FindInRange(index);
    return channel != nullptr ? channel->GetChannelLabel() : std::string();
}

int CConditionInfoAll::GetDataType(int index) const
{
    const CDispChannelInfo* channel = FindInRange(index);
    // 0 is also the type of a blank measured channel, so the result alone does not tell that an
    // index was out of range.
    return channel != nullptr ? channel->DataType : 0;
}

double CConditionInfoAll::GetMax(int index) const
{
    const CDispChannelInfo* channel = FindInRange(std::max(index, 0));
    return channel != nullptr ? channel->Max : 0.0;
}

double CConditionInfoAll::GetMin(int index) const
{
    const CDispChannelInfo* channel = FindInRange(std::max(index, 0));
    return channel != nullptr ? channel->Min : 0.0;
}

// Only positions below the measured count have logger limits here; a calculation channel gives
// 0.0, as does an index past the end.
double CConditionInfoAll::GetLoggerMax(int index) const
{
    const int clamped = std::max(index, 0);
    const CDispChannelInfo* channel = clamped < GetChannelCount(kMeasuredChannels) ? FindInRange(clamped) : nullptr;
    return channel != nullptr ? channel->LoggerMax : 0.0;
}

double CConditionInfoAll::GetLoggerMin(int index) const
{
    const int clamped = std::max(index, 0);
    const CDispChannelInfo* channel = clamped < GetChannelCount(kMeasuredChannels) ? FindInRange(clamped) : nullptr;
    return channel != nullptr ? channel->LoggerMin : 0.0;
}

std::unique_ptr<CDispChannelInfo> CConditionInfoAll::CreateBlankChannel(int dataType) const
{
    std::unique_ptr<CDispChannelInfo> channel(CreateDispChannelInfo());
    if (channel)
        channel->DataType = dataType;
    else
        WriteLog("チャネルレコードを作成できません: メモリ不足\n");
    return channel;
}

int CConditionInfoAll::BlankDataTypeAt(int index) const
{
    return index < GetChannelCount(kMeasuredChannels) ? 0 : kCalculationDataType;
}

void CConditionInfoAll::RemoveChannel(int index)
{
    const int position = std::max(index, 0);
    if (position >= static_cast<int>(m_channels.size()))
        return;
    // The blank is made before anything is erased, so a failed allocation leaves the list
    // untouched. Later channels move up one place and the blank fills the end, which keeps the
    // list length and the counts as they were.
    auto blank = CreateBlankChannel(BlankDataTypeAt(position));
    if (!blank)
        return;
    m_channels.erase(m_channels.begin() + position);
    m_channels.push_back(std::move(blank));
}

void CConditionInfoAll::InsertBlankChannel(int index)
{
    const int position = std::max(index, 0);
    if (position >= GetTotalCount() || position >= static_cast<int>(m_channels.size()))
        return;
    auto blank = CreateBlankChannel(BlankDataTypeAt(position));
    if (!blank)
        return;
    // The last channel is given up to keep the length. At the last position the pop makes begin()
    // + position equal to end(), which is still a valid place to insert.
    m_channels.pop_back();
    m_channels.insert(m_channels.begin() + position, std::move(blank));
}

// Closes the gap and lowers the counts, in contrast to RemoveChannel. A range that does not fit in
// the list is refused as a whole. The test is written as count > size - first because first +
// count could overflow. A missing header record is caught as well, as the total is then 0.
void CConditionInfoAll::DeleteChannels(int first, int count)
{
    const int size = static_cast<int>(m_channels.size());
    if (first < 0 || first >= GetTotalCount() || first >= size || count <= 0 || count > size - first)
        return;
    m_channels.erase(m_channels.begin() + first, m_channels.begin() + first + count);
    CConditionInfo& record = *m_condition;
    const int measured = record.ChannelMax;
    // The range spans the border between both kinds. With 10 measured and 5 calculation channels,
    // deleting 4 from index 8 takes 2 of each: ChannelMax becomes 8 and CalcChannelMax 5 - (8 + 4
    // - 10) = 3.
    if (first < measured && first + count > measured) {
        record.ChannelMax = first;
        record.CalcChannelMax = std::max(record.CalcChannelMax - (first + count - measured), 0);
    } else if (first < measured) {
        record.ChannelMax -= count;
    } else {
        record.CalcChannelMax = std::max(record.CalcChannelMax - count, 0);
    }
    RebuildNameMap();
}

// Inserts count blanks before index and raises the count of the kind found there. At the end of
// the list one more blank is appended first, so the position exists: 4 measured channels, index 4
// and count 2 give 7 measured channels.
void CConditionInfoAll::InsertChannels(int index, int count, int dataType)
{
    EnsureCondition();
    if (!m_condition)
        return;
    const int position = std::max(index, 0);
    const int total = GetTotalCount();
    if (position > total || count < 0)
        return;
    const int added = count + (position == total ? 1 : 0);
    if (total + added > kMaxChannels) {
        WriteLog("%d チャネルを挿入できません: チャネルは3000まで\n", added);
        return;
    }
    CConditionInfo& record = *m_condition;
    if (position == total) {
        auto blank = CreateBlankChannel(dataType);
        if (!blank)
            return;
        m_channels.push_back(std::move(blank));
        // The appended channel joins the last block: the calculation channels if there are any,
        // otherwise the measured ones.
        ++(record.CalcChannelMax > 0 ? record.CalcChannelMax : record.ChannelMax);
    }
    // Fixed before the loop, so all blanks of one call count as the same kind. The position just
    // after the last measured channel belongs to the calculation channels.
    const bool measured = position < record.ChannelMax;
    for (int i = 0; i < count; ++i) {
        auto blank = CreateBlankChannel(dataType);
        if (!blank)
            break;
        m_channels.insert(m_channels.begin() + position, std::move(blank));
        // Raised once per inserted blank, so breaking off for lack of memory leaves count and list
        // in step.
        ++(measured ? record.ChannelMax : record.CalcChannelMax);
    }
    RebuildNameMap();
}

// Overwrites an existing channel. Any index past the end appends a single record at the next free
// place, so a list has to be filled in ascending order. The header counts are not raised, and
// readers that go through IsInRange see the new record only once the counts cover it.
void CConditionInfoAll::SetChannel(int index, const CDispChannelInfo& record)
{
    if (index < 0)
        return;
    if (index < static_cast<int>(m_channels.size())) {
        m_channels[static_cast<std::size_t>(index)]->CopyFrom(record);
        return;
    }
    std::unique_ptr<CDispChannelInfo> channel(CreateDispChannelInfo());
    if (!channel)
        return;
    channel->CopyFrom(record);
    m_channels.push_back(std::move(channel));
}

namespace {

void SetLine(std::vector<std::string>& lines, int index, const std::string& line)
{
    if (index < 0)
        return;
    if (index < static_cast<int>(lines.size()))
        lines[static_cast<std::size_t>(index)] = line;
    else
        lines.push_back(line);
}

// The text is returned and, when line is not null, also stored there. An index outside the list
// gives an empty text in both places.
std::string GetLine(const std::vector<std::string>& lines, int index, std::string* line)
{
    std::string found;
    if (index >= 0 && index < static_cast<int>(lines.size()))
        found = lines[static_cast<std::size_t>(index)];
    if (line != nullptr)
        *line = found;
    return found;
}

} // namespace

void CConditionInfoAll::SetFormula(int index, const std::string& line)
{
    SetLine(m_formulas, index, line);
}

void CConditionInfoAll::SetMathFormula(int index, const std::string& line)
{
    SetLine(m_mathFormulas, index, line);
}

void CConditionInfoAll::AddFormula(const std::string& line)
{
    m_formulas.push_back(line);
}

void CConditionInfoAll::AddMathFormula(const std::string& line)
{
    m_mathFormulas.push_back(line);
}

void CConditionInfoAll::ClearFormulas()
{
    m_formulas.clear();
}

void CConditionInfoAll::ClearMathFormulas()
{
    m_mathFormulas.clear();
}

std::string CConditionInfoAll::GetFormula(int index, std::string* line) const
{
    return GetLine(m_formulas, index, line);
}

std::string CConditionInfoAll::GetMathFormula(int index, std::string* line) const
{
    return GetLine(m_mathFormulas, index, line);
}

int CConditionInfoAll::GetFormulaCount() const
{
    return static_cast<int>(m_formulas.size());
}

// Enters every channel under its tag or, without one, its name; for duplicates the last position
// stays. Needed after positions or keys change, because FindChannelByName reads only this map.
void CConditionInfoAll::RebuildNameMap()
{
    m_nameMap.clear();
    for (std::size_t i = 0; i < m_channels.size(); ++i) {
        const std::string& key = MapKeyOf(*m_channels[i]);
        if (!key.empty())
            m_nameMap[key] = static_cast<int>(i);
    }
}

int CConditionInfoAll::FindChannelByName(const std::string& name, int defaultIndex) const
{
    const auto found = m_nameMap.find(name);
    return found != m_nameMap.end() ? found->second : defaultIndex;
}

void CConditionInfoAll::CopyFrom(const CConditionInfoAll& other)
{
    // Without this test Clear would destroy the source before it is copied.
    if (&other == this)
        return;
    Clear();
    if (other.m_condition) {
        EnsureCondition();
        if (m_condition)
            m_condition->CopyFrom(*other.m_condition);
    }
    m_channels.reserve(other.m_channels.size());
    for (const auto& source : other.m_channels) {
        // Each channel gets a record of its own, so the two sets share no channel and can be
        // edited or cleared independently.
        std::unique_ptr<CDispChannelInfo> channel(CreateDispChannelInfo());
        if (!channel)
            break;
        channel->CopyFrom(*source);
        m_channels.push_back(std::move(channel));
    }
    m_formulas = other.m_formulas;
    m_mathFormulas = other.m_mathFormulas;
    // The map holds positions, not pointers, so it can be copied as it is for a list in the same
    // order.
    m_nameMap = other.m_nameMap;
    m_path = other.m_path;
    m_name = other.m_name;
    m_folder = other.m_folder;
    StartTime = other.StartTime;
    FileStartTime = other.FileStartTime;
    LastScanTime = other.LastScanTime;
    *m_file = *other.m_file;
    m_loaded = other.m_loaded;
}
