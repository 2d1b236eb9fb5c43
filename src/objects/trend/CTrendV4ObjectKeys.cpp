/*
 * Saves the settings of a trend object to a section of an ini store and reads them back. Tables
 * pair key names with member pointers, and the same tables drive Save and the current loader, so
 * the two agree on keys. Load picks a path by the Version text: the current one reads the keys as
 * they are, any other goes to LoadOldKeys, which maps old names, units and line styles to today's
 * fields. Both paths load the base class part first, limit the entry count and clear BaseDisp when
 * the host lacks the option for it.
 */
#include "objects/trend/CTrendV4Object.h"

#include "core/IniFile.h"
#include "core/OperationLog.h"
#include "ui/frame/CDisplayObjectHost.h"

#include <algorithm>
#include <climits>

namespace {

constexpr char kVersionKey[] = "Version";
// Written by Save and also the default in Load, so a section without a Version key is read as a
// current one.
constexpr char kCurrentVersion[] = "2.0";
constexpr char kCountKey[] = "ScaleInfoMax";
// The previous-value display is built only with this option bit.
constexpr UINT kBaseDisplayOption = 0x10;
// Marks an absent size key. A stored height of -1 is treated in the same way and leaves the font's
// height as it is.
constexpr int kNoHeight = -1;

// One row ties a key to an int member. A setting added to kIntKeys is saved and loaded without
// further code, while the old table is only used for reading.
struct IntKey {
    const char* key;
    int CTrendV4Object::*field;
    // Used only when the key is missing; Save writes the field whatever its value.
    int loadDefault;
};

struct ColorKey {
    const char* key;
    COLORREF CTrendV4Object::*field;
    COLORREF loadDefault;
};

struct FontKey {
    const char* key;
    LOGFONT CTrendV4Object::*field;
};

// BaseDisp and LC_Section follow rules of their own.
constexpr IntKey kIntKeys[] = {
    { "XAutoScale", &CTrendV4Object::XAutoScale, 1 },
    { "XGridWidth", &CTrendV4Object::XGridWidth, 0 },
    { "XTimeWidth", &CTrendV4Object::XTimeWidth, 600 },
    { "XSecNoDisp", &CTrendV4Object::XSecNoDisp, 0 },
    { "XColonNone", &CTrendV4Object::XColonNone, 0 },
    { "XDateNoDisp", &CTrendV4Object::XDateNoDisp, 0 },
    { "YScaleType", &CTrendV4Object::YScaleType, 0 },
    { "YSclIgnUnit", &CTrendV4Object::YSclIgnUnit, 0 },
    { "ItemChNoFlag", &CTrendV4Object::ItemChNoFlag, 1 },
    { "ItemNameFlag", &CTrendV4Object::ItemNameFlag, 0 },
    { "ItemTagFlag", &CTrendV4Object::ItemTagFlag, 0 },
    { "ItemDataFlag", &CTrendV4Object::ItemDataFlag, 1 },
    { "ItemUnitFlag", &CTrendV4Object::ItemUnitFlag, 1 },
    { "ItemScNoFlag", &CTrendV4Object::ItemScNoFlag, 0 },
    { "ItemSpanFlag", &CTrendV4Object::ItemSpanFlag, 0 },
    { "ItemTimFlag", &CTrendV4Object::ItemTimFlag, 0 },
    { "ItemPntFlag", &CTrendV4Object::ItemPntFlag, 0 },
    { "ItemChNoLen", &CTrendV4Object::ItemChNoLen, 5 },
    { "ItemNameLen", &CTrendV4Object::ItemNameLen, 12 },
    { "ItemTagLen", &CTrendV4Object::ItemTagLen, 12 },
    { "ItemDataLen", &CTrendV4Object::ItemDataLen, 10 },
    { "ItemUnitLen", &CTrendV4Object::ItemUnitLen, 8 },
    { "ItemScNoLen", &CTrendV4Object::ItemScNoLen, 4 },
    { "ObjectBackFlag", &CTrendV4Object::ObjectBackFlag, 0 },
    { "KeikaDispFlag", &CTrendV4Object::KeikaDispFlag, 0 },
    { "KyoukaiFlag", &CTrendV4Object::KyoukaiFlag, 0 },
    { "VDispFlag", &CTrendV4Object::VDispFlag, 0 },
    { "AutoSplit", &CTrendV4Object::AutoSplit, 0 },
    { "RealDouki", &CTrendV4Object::RealDouki, 1 },
    { "BaseDisp", &CTrendV4Object::BaseDisp, 0 },
    { "YsclUnitNone", &CTrendV4Object::YsclUnitNone, 0 },
    { "YsclLogMode", &CTrendV4Object::YsclLogMode, 0 },
    { "IndexMode", &CTrendV4Object::IndexMode, 0 },
    { "IndexFlp", &CTrendV4Object::IndexFlp, 1 },
    { "MsgDisp", &CTrendV4Object::MsgDisp, 1 },
    { "MsgTimeDisp", &CTrendV4Object::MsgTimeDisp, 0 },
    { "MsgLineDisp", &CTrendV4Object::MsgLineDisp, 0 },
    { "MsgRowNum", &CTrendV4Object::MsgRowNum, 1 },
    { "SelectionDialogHide", &CTrendV4Object::SelectionDialogHide, 1 },
    { "PauseResetSec", &CTrendV4Object::PauseResetSec, 600 },
};

// COLORREF keeps red in the lowest byte, so 0xFF0000 is blue, 0x00FF00 green and 0x80FFFF a pale
// yellow.
constexpr ColorKey kColorKeys[] = {
    { "XScaleColor", &CTrendV4Object::XScaleColor, 0 },
    { "YScaleColor", &CTrendV4Object::YScaleColor, 0 },
    { "ItemColor", &CTrendV4Object::ItemColor, 0 },
    { "ItemDataColor", &CTrendV4Object::ItemDataColor, 0 },
    { "BackColor", &CTrendV4Object::BackColor, 0xFFFFFF },
    { "ObjectBackColor", &CTrendV4Object::ObjectBackColor, 0xFFFFFF },
    { "LC_ColorB", &CTrendV4Object::LC_ColorB, 0xFF0000 },
    { "LC_ColorS", &CTrendV4Object::LC_ColorS, 0x00FF00 },
    { "LC_ColorE", &CTrendV4Object::LC_ColorE, 0x8080FF },
    { "MsgTxtColor", &CTrendV4Object::MsgTxtColor, 0 },
    { "MsgBkgColor", &CTrendV4Object::MsgBkgColor, 0x80FFFF },
    { "MsgFrmColor", &CTrendV4Object::MsgFrmColor, 0 },
};

// There is no default column: GetFont works directly on the member. Both loaders use this table,
// as the font keys have the same names in old sections.
constexpr FontKey kFontKeys[] = {
    { "XScaleLogFont", &CTrendV4Object::XScaleLogFont },
    { "YScaleLogFont", &CTrendV4Object::YScaleLogFont },
    { "ItemLogFont", &CTrendV4Object::ItemLogFont },
    { "MsgLogFont", &CTrendV4Object::MsgLogFont },
    { "PntLogFont", &CTrendV4Object::PntLogFont },
};

// The int keys an old section reads under other names, with their old defaults.
constexpr IntKey kOldIntKeys[] = {
    { "XGridWidth", &CTrendV4Object::XGridWidth, 10 },
    { "SecondDispFlag", &CTrendV4Object::XSecNoDisp, 0 },
    { "XColonNone", &CTrendV4Object::XColonNone, 0 },
    { "YScaleType", &CTrendV4Object::YScaleType, 0 },
    { "ChannelNameDispFlag", &CTrendV4Object::ItemNameFlag, 0 },
    { "TagNameDispFlag", &CTrendV4Object::ItemTagFlag, 0 },
    { "DigitalDispFlag", &CTrendV4Object::ItemDataFlag, 1 },
    { "ScaleValueDispFlag", &CTrendV4Object::ItemSpanFlag, 0 },
    { "ItemChNoLen", &CTrendV4Object::ItemChNoLen, 6 },
    { "ItemNameLen", &CTrendV4Object::ItemNameLen, 12 },
    { "ItemTagLen", &CTrendV4Object::ItemTagLen, 12 },
    { "ItemDataLen", &CTrendV4Object::ItemDataLen, 10 },
    { "ItemUnitLen", &CTrendV4Object::ItemUnitLen, 4 },
    { "ItemScNoLen", &CTrendV4Object::ItemScNoLen, 4 },
    { "KeikaDispFlag", &CTrendV4Object::KeikaDispFlag, 0 },
    { "KyoukaiFlag", &CTrendV4Object::KyoukaiFlag, 0 },
    { "VDispFlag", &CTrendV4Object::VDispFlag, 0 },
    { "AutoSplit", &CTrendV4Object::AutoSplit, 0 },
    { "RealDouki", &CTrendV4Object::RealDouki, 1 },
    { "KijyunDispFlag", &CTrendV4Object::BaseDisp, 0 },
    { "NonUnitString", &CTrendV4Object::YsclUnitNone, 0 },
    { "YLogScale", &CTrendV4Object::YsclLogMode, 0 },
    { "IndexDisp", &CTrendV4Object::IndexMode, 0 },
    { "IndexDispFlp", &CTrendV4Object::IndexFlp, 1 },
    { "MsgDisp", &CTrendV4Object::MsgDisp, 1 },
    { "MsgTimeDisp", &CTrendV4Object::MsgTimeDisp, 0 },
    { "MsgLineDisp", &CTrendV4Object::MsgLineDisp, 0 },
    { "MsgRowNum", &CTrendV4Object::MsgRowNum, 1 },
    { "SelectionDialogHide", &CTrendV4Object::SelectionDialogHide, 1 },
};

// The remaining colours are not read by name from an old section. LoadOldKeys sets the LC colours
// to constants and derives the scale and object background colours from other keys.
constexpr ColorKey kOldColorKeys[] = {
    { "ChannelTitleColor", &CTrendV4Object::ItemColor, 0 },
    { "DigitalColor", &CTrendV4Object::ItemDataColor, 0 },
    { "BackColor", &CTrendV4Object::BackColor, 0xFFFFFF },
    { "MsgTxtColor", &CTrendV4Object::MsgTxtColor, 0 },
    { "MsgBkgColor", &CTrendV4Object::MsgBkgColor, 0x80FFFF },
    { "MsgFrmColor", &CTrendV4Object::MsgFrmColor, 0 },
};

// Entry 3 of ChIdx is stored under "ChIdx-3"; the index starts at 0.
std::string EntryKey(const char* name, unsigned index)
{
    return std::string(name) + "-" + std::to_string(index);
}

// The store has no colour type, so colours travel as int. Values up to 0xFFFFFF survive the casts
// unchanged.
COLORREF GetColor(IniFile& store, const std::string& section, const std::string& key, COLORREF def)
{
    return static_cast<COLORREF>(store.GetInt(section, key, static_cast<int>(def)));
}

void SetColor(IniFile& store, const std::string& section, const std::string& key, COLORREF color)
{
    store.SetInt(section, key, static_cast<int>(color));
}

// Without a host no option counts as present, so BaseDisp is then cleared.
UINT OptionBits()
{
    CDisplayObjectHost* host = GetDisplayObjectHost();
    return host != nullptr ? host->GetOptionBits() : 0;
}

// A missing key gets its default, so an entry that is counted but not written becomes channel
// index 0 with a range of 0 to 100. Names and fields must stay in step with SaveEntry.
void LoadEntry(IniFile& store, const std::string& section, unsigned i, CTrendV4ScaleInfo& entry)
{
    entry.ChIdx = store.GetInt(section, EntryKey("ChIdx", i), 0);
    entry.TagNo = store.GetString(section, EntryKey("TagNo", i), "");
    entry.YScaleMax = store.GetDouble(section, EntryKey("YScaleMax", i), 100.0);
    entry.YScaleMin = store.GetDouble(section, EntryKey("YScaleMin", i), 0.0);
    entry.YPosMax = store.GetInt(section, EntryKey("YPosMax", i), 100);
    entry.YPosMin = store.GetInt(section, EntryKey("YPosMin", i), 0);
    entry.ScalePosition = store.GetInt(section, EntryKey("ScalePosition", i), 0);
    entry.ScaleNone = store.GetInt(section, EntryKey("ScaleNone", i), 0);
    entry.ScaleAutoDiv = store.GetInt(section, EntryKey("ScaleAutoDiv", i), 0);
    entry.ScaleWidth = store.GetDouble(section, EntryKey("ScaleWidth", i), 0.0);
    entry.LinePattern = store.GetInt(section, EntryKey("LinePattern", i), 1);
    entry.LineColor = GetColor(store, section, EntryKey("LineColor", i), 0);
    entry.GlidFlag = store.GetInt(section, EntryKey("GlidFlag", i), 0);
    entry.GlidColor = GetColor(store, section, EntryKey("GlidColor", i), 0x808080);
    entry.BasePattern = store.GetInt(section, EntryKey("BasePattern", i), 0);
    entry.BaseColor = GetColor(store, section, EntryKey("BaseColor", i), 0);
    entry.ThrPattern = store.GetInt(section, EntryKey("ThrPattern", i), 0);
    entry.ThrColor = GetColor(store, section, EntryKey("ThrColor", i), 0);
    entry.ThrValue = store.GetDouble(section, EntryKey("ThrValue", i), 0.0);
}

// The counterpart of LoadEntry: a field added to one must be added to the other, or it is lost on
// the next save and load.
void SaveEntry(IniFile& store, const std::string& section, unsigned i, const CTrendV4ScaleInfo& entry)
{
    store.SetInt(section, EntryKey("ChIdx", i), entry.ChIdx);
    store.SetString(section, EntryKey("TagNo", i), entry.TagNo);
    store.SetDouble(section, EntryKey("YScaleMax", i), entry.YScaleMax);
    store.SetDouble(section, EntryKey("YScaleMin", i), entry.YScaleMin);
    store.SetInt(section, EntryKey("YPosMax", i), entry.YPosMax);
    store.SetInt(section, EntryKey("YPosMin", i), entry.YPosMin);
    store.SetInt(section, EntryKey("ScalePosition", i), entry.ScalePosition);
    store.SetInt(section, EntryKey("ScaleNone", i), entry.ScaleNone);
    store.SetInt(section, EntryKey("ScaleAutoDiv", i), entry.ScaleAutoDiv);
    store.SetDouble(section, EntryKey("ScaleWidth", i), entry.ScaleWidth);
    store.SetInt(section, EntryKey("LinePattern", i), entry.LinePattern);
    SetColor(store, section, EntryKey("LineColor", i), entry.LineColor);
    store.SetInt(section, EntryKey("GlidFlag", i), entry.GlidFlag);
    SetColor(store, section, EntryKey("GlidColor", i), entry.GlidColor);
    store.SetInt(section, EntryKey("BasePattern", i), entry.BasePattern);
    SetColor(store, section, EntryKey("BaseColor", i), entry.BaseColor);
    store.SetInt(section, EntryKey("ThrPattern", i), entry.ThrPattern);
    SetColor(store, section, EntryKey("ThrColor", i), entry.ThrColor);
    store.SetDouble(section, EntryKey("ThrValue", i), entry.ThrValue);
}

// The line model before "1.0": a width of its own, the pattern counted from
// the dotted styles, and grid flag 1 meaning no grid.
void ConvertOldestLineModel(IniFile& store, const std::string& section, int i, CTrendV4ScaleInfo& entry)
{
    const int lineSize = store.GetInt(section, "LineSize-" + std::to_string(i), 0);
    // A width above 1 decides alone: LineSize 3 gives pattern 3. Otherwise a positive pattern
    // moves up by 6, so 2 becomes 8, and 0 or less becomes 1, the default pattern of the loaders.
    if (lineSize > 1)
        entry.LinePattern = lineSize;
    else
        entry.LinePattern = entry.LinePattern > 0 ? entry.LinePattern + 6 : 1;
    // The old flag worked the other way round: 1 turns into 0, and any other value, including the
    // 0 of a missing key, turns into 6.
    entry.GlidFlag = entry.GlidFlag == 1 ? 0 : 6;
}

// Changes only the height, so the face and the other properties read by GetFont remain.
void SetHeight(LOGFONT& font, int height)
{
    if (height != kNoHeight)
        font.lfHeight = height;
}

} // namespace

void CTrendV4Object::ApplyBaseDispOption()
{
    // Clears the member itself, so saving without the option also switches the setting off in the
    // running object.
    if ((OptionBits() & kBaseDisplayOption) == 0)
        BaseDisp = 0;
}

void CTrendV4Object::Save(IniFile& store, const std::string& section)
{
    CDisplayObjectInfo::Save(store, section);
    store.SetString(section, kVersionKey, kCurrentVersion);
    // Must come before the loop, because BaseDisp is one of the kIntKeys rows and would otherwise
    // be written with its old value.
    ApplyBaseDispOption();
    for (const IntKey& key : kIntKeys)
        store.SetInt(section, key.key, this->*key.field);
    for (const ColorKey& key : kColorKeys)
        SetColor(store, section, key.key, this->*key.field);
    for (const FontKey& key : kFontKeys)
        store.SetFont(section, key.key, this->*key.field);
    store.SetInt(section, "LC_Section", LC_Section);
    SaveEntries(store, section);
}

void CTrendV4Object::SaveEntries(IniFile& store, const std::string& section) const
{
    // The count decides how many entries are read back; keys with a higher index are ignored.
    store.SetInt(section, kCountKey, static_cast<int>(ScaleInfos.size()));
    for (std::size_t i = 0; i < ScaleInfos.size(); ++i)
        SaveEntry(store, section, static_cast<unsigned>(i), ScaleInfos[i]);
}

void CTrendV4Object::Load(IniFile& store, const std::string& section)
{
    // The base class reads its part first, whichever version the section has.
    CDisplayObjectInfo::Load(store, section);
    const std::string version = store.GetString(section, kVersionKey, kCurrentVersion);
    // The text is compared exactly, so every other value takes the old path, where LoadOldKeys
    // tells "1.0" and "1.1" from the rest.
    if (version == kCurrentVersion)
        LoadCurrentKeys(store, section);
    else
        LoadOldKeys(store, section, version);
}

// The count comes from a file or the clipboard: bounded before any entry is made.
int CTrendV4Object::LoadEntryCount(IniFile& store, const std::string& section)
{
    const int count = store.GetInt(section, kCountKey, 0);
    // A count above the limit is cut to kMaxScaleInfos and logged, and the entries beyond it are
    // not loaded. A negative count, say -5, becomes 0 without a message.
    if (count > kMaxScaleInfos) {
        WriteLog("トレンドのチャネル数 %d を %d として読み込みます\n", count, kMaxScaleInfos);
        return kMaxScaleInfos;
    }
    return std::max(count, 0);
}

void CTrendV4Object::LoadCurrentKeys(IniFile& store, const std::string& section)
{
    ScaleInfos.clear();
    for (const IntKey& key : kIntKeys)
        this->*key.field = store.GetInt(section, key.key, key.loadDefault);
    for (const ColorKey& key : kColorKeys)
        this->*key.field = GetColor(store, section, key.key, key.loadDefault);
    for (const FontKey& key : kFontKeys)
        store.GetFont(section, key.key, this->*key.field);
    // Has to follow the int loop, which has just read BaseDisp from the section.
    ApplyBaseDispOption();
    // Save writes this setting, but it is not read back: both loaders start with 1.
    LC_Section = 1;
    // The list gets its full length before the entries are filled in, so LoadEntry works on fresh
    // elements and nothing of the previous list remains.
    ScaleInfos.assign(static_cast<std::size_t>(LoadEntryCount(store, section)), CTrendV4ScaleInfo());
    for (std::size_t i = 0; i < ScaleInfos.size(); ++i)
        LoadEntry(store, section, static_cast<unsigned>(i), ScaleInfos[i]);
}

void CTrendV4Object::LoadOldKeys(IniFile& store, const std::string& section, const std::string& version)
{
    // LoadOldEntry appends to this list, so without the clearing a second load would add its
    // entries after the first ones.
    ScaleInfos.clear();
    // These settings have no key in an old section and get fixed values. They can differ from the
    // current defaults: ItemTimFlag and ItemPntFlag are 1 here but 0 in kIntKeys. Without them a
    // reload would keep whatever the object held before.
    XAutoScale = 1;
    XDateNoDisp = 0;
    YSclIgnUnit = 0;
    ItemChNoFlag = 1;
    ItemUnitFlag = 1;
    ItemScNoFlag = 0;
    ItemTimFlag = 1;
    ItemPntFlag = 1;
    LC_Section = 1;
    LC_ColorB = 0xFF0000;
    LC_ColorS = 0x00FF00;
    LC_ColorE = 0x8080FF;
    PauseResetSec = 600;

    for (const IntKey& key : kOldIntKeys)
        this->*key.field = store.GetInt(section, key.key, key.loadDefault);
    // The time width was kept in minutes before "1.1".
    const INT64 width = store.GetInt(section, "XTimeWidth", 600);
    // An old width of 10 becomes 600 seconds, while "1.1" already holds seconds. The product is
    // formed in 64 bits, so 100000000 minutes is held at INT_MAX instead of overflowing.
    XTimeWidth = static_cast<int>(version == "1.1" ? width : std::clamp<INT64>(width * 60, INT_MIN, INT_MAX));
    ApplyBaseDispOption();

    // An old section may hold one size for the axis and message fonts and another for the item
    // font.
    const int fontSize = store.GetInt(section, "FontSize", kNoHeight);
    // Old sections have a single colour for both axes.
    const COLORREF scaleColor = GetColor(store, section, "ScaleColor", 0);
    XScaleColor = scaleColor;
    YScaleColor = scaleColor;
    const int itemFontSize = store.GetInt(section, "ChannelFontSize", kNoHeight);
    for (const FontKey& key : kFontKeys)
        store.GetFont(section, key.key, this->*key.field);
    // Applied after the fonts are read, or GetFont could overwrite the heights. PntLogFont is not
    // among them and keeps its own height.
    SetHeight(XScaleLogFont, fontSize);
    SetHeight(YScaleLogFont, fontSize);
    SetHeight(MsgLogFont, fontSize);
    SetHeight(ItemLogFont, itemFontSize);

    for (const ColorKey& key : kOldColorKeys)
        this->*key.field = GetColor(store, section, key.key, key.loadDefault);
    const COLORREF objectBack = GetColor(store, section, "BackColorMoji", 0xFFFFFF);
    // White stood for no background of its own, so a missing key or 0xFFFFFF leaves the flag at 0,
    // and TextBackground then uses the page colour.
    ObjectBackFlag = objectBack != 0xFFFFFF ? 1 : 0;
    ObjectBackColor = objectBack;

    // Versions "1.0" and "1.1" already share the present line patterns; any other text that got
    // here is read with the oldest rules.
    const bool oldestModel = version != "1.0" && version != "1.1";
    const int count = LoadEntryCount(store, section);
    for (int i = 0; i < count; ++i)
        LoadOldEntry(store, section, i, oldestModel);
}

void CTrendV4Object::LoadOldEntry(IniFile& store, const std::string& section, int i, bool oldestModel)
{
    const auto key = [i](const char* name) { return std::string(name) + "-" + std::to_string(i); };
    // Fields without an old key, such as TagNo, ScaleNone and the Thr group, keep the values the
    // constructor gives them.
    CTrendV4ScaleInfo entry;
    // Old sections count channels from 1 and ChIdx from 0, so channel 5 becomes 4. A missing key
    // ends up as -1.
    entry.ChIdx = store.GetInt(section, key("Channel"), 0) - 1;
    entry.YScaleMax = store.GetDouble(section, key("YScaleMax"), 100.0);
    entry.YScaleMin = store.GetDouble(section, key("YScaleMin"), 0.0);
    entry.YPosMax = store.GetInt(section, key("YEnd"), 100);
    entry.YPosMin = store.GetInt(section, key("YStart"), 0);
    entry.ScalePosition = store.GetInt(section, key("ScalePosition"), 0);
    // Any value other than 0 is stored as 1.
    entry.ScaleAutoDiv = store.GetInt(section, key("AutoScaleFlag"), 0) != 0 ? 1 : 0;
    entry.ScaleWidth = store.GetDouble(section, key("ScaleWidth"), 0.0);
    entry.LinePattern = store.GetInt(section, key("LinePattern"), 1);
    entry.LineColor = GetColor(store, section, key("LineColor"), 0);
    entry.GlidFlag = store.GetInt(section, key("GlidFlag"), 0);
    entry.GlidColor = GetColor(store, section, key("GlidColor"), 0x808080);
    entry.BasePattern = store.GetInt(section, key("LinePattern2"), 0);
    entry.BaseColor = GetColor(store, section, key("LineColor2"), 0);
    // Runs after the reads above, because it rewrites the LinePattern and GlidFlag they have just
    // filled in.
    if (oldestModel)
        ConvertOldestLineModel(store, section, i, entry);
    ScaleInfos.push_back(entry);
}
