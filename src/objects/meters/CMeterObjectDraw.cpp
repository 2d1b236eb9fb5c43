#include "objects/meters/CMeterObject.h"

#include "acquisition/record/CGetBuffer.h"
#include "acquisition/record/ScanValues.h"
#include "core/DrawUtility.h"
#include "core/OperationLog.h"
#include "core/RectGeometry.h"
#include "core/TextUtility.h"
#include "model/CConditionInfoAll.h"
#include "objects/meters/MeterAccess.h"
#include "objects/meters/MeterDial.h"
#include "objects/meters/MeterDrawing.h"
#include "objects/shapes/LineTypeToPen.h"
#include "ui/controls/CScale.h"
#include "ui/frame/CDisplayObjectHost.h"
#include "ui/frame/PrintScaling.h"
#include "win/painting/CBrush.h"
#include "win/painting/CDC.h"
#include "win/painting/CFont.h"
#include "win/painting/CPen.h"

#include <algorithm>
#include <cmath>
#include <iterator>

using meter_drawing::IsPrintingDc;
using RectGeometry::Height;
using RectGeometry::Offset;
using RectGeometry::Width;

namespace {

constexpr COLORREF kMeterObjectDrawWhite = RGB(255, 255, 255);
constexpr COLORREF kBlack = RGB(0, 0, 0);
constexpr COLORREF kLightGrey = RGB(0xC0, 0xC0, 0xC0);
constexpr COLORREF kDarkGrey = RGB(0x80, 0x80, 0x80);
constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr int kMeterObjectDrawOutlineFrame = 1;
constexpr int kMeterObjectDrawSunkenFrame = 4;
constexpr int kMinimumMargin = 6;
constexpr int kFallbackDivisions = 8;
constexpr int kFewestAutoDivisions = 2;
constexpr int kMostAutoDivisions = 16;
constexpr double kDefaultScaleSpan = 10;
// More divisions than this would put a tick on nearly every pixel and grow the zone outline without end.
constexpr int kMostDrawnDivisions = 1000;
constexpr double kArrowHeadAngle = 40;
constexpr int kEraseProbeInset = 5;
constexpr UINT kNumberFormat = DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX;
constexpr UINT kReadoutFormat = DT_CENTER | DT_SINGLELINE | DT_VCENTER;
constexpr char kInvalidReadout[] = "*****";
const char* const kCompassPoints[] = { "N", "E", "S", "W" };

struct KindArc {
    double start;
    double end;
};
constexpr KindArc kArcs[] = { { 150, 30 }, { 210, -30 }, { 90, -270 } };

// Divisions of a manual interval; one more than the drawable most when the quotient is out of all reason.
int ManualDivisions(double span, double interval)
{
    const double quotient = span / interval + 0.5;
    if (!(quotient <= kMostDrawnDivisions))
        return kMostDrawnDivisions + 1;
    return static_cast<int>(std::trunc(quotient));
}

} // namespace

struct CMeterObject::DrawPass {
    DrawPass(win::CDC* target, bool fullPaint)
        : dc(target)
        , printing(IsPrintingDc(*target))
        , full(fullPaint)
    {
    }

    win::CDC* dc;
    bool printing;
    bool full;
    RECT draw {};
    RECT r {};
    POINT centre {};
    int m = kMinimumMargin;
    int frameStyle = PS_SOLID;
    int frameWidth = 1;
    int needleStyle = PS_SOLID;
    int needleWidth = 1;
    RECT clip {};
    win::CFont scaleFont;
    win::CFont* oldFont = nullptr;
    KindArc arc {};
    MeterDial dial { POINT {}, 0, 0 };
    double raw = 0;
    double value = 0;
    int status = 0;
    bool valid = false;
};

void CMeterObject::Draw(win::CDC* dc, const DisplayDrawContext*, BYTE flag)
{
    if (dc == nullptr || !dc->RectVisible(&DrawRect))
        return;
    if (!HasChannel()) {
        DrawFrameRect(dc, DrawRect, kMeterObjectDrawOutlineFrame, kLightGrey, PS_SOLID, 1);
        return;
    }
    const COLORREF oldText = dc->GetTextColor();
    const COLORREF oldBack = dc->GetBkColor();
    const int oldMode = dc->GetBkMode();
    DrawPass pass(dc, flag == 0 || m_lastTip.x == -1);
    BeginPass(pass);
    LayOutKind(pass);
    SetUpScale(pass);
    if (NonBackColor && m_lastTip.x == -1 && !pass.printing)
        EraseShownMarks(pass);
    if (pass.full)
        DrawBackground(pass);
    EraseLastNeedle(pass);
    dc->SetBkMode(TRANSPARENT);
    dc->SetTextColor(ScaleStrColor);
    const bool marksDrawable = ScaleMarksDrawable(pass);
    if (marksDrawable && !pass.full && !pass.printing)
        EraseNumbers(pass);
    if (RedZoneDisp && Kind() != kCompass) {
        if (marksDrawable)
            DrawRedZone(pass);
        if (SoundsAlarm(pass.status, pass.raw))
            RequestAlarmSound();
    }
    if (marksDrawable)
        DrawTicksAndNumbers(pass);
    DrawReadout(pass);
    DrawNeedle(pass);
    dc->SelectObject(pass.oldFont);
    dc->SelectClipRgn(nullptr);
    dc->SetTextColor(oldText);
    dc->SetBkColor(oldBack);
    dc->SetBkMode(oldMode);
}

// The value, the working rectangle, the pens, the clip and the scale font.
void CMeterObject::BeginPass(DrawPass& pass)
{
    CDisplayObjectHost* host = meter_access::Host();
    const CGetBuffer* record = host != nullptr ? host->GetCurrentRecord() : nullptr;
    const int status = record != nullptr ? record->GetChannelStatus(Channel) : kStatusNoData;
    pass.status = status;
    pass.raw = record != nullptr ? record->GetChannelValue(Channel) : 0.0;
    // A value that is no number has no place on the scale.
    pass.valid = status == kStatusOrdinary && std::isfinite(pass.raw);
    pass.value = pass.raw;

    pass.draw = DrawRect;
    pass.r = DrawRect;
    pass.centre = POINT { (DrawRect.left + DrawRect.right) / 2, (DrawRect.top + DrawRect.bottom) / 2 };
    pass.m = std::max(Width(DrawRect) / 20, kMinimumMargin);

    if (WakuType > 0)
        LineTypeToPen(WakuType, &pass.frameStyle, &pass.frameWidth);
    if (pass.printing && pass.frameWidth > 1)
        pass.frameWidth = ScaleToPrint(pass.frameWidth, 0);
    pass.clip = RectGeometry::Inflated(DrawRect, pass.frameWidth, pass.frameWidth);
    pass.dc->IntersectClipRect(&pass.clip);
    pass.r = RectGeometry::Inflated(DrawRect, -pass.frameWidth, -pass.frameWidth);

    LineTypeToPen(LineType, &pass.needleStyle, &pass.needleWidth);
    if (pass.printing)
        pass.needleWidth = ScaleToPrint(pass.needleWidth, 0);

    pass.scaleFont.CreateFontIndirect(&ScaleLogFont);
    pass.oldFont = pass.dc->SelectObject(&pass.scaleFont);
}

void CMeterObject::LayOutKind(DrawPass& pass)
{
    const int kind = Kind();
    pass.arc = kArcs[kind];
    int inset = pass.m;
    if (kind == kPanel) {
        const SIZE longer = MeasureLongerLimit(pass);
        pass.centre.y += longer.cy;
        inset += longer.cx;
    } else if (kind == kCompass) {
        inset += m_scaleFontHeight;
    }
    pass.r = RectGeometry::Inflated(pass.r, -inset, -inset);
    pass.dial = MeterDial(pass.centre, pass.arc.start, pass.arc.end);
}

// The longer by characters of the two limits' texts, the lower one on a tie, in the scale font.
SIZE CMeterObject::MeasureLongerLimit(const DrawPass& pass) const
{
    const std::string upper = FormatText("%g", Max);
    const std::string lower = FormatText("%g", Min);
    return pass.dc->GetTextExtent(upper.size() > lower.size() ? upper : lower);
}

void CMeterObject::SetUpScale(DrawPass& pass)
{
    double min = Min;
    double max = Max;
    double step = 0;
    int divisions = kFallbackDivisions;
    if (Kind() == kCompass) {
        min = 0;
        max = 360;
        step = 45;
        pass.value = std::fmod(pass.raw, 360.0);
    } else if (AutoCheck) {
        const LONG labelWidth = MeasureLongerLimit(pass).cx;
        const int wanted = labelWidth > 0 ? Width(pass.r) / labelWidth : kMostAutoDivisions;
        divisions = CalcScaleDivisions(&min, &max, &step, std::clamp(wanted, kFewestAutoDivisions, kMostAutoDivisions));
    } else {
        if (ScaleSpan == 0)
            ScaleSpan = kDefaultScaleSpan;
        divisions = ManualDivisions(std::fabs(max - min), ScaleSpan);
        step = ScaleSpan;
    }
    if (Kind() != kCompass) {
        if (pass.value < min)
            pass.value = min;
        if (pass.value > max)
            pass.value = max;
    }
    pass.dial.SetScale(min, max, step, divisions);
}

bool CMeterObject::ScaleMarksDrawable(const DrawPass& pass)
{
    if (pass.dial.Divisions() <= kMostDrawnDivisions)
        return true;
    if (!m_tooFineLogged) {
        WriteLog("メーターの目盛り間隔 %g は細かすぎるため目盛りとレッドゾーンを描きません\n", pass.dial.Step());
        m_tooFineLogged = true;
    }
    return false;
}

void CMeterObject::DrawBackground(DrawPass& pass)
{
    if (!NonBackColor) {
        if (Kind() == kPanel)
            DrawPanelBox(pass, false);
        else
            DrawDialEllipse(pass, false);
        m_eraseColor = BackColor;
        return;
    }
    TakeEraseColorFromPage(pass);
    if (WakuType <= 0)
        return;
    if (Kind() == kPanel)
        DrawPanelBox(pass, true);
    else
        DrawDialEllipse(pass, true);
}

// A meter without background is painted over in the colour the page shows at its place.
void CMeterObject::TakeEraseColorFromPage(const DrawPass& pass)
{
    const int y = pass.r.top + Height(pass.r) / 2;
    const int left = pass.r.left + kEraseProbeInset;
    if (m_lastTip.x != -1 || pass.printing || !pass.dc->PtVisible(left, y))
        return;
    m_eraseColor = pass.dc->GetPixel(left, y);
    if (m_eraseColor != pass.dc->GetPixel(pass.r.right - kEraseProbeInset, y))
        m_eraseColor = pass.dc->GetPixel(pass.r.left + Width(pass.r) / 2, y);
}

void CMeterObject::DrawPanelBox(DrawPass& pass, bool outlineOnly) const
{
    const int halfFrame = pass.frameWidth / 2;
    RECT box = pass.draw;
    box.bottom = pass.centre.y + pass.m + Height(pass.draw) / 20 + 2 * m_readoutFontHeight;
    box = RectGeometry::Inflated(box, -halfFrame, -halfFrame);
    const bool framed = WakuType > 0;
    win::CPen pen(framed ? pass.frameStyle : PS_SOLID, framed ? pass.frameWidth : 1, framed ? WakuColor : BackColor);
    win::CBrush fill(BackColor);
    win::CPen* oldPen = pass.dc->SelectObject(&pen);
    win::CGdiObject* oldBrush = outlineOnly ? pass.dc->SelectStockObject(NULL_BRUSH) : pass.dc->SelectObject(&fill);
    pass.dc->Rectangle(&box);
    pass.dc->SelectObject(oldPen);
    pass.dc->SelectObject(oldBrush);
    if (framed && Frame3D)
        DrawFrameRect(pass.dc, box, kMeterObjectDrawSunkenFrame, WakuColor, pass.frameStyle, pass.frameWidth);
}

void CMeterObject::DrawDialEllipse(DrawPass& pass, bool outlineOnly) const
{
    const int halfFrame = pass.frameWidth / 2;
    const RECT box = RectGeometry::Inflated(pass.draw, -halfFrame, -halfFrame);
    const bool framed = WakuType > 0;
    win::CPen framePen(
        framed ? pass.frameStyle : PS_SOLID, framed ? pass.frameWidth : 1, framed ? WakuColor : BackColor);
    win::CBrush fill(BackColor);
    win::CPen* oldPen = pass.dc->SelectObject(&framePen);
    win::CGdiObject* oldBrush = outlineOnly ? pass.dc->SelectStockObject(NULL_BRUSH) : pass.dc->SelectObject(&fill);
    pass.dc->Ellipse(&box);
    if (!outlineOnly && Frame3D) {
        pass.dc->SelectStockObject(NULL_BRUSH);
        win::CPen shadow(pass.frameStyle, pass.frameWidth, BackColor == kBlack ? kDarkGrey : kBlack);
        win::CPen light(pass.frameStyle, pass.frameWidth, kMeterObjectDrawWhite);
        pass.dc->SelectObject(&shadow);
        const RECT lower = Offset(box, 1, 1);
        pass.dc->Ellipse(&lower);
        pass.dc->SelectObject(&light);
        const RECT upper = Offset(box, -1, -1);
        pass.dc->Ellipse(&upper);
        pass.dc->SelectObject(&framePen);
        pass.dc->Ellipse(&box);
    }
    pass.dc->SelectObject(oldPen);
    pass.dc->SelectObject(oldBrush);
}

void CMeterObject::EraseLastNeedle(DrawPass& pass)
{
    if (m_lastTip.x == -1)
        return;
    PaintNeedle(pass, m_lastTip, m_lastTail, m_eraseColor);
    m_shownTip = POINT { -1, 0 };
}

void CMeterObject::EraseShownMarks(DrawPass& pass)
{
    if (m_shownTip.x != -1)
        PaintNeedle(pass, m_shownTip, m_shownTail, m_shownErase);
    if (m_shownReadoutOnPage && !RectGeometry::IsEmpty(m_shownReadout))
        pass.dc->FillSolidRect(&m_shownReadout, m_shownErase);
    m_shownTip = POINT { -1, 0 };
    m_shownReadout = RECT {};
    m_shownReadoutOnPage = false;
}

void CMeterObject::PaintNeedle(DrawPass& pass, POINT tip, POINT tail, COLORREF color) const
{
    if (Kind() == kCompass) {
        DrawCompassArrow(pass, tip, tail, color);
        return;
    }
    win::CPen pen(pass.needleStyle, pass.needleWidth, color);
    win::CPen* oldPen = pass.dc->SelectObject(&pen);
    pass.dc->MoveTo(tail);
    pass.dc->LineTo(tip);
    pass.dc->SelectObject(oldPen);
}

void CMeterObject::DrawRedZone(DrawPass& pass) const
{
    const int width = Width(pass.r);
    const std::vector<POINT> outline = pass.dial.ZoneOutline(RedZoneValu, (width + pass.m) / 2, (width - pass.m) / 2);
    if (outline.empty())
        return;
    win::CPen pen(PS_SOLID, 1, kRed);
    win::CBrush brush(kRed);
    win::CPen* oldPen = pass.dc->SelectObject(&pen);
    win::CBrush* oldBrush = pass.dc->SelectObject(&brush);
    pass.dc->Polygon(outline.data(), static_cast<int>(outline.size()));
    pass.dc->SelectObject(oldPen);
    pass.dc->SelectObject(oldBrush);
}

void CMeterObject::DrawTicksAndNumbers(DrawPass& pass) const
{
    const MeterDial& dial = pass.dial;
    const int width = Width(pass.r);
    const int outer = (width + pass.m) / 2;
    const int inner = (width - pass.m) / 2;
    const int minorOuter = (width - pass.m / 2) / 2;
    const double fifth = dial.Step() / 5;
    win::CPen pen(PS_SOLID, 1, ScaleStrColor);
    win::CPen* oldPen = pass.dc->SelectObject(&pen);
    for (int i = 0; i <= dial.Divisions() && dial.Min() + i * dial.Step() <= dial.Max(); ++i) {
        const double offset = i * dial.Step();
        pass.dc->MoveTo(dial.PointAtOffset(offset, outer));
        pass.dc->LineTo(dial.PointAtOffset(offset, inner));
        for (int j = 1; j <= 4 && dial.Min() + offset < dial.Max() && dial.Min() + offset + j * fifth <= dial.Max();
             ++j) {
            pass.dc->MoveTo(dial.PointAtOffset(offset + j * fifth, minorOuter));
            pass.dc->LineTo(dial.PointAtOffset(offset + j * fifth, inner));
        }
        if (!NonScaleVal)
            DrawNumber(pass, i, offset);
    }
    pass.dc->SelectObject(oldPen);
}

// The numbers are drawn again on every update, since the old needle's erase may cross them. Drawn over
// themselves, their smoothed edges would darken a little more each time: an update paints their boxes over
// first, before the zone and the ticks come, so that the boxes take nothing of those.
void CMeterObject::EraseNumbers(DrawPass& pass) const
{
    if (NonScaleVal)
        return;
    const MeterDial& dial = pass.dial;
    for (int i = 0; i <= dial.Divisions() && dial.Min() + i * dial.Step() <= dial.Max(); ++i) {
        std::string text;
        RECT box {};
        if (NumberAt(pass, i, i * dial.Step(), text, box))
            pass.dc->FillSolidRect(&box, m_eraseColor);
    }
}

void CMeterObject::DrawNumber(DrawPass& pass, int index, double offset) const
{
    std::string text;
    RECT box {};
    if (NumberAt(pass, index, offset, text, box))
        pass.dc->DrawText(text, &box, kNumberFormat);
}

// Centred on its anchor: inside the ticks on the round meter, outside them on the others.
bool CMeterObject::NumberAt(DrawPass& pass, int index, double offset, std::string& text, RECT& box) const
{
    text.clear();
    if (Kind() != kCompass)
        text = FormatText("%g", pass.dial.Min() + offset);
    else if (index % 2 == 0 && index / 2 < static_cast<int>(std::size(kCompassPoints)))
        text = kCompassPoints[index / 2];
    if (text.empty())
        return false;
    const SIZE size = pass.dc->GetTextExtent(text);
    const int width = Width(pass.r);
    const int radius = Kind() == kRound ? (width - size.cx - 2 * pass.m) / 2 : (width + size.cx + 2 * pass.m) / 2;
    const POINT anchor = pass.dial.PointAtOffset(offset, radius);
    box = RECT { anchor.x - size.cx / 2, anchor.y - size.cy / 2, 0, 0 };
    box.right = box.left + size.cx;
    box.bottom = box.top + size.cy;
    return true;
}

void CMeterObject::DrawReadout(DrawPass& pass)
{
    if (Kind() == kCompass || NoneDigital)
        return;
    const CConditionInfoAll* condition = meter_access::CurrentCondition();
    const std::string unit = condition != nullptr ? condition->GetDispUnit(Channel) : std::string();
    const int decimals = condition != nullptr ? condition->GetDecimals(Channel) : 0;
    const std::string text = pass.valid
        ? FormatText("%*.*f %s", DigitalLen, decimals, pass.raw, unit.c_str())
        : FormatText("%*s %s", DigitalLen, kInvalidReadout, unit.c_str());
    const int drawHeight = Height(pass.draw);
    RECT box = pass.draw;
    box.top = Kind() == kPanel ? pass.centre.y + pass.m + drawHeight / 20
                                  : pass.draw.bottom - drawHeight / 8 - 2 * m_readoutFontHeight;
    box.bottom = box.top + static_cast<int>(1.5 * m_readoutFontHeight);
    win::CFont font;
    font.CreateFontIndirect(&LogFont);
    win::CFont* oldFont = pass.dc->SelectObject(&font);
    pass.dc->SetBkMode(pass.printing ? TRANSPARENT : OPAQUE);
    pass.dc->SetBkColor(m_eraseColor);
    pass.dc->SetTextColor(StrColor);
    if (!pass.printing)
        ReplaceShownReadout(pass, text, box);
    pass.dc->DrawText(text, &box, kReadoutFormat);
    pass.dc->SelectObject(oldFont);
}

// A shorter text covers only its own cells: what the longer one before it showed beyond them is painted over
// (a full paint of a meter with background has painted it over already, wherever the meter now lies).
void CMeterObject::ReplaceShownReadout(DrawPass& pass, const std::string& text, const RECT& box)
{
    if (!RectGeometry::IsEmpty(m_shownReadout) && (NonBackColor || !pass.full))
        pass.dc->FillSolidRect(&m_shownReadout, m_eraseColor);
    const SIZE extent = pass.dc->GetTextExtent(text);
    const LONG left = box.left + (Width(box) - extent.cx) / 2;
    const LONG top = box.top + (Height(box) - extent.cy) / 2;
    m_shownReadout = RECT { left - 1, top, left + extent.cx + 1, top + extent.cy };
    m_shownReadoutOnPage = NonBackColor != 0;
    if (NonBackColor)
        m_shownErase = m_eraseColor;
}

void CMeterObject::DrawNeedle(DrawPass& pass)
{
    m_lastTip = POINT { -1, 0 };
    if (LineType <= 0)
        return;
    const int width = Width(pass.r);
    const double angle = pass.dial.AngleOf(pass.value - pass.dial.Min());
    const POINT tip = pass.dial.PointAt(angle, Kind() == kCompass ? (width - pass.m) / 2 : (width - pass.m / 2) / 2);
    POINT tail = pass.centre;
    if (Kind() == kRound)
        DrawHub(pass);
    if (pass.valid) {
        if (Kind() == kRound)
            tail = pass.dial.PointAt(angle + 180, (width - pass.m / 2) / 5);
        else if (Kind() == kCompass)
            tail = pass.dial.PointAt(angle + 180, (width - pass.m) / 2);
        PaintNeedle(pass, tip, tail, LineColor);
        if (!pass.printing && NonBackColor) {
            m_shownTip = tip;
            m_shownTail = tail;
            m_shownErase = m_eraseColor;
        }
    }
    if (Kind() == kPanel)
        DrawHub(pass);
    const CDisplayObjectHost* host = meter_access::Host();
    if (!pass.valid || (host != nullptr && host->IsLayoutChangeMode()))
        return;
    m_lastTip = tip;
    m_lastTail = tail;
}

// The arrow takes the clip away when it is done; the rest of the meter keeps to its own.
void CMeterObject::DrawCompassArrow(DrawPass& pass, POINT tip, POINT tail, COLORREF color) const
{
    DrawArrowLine(pass.dc, tip.x, tip.y, tail.x, tail.y, kArrowHeadAngle, Width(pass.draw) / 16 + pass.needleWidth,
        TRUE, color, pass.needleStyle, pass.needleWidth, FALSE, FALSE);
    pass.dc->IntersectClipRect(&pass.clip);
}

void CMeterObject::DrawHub(DrawPass& pass) const
{
    const int halfWidth = Width(pass.draw) / 20;
    const int halfHeight = Height(pass.draw) / 20;
    const RECT outer { pass.centre.x - halfWidth, pass.centre.y - halfHeight, pass.centre.x + halfWidth,
        pass.centre.y + halfHeight };
    const int inset = Width(outer) / 6;
    const RECT inner = RectGeometry::Inflated(outer, -inset, -inset);
    win::CPen pen(PS_SOLID, 1, kBlack);
    win::CBrush white(kMeterObjectDrawWhite);
    win::CBrush grey(kLightGrey);
    win::CPen* oldPen = pass.dc->SelectObject(&pen);
    win::CBrush* oldBrush = pass.dc->SelectObject(&white);
    pass.dc->Ellipse(&outer);
    pass.dc->SelectObject(&grey);
    pass.dc->Ellipse(&inner);
    pass.dc->SelectObject(oldPen);
    pass.dc->SelectObject(oldBrush);
}
