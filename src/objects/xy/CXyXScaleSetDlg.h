#pragma once
// Edits the X axis of an XY graph on a working copy: the X channel, its
// range and its divisions. The caller reads the copy after OK.

#include "win/controls/CComboBox.h"
#include "win/dialogs/CDialog.h"

#include <memory>

class CXyObject;

constexpr UINT IDD_XY_XSCALE_SET = 686;
constexpr int IDC_XY_XSCALE_AUTO = 2196;
constexpr int IDC_XY_XSCALE_FIXED = 2197;
constexpr int IDC_XY_XSCALE_STEP = 2198;
constexpr int IDC_XY_XSCALE_CHANNEL = 2257;
constexpr int IDC_XY_XSCALE_LOWER = 2258;
constexpr int IDC_XY_XSCALE_UPPER = 2259;

class CXyXScaleSetDlg : public win::CDialog {
public:
    // Throws std::bad_alloc when no working copy can be made.
    explicit CXyXScaleSetDlg(CXyObject& object, win::CWnd* parent = nullptr);
    ~CXyXScaleSetDlg() override;

    virtual CXyObject* GetWorkingCopy();
    virtual void LoadControls();
    virtual BOOL StoreControls();
    // The copy goes to the caller, who then owns it.
    std::unique_ptr<CXyObject> TakeWorkingCopy();

    BOOL OnInitDialog() override;
    void OnOK() override;
    void DoDataExchange(win::CDataExchange* pDX) override;

protected:
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

private:
    int SelectedChannel() const;
    void ShowRange(int channel, double lower, double upper);
    void ApplyDivisionsMode();
    BOOL Refuse(int focusId, const char* text);

    std::unique_ptr<CXyObject> m_work;
    win::CComboBox m_channels;
};
