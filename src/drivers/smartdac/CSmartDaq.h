#pragma once
// The driver of the SMARTDAC+ recorders and loggers (kind 18): the glue
// between the driver base's sequences and the unit's text commands over TCP
// or a serial line. The command texts and reply parsing are SmartDacProtocol's,
// the fixed tables SmartDacModels', the unit's state SmartDacContext's.

#include "acquisition/engine/CV4Logger.h"
#include "drivers/common/RecordAlarmAccessors.h"
#include "drivers/smartdac/CSmartDaqChannelInfo.h"
#include "drivers/smartdac/SmartDacContext.h"
#include "drivers/smartdac/SmartDacFifo.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

struct CommSettings;
class DriverProgress;

class CSmartDaq : public RecordAlarmAccessors<CV4Logger> {
public:
    static constexpr int kDefaultPort = 34434;
    static constexpr int kConnectTimeout = 5;
    static constexpr int kNormalTimeout = 10;

    CSmartDaq();
    ~CSmartDaq() override;

    void CopyFrom(const CV4Logger& other) override;
    void SetCommSettings(const CCommSettings& settings) override;
    void GetCommSettings(CCommSettings& settings) override;
    bool Open() override;
    void Close() override;
    void WakeReader() override;
    int SendInit(int mode) override;
    int GetMinimumInterval() override;
    int GetChannelKind(int channel) override;
    bool PrepareMeasurement() override;
    // Channel settings to and from the unit: an index into the records, or
    // negative for all of them.
    bool SendRangeInfo(int channel) override;
    bool ReceiveRangeInfo(int channel) override;
    bool SendMathSettings() override;
    int StartFifo() override;
    int StopFifo() override;
    int PopSample(LOGGER_SAMPLE& sample) override;
    int ReadSample(LOGGER_SAMPLE& sample) override;
    int CheckChannels(int* decimals) override;
    // The time in seconds since 1970, 0 for now.
    void SetClock(int time, int unused) override;
    int FetchFifo() override;

    std::string GetChannelMode(int channel) override;
    std::string GetChannelRange(int channel) override;
    double GetChannelRangeMax(int channel) override;
    double GetChannelRangeMin(int channel) override;
    int GetChannelRangeDecimals(int channel) override;
    bool IsChannelScaled(int channel) override;
    int GetChannelScaleMode(int channel) override;
    double GetChannelScaleMax(int channel) override;
    double GetChannelScaleMin(int channel) override;
    int GetChannelScaleDecimals(int channel) override;
    std::string GetChannelUnit(int channel) override;
    // A missing record or level reads as the default colour.
    COLORREF GetChannelAlarmColor(int channel, int level) override;

    bool AlarmAck() override;
    void SetChannelAlarm(int channel, int level, int kind, double value, double hysteresis) override;
    void SendAlarmSettings() override;
    void SendChangedAlarms() override;

    // The page the channel's choice gives, kept in PageChannel; store and
    // destroy act on the page the same choice gives.
    CChannelSetChildDialog* CreateChannelPage(int channel, win::CWnd* parent, int top) override;
    bool StoreChannelPage() override;
    void DestroyChannelPage() override;
    void CancelChannelPage() override;
    int QueryChannelPage() override;
    int GetCalcChannelMax() override;
    int GetChannelNumber(int channel) override;
    std::string GetChannelLabel(int channel) override;
    int GetModuleType(int module) override;
    void SetModuleType(int module, int type) override;
    std::string GetConnectionText() override;

    CRangeInfo* GetRangeInfo(int channel) override;
    void SetRangeInfo(int channel, const CRangeInfo& record) override;
    void AssignRangeInfo(int channel, const CRangeInfo& record) override;
    void InsertChannel(int index) override;
    void RemoveChannel(int index) override;

    bool GetRangeLimits(
        const std::string& mode, const std::string& range, double& lower, double& upper, int& decimals) override;
    // The names offered for a mode on a module of no particular type.
    int GetRangeList(const std::string& mode, std::vector<std::string>& names) override;
    int GetRangeList(int moduleType, const std::string& mode, std::vector<std::string>& names);
    std::string GetRangeUnit(const std::string& mode, const std::string& range) override;
    CRangeInfo* CreateRangeInfo() override;
    void DeleteRangeInfo(CRangeInfo* record) override;

    // Filter 1 alarm outputs, 2 manual outputs, 3 both, 0 every output.
    int GetDoChannelList(std::vector<std::string>& names, int filter) override;
    bool SetDoValue(const std::string& channel, bool on) override;
    bool ExecuteDoOutput() override;
    bool RefreshDoOutputs() override;
    // Filter 1 retransmissions, 2 manual outputs, 0 both.
    int GetAoChannelList(std::vector<std::string>& names, int type) override;
    int GetAoChannelNumbers(std::vector<std::string>& numbers, int type) override;
    bool SetAoValue(int channel, double value) override;
    bool ExecuteAoOutput() override;
    // By channel number (101 for channel 0101).
    void SetAoPreset(int channel, double value) override;
    double GetAoPreset(int channel) override;
    bool SendSettings() override;
    bool IsScalableMode(const std::string& mode) override;
    bool IsKnownMode(const std::string& mode) override;
    bool ReadUnitConfiguration() override;
    bool ShowSegment(int tens, int units) override;
    void SetCalcEnable(int enable) override;
    void SetComEnable(int enable) override;
    void SetTimeout(int seconds) override;
    void DoIdleWork() override;
    std::string GetAlarmKindText(int kind) override;
    void GetValueTypes(std::vector<int>& types, const CRangeInfo* record) override;
    double GetDisplayMin(int kind, const CRangeInfo& record) override;
    double GetDisplayMax(int kind, const CRangeInfo& record) override;
    std::string GetChannelTitle(int channel) override;
    void SetChannelTitle(int channel, const std::string& title) override;
    std::string GetChannelTagNo(int channel) override;
    void SetChannelTagNo(int channel, const std::string& tagNo) override;

    // The instrument file, unit operations and the channel list's row check.
    static constexpr int kClearMemory = 1;
    static constexpr int kReconfigureModules = 2;
    static constexpr int kReadConfiguration = 3;
    void LoadSettings() override;
    void SaveSettings() override;
    bool CheckChannelSettings(CRangeInfo* record, int firstColumn, const std::vector<std::string>& fields,
        const std::vector<std::string>& relayChoices, const std::vector<int>& columnKeys) override;
    virtual bool InitializeUnit(int operation);
    // 0, or -1 not opened, -2 line failure, -3 refused, -4 a channel reported NG.
    virtual int ExecuteInitialBalance(int first, int last, bool initialiseOnly);

    // The unit settings dialog, modal; true when it ended with OK.
    bool ShowSettingsDialog(int index, int reserved) override;
    int GetScanInterval() const { return Interval; }

    // The family's own operations.
    virtual void CopySettingsFrom(const CSmartDaq& other);
    virtual void GetAllowedKinds(int moduleType, int channelNumber, std::vector<std::string>& kinds, bool clear);
    virtual bool ReadAck(int* code, int* detail);
    virtual bool ReadMathSettings();
    virtual bool SendComSettings();
    virtual bool ReadComSettings();
    virtual bool ReadSettingsBack(int index);
    // The one data line of a query's answer.
    virtual bool ReadQueryLine(std::string& out);
    // Entries from start on (below end) equal to the entry, up to the first that is not.
    int CountEqualMathChannels(int end, int start, const MathChannelEntry& entry) const;
    int CountEqualComChannels(int end, int start, const ComChannelEntry& entry) const;
    // The range commands of a window of the records into RangeCommandList;
    // false when a record holds a text that would change a command.
    bool BuildRangeCommands(int first, int count);
    const std::vector<std::string>& GetRangeCommandList() const { return m_context->RangeCommandList; }
    // Reads one record of the size from the line into the scan: the entries
    // stored, or -1.
    virtual int DecodeFifoRecords(CompactScan& scan, int recordSize);
    virtual int ReadFifoWithRetry();
    virtual bool ReadStatus(BYTE status[4]);
    // Stops computation and recording where they run; status (may be null)
    // gets the status word read before.
    virtual bool SetMathRecordMode(BYTE* status);
    virtual int ReadFifoData();
    virtual int ReadCurrentData(LOGGER_SAMPLE& sample);
    virtual void BuildRangeTables();
    virtual bool OpenLine();
    virtual void CloseLine();
    virtual int Send(const std::string& text);
    virtual int ReceiveBytes(char* buffer, int count);
    // The line without its line end; -1 when none came.
    virtual int ReceiveLine(std::string& line, int size);
    virtual void GetMathTable(MathChannelTable& table);
    virtual void SetMathTable(const MathChannelTable& table);
    virtual void RebuildCalcChannels();
    virtual void RebuildComChannels();
    // The math and communication channels the unit reports; -1 when not
    // connected or when its channel list cannot be read.
    virtual int SetChannelCapacities();
    virtual void GetComTable(ComChannelTable& table);
    virtual void SetComTable(const ComChannelTable& table);
    virtual int MapChannelNumber(int number);
    virtual int ReadChannelList(CSmartDaqChannelInfo& list);
    virtual std::string GetUserName();
    virtual void SetUserName(const std::string& name);
    virtual std::string GetUserId();
    virtual void SetUserId(const std::string& id);
    virtual std::string GetPassword();
    virtual void SetPassword(const std::string& password);
    virtual int GetCalcChannelCount();
    virtual int GetComChannelCount();
    virtual void SetTagSync(int on);
    virtual int GetTagSync();
    virtual std::string FindRangeName(const std::string& mode, const std::string& commandText);
    virtual bool SendCommand(const std::string& command, std::vector<std::string>& lines);
    virtual bool Login();
    virtual int QueryProductInfo(CSmartDaqDevInf& product);
    virtual int QueryBasicSpec(CSmartDaqDevCod& spec);
    virtual int QueryOptions(CSmartDaqDevOpt& options);

    static std::string ToUtf8(const std::string& text);
    static std::string FromUtf8(const std::string& text);

    SmartDacContext& Context() { return *m_context; }
    const SmartDacContext& Context() const { return *m_context; }
    const CSmartDaqDevInf& GetProductInfo() const { return m_context->DevInf; }
    const CSmartDaqDevCod& GetBasicSpec() const { return m_context->DevCod; }
    const CSmartDaqDevOpt& GetOptions() const { return m_context->DevOpt; }
    bool IsLoggedIn() const { return m_context->LoggedIn != 0; }
    const std::string& GetLastCommand() const { return m_context->LastCommand; }
    const BYTE* GetCalcDecimals() const { return m_context->CalcDecimals; }
    const BYTE* GetComDecimals() const { return m_context->ComDecimals; }
    INT64 GetFifoReadPos() const { return m_context->FifoReadPos; }
    void SetFifoReadPos(INT64 position) { m_context->FifoReadPos = position; }
    std::size_t GetFifoScanCount() const { return m_context->FifoScans.size(); }
    // The first and last channel of every data request.
    std::string FirstChannelText() const;
    std::string LastChannelText() const;
    SmartDacFifo::RequestedChannel FirstChannel() const;
    SmartDacFifo::RequestedChannel LastChannel() const;

protected:
    CSmartDaqRangeInfo* Record(int channel);
    const CSmartDaqRangeInfo* Record(int channel) const;
    bool IsMathChannel(int channel) const;
    bool IsComChannel(int channel) const;
    static bool IsSimulation();
    static bool IsTracing();
    static void Trace(const std::string& text);
    // Numbers the channels of the modules of units 0 to lastUnit.
    void NumberModuleChannels(int lastUnit, bool analogueOutputs, bool stampKinds);
    int ScanChannels() const { return ChannelMax + CalcChannelMax + ComChannelMax; }
    // Reads one record of the size from the line: false when it did not come whole.
    bool ReceiveRecord(std::string& bytes, int recordSize);

private:
    using SameFields = bool (*)(const CSmartDaqRangeInfo&, const CSmartDaqRangeInfo&);
    using PassLine = std::function<std::string(int index, int run, const std::string& label)>;
    // How a pass treats measuring, math and communication records.
    struct PassRule {
        bool Used = false;
        SameFields Same = nullptr; // null: no runs
    };
    // The range limits of the record whose channel is the delta channel, and whether that
    // record is a voltage range; FALSE when the record has no delta reference.
    BOOL GetDeltaReference(const CRangeInfo& record, double& lower, double& upper, bool& volt);
    int LabelNumber(int index) const;
    int RecordGroup(int index) const;
    // The table entry of a math or communication record; -1 when not valid.
    int EntryOf(int index) const;
    int RunLength(int index, int end, SameFields same) const;
    std::string RunLabel(int index, int n) const;
    bool RefuseUnsendable(int first, int end);
    void AddRangeCommand(const std::string& line);
    void AddPass(int first, int end, const PassRule (&rules)[3], const PassLine& line);
    std::string MathRecordLine(int index);
    std::string ComRecordLine(int index, int n, const std::string& label);
    bool SendRangeCommands(DriverProgress& progress);
    bool SendRangeEntry(const std::string& entry);
    bool SendSettingLines(const std::vector<std::string>& lines, DriverProgress& progress);
    bool RefuseLine(const std::string& line);
    bool QueryLine(const std::string& query, std::string& line);
    bool QueryAlarms(const std::string& query, CSmartDaqRangeInfo& record, bool communication, bool hysteresis);
    bool ReadChannelBack(int index);
    bool ReadMeasuringBack(CSmartDaqRangeInfo& record);
    bool ReadRangeBack(CSmartDaqRangeInfo& record);
    bool ReadMathBack(CSmartDaqRangeInfo& record, int entry);
    bool ReadComBack(CSmartDaqRangeInfo& record, int entry);
    bool FailQuery(const std::string& query);
    bool FailOpen();
    // 0 with the reply lines, 1 for a disabled unit, 2 for one not connected, -1 on failure.
    int StartQuery(const char* command, std::vector<std::string>& lines);
    bool FailList(int code, const std::string& command);
    int NextChannelRecord(int offset);
    void TraceReceived(const std::string& line);
    // The reply to what was just sent (or the greeting of a new line) may
    // take a few line time-outs from now.
    void StartReply();
    // One line byte by byte within the reply's deadline; false when a byte
    // did not come or the deadline passed.
    bool ReadReplyLine(std::string& line, int size);
    bool ReceiveReplyByte(char& byte, DWORD remainingMs);
    void LogLongReply(const std::string& command, std::size_t limit);
    // The next line of a table reply of which taken lines came; false when it
    // did not come or the table would grow past its limit.
    bool ReceiveTableLine(const char* command, std::size_t taken, std::size_t limit, std::string& line);
    // The records the instrument file holds: the three counts, at most all.
    int StoredRecordCount() const;
    void KeepChannelsAfterInputsInRecords();
    // A command answered only after a long unit operation.
    bool RunLongCommand(const std::string& command);
    int ReadBalanceReply();
    bool SendAndAcknowledge(const std::string& command, int* code = nullptr);
    int ReadBlockHead(SmartDacFifo::DataHead& head);
    bool IsPositionHead(const unsigned char* head);
    bool SetScanInterval(const std::string& setting, BYTE stopped[4], bool& didStop);
    bool WaitUntilStopped(const char* query);
    bool IsOutputRecord(const CSmartDaqRangeInfo& record) const;
    bool IsAlarmSendable(const CSmartDaqRangeInfo& record) const;
    void RetryAfterFailure(bool reconnect);

    std::unique_ptr<SmartDacContext> m_context;
};

// The factory of the kind-18 device type.
CV4Logger* CreateSmartDaqDriver();
