#include "objects/meters/CBarGraphOneObject.h"

#include "core/IniFile.h"
#include "objects/meters/CBarGraphOneSetDlg.h"
#include "objects/meters/MeterAccess.h"
#include "ui/frame/SettingsDialogRun.h"

#include <algorithm>

namespace {

constexpr char kOldChannelKey[] = "StickPanelSetDataV3::ChNo";
// "espChType": which channel texts the older format showed.
constexpr int kOldNumberAndTitle = 0;
constexpr int kOldNumberOnly = 1;

int AsFlag(int value)
{
    return value != 0 ? 1 : 0;
}

} // namespace

CBarGraphOneObject::CBarGraphOneObject()
{
    MinSize = RECT { 0, 0, 10, 20 };
}

CBarGraphOneObject::~CBarGraphOneObject() = default;

void CBarGraphOneObject::DestroyChildWindows() { }

BOOL CBarGraphOneObject::EditSettings(int)
{
    return RunSettingsDialog<CBarGraphOneSetDlg>(*this, "単一棒グラフ設定の画面を作成できません\n");
}

// The format has one version, so "Version" is not read.
void CBarGraphOneObject::Load(IniFile& store, const std::string& section)
{
    CDisplayObjectInfo::Load(store, section);
    if (!store.GetString(section, kOldChannelKey).empty()) {
        LoadOldKeys(store, section);
        return;
    }
    Channel = store.GetInt(section, "Channel", 0);
    TagNo = store.GetString(section, "TagNo");
    LoadKeys(store, section);
}

void CBarGraphOneObject::LoadOldKeys(IniFile& store, const std::string& section)
{
    Channel = store.GetInt(section, kOldChannelKey, 0);
    Max = store.GetDouble(section, "StickPanelSetDataV3::HyoujiMax", 0);
    Min = store.GetDouble(section, "StickPanelSetDataV3::HyoujiMin", 0);
    BarColor = static_cast<COLORREF>(store.GetInt(section, "StickPanelSetDataV3::StickColor", 0));
    PanelColor = static_cast<COLORREF>(store.GetInt(section, "StickPanelSetDataV3::PanelColor", 0));
    const int texts = store.GetInt(section, "StickPanelSetDataV3::espChType", 0);
    if (texts == kOldNumberAndTitle) {
        NoDisp = 1;
        NameDisp = 1;
    } else if (texts == kOldNumberOnly) {
        NoDisp = 1;
    }
    Gradation = store.GetInt(section, "Gradation", 0);
    DisableDigitalDisp = AsFlag(store.GetInt(section, "StickPanelSetDataV3::bNoDispDat", 0));
    NoneDrawPanel = AsFlag(store.GetInt(section, "StickPanelSetDataV3::bNoDrawPanel", 0));
    LampSize = std::max(0, store.GetInt(section, "StickPanelSetDataV3::iAlSize", 0));
    Horizon = store.GetInt(section, "StickPanelSetDataV3::bYoko", 0);
}

void CBarGraphOneObject::Save(IniFile& store, const std::string& section)
{
    CDisplayObjectInfo::Save(store, section);
    store.SetInt(section, "Version", kVersion);
    store.SetInt(section, "Channel", Channel);
    store.SetString(section, "TagNo", TagNo);
    SaveKeys(store, section);
}

void CBarGraphOneObject::CopySettings(const CDisplayObjectInfo& other)
{
    const auto* bar = dynamic_cast<const CBarGraphOneObject*>(&other);
    if (bar == nullptr || bar == this)
        return;
    static_cast<BarGraphOneSettings&>(*this) = *bar;
    m_alarmFlag = bar->m_alarmFlag;
}

void CBarGraphOneObject::CopyFrom(const CDisplayObjectInfo& other)
{
    if (const auto* bar = dynamic_cast<const CBarGraphOneObject*>(&other))
        Assign(*bar);
    else
        CDisplayObjectInfo::CopyFrom(other);
}

void CBarGraphOneObject::Assign(const CBarGraphOneObject& other)
{
    if (&other == this)
        return;
    CDisplayObjectInfo::CopyFrom(other);
    Channel = other.Channel;
    TagNo = other.TagNo;
    CopySettings(other);
}

int CBarGraphOneObject::GetChannels(std::vector<int>& channels)
{
    channels.assign(1, Channel);
    return 1;
}

void CBarGraphOneObject::GetListLabel(std::string& label) const
{
    label = meter_access::TaggedChannelLabel(TagNo, Channel);
}
