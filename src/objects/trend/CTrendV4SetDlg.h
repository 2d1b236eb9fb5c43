/*
 * Declares a dialog whose work falls into two halves: loading and storing the controls, and
 * editing the list of shown channels. Opening runs through LoadControls and FillShownList, and OK
 * through StoreControls; these are virtual, so a derived dialog's versions are the ones called.
 * The int members are snapshots of the controls, while channel entries, colours and fonts are kept
 * in m_work itself. The control ids tie the template, the exchange and the message handlers
 * together.
 */
#pragma once
// The trend graph's settings dialog: the channels it shows with their order,
// ranges and lines, the time axis, the Y-axis style, the item table and the
// display flags. Every control edits a working copy of the trend made by the
// display-object factory; OK copies it back, Cancel drops it.

#include "ui/controls/CListCtrlEx.h"
#include "ui/controls/HColorButton.h"
#include "ui/frame/ChannelListSearch.h"
#include "win/controls/CListBox.h"
#include "win/dialogs/CDialog.h"

#include <memory>
#include <string>
#include <vector>

class CTrendV4Object;

// The control ids must stay distinct, because OnCommand and the exchange find a control by its id
// alone. Radio buttons are grouped by the template and not by number, so 2164 can share a group
// with 2160 and 2161.
constexpr UINT IDD_TREND_SET = 691;
constexpr int IDC_TREND_SET_CHANNELS = 2150;
constexpr int IDC_TREND_SET_CHANNEL_SEARCH = 4486;
constexpr int IDC_TREND_SET_ADD = 2003;
constexpr int IDC_TREND_SET_REMOVE = 2004;
constexpr int IDC_TREND_SET_SHOWN = 2151;
constexpr int IDC_TREND_SET_SHOWN_SEARCH = 4487;
constexpr int IDC_TREND_SET_SCALE = 2154;
constexpr int IDC_TREND_SET_DEFAULT_RANGE = 2162;
constexpr int IDC_TREND_SET_BASE_DEFAULT = 2163;
constexpr int IDC_TREND_SET_UP = 2152;
constexpr int IDC_TREND_SET_DOWN = 2153;
constexpr int IDC_TREND_SET_HOURS = 2155;
constexpr int IDC_TREND_SET_MINUTES = 2156;
constexpr int IDC_TREND_SET_SECONDS = 2157;
constexpr int IDC_TREND_SET_SEC_NONE = 2158;
constexpr int IDC_TREND_SET_COLON_NONE = 2165;
constexpr int IDC_TREND_SET_TICK_AUTO = 2196;
constexpr int IDC_TREND_SET_TICK_FIXED = 2197;
constexpr int IDC_TREND_SET_TICK_STEP = 2198;
constexpr int IDC_TREND_SET_X_FONT = 3150;
constexpr int IDC_TREND_SET_X_FACE = 3151;
constexpr int IDC_TREND_SET_X_SIZE = 3152;
constexpr int IDC_TREND_SET_X_COLOR = 3153;
constexpr int IDC_TREND_SET_Y_PERCENT = 2160;
constexpr int IDC_TREND_SET_Y_VALUE = 2161;
constexpr int IDC_TREND_SET_Y_SELECTED = 2164;
constexpr int IDC_TREND_SET_IGNORE_UNIT = 3317;
constexpr int IDC_TREND_SET_Y_FONT = 3154;
constexpr int IDC_TREND_SET_Y_FACE = 3155;
constexpr int IDC_TREND_SET_Y_SIZE = 3156;
constexpr int IDC_TREND_SET_Y_COLOR = 3157;
constexpr int IDC_TREND_SET_ITEM_SCALE_NO = 3158;
constexpr int IDC_TREND_SET_ITEM_CH_NO = 3159;
constexpr int IDC_TREND_SET_ITEM_NAME = 3160;
constexpr int IDC_TREND_SET_ITEM_TAG = 3161;
constexpr int IDC_TREND_SET_ITEM_DATA = 3162;
constexpr int IDC_TREND_SET_ITEM_UNIT = 3163;
constexpr int IDC_TREND_SET_ITEM_SCALE_NO_LEN = 3164;
constexpr int IDC_TREND_SET_ITEM_CH_NO_LEN = 3165;
constexpr int IDC_TREND_SET_ITEM_NAME_LEN = 3166;
constexpr int IDC_TREND_SET_ITEM_TAG_LEN = 3167;
constexpr int IDC_TREND_SET_ITEM_DATA_LEN = 3168;
constexpr int IDC_TREND_SET_ITEM_UNIT_LEN = 3169;
constexpr int IDC_TREND_SET_ITEM_TIME = 3310;
constexpr int IDC_TREND_SET_ITEM_POINT = 3311;
constexpr int IDC_TREND_SET_ITEM_SPAN = 3312;
constexpr int IDC_TREND_SET_ITEM_DATA_COLOR = 2174;
constexpr int IDC_TREND_SET_ITEM_FONT = 3173;
constexpr int IDC_TREND_SET_ITEM_FACE = 3170;
constexpr int IDC_TREND_SET_ITEM_SIZE = 3171;
constexpr int IDC_TREND_SET_ITEM_COLOR = 3172;
constexpr int IDC_TREND_SET_NO_BOUNDARY = 2166;
constexpr int IDC_TREND_SET_ELAPSED = 2159;
constexpr int IDC_TREND_SET_MESSAGES = 3315;
constexpr int IDC_TREND_SET_SYNC = 2176;
constexpr int IDC_TREND_SET_BASE_DISP = 3316;
constexpr int IDC_TREND_SET_DETAIL = 2177;

class CTrendV4SetDlg : public win::CDialog {
public:
    // AddChannels refuses a selection that would pass this, counting shown and selected channels
    // together.
    static constexpr int kMaxShownChannels = 30;
    // Both the size of the kLineColors table and the modulus in NewLineColor. Raising it without
    // adding colours would leave zero entries, which are black.
    static constexpr int kLineColorCount = 20;
    // Raised onto each component of the line colour for the previous-value line.
    static constexpr int kBaseColorLift = 172;
    // The GlidFlag of a channel added to an empty list; a channel added to a list with entries
    // gets 0.
    static constexpr int kFirstEntryGrid = 6;
    static constexpr COLORREF kGridColor = 0x808080;
    // Build option of the previous-value display.
    static constexpr UINT kBaseDispOption = 0x10;

    // Throws std::bad_alloc when the factory cannot make the working copy.
    CTrendV4SetDlg(CTrendV4Object& trend, win::CWnd* parent = nullptr);
    ~CTrendV4SetDlg() override;

    // The line colour a newly shown channel gets.
    static COLORREF NewLineColor(int channel);
    static COLORREF PreviousValueColor(COLORREF line);

    // The dialog owns the object, so the reference must not outlive it. Changes made through it do
    // not show until LoadControls or FillShownList runs, and StoreControls overwrites the fields
    // that have controls.
    CTrendV4Object& WorkingCopy() { return *m_work; }

    virtual void FillShownList();
    virtual void ResetScaleToChannelRange(int entry, int channel);
    virtual void LoadControls();
    virtual bool StoreControls();
    virtual void ShowFontText(const LOGFONT& font, int faceId, int sizeId);

    BOOL OnInitDialog() override;
    void OnOK() override;
    void DoDataExchange(win::CDataExchange* pDX) override;
    BOOL PreTranslateMessage(win::MSG* msg) override;

protected:
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) override;

private:
    void AddColumns();
    void FillChannelList();
    void ApplyIgnoreUnitRule();
    void ApplyColonRule();
    void ApplyTickRule();
    void ShowColours();
    bool OnButton(int id);
    void AddChannels();
    void AppendEntry(int channel);
    void RemoveChannels();
    void MoveUp();
    void MoveDown();
    void ResetSelectedRanges();
    void ResetSelectedBaseLines();
    void ChooseColour(HColorButton& button, COLORREF& colour);
    void ChooseFont(LOGFONT& font, COLORREF& colour, HColorButton& button, int faceId, int sizeId);
    void EditScales();
    void CopyModelScale(int model, const std::vector<int>& rows);
    void ShareModelGrid(int model);
    void ShareScaleNone(int model);
    void EditDetails();
    void SearchShownChannels();
    bool CheckTimeAxis();
    void StoreFlags();
    bool Fail(int focusId, const std::string& text);
    void Warn(const std::string& text);
    std::vector<int> SelectedRows() const;

    // Held by reference, so the trend must live at least until the dialog has ended.
    CTrendV4Object& m_trend;
    std::unique_ptr<CTrendV4Object> m_work;
    win::CListBox m_channels;
    CListCtrlEx m_shown;
    // Declared after both lists because its constructor takes them and members are initialised in
    // declaration order; moved above them, it would receive lists not yet constructed.
    ChannelListSearch m_search;
    HColorButton m_xColour;
    HColorButton m_yColour;
    HColorButton m_itemColour;
    HColorButton m_itemDataColour;

    // This and the ints below hold the state of the last exchange, so a handler has to call
    // UpdateData(TRUE) before relying on them. Here 0 is the automatic tick and 1 the fixed step.
    int m_tickMode = 0;
    int m_secNoDisp = 0;
    int m_colonNone = 0;
    int m_yScaleType = 0;
    int m_ignoreUnit = 0;
    int m_elapsed = 0;
    int m_noBoundary = 0;
    int m_sync = 0;
    // The 6 has to equal kItemColumns, or the loops over the columns would run past the end.
    int m_itemFlags[6] {};
    int m_itemLengths[6] {};
    int m_itemTime = 0;
    int m_itemPoint = 0;
    int m_itemSpan = 0;
    int m_messages = 0;
    // Stored only when the option bits contain kBaseDispOption.
    int m_baseDisp = 0;
};
