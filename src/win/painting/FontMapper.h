#pragma once
// Maps the platform's face names to installed fonts: the Windows Japanese
// faces to the IPA fonts, other faces to the nearest installed one. Lookups
// are cached, so drawing never scans the font database.

#include <string>
#include <vector>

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
};

} // namespace win
