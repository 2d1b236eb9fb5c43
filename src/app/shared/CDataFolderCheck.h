#pragma once
// The data folder of an environment dialog, typed or browsed: a folder name
// without its trailing separators and without the characters a folder may not
// hold; a folder that is missing is made (with its "CSV" folder) when the user
// wants.

#include "win/kernel/WinTypes.h"

#include <string>

namespace win {
class CWnd;
}

class CDataFolderCheck {
public:
    static constexpr char kInvalidCharacters[] = "*?\"'<>|";
    static constexpr int kMaxFolderLength = 259;

    // A typed Windows path keeps working; a lone "/" stays the root.
    static std::string WithoutTrailingSeparators(const std::string& typed);
    static bool HasInvalidCharacter(const std::string& folder);
    // FALSE with the user told why, or when the user cancelled the question;
    // TRUE with the folder to store, made or not.
    static BOOL TakeDataFolder(win::CWnd* owner, const std::string& typed, std::string& folder);
    // The folder browser from the edit's text; the chosen folder replaces it.
    static void BrowseInto(win::CWnd& dialog, int editId);

private:
    static std::string InvalidCharacterList();
};
