#pragma once
// The channel list of a loaded file: only the display description of the
// recorded channels is edited, on the frame's copy of the condition, and
// nothing goes to an instrument.

#include "app/shared/CChannelSetListDlgBase.h"
#include "win/controls/CEdit.h"

#include <string>
#include <vector>

class CViewerApp;

class CViewerChannelSetListDlg : public CChannelSetListDlgBase {
public:
    static constexpr char kPlacementSection[] = "DialogInformation\\ChannelSetListDlg_Viewer";
    // The edit laid over a cell edited in place.
    static constexpr int kCellEditId = 4489;
    // Asks how many calculation channels the data set has and gives it that many.
    static constexpr int kCalculationCountId = IDC_CHANNEL_LIST_UNUSED_2019;

    explicit CViewerChannelSetListDlg(CConditionInfoAll* condition, win::CWnd* parent = nullptr);
    ~CViewerChannelSetListDlg() override;

    void RefreshRow(int row, BOOL edited) override;
    // Texts of a row from firstColumn on: the display minimum (its digits after
    // the point become the decimals), the display maximum and the unit; the
    // other columns are not the viewer's to write. FALSE without the channel.
    BOOL ApplyRowEdit(int channel, int firstColumn, const std::vector<std::string>& texts);

    BOOL OnInitDialog() override;
    void OnOK() override;
    BOOL PreTranslateMessage(win::MSG* msg) override;

    // A cell of the display minimum, maximum or unit edited in place: F2 on the focused row, or a click on
    // such a cell of the row that alone is selected and has the focus. Enter or leaving the cell keeps the
    // text (through ApplyRowEdit), Esc drops it. FALSE for another cell.
    BOOL StartCellEdit(int row, int column);
    BOOL IsEditingCell() const { return m_editRow >= 0; }

protected:
    void EditSelectedChannels() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

private:
    void ShowControls();
    void UpdateCalculationCount();
    // FALSE, with a warning, for a text that is no count the data set can take.
    BOOL ReadCalculationCount(const std::string& text, int& count);
    bool IsEditableColumn(int column) const;
    void EndCellEdit(bool keep);
    bool StartsCellEdit(const win::MSG& msg);
    // The text typed in the column titled title, or null when it is not in the row.
    const std::string* FieldOf(const char* title, int firstColumn, const std::vector<std::string>& texts) const;

    win::CEdit m_cellEdit;
    int m_editRow = -1;
    int m_editColumn = -1;
};
