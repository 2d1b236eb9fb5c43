/*
 * Builds the print dialog in code and keeps its settings in m_pd. DoModal fills in missing printer
 * defaults, OnInitDialog copies m_pd to the controls, and OnOK copies the controls back before the
 * dialog ends; only then is a device context made, if asked for. The queries read m_pd alone, so
 * during the dialog they still answer with the settings from before OK.
 */
#include "win/printing/CPrintDialog.h"

#include "win/controls/CComboBox.h"
#include "win/controls/ControlMessages.h"
#include "win/kernel/DialogResults.h"
#include "win/kernel/WindowPositions.h"
#include "win/kernel/WindowStyles.h"
#include "win/printing/CPrinterDC.h"
#include "win/text/Cp932.h"

#include <algorithm>
#include <string>

namespace win {
namespace {

// The values are also the radio buttons' distances from IDC_PRINT_ALL, which OnInitDialog relies
// on; both must keep the same order.
enum RangeChoice { kAll = 0, kSelection = 1, kPages = 2 };

constexpr int kRangeGroup = 1072;

DialogTemplate PrintTemplate()
{
    auto cp932 = [](const char* utf8) { return Utf8ToCp932(utf8); };
    DialogTemplate dialog;
    dialog.id = IDD_PRINT_DIALOG;
    dialog.caption = cp932("印刷");
    // Items that name kRangeGroup are placed in cells of the group box, not of the dialog.
    // WS_GROUP on the first radio button starts their group, and on the first page field ends it,
    // so the three choices exclude one another.
    dialog.items = {
        { 0, ControlKind::Static, cp932("プリンタ名(N):"), Cell(0, 0) },
        { IDC_PRINTER_NAME, ControlKind::ComboBox, "", Cell(0, 1, 1, 3), CBS_DROPDOWNLIST },
        { 0, ControlKind::Static, cp932("出力ファイル(O):"), Cell(1, 0) },
        { IDC_PRINTER_FILE, ControlKind::Edit, "", Cell(1, 1, 1, 3) },
        { IDC_PRINT_TO_FILE, ControlKind::CheckBox, cp932("ファイルへ出力(L)"), Cell(2, 1, 1, 3) },
        { kRangeGroup, ControlKind::GroupBox, cp932("印刷範囲"), Cell(3, 0, 1, 4) },
        { IDC_PRINT_ALL, ControlKind::RadioButton, cp932("すべて(A)"), Cell(0, 0, 1, 4), WS_GROUP, kRangeGroup },
        { IDC_PRINT_SELECTION, ControlKind::RadioButton, cp932("選択した部分(S)"), Cell(1, 0, 1, 4), 0, kRangeGroup },
        { IDC_PRINT_PAGES, ControlKind::RadioButton, cp932("ページ指定(G)"), Cell(2, 0), 0, kRangeGroup },
        { 0, ControlKind::Static, cp932("ページから(F):"), Cell(3, 0), 0, kRangeGroup },
        { IDC_PRINT_FROM, ControlKind::Edit, "", Cell(3, 1), ES_NUMBER | WS_GROUP, kRangeGroup },
        { 0, ControlKind::Static, cp932("ページまで(T):"), Cell(3, 2), 0, kRangeGroup },
        { IDC_PRINT_TO, ControlKind::Edit, "", Cell(3, 3), ES_NUMBER, kRangeGroup },
        { IDOK, ControlKind::PushButton, "OK", Cell(4, 2), BS_DEFPUSHBUTTON | WS_GROUP },
        { IDCANCEL, ControlKind::PushButton, cp932("キャンセル"), Cell(4, 3) },
    };
    return dialog;
}

// A page range wins if both flags are set.
int RangeOf(DWORD flags)
{
    if (flags & PD_PAGENUMS)
        return kPages;
    return (flags & PD_SELECTION) ? kSelection : kAll;
}

void Enable(CWnd& dialog, int id, bool enable)
{
    if (CWnd* control = dialog.GetDlgItem(id))
        control->EnableWindow(enable ? TRUE : FALSE);
}

UINT PageNumber(const std::string& text, UINT fallback)
{
    // Only plain digits count, so an empty text, "-3" or "12a" gives the fallback. Cutting to six
    // digits keeps stoul from throwing on a long number, and the limit makes the result fit a
    // WORD: "70000" becomes 65535.
    if (text.empty() || !std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return fallback;
    return static_cast<UINT>(std::min(std::stoul(text.substr(0, 6)), 0xFFFFUL));
}

} // namespace

CPrintDialog::CPrintDialog(DWORD flags, CWnd* parent)
    : CDialog(PrintTemplate(), parent)
{
    m_pd.Flags = flags;
}

CPrintDialog::~CPrintDialog() = default;

INT_PTR CPrintDialog::DoModal()
{
    if (m_pd.hDevMode == nullptr || m_pd.deviceName.empty() || m_pd.portName.empty())
        GetPrinterDeviceDefaults(&m_pd);
    const INT_PTR result = CDialog::DoModal();
    // The context is made after the dialog has closed, because OnOK may have changed the port name
    // to another output file.
    if (result == IDOK && (m_pd.Flags & PD_RETURNDC))
        CreatePrinterDC();
    return result;
}

CPrinterDC* CPrintDialog::CreatePrinterDC()
{
    if (m_pd.hDevMode == nullptr && !GetPrinterDeviceDefaults(&m_pd))
        return nullptr;
    // The assignment destroys the context held before, so pointers returned earlier must no longer
    // be used.
    m_dc = std::make_unique<CPrinterDC>(*m_pd.hDevMode, m_pd.deviceName, m_pd.portName);
    m_pd.hDC = m_dc.get();
    return m_pd.hDC;
}

int CPrintDialog::GetFromPage() const
{
    // The page numbers mean something only with a page range; otherwise the answer is -1.
    return PrintRange() ? m_pd.nFromPage : -1;
}

int CPrintDialog::GetToPage() const
{
    return PrintRange() ? m_pd.nToPage : -1;
}

BOOL CPrintDialog::PrintAll() const
{
    // PD_ALLPAGES is zero and cannot be tested as a bit, so "all" is the absence of the other two.
    return !PrintRange() && !PrintSelection();
}

BOOL CPrintDialog::PrintRange() const
{
    return (m_pd.Flags & PD_PAGENUMS) ? TRUE : FALSE;
}

BOOL CPrintDialog::PrintSelection() const
{
    return (m_pd.Flags & PD_SELECTION) ? TRUE : FALSE;
}

BOOL CPrintDialog::PrintToFile() const
{
    return (m_pd.Flags & PD_PRINTTOFILE) ? TRUE : FALSE;
}

BOOL CPrintDialog::OnInitDialog()
{
    CDialog::OnInitDialog();
    // A disabled owner disables the windows it owns in the toolkit, not on the platform: the dialog takes input.
    EnableWindow(TRUE);
    // The list holds just the printer in the settings, so there is nothing else to choose and OnOK
    // does not read it back.
    if (auto* printers = dynamic_cast<CComboBox*>(GetDlgItem(IDC_PRINTER_NAME))) {
        printers->AddString(m_pd.deviceName);
        printers->SetCurSel(0);
    }
    SetDlgItemText(IDC_PRINTER_FILE, m_pd.portName);
    CheckDlgButton(IDC_PRINT_TO_FILE, (m_pd.Flags & PD_PRINTTOFILE) ? BST_CHECKED : BST_UNCHECKED);
    if (CWnd* toFile = GetDlgItem(IDC_PRINT_TO_FILE)) {
        toFile->ShowWindow((m_pd.Flags & PD_HIDEPRINTTOFILE) ? SW_HIDE : SW_SHOW);
        toFile->EnableWindow((m_pd.Flags & PD_DISABLEPRINTTOFILE) ? FALSE : TRUE);
    }
    const int range = RangeOf(m_pd.Flags);
    for (int id : { IDC_PRINT_ALL, IDC_PRINT_SELECTION, IDC_PRINT_PAGES })
        CheckDlgButton(id, id - IDC_PRINT_ALL == range ? BST_CHECKED : BST_UNCHECKED);
    Enable(*this, IDC_PRINT_SELECTION, !(m_pd.Flags & PD_NOSELECTION));
    Enable(*this, IDC_PRINT_PAGES, !(m_pd.Flags & PD_NOPAGENUMS));
    // 0xFFFF stands for a page not set and shows the limit instead: with the defaults the first
    // field starts at 1.
    SetDlgItemText(IDC_PRINT_FROM, std::to_string(m_pd.nFromPage == 0xFFFF ? m_pd.nMinPage : m_pd.nFromPage));
    SetDlgItemText(IDC_PRINT_TO, std::to_string(m_pd.nToPage == 0xFFFF ? m_pd.nMaxPage : m_pd.nToPage));
    // This reads the radio buttons, so it must follow their checking above.
    EnableRange();
    return TRUE;
}

BOOL CPrintDialog::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const int id = LOWORD(wParam);
    if (id == IDC_PRINT_ALL || id == IDC_PRINT_SELECTION || id == IDC_PRINT_PAGES)
        EnableRange();
    return CDialog::OnCommand(wParam, lParam);
}

void CPrintDialog::EnableRange()
{
    const bool pages = IsDlgButtonChecked(IDC_PRINT_PAGES) == BST_CHECKED;
    Enable(*this, IDC_PRINT_FROM, pages);
    Enable(*this, IDC_PRINT_TO, pages);
}

void CPrintDialog::OnOK()
{
    // Only the flags the controls decide are cleared; others, such as PD_RETURNDC, must survive
    // for DoModal.
    m_pd.Flags &= ~(PD_PAGENUMS | PD_SELECTION | PD_PRINTTOFILE);
    if (IsDlgButtonChecked(IDC_PRINT_PAGES) == BST_CHECKED) {
        m_pd.Flags |= PD_PAGENUMS;
        // The first page is read before the last, which falls back on it: "5" with an empty second
        // field prints page 5 alone. An unreadable first page becomes the lowest one.
        m_pd.nFromPage = static_cast<WORD>(PageNumber(GetDlgItemText(IDC_PRINT_FROM), m_pd.nMinPage));
        m_pd.nToPage = static_cast<WORD>(PageNumber(GetDlgItemText(IDC_PRINT_TO), m_pd.nFromPage));
    } else if (IsDlgButtonChecked(IDC_PRINT_SELECTION) == BST_CHECKED)
        m_pd.Flags |= PD_SELECTION;
    if (IsDlgButtonChecked(IDC_PRINT_TO_FILE) == BST_CHECKED)
        m_pd.Flags |= PD_PRINTTOFILE;
    const std::string file = GetDlgItemText(IDC_PRINTER_FILE);
    // An empty field keeps the former file.
    if (!file.empty())
        m_pd.portName = file;
    EndDialog(IDOK);
}

} // namespace win
