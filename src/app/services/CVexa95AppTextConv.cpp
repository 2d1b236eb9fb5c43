// What the text conversion asks of the application: the data file to
// convert when no measurement runs, and the hook told of its output file.

#include "app/services/CFileSelectSimpleDlg.h"
#include "app/services/CVexa95App.h"

BOOL CVexa95App::ChooseDataFileForText(std::string& path)
{
    CFileSelectSimpleDlg dialog(m_pMainWnd);
    if (dialog.DoModal() != IDOK)
        return FALSE;
    DataFileSelection selection;
    return dialog.GetSelection(path, selection) && !path.empty() ? TRUE : FALSE;
}

void CVexa95App::OnTextOutputOpened(const std::string&, win::File&) { }
