#pragma once
// The device list: the instrument drivers of the condition that is being
// edited or measured, in instrument order, with that condition's folder and
// name. It maps system-wide channel numbers to (instrument, channel), keeps
// the drivers' instrument files and fills the condition's channels from what
// the drivers say about them.
//
// The drivers are reached through their virtual operations only, so this
// library needs the driver base class's declaration but none of its code.

#include "win/kernel/WinTypes.h"

#include <string>
#include <vector>

class CV4Logger;
class CConditionInfoAll;
class CMw100Services;

class CAllLogger {
public:
    static constexpr int kMaxLoggers = 100;
    static constexpr int kMaxChannels = 3000;
    static constexpr int kRelayCheckedLevels = 4;
    // The build option under which digital-output names stay unprefixed.
    static constexpr UINT kSingleLoggerOption = 0x8;

    CAllLogger();
    CAllLogger(const CAllLogger&) = delete;
    CAllLogger& operator=(const CAllLogger&) = delete;
    virtual ~CAllLogger();

    // The application's build option bits, which decide how digital-output
    // names are written.
    static void SetBuildOptions(UINT options);
    static UINT GetBuildOptions();

    // Takes the driver over; a null driver changes nothing.
    int AddLogger(CV4Logger* driver);
    void RemoveLogger(int index);
    CV4Logger* GetLogger(int index) const;
    int GetCount() const { return static_cast<int>(m_loggers.size()); }
    int GetLoggerKind(int index) const;
    void DeleteAll();

    // Instrument -1 for numbers outside every instrument.
    void FindChannel(int channel, int& logger, int& loggerChannel) const;
    // The first instrument when it is an MW100 that reads the further MW100
    // units over Modbus; null otherwise.
    CMw100Services* GetServingMw100() const;
    // A further MW100 unit's channel records into the serving unit's merged
    // table from the position on; nothing for any other instrument.
    void CopyIntoServingMw100(int logger, int position) const;

    // "folder/name_NN.lif" of the 1-based instrument number.
    static std::string GetLoggerFilePath(const std::string& folder, const std::string& name, int number);
    void LoadLoggerFiles(const std::string& folder, const std::string& name);
    // TRUE when every driver's file was written.
    BOOL SaveLoggerFiles(const std::string& folder, const std::string& name);
    // A negative number deletes the files of every possible instrument.
    BOOL DeleteLoggerFiles(const std::string& folder, const std::string& name, int number);

    void GetDoChannelNames(int logger, std::vector<std::string>& names, int filter) const;
    void GetRelayChoices(int logger, std::vector<std::string>& names) const;

    void FillConditionChannels(CConditionInfoAll& set, bool takeTextsFromDrivers);
    void CheckRelayAssignments(CConditionInfoAll& set);
    void NumberChannels(CConditionInfoAll& set);
    void SyncChannelTexts(CConditionInfoAll& set, bool takeTextsFromDrivers);

    const std::string& GetFolder() const { return m_folder; }
    const std::string& GetName() const { return m_name; }

private:
    static void Release(CV4Logger* driver);
    int ChannelCountOf(CV4Logger* driver) const;
    void MarkAlarmOutput(const std::string& name);
    void AppendDoNames(int logger, int filter, std::vector<std::string>& names) const;
    void TakeOverLocation(const std::string& folder, const std::string& name);

    std::string m_folder;
    std::string m_name;
    std::vector<CV4Logger*> m_loggers;
};
