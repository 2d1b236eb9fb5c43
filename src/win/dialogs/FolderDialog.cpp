#include "win/dialogs/FolderDialog.h"

#include "win/kernel/CWnd.h"
#include "win/kernel/QtApplication_p.h"
#include "win/kernel/ScriptHooks_p.h"
#include "win/kernel/WindowAccess_p.h"
#include "win/text/Cp932.h"

#include <QFileDialog>

namespace win {

BOOL BrowseForFolder(HWND owner, const std::string& title, const std::string& initialFolder, std::string& folder)
{
    EnsureQtApplication();
    bool ok = false;
    std::string chosen;
    if (!scripting::InterceptFolderDialog(title, initialFolder, ok, chosen)) {
        const CWnd* ownerWnd = CWnd::FromHandle(owner);
        QWidget* parent = WindowAccess::OwnerWidget(ownerWnd);
        const QString path = QFileDialog::getExistingDirectory(parent, QString::fromStdString(Cp932ToUtf8(title)),
            QString::fromStdString(Cp932ToUtf8(initialFolder)),
            QFileDialog::ShowDirsOnly | QFileDialog::DontUseNativeDialog);
        ok = !path.isEmpty();
        chosen = Utf8ToCp932(path.toStdString());
    }
    if (!ok || chosen.empty())
        return FALSE;
    folder = chosen;
    return TRUE;
}

} // namespace win
