#pragma once
// A one-line text entry dialog with a caption chosen by the caller.

#include "win/dialogs/CDialog.h"

#include <string>

constexpr UINT IDD_STRING_INPUT = 25105;
constexpr int IDC_STRING_INPUT_TEXT = 25407;

class CStringInput : public win::CDialog {
public:
    static constexpr int kMaxChars = 80;

    // A null text starts the edit empty.
    explicit CStringInput(const char* text, win::CWnd* parent = nullptr);

    void SetCaption(const std::string& caption);
    // The text entered, after OK.
    std::string GetText() const;

    BOOL OnInitDialog() override;
    void DoDataExchange(win::CDataExchange* pDX) override;

private:
    std::string m_text;
    std::string m_caption;
};
