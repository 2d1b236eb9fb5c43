#pragma once
// The driver of an MW100 data-acquisition unit (kind 10): the glue between
// the driver base's sequences and the unit's command lines over TCP or an
// RS-232C line. Command texts and reply parsing are Mw100Protocol's, the
// fixed tables Mw100Models', the unit's state Mw100Context's.

#include "acquisition/engine/AoRangeInfo.h"
#include "acquisition/engine/CAoOutputSource.h"
#include "acquisition/engine/CMw100Services.h"
#include "acquisition/engine/CV4Logger.h"
#include "drivers/common/RecordAlarmAccessors.h"
#include "drivers/mw100/Mw100Context.h"
#include "drivers/mw100/Mw100Transfer.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class DriverProgress;

class CMw100 : public RecordAlarmAccessors<CV4Logger>, public CMw100Services, public CAoOutputSource {
public:
    static constexpr int kReplyBuffer = 1028;
    static constexpr int kReplyLineMax = 1000;

    static constexpr int kInitializeUnit = 1;
    static constexpr int kRebuildModules = 2;
    static constexpr int kIdentifyModules = 3;

    CMw100();
    ~CMw100() override;

    // Another MW100 driver's whole configuration; the base part of any other.
    void CopyFrom(const CV4Logger& other) override;
    void SetCommSettings(const CCommSettings& settings) override;
    void GetCommSettings(CCommSettings& settings) override;
    bool Open() override;
    void Close() override;
    void LoadSettings() override;
    // The unit dialog; on OK the channels rebuilt from the modules.
    bool ShowSettingsDialog(int index, int reserved) override;
    void SaveSettings() override;
    int SendInit(int mode) override;
    // The first interval becomes 1000 ms and every slot joins group 1.
    void SetModuleIntervals(int interval) override;
    int GetMinimumInterval() override;
    bool ShowSegment(int tens, int units) override;
    bool ReadUnitConfiguration() override;
    bool PrepareMeasurement() override;
    int StartFifo() override;
    int StopFifo() override;
    int FetchFifo() override;
    int PopSample(LOGGER_SAMPLE& sample) override;
    int ReadSample(LOGGER_SAMPLE& sample) override;
    int CheckChannels(int* decimals) override;
    void SetClock(int low, int high) override;
    void ExecuteClockRequest() override;
    bool SendSettings() override;
    // One FIFO (0 to 2) read into the list: its size, 0 when the unit has no
    // data, -1 on a receive error.
    int ReadFifo(int fifo, std::deque<Mw100Fifo::FifoScan>& list);
    void DoIdleWork() override;
    void SetCalcEnable(int enable) override;
    std::string GetConnectionText() override;
    // The Modbus computation channels switched on in the unit.
    int GetExtraChannelMax() override;

    int GetChannelKind(int channel) override;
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
    int GetChannelNumber(int channel) override;
    std::string GetChannelLabel(int channel) override;
    int GetModuleType(int module) override;
    void SetModuleType(int module, int type) override;
    CRangeInfo* GetRangeInfo(int channel) override;
    // A whole copy of the record.
    void SetRangeInfo(int channel, const CRangeInfo& record) override;
    // Another channel's settings; the channel keeps its unit channel and module.
    void AssignRangeInfo(int channel, const CRangeInfo& record) override;
    // Within the input channels, then the channels rebuilt.
    void InsertChannel(int index) override;
    void RemoveChannel(int index) override;
    CRangeInfo* CreateRangeInfo() override;
    void DeleteRangeInfo(CRangeInfo* record) override;
    // The low byte of each into the display decimals.
    void SetChannelDecimals(int count, const int* decimals) override;
    double GetDisplayMin(int kind, const CRangeInfo& record) override;
    double GetDisplayMax(int kind, const CRangeInfo& record) override;
    // The input page below ChannelMax, the computation page from there on.
    CChannelSetChildDialog* CreateChannelPage(int channel, win::CWnd* parent, int top) override;
    bool StoreChannelPage() override;
    void DestroyChannelPage() override;
    void CancelChannelPage() override;
    int QueryChannelPage() override;

    bool GetRangeLimits(
        const std::string& mode, const std::string& range, double& lower, double& upper, int& decimals) override;
    // The names offered for a kind on a module of no particular type.
    int GetRangeList(const std::string& mode, std::vector<std::string>& names) override;
    int GetRangeList(int moduleType, const std::string& mode, std::vector<std::string>& names);
    std::string GetRangeUnit(const std::string& mode, const std::string& range) override;
    bool IsScalableMode(const std::string& mode) override;
    // A typed row of the channel list into the record, all or nothing.
    bool CheckChannelSettings(CRangeInfo* record, int firstColumn, const std::vector<std::string>& fields,
        const std::vector<std::string>& relayChoices, const std::vector<int>& columnKeys) override;

    // The range name of a kind whose unit text is given; the text itself when none is.
    std::string FindRangeName(const std::string& mode, const std::string& commandText) const;
    // The range of a kind and name; null when the table has none.
    const RangeDefinition* FindRange(const std::string& mode, const std::string& range) const;
    void RebuildChannels();

    virtual void CopySettings(const CMw100& other);

    // Operation modes: a running unit stopped before its settings change;
    // the three modes as indexes of "Start", "Stop", "Reset", "Clear" (-1
    // no change).
    bool EnterSettingMode();
    bool ReadOperationState(int& measurement, int& computation, int& recording);
    bool SetOperationModes(int measurement, int computation, int recording);

    // Scan intervals of the three groups (index 0 to 2) and the slot groups.
    void SetSelInterval(int group, int milliseconds);
    int GetSelInterval(int group) const;
    void SetModuleIntervalGroup(int slot, int group);
    int GetModuleIntervalGroup(int slot) const;
    bool ReadIntervals();
    bool ReadIntervalGroups();
    // Raises each group's interval to what its modules need and gives wide
    // modules their first slot's group.
    void NormalizeIntervals();
    // Ok, present, maximum, free, write mode.
    void SetCardInfo(const int values[5]);
    void GetCardInfo(int values[5]) const;
    bool FormatCard();
    bool ReadCardInfo();

    // Modules and the computation channel index.
    bool ReconfigureUnit(int mode);
    void GetInputKinds(int moduleType, std::vector<std::string>& kinds);
    bool HasInputChannels(int moduleType) const;
    bool IsDigitalInputModule(int moduleType) const;
    int GetModuleChannelCount(int moduleType) const;
    bool IsModuleSlotStart(int slot) const;
    void SetMathSettings(const CMw100MathSettings& settings);
    void RebuildCalcChannelNo();

    // DO outputs: the records of numbers 1 to 60, the relays of the DO
    // modules, and the COM outputs switched during a measurement.
    void SetDoInfo(int number, const CMw100DoInfo& record);
    CMw100DoInfo GetDoInfo(int number) const;
    void MarkDoUsedByAlarm(int number) override;
    int GetDoChannelList(std::vector<std::string>& names, int filter) override;
    bool IsComDo(int number) const;
    bool SendDoSettings() override;
    bool ReceiveDoSettings();
    bool SetDoValue(const std::string& channel, bool on) override;
    void RequestDoState(const std::string& channel, int state);
    int GetDoState(const std::string& channel) const;
    bool ExecuteDoOutput() override;
    bool ReadDoStates();

    // AO and PWM outputs: the records, the channels of the AO and PWM
    // modules, manual values of COM outputs and the present values.
    void SetAoPwmInfo(int number, const CMw100AoPwmInfo& record);
    CMw100AoPwmInfo GetAoPwmInfo(int number) const;
    int GetAoChannelList(std::vector<std::string>& names, int filter) override;
    int GetPwmChannelList(std::vector<std::string>& names, int filter) override;
    int GetAoPwmChannelList(std::vector<std::string>& names, int filter);
    virtual bool SendAoPwmSettings(bool reportErrors);
    bool ReceiveAoSettings();
    bool SetAoValue(int channel, double value) override;
    bool ExecuteAoOutput() override;
    bool ReadAoValues();
    void SetAoPresentValue(int number, double value);
    double GetAoPresentValue(int number) const override;
    bool GetAoOutputInfo(int number, AoRangeInfo& info) const override;

    // Computation and Modbus settings on the unit; each opens the line when
    // it is closed and closes it again.
    using CV4Logger::ReceiveMathSettings;
    using CV4Logger::SendMathSettings;
    bool SendMathSettings(int channels);
    bool ReceiveMathSettings(int channels);
    bool SendModbusSettings();
    bool ReceiveModbusSettings();
    void SetModbusServerMode(int mode);
    int GetModbusServerMode() const;
    bool SendModbusServerSetting();

    // Channel settings on the unit: -1 every channel, else the one given.
    bool SendRangeInfo(int channel) override;
    bool ReceiveRangeInfo(int channel) override;
    bool SendCalcChannelRange(int position, const CMw100RangeInfo& record);
    bool ReceiveChannelRange(int channel);
    bool ParseRangeReply(CMw100RangeInfo& record, const std::vector<std::string>& fields);
    void CopyChannelRangeInfo(int channel, const CMw100RangeInfo* source);
    // Another MW100 record whole, the base part of any other.
    void CopyChannelRangeInfo(int position, const CRangeInfo* record) override;
    CMw100RangeInfo* GetCalcChannelRecord(int channel);

    // Alarms: the acknowledge, changed levels, the Modbus computation
    // channels' alarms and the kinds offered.
    bool AlarmAck() override;
    void SetChannelAlarm(int channel, int level, int kind, double value, double hysteresis) override;
    void SendAlarmSettings() override;
    // The changed alarm lines to the standard output instead of the unit.
    void SendChangedAlarms() override;
    bool SendModbusAlarmSettings(int channel) override;
    // The unit reads the other MW100 units' channels over Modbus.
    bool ServesAllUnits() override;
    std::string GetAlarmKindText(int kind) override;
    void GetValueTypes(std::vector<int>& types, const CRangeInfo* record) override;

    void WakeReader() override;
    // The line: TCP or RS-232C by CommType; another kind does nothing.
    virtual bool OpenLine();
    virtual void CloseLine();
    // The text as it is; callers end it with CR LF.
    virtual int SendCommand(const std::string& command);
    virtual int ReadBytes(char* buffer, int count);
    // The line without its line end; negative when none came.
    virtual int ReadLine(std::string& line, int maximum);
    // Reads one reply line: true for "E0"; ErrorCode -8 and ErrorMessage
    // the reply (or the time-out) otherwise.
    virtual bool CheckReply();
    // The lines between "EA" and the end line, appended to lines.
    virtual bool Query(const std::string& command, std::vector<std::string>& lines);
    // The last reply line of the command beginning with the prefix, asked
    // again only when the cached lines of the command hold none; "error"
    // when the unit could not answer.
    virtual std::string QueryCached(const std::string& command, const std::string& prefix);
    void ClearQueryCache();

    static std::string ParseErrorReply(const std::string& reply);
    static std::string ErrorText(int number);

    Mw100Context& Context() { return *m_context; }
    const Mw100Context& Context() const { return *m_context; }

protected:
    CMw100RangeInfo& Record(int channel) { return m_context->RangeInfo[static_cast<std::size_t>(channel)]; }
    const CMw100RangeInfo& Record(int channel) const
    {
        return m_context->RangeInfo[static_cast<std::size_t>(channel)];
    }

private:
    void ReleaseSlots(int slot);
    void OccupySlots(int slot, int code);
    void RebuildOutputs(int slot, int code);
    // The command with its line end, and its reply judged.
    bool Exchange(const std::string& command);
    // ErrorCode -1 and the label with the worded reply; false.
    bool Refuse(const std::string& label);
    bool OpenForStatus();
    bool SwitchModes(int measurement, int computation, int recording);
    void ResetConnectionState();
    void ReadUnitCalcChannels();
    void ReadUnitState();
    // The lines of a status query up to "EN".
    bool ReadStatusList(const std::string& command, std::vector<std::string>& lines);
    bool RunReconfiguration(const std::string& command, const std::string& prefix);
    void SaveBasicKeys();
    void LoadBasicKeys();
    void SaveChannel(const std::string& section, const CMw100RangeInfo& record);
    void LoadChannel(const std::string& section, CMw100RangeInfo& record);
    void SaveDo(const std::string& section, const CMw100DoInfo& record);
    void LoadDo(const std::string& section, CMw100DoInfo& record);
    void SaveAoPwm(const std::string& section, const CMw100AoPwmInfo& record);
    void LoadAoPwm(const std::string& section, CMw100AoPwmInfo& record);
    void SaveMath();
    void LoadMath();
    void SaveModbus();
    void LoadModbus();
    // Reads the lines of a list up to its end line into the list's lines.
    bool ReadList(std::vector<std::string>& lines, const std::string* prefix, std::string* found,
        bool (*isEnd)(const std::string&));
    // Sends a query and reads its first line: false unless it is "EA".
    bool StartList(const std::string& command);
    void FailReply(const std::string& message);
    // The read's count, or -1 when it failed or the reply is spent.
    int ReadWithinReply(bool line, const std::function<int()>& read);
    // Disabled: success; closed: failure; nothing when the unit can be used.
    std::optional<bool> SkipRule() const;
    // The lines between "EA" and "EN" of a query, other end lines kept; the
    // first line in ErrorMessage when it is not "EA".
    bool ReadReplyList(const std::string& command, std::vector<std::string>& lines);
    // ErrorCode -8 and a message naming a field that must not go out.
    bool RefuseField(const std::string& field);
    bool IsModuleAt(int slot, int code) const;
    bool HasOutputModule() const;
    int ListOutputChannels(std::vector<std::string>& names, int filter, bool ao, bool pwm) const;
    bool SendMathLines(int channels);
    bool SendModbusTables();
    bool SendModbusFunction(bool master, DriverProgress& progress);
    bool ReceiveModbusTables();
    bool ReadBackFailed(const std::string& answer, const char* query);
    // ErrorCode -1 and the label with the worded reply, the line logged.
    bool FailStep(const char* label, const char* logLine);
    bool IsFirstModbusClient() const;
    bool SetUpIntervals();
    bool SendIntervals();
    bool CompareIntervals();
    bool AssignModules();
    void StartTransmissionOutputs();
    void ReopenLine();
    std::string FirstChannelText() const;
    std::string LastChannelText() const;
    Mw100Fifo::Layout FifoLayout() const;
    // ErrorCode -8 and the message, logged; -1.
    int ReceiveError(const std::string& message);
    std::string SocketErrorText();
    int ReadFifoBlocks(int fifo, UINT64 newest, std::uint32_t count, std::deque<Mw100Fifo::FifoScan>& list);
    CompactScan DisabledScan() const;
    // One flag per input channel of the unit, true for SKIP.
    std::vector<bool> UnitSkipped() const;
    int FailInstant();
    Mw100Transfer::RelayRule RelayRule() const;
    std::string RangeCommandText(const CMw100RangeInfo& record) const;
    bool SendInputChannel(int channel);
    void StoreCalcSpan(const CMw100RangeInfo& record, CalcChannelRecord& math) const;
    // ErrorCode -8 and the message; false.
    bool RefuseWith(const std::string& message);
    // A query of one channel; a failure's message names the channel.
    bool QueryChannel(const std::string& command, int label, std::vector<std::string>& lines);
    bool ReceiveCalcChannel(int channel);
    // The alarm line and, for an input channel (true), the hysteresis line.
    bool ChangedAlarmLines(int channel, std::string& alarms, std::string& hysteresis) const;
    template <class Emit> void ForEachChangedAlarm(Emit emit);
    bool SendModbusChannels(int channel);
    // The list's first unit when it is an MW100 serving this one by Modbus.
    CMw100* ServingUnit() const;
    void MirrorToServingUnit(int channel);
    void TakeServedAlarms(int channel);
    static bool IsTracing();
    void Trace(const std::string& text);

    std::unique_ptr<Mw100Context> m_context;
};

CV4Logger* CreateMw100Driver();
