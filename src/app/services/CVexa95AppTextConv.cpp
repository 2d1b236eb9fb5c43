// The data-file selection of the text conversion (when no measurement runs)
// and of the last values, and the hook told of the text's output file.

#include "app/services/CFileSelectSimpleDlg.h"
#include "app/services/CVexa95App.h"
#include "win/kernel/DialogResults.h"

BOOL CVexa95App::ChooseDataFileForText(std::string& path)
{
    CFileSelectSimpleDlg dialog(m_pMainWnd);
    if (dialog.DoModal() != IDOK)
        return FALSE;
    DataFileSelection selection;
    return dialog.GetSelection(path, selection) && !path.empty() ? TRUE : FALSE;
}

BOOL CVexa95App::RunFileSelection(std::string& path)
{
    return ChooseDataFileForText(path);
}

void CVexa95App::OnTextOutputOpened(const std::string&, win::File&) { }
