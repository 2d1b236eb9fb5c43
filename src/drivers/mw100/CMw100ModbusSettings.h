#pragma once
// The Modbus settings of an MW100 unit: client and server modes, the master
// and client timing texts and the command and server tables.

#include "drivers/mw100/ModbusCommandRecord.h"
#include "drivers/mw100/ModbusServerRecord.h"

#include <array>
#include <string>

class CMw100ModbusSettings {
public:
    static constexpr int kCommands = 100;
    static constexpr int kServers = 10;
    static constexpr int kDefaultServerPort = 502;
    static constexpr int kDefaultTopCalcChannel = 60;

    bool operator==(const CMw100ModbusSettings&) const = default;

    int ModbusClientMode = 0;
    int ModbusServerMode = 0;
    int Master = 0;
    int Client = 0;
    int ServerPortNo = kDefaultServerPort;
    std::string MasterInterval;
    std::string MasterTimeOut;
    std::string MasterWait;
    std::string MasterRetry;
    std::string MasterRecoverTime = "1";
    std::string ClientInterval;
    std::string ClientKeepTime = "10";
    std::string ClientRecoverTime = "1";
    int TopCalcChannel = kDefaultTopCalcChannel;
    int AssignFirstChannel = 0;
    int AssignLastChannel = 0;
    std::array<ModbusCommandRecord, kCommands> MasterCommands;
    std::array<ModbusServerRecord, kServers> Servers;
    std::array<ModbusCommandRecord, kCommands> ClientCommands;
};
