#pragma once
// Puts the XY graph into the display-object factory under its type name;
// start-up calls it before any layout is read.

void RegisterXyObjectTypes();
