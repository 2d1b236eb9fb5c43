#pragma once
// The viewer's two lists of assignable commands: the main table of the
// function keys and of buttons on the pages of a loaded data set, and the
// table of buttons on the start-up page.

#include "app/EventCommandInfo.h"

#include <vector>

// Appends the rows of both tables (it never clears them).
void BuildViewerCommandTable(std::vector<EventCommandInfo>& mainTable, std::vector<EventCommandInfo>& startupTable);
