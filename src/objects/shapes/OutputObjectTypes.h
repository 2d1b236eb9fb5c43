#pragma once
// Puts the panels that write to controllers (word writing and set points) into
// the display-object factory under their type names. Only the measurement
// program calls it: elsewhere a layout's panels are left out when it loads.

void RegisterOutputObjectTypes();
