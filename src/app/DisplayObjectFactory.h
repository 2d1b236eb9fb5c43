#pragma once
// Display objects by their type name, the Japanese word that the layout files
// keep in "ObjectName". The nineteen type names are fixed here; each object
// class registers its creator under its name when its code is part of the
// program.

#include <string>
#include <vector>

class CDisplayObjectInfo;

// Makes a new object of the class and sets its type name to the name given,
// so that the object saves the name it was created under; null when the
// object cannot be made.
using DisplayObjectCreator = CDisplayObjectInfo* (*)(const char* typeName);

// FALSE for a name that is none of the nineteen; a null creator removes the
// registration.
bool RegisterDisplayObjectType(const std::string& typeName, DisplayObjectCreator creator);

// A new object owned by the caller; null for a name that is none of the
// nineteen (matched exactly, byte for byte), for a type whose class is not
// registered, or when the object cannot be made.
CDisplayObjectInfo* CreateDisplayObject(const char* typeName);
// The same for a name held in a string.
CDisplayObjectInfo* CreateDisplayObjectByName(const std::string& typeName);

// The nineteen type names in their table order.
const std::vector<std::string>& DisplayObjectTypeNames();
