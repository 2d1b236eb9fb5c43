#pragma once
// The recent-file list: the paths last opened, newest first, kept in the
// application's profile (section "Recent File List", entries "File1" ...)
// and shown in a menu at the placeholder item ID_FILE_MRU_FILE1, whose
// commands ID_FILE_MRU_FILE1 + i open entry i.

#include "win/kernel/WinTypes.h"

#include <functional>
#include <string>
#include <vector>

// The placeholder of the list in a menu, and the commands of its entries.
constexpr UINT ID_FILE_MRU_FILE1 = 0xE110;
constexpr int kMaxRecentFiles = 16;

namespace win {

class CMenu;

// Whether the command opens an entry of the recent-file list.
bool IsRecentFileCommand(UINT id);

class CRecentFileList {
public:
    using ProfileReader = std::function<std::string(const std::string& section, const std::string& entry)>;
    using ProfileWriter
        = std::function<void(const std::string& section, const std::string& entry, const std::string& value)>;

    // At most size entries (1 to kMaxRecentFiles).
    explicit CRecentFileList(int size);

    int GetSize() const { return m_size; }
    int GetCount() const { return int(m_paths.size()); }
    const std::string& operator[](int index) const { return m_paths[std::size_t(index)]; }

    // The path goes first (a relative one taken against the current folder);
    // an equal entry (case-sensitive) moves up, the oldest beyond the size drops off.
    void Add(const std::string& path);
    void Remove(int index);
    // Whether Add or Remove changed the list since it was read or written.
    bool IsChanged() const { return m_changed; }

    // Empty entries are skipped, so the list stays without gaps.
    void ReadList(const ProfileReader& read);
    // Every entry of the size, those past the list emptied.
    void WriteList(const ProfileWriter& write);

    // Puts the entries into the popup at its placeholder ("&1 path" ...),
    // or the greyed placeholder when the list is empty; false when the popup
    // holds no item of the list.
    bool UpdateMenu(CMenu& popup) const;

private:
    int m_size;
    std::vector<std::string> m_paths;
    bool m_changed = false;
};

} // namespace win
