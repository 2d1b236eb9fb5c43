#pragma once
// The round meter's settings dialog: the channel, the scale's range, arc,
// major and minor ticks, the zones, frame and background, the five texts and
// the scale numbers with their fonts, colours and boxes, the dial and the
// needle. Every control edits a working copy of the meter made by the
// display-object factory, the zones in a record of their own that the zone
// dialog edits; OK copies both back, Cancel drops them.

#include "objects/shapes/HLinePatternCb.h"
#include "objects/shapes/MeterZoneValues.h"
#include "ui/controls/HColorButton.h"
#include "ui/frame/ChannelTypeAhead.h"
#include "win/controls/CComboBox.h"
#include "win/dialogs/CDialog.h"

#include <array>
#include <functional>
#include <memory>

class CMeterObjectNew;

constexpr UINT IDD_METER_SET = 616;
constexpr int IDC_METER_SET_CHANNEL = 2010;
constexpr int IDC_METER_SET_SCALE_MIN = 2847;
constexpr int IDC_METER_SET_SCALE_MAX = 2846;
constexpr int IDC_METER_SET_ARC_WIDTH = 2525;
constexpr int IDC_METER_SET_ARC_COLOR = 2526;
constexpr int IDC_METER_SET_STEP = 2527;
constexpr int IDC_METER_SET_STEP_COLOR = 2528;
constexpr int IDC_METER_SET_STEP_LENGTH = 2529;
constexpr int IDC_METER_SET_STEP_WIDTH = 2530;
constexpr int IDC_METER_SET_STEP2 = 2531;
constexpr int IDC_METER_SET_STEP2_COLOR = 2532;
constexpr int IDC_METER_SET_STEP2_LENGTH = 2533;
constexpr int IDC_METER_SET_STEP2_WIDTH = 2534;
constexpr int IDC_METER_SET_ZONES = 2599;
constexpr int IDC_METER_SET_FRAME_TYPE = 2586;
constexpr int IDC_METER_SET_FRAME_COLOR = 2587;
constexpr int IDC_METER_SET_CORNER = 2588;
constexpr int IDC_METER_SET_BACK_COLOR = 2589;
constexpr int IDC_METER_SET_ANTI_ALIAS = 2590;
constexpr int IDC_METER_SET_TRANSPARENT = 2591;
constexpr int IDC_METER_SET_3D = 2592;
// The six rows (channel number, name, tag, value, unit, scale numbers) at the first id + row.
constexpr int IDC_METER_SET_ROW_ENABLE_FIRST = 2535;
constexpr int IDC_METER_SET_ROW_TOUKA_FIRST = 2593;
// Each row's font button, then its text colour, background colour and, but for the scale numbers, the left, top,
// right and bottom of its box, at the row's first id + 7 × row.
constexpr int IDC_METER_SET_ROW_FONT_FIRST = 2541;
constexpr int kMeterSetRowStride = 7;
constexpr int IDC_METER_SET_CENTER_X = 2520;
constexpr int IDC_METER_SET_CENTER_Y = 2521;
constexpr int IDC_METER_SET_RADIUS = 2522;
constexpr int IDC_METER_SET_START_ANGLE = 2523;
constexpr int IDC_METER_SET_END_ANGLE = 2524;
constexpr int IDC_METER_SET_NEEDLE_FRONT_LEN = 2579;
constexpr int IDC_METER_SET_NEEDLE_FRONT_WIDTH = 2580;
constexpr int IDC_METER_SET_NEEDLE_REAR_LEN = 2581;
constexpr int IDC_METER_SET_NEEDLE_REAR_WIDTH = 2582;
constexpr int IDC_METER_SET_NEEDLE_CENTER_WIDTH = 2583;
constexpr int IDC_METER_SET_NEEDLE_CENTER_COLOR = 2584;
constexpr int IDC_METER_SET_NEEDLE_COLOR = 2585;

class CMeterSetDlg : public win::CDialog {
public:
    static constexpr int kRows = 6;
    static constexpr int kScaleRow = 5;
    static constexpr UINT kMaxPercent = 100;
    static constexpr UINT kMaxCapRadius = 50;
    // The divisions the step proposal of a new range aims at.
    static constexpr int kProposedDivisions = 10;
    static constexpr std::size_t kSwatches = 19;

    // Throws std::bad_alloc when the factory cannot make the working copy.
    explicit CMeterSetDlg(CMeterObjectNew& meter, win::CWnd* parent = nullptr);
    ~CMeterSetDlg() override;

    CMeterObjectNew& WorkingCopy() { return *m_work; }
    // The zones as the zone dialog edits them.
    const MeterZoneValues& WorkingZones() const { return m_zones; }
    // The millisecond clock of the typed channel search.
    void SetTickSource(std::function<UINT64()> ticks) { m_typeAhead.SetTickSource(std::move(ticks)); }

    BOOL OnInitDialog() override;
    void OnOK() override;
    void DoDataExchange(win::CDataExchange* pDX) override;
    BOOL PreTranslateMessage(win::MSG* msg) override;

protected:
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

private:
    void ShowColours();
    void StoreColours();
    void ApplyTransparencyRules();
    // showOnly: the button's caption alone, else the font dialog first.
    void EditFont(LOGFONT& font, int buttonId, bool showOnly);
    void ProposeSteps();
    void EditZones();
    bool OnButton(int id);

    CMeterObjectNew& m_meter;
    std::unique_ptr<CMeterObjectNew> m_work;
    MeterZoneValues m_zones;
    std::array<HColorButton, kSwatches> m_swatches;
    HLinePatternCb m_frameType;
    win::CComboBox m_channelCombo;
    ChannelTypeAhead m_typeAhead;
    bool m_proposing = false;
};
