#pragma once
// The recorder's unit-wide setting texts as it reports them: scan interval,
// integration time, alarm and relay behaviour, the integration counts and
// the per-channel burn-out and reference-junction texts ("%02d,%s").

#include <array>
#include <string>

struct SettingTexts {
    static constexpr int kChannels = 60;

    bool operator==(const SettingTexts&) const = default;

    std::array<std::string, kChannels> XBSetData;
    std::array<std::string, kChannels> XJSetData;
    std::string XASetData;
    std::string XISetData;
    std::string XVSetData;
    std::string WHMeSetData = "0";
    std::string WHCaSetData = "0";
};
