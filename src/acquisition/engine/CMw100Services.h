#pragma once
// What the program asks of an MW100 driver beyond the driver base: the first
// unit's merged table of the units it reads over Modbus, and the marking of
// its digital outputs that alarms switch. The driver implements it; callers
// find it by dynamic_cast on the driver.

class CRangeInfo;

class CMw100Services {
public:
    virtual ~CMw100Services() = default;

    // A copy of the record at that position of the merged table (positions
    // count the channels of every unit before it); null does nothing.
    virtual void CopyChannelRangeInfo(int position, const CRangeInfo* record) = 0;
    // The merged channels' alarm settings, one position or -1 for all; the
    // line is opened and closed here when it was closed.
    virtual bool SendModbusAlarmSettings(int channel) = 0;
    // Output number 1 to 60; others are ignored.
    virtual void MarkDoUsedByAlarm(int number) = 0;
};
