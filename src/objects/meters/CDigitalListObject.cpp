#include "objects/meters/CDigitalListObject.h"

#include "core/DrawUtility.h"
#include "core/IniFile.h"
#include "objects/meters/CDigitalListObjectSetDlg.h"
#include "objects/meters/MeterKeys.h"
#include "ui/controls/CZmMemDC.h"
#include "ui/frame/SettingsDialogRun.h"

using namespace digital_list;

namespace {

constexpr LONG kDigitalListObjectDefaultFontHeight = -16;
constexpr COLORREF kDigitalListObjectWhite = RGB(255, 255, 255);
constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kBlue = RGB(0, 0, 255);
constexpr int kNoVersion = 0;

using KeyNames = CDigitalListObject::PerField<const char*>;
constexpr KeyNames kWidthKeys { "DataDispWidth", "DataDispWidth2", "DataDispWidth3", "DataDispWidth4",
    "DataDispWidth5" };
constexpr KeyNames kAlignKeys { "CenterDisp1", "CenterDisp2", "CenterDisp3", "CenterDisp4", "CenterDisp5" };
constexpr KeyNames kFontKeys { "Font0", "Font1", "Font2", "Font3", "Font4" };
constexpr KeyNames kStrColorKeys { "StrColor0", "StrColor1", "StrColor2", "StrColor3", "StrColor4" };
constexpr KeyNames kBackColorKeys { "BackColor", "BackColor2", "BackColor3", "BackColor4", "BackColor5" };
constexpr KeyNames kApplyKeys { "DataEnable", "ChannelNoEnable", "ChannelNameEnable", "TagNoEnable", "UnitEnable" };
// The order in which the file lists the alarm-apply flags.
constexpr Field kApplyKeyOrder[] = { kNumber, kName, kTag, kValue, kUnit };

constexpr CDigitalListObject::PerField<int> kWidthByDefault { 8, 4, 40, 10, 6 };
constexpr CDigitalListObject::PerField<int> kAlignByDefault { 2, 1, 0, 1, 0 };
constexpr CDigitalListObject::PerField<int> kApplyByDefault { 1, 0, 0, 0, 0 };

template <typename T>
void LoadInts(IniFile& store, const std::string& section, const KeyNames& keys,
    const CDigitalListObject::PerField<T>& def, CDigitalListObject::PerField<T>& values)
{
    for (int f = 0; f < kFieldCount; ++f)
        values[f] = static_cast<T>(store.GetInt(section, keys[f], static_cast<int>(def[f])));
}

template <typename T>
void SaveInts(
    IniFile& store, const std::string& section, const KeyNames& keys, const CDigitalListObject::PerField<T>& values)
{
    for (int f = 0; f < kFieldCount; ++f)
        store.SetInt(section, keys[f], static_cast<int>(values[f]));
}

} // namespace

CDigitalListObject::CDigitalListObject()
{
    MinSize = RECT { 0, 0, 50, 10 };
    Font.fill(DefaultFixedPitchFont(kDigitalListObjectDefaultFontHeight));
    BackColor.fill(kDigitalListObjectWhite);
}

CDigitalListObject::~CDigitalListObject() = default;

void CDigitalListObject::DestroyChildWindows()
{
    CDisplayObjectInfo::DestroyChildWindows();
    for (win::CFont& font : m_fonts)
        font.DeleteObject();
}

BOOL CDigitalListObject::EditSettings(int)
{
    return RunSettingsDialog<CDigitalListObjectSetDlg>(*this, "瞬時値一覧設定の画面を作成できません\n");
}

void CDigitalListObject::Load(IniFile& store, const std::string& section)
{
    CDisplayObjectInfo::Load(store, section);
    const int version = store.GetInt(section, "Version", kNoVersion);
    store.GetIntList(section, "SelectChannel", SelectChannel);
    store.GetIntList(section, "UnderLine", UnderLine);
    store.GetStringList(section, "SelectTag", SelectTag);
    FitUnderLines();

    Disp[kName] = store.GetInt(section, "ChannelNameDisp", 1);
    ColumnCount = store.GetInt(section, "ColumnCount", 1);
    LineCount = store.GetInt(section, "LineCount", 30);
    Disp[kUnit] = store.GetInt(section, "UnitDisp", 1);
    WakuLineType = store.GetInt(section, "WakuLineType", 1);
    WakuColor = meter_keys::LoadColour(store, section, "WakuColor", 0);
    Disp[kTag] = store.GetInt(section, "TagNoDisp", 0);
    IndexDisp = store.GetInt(section, "IndexDisp", 0);
    IndexDispFlp = store.GetInt(section, "IndexDispFlp", 1);
    Frame3D = store.GetInt(section, "3DFlag", 0);
    SortFlag = store.GetInt(section, "SortFlag", 0);
    LoadInts(store, section, kWidthKeys, kWidthByDefault, DataDispWidth);
    LoadInts(store, section, kAlignKeys, kAlignByDefault, CenterDisp);
    for (int f = 0; f < kFieldCount; ++f)
        store.GetFont(section, kFontKeys[f], Font[f]);
    LoadInts(store, section, kStrColorKeys, PerField<COLORREF> {}, StrColor);
    Disp[kNumber] = store.GetInt(section, "ChannelNoDisp", 1);
    PerField<COLORREF> white;
    white.fill(kDigitalListObjectWhite);
    LoadInts(store, section, kBackColorKeys, white, BackColor);
    LoadInts(store, section, kApplyKeys, kApplyByDefault, AlarmApply);
    NowAlmStrColorEnable = store.GetInt(section, "NowAlmStrColorEnable", 0);
    NowAlmBackColorEnable = store.GetInt(section, "NowAlmBackColorEnable", 0);
    BeforAlmStrColorEnable = store.GetInt(section, "BeforAlmStrColorEnable", 0);
    BeforAlmBackColorEnable = store.GetInt(section, "BeforAlmBackColorEnable", 0);

    // Older layouts had one background for all fields.
    if (version != kVersion)
        for (int f = kNumber; f < kFieldCount; ++f)
            BackColor[f] = BackColor[kValue];
    NowAlmStrColor = meter_keys::LoadColour(store, section, "NowAlmStrColor", kRed);
    NowAlmBackColor = meter_keys::LoadColour(store, section, "NowAlmBackColor", BackColor[kTag]);
    BeforAlmStrColor = meter_keys::LoadColour(store, section, "BeforAlmStrColor", kBlue);
    BeforAlmBackColor = meter_keys::LoadColour(store, section, "BeforAlmBackColor", BackColor[kTag]);
    ColorNormal_1 = store.GetInt(section, "ColorNormal_1", 1);
    ColorNormal_2 = store.GetInt(section, "ColorNormal_2", 1);
}

// Every entry has its underline flag; new ones draw the line.
void CDigitalListObject::FitUnderLines()
{
    UnderLine.resize(SelectChannel.size(), 1);
}

void CDigitalListObject::Save(IniFile& store, const std::string& section)
{
    CDisplayObjectInfo::Save(store, section);
    store.SetInt(section, "Version", kVersion);
    store.SetIntList(section, "SelectChannel", SelectChannel);
    store.SetIntList(section, "UnderLine", UnderLine);
    store.SetStringList(section, "SelectTag", SelectTag);
    store.SetInt(section, "ChannelNameDisp", Disp[kName]);
    store.SetInt(section, "ColumnCount", ColumnCount);
    store.SetInt(section, "LineCount", LineCount);
    store.SetInt(section, "UnitDisp", Disp[kUnit]);
    store.SetInt(section, "WakuLineType", WakuLineType);
    meter_keys::SaveColour(store, section, "WakuColor", WakuColor);
    store.SetInt(section, "TagNoDisp", Disp[kTag]);
    store.SetInt(section, "IndexDisp", IndexDisp);
    store.SetInt(section, "IndexDispFlp", IndexDispFlp);
    store.SetInt(section, "3DFlag", Frame3D);
    store.SetInt(section, "SortFlag", SortFlag);
    SaveInts(store, section, kWidthKeys, DataDispWidth);
    SaveInts(store, section, kAlignKeys, CenterDisp);
    for (int f = 0; f < kFieldCount; ++f)
        store.SetFont(section, kFontKeys[f], Font[f]);
    SaveInts(store, section, kStrColorKeys, StrColor);
    store.SetInt(section, "ChannelNoDisp", Disp[kNumber]);
    SaveInts(store, section, kBackColorKeys, BackColor);
    for (Field f : kApplyKeyOrder)
        store.SetInt(section, kApplyKeys[f], AlarmApply[f]);
    store.SetInt(section, "NowAlmStrColorEnable", NowAlmStrColorEnable);
    store.SetInt(section, "NowAlmBackColorEnable", NowAlmBackColorEnable);
    store.SetInt(section, "BeforAlmStrColorEnable", BeforAlmStrColorEnable);
    store.SetInt(section, "BeforAlmBackColorEnable", BeforAlmBackColorEnable);
    meter_keys::SaveColour(store, section, "NowAlmStrColor", NowAlmStrColor);
    meter_keys::SaveColour(store, section, "NowAlmBackColor", NowAlmBackColor);
    meter_keys::SaveColour(store, section, "BeforAlmStrColor", BeforAlmStrColor);
    meter_keys::SaveColour(store, section, "BeforAlmBackColor", BeforAlmBackColor);
    store.SetInt(section, "ColorNormal_1", ColorNormal_1);
    store.SetInt(section, "ColorNormal_2", ColorNormal_2);
}

void CDigitalListObject::CopySettings(const CDisplayObjectInfo& other)
{
    if (const auto* list = dynamic_cast<const CDigitalListObject*>(&other))
        CopySettingsFrom(*list);
}

void CDigitalListObject::CopyFrom(const CDisplayObjectInfo& other)
{
    if (const auto* list = dynamic_cast<const CDigitalListObject*>(&other))
        Assign(*list);
    else
        CDisplayObjectInfo::CopyFrom(other);
}

void CDigitalListObject::Assign(const CDigitalListObject& other)
{
    if (&other == this)
        return;
    CDisplayObjectInfo::CopyFrom(other);
    SelectChannel = other.SelectChannel;
    UnderLine = other.UnderLine;
    SelectTag = other.SelectTag;
    m_layout = other.m_layout;
    ColumnCount = other.ColumnCount;
    LineCount = other.LineCount;
    CopySettingsFrom(other);
}

void CDigitalListObject::CopySettingsFrom(const CDigitalListObject& other)
{
    if (&other == this)
        return;
    Disp = other.Disp;
    WakuLineType = other.WakuLineType;
    WakuColor = other.WakuColor;
    IndexDisp = other.IndexDisp;
    IndexDispFlp = other.IndexDispFlp;
    Frame3D = other.Frame3D;
    SortFlag = other.SortFlag;
    DataDispWidth = other.DataDispWidth;
    CenterDisp = other.CenterDisp;
    Font = other.Font;
    StrColor = other.StrColor;
    BackColor = other.BackColor;
    AlarmApply = other.AlarmApply;
    NowAlmStrColorEnable = other.NowAlmStrColorEnable;
    NowAlmBackColorEnable = other.NowAlmBackColorEnable;
    BeforAlmStrColorEnable = other.BeforAlmStrColorEnable;
    BeforAlmBackColorEnable = other.BeforAlmBackColorEnable;
    NowAlmStrColor = other.NowAlmStrColor;
    NowAlmBackColor = other.NowAlmBackColor;
    BeforAlmStrColor = other.BeforAlmStrColor;
    BeforAlmBackColor = other.BeforAlmBackColor;
    ColorNormal_1 = other.ColorNormal_1;
    ColorNormal_2 = other.ColorNormal_2;
}

int CDigitalListObject::GetChannels(std::vector<int>& channels)
{
    channels.clear();
    if (SelectChannel.empty())
        return FALSE;
    for (int entry : SelectChannel)
        channels.push_back(entry > 0 ? entry - 1 : -1);
    return TRUE;
}

RECT CDigitalListObject::GetCellRect(int field, int cell) const
{
    if (field < 0 || field >= kFieldCount)
        return RECT {};
    const std::vector<RECT>& cells = m_layout.cells[field];
    return cell >= 0 && static_cast<std::size_t>(cell) < cells.size() ? cells[cell] : RECT {};
}
