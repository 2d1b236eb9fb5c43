#pragma once
// What the MW100 and MX100 unit dialogs share: the three period lists
// selected by their item data, the slot buttons and period lists routed to
// the family, the operations refused for a detached unit, closing by every
// way alike, nothing but closing while a measurement runs, and the picture of
// the family's unit beside the first slot.

#include "win/dialogs/CDialog.h"

#include <memory>
#include <string>
#include <vector>

class PictureButton;

namespace win {
class CComboBox;
}

class CUnitSettingsDlg : public win::CDialog {
public:
    // The picture is the family's bitmap resource, registered before the dialog opens.
    CUnitSettingsDlg(const win::DialogTemplate& form, UINT pictureBitmap, win::CWnd* parent);
    ~CUnitSettingsDlg() override;

    void DoDataExchange(win::CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;

protected:
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

    virtual void Close() = 0;
    virtual void SelectModule(int slot) = 0;
    virtual bool TakePeriods(bool adjust) = 0;
    virtual void TakeNetworkSettings() = 0;
    virtual bool IsCopyEnabled() = 0;
    // A button of the family; false when it has none of that id.
    virtual bool OnButton(int id) = 0;

    bool IsMeasuring() const { return m_measuring; }
    win::CComboBox& PeriodList(int period);
    // The row of that item data, none when no row has it.
    void SelectPeriod(int period, int milliseconds);
    // The selection's item data; that of the row given without a selection.
    int SelectedPeriod(int period, int rowWithout);
    // The address and detach check taken; a detached unit only warns.
    bool IsUnitReachable();
    void ShowError(const std::string& text);
    void DisableAllButClosing();

private:
    std::unique_ptr<PictureButton> m_picture;
    bool m_measuring = false;
    std::vector<int> m_lockedIds;
};
