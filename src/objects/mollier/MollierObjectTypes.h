#pragma once
// Puts the Mollier chart into the display-object factory under its type name,
// gives the refrigerant start-up the chart's CO2 table loader and the chart
// its settings dialog; start-up calls it before any layout is read and before
// the refrigerant data is bound.

void RegisterMollierObjectTypes();
