#include "objects/meters/CMeterObjectNew.h"

#include "core/OperationLog.h"
#include "core/RectGeometry.h"
#include "core/TextUtility.h"
#include "model/CConditionInfoAll.h"
#include "objects/meters/MeterAccess.h"
#include "ui/frame/PrintScaling.h"
#include "win/painting/CDC.h"
#include "win/painting/CFont.h"


using namespace round_meter;

namespace {

constexpr int kPrepareAllChannels = 0;

LONG Percent(UINT percent, LONG length)
{
    return static_cast<LONG>(percent / 100.0 * length);
}

void ScaleUint(UINT& length)
{
    length = static_cast<UINT>(ScaleToPrint(static_cast<int>(length), 0));
}

} // namespace

void CMeterObjectNew::Prepare(const RECT* rect, win::CDC* dc)
{
    CDisplayObjectInfo::Prepare(rect, dc);
    ResolveChannel();
    if (DcKind != kScreen)
        ScaleForPrint();
    LayOutDial();
    SwitchOffZonesOutsideTheScale();
    BuildScale();
    LayOutTexts();
    FetchChannelTexts();
    RebuildHitRegion();
    ReleaseCache();
}

void CMeterObjectNew::ResolveChannel()
{
    const CConditionInfoAll* condition = meter_access::CurrentCondition();
    if (condition == nullptr || TagNo.empty())
        return;
    const int found = condition->FindChannelByName(TagNo, Channel);
    if (found >= 0 && found < condition->GetChannelCount(kPrepareAllChannels))
        Channel = found;
}

// A prepared copy prints: its fonts, widths and lengths keep the scaled values.
void CMeterObjectNew::ScaleForPrint()
{
    ScaleFont.lfHeight = ScaleToPrint(ScaleFont.lfHeight, 0);
    for (MeterText& text : Texts)
        text.Font.lfHeight = ScaleToPrint(text.Font.lfHeight, 0);
    for (UINT* length : { &NeedleFrontWidth, &NeedleRearWidth, &ScaleStepLineWidth, &ScaleStep2LineWidth,
             &ScaleLineWidth, &ScaleStepLineLen, &ScaleStep2LineLen })
        ScaleUint(*length);
}

void CMeterObjectNew::LayOutDial()
{
    const LONG width = RectGeometry::Width(DrawRect);
    const LONG height = RectGeometry::Height(DrawRect);
    const LONG radius = Percent(HarfWidth, width);
    const POINT centre { Percent(CenterX, width) + DrawRect.left, Percent(CenterY, height) + DrawRect.top };
    m_dial = RECT { centre.x - radius, centre.y - radius, centre.x + radius, centre.y + radius };
    m_centre = POINT { m_dial.left + RectGeometry::Width(m_dial) / 2, m_dial.top + RectGeometry::Height(m_dial) / 2 };
    for (int z = 0; z < kZoneCount; ++z)
        m_zoneBand[z] = static_cast<int>((RectGeometry::Width(m_dial) / 2) * Zones[z].Width / 100.0);
}

// A zone outside the scale is switched off in the settings, so the layout saves it off.
void CMeterObjectNew::SwitchOffZonesOutsideTheScale()
{
    for (int z = 0; z < kZoneCount; ++z) {
        MeterZone& zone = Zones[z];
        if (!zone.Enable)
            continue;
        if (ScaleMax < zone.StartValue || ScaleMin > zone.EndValue) {
            zone.Enable = 0;
            continue;
        }
        m_zoneStart[z] = SettingAngleOf(zone.StartValue, *this) + 180;
        m_zoneSweep[z] = SettingAngleOf(zone.EndValue, *this) + 180 - m_zoneStart[z];
    }
}

// Major ticks and numbers every ScaleStep from ScaleMin, minor ticks every ScaleStep2 between them (and on the
// next major when the steps divide). An empty range or sweep has no ticks.
void CMeterObjectNew::BuildScale()
{
    m_majorTicks.clear();
    m_minorTicks.clear();
    m_numberBoxes.clear();
    m_numberTexts.clear();
    if (!(ScaleStep > 0) || !HasScale(*this))
        return;
    // Measured at the screen's resolution, as on the view's window, also for a printer.
    win::CDC measure;
    measure.CreateCompatibleDC(nullptr);
    win::CFont font;
    font.CreateFontIndirect(&ScaleFont);
    win::CFont* oldFont = measure.SelectObject(&font);
    const int diameter = RectGeometry::Width(m_dial) - 2 * static_cast<int>(ScaleLineWidth) + 1;
    const SIZE zero = measure.GetTextExtent("0");
    const int decimals = NumberDecimals(ScaleStep);
    int majors = 0;
    int minors = 0;
    bool overflow = false;
    for (double v = ScaleMin; v <= ScaleMax && !overflow; ++majors) {
        if (majors == kMaxMajorTicks) {
            overflow = true;
            break;
        }
        const double a = SettingAngleOf(v, *this);
        m_majorTicks.push_back(TickSegment { PointAt(m_centre, a, diameter / 2.0, diameter / 2.0), m_centre });
        const std::string number = FormatText("%.*f", decimals, v);
        m_numberTexts.push_back(number);
        const SIZE s = measure.GetTextExtent(number);
        const int rx = (diameter - s.cx - zero.cx) / 2 - static_cast<int>(ScaleStepLineLen);
        const int ry = (diameter - 2 * s.cy) / 2 - static_cast<int>(ScaleStepLineLen);
        const POINT anchor = PointAt(m_centre, a, rx, ry);
        const RECT box { anchor.x - s.cx / 2, anchor.y - s.cy / 2, anchor.x - s.cx / 2 + s.cx, anchor.y - s.cy / 2 + s.cy };
        m_numberBoxes.push_back(RectGeometry::Inflated(box, 4, 2));
        const double previous = v;
        v = v + ScaleStep;
        if (v <= ScaleMax && ScaleStep2 > 0) {
            for (double m = previous; v > m && !overflow; ++minors) {
                if (minors == kMaxMinorTicks) {
                    overflow = true;
                    break;
                }
                m = m + ScaleStep2;
                if (m < ScaleMax)
                    m_minorTicks.push_back(
                        TickSegment { PointAt(m_centre, SettingAngleOf(m, *this), diameter / 2.0, diameter / 2.0),
                            m_centre });
            }
        }
    }
    measure.SelectObject(oldFont);
    if (!overflow)
        return;
    m_majorTicks.clear();
    m_minorTicks.clear();
    m_numberBoxes.clear();
    m_numberTexts.clear();
    if (!m_tickLimitLogged) {
        WriteLog("メーター２の目盛りが多すぎるため目盛りと数値を描きません（範囲 %g / %g、間隔 %g / %g）\n", ScaleMin,
            ScaleMax, ScaleStep, ScaleStep2);
        m_tickLimitLogged = true;
    }
}

void CMeterObjectNew::LayOutTexts()
{
    const LONG width = RectGeometry::Width(DrawRect);
    const LONG height = RectGeometry::Height(DrawRect);
    for (int t = 0; t < kTextCount; ++t) {
        const MeterText& text = Texts[t];
        m_textBoxes[t] = RECT { Percent(text.PosLeft, width) + DrawRect.left, Percent(text.PosTop, height) + DrawRect.top,
            Percent(text.PosRight, width) + DrawRect.left, Percent(text.PosBottom, height) + DrawRect.top };
    }
    m_textBoxes[kValue] = RectGeometry::Inflated(m_textBoxes[kValue], 2, 2);
    const LONG cap = Percent(NeedleCenterWidth, width);
    m_capBox = RECT { m_centre.x - cap, m_centre.y - cap, m_centre.x + cap, m_centre.y + cap };
}

void CMeterObjectNew::FetchChannelTexts()
{
    const CConditionInfoAll* condition = meter_access::CurrentCondition();
    if (condition == nullptr) {
        m_texts = {};
        return;
    }
    m_texts[kChannelNo] = condition->GetChannelLabel(Channel);
    m_texts[kChannelName] = condition->GetTitle(Channel);
    m_texts[kTag] = condition->GetTagOrName(Channel, true);
    m_texts[kUnit] = condition->GetDispUnit(Channel);
}

void CMeterObjectNew::RebuildHitRegion()
{
    if (Touka) {
        HitRegion.DeleteObject();
        HitRegion.CreateRectRgn(0, 0, 0, 0);
    } else if (WakuKadoR != 0) {
        HitRegion.DeleteObject();
        const int corner = static_cast<int>(WakuKadoR);
        HitRegion.CreateRoundRectRgn(
            DrawRect.left, DrawRect.top, DrawRect.right + 1, DrawRect.bottom + 1, corner, corner);
    }
}
