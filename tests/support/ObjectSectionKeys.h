#pragma once
// What a display object wrote into its layout section, for the tests of its
// keys: the whole text, its own keys without those of the display-object base,
// and the text a font key holds.

#include "core/IniFile.h"
#include "ui/frame/CDisplayObjectInfo.h"

#include <map>
#include <string>

namespace zmotest {

using SectionKeys = std::map<std::string, std::string>;

// The section the object tests save an object into.
inline constexpr char kObjectSection[] = "Object";

inline std::string SavedText(CDisplayObjectInfo& object)
{
    IniFile store;
    object.Save(store, kObjectSection);
    return store.GetText();
}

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

inline SectionKeys ObjectOwnKeys(CDisplayObjectInfo& object)
{
    IniFile store;
    object.Save(store, kObjectSection);
    return ObjectOwnKeys(store, kObjectSection);
}

inline std::string FontKeyText(const LOGFONT& font)
{
    IniFile store;
    store.SetFont("Font", "F", font);
    return store.GetString("Font", "F");
}

} // namespace zmotest
