/*
 * Holds the settings of an object that shows one channel in five fields, and moves them between an
 * ini section, memory and other objects of its type. Per-field settings sit in arrays sharing one
 * index, and parallel tables of key names and defaults drive their loading and saving. Load ends
 * by binding the level channels to the current condition set, and Save first refreshes their tags
 * from it. Copying comes in two depths: the settings alone, or the settings with the base data and
 * the displayed channel.
 */
#include "objects/meters/CDigitalOneObject.h"

#include "core/DrawUtility.h"
#include "core/IniFile.h"
#include "core/TextUtility.h"
#include "model/CConditionInfoAll.h"
#include "objects/meters/CDigitalOneObjectDlg.h"
#include "objects/meters/MeterAccess.h"
#include "ui/controls/CZmMemDC.h"
#include "ui/frame/SettingsDialogRun.h"

using digital_one::kFieldCount;

namespace {

constexpr LONG kDefaultFontHeight = -16;
constexpr COLORREF kWhite = RGB(255, 255, 255);
// The per-field tables here run number, name, tag, data, unit, as the key names show. So the tag
// is the one field hidden by default, and only the data changes colour.
constexpr CDigitalOneObject::PerField<int> kShownByDefault { 1, 1, 0, 1, 1 };
constexpr CDigitalOneObject::PerField<int> kChangeColorByDefault { 0, 0, 0, 1, 0 };
constexpr CDigitalOneObject::PerField<int> kLengthByDefault { 4, 40, 10, 8, 4 };
constexpr CDigitalOneObject::PerField<int> kFormatByDefault { 1, 0, 1, 2, 0 };

using KeyNames = CDigitalOneObject::PerField<const char*>;
// These names are the stored format: a changed key no longer finds the saved value, and the field
// falls back to its default.
constexpr KeyNames kDispKeys { "ChNoDisp", "NameDisp", "TagDisp", "DataDisp", "UnitDisp" };
constexpr KeyNames kChangeColorKeys {
    "ChNoChangeColor", "NameChangeColor", "TagChangeColor", "DataChangeColor", "UnitChangeColor"
};
constexpr KeyNames kLengthKeys { "DataLength1", "DataLength2", "DataLength3", "DataLength4", "DataLength5" };
// The first field's key has no digit and the others count from 2, as with the background and font
// keys; the length and format keys count from 1.
constexpr KeyNames kStrColorKeys { "StrColor", "StrColor2", "StrColor3", "StrColor4", "StrColor5" };
constexpr KeyNames kFormatKeys { "DispFormat1", "DispFormat2", "DispFormat3", "DispFormat4", "DispFormat5" };
constexpr KeyNames kBackColorKeys { "BackColor", "BackColor2", "BackColor3", "BackColor4", "BackColor5" };
constexpr KeyNames kFontKeys { "LogFont", "LogFont2", "LogFont3", "LogFont4", "LogFont5" };

// The negative height asks GDI for a character height and not a cell height.
LOGFONT DefaultFont()
{
    return DefaultFixedPitchFont(kDefaultFontHeight);
}

// Reads one value per field, taking the field's own default where the key is absent. Colours pass
// through int without loss: white is 0x00FFFFFF, which fits.
template <typename T>
void LoadInts(IniFile& store, const std::string& section, const KeyNames& keys, const CDigitalOneObject::PerField<T>& def,
    CDigitalOneObject::PerField<T>& values)
{
    for (int f = 0; f < kFieldCount; ++f)
        values[f] = static_cast<T>(store.GetInt(section, keys[f], static_cast<int>(def[f])));
}

template <typename T>
void SaveInts(IniFile& store, const std::string& section, const KeyNames& keys, const CDigitalOneObject::PerField<T>& values)
{
    for (int f = 0; f < kFieldCount; ++f)
        store.SetInt(section, keys[f], static_cast<int>(values[f]));
}

} // namespace

// A new object takes the page's background colour, whereas Load falls back to white for a missing
// background key.
CDigitalOneObject::CDigitalOneObject()
{
    MinSize = RECT { 0, 0, 10, 10 };
    BackColor.fill(meter_access::PageBackColor());
    LogFont.fill(DefaultFont());
}

CDigitalOneObject::~CDigitalOneObject() = default;

void CDigitalOneObject::DestroyChildWindows()
{
    CDisplayObjectInfo::DestroyChildWindows();
    ReleaseSurfaces();
}

// Both surfaces go together; the members are empty afterwards, so calling it again does no harm.
void CDigitalOneObject::ReleaseSurfaces()
{
    m_cache.reset();
    m_surface.reset();
}

// The base scales its own part and the loop scales the fonts. The cast cuts toward zero: -16 at
// factor 0.6 is -9.6 and becomes -9.
void CDigitalOneObject::Zoom(double factor)
{
    CDisplayObjectInfo::Zoom(factor);
    for (LOGFONT& font : LogFont)
        font.lfHeight = static_cast<LONG>(font.lfHeight * factor);
}

BOOL CDigitalOneObject::EditSettings(int)
{
    return RunSettingsDialog<CDigitalOneObjectDlg>(*this, "瞬時値設定の画面を作成できません\n");
}

// Replaces every setting of the section, using the default where a key is absent, so nothing from
// before the call remains in these members.
void CDigitalOneObject::Load(IniFile& store, const std::string& section)
{
    CDisplayObjectInfo::Load(store, section);
    DispChannel = store.GetInt(section, "DispChannel", 0);
    DispTag = store.GetString(section, "DispTag");
    LoadInts(store, section, kDispKeys, kShownByDefault, Disp);
    LoadInts(store, section, kChangeColorKeys, kChangeColorByDefault, ChangeColor);
    WakuType = store.GetInt(section, "WakuType", 0);
    LoadInts(store, section, kLengthKeys, kLengthByDefault, DataLength);
    IndexDisp = store.GetInt(section, "IndexDisp", 0);
    IndexDispFlp = store.GetInt(section, "IndexDispFlp", 1);
    // Value-initialised colours are 0, so text without a stored colour is black.
    LoadInts(store, section, kStrColorKeys, PerField<COLORREF> {}, StrColor);
    LoadInts(store, section, kFormatKeys, kFormatByDefault, DispFormat);
    WakuColor = static_cast<COLORREF>(store.GetInt(section, "WakuColor", 0));
    PerField<COLORREF> white;
    white.fill(kWhite);
    LoadInts(store, section, kBackColorKeys, white, BackColor);
    InsideLineColor = static_cast<COLORREF>(store.GetInt(section, "InsideLineColor", 0));
    for (int f = 0; f < kFieldCount; ++f) {
        // Set anew for each field because GetFont works on the font passed in; otherwise a font
        // from before the load could remain.
        LogFont[f] = DefaultFont();
        store.GetFont(section, kFontKeys[f], LogFont[f]);
    }
    Frame3D = store.GetInt(section, "3DFlag", 0);
    InsideLine = store.GetInt(section, "InsideLine", 0);
    DispType = store.GetInt(section, "DispType", 0);
    Touka = store.GetInt(section, "Touka", 0);
    LevelInfo.Load(store, section);
    // Must follow LevelInfo.Load, since it rebinds the channels just read.
    BindLevelChannels();
}

// Writes the keys that Load reads, so a new setting needs a line in both and one in
// CopySettingsFrom. It also alters the object, because the level tags are refreshed on the way.
void CDigitalOneObject::Save(IniFile& store, const std::string& section)
{
    CDisplayObjectInfo::Save(store, section);
    store.SetInt(section, "Version", kVersion);
    store.SetInt(section, "DispChannel", DispChannel);
    store.SetString(section, "DispTag", DispTag);
    SaveInts(store, section, kDispKeys, Disp);
    SaveInts(store, section, kChangeColorKeys, ChangeColor);
    store.SetInt(section, "WakuType", WakuType);
    SaveInts(store, section, kLengthKeys, DataLength);
    store.SetInt(section, "IndexDisp", IndexDisp);
    store.SetInt(section, "IndexDispFlp", IndexDispFlp);
    SaveInts(store, section, kStrColorKeys, StrColor);
    SaveInts(store, section, kFormatKeys, DispFormat);
    store.SetInt(section, "WakuColor", static_cast<int>(WakuColor));
    SaveInts(store, section, kBackColorKeys, BackColor);
    store.SetInt(section, "InsideLineColor", static_cast<int>(InsideLineColor));
    for (int f = 0; f < kFieldCount; ++f)
        store.SetFont(section, kFontKeys[f], LogFont[f]);
    store.SetInt(section, "3DFlag", Frame3D);
    store.SetInt(section, "InsideLine", InsideLine);
    store.SetInt(section, "DispType", DispType);
    store.SetInt(section, "Touka", Touka);
    // Must precede LevelInfo.Save, or the file would get the old tags.
    RefreshLevelTags();
    LevelInfo.Save(store, section);
}

// Without a condition set the level channels stay as loaded.
void CDigitalOneObject::BindLevelChannels()
{
    if (const CConditionInfoAll* condition = meter_access::CurrentCondition())
        LevelInfo.RebindChannels(*condition);
}

// The file holds each level channel's tag as it is now, empty for a channel without one.
void CDigitalOneObject::RefreshLevelTags()
{
    const CConditionInfoAll* condition = meter_access::CurrentCondition();
    // With nothing to look tags up in, the present ones are kept and saved.
    if (condition == nullptr)
        return;
    for (std::size_t i = 0; i < LevelInfo.size(); ++i)
        LevelInfo[i].TagStr = condition->GetTagOrName(LevelInfo[i].Channel, false);
}

// Takes over the appearance but not the channel or its tag, so one object's look can be given to
// another that shows a different channel. An object of another type is ignored.
void CDigitalOneObject::CopySettings(const CDisplayObjectInfo& other)
{
    if (const auto* digital = dynamic_cast<const CDigitalOneObject*>(&other))
        CopySettingsFrom(*digital);
}

// The full copy. From an object of another type only the base part can be taken.
void CDigitalOneObject::CopyFrom(const CDisplayObjectInfo& other)
{
    if (const auto* digital = dynamic_cast<const CDigitalOneObject*>(&other))
        Assign(*digital);
    else
        CDisplayObjectInfo::CopyFrom(other);
}

// Adds the base data, channel and tag to what CopySettingsFrom copies. The self test comes before
// the base copy, so assigning an object to itself changes nothing.
void CDigitalOneObject::Assign(const CDigitalOneObject& other)
{
    if (&other == this)
        return;
    CDisplayObjectInfo::CopyFrom(other);
    DispChannel = other.DispChannel;
    DispTag = other.DispTag;
    CopySettingsFrom(other);
}

// Leaves out the channel, its tag and the drawing surfaces. A setting missing from this list is
// lost in both kinds of copy.
void CDigitalOneObject::CopySettingsFrom(const CDigitalOneObject& other)
{
    if (&other == this)
        return;
    Disp = other.Disp;
    ChangeColor = other.ChangeColor;
    WakuType = other.WakuType;
    StrColor = other.StrColor;
    DispFormat = other.DispFormat;
    WakuColor = other.WakuColor;
    BackColor = other.BackColor;
    InsideLineColor = other.InsideLineColor;
    DataLength = other.DataLength;
    IndexDisp = other.IndexDisp;
    IndexDispFlp = other.IndexDispFlp;
    Frame3D = other.Frame3D;
    InsideLine = other.InsideLine;
    DispType = other.DispType;
    LogFont = other.LogFont;
    LevelInfo.CopyFrom(other.LevelInfo);
    Touka = other.Touka;
}

// Replaces the caller's list with exactly one element, m_channel as it stands, without a range
// check; DispChannel is not consulted.
int CDigitalOneObject::GetChannels(std::vector<int>& channels)
{
    channels.clear();
    channels.push_back(m_channel);
    return TRUE;
}

BOOL CDigitalOneObject::IsTransparent() const
{
    return Touka != 0 ? TRUE : FALSE;
}

// Builds the label from the stored tag and channel setting, not from m_channel.
void CDigitalOneObject::GetListLabel(std::string& label) const
{
    label = meter_access::TaggedChannelLabel(DispTag, DispChannel);
}
