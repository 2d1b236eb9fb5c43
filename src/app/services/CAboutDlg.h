#pragma once
// The About box: program title and version, installed memory, free space of
// the data folder's disk, the program's picture and icon.

#include "win/dialogs/CDialog.h"

#include <string>
#include <vector>

constexpr UINT IDD_ABOUT = 700;
constexpr int IDC_ABOUT_TITLE = 3440;
constexpr int IDC_ABOUT_MEMORY = 3441;
constexpr int IDC_ABOUT_DISK = 3442;
constexpr int IDC_ABOUT_PICTURE = 3443;
constexpr int IDC_ABOUT_ICON = 3444;
constexpr int IDC_ABOUT_VERSION = 3445;
constexpr int IDC_ABOUT_EXTRA = 3446;
constexpr int IDC_ABOUT_REFRIGERANT = 3447;
constexpr int IDC_ABOUT_LINE = 3448;

class CAboutDlg : public win::CDialog {
public:
    explicit CAboutDlg(win::CWnd* parent = nullptr);

    BOOL OnInitDialog() override;

    // "server  12.00 GB " for a network folder ("//server/..."), else
    // "ﾄﾞﾗｲﾌﾞ   12.00 GB ": this platform has no drive letters.
    static std::string FormatFreeSpace(const std::string& folder, UINT64 freeBytes);
    static std::string FormatMemory(UINT64 bytes);

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    void TakePicture();

    // The picture with white as the button face.
    std::vector<BYTE> m_picture;
};
