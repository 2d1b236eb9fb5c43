#pragma once
// What every output list dialog of the driver families shares: the list,
// the selected rows edited together through a detail dialog (a double click
// edits too), and, where the list has them, send and receive buttons that
// open the unit's line for one exchange and are disabled while measuring.

#include "ui/controls/CListCtrlEx.h"
#include "win/dialogs/CDialog.h"

#include <string>
#include <vector>

class CV4Logger;

class COutputListBase : public win::CDialog {
public:
    static constexpr int kSendButton = 2864;
    static constexpr int kReceiveButton = 2865;
    static constexpr int kDoList = 25410;
    static constexpr int kDoSetting = 2906;
    static constexpr int kAoList = 2930;
    static constexpr int kAoSetting = 2002;

    struct Layout {
        UINT id;
        const char* caption;
        int width;
        int height;
        const char* fontName;
        // The DO lists' list and button, or the AO and PWM lists' (owner-drawn).
        bool doList;
        bool unitButtons;
    };

    struct SampleColumn {
        const char* heading;
        const char* sample;
    };

    BOOL OnInitDialog() override;

    // Centred columns as wide as their sample texts in a font a quarter
    // higher than the dialog's.
    static void SetupSampleColumns(win::CWnd& dialog, CListCtrlEx& list, const std::vector<SampleColumn>& columns);
    // The fixed-pitch list font and centred columns as wide as their headings.
    static void SetupHeadingColumns(CListCtrlEx& list, const std::vector<const char*>& headings);

protected:
    struct Unit {
        CV4Logger* driver;
        // Shown when the unit is detached from measurements.
        const char* detachWarning;
        // The edited records go into the driver before the line is opened,
        // else once it is open.
        bool copiesBeforeOpening;
    };

    // The list at the left, the buttons in a column at the right: OK,
    // キャンセル, 設定 and, with unit buttons, 送信 and 受信.
    COutputListBase(const Layout& layout, const Unit& unit, win::CWnd* parent);

    void DoDataExchange(win::CDataExchange* pDX) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) override;

    virtual void SetupColumns() = 0;
    virtual void ShowRows() = 0;
    // The selected rows, ascending, never none.
    virtual void EditRows(const std::vector<int>& rows) = 0;
    // The DO lists rewrite the edited rows in place and keep the selection;
    // the AO and PWM lists edit at most 60 rows, refill and select the first.
    bool RefillsAfterEditing() const { return !m_doList; }
    virtual void CopyRecordsIntoDriver() = 0;
    // Only lists with unit buttons exchange records with the unit.
    virtual bool SendRecords();
    virtual bool ReceiveRecords();
    virtual void ReloadRecords() = 0;

    CListCtrlEx m_list;

private:
    void OnSetting();
    void OnSend();
    void OnReceive();
    bool IsReachable();
    bool OpenLine();
    void TellFailure(const char* format);

    bool m_doList;
    int m_listId;
    int m_settingId;
    Unit m_unit;
};
