#pragma once
// The digital list's settings dialog: the channels of the list in their
// order and the rows underlined, the grid, which fields are shown and each
// field's font, colours, reserved width and alignment, exponent display,
// sorting, the frame and the alarm colours. Every control edits a working
// copy of the list made by the display-object factory; OK copies it back,
// Cancel drops it.

#include "objects/meters/DigitalFieldControls.h"
#include "objects/meters/DigitalListLayout.h"
#include "objects/shapes/DigitalListAlarmColors.h"
#include "objects/shapes/HLinePatternCb.h"
#include "ui/controls/HColorButton.h"
#include "ui/frame/ChannelListSearch.h"
#include "win/controls/CListBox.h"
#include "win/dialogs/CDialog.h"

#include <memory>
#include <string>
#include <vector>

class CDigitalListObject;

constexpr UINT IDD_DIGITAL_LIST_SET = 602;
constexpr int IDC_DIGITAL_LIST_CHANNELS = 2150;
constexpr int IDC_DIGITAL_LIST_ADD = 2003;
constexpr int IDC_DIGITAL_LIST_SHOWN = 2151;
constexpr int IDC_DIGITAL_LIST_REMOVE = 2004;
constexpr int IDC_DIGITAL_LIST_UP = 2152;
constexpr int IDC_DIGITAL_LIST_DOWN = 2153;
constexpr int IDC_DIGITAL_LIST_UNDERLINE = 2154;
constexpr int IDC_DIGITAL_LIST_COUNT = 2351;
constexpr int IDC_DIGITAL_LIST_LINES = 2352;
constexpr int IDC_DIGITAL_LIST_COLUMNS = 2353;
constexpr int IDC_DIGITAL_LIST_LINE_TYPE = 2218;
constexpr int IDC_DIGITAL_LIST_FRAME_COLOR = 2219;
constexpr int IDC_DIGITAL_LIST_3D = 2220;
constexpr int IDC_DIGITAL_LIST_EXPONENT = 2181;
constexpr int IDC_DIGITAL_LIST_DIGITS_LABEL = 2182;
constexpr int IDC_DIGITAL_LIST_DIGITS = 2183;
constexpr int IDC_DIGITAL_LIST_SORT = 2354;
constexpr int IDC_DIGITAL_LIST_ASCENDING = 2355;
constexpr int IDC_DIGITAL_LIST_DESCENDING = 2356;
constexpr int IDC_DIGITAL_LIST_ALARM_COLORS = 2403;
constexpr int IDC_DIGITAL_LIST_CHANNEL_SEARCH = 4486;
constexpr int IDC_DIGITAL_LIST_SHOWN_SEARCH = 4487;

class CDigitalListObjectSetDlg : public win::CDialog {
public:
    template <typename T> using PerField = digital_list::PerField<T>;

    // The controls of each field, in the list's field order (value, number, name, tag, unit); the value is
    // always shown, so it has no display check box.
    static constexpr PerField<int> kDisplayIds { 0, 2342, 2343, 2344, 2345 };
    static constexpr PerField<int> kFontIds { 2361, 2358, 2359, 2360, 2362 };
    static constexpr PerField<int> kFaceIds { 2371, 2368, 2369, 2370, 2372 };
    static constexpr PerField<int> kSizeIds { 2376, 2373, 2374, 2375, 2377 };
    static constexpr PerField<int> kBackColorIds { 2383, 2384, 2385, 2386, 2387 };
    static constexpr PerField<int> kWidthIds { 2366, 2363, 2364, 2365, 2367 };
    static constexpr PerField<int> kAlignIds { 2389, 2390, 2391, 2392, 2393 };

    // One line of the shown list: the channel index + 1 (0 none), whether a line is drawn below its row, and
    // the tag the list had for it.
    struct Entry {
        int entry = 0;
        int underline = 1;
        std::string tag;
    };

    // Throws std::bad_alloc when the factory cannot make the working copy.
    explicit CDigitalListObjectSetDlg(CDigitalListObject& list, win::CWnd* parent = nullptr);
    ~CDigitalListObjectSetDlg() override;

    // The shown list from the entries, the top line kept, and their count.
    virtual void RefreshDisplayedList();
    // The controls into the working copy; FALSE when a number is refused.
    virtual BOOL ApplyToCopy();

    CDigitalListObject& WorkingCopy() { return *m_work; }
    const std::vector<Entry>& Entries() const { return m_entries; }
    const DigitalListAlarmColors& AlarmColors() const { return m_alarmColors; }

    BOOL OnInitDialog() override;
    void OnOK() override;
    void DoDataExchange(win::CDataExchange* pDX) override;
    BOOL PreTranslateMessage(win::MSG* msg) override;

protected:
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

private:
    void LoadEntries();
    void LoadSettings();
    void ApplyEnablingRules();
    void StoreEntries();
    void StoreSettings();
    bool OnButton(int id);
    void OnRuleCheck();
    void EditAlarmColors();

    void AddChannels();
    void RemoveEntries();
    void MoveUp();
    void MoveDown();
    void SelectEntries(const std::vector<int>& rows, int offset);
    void Underline();
    std::vector<int> SelectedEntries() const;
    std::vector<int> EntryChannels() const;

    CDigitalListObject& m_list;
    std::unique_ptr<CDigitalListObject> m_work;
    std::vector<Entry> m_entries;
    win::CListBox m_channels;
    win::CListBox m_shown;
    ChannelListSearch m_search;
    HLinePatternCb m_lineType;
    HColorButton m_frameColor;
    DigitalFieldControls m_fields;

    PerField<int> m_disp {};
    PerField<int> m_widths {};
    int m_lineCount = 0;
    int m_columnCount = 0;
    int m_frame3D = 0;
    int m_indexDisp = 0;
    int m_indexDispFlp = 0;
    int m_sort = 0;
    int m_sortDirection = 0;
    DigitalListAlarmColors m_alarmColors;
};
