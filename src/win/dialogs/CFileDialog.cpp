#include "win/dialogs/CFileDialog.h"

#include "win/controls/ListViewTypes.h"
#include "win/kernel/DialogResults.h"
#include "win/kernel/MessageQueue.h"
#include "win/kernel/ModalOwner_p.h"
#include "win/kernel/QtApplication_p.h"
#include "win/kernel/ScriptHooks_p.h"
#include "win/kernel/WindowAccess_p.h"
#include "win/kernel/WindowStyles.h"
#include "win/text/Cp932.h"

#include <QAbstractButton>
#include <QFileDialog>
#include <QLabel>
#include <QPointer>

namespace win {
namespace {

QString FileDialogToQt(const std::string& text)
{
    return QString::fromStdString(Cp932ToUtf8(text));
}

// "desc\0*.a;*.b\0" pairs as the toolkit's "desc (*.a *.b)" lines.
QStringList ToolkitFilters(const std::string& filter)
{
    QStringList filters;
    std::size_t pos = 0;
    while (pos < filter.size() && filter[pos] != '\0') {
        const std::size_t descriptionEnd = filter.find('\0', pos);
        if (descriptionEnd == std::string::npos)
            break;
        const std::size_t patternEnd = std::min(filter.find('\0', descriptionEnd + 1), filter.size());
        const QString description = FileDialogToQt(filter.substr(pos, descriptionEnd - pos));
        QString patterns = FileDialogToQt(filter.substr(descriptionEnd + 1, patternEnd - descriptionEnd - 1));
        patterns.replace(QLatin1Char(';'), QLatin1Char(' '));
        const QString wrapped = QStringLiteral("(") + patterns + QStringLiteral(")");
        filters << (description.endsWith(wrapped) ? description : description + QStringLiteral(" ") + wrapped);
        pos = patternEnd + 1;
    }
    return filters;
}

// What the user reads on the dialog, in the program's text.
std::vector<std::string> ShownTexts(const QFileDialog& dialog)
{
    std::vector<std::string> texts;
    const auto add = [&texts](const QString& text) {
        if (!text.isEmpty())
            texts.push_back(Utf8ToCp932(text.toStdString()));
    };
    for (const QLabel* label : dialog.findChildren<QLabel*>())
        add(label->text());
    for (const QAbstractButton* button : dialog.findChildren<QAbstractButton*>()) {
        add(button->text());
        add(button->toolTip());
    }
    return texts;
}

} // namespace

CFileDialog::CFileDialog(BOOL openFileDialog, const std::string& defaultExtension, const std::string& fileName,
    DWORD flags, const std::string& filter, CWnd* parent)
    : m_open(openFileDialog)
    , m_parent(parent)
{
    m_ofn.Flags = flags;
    m_ofn.lpstrDefExt = defaultExtension;
    m_ofn.lpstrFile = fileName;
    m_ofn.lpstrFilter = filter;
}

INT_PTR CFileDialog::DoModal()
{
    EnsureQtApplication();
    QWidget* owner = ModalSafeOwner(m_parent);
    QPointer<QFileDialog> dialog
        = new QFileDialog(owner, FileDialogToQt(m_ofn.lpstrTitle), FileDialogToQt(m_ofn.lpstrInitialDir));
    dialog->setOption(QFileDialog::DontUseNativeDialog);
    dialog->setViewMode(QFileDialog::List);
    dialog->setAcceptMode(m_open ? QFileDialog::AcceptOpen : QFileDialog::AcceptSave);
    if (m_open)
        dialog->setFileMode(
            (m_ofn.Flags & OFN_ALLOWMULTISELECT) ? QFileDialog::ExistingFiles : QFileDialog::ExistingFile);
    else
        dialog->setFileMode(QFileDialog::AnyFile);
    dialog->setOption(QFileDialog::DontConfirmOverwrite, !(m_ofn.Flags & OFN_OVERWRITEPROMPT));
    const QStringList filters = ToolkitFilters(m_ofn.lpstrFilter);
    if (!filters.isEmpty()) {
        dialog->setNameFilters(filters);
        const int index = std::clamp(int(m_ofn.nFilterIndex) - 1, 0, int(filters.size()) - 1);
        dialog->selectNameFilter(filters[index]);
    }
    if (!m_ofn.lpstrDefExt.empty())
        dialog->setDefaultSuffix(FileDialogToQt(m_ofn.lpstrDefExt));
    if (!m_ofn.lpstrFile.empty())
        dialog->selectFile(FileDialogToQt(m_ofn.lpstrFile));
    WindowAccess::Attach(*this, dialog, m_parent, 0, WS_POPUP | WS_CAPTION);
    OnInitDone();
    m_paths.clear();
    bool ok = false;
    scripting::FileDialogCall call;
    call.open = m_open != FALSE;
    call.title = m_ofn.lpstrTitle;
    call.filter = m_ofn.lpstrFilter;
    call.initialFolder = m_ofn.lpstrInitialDir;
    call.initialName = m_ofn.lpstrFile;
    call.flags = m_ofn.Flags;
    // What OnInitDone posted reaches the dialog before anybody answers.
    for (int pass = 0; pass < 10 && ProcessPendingMessages(); ++pass) { }
    call.detailView = dialog && dialog->viewMode() == QFileDialog::Detail;
    if (dialog)
        call.shownTexts = ShownTexts(*dialog);
    if (!scripting::InterceptFileDialog(call, ok, m_paths)) {
        ok = dialog->exec() == QDialog::Accepted;
        if (ok && dialog) {
            for (const QString& path : dialog->selectedFiles())
                m_paths.push_back(Utf8ToCp932(path.toStdString()));
        }
    }
    DestroyWindow();
    if (!ok || m_paths.empty())
        return IDCANCEL;
    m_ofn.lpstrFile = m_paths.front();
    return IDOK;
}

std::string CFileDialog::GetPathName() const
{
    return m_paths.empty() ? std::string() : m_paths.front();
}

std::string CFileDialog::GetFileName() const
{
    const std::string path = GetPathName();
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

POSITION CFileDialog::GetStartPosition() const
{
    return m_paths.empty() ? 0 : 1;
}

std::string CFileDialog::GetNextPathName(POSITION& position) const
{
    const std::size_t index = std::size_t(position) - 1;
    if (position == 0 || index >= m_paths.size()) {
        position = 0;
        return std::string();
    }
    position = index + 1 < m_paths.size() ? POSITION(index + 2) : 0;
    return m_paths[index];
}

void CFileDialog::OnInitDone() { }

LRESULT CFileDialog::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_COMMAND && LOWORD(wParam) == ID_FILE_DIALOG_DETAIL_VIEW) {
        if (auto* dialog = qobject_cast<QFileDialog*>(WindowAccess::Widget(*this)))
            dialog->setViewMode(QFileDialog::Detail);
        return 0;
    }
    return CWnd::WindowProc(message, wParam, lParam);
}

} // namespace win
