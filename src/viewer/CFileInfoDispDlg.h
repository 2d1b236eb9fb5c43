#pragma once
// What the loaded file is: its condition's title and comment, its first and
// last record times, its record count and its file name.

#include "win/dialogs/CDialog.h"

constexpr UINT IDD_FILE_INFO_DISP = 590;
constexpr int IDC_FILE_INFO_TITLE = 2100;
constexpr int IDC_FILE_INFO_START = 2102;
constexpr int IDC_FILE_INFO_END = 2103;
constexpr int IDC_FILE_INFO_RECORDS = 2106;
constexpr int IDC_FILE_INFO_NAME = 2109;
constexpr int IDC_FILE_INFO_COMMENT = 2110;

class CFileInfoDispDlg : public win::CDialog {
public:
    explicit CFileInfoDispDlg(win::CWnd* parent = nullptr);

    BOOL OnInitDialog() override;
};
