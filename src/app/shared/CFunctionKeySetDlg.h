#pragma once
// Assigns a command to each function key F1 to F12: none, the start of a
// measurement, or a row of the event-command table that needs no parameter.

#include "win/dialogs/CDialog.h"

#include <string>

namespace win {
class CComboBox;
}

constexpr UINT IDD_FUNCTION_KEY_SET = 623;
// F1's list; F2 to F12 follow.
constexpr int IDC_FUNCTION_KEY_FIRST = 2740;

class CFunctionKeySetDlg : public win::CDialog {
public:
    static constexpr int kKeyCount = 12;
    // Rows with any of these parameter bits need a parameter and are not offered.
    static constexpr unsigned kParameterBits = 0x183;

    // The viewer offers no start of a measurement and finds an assignment by
    // the beginning of a row's name.
    struct ViewerForm { };

    explicit CFunctionKeySetDlg(win::CWnd* parent = nullptr);
    CFunctionKeySetDlg(ViewerForm, win::CWnd* parent = nullptr);

    BOOL OnInitDialog() override;
    void OnOK() override;

private:
    // The item the key's assignment shows, 0 (none) when no item fits.
    int FindAssigned(const win::CComboBox& list, const std::string& assigned) const;

    bool m_viewerForm = false;
};
