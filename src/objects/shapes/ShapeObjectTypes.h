#pragma once
// Puts the page objects of this folder into the display-object factory under
// their type names and installs the colour-level dialogs; start-up calls it
// before any layout is read.

void RegisterShapeObjectTypes();
