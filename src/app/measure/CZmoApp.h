#pragma once
// The measurement build's application object: simulated acquisition and the
// SMARTDAC+ device type.

#include "app/services/CVexa95App.h"

class CZmoApp : public CVexa95App {
public:
    static constexpr int kSmartDaqKind = 18;

    CZmoApp();
};
