#pragma once
// A dialog built from its template: modal (DoModal, ended by EndDialog) or
// modeless (Create, DestroyWindow). Enter presses the default button and
// Escape cancels; OK validates the data exchange first. A template with
// WS_CHILD makes a modeless page inside its parent's client area.

#include "win/dialogs/DialogTemplate.h"
#include "win/kernel/CWnd.h"

#include <vector>

namespace win {

class CDataExchange;

class CDialog : public CWnd {
public:
    explicit CDialog(const DialogTemplate& dialogTemplate, CWnd* parent = nullptr);
    ~CDialog() override;

    // IDOK, IDCANCEL or EndDialog's value; -1 when the window cannot be made.
    virtual INT_PTR DoModal();
    // Makes the modeless dialog; it shows when its template says visible.
    BOOL Create(CWnd* parent = nullptr);
    void EndDialog(int result);

    // FALSE when a value did not validate (the user was told, focus is on the control).
    BOOL UpdateData(BOOL saveAndValidate = TRUE);

    virtual BOOL OnInitDialog();
    virtual void OnOK();
    virtual void OnCancel();
    virtual void DoDataExchange(CDataExchange* pDX);

    void SetDefID(UINT id);
    UINT GetDefID() const;
    void GotoDlgCtrl(CWnd* control);
    BOOL IsModal() const;
    const DialogTemplate& GetTemplate() const;
    // The radio buttons of the group that starts with firstId, in template order.
    std::vector<int> GetRadioGroup(int firstId) const;

    void SetDlgItemText(int id, const std::string& text);
    std::string GetDlgItemText(int id) const;
    void CheckDlgButton(int id, int check);
    UINT IsDlgButtonChecked(int id) const;

    BOOL PreTranslateMessage(MSG* msg) override;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

    CWnd* m_pParentWnd;

private:
    using CWnd::Create;
    BOOL CreateDialogWindow(CWnd* parent);
    BOOL CreatePageWindow(CWnd* parent);
    void BuildFromTemplate();

    struct State;
    std::unique_ptr<State> m_state;
};

} // namespace win
