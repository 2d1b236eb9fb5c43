/*
 * Keeps a list of distinct paths, newest first and at most m_size long, and carries it between a
 * profile and a menu. The profile is reached through functions the caller passes in. UpdateMenu
 * leaves one item with a command of the list in the popup, even for an empty list, so that the
 * next call finds the place again. Add and Remove mark the list as changed; ReadList and WriteList
 * clear the mark.
 */
#include "win/frame/CRecentFileList.h"

#include "win/frame/CMenu.h"
#include "win/io/FileSystem.h"
#include "win/text/Cp932.h"

#include <algorithm>

namespace win {
namespace {

constexpr char kSection[] = "Recent File List";

std::string EntryName(int index)
{
    return "File" + std::to_string(index + 1);
}

std::string AbsolutePath(const std::string& path)
{
    // An empty path stays empty instead of becoming the folder, and Add then ignores it.
    return path.empty() || path.front() == '/' ? path : GetCurrentFolder() + "/" + path;
}

// "&1 path" up to the ninth, "1&0 path", then without a mnemonic; an "&" of the path stays one.
std::string MenuText(int index, const std::string& path)
{
    // As entry 0, "R&D.txt" becomes "&1 R&&D.txt".
    std::string shown;
    for (const char c : path) {
        shown += c;
        if (c == '&')
            shown += '&';
    }
    const std::string number = std::to_string(index + 1);
    if (index < 9)
        return "&" + number + " " + shown;
    if (index == 9)
        return "1&0 " + shown;
    return number + " " + shown;
}

int FirstRecentFilePosition(const CMenu& popup)
{
    for (int i = 0; i < popup.GetMenuItemCount(); ++i) {
        // A popup's ID is -1, which as a UINT lies far above the range, so submenus do not match.
        if (IsRecentFileCommand(popup.GetMenuItemID(i)))
            return i;
    }
    return -1;
}

} // namespace

bool IsRecentFileCommand(UINT id)
{
    return id >= ID_FILE_MRU_FILE1 && id < ID_FILE_MRU_FILE1 + UINT(kMaxRecentFiles);
}

CRecentFileList::CRecentFileList(int size)
    : m_size(std::clamp(size, 1, kMaxRecentFiles))
{
}

void CRecentFileList::Add(const std::string& path)
{
    const std::string absolute = AbsolutePath(path);
    // A path that is already first leaves the changed mark alone.
    if (absolute.empty() || (!m_paths.empty() && m_paths.front() == absolute))
        return;
    const auto found = std::find(m_paths.begin(), m_paths.end(), absolute);
    if (found != m_paths.end())
        m_paths.erase(found);
    m_paths.insert(m_paths.begin(), absolute);
    // One insertion exceeds the size by at most one, so a single removal is enough.
    if (int(m_paths.size()) > m_size)
        m_paths.pop_back();
    m_changed = true;
}

void CRecentFileList::Remove(int index)
{
    if (index < 0 || index >= GetCount())
        return;
    m_paths.erase(m_paths.begin() + index);
    m_changed = true;
}

void CRecentFileList::ReadList(const ProfileReader& read)
{
    m_paths.clear();
    for (int i = 0; i < m_size; ++i) {
        const std::string path = read(kSection, EntryName(i));
        // Of equal entries in the profile the first, and so the newest, is kept.
        if (!path.empty() && std::find(m_paths.begin(), m_paths.end(), path) == m_paths.end())
            m_paths.push_back(path);
    }
    m_changed = false;
}

void CRecentFileList::WriteList(const ProfileWriter& write)
{
    // Writing the unused entries as empty overwrites what a longer list left there; ReadList skips
    // them.
    for (int i = 0; i < m_size; ++i)
        write(kSection, EntryName(i), i < GetCount() ? m_paths[std::size_t(i)] : std::string());
    m_changed = false;
}

bool CRecentFileList::UpdateMenu(CMenu& popup) const
{
    const int position = FirstRecentFilePosition(popup);
    if (position < 0)
        return false;
    // Goes backwards so that a deletion does not shift items still to be checked. The first item
    // stays as the anchor.
    for (int i = popup.GetMenuItemCount() - 1; i > position; --i) {
        if (IsRecentFileCommand(popup.GetMenuItemID(i)))
            popup.DeleteMenu(UINT(i), MF_BYPOSITION);
    }
    if (m_paths.empty()) {
        popup.ModifyMenu(UINT(position), MF_BYPOSITION | MF_STRING | MF_GRAYED, ID_FILE_MRU_FILE1,
            Utf8ToCp932("最近使ったファイル"));
        return true;
    }
    popup.ModifyMenu(UINT(position), MF_BYPOSITION | MF_STRING, ID_FILE_MRU_FILE1, MenuText(0, m_paths.front()));
    for (int i = 1; i < GetCount(); ++i) {
        // With the anchor at position 4, entry 1 goes in at 5 and entry 2 at 6, which keeps the
        // list's order.
        popup.InsertMenu(UINT(position + i), MF_BYPOSITION | MF_STRING, ID_FILE_MRU_FILE1 + UINT(i),
            MenuText(i, m_paths[std::size_t(i)]));
    }
    return true;
}

} // namespace win
