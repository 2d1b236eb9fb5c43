/*
 * Declares the modal dialog whose state is a private copy of the graph, m_work, with one entry in
 * its ScaleInfos for each row of m_shown. Row numbers double as entry indices, so the list
 * commands follow one path: SelectedRows gives the indices, the command changes ScaleInfos, and
 * FillChannelList rebuilds the rows from it. The sub-dialogs for scales and details also work on
 * m_work or on a scratch entry made by it. The plain members at the end hold option values, which
 * commands refresh with UpdateData before relying on them.
 */
#pragma once
// The XY graph's settings dialog: the channels it plots with their order,
// ranges and lines, the X axis, the Y scale mode, the item list and the
// display options. Every control edits a working copy of the graph made by
// the display-object factory; OK copies it back, Cancel drops it.

#include "ui/controls/CListCtrlEx.h"
#include "ui/controls/HColorButton.h"
#include "ui/frame/ChannelListSearch.h"
#include "win/controls/CComboBox.h"
#include "win/controls/CListBox.h"
#include "win/dialogs/CDialog.h"

#include <memory>
#include <string>
#include <vector>

class CXyObject;
class CXySCaleInfo;

constexpr UINT IDD_XY_SET = 662;
constexpr int IDC_XY_SET_ADD = 2003;
constexpr int IDC_XY_SET_REMOVE = 2004;
constexpr int IDC_XY_SET_CHANNELS = 2150;
constexpr int IDC_XY_SET_SHOWN = 2151;
constexpr int IDC_XY_SET_UP = 2152;
constexpr int IDC_XY_SET_DOWN = 2153;
constexpr int IDC_XY_SET_SCALE = 2154;
constexpr int IDC_XY_SET_ELAPSED = 2159;
constexpr int IDC_XY_SET_Y_PERCENT = 2160;
constexpr int IDC_XY_SET_Y_VALUE = 2161;
constexpr int IDC_XY_SET_DEFAULT_RANGE = 2162;
constexpr int IDC_XY_SET_BASE_DEFAULT = 2163;
constexpr int IDC_XY_SET_Y_SELECTED = 2164;
constexpr int IDC_XY_SET_NO_BOUNDARY = 2166;
constexpr int IDC_XY_SET_ITEM_DATA_COLOR = 2174;
constexpr int IDC_XY_SET_DETAIL = 2177;
// This ID and the next two, like 2257 to 2259 below, have the same values as in the X scale
// dialog. Control IDs need to be unique only within one dialog, so the two sets do not clash.
constexpr int IDC_XY_SET_X_AUTO = 2196;
constexpr int IDC_XY_SET_X_FIXED = 2197;
constexpr int IDC_XY_SET_X_STEP = 2198;
constexpr int IDC_XY_SET_X_CHANNEL = 2257;
constexpr int IDC_XY_SET_X_LOWER = 2258;
constexpr int IDC_XY_SET_X_UPPER = 2259;
constexpr int IDC_XY_SET_POINTS = 2260;
constexpr int IDC_XY_SET_POINT_SIZE = 2261;
constexpr int IDC_XY_SET_X_FONT = 3150;
constexpr int IDC_XY_SET_X_FACE = 3151;
constexpr int IDC_XY_SET_X_SIZE = 3152;
constexpr int IDC_XY_SET_X_COLOR = 3153;
constexpr int IDC_XY_SET_Y_FONT = 3154;
constexpr int IDC_XY_SET_Y_FACE = 3155;
constexpr int IDC_XY_SET_Y_SIZE = 3156;
constexpr int IDC_XY_SET_Y_COLOR = 3157;
constexpr int IDC_XY_SET_ITEM_SCALE_NO = 3158;
constexpr int IDC_XY_SET_ITEM_CH_NO = 3159;
constexpr int IDC_XY_SET_ITEM_NAME = 3160;
constexpr int IDC_XY_SET_ITEM_TAG = 3161;
constexpr int IDC_XY_SET_ITEM_DATA = 3162;
constexpr int IDC_XY_SET_ITEM_UNIT = 3163;
// The six length IDs follow the order of the six item IDs and lie 6 above them: the name item is
// 3160 and its length 3166.
constexpr int IDC_XY_SET_ITEM_SCALE_NO_LEN = 3164;
constexpr int IDC_XY_SET_ITEM_CH_NO_LEN = 3165;
constexpr int IDC_XY_SET_ITEM_NAME_LEN = 3166;
constexpr int IDC_XY_SET_ITEM_TAG_LEN = 3167;
constexpr int IDC_XY_SET_ITEM_DATA_LEN = 3168;
constexpr int IDC_XY_SET_ITEM_UNIT_LEN = 3169;
constexpr int IDC_XY_SET_ITEM_FACE = 3170;
constexpr int IDC_XY_SET_ITEM_SIZE = 3171;
constexpr int IDC_XY_SET_ITEM_COLOR = 3172;
constexpr int IDC_XY_SET_ITEM_FONT = 3173;
constexpr int IDC_XY_SET_REDRAW_LABEL = 3174;
constexpr int IDC_XY_SET_REDRAW_POINTS = 3175;
constexpr int IDC_XY_SET_ITEM_TIME = 3310;
constexpr int IDC_XY_SET_ITEM_POINT = 3311;
constexpr int IDC_XY_SET_ITEM_SPAN = 3312;
constexpr int IDC_XY_SET_BASE_DISP = 3316;
constexpr int IDC_XY_SET_IGNORE_UNIT = 3317;
constexpr int IDC_XY_SET_CHANNEL_SEARCH = 4486;
constexpr int IDC_XY_SET_SHOWN_SEARCH = 4487;

class CXySetDlg : public win::CDialog {
public:
    // Upper limit on rows; AddChannels checks it before it appends anything.
    static constexpr int kMaxEntries = 10;
    // Size of the colour table, and the modulus with which NewLineColor wraps.
    static constexpr int kLineColorCount = 20;
    // Raised onto each component of the line colour for the previous-value line.
    static constexpr int kBaseColorLift = 172;
    // GlidFlag of an entry appended to an empty list; later ones start with 0.
    static constexpr int kFirstEntryGrid = 6;
    // Mid grey; with three equal bytes the red and blue order of COLORREF makes no difference.
    static constexpr COLORREF kGridColor = 0x808080;
    static constexpr UINT kBaseDispOption = 0x10;
    static constexpr int kUnsetRedrawPoints = 20000;

    // Throws std::bad_alloc when the factory cannot make the working copy.
    explicit CXySetDlg(CXyObject& graph, win::CWnd* parent = nullptr);
    // Defined out of line because CXyObject is only forward declared here, and unique_ptr needs
    // the complete type to delete it.
    ~CXySetDlg() override;

    // The line colour of an entry with that many entries before it.
    static COLORREF NewLineColor(int entriesBefore);
    static COLORREF PreviousValueColor(COLORREF line);

    // The dialog keeps ownership, so the reference must not be used after the dialog is gone.
    CXyObject& WorkingCopy() { return *m_work; }

    // Also writes: an entry whose minimum equals its maximum gets its channel's range before it is
    // shown.
    virtual void FillChannelList();
    virtual void ResetScaleToChannel(int entry, int channel);
    virtual void LoadControls();
    virtual BOOL StoreControls();
    virtual void ShowFont(const LOGFONT& font, int faceId, int sizeId);

    BOOL OnInitDialog() override;
    void OnOK() override;
    void DoDataExchange(win::CDataExchange* pDX) override;
    BOOL PreTranslateMessage(win::MSG* msg) override;

protected:
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) override;

private:
    void AddColumns();
    void FillSources();
    void SelectXChannel();
    void ShowXRange(int channel, double lower, double upper);
    void ApplyIgnoreUnitRule();
    void ApplyStepRule();
    void ApplyPointRule();
    void ShowColours();
    bool OnButton(int id);
    void AddChannels();
    // Checks neither the limit nor duplicates; AddChannels does both first.
    void AppendEntry(int channel);
    void RemoveChannels();
    void MoveUp();
    void MoveDown();
    void ResetSelectedRanges();
    void ResetSelectedBaseLines();
    void ChooseColour(HColorButton& button, COLORREF& colour);
    void ChooseFont(LOGFONT& font, COLORREF& colour, HColorButton& button, int faceId, int sizeId);
    void EditScales();
    // Needs at least one row, since it reads rows.front().
    void CopyEditedScale(const CXySCaleInfo& edited, const std::vector<int>& rows, int gridToAll);
    void ShareScaleNone(const CXySCaleInfo& edited, int first);
    void EditDetails();
    void SearchShownChannels();
    bool StoreXAxis();
    void StoreFlags();
    BOOL Fail(int focusId, const std::string& text);
    void Warn(const std::string& text);
    std::vector<int> SelectedRows() const;
    int SelectedXChannel() const;

    // Held by reference, so the graph must outlive the dialog.
    CXyObject& m_graph;
    std::unique_ptr<CXyObject> m_work;
    win::CListBox m_channels;
    CListCtrlEx m_shown;
    win::CComboBox m_xChannels;
    ChannelListSearch m_search;
    HColorButton m_xColour;
    HColorButton m_yColour;
    HColorButton m_itemColour;
    HColorButton m_itemDataColour;

    int m_xMode = 0;
    // At 0 all entries take over ScaleNone from an edited scale; otherwise only those with a
    // matching scale do.
    int m_yScaleType = 0;
    // Nonzero lets entries with different units count as sharing a scale.
    int m_ignoreUnit = 0;
    int m_elapsed = 0;
    int m_noBoundary = 0;
    int m_points = 0;
    int m_pointSize = 1;
    int m_redrawPoints = 0;
    int m_baseDisp = 0;
    int m_itemFlags[9] {};
    int m_itemLengths[6] {};
};
