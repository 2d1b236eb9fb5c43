#include "app/services/CAboutDlg.h"

#include "app/CEnvironmentSettings.h"
#include "app/services/BuiltInImages.h"
#include "app/services/CVexa95App.h"
#include "core/PathUtility.h"
#include "core/TextUtility.h"
#include "ui/controls/Dib.h"
#include "win/kernel/CommandMessages.h"
#include "win/kernel/DialogResults.h"
#include "win/kernel/SysColor.h"
#include "win/kernel/WindowStyles.h"
#include "win/painting/CDC.h"
#include "win/painting/GdiTypes.h"
#include "win/system/Resources.h"
#include "win/system/SystemMemory.h"

#include <cstring>

namespace {

using win::ControlKind;
using win::Units;

constexpr char kFixedLine[] = "計測・記録システム";
constexpr std::size_t kHeaderSizeOffset = 0;
constexpr std::size_t kBitCountOffset = 14;
constexpr std::size_t kColorsUsedOffset = 32;

win::DialogTemplate AboutTemplate()
{
    win::DialogTemplate dialog;
    dialog.id = IDD_ABOUT;
    dialog.caption = "バージョン情報";
    dialog.fontName = "ＭＳ Ｐゴシック";
    dialog.pointSize = 9;
    dialog.cx = 224;
    dialog.cy = 112;
    dialog.items = {
        { IDC_ABOUT_ICON, ControlKind::OwnerDrawButton, "", Units(7, 7, 22, 20), WS_DISABLED },
        { IDC_ABOUT_TITLE, ControlKind::Static, "", Units(36, 7, 180, 10) },
        { IDC_ABOUT_LINE, ControlKind::Static, "", Units(36, 19, 180, 10) },
        { 0, ControlKind::Static, "Version", Units(40, 31, 50, 10) },
        { IDC_ABOUT_VERSION, ControlKind::Static, "", Units(96, 31, 120, 10) },
        { 0, ControlKind::Static, "利用可能メモリ", Units(40, 43, 54, 10) },
        { IDC_ABOUT_MEMORY, ControlKind::Static, "", Units(96, 43, 120, 10) },
        { 0, ControlKind::Static, "ディスク空き容量", Units(40, 55, 54, 10) },
        { IDC_ABOUT_DISK, ControlKind::Static, "", Units(96, 55, 120, 10) },
        { IDC_ABOUT_EXTRA, ControlKind::Static, "", Units(40, 67, 176, 10) },
        { IDC_ABOUT_REFRIGERANT, ControlKind::Static, "", Units(40, 79, 176, 10) },
        { IDC_ABOUT_PICTURE, ControlKind::OwnerDrawButton, "", Units(4, 34, 32, 32), WS_DISABLED },
        { IDOK, ControlKind::PushButton, "OK", Units(166, 92, 50, 14), BS_DEFPUSHBUTTON },
    };
    return dialog;
}

DWORD ReadDword(const BYTE* bytes, std::size_t offset)
{
    DWORD value = 0;
    std::memcpy(&value, bytes + offset, sizeof value);
    return value;
}

DibResource Picture(const std::vector<BYTE>& bytes)
{
    return DibResource { bytes.empty() ? nullptr : bytes.data(), bytes.size() };
}

DibResource Icon()
{
    const win::ResourceBlock block = win::FindResource(RT_GROUP_ICON, kProgramIcon);
    return DibResource { block.bytes, block.size };
}

} // namespace

CAboutDlg::CAboutDlg(win::CWnd* parent)
    : CDialog(AboutTemplate(), parent)
{
}

std::string CAboutDlg::FormatMemory(UINT64 bytes)
{
    std::string unit;
    const double value = ScaleByteSize(bytes, &unit);
    return FormatText("%.2f %s ", value, unit.c_str());
}

std::string CAboutDlg::FormatFreeSpace(const std::string& folder, UINT64 freeBytes)
{
    std::string unit;
    const double value = ScaleByteSize(freeBytes, &unit);
    if (folder.size() > 2 && folder.compare(0, 2, "//") == 0) {
        const std::string server = folder.substr(2, folder.find('/', 2) - 2);
        return FormatText("%s  %.2f %s ", server.c_str(), value, unit.c_str());
    }
    return FormatText("ﾄﾞﾗｲﾌﾞ %s  %.2f %s ", "", value, unit.c_str());
}

BOOL CAboutDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    CVexa95App& app = *GetMeasurementApp();
    GetDlgItem(IDC_ABOUT_LINE)->SetWindowText(kFixedLine);
    GetDlgItem(IDC_ABOUT_TITLE)->SetWindowText(FormatText("%s Ver4 Measure", CVexa95App::kProductTitle));
    GetDlgItem(IDC_ABOUT_MEMORY)->SetWindowText(FormatMemory(win::GetTotalPhysicalMemory()));
    const std::string& folder = app.Settings().DataPath;
    GetDlgItem(IDC_ABOUT_DISK)->SetWindowText(FormatFreeSpace(folder, GetFreeDiskSpace(folder)));
    GetDlgItem(IDC_ABOUT_VERSION)->SetWindowText(app.GetFileVersionText());
    GetDlgItem(IDC_ABOUT_EXTRA)->SetWindowText(app.GetExtraVersionText());
    GetDlgItem(IDC_ABOUT_REFRIGERANT)->SetWindowText(app.GetRefpropVersionText());
    TakePicture();
    return TRUE;
}

// Only a picture with a colour table has its white entries mapped.
void CAboutDlg::TakePicture()
{
    const win::ResourceBlock block = win::FindResource(RT_BITMAP, kAboutBitmap);
    if (block.bytes == nullptr || block.size < 40)
        return;
    m_picture.assign(block.bytes, block.bytes + block.size);
    const DWORD headerSize = ReadDword(m_picture.data(), kHeaderSizeOffset);
    const WORD bitCount = static_cast<WORD>(m_picture[kBitCountOffset] | (m_picture[kBitCountOffset + 1] << 8));
    if (headerSize != 40 || bitCount > 8)
        return;
    const DWORD used = ReadDword(m_picture.data(), kColorsUsedOffset);
    const std::size_t colors = used != 0 ? used : (std::size_t { 1 } << bitCount);
    const COLORREF face = win::GetSysColor(COLOR_BTNFACE);
    for (std::size_t i = 0; i < colors && headerSize + i * 4 + 3 < m_picture.size(); ++i) {
        BYTE* entry = m_picture.data() + headerSize + i * 4;
        if (entry[0] == 255 && entry[1] == 255 && entry[2] == 255) {
            entry[0] = GetBValue(face);
            entry[1] = GetGValue(face);
            entry[2] = GetRValue(face);
        }
    }
}

LRESULT CAboutDlg::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_DRAWITEM && (wParam == IDC_ABOUT_PICTURE || wParam == IDC_ABOUT_ICON)) {
        auto* item = reinterpret_cast<win::DRAWITEMSTRUCT*>(lParam);
        item->pDC->FillSolidRect(&item->rcItem, win::GetSysColor(COLOR_BTNFACE));
        const DibResource dib = wParam == IDC_ABOUT_ICON ? Icon() : Picture(m_picture);
        PaintWholeDib(item->pDC, POINT { item->rcItem.left, item->rcItem.top }, dib);
        return TRUE;
    }
    return CDialog::WindowProc(message, wParam, lParam);
}
