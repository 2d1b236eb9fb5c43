#pragma once
// Scripted answers for the font dialog, with a record of what each one was
// opened with. An unscripted font dialog behaves as every unscripted dialog.

#include "win/kernel/WinTypes.h"

#include <vector>

namespace win::testing {

struct FontDialogRecord {
    LOGFONT initial;
    DWORD flags = 0;
    COLORREF color = 0;
};

// Answers the next modal dialog, which is to be the font dialog: the face,
// style, size (points from the height on a screen context) and, when the
// dialog shows them, the effects and colour of the font given; the colour
// is to be one of the sixteen offered or the one the dialog opened with.
void AnswerNextFontDialog(bool ok, const LOGFONT& font = LOGFONT {}, COLORREF color = 0);
const std::vector<FontDialogRecord>& FontDialogs();
// Forgets the records (Reset does it too).
void ClearFontDialogs();

} // namespace win::testing
