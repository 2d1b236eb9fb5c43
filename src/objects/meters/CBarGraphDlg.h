#pragma once
// The multi-channel bar graph's settings dialog: the channels shown and their
// order with the bar and reference-bar colour of each, the scale, the labels,
// fonts, colours and display options. Every control edits a working copy of
// the graph made by the display-object factory; OK copies it back, Cancel
// drops it.

#include "ui/controls/CListCtrlEx.h"
#include "ui/controls/HColorButton.h"
#include "ui/frame/ChannelListSearch.h"
#include "win/controls/CListBox.h"
#include "win/dialogs/CDialog.h"

#include <memory>
#include <string>
#include <vector>

class CBarObject;

constexpr UINT IDD_BAR_GRAPH = 600;
constexpr int IDC_BAR_GRAPH_CHANNELS = 2150;
constexpr int IDC_BAR_GRAPH_ADD = 2003;
constexpr int IDC_BAR_GRAPH_SHOWN = 2151;
constexpr int IDC_BAR_GRAPH_REMOVE = 2004;
constexpr int IDC_BAR_GRAPH_UP = 2152;
constexpr int IDC_BAR_GRAPH_DOWN = 2153;
constexpr int IDC_BAR_GRAPH_MAX = 2215;
constexpr int IDC_BAR_GRAPH_MIN = 2216;
constexpr int IDC_BAR_GRAPH_FIXED_STEP = 2302;
constexpr int IDC_BAR_GRAPH_STEP = 2303;
constexpr int IDC_BAR_GRAPH_MINOR_TICKS = 2292;
constexpr int IDC_BAR_GRAPH_MINOR_STEP = 2312;
constexpr int IDC_BAR_GRAPH_SCALE_FONT = 2251;
constexpr int IDC_BAR_GRAPH_SCALE_HIDDEN = 2290;
constexpr int IDC_BAR_GRAPH_LABEL_NUMBER = 2280;
constexpr int IDC_BAR_GRAPH_LABEL_TAG = 2281;
constexpr int IDC_BAR_GRAPH_LABEL_TITLE = 2282;
constexpr int IDC_BAR_GRAPH_LABEL_NONE = 2283;
constexpr int IDC_BAR_GRAPH_BAR_GAP = 2284;
constexpr int IDC_BAR_GRAPH_LABEL_FONT = 2252;
constexpr int IDC_BAR_GRAPH_BAR_COLOR = 2285;
constexpr int IDC_BAR_GRAPH_BACK_COLOR = 2221;
constexpr int IDC_BAR_GRAPH_FRAME = 2287;
constexpr int IDC_BAR_GRAPH_GRID = 2288;
constexpr int IDC_BAR_GRAPH_GRID_COLOR = 2207;
constexpr int IDC_BAR_GRAPH_HORIZONTAL = 2289;
constexpr int IDC_BAR_GRAPH_GRADIENT = 2296;
constexpr int IDC_BAR_GRAPH_ALARMS = 2291;
constexpr int IDC_BAR_GRAPH_REFERENCE = 3316;
constexpr int IDC_BAR_GRAPH_REFERENCE_COLOR = 2286;
constexpr int IDC_BAR_GRAPH_CHANNEL_SEARCH = 4486;
constexpr int IDC_BAR_GRAPH_SHOWN_SEARCH = 4487;

class CBarGraphDlg : public win::CDialog {
public:
    // The colour of a newly shown bar, and of a bar the graph has no colour for.
    static constexpr COLORREF kNewBarColor = RGB(0, 255, 0);
    // Build option of the previous-value display.
    static constexpr UINT kReferenceOption = 0x10;
    // Proposed when a fixed step is chosen.
    static constexpr char kProposedStep[] = "10";

    // One shown channel: its 1-based index, its colours, and the tag the graph had for it.
    struct Row {
        int channel = 0;
        COLORREF bar = kNewBarColor;
        COLORREF reference = kNewBarColor;
        std::string tag;
    };

    // Throws std::bad_alloc when the factory cannot make the working copy.
    explicit CBarGraphDlg(CBarObject& bar, win::CWnd* parent = nullptr);
    ~CBarGraphDlg() override;

    // Both lists filled again from the channel table and the rows.
    virtual void RefreshLists();
    // The controls into the working copy; FALSE when a number is refused.
    virtual BOOL ApplyToCopy();

    CBarObject& WorkingCopy() { return *m_work; }
    const std::vector<Row>& Rows() const { return m_rows; }

    BOOL OnInitDialog() override;
    void OnOK() override;
    void DoDataExchange(win::CDataExchange* pDX) override;
    BOOL PreTranslateMessage(win::MSG* msg) override;

protected:
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) override;

private:
    void AddColumns();
    void LoadRows();
    void LoadSettings();
    void ExchangeStep(win::CDataExchange* pDX);
    void StoreRows();
    void StoreSettings();
    bool ReferenceOffered() const;
    bool OnButton(int id);
    void AddChannels();
    void RemoveRows();
    void MoveUp();
    void MoveDown();
    void SelectRows(const std::vector<int>& rows, int offset);
    void SortByChannel();
    std::vector<int> SelectedRows() const;
    void ShowFirstSelectedColour();
    void ChooseBarColour();
    void ChooseReferenceColour();
    void OnRuleCheck(int id);
    void ApplyFixedStepRule();
    void ApplyReferenceRule();
    std::vector<int> RowChannels() const;

    CBarObject& m_bar;
    std::unique_ptr<CBarObject> m_work;
    HColorButton m_gridColour;
    HColorButton m_backColour;
    HColorButton m_barColour;
    HColorButton m_referenceColour;
    win::CListBox m_channels;
    CListCtrlEx m_shown;
    ChannelListSearch m_search;
    std::vector<Row> m_rows;

    double m_max = 0;
    double m_min = 0;
    int m_fixedStep = 0;
    // The step edit's text; empty for no step.
    std::string m_stepText;
    double m_step = 0;
    int m_nameType = 0;
    int m_barGap = 0;
    int m_frame = 0;
    int m_grid = 0;
    int m_horizontal = 0;
    int m_gradient = 0;
    int m_scaleHidden = 0;
    int m_alarms = 0;
    int m_minorTicks = 0;
    double m_minorStep = 0;
    int m_reference = 0;
    COLORREF m_scaleColour = 0;
    COLORREF m_labelColour = 0;
    LOGFONT m_scaleFont {};
    LOGFONT m_labelFont {};
};
