#pragma once
// The layout that holds a display object: the one its view shows, else the
// program's current layout, when the object stands at its own place there.

class CDisplayObjectInfo;
class CGraphLayout;

// Null when no such layout holds it.
CGraphLayout* FindOwningLayout(const CDisplayObjectInfo& object);
