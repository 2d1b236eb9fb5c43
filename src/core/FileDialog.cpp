#include "core/FileDialog.h"

#include "core/PathUtility.h"
#include "win/dialogs/CFileDialog.h"
#include "win/kernel/DialogResults.h"

#include <cstring>

namespace {

std::string TitleOf(UINT titleId)
{
    switch (titleId) {
    case 61440:
        return "開く";
    case 61441:
        return "名前を付けて保存";
    default:
        return std::string();
    }
}

std::string FilterText(const char* filter, int filterCount)
{
    std::string text;
    const char* entry = filter;
    for (int i = 0; entry != nullptr && i < filterCount * 2; ++i) {
        const std::size_t length = std::strlen(entry);
        text.append(entry, length + 1);
        entry += length + 1;
    }
    return text;
}

} // namespace

BOOL ShowFileDialog(std::string& path, const char* filter, int filterCount, UINT titleId, DWORD flags, BOOL open,
    const char* initialFolder)
{
    win::CFileDialog dialog(
        open, std::string(), path, OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT | flags, FilterText(filter, filterCount));
    dialog.m_ofn.lpstrTitle = TitleOf(titleId);
    dialog.m_ofn.lpstrInitialDir = initialFolder != nullptr ? std::string(initialFolder) : GetProgramFolder();
    if (dialog.DoModal() != IDOK)
        return FALSE;
    if (!(flags & OFN_ALLOWMULTISELECT)) {
        path = dialog.GetPathName();
        return TRUE;
    }
    std::string joined;
    for (const std::string& chosen : dialog.GetPathNames()) {
        if (!joined.empty())
            joined += '\t';
        joined += chosen;
    }
    path = joined;
    return TRUE;
}
