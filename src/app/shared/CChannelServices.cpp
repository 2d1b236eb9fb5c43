/*
 * Looks channels up by name, builds aligned item texts for combo and list boxes, swaps tags in
 * expressions for channel references and rewrites pasted range texts as tab-separated columns.
 * Condition sets and data files are both wrapped in a ChannelSource, two counts and an index
 * function, so the same code computes widths and choices for either. The lookups and the tag
 * replacement fall back to the current set when given none; widths and choices do not, and need a
 * set or an open file.
 */
#include "app/shared/CChannelServices.h"

#include "acquisition/files/CZmDataFile.h"
#include "core/ControlUtility.h"
#include "core/TextUtility.h"
#include "model/CConditionInfoAll.h"
#include "model/CDispChannelInfo.h"
#include "win/controls/CComboBox.h"
#include "win/controls/CListBox.h"
#include "win/kernel/WinHandles.h"
#include "win/text/Cp932.h"

#include <algorithm>
#include <utility>

namespace {

enum class Field { Tag, Title };
enum class Match { Exact, Prefix };

const std::string& TextOf(const CDispChannelInfo& channel, Field field)
{
    return field == Field::Tag ? channel.TagNo : channel.Title;
}

// A prefix is measured in the bytes of name, and a text of equal length passes too, so a prefix
// search also finds exact matches. An empty name would be a prefix of every text, which is why the
// public lookups refuse it.
bool Matches(const std::string& text, const std::string& name, Match match)
{
    if (match == Match::Exact)
        return win::CompareMultibyteNoCase(text, name) == 0;
    return text.size() >= name.size()
        && win::CompareMultibyteNoCase(std::string_view(text).substr(0, name.size()), name) == 0;
}

bool ChannelMatches(const CConditionInfoAll& condition, int index, const std::string& name, Field field, Match match)
{
    const CDispChannelInfo* channel = condition.GetChannel(index);
    return channel && Matches(TextOf(*channel, field), name, match);
}

int SearchForward(const CConditionInfoAll& condition, const std::string& name, int first, Field field, Match match)
{
    const int count = condition.GetChannelCount(0);
    for (int index = first; index < count; ++index) {
        if (ChannelMatches(condition, index, name, field, match))
            return index;
    }
    return -1;
}

int SearchBackward(const CConditionInfoAll& condition, const std::string& name, int last, Field field, Match match)
{
    // A start past the end is pulled back: with 10 channels, 50 begins at 9. An empty set begins
    // at -1 and ends at once.
    for (int index = std::min(last, condition.GetChannelCount(0) - 1); index >= 0; --index) {
        if (ChannelMatches(condition, index, name, field, match))
            return index;
    }
    return -1;
}

// Pads on the right and never cuts. The width counts bytes, as the sizes in WidthsOf do.
std::string Padded(const std::string& text, int width)
{
    return FormatText("%-*s", width, text.c_str());
}

const std::string kFullWidthBlank = "　";

void ReplaceFullWidthBlanks(std::string& text)
{
    std::string result;
    result.reserve(text.size());
    // Moving by whole characters keeps the end of one character and the start of the next from
    // being taken together for a full-width blank.
    for (std::size_t pos = 0; pos < text.size();) {
        const std::size_t length = win::CharLength(text, pos);
        if (text.compare(pos, length, kFullWidthBlank) == 0)
            result += ' ';
        else
            result.append(text, pos, length);
        pos += length;
    }
    text = std::move(result);
}

// Rewrites the parts of a line outside double quotes.
void TreatOutsideQuotes(std::string& line, const std::string& tag, const std::string& reference, bool firstPair)
{
    const auto treat = [&](std::string& segment) {
        if (firstPair)
            ReplaceFullWidthBlanks(segment);
        ReplaceIdentifier(segment, tag, reference);
    };
    if (line.find('"') == std::string::npos) {
        treat(line);
        return;
    }
    std::vector<std::string> segments;
    SplitFields(line, "\"", segments);
    std::string result;
    // Splitting at the quotes puts outside text at even positions and quoted text at odd ones:
    // T1+"T1" gives T1+, T1 and an empty text, and the middle one is left alone. After an unclosed
    // quote the rest of the line counts as quoted.
    for (std::size_t i = 0; i < segments.size(); ++i) {
        if (i % 2 == 0)
            treat(segments[i]);
        if (i > 0)
            result += '"';
        result += segments[i];
    }
    line = std::move(result);
}

// Finds only at character boundaries, so a trail byte never starts a match.
std::size_t FindText(const std::string& text, const std::string& found, std::size_t from = 0)
{
    // The scan starts at 0 even for a later from, because character boundaries can be told only by
    // walking from the start of the text.
    for (std::size_t pos = 0; pos < text.size(); pos += win::CharLength(text, pos)) {
        if (pos >= from && text.compare(pos, found.size(), found) == 0)
            return pos;
    }
    return std::string::npos;
}

bool Contains(const std::string& text, const std::string& found)
{
    return FindText(text, found) != std::string::npos;
}

void ReplaceAll(std::string& text, const std::string& found, const std::string& replacement)
{
    // The search resumes behind the inserted text. Replacing Pt100 by a text that itself contains
    // Pt100 would otherwise never end.
    for (std::size_t pos = FindText(text, found); pos != std::string::npos;
         pos = FindText(text, found, pos + replacement.size()))
        text.replace(pos, found.size(), replacement);
}

} // namespace

// Tags are searched to the end before titles are tried, so a tag match at a high index beats a
// title match at a low one. From 0 an exact pass goes first: with tags T10 and T1, the name T1
// gives index 1. A start above 0 uses the prefix pass alone, which covers exact matches too. A
// start of -3 searches from channel 3 down.
int CChannelServices::FindChannelByName(const std::string& name, int start, const CConditionInfoAll* condition) const
{
    const CConditionInfoAll* set = Resolve(condition);
    if (!set || name.empty())
        return -1;
    if (start < 0)
        return FindChannelBackward(name, -start, set);
    for (Field field : { Field::Tag, Field::Title }) {
        if (start == 0) {
            const int exact = SearchForward(*set, name, 0, field, Match::Exact);
            if (exact >= 0)
                return exact;
        }
        const int prefix = SearchForward(*set, name, start, field, Match::Prefix);
        if (prefix >= 0)
            return prefix;
    }
    return -1;
}

// Runs up to three passes from last down to 0, so a tag match wins over a title match nearer to
// last. Taking the start as a plain index lets a backward search begin at channel 0, which a
// negative start cannot express.
int CChannelServices::FindChannelBackward(const std::string& name, int last, const CConditionInfoAll* condition) const
{
    const CConditionInfoAll* set = Resolve(condition);
    if (!set || name.empty() || last < 0)
        return -1;
    for (auto [field, match] : { std::pair { Field::Tag, Match::Prefix }, std::pair { Field::Title, Match::Exact },
             std::pair { Field::Title, Match::Prefix } }) {
        const int found = SearchBackward(*set, name, last, field, match);
        if (found >= 0)
            return found;
    }
    return -1;
}

int CChannelServices::FindChannelInList(
    const std::string& name, const std::vector<int>& channels, const CConditionInfoAll* condition) const
{
    const CConditionInfoAll* set = Resolve(condition);
    if (!set || name.empty())
        return -1;
    // The positions are the innermost loop, so a better kind of match wins over the order of the
    // list. The result is a position, not a channel index: a hit on channel 3 in { 7, 3, 9 } gives
    // 1.
    for (Field field : { Field::Tag, Field::Title }) {
        for (Match match : { Match::Exact, Match::Prefix }) {
            for (std::size_t position = 0; position < channels.size(); ++position) {
                if (ChannelMatches(*set, channels[position], name, field, match))
                    return static_cast<int>(position);
            }
        }
    }
    return -1;
}

int CChannelServices::FindChannelListColumn(const std::vector<int>& columnIds, int columnId)
{
    const auto found = std::find(columnIds.begin(), columnIds.end(), columnId);
    return found == columnIds.end() ? -1 : static_cast<int>(found - columnIds.begin());
}

// A width of 0 drops its column and separator. Widths 4, 6 and 3 with label CH1, title Temp and
// tag T1 give "CH1 :Temp   [ T1  ]"; without a title column the tag has no brackets. An empty tag
// adds nothing unless alwaysTag is set, which keeps its place with blanks.
std::string CChannelServices::FormatColumns(
    const CDispChannelInfo& channel, int labelWidth, int titleWidth, int tagWidth, bool alwaysTag)
{
    std::string text;
    if (labelWidth > 0)
        text = Padded(channel.GetChannelLabel(), labelWidth);
    if (titleWidth > 0) {
        if (labelWidth > 0)
            text += ':';
        text += Padded(channel.Title, titleWidth);
    }
    if (tagWidth > 0 && (alwaysTag || !channel.TagNo.empty())) {
        if (labelWidth > 0 || titleWidth > 0)
            text += ' ';
        text += titleWidth > 0 ? FormatText("[ %-*s ]", tagWidth, channel.TagNo.c_str())
                               : Padded(channel.TagNo, tagWidth);
    }
    return text;
}

BOOL CChannelServices::GetConditionChannelWidths(const CConditionInfoAll* condition, ChannelColumnWidths& widths) const
{
    widths = ChannelColumnWidths();
    if (!condition)
        return FALSE;
    widths = WidthsOf(ConditionChannels(*condition));
    return TRUE;
}

BOOL CChannelServices::GetRecordedChannelWidths(CZmDataFile* file, ChannelColumnWidths& widths) const
{
    widths = ChannelColumnWidths();
    if (!file || !file->IsOpen())
        return FALSE;
    widths = WidthsOf(RecordedChannels(*file));
    return TRUE;
}

std::vector<ChannelChoice> CChannelServices::MakeChannelChoices(
    const CConditionInfoAll* condition, bool calculationOff) const
{
    if (!condition)
        return {};
    return ChoicesOf(ConditionChannels(*condition), calculationOff);
}

std::vector<ChannelChoice> CChannelServices::MakeRecordedChannelChoices(CZmDataFile* file, bool calculationOff) const
{
    if (!file || !file->IsOpen())
        return {};
    return ChoicesOf(RecordedChannels(*file), calculationOff);
}

// The returned function holds a reference to condition, so the source must not outlive it. The
// same goes for RecordedChannels and its file.
CChannelServices::ChannelSource CChannelServices::ConditionChannels(const CConditionInfoAll& condition)
{
    return { condition.GetChannelCount(CConditionInfoAll::kMeasuredChannels),
        condition.GetChannelCount(CConditionInfoAll::kCalculationChannels),
        [&condition](int index) -> const CDispChannelInfo* { return condition.GetChannel(index); } };
}

CChannelServices::ChannelSource CChannelServices::RecordedChannels(CZmDataFile& file)
{
    return { file.GetChannelMax(), file.GetCalcChannelMax(),
        [&file](int index) -> const CDispChannelInfo* { return file.GetChannel(index); } };
}

ChannelColumnWidths CChannelServices::WidthsOf(const ChannelSource& source)
{
    ChannelColumnWidths widths;
    // Calculation channels are measured even when the chooser leaves them out, so the columns are
    // equally wide either way. A column without any text stays at 0 and is dropped by
    // FormatColumns.
    for (int index = 0; index < source.Measured + source.Calculation; ++index) {
        const CDispChannelInfo* channel = source.ChannelAt(index);
        if (!channel)
            continue;
        widths.Label = std::max(widths.Label, static_cast<int>(channel->GetChannelLabel().size()));
        widths.Title = std::max(widths.Title, static_cast<int>(channel->Title.size()));
        widths.Tag = std::max(widths.Tag, static_cast<int>(channel->TagNo.size()));
    }
    return widths;
}

// Item data: the channel index, so a calculation channel's is the measured
// count plus its position among the calculation channels.
std::vector<ChannelChoice> CChannelServices::ChoicesOf(const ChannelSource& source, bool calculationOff)
{
    std::vector<ChannelChoice> choices;
    const ChannelColumnWidths widths = WidthsOf(source);
    const int count = calculationOff ? source.Measured : source.Measured + source.Calculation;
    // A null channel makes no item but its index stays used: with channel 1 null the items carry 0
    // and 2. Item positions must therefore not be taken for channel indexes.
    for (int index = 0; index < count; ++index) {
        const CDispChannelInfo* channel = source.ChannelAt(index);
        if (channel)
            choices.push_back({ FormatColumns(*channel, widths.Label, widths.Title, widths.Tag, false), index });
    }
    return choices;
}

void CChannelServices::FillCombo(win::CComboBox* combo, const std::vector<ChannelChoice>& choices)
{
    // The data goes to the index that AddString returns, since a sorting box may insert the item
    // elsewhere than at the end.
    for (const ChannelChoice& choice : choices)
        combo->SetItemData(combo->AddString(choice.Text), static_cast<DWORD_PTR>(choice.Data));
}

void CChannelServices::FillList(win::CListBox* list, const std::vector<ChannelChoice>& choices)
{
    for (const ChannelChoice& choice : choices)
        list->SetItemData(list->AddString(choice.Text), static_cast<DWORD_PTR>(choice.Data));
    // Comes last because the extent depends on the items already in the box.
    SetListBoxHorizontalExtent(list);
}

void CChannelServices::FillRecordedChannelCombo(CZmDataFile* file, win::CComboBox* combo, bool calculationOff) const
{
    if (combo && file && file->IsOpen())
        FillCombo(combo, MakeRecordedChannelChoices(file, calculationOff));
}

void CChannelServices::FillRecordedChannelListBox(CZmDataFile* file, win::CListBox* list, bool calculationOff) const
{
    if (list && file && file->IsOpen())
        FillList(list, MakeRecordedChannelChoices(file, calculationOff));
}

void CChannelServices::FillChannelCombo(
    const CConditionInfoAll* condition, win::CComboBox* combo, bool calculationOff) const
{
    if (combo && condition)
        FillCombo(combo, MakeChannelChoices(condition, calculationOff));
}

void CChannelServices::FillChannelListBox(
    const CConditionInfoAll* condition, win::CListBox* list, bool calculationOff) const
{
    if (list && condition)
        FillList(list, MakeChannelChoices(condition, calculationOff));
}

void CChannelServices::ReplaceTagsInExpressions(
    const CConditionInfoAll* condition, std::vector<std::string>& lines) const
{
    const CConditionInfoAll* set = Resolve(condition);
    if (!set)
        return;
    std::vector<std::pair<std::string, std::string>> pairs;
    const int measured = set->GetChannelCount(CConditionInfoAll::kMeasuredChannels);
    const int count = set->GetChannelCount(0);
    for (int index = 0; index < count; ++index) {
        const CDispChannelInfo* channel = set->GetChannel(index);
        if (!channel || channel->TagNo.empty())
            continue;
        // A SequenceChannelNo of 4 gives @5 for a measured channel. A calculation channel is
        // counted after the measured ones: index 12 with 10 measured channels gives CH3.
        const std::string reference = index < measured ? FormatText("@%d", channel->SequenceChannelNo + 1)
                                                       : FormatText("CH%d", index - measured + 1);
        pairs.emplace_back(channel->TagNo, reference);
    }
    // A tag that begins a longer one is replaced after it.
    std::stable_sort(
        pairs.begin(), pairs.end(), [](const auto& a, const auto& b) { return a.first.size() > b.first.size(); });
    // All lines get the longest tag before the next one is tried; tags of equal length keep
    // channel order. With no tags the loop does not run, and the lines keep their full-width
    // blanks as well.
    for (std::size_t pair = 0; pair < pairs.size(); ++pair) {
        for (std::string& line : lines)
            TreatOutsideQuotes(line, pairs[pair].first, pairs[pair].second, pair == 0);
    }
}

// The order of the steps matters. Voltage ranges go first because texts such as 1～5VDC contain the
// ～ that the last step turns into a tab. For kind 17, DC1-5V becomes Volt, 6V, 1.000, 5.000 and
// Scale, parted by tabs; for kind 9 the last of them is ON.
void CChannelServices::NormalizeRangeTextOfKind(int kind, int pasteColumn, std::string& text)
{
    const bool smartdac = kind == 17 || kind == 18;
    const char* const last = smartdac ? "Scale" : "ON";
    const std::pair<const char*, const char*> voltages[] = {
        { "DC1-5V", "Volt\t6V\t1.000\t5.000\t" },
        { "1～5VDC", "Volt\t6V\t1.000\t5.000\t" },
        { "DC0-5V", "Volt\t6V\t0.000\t5.000\t" },
        { "0～5VDC", "Volt\t6V\t0.000\t5.000\t" },
        { "DC0-10V", "Volt\t20V\t0.000\t10.000\t" },
        { "0～10VDC", "Volt\t20V\t0.000\t10.000\t" },
    };
    for (const auto& [found, columns] : voltages)
        ReplaceAll(text, found, std::string(columns) + last);
    const std::string rtd = kind == 9 ? "RTD1\tPt100" : "RTD\tPt100";
    // The form with Ω is tried first, as replacing Pt100 alone would leave the Ω behind. In a text
    // that already has RTD a bare Pt100 stays, so finished columns do not get a second RTD.
    if (Contains(text, "Pt100Ω"))
        ReplaceAll(text, "Pt100Ω", rtd);
    else if (!Contains(text, "RTD") && Contains(text, "Pt100"))
        ReplaceAll(text, "Pt100", rtd);
    if (Contains(text, "T熱電対"))
        ReplaceAll(text, "T熱電対", kind == 9 ? "TC\tType-T" : "TC\tT");
    if (pasteColumn >= 2) {
        // The longest separator goes first: replacing the bare ～ before it would leave three tabs
        // in place of one.
        for (const char* separator : { "\t～\t", " ～ ", "～" })
            ReplaceAll(text, separator, "\t");
    }
}
