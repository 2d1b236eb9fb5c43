#pragma once
// An application for the Mollier chart's dialogs: the test fluids, and a
// condition of channels whose sequence numbers are not their positions.

#include "MolTestFluids.h"
#include "MollierTestApp.h"
#include "model/CConditionInfoAll.h"

#include <iterator>

namespace moltest {

class MolDialogTestApp : public MollierTestApp {
public:
    // The channels by position.
    struct Channel {
        int sequenceNo;
        const char* tag;
        const char* title;
    };
    static constexpr Channel kChannels[] = {
        { 5, "PS", "吸入圧力" },
        { 7, "PD", "吐出圧力" },
        { 0, "TS", "吸入温度" },
        { 9, "TD", "" },
        { 3, "", "大気圧" },
        { 4, "PS2", "" },
    };
    static constexpr int kChannelCount = static_cast<int>(std::size(kChannels));

    MolDialogTestApp();

    CConditionInfoAll* GetCurrentCondition() override { return &condition; }
    void AddOptionBits(UINT bits) { SetOptionBits(bits); }

    MolTestFluids fluids;
    CConditionInfoAll condition;
};

} // namespace moltest
