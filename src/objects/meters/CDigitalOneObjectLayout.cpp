#include "objects/meters/CDigitalOneObject.h"

#include "model/CConditionInfoAll.h"
#include "objects/meters/MeterAccess.h"
#include "objects/shapes/LineTypeToPen.h"
#include "ui/frame/PrintScaling.h"

using digital_one::kFieldCount;

namespace {

constexpr int kAllChannels = 0;
constexpr int kScreenMargin = 12;

} // namespace

void CDigitalOneObject::Prepare(const RECT* rect, win::CDC* dc)
{
    CDisplayObjectInfo::Prepare(rect, dc);
    ResolveChannel();
    BindLevelChannels();
    m_margin = kScreenMargin;
    // A prepared copy prints: its fonts keep the scaled heights.
    if (DcKind != kScreen) {
        for (LOGFONT& font : LogFont)
            font.lfHeight = ScaleToPrint(font.lfHeight, 0);
        m_margin = ScaleToPrint(m_margin, 0);
    }
    m_lineCoversCentre = 0;
    LineTypeToPen(WakuType, &m_penStyle, &m_penWidth);
    LayOutFields();
    ReleaseSurfaces();
}

// A tag decides the channel; the stored index becomes the one found, -1 when the channel is gone. Without a
// condition set there is nothing to find the channel in, and the stored index stays.
void CDigitalOneObject::ResolveChannel()
{
    m_channel = -1;
    const CConditionInfoAll* condition = meter_access::CurrentCondition();
    if (condition == nullptr)
        return;
    const int count = condition->GetChannelCount(kAllChannels);
    int resolved = -1;
    if (!DispTag.empty())
        resolved = condition->FindChannelByName(DispTag, DispChannel);
    else if (DispChannel >= 0 && DispChannel < count)
        resolved = DispChannel;
    if (resolved < 0 || resolved >= count)
        resolved = -1;
    m_channel = resolved;
    DispChannel = resolved;
}

void CDigitalOneObject::LayOutFields()
{
    digital_one::LayoutInput input;
    input.draw = DrawRect;
    input.penWidth = m_penWidth;
    input.margin = m_margin;
    input.dispType = DispType;
    for (int f = 0; f < kFieldCount; ++f) {
        input.shown[f] = Disp[f] != 0;
        input.fontHeight[f] = LogFont[f].lfHeight;
        input.reservedLength[f] = DataLength[f];
    }
    m_fieldRects = digital_one::LayOutFields(input);
}
