#pragma once
// The print dialog: the printer (the PDF printer, whose output file the
// dialog names), all pages or a range within the first and last page, and
// printing to a file. On OK it makes the printer's device context from the
// application's device settings.

#include "win/dialogs/CDialog.h"
#include "win/printing/PrinterDefaults.h"

#include <memory>

constexpr DWORD PD_ALLPAGES = 0x00000000;
constexpr DWORD PD_SELECTION = 0x00000001;
constexpr DWORD PD_PAGENUMS = 0x00000002;
constexpr DWORD PD_NOSELECTION = 0x00000004;
constexpr DWORD PD_NOPAGENUMS = 0x00000008;
constexpr DWORD PD_PRINTTOFILE = 0x00000020;
constexpr DWORD PD_RETURNDC = 0x00000100;
constexpr DWORD PD_USEDEVMODECOPIES = 0x00040000;
constexpr DWORD PD_DISABLEPRINTTOFILE = 0x00080000;
constexpr DWORD PD_HIDEPRINTTOFILE = 0x00100000;

// The dialog's template and controls.
constexpr UINT IDD_PRINT_DIALOG = 1538;
constexpr int IDC_PRINT_TO_FILE = 1040;
constexpr int IDC_PRINT_ALL = 1056;
constexpr int IDC_PRINT_SELECTION = 1057;
constexpr int IDC_PRINT_PAGES = 1058;
constexpr int IDC_PRINTER_NAME = 1139;
constexpr int IDC_PRINT_FROM = 1152;
constexpr int IDC_PRINT_TO = 1153;
constexpr int IDC_PRINTER_FILE = 1155;

namespace win {

class CPrinterDC;

struct PRINTDLG {
    DWORD Flags = 0;
    WORD nFromPage = 0xFFFF;
    WORD nToPage = 0xFFFF;
    WORD nMinPage = 1;
    WORD nMaxPage = 0xFFFF;
    WORD nCopies = 1;
    // The application's device settings (not owned).
    DEVMODE* hDevMode = nullptr;
    std::string deviceName;
    // The printer's port: the file it writes.
    std::string portName;
    // Made on OK with PD_RETURNDC; owned by the dialog.
    CPrinterDC* hDC = nullptr;
};

class CPrintDialog : public CDialog {
public:
    explicit CPrintDialog(
        DWORD flags = PD_ALLPAGES | PD_USEDEVMODECOPIES | PD_NOPAGENUMS | PD_HIDEPRINTTOFILE | PD_NOSELECTION,
        CWnd* parent = nullptr);
    ~CPrintDialog() override;

    INT_PTR DoModal() override;

    CPrinterDC* GetPrinterDC() const { return m_pd.hDC; }
    // A new device context from the current settings (replaces the one held).
    CPrinterDC* CreatePrinterDC();

    int GetFromPage() const;
    int GetToPage() const;
    BOOL PrintAll() const;
    BOOL PrintRange() const;
    BOOL PrintSelection() const;
    BOOL PrintToFile() const;
    std::string GetDeviceName() const { return m_pd.deviceName; }
    std::string GetPortName() const { return m_pd.portName; }

    BOOL OnInitDialog() override;
    void OnOK() override;

    PRINTDLG m_pd;

protected:
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

private:
    void EnableRange();

    std::unique_ptr<CPrinterDC> m_dc;
};

} // namespace win
