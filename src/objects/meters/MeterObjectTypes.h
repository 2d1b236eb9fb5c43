#pragma once
// Puts the meter objects into the display-object factory under their type
// names; start-up calls it before any layout is read.

void RegisterMeterObjectTypes();
