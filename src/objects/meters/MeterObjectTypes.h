#pragma once
// Puts the meter objects into the display-object factory under their type
// names and their dialogs' pictures into the layer's resources; start-up
// calls it before any layout is read.

void RegisterMeterObjectTypes();
