#pragma once
// The refrigerant list: the library folder's fluid and mixture files, and
// the Mollier chart defaults of "refpropdefault.txt" in the program folder.

#include "calc/refprop/RefrigerantEntry.h"

#include <string_view>

// Appends every fluid file ("*.FLD", by base name) and then every mixture
// file ("*.MIX", whole name) in the layer's name order, applies the
// defaults file; returns the list's size.
int ListRefrigerants(RefrigerantList& list);
// Appends the single entry "CO2", applies the defaults file; returns the list's size.
int ListCo2Refrigerant(RefrigerantList& list);
// Overwrites the chart defaults of matching entries from "refpropdefault.txt"; no file changes nothing.
void LoadRefpropDefaults(RefrigerantList& list);
// The same from the file's bytes.
void ApplyRefpropDefaults(std::string_view text, RefrigerantList& list);
