#pragma once
// What a display object wrote into its layout section, for the tests of its
// keys: its own keys without those of the display-object base, and the text
// a font key holds.

#include "core/IniFile.h"

#include <map>
#include <string>

namespace zmotest {

using SectionKeys = std::map<std::string, std::string>;

inline SectionKeys ObjectOwnKeys(const IniFile& store, const std::string& section)
{
    SectionKeys keys;
    if (const IniFile::Keys* found = store.FindSection(section)) {
        for (const auto& [key, value] : *found) {
            const bool isBaseKey = key == "ObjectName" || key == "DrawRect" || key == "GroupRect" || key == "LockFlag"
                || key == "GroupID";
            if (!isBaseKey)
                keys[key] = value;
        }
    }
    return keys;
}

inline std::string FontKeyText(const LOGFONT& font)
{
    IniFile store;
    store.SetFont("Font", "F", font);
    return store.GetString("Font", "F");
}

} // namespace zmotest
