#pragma once
// The driver of an MX100 data-acquisition unit (kind 9): the glue between
// the driver base's sequences and the unit library bound at start-up
// (Mx100Api). The fixed tables are Mx100Models', the unit's state and the
// library's records Mx100Context's.

#include "acquisition/engine/AoRangeInfo.h"
#include "acquisition/engine/CAoOutputSource.h"
#include "acquisition/engine/CV4Logger.h"
#include "drivers/common/RecordAlarmAccessors.h"
#include "drivers/mx100/Mx100Context.h"

#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class CMx100 : public RecordAlarmAccessors<CV4Logger>, public CAoOutputSource {
public:
    CMx100();
    ~CMx100() override;

    // Another MX100 driver's whole configuration; the base part of any other.
    void CopyFrom(const CV4Logger& other) override;
    void LoadSettings() override;
    void SaveSettings() override;
    // The unit dialog; on OK the channel table rebuilt from the modules.
    bool ShowSettingsDialog(int index, int reserved) override;
    virtual void CopySettings(const CMx100& other);
    // The MX100 settings alone: not the configuration record, the output
    // buffers or the FIFO state.
    virtual void CopyMx100Settings(const CMx100& other);

    // The connection and the unit's configuration.
    void SetCommSettings(const CCommSettings& settings) override;
    bool Open() override;
    void Close() override;
    int SendInit(int mode) override;
    // The configuration record and, with an output module, the output buffers.
    bool SendSettings() override;
    bool ShowSegment(int tens, int units) override;
    void DoIdleWork() override;
    bool FormatCard();
    void SetHostName(const std::string& name);
    std::string GetHostName() const;
    bool ApplyCardWriteMode();
    // Opens, runs the unit's initialisation of that kind and closes again.
    bool InitializeUnit(int kind);
    // The channel records of the configured slots, as many as the unit
    // reports in each; ErrorCode -2 where a count does not fit the module.
    void LayOutConfiguredChannels();
    // The card, identity and network facts of the configuration record.
    void TakeUnitFacts();

    // Measurement preparation and FIFO acquisition.
    bool PrepareMeasurement() override;
    int StartFifo() override;
    int StopFifo() override;
    int FetchFifo() override;
    // The new records of one FIFO into the queue; its length, -1 on error.
    int ReadFifo(int fifo, std::deque<CompactScan>& queue);
    int PopSample(LOGGER_SAMPLE& sample) override;
    int ReadSample(LOGGER_SAMPLE& sample) override;
    int CheckChannels(int* decimals) override;
    void SetClock(int seconds, int second) override;

    // Alarms changed during a measurement and their acknowledgement.
    void SetChannelAlarm(int channel, int level, int kind, double value, double hysteresis) override;
    // Every level the unit has, of each channel changed; printed while not connected.
    void SendAlarmSettings() override;
    void SendChangedAlarms() override;
    void PrintAlarmSettings();
    bool AlarmAck() override;

    // DO outputs, numbered 1 to 60. Filter bits: 0x1 alarm, 0x2 manual,
    // 0x4 fail, 0x8 error outputs; 0 every output of the DO modules.
    int GetDoChannelList(std::vector<std::string>& names, int filter) override;
    // The output is a manual one.
    bool IsDoChannelValid(int channelNumber) override;
    bool SendDoSettings() override;
    bool ReceiveDoSettings();
    // Manual outputs only; an empty text requests every manual output.
    bool SetDoValue(const std::string& channel, bool on) override;
    bool ExecuteDoOutput() override;
    // The state the unit outputs.
    void SetDoManual(const std::string& channel, bool manual) override;
    bool GetDoManual(const std::string& channel) override;
    void SetDoInfo(int n, const CMx100DoInfo& record);
    // A default record outside 1 to 60.
    CMx100DoInfo GetDoInfo(int n) const;

    // AO and PWM outputs, numbered 1 to 60. Filter bits: 0x1 transmission,
    // 0x2 arbitrary, 0x4 none; 0 every output of the modules.
    int GetAoChannelList(std::vector<std::string>& names, int filter) override;
    int GetPwmChannelList(std::vector<std::string>& names, int filter) override;
    int GetAoPwmChannelList(std::vector<std::string>& names, int filter);
    bool SendAoSettings() override;
    bool ReceiveAoSettings();
    // Arbitrary outputs only; channel 0 clears every request.
    bool SetAoValue(int channel, double value) override;
    bool ExecuteAoOutput() override;
    // The value the unit outputs.
    void SetAoPreset(int channel, double value) override;
    double GetAoPreset(int channel) override;
    void SetAoPwmInfo(int n, const CMx100AoPwmInfo& record);
    // A default record outside 1 to 60.
    CMx100AoPwmInfo GetAoPwmInfo(int n) const;
    // The manual-output view; false outside 1 to 60.
    bool GetAoOutputInfo(int n, AoRangeInfo& info) const override;
    double GetAoPresentValue(int n) const override;

    // Strain balance of one record, every record (-1) or a list; the library's result.
    bool HasStrainModule() const;
    bool HasBalanceModules() override;
    bool RunBalance(int index);
    bool ResetBalance(int index);
    bool RunBalanceList(const std::vector<int>& indices);
    bool ResetBalanceList(const std::vector<int>& indices);
    bool BalanceStrainChannels(const std::vector<int>& channels) override;
    bool BalanceAllStrainChannels(int all = -1) override;
    bool ResetStrainChannels(const std::vector<int>& channels) override;
    bool ResetAllStrainChannels(int all = -1) override;

    // The error text of a failed call, from the library's detail and item codes; ErrorCode -8.
    void ErrorText(int result);
    // The text of an item code with the indices it carries (-1 where none;
    // null outputs skipped); the code with its index bits cleared, -1 for a
    // code of no class.
    static int ItemErrorText(int item, std::string* text, int* fifo, int* slot, int* channel, int* level);

    // The channel ranges in the configuration record (sent with the next
    // SendSettings) and read back from the unit.
    bool SendRangeInfo(int index) override;
    bool ReceiveRangeInfo(int index) override;
    void ReceiveChannelRange(int index);
    // The first row of the code in the table's order, the digital-input
    // mode chosen by the record's module; empty texts when none carries it.
    void FindRangeByCode(int index, int code, std::string& mode, std::string& range) const;
    bool GetRangeLimits(
        const std::string& mode, const std::string& range, double& lower, double& upper, int& decimals) override;
    // The names offered on a module of no particular type.
    int GetRangeList(const std::string& mode, std::vector<std::string>& names) override;
    static void GetRangeNames(int code, const std::string& mode, std::vector<std::string>& names);
    std::string GetRangeUnit(const std::string& mode, const std::string& range) override;
    // The digital-input modes of the universal modules and DI24 show as "DI".
    std::string GetChannelMode(int channel) override;
    std::string GetChannelRange(int channel) override;

    // The channel records, the base's slots over them.
    double GetChannelRangeMax(int channel) override;
    double GetChannelRangeMin(int channel) override;
    // The decimals, 0 when negative; the display forms as stored.
    int GetChannelRangeDecimals(int channel) override;
    int GetChannelDisplayDecimals(int channel) override;
    bool IsChannelScaled(int channel) override;
    double GetChannelScaleMax(int channel) override;
    double GetChannelScaleMin(int channel) override;
    int GetChannelScaleDecimals(int channel) override;
    int GetChannelScaleDisplayDecimals(int channel) override;
    std::string GetChannelUnit(int channel) override;
    // The record itself; null outside the 60 records.
    CRangeInfo* GetRangeInfo(int channel) override;
    void SetRangeInfo(int channel, const CRangeInfo& record) override;
    // The settings of any family's record; the record keeps its channel number and module.
    void AssignRangeInfo(int channel, const CRangeInfo& record) override;
    CRangeInfo* CreateRangeInfo() override;
    void DeleteRangeInfo(CRangeInfo* record) override;
    // The alarm types a channel offers: none, high, low.
    void GetValueTypes(std::vector<int>& types, const CRangeInfo* record) override;
    // A typed row of the channel list; the record changes only when the whole row passed.
    bool CheckChannelSettings(CRangeInfo* record, int firstColumn, const std::vector<std::string>& fields,
        const std::vector<std::string>& relayChoices, const std::vector<int>& columnKeys) override;
    // The channel page of the condition's channel dialog: one page at a time
    // for the whole family, made for each opening and deleted at its end.
    CChannelSetChildDialog* CreateChannelPage(int channel, win::CWnd* parent, int top) override;
    bool StoreChannelPage() override;
    void DestroyChannelPage() override;

    // The base's slots, answered by the module layout and the intervals.
    int GetChannelKind(int channel) override;
    int GetChannelNumber(int channel) override;
    std::string GetChannelLabel(int channel) override;
    int GetModuleType(int slot) override;
    void SetModuleType(int slot, int code) override;
    void SetModuleIntervals(int milliseconds) override;
    int GetMinimumInterval() override;
    void InsertChannel(int index) override;
    void RemoveChannel(int index) override;
    bool ReadUnitConfiguration() override;
    bool IsScalableMode(const std::string& mode) override;
    bool IsKnownMode(const std::string& mode) override;

    // The range of a mode and name; zeros when the table holds none (nothing is added).
    RangeDefinition LookUpRange(const std::string& mode, const std::string& range) const;
    // One of the modes the unit measures.
    bool IsInputKind(const std::string& text) const;
    // Some mode offers a range of that name.
    bool IsRangeName(const std::string& text) const;

    // The module layout, the channel table and the intervals.
    static bool IsInputModule(int code);
    static int GetModuleChannelCount(int code);
    static void GetInputKinds(int code, std::vector<std::string>& kinds);
    bool CanSelectModuleSlot(int slot) const;
    int GetSlotOfChannel(int index) const;
    void RebuildChannelTable();
    // The layout the unit reported at the last configuration read.
    bool ReadModuleConfiguration();
    void DeleteChannel(int index);
    // Every input slot measures at that interval.
    void SetModuleInterval(int milliseconds);
    int SetModuleIntervalOf(int slot, int milliseconds);
    int GetModuleIntervalOf(int slot) const;
    // Raises each slot to what its module can measure, lets wide modules
    // share their first slot's interval, and derives the three FIFO intervals.
    bool NormalizeIntervals();
    bool TakeModuleIntervalsFromUnit();

    Mx100Context& Context() { return *m_context; }
    const Mx100Context& Context() const { return *m_context; }

protected:
    CMx100RangeInfo& Record(int index) { return m_context->RangeInfo[static_cast<std::size_t>(index)]; }
    const CMx100RangeInfo& Record(int index) const
    {
        return m_context->RangeInfo[static_cast<std::size_t>(index)];
    }

private:
    // Disabled: done; not connected: failed; else go on, unless the AO/PWM
    // operations find no AO or PWM module.
    enum class Guard { Fail, Done, Proceed };
    Guard OutputGuard(bool needsAoPwmModule) const;
    int UnitAlarmLevels() const;
    void WalkChangedAlarms(const std::function<void(int, int, int, int, int)>& send);
    CMx100DoInfo& DoRecord(int n) { return m_context->DoInfo[static_cast<std::size_t>(n - 1)]; }
    const CMx100DoInfo& DoRecord(int n) const { return m_context->DoInfo[static_cast<std::size_t>(n - 1)]; }
    CMx100AoPwmInfo& AoPwmRecord(int n) { return m_context->AoPwmInfo[static_cast<std::size_t>(n - 1)]; }
    const CMx100AoPwmInfo& AoPwmRecord(int n) const { return m_context->AoPwmInfo[static_cast<std::size_t>(n - 1)]; }
    // The numbers of the outputs of every slot holding that module.
    std::vector<int> OutputNumbers(int code, int perModule) const;
    void MapRelayAlarms(int n, unsigned char* map) const;
    void TakeRequestedDoStates();
    bool IsPwmOutput(int n) const;
    // The outputs of the AO and PWM modules, in slot order.
    std::vector<int> AoPwmOutputNumbers(bool analogue = true, bool pulseWidth = true) const;
    int ListOutputs(std::vector<std::string>& names, int filter, bool analogue, bool pulseWidth) const;
    void WriteOutputSettings(int n);
    void ReadOutputSettings(int n);
    std::vector<int> AllOrOne(int index) const;
    bool RequestBalance(const std::vector<int>& indices, bool reset);
    void TakeFifoLayout();
    void ReadChannelFifoMap();
    void Report(int* decimals, int index, int value);
    void ReadRecordTime(unsigned char* cursor, LOGGER_SAMPLE& scan);
    // The record's values and alarm bytes; its number of channel positions.
    std::size_t ReadRecordChannels(unsigned char* cursor, LOGGER_SAMPLE& scan);
    // The record just read, stretched over the scan interval, into the queue.
    void SpreadRecord(int fifo, std::size_t positions, std::deque<CompactScan>& queue);
    void MergeFifos();
    // The error text of a failed FIFO call and a communication error; -1.
    int FailFifoRead(int result);
    // A result of a record read that is neither success nor a failed line:
    // logged with its code the first time since the start.
    void LogFifoResultOnce(int fifo, long long number, int result);
    void SaveBasicKeys();
    void LoadBasicKeys();
    void LimitChannelsAfterInputs();
    void SaveOwnChannelKeys(const std::string& section, const CMx100RangeInfo& record);
    void LoadOwnChannelKeys(const std::string& section, CMx100RangeInfo& record);
    void SaveDo(const std::string& section, const CMx100DoInfo& record);
    void LoadDo(const std::string& section, CMx100DoInfo& record);
    void SaveAoPwm(const std::string& section, const CMx100AoPwmInfo& record);
    void LoadAoPwm(const std::string& section, CMx100AoPwmInfo& record);
    void TakeCardFacts();
    void ReadOutputStates();
    // The entry of a unit channel in the configuration record; null outside 1 to 60.
    unsigned char* ChannelEntry(int channel);
    void WriteChannelRange(const CMx100RangeInfo& record, unsigned char* entry) const;
    // The library's text of a result code in ErrorMessage; false.
    bool FailWithMessage(int result);
    void ReleaseSlots(int slot);
    void OccupySlots(int slot, int code);
    void FitRecordToModule(CMx100RangeInfo& record, int code) const;
    void ResetOutputs(int slot, int code);
    void RaiseToModuleMinimum(int slot);
    void ShareWideModuleIntervals();
    void RaiseForSlowInputs();
    void DeriveFifoIntervals();
    static bool IsSlot(int slot) { return slot >= 0 && slot < Mx100Context::kSlots; }

    std::unique_ptr<Mx100Context> m_context;
};

CV4Logger* CreateMx100Driver();
