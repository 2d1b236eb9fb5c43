#pragma once
// What the trend's message markers need of the program's application
// object: the message editor for one entry of the current condition's
// message history. The application implements it; tests fake it.

#include "win/kernel/WinTypes.h"

class CTrendMessageHost {
public:
    virtual ~CTrendMessageHost() = default;

    // TRUE when the user changed the entry.
    virtual BOOL EditMessage(int index) = 0;
};

// The running program's host; null when the application object is none.
CTrendMessageHost* GetTrendMessageHost();
