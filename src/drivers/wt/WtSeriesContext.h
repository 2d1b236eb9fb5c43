#pragma once
// The WT driver's own state beside what the driver base holds: how the meter
// is reached, the model, and the run-time state of the held connection.

#include <string>
#include <utility>
#include <vector>

struct WtSeriesContext {
    static constexpr int kUsb = 0;
    static constexpr int kEthernet = 1;
    static constexpr int kGpib = 2;
    static constexpr int kSerial = 3;

    int CommType = kUsb;
    std::string UsbSerial;
    int GpibAddress = 1;
    int ComPort = 1;
    int ComBaudRate = 0; // codes, passed to the library as they are
    int ComFormat = 0;
    int ComHandshake = 0;
    std::string EtherUserName;
    std::string EtherPassword;
    int TmctlTimeout = 200;
    std::string Equipment = "WT500";

    // Run time: never stored, never copied.
    std::string OptionText;
    int TmctlDeviceId = 0;
    int LastTmctlError = 0;
    int LastMeterErrorNo = 0;
    std::string LastMeterErrorText;
    std::vector<std::pair<int, float>> ItemMultipliers; // item index, factor
    int ReadMode = 0;
};
