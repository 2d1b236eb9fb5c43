#pragma once
// One assignable command of the event-command table: what function keys and
// button objects can run, the message it sends and the parameters it takes.

#include "win/kernel/WinTypes.h"

#include <cstdint>
#include <string>

struct EventCommandInfo {
    // Parameter bits.
    static constexpr std::uint32_t kTakesNumber = 0x01;
    static constexpr std::uint32_t kTakesPage = 0x02;
    static constexpr std::uint32_t kPreselected = 0x04;
    static constexpr std::uint32_t kToMainFrame = 0x08;
    static constexpr std::uint32_t kTakesText = 0x10;
    static constexpr std::uint32_t kReleasesButton = 0x20;
    static constexpr std::uint32_t kPageFromList = 0x40; // wParam: page low 16 bits, number high 16 bits
    static constexpr std::uint32_t kTextIsFolder = 0x80;
    static constexpr std::uint32_t kTextIsFile = 0x100;
    // An event that takes a text of any kind.
    static constexpr std::uint32_t kTextEvents = kTakesText | kTextIsFolder | kTextIsFile;

    std::string Name;
    std::string Help;
    UINT Message = 0;
    std::int32_t Command = 0; // the WM_COMMAND identifier; 0 for other messages
    std::int32_t Flag = 0; // 1 on the page-display row
    std::uint32_t ParameterBits = 0;
    std::string NumberLabel;
    std::string PageLabel;
    std::string TextLabel;
    std::string Spare;
};
