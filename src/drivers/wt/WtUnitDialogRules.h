#pragma once
// What the unit dialog enables, shows and couples per model: the controls of
// each element a model uses for a given element count, and the model's
// unit-wide traits. Data, so that one table serves the dialog and its tests.

#include <array>
#include <string>

// The per-element rows of the unit dialog, in the order of its grid.
enum class WtElementRow {
    ElementModel,
    VoltageRange,
    CurrentRange,
    ScalingSwitch,
    VtRatio,
    CtRatio,
    SfRatio,
    LineFilter,
    FreqFilter,
    VoltMode,
    CurrMode,
    IntegCurrMode,
};

// Which elements of a row are enabled.
enum class WtElementScope {
    None,
    First,
    // Elements 1 to the element count.
    Counted,
    // Elements 1 and 3 for two elements, else as Counted.
    Scaling,
};

struct WtUnitDialogRule {
    static constexpr int kRows = 12;

    std::array<WtElementScope, kRows> Rows {};
    bool FunctionButton = false;
    bool ItemCount = false;
    // One measuring mode for voltage and current.
    bool SingleMode = false;
    // No crest factor or line filter to choose: the crest factor is "3".
    bool FixedCrestFactor = false;
    bool MotorButton = false;
    bool HarmonicsButton = false;

    WtElementScope ScopeOf(WtElementRow row) const { return Rows[static_cast<std::size_t>(row)]; }
    // Element 0 is the first.
    bool IsEnabled(WtElementRow row, int element, int count) const;

    // The rule of the exact model text; one enabling nothing for a model the tables lack.
    static const WtUnitDialogRule& Of(const std::string& model);
};
