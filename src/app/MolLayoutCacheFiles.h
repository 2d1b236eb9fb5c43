#pragma once
// The names of the Mollier charts' caches of computed lines, which stand
// beside the layout files: "<layout>_Mol<kind><stamp>.dat", the kind empty
// for the measurement program's cache and "View" for the viewer's copy of it.
// The charts write and read them, the layout clean-up deletes those no chart
// names.

#include <string>

inline constexpr char kMolViewerCacheKind[] = "View";

// "<layout>_Mol<kind>": what every cache of that kind of the layout begins with.
std::string MolLayoutCacheStem(const std::string& layout, const std::string& kind);
std::string MolLayoutCacheName(const std::string& layout, const std::string& kind, const std::string& stamp);
std::string MolLayoutCachePath(
    const std::string& folder, const std::string& layout, const std::string& kind, const std::string& stamp);
// A layout name with a folder in it would lead a cache's path out of the layouts' folder.
bool IsMolCacheLayoutName(const std::string& layout);
