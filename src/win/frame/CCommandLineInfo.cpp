/*
 * Keeps the first plain argument as the file name and decides between a new and an opened document
 * once the last argument is in.
 */
#include "win/frame/CCommandLineInfo.h"

#include "win/text/Cp932.h"

namespace win {

void CCommandLineInfo::ParseParam(const char* param, BOOL isFlag, BOOL isLast)
{
    if (isFlag) {
        if (CompareMultibyteNoCase(param, "nologo") == 0)
            m_bShowSplash = FALSE;
    } else if (m_strFileName.empty()) {
        m_strFileName = param;
    }
    // Checked for flags too, as the last argument may be a flag that follows the file name.
    if (isLast && m_nShellCommand == FileNew && !m_strFileName.empty())
        m_nShellCommand = FileOpen;
}

} // namespace win
