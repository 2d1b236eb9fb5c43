#include "drivers/wt/WtDialogSupport.h"

#include "core/TextUtility.h"
#include "drivers/common/DriverWorkingCopy.h"
#include "drivers/wt/CWtSeries.h"
#include "win/controls/CComboBox.h"
#include "win/dialogs/CDialog.h"
#include "win/dialogs/MessageBox.h"
#include "win/kernel/CWaitCursor.h"
#include "win/kernel/DialogResults.h"

#include <algorithm>

namespace {

constexpr int kWtKind = 12;
constexpr int kMaxElements = 6;
constexpr char kConnectFailed[] = "接続に失敗しました。Error(%d)\n";

} // namespace

std::unique_ptr<CWtSeries> NewWtWorkingCopy(const CWtSeries& target)
{
    std::unique_ptr<CWtSeries> copy = NewWorkingCopy<CWtSeries>(kWtKind);
    copy->Assign(target);
    return copy;
}

std::string WtFailureText(const char* format, CWtSeries& driver)
{
    std::string text = FormatText(format, driver.CheckConfiguration());
    const std::string error = driver.GetErrorText();
    if (!error.empty())
        text += "\n" + error + "\n";
    return text;
}

bool RunOnWtConnection(CWtSeries& driver, const std::function<bool(std::string& failure)>& operation,
    std::string& failure)
{
    win::CWaitCursor wait;
    if (!driver.Open()) {
        failure = WtFailureText(kConnectFailed, driver);
        return false;
    }
    const bool succeeded = operation(failure);
    driver.Close();
    return succeeded;
}

void AddWtElementInputs(win::CComboBox& combo, int count)
{
    const int elements = std::clamp(count, 1, kMaxElements);
    for (int element = 1; element <= elements; ++element) {
        const auto voltage = static_cast<DWORD_PTR>(2 * element - 2);
        combo.SetItemData(combo.AddString(FormatText("U%d", element)), voltage);
        combo.SetItemData(combo.AddString(FormatText("I%d", element)), voltage + 1);
    }
}

void ShowWtError(win::CDialog& dialog, const std::string& text)
{
    win::MessageBox(dialog.GetSafeHwnd(), text, "エラー", MB_OK | MB_ICONERROR);
}

void ShowWtWarning(win::CDialog& dialog, int id, const std::string& text)
{
    win::MessageBox(dialog.GetSafeHwnd(), text, "警告", MB_OK | MB_ICONWARNING);
    dialog.GotoDlgCtrl(dialog.GetDlgItem(id));
}
