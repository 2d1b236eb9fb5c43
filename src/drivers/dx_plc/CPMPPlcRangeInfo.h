#pragma once
// The setting record of one MP-series channel: the base record with the
// word defaults of the controller's 16-bit registers, scaled one to one.

#include "acquisition/engine/CRangeInfo.h"

class CPMPPlcRangeInfo : public CRangeInfo {
public:
    static constexpr int kDefaultLimit = 20000;

    CPMPPlcRangeInfo();

    void CopyFrom(const CRangeInfo& other) override;
    void Assign(const CPMPPlcRangeInfo& other);
    // A bit channel: 0 or 1, unscaled.
    void SetBitDefaults();
};
