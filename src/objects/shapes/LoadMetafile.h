#pragma once
// Vector pictures of the picture objects: an enhanced metafile (".emf") or a
// Windows metafile (".wmf", with or without the placeable header in front)
// opened as an enhanced-metafile handle that the caller plays and deletes.

#include "win/painting/MetaFileHandles.h"

#include <string>

// Null for any other extension (compared without regard to case) and for every failure.
HENHMETAFILE LoadMetafile(const std::string& path);
// The bytes of a ".wmf" file; null when a header is short or the metafile cannot be converted.
HENHMETAFILE WinMetaFileFileToEnhMetaFile(const std::string& bytes);
