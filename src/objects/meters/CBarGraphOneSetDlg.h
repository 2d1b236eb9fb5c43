#pragma once
// The single bar graph's settings dialog: the channel, which of its texts are
// shown and their font, the digital value and its font, the bar, background
// and panel colours, gradient, transparent panel and horizontal layout, the
// alarm colouring and lamps, and the scale. The channel's first four alarm
// levels are shown beside them. Every control edits a working copy of the
// graph made by the display-object factory; OK copies it back, Cancel drops
// it.

#include "ui/controls/HColorButton.h"
#include "ui/frame/ChannelTypeAhead.h"
#include "win/controls/CComboBox.h"
#include "win/dialogs/CDialog.h"

#include <functional>
#include <memory>

class CBarGraphOneObject;

constexpr UINT IDD_BAR_GRAPH_ONE = 601;
constexpr int IDC_BAR_ONE_CHANNEL = 2010;
constexpr int IDC_BAR_ONE_NUMBER = 2235;
constexpr int IDC_BAR_ONE_TITLE = 2236;
constexpr int IDC_BAR_ONE_TAG = 2237;
constexpr int IDC_BAR_ONE_NAME_FONT = 2251;
constexpr int IDC_BAR_ONE_NAME_FACE = 2239;
constexpr int IDC_BAR_ONE_NAME_SIZE = 2245;
constexpr int IDC_BAR_ONE_NO_DIGITAL = 2298;
constexpr int IDC_BAR_ONE_DIGITAL_FONT = 2252;
constexpr int IDC_BAR_ONE_DIGITAL_FACE = 2240;
constexpr int IDC_BAR_ONE_DIGITAL_SIZE = 2246;
constexpr int IDC_BAR_ONE_BAR_COLOR = 2293;
constexpr int IDC_BAR_ONE_BACK_COLOR = 2294;
constexpr int IDC_BAR_ONE_PANEL_COLOR = 2295;
constexpr int IDC_BAR_ONE_GRADIENT = 2296;
constexpr int IDC_BAR_ONE_TRANSPARENT = 2297;
constexpr int IDC_BAR_ONE_HORIZONTAL = 2299;
constexpr int IDC_BAR_ONE_LEVEL1 = 2313;
constexpr int IDC_BAR_ONE_KIND1 = 2317;
constexpr int IDC_BAR_ONE_VALUE1 = 2321;
constexpr int IDC_BAR_ONE_COLOUR_KEPT = 2304;
constexpr int IDC_BAR_ONE_WHOLE_BAR = 2305;
constexpr int IDC_BAR_ONE_ALARM_ZONES = 2306;
constexpr int IDC_BAR_ONE_LAMPS = 2307;
constexpr int IDC_BAR_ONE_LAMP_SIZE = 2308;
constexpr int IDC_BAR_ONE_MIN = 2300;
constexpr int IDC_BAR_ONE_MAX = 2301;
constexpr int IDC_BAR_ONE_FIXED_STEP = 2302;
constexpr int IDC_BAR_ONE_STEP = 2303;
constexpr int IDC_BAR_ONE_MINOR_TICKS = 2292;
constexpr int IDC_BAR_ONE_MINOR_STEP = 2312;
constexpr int IDC_BAR_ONE_SCALE_FONT = 2253;
constexpr int IDC_BAR_ONE_SCALE_FACE = 2241;
constexpr int IDC_BAR_ONE_SCALE_SIZE = 2247;
constexpr int IDC_BAR_ONE_SCALE_HIDDEN = 4514;

class CBarGraphOneSetDlg : public win::CDialog {
public:
    // The alarm levels shown; their statics are the first ids plus the level.
    static constexpr int kShownLevels = 4;

    // Throws std::bad_alloc when the factory cannot make the working copy.
    explicit CBarGraphOneSetDlg(CBarGraphOneObject& bar, win::CWnd* parent = nullptr);
    ~CBarGraphOneSetDlg() override;

    // The alarm levels of the selected channel.
    virtual void RefreshAlarmInfo();
    // The controls into the working copy; FALSE keeps the dialog open.
    virtual BOOL ApplyToCopy();

    CBarGraphOneObject& WorkingCopy() { return *m_work; }
    int GetSelectedChannel() const { return m_selected; }
    // The millisecond clock of the typed channel search.
    void SetTickSource(std::function<UINT64()> ticks) { m_typeAhead.SetTickSource(std::move(ticks)); }

    BOOL OnInitDialog() override;
    void OnOK() override;
    void DoDataExchange(win::CDataExchange* pDX) override;
    BOOL PreTranslateMessage(win::MSG* msg) override;

protected:
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

private:
    void FillChannels();
    void LoadSettings();
    void ShowFonts();
    void ApplyEnablingRules();
    void OnChannelChanged();
    void ShowRange();
    void StoreSettings();
    bool OnButton(int id);
    void ChooseFont(LOGFONT& font, COLORREF& colour, int faceId, int sizeId);

    CBarGraphOneObject& m_bar;
    std::unique_ptr<CBarGraphOneObject> m_work;
    HColorButton m_panelColour;
    HColorButton m_barColour;
    HColorButton m_backColour;
    win::CComboBox m_channelCombo;
    ChannelTypeAhead m_typeAhead;

    int m_gradient = 0;
    int m_transparent = 0;
    int m_noDigital = 0;
    int m_horizontal = 0;
    double m_max = 0;
    double m_min = 0;
    int m_lampSize = 0;
    int m_fixedStep = 0;
    double m_step = 0;
    int m_number = 0;
    int m_title = 0;
    int m_tag = 0;
    int m_lamps = 0;
    int m_alarmColouring = 0;
    int m_minorTicks = 0;
    double m_minorStep = 0;
    int m_selected = 0;
    LOGFONT m_scaleFont {};
    LOGFONT m_nameFont {};
    LOGFONT m_digitalFont {};
    COLORREF m_nameColour = 0;
    COLORREF m_digitalColour = 0;
    COLORREF m_scaleColour = 0;
    int m_scaleHidden = 0;
};
