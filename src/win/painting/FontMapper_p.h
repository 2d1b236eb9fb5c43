#pragma once
// Maps the platform's font descriptions to installed fonts: the Windows
// Japanese faces to the IPA fonts, other faces to the nearest installed one.
// Lookups are cached, so drawing never scans the font database.

#include "win/kernel/WinTypes.h"

#include <string>
#include <vector>

class QFont;

namespace win {

class FontMapper {
public:
    struct Family {
        std::string face; // cp932
        bool fixedPitch = false;
        bool scalable = false;
        bool japanese = false;
    };

    // The installed font families in the font database's order, read once.
    static const std::vector<Family>& InstalledFamilies();

    // The installed family (UTF-8) that stands in for a cp932 face name.
    static std::string MapFace(const std::string& cp932Face, bool fixedPitch);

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
