#pragma once
// The driver of DARWIN data-acquisition units (kind 6): a main unit with up
// to six sub-units of six module slots each, over TCP, a serial line or GPIB.
// The command texts and reply parsing are DarwinProtocol's, the fixed tables
// DarwinModels', the unit's state DarwinContext's.

#include "acquisition/engine/CV4Logger.h"
#include "drivers/common/RecordAlarmAccessors.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "drivers/darwin/DarwinProtocol.h"
#include "drivers/darwin/DarwinScanBlocks.h"

struct DarwinContext;
class CDarwinRangeInfo;
class CDarwinTs2Info;
struct CalcChannelTable;
class CDarwinTs5Info;
class CDarwinTs9Info;
class CDarwinVf0Info;
class GpibBusGuard;
struct DarwinUnitSettings;

namespace win {
class CComboBox;
}

class CDarwin : public RecordAlarmAccessors<CV4Logger> {
public:
    static constexpr int kDefaultPort = 34150;
    static constexpr int kSettingRefusedPort = 34151;
    static constexpr const char* kSettingRefusedMessage = "ポート34151では操作できません";

    CDarwin();
    ~CDarwin() override;

    static constexpr const char* kOpenFailedMessage = "接続に失敗しました。";

    void CopyFrom(const CV4Logger& other) override;
    void SaveSettings() override;
    void LoadSettings() override;
    // A full copy of another DARWIN driver's settings.
    virtual void CopySettings(const CDarwin& other);
    void SetCommSettings(const CCommSettings& settings) override;
    void GetCommSettings(CCommSettings& settings) override;
    int GetMinimumInterval() override;
    int GetChannelKind(int channel) override;
    int GetChannelNumber(int channel) override;
    std::string GetChannelLabel(int channel) override;
    int GetModuleType(int module) override;
    void SetModuleType(int module, int type) override;
    std::string GetConnectionText() override;
    CRangeInfo* GetRangeInfo(int channel) override;
    bool GetRangeLimits(
        const std::string& mode, const std::string& range, double& lower, double& upper, int& decimals) override;
    int GetRangeList(const std::string& mode, std::vector<std::string>& names) override;
    std::string GetRangeUnit(const std::string& mode, const std::string& range) override;
    CRangeInfo* CreateRangeInfo() override;
    void DeleteRangeInfo(CRangeInfo* record) override;
    bool IsScalableMode(const std::string& mode) override;
    bool IsKnownMode(const std::string& range) override;

    // The family's own tables.
    bool GetAcItemLimits(
        const std::string& acRange, const std::string& item, double& lower, double& upper, int& decimals);
    void GetAcLists(int unused, std::vector<std::string>& ranges, std::vector<std::string>& wirings);
    // The item indices an AC channel may take, and the same into a combo box.
    std::vector<int> GetAcItemList(int channel);
    void FillAcItemList(int channel, win::CComboBox& combo);
    std::string AcCodeToText(const std::string& code);
    std::string AcTextToCode(const std::string& name);
    std::string FindRangeByCode(const std::string& mode, const std::string& code);
    // Numbers the channel records after the modules of ModuleType.
    void BuildChannelList();
    void SetUnitType(int type);

    // The line by CommType: 0 TCP, 1 serial port, 2 GPIB.
    bool OpenLine();
    void CloseLine();
    int SendCommand(const std::string& text);
    int ReceiveBlock(char* buffer, int count);
    // The line without its CR LF, zero-terminated; its length or -1.
    int ReceiveLine(char* buffer, int maximum);
    bool ReadAck();
    void SetTimeout(int seconds) override;

    // The unit's reports: 0, -1 when not connected, else the failing step's code.
    int ReadTs5Info(CDarwinTs5Info& info);
    int ReadTs2Info(CDarwinTs2Info& info, int withMath);
    int ReadTs9Info(CDarwinTs9Info& info);
    int ReadVf0Info(CDarwinVf0Info& info);
    static int ChannelToIndex(int channel);
    bool ReadUnitConfiguration() override;
    // The unit settings dialog's buttons: 1 initialise, 2 reconstruct, 3 read the configuration.
    bool RunSystemCommand(int kind);
    bool ReadCommandAlarmSettings(DarwinUnitSettings& settings);

    // Connecting and reading scans.
    bool Open() override;
    void Close() override;
    void WakeReader() override;
    void SetEnabled(bool enabled) override;
    bool ShowSegment(int tens, int units) override;
    int SendInit(int mode) override;
    bool PrepareMeasurement() override;
    int StartFifo() override;
    int StopFifo() override;
    int FetchFifo() override;
    int PopSample(LOGGER_SAMPLE& sample) override;
    int ReadSample(LOGGER_SAMPLE& sample) override;
    int ReadFifoBlock();
    int ReadMeasuredValues(LOGGER_SAMPLE& sample);
    // The unit's math channels in use; -1 when not connected.
    int BuildMathChannelMap();
    int CheckChannels(int* decimals) override;

    // The unit's system settings in its setup mode: doUnit 0-7 stands for the
    // command DO units N, I, 0-5; burnout per input channel (0 off, 1 up,
    // 2 down); integration per sub-unit (1 50 Hz, 2 60 Hz, 3 100 ms, else auto).
    bool SendSystemSettings(int doUnit, int lastChannel, int riseInterval, int fallInterval, double hysteresis,
        bool hold, const std::vector<int>& burnout, int scanMs, bool filter, const std::vector<int>& integration);
    // 0 done; -1 refused on the setting-refused port or no line; -2 not sent
    // or a reply line missing; -3 refused by the unit; -4 a channel not balanced.
    int ExecuteStrainBalance(int first, int last, bool reset);

    // Alarms, relay outputs, queued commands and the clock.
    void SetChannelAlarm(int channel, int level, int kind, double value, double hysteresis) override;
    void SendAlarmSettings() override;
    void SendChangedAlarms() override;
    bool AlarmAck() override;
    std::string GetAlarmKindText(int kind) override;
    void GetValueTypes(std::vector<int>& types, const CRangeInfo* record) override;
    double GetDisplayMin(int kind, const CRangeInfo& record) override;
    double GetDisplayMax(int kind, const CRangeInfo& record) override;
    int GetModeList(int moduleKind, std::vector<std::string>& modes) override;
    // An empty channel text asks for the reset of every relay module.
    bool SetDoValue(const std::string& channel, bool on) override;
    bool ExecuteDoOutput() override;
    void SetRelayState(const std::string& channel, int on);
    int GetRelayState(const std::string& channel);
    bool ReadDoState() { return true; }
    int GetDoChannelList(std::vector<std::string>& names, int filter) override;
    void QueueCommandList(const std::vector<std::string>& commands) override;
    bool ExecuteCommands() override;
    void SetClock(int time, int unused) override;
    bool SendSettings() override;
    bool ShowSettingsDialog(int index, int reserved) override;
    CChannelSetChildDialog* CreateChannelPage(int channel, win::CWnd* parent, int top) override;
    bool StoreChannelPage() override;
    void CancelChannelPage() override;
    void DestroyChannelPage() override;
    int QueryChannelPage() override;

    // The channel settings to the unit and back; a negative channel is all of them.
    bool SendRangeInfo(int channel) override;
    bool SendMathChannelRange(int math, const CDarwinRangeInfo& record);
    bool ReadBackChannel(int channel);
    bool ReceiveRangeInfo(int channel) override;

    // The math table and the math channels in use.
    void SetCalcEnable(int enable) override;
    void SetCalcTable(const CalcChannelTable& table);
    void GetCalcTable(CalcChannelTable& table) const;
    void RebuildMathChannels();
    bool SendMathSettings() override;
    bool ReceiveMathSettings() override;
    // Takes at most that many math records of the unit's list.
    bool ReceiveMathSettings(int records);

    bool CheckChannelSettings(CRangeInfo* record, int firstColumn, const std::vector<std::string>& fields,
        const std::vector<std::string>& relays, const std::vector<int>& columnKeys) override;

    // The channel records.
    std::string GetChannelMode(int channel) override;
    std::string GetChannelRange(int channel) override;
    double GetChannelRangeMax(int channel) override;
    double GetChannelRangeMin(int channel) override;
    int GetChannelRangeDecimals(int channel) override;
    bool IsChannelScaled(int channel) override;
    double GetChannelScaleMax(int channel) override;
    double GetChannelScaleMin(int channel) override;
    int GetChannelScaleDecimals(int channel) override;
    std::string GetChannelUnit(int channel) override;
    std::string GetChannelTitle(int channel) override;
    void SetChannelTitle(int channel, const std::string& title) override;
    std::string GetChannelTagNo(int channel) override;
    void SetChannelTagNo(int channel, const std::string& tagNo) override;
    void SetRangeInfo(int channel, const CRangeInfo& record) override;
    void AssignRangeInfo(int channel, const CRangeInfo& record) override;
    void InsertChannel(int index) override;
    void RemoveChannel(int index) override;

    DarwinContext& Context() { return *m_context; }
    const DarwinContext& Context() const { return *m_context; }

private:
    void AssignModuleChannels(int unit, int slot, int kind);
    // The record of a channel and alarm level, or null outside them.
    bool OpenSerialLine();
    bool OpenGpibLine();
    void CloseGpibDevice();
    int ReceiveSerial(char* buffer, int count);
    int ReceiveGpib(char* buffer, int count, int termination);
    int ReceiveBlockFromLine(char* buffer, int count);
    int ReceiveLineFromLine(char* buffer, int maximum);
    // The read's count, or -1 when it failed or the reply is spent.
    int ReadWithinReply(bool line, const std::function<int()>& read);
    // Holds the bus for the guard's life when the unit is on GPIB.
    void GuardBus(GpibBusGuard& guard) const;
    int QueryFailed(int code, const char* stage, const std::string& command);
    bool DropLine();
    // The command and its acknowledgement.
    bool SendAcknowledged(const std::string& command);
    bool OpenForSetting();
    void ReopenLine();
    int ReadFifoBlockRetry();
    DarwinProtocol::ScanLayout Layout() const;
    void QueuePolledScan();
    int ReadPolledMath(unsigned char* records);
    int ReadPolledBlock(unsigned char* header, int headerSize, unsigned char* records, int capacity);
    int ReadFifoBlockBytes(unsigned char* header, std::vector<unsigned char>& data);
    int BuildMathMapOnCommandPort();
    int CollectDecimalsOnCommandPort();
    std::string ChannelRangeText(bool withMath, const char* inputForm, const char* mathForm) const;
    std::string AlarmLine(int channel, int level) const;
    std::vector<std::string> ChangedAlarmLines();
    std::vector<std::string> RelayResetLines() const;
    bool IsRelayModule(int module) const;
    bool DifferenceBounds(const CRangeInfo& record, double& lower, double& upper);
    // The command texts: true when every one was acknowledged; stopAtRefusal
    // ends at the first refused one.
    bool SendCommandTexts(const std::vector<std::string>& texts, bool stopAtRefusal);
    int StartReport(const std::string& selector, const std::string& output);
    template <typename Info>
    int ReadReportLines(const std::string& selector, const std::string& output, Info& info,
        DarwinProtocol::LineResult (*parse)(const std::string&, Info&));

    bool SendScanInterval(int scanMs);
    bool AbortSetup();
    bool CloseFailed();
    int ReadBalanceReport(const std::string& command);
    void SaveUnitKeys();
    void LoadUnitKeys();
    void ClampStoredCounts();
    // Disabled units and the setting-refused port answer true without a
    // word, an unconnected unit false; nothing when the unit is to be asked.
    std::optional<bool> AnswerWithoutUnit() const;
    int RecordsInUse() const;
    int MathChannelsOfUnit() const;
    void EnterSettingMode();
    bool RefuseUnsendable(int number);
    bool SendChannelRange(int index);
    std::string RangeCommandCode(const CRangeInfo& record) const;
    bool SendConstant(int index);
    bool SendMathRecord(int index);
    // TS1, the trigger and the list command.
    bool StartSettingList(const std::string& command);
    // The list's lines up to its "EN" line; false when a line could not be read.
    bool ReadSettingList(const std::function<void(const std::string&)>& take);
    bool ReadBackRecord(int channel);
    // A queued "SR" n re-sends channel n; true when the text was one.
    bool ResendQueuedRange(const std::string& text);

    std::unique_ptr<DarwinContext> m_context;
};

CV4Logger* CreateDarwinDriver();
