#include "app/MolLayoutCacheFiles.h"

std::string MolLayoutCacheStem(const std::string& layout, const std::string& kind)
{
    return layout + "_Mol" + kind;
}

std::string MolLayoutCacheName(const std::string& layout, const std::string& kind, const std::string& stamp)
{
    return MolLayoutCacheStem(layout, kind) + stamp + ".dat";
}

std::string MolLayoutCachePath(
    const std::string& folder, const std::string& layout, const std::string& kind, const std::string& stamp)
{
    return folder + "/" + MolLayoutCacheName(layout, kind, stamp);
}

bool IsMolCacheLayoutName(const std::string& layout)
{
    return layout.find('/') == std::string::npos;
}
