#pragma once
// The process-wide creator through which every display object is made. Its
// default makes a plain base object named "NONE"; start-up installs the
// factory by type name (app/DisplayObjectFactory.h), and a build may install
// its own. Setting null restores the default.

#include "app/DisplayObjectFactory.h"

void SetDisplayObjectFactory(DisplayObjectCreator factory);

// A new object owned by the caller, or null when the installed creator makes
// none for the name (an unknown type, or no memory).
CDisplayObjectInfo* NewDisplayObject(const char* typeName);
CDisplayObjectInfo* NewDisplayObject(const std::string& typeName);
