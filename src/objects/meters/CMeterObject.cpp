#include "objects/meters/CMeterObject.h"

#include "acquisition/record/CGetBuffer.h"
#include "acquisition/record/ScanValues.h"
#include "core/DrawUtility.h"
#include "core/IniFile.h"
#include "core/TextUtility.h"
#include "model/CConditionInfoAll.h"
#include "objects/meters/CMeterObjectDlg.h"
#include "objects/meters/MeterAccess.h"
#include "ui/frame/CDisplayObjectHost.h"
#include "ui/frame/PrintScaling.h"
#include "ui/frame/SettingsDialogRun.h"

#include <cmath>
#include <cstdlib>

namespace {

constexpr LONG kMeterObjectDefaultFontHeight = -16;
constexpr LONG kMinimumSide = 50;
constexpr int kMeterObjectAllChannels = 0;
// A smaller manual interval is taken for none, and the divisions are chosen automatically.
constexpr double kSmallestScaleSpan = 0.0001;

LOGFONT MeterObjectDefaultFont()
{
    return DefaultFixedPitchFont(kMeterObjectDefaultFontHeight);
}

} // namespace

CMeterObject::CMeterObject()
{
    MinSize = RECT { 0, 0, kMinimumSide, kMinimumSide };
    itemState |= kSquareTracking;
    LogFont = MeterObjectDefaultFont();
    ScaleLogFont = MeterObjectDefaultFont();
}

void CMeterObject::Prepare(const RECT* rect, win::CDC* dc)
{
    CDisplayObjectInfo::Prepare(rect, dc);
    if (Kind() != kPanel)
        itemState |= kEllipseTracking;
    else
        itemState &= ~kEllipseTracking;
    m_lastTip = POINT { -1, 0 };
    // A prepared copy prints: its fonts keep the scaled heights.
    if (DcKind != kScreen) {
        LogFont.lfHeight = ScaleToPrint(LogFont.lfHeight, 0);
        ScaleLogFont.lfHeight = ScaleToPrint(ScaleLogFont.lfHeight, 0);
    }
    m_readoutFontHeight = std::abs(static_cast<int>(LogFont.lfHeight));
    m_scaleFontHeight = std::abs(static_cast<int>(ScaleLogFont.lfHeight));
    m_eraseColor = BackColor;
}

void CMeterObject::UpdateInBackground(const DisplayDrawContext*)
{
    if (!HasChannel() || !RedZoneDisp || Kind() == kCompass || !RedZoneBeep)
        return;
    CDisplayObjectHost* host = meter_access::Host();
    const CGetBuffer* record = host != nullptr ? host->GetCurrentRecord() : nullptr;
    if (record != nullptr && SoundsAlarm(record->GetChannelStatus(Channel), record->GetChannelValue(Channel)))
        RequestAlarmSound();
}

int CMeterObject::Kind() const
{
    return MeterType == kRound || MeterType == kCompass ? MeterType : kPanel;
}

bool CMeterObject::HasChannel() const
{
    const CConditionInfoAll* condition = meter_access::CurrentCondition();
    return condition != nullptr && Channel >= 0 && Channel < condition->GetChannelCount(kMeterObjectAllChannels);
}

bool CMeterObject::IsInBeepingZone(double value) const
{
    return RedZoneBeep && value >= RedZoneValu;
}

bool CMeterObject::SoundsAlarm(int status, double value) const
{
    return (status == kStatusOrdinary || status == kStatusOver) && IsInBeepingZone(value);
}

void CMeterObject::RequestAlarmSound() const
{
    if (CDisplayObjectHost* host = meter_access::Host())
        host->RequestAlarmSound();
}

BOOL CMeterObject::EditSettings(int)
{
    return RunSettingsDialog<CMeterObjectDlg>(*this, "メーター設定の画面を作成できません\n");
}

void CMeterObject::Load(IniFile& store, const std::string& section)
{
    CDisplayObjectInfo::Load(store, section);
    Channel = store.GetInt(section, "Channel", -1);
    MeterType = store.GetInt(section, "MeterType", kPanel);
    Max = store.GetDouble(section, "Max", 100);
    Min = store.GetDouble(section, "Min", 0);
    LineColor = static_cast<COLORREF>(store.GetInt(section, "LineColor", 0));
    BackColor = static_cast<COLORREF>(store.GetInt(section, "BackColor", static_cast<int>(RGB(255, 255, 255))));
    NonBackColor = store.GetInt(section, "NonBackColor", 0);
    NoneDigital = store.GetInt(section, "NoneDigital", 0);
    WakuType = store.GetInt(section, "WakuType", 1);
    WakuColor = static_cast<COLORREF>(store.GetInt(section, "WakuColor", 0));
    Frame3D = store.GetInt(section, "3DFlag", 0);
    store.GetFont(section, "LogFont", LogFont);
    store.GetFont(section, "ScaleLogFont", ScaleLogFont);
    StrColor = static_cast<COLORREF>(store.GetInt(section, "StrColor", 0));
    ScaleStrColor = static_cast<COLORREF>(store.GetInt(section, "ScaleStrColor", 0));
    LineType = store.GetInt(section, "LineType", 1);
    AutoCheck = store.GetInt(section, "AutoCheck", 1);
    ScaleSpan = store.GetDouble(section, "ScaleSpan", 0);
    DigitalLen = store.GetInt(section, "DigitalLen", 7);
    NonScaleVal = store.GetInt(section, "NonScaleVal", 0);
    RedZoneDisp = store.GetInt(section, "RedZoneDisp", 0);
    RedZoneValu = store.GetDouble(section, "RedZoneValu", 100);
    RedZoneBeep = store.GetInt(section, "RedZoneBeep", 0);
    if (std::fabs(ScaleSpan) < kSmallestScaleSpan)
        AutoCheck = 1;
}

void CMeterObject::Save(IniFile& store, const std::string& section)
{
    CDisplayObjectInfo::Save(store, section);
    store.SetInt(section, "Version", kVersion);
    store.SetInt(section, "Channel", Channel);
    store.SetInt(section, "MeterType", MeterType);
    store.SetDouble(section, "Max", Max);
    store.SetDouble(section, "Min", Min);
    store.SetInt(section, "LineColor", static_cast<int>(LineColor));
    store.SetInt(section, "BackColor", static_cast<int>(BackColor));
    store.SetInt(section, "NonBackColor", NonBackColor);
    store.SetInt(section, "NoneDigital", NoneDigital);
    store.SetInt(section, "WakuType", WakuType);
    store.SetInt(section, "WakuColor", static_cast<int>(WakuColor));
    store.SetInt(section, "3DFlag", Frame3D);
    store.SetFont(section, "LogFont", LogFont);
    store.SetFont(section, "ScaleLogFont", ScaleLogFont);
    store.SetInt(section, "StrColor", static_cast<int>(StrColor));
    store.SetInt(section, "ScaleStrColor", static_cast<int>(ScaleStrColor));
    store.SetInt(section, "LineType", LineType);
    store.SetInt(section, "AutoCheck", AutoCheck);
    store.SetDouble(section, "ScaleSpan", ScaleSpan);
    store.SetInt(section, "DigitalLen", DigitalLen);
    store.SetInt(section, "NonScaleVal", NonScaleVal);
    store.SetInt(section, "RedZoneDisp", RedZoneDisp);
    store.SetDouble(section, "RedZoneValu", RedZoneValu);
    store.SetInt(section, "RedZoneBeep", RedZoneBeep);
}

void CMeterObject::CopySettings(const CDisplayObjectInfo& other)
{
    if (const auto* meter = dynamic_cast<const CMeterObject*>(&other))
        CopySettingsFrom(*meter);
}

void CMeterObject::CopyFrom(const CDisplayObjectInfo& other)
{
    if (const auto* meter = dynamic_cast<const CMeterObject*>(&other))
        Assign(*meter);
    else
        CDisplayObjectInfo::CopyFrom(other);
}

void CMeterObject::Assign(const CMeterObject& other)
{
    if (&other == this)
        return;
    CDisplayObjectInfo::CopyFrom(other);
    Channel = other.Channel;
    CopySettingsFrom(other);
}

void CMeterObject::CopySettingsFrom(const CMeterObject& other)
{
    MeterType = other.MeterType;
    Max = other.Max;
    Min = other.Min;
    LineColor = other.LineColor;
    BackColor = other.BackColor;
    NonBackColor = other.NonBackColor;
    NoneDigital = other.NoneDigital;
    WakuType = other.WakuType;
    WakuColor = other.WakuColor;
    Frame3D = other.Frame3D;
    LogFont = other.LogFont;
    ScaleLogFont = other.ScaleLogFont;
    StrColor = other.StrColor;
    ScaleStrColor = other.ScaleStrColor;
    LineType = other.LineType;
    AutoCheck = other.AutoCheck;
    ScaleSpan = other.ScaleSpan;
    DigitalLen = other.DigitalLen;
    NonScaleVal = other.NonScaleVal;
    RedZoneDisp = other.RedZoneDisp;
    RedZoneValu = other.RedZoneValu;
    RedZoneBeep = other.RedZoneBeep;
}

void CMeterObject::GetListLabel(std::string& label) const
{
    const CConditionInfoAll* condition = meter_access::CurrentCondition();
    const std::string title = condition != nullptr ? condition->GetTitle(Channel) : std::string();
    label = FormatText("%d:%s", Channel + 1, title.c_str());
}
