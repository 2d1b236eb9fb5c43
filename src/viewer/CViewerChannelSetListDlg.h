#pragma once
// The channel list of a loaded file: only the display description of the
// recorded channels is edited, on the frame's copy of the condition, and
// nothing goes to an instrument.

#include "app/shared/CChannelSetListDlgBase.h"

#include <string>
#include <vector>

class CViewerApp;

class CViewerChannelSetListDlg : public CChannelSetListDlgBase {
public:
    static constexpr char kPlacementSection[] = "DialogInformation\\ChannelSetListDlg_Viewer";

    explicit CViewerChannelSetListDlg(CConditionInfoAll* condition, win::CWnd* parent = nullptr);
    ~CViewerChannelSetListDlg() override;

    void RefreshRow(int row, BOOL edited) override;
    // Texts of a row from firstColumn on: the display minimum (its digits after
    // the point become the decimals), the display maximum and the unit; the
    // other columns are not the viewer's to write. FALSE without the channel.
    BOOL ApplyRowEdit(int channel, int firstColumn, const std::vector<std::string>& texts);

    BOOL OnInitDialog() override;
    void OnOK() override;

protected:
    void EditSelectedChannels() override;

private:
    void ShowControls();
    // The text typed in the column titled title, or null when it is not in the row.
    const std::string* FieldOf(const char* title, int firstColumn, const std::vector<std::string>& texts) const;
};
