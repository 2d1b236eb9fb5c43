/*
 * Declares a modal dialog that holds working copies of the settings between OnInitDialog and OnOK.
 */
#pragma once
// The viewer's environment: the data folder, the page background colour and
// its printing, the channel-number form and the tool-bar texts.

#include "win/dialogs/CDialog.h"
#include "win/painting/CBrush.h"

#include <string>

constexpr UINT IDD_ENV_SET_AFT = 655;
constexpr int IDC_ENV_AFT_DATA_PATH = 3100;
constexpr int IDC_ENV_AFT_BROWSE = 2720;
constexpr int IDC_ENV_AFT_CHANNEL_TYPE = 3101;
constexpr int IDC_ENV_AFT_BACK_SAMPLE = 3104;
constexpr int IDC_ENV_AFT_CHOOSE_COLOR = 3105;
constexpr int IDC_ENV_AFT_BACK_PRINT = 3106;
constexpr int IDC_ENV_AFT_TOOLBAR_TEXT = 3113;

class CEnvSetAftDlg : public win::CDialog {
public:
    explicit CEnvSetAftDlg(win::CWnd* parent = nullptr);

    BOOL OnInitDialog() override;
    void OnOK() override;
    // The colour last picked, even if the dialog was then cancelled, because ChooseColor changes
    // it before OK.
    COLORREF GetColor() const { return m_color; }

protected:
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    void ChooseColor();

    std::string m_folder;
    COLORREF m_color;
    // Made from m_color and remade whenever that changes; the two must stay in step.
    win::CBrush m_brush;
    // This flag and the two below are 0 or 1 once OnOK has read the boxes.
    int m_backPrint = 0;
    int m_channelType = 0;
    int m_toolBarText = 0;
};
