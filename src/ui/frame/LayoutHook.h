#pragma once
// The process-wide creator through which the application makes its layouts,
// so that a build can substitute a subclass. Setting null restores the
// default, CreateGraphLayout.

class CGraphLayout;

using LayoutFactory = CGraphLayout* (*)();

void SetLayoutFactory(LayoutFactory factory);

// A new plain layout, or null when there is no memory for it.
CGraphLayout* CreateGraphLayout();
// A new layout from the installed creator, owned by the caller; null when it makes none.
CGraphLayout* CreateLayout();
