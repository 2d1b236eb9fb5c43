#pragma once
// The description of an axis scale that its owner fills in and hands to
// CScale::Setup: range, kind of axis, wanted divisions, fixed step and the
// segments on which the axis is drawn.

#include "win/kernel/WinTypes.h"

#include <cstdint>
#include <string>

// Flag bits of SCALEINFO::Flags.
constexpr std::uint32_t SCALE_HORIZONTAL = 0x01;
constexpr std::uint32_t SCALE_FIXED_STEP = 0x02;
constexpr std::uint32_t SCALE_TIME = 0x04;
constexpr std::uint32_t SCALE_RIGHT_SIDE = 0x08;
constexpr std::uint32_t SCALE_FIXED_STEP_UPPER_LABEL = 0x10;
constexpr std::uint32_t SCALE_LOGARITHMIC = 0x20;
constexpr std::uint32_t SCALE_EXPONENT_LABELS = 0x40;

struct SCALEINFO {
    SCALEINFO() = default;
    SCALEINFO(const SCALEINFO&) = default;
    SCALEINFO& operator=(const SCALEINFO&) = default;
    virtual ~SCALEINFO() = default;

    std::uint32_t Flags = 0;
    // Upper: right end of a horizontal axis, top of a vertical one; it may lie below Lower.
    double Upper = 0;
    double Lower = 0;
    std::int32_t Divisions = 0;
    double FixedStep = 0;
    // The visible axis: label area and clamping of ticks.
    RECT AxisRect;
    // The segment the range is mapped onto; the axis line runs from its (left, top) to its (right, bottom).
    RECT FullAxisRect;
    std::string Unit;
};
