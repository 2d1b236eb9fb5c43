#pragma once
// The colour levels of the line, circle and rectangle: what every one of them
// does to its level list when it is read, written and readied for drawing,
// and the list dialog its setting dialog opens.

#include "win/kernel/WinTypes.h"

#include <memory>
#include <string>

class CLevelInfo;
class IniFile;
class LEVEL_INFO;

namespace win {
class CWnd;
}

namespace shape_levels {

// Read, then each entry follows its channel's name.
void Load(CLevelInfo& levels, IniFile& store, const std::string& section);
// Each entry first takes its channel's present name.
void Save(CLevelInfo& levels, IniFile& store, const std::string& section);
// The start-up page carries no levels; otherwise each entry follows its channel's name.
void Prepare(CLevelInfo& levels);
// A copy of the level that holds now, with the colour it gives, outside layout-change mode; null when none
// does.
std::unique_ptr<LEVEL_INFO> Match(const CLevelInfo& levels);
// The application's level list dialog on the list; its OK replaces the list at once.
void EditList(CLevelInfo& levels, UINT flags, win::CWnd* parent);

} // namespace shape_levels
