// The cache files of computed lines: none is read or written yet, so a
// loaded chart starts without lines.

#include "objects/mollier/CMolObj.h"

int CMolObj::LoadLayoutCache()
{
    return 0;
}

int CMolObj::SaveLayoutCache()
{
    return 0;
}

int CMolObj::ReadCacheFile(const std::string&)
{
    return 0;
}

int CMolObj::WriteCacheFile(const std::string&)
{
    return 0;
}

int CMolObj::LoadFluidCache()
{
    return 0;
}
