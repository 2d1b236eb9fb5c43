#pragma once
// The toolkit's fonts for the platform's font descriptions, on the faces the
// font mapper chooses (not for callers outside the layer).

#include "win/kernel/WinTypes.h"

class QFont;

namespace win {

struct FontAccess {
    // The font of a description whose logical heights are scaled by the
    // given device units per logical unit. The text's rotation is left to the
    // caller (lfEscapement).
    static QFont Resolve(const LOGFONT& font, double scale = 1.0);

    // Ascent and descent in pixels of a resolved font. The stand-ins of the
    // Windows Japanese faces keep those faces' cell (one em high), so text
    // laid out by the font's height fits as it did there.
    static void CellMetrics(const QFont& font, double& ascent, double& descent);
};

} // namespace win
