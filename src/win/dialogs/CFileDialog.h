#pragma once
// The open and save file dialog. Filters are the platform's list of
// description and pattern texts, each ended by a zero byte.

#include "win/controls/ListViewTypes.h"
#include "win/kernel/CWnd.h"

#include <vector>

constexpr DWORD OFN_READONLY = 0x00000001;
constexpr DWORD OFN_OVERWRITEPROMPT = 0x00000002;
constexpr DWORD OFN_HIDEREADONLY = 0x00000004;
constexpr DWORD OFN_NOCHANGEDIR = 0x00000008;
constexpr DWORD OFN_ALLOWMULTISELECT = 0x00000200;
constexpr DWORD OFN_PATHMUSTEXIST = 0x00000800;
constexpr DWORD OFN_FILEMUSTEXIST = 0x00001000;
// The platform asks before a new file is made; here the flag is only passed on.
constexpr DWORD OFN_CREATEPROMPT = 0x00002000;
constexpr DWORD OFN_EXPLORER = 0x00080000;
// The toolkit's dialogs can always be resized; the flag is only passed on.
constexpr DWORD OFN_ENABLESIZING = 0x00800000;

// The command that switches a file dialog's list to its detail view.
constexpr UINT ID_FILE_DIALOG_DETAIL_VIEW = 40964;

namespace win {

struct OPENFILENAME {
    DWORD Flags = 0;
    // "description\0pattern\0..." (patterns separated by ";").
    std::string lpstrFilter;
    DWORD nFilterIndex = 1;
    std::string lpstrInitialDir;
    std::string lpstrTitle;
    std::string lpstrDefExt;
    // In: the initial file name; out: the choice.
    std::string lpstrFile;
    DWORD nMaxFile = 2048;
};

class CFileDialog : public CWnd {
public:
    CFileDialog(BOOL openFileDialog, const std::string& defaultExtension = std::string(),
        const std::string& fileName = std::string(), DWORD flags = OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT,
        const std::string& filter = std::string(), CWnd* parent = nullptr);

    INT_PTR DoModal();
    // The first (or only) chosen path.
    std::string GetPathName() const;
    std::string GetFileName() const;
    const std::vector<std::string>& GetPathNames() const { return m_paths; }
    POSITION GetStartPosition() const;
    std::string GetNextPathName(POSITION& position) const;

    OPENFILENAME m_ofn;

protected:
    // Called once the dialog is up, before the user acts.
    virtual void OnInitDone();
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    using CWnd::Create;
    BOOL m_open;
    CWnd* m_parent;
    std::vector<std::string> m_paths;
};

} // namespace win
