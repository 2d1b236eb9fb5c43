// The loaded records as a CSV file the user chooses in the data folder's
// "CSV" folder, appended to or replacing a file that is there.

#include "viewer/CViewerApp.h"

#include "app/CEnvironmentSettings.h"
#include "core/FileDialog.h"
#include "core/MessageBoxes.h"
#include "core/OperationLog.h"
#include "core/PathUtility.h"
#include "core/TextUtility.h"
#include "viewer/PathParts.h"
#include "viewer/RecordCsvWriter.h"
#include "win/io/FileSystem.h"
#include "win/io/StdioFile.h"
#include "win/kernel/CWaitCursor.h"
#include "win/kernel/DialogResults.h"

#include <memory>

namespace {

constexpr UINT kSaveTitleId = 0xF001;

} // namespace

BOOL CViewerApp::ChooseCsvFile(INT64 first, INT64 last, std::string& path)
{
    std::string folder = Settings().DataPath;
    while (!folder.empty() && folder.back() == '/')
        folder.pop_back();
    folder += "/CSV";
    if (!win::FolderExists(folder))
        CreateFolderPath(folder);
    path = FormatText("%s/%lld-%lld.csv", folder.c_str(), static_cast<long long>(first), static_cast<long long>(last));
    const std::string filter = GetAppName() + "(*.csv)" + '\0' + "*.csv" + '\0';
    if (!ShowFileDialog(path, filter.c_str(), 1, kSaveTitleId, 0, FALSE, folder.c_str()))
        return FALSE;
    if (SplitPath(path).extension.empty())
        path += ".csv";
    return TRUE;
}

BOOL CViewerApp::ExportDataCsv(INT64 first, INT64 last, int elapsed)
{
    CConditionInfoAll* condition = GetCurrentCondition();
    CDataMem* store = GetDataStore();
    std::string path;
    if (condition == nullptr || store == nullptr || !ChooseCsvFile(first, last, path))
        return FALSE;
    const char* mode = "w";
    if (win::FileExists(path)
        && ShowMessageBox(m_pMainWnd, "追加書き込みを行いますか？(y/n)", GetAppName(), MB_YESNO) == IDYES)
        mode = "a";
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(win::OpenStdioFile(path, mode), std::fclose);
    if (file == nullptr) {
        ShowMessageBox(m_pMainWnd, FormatText("ファイルオープンに失敗しました。%s", path.c_str()), GetAppName(), MB_OK);
        return FALSE;
    }
    win::CWaitCursor wait;
    RecordCsvWriter writer(*condition, *store, elapsed != 0);
    if (!writer.Write(file.get(), first, last))
        WriteLog("CSVファイルに書き込めません [%s]\n", path.c_str());
    return TRUE;
}
