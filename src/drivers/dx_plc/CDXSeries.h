#pragma once
// The driver of DX paperless recorders (kind 13), the DX100/DX200 and the
// DX1000/DX2000 families, over TCP or a serial line. The command texts and
// reply parsing are DXSeriesProtocol's, the fixed tables DXSeriesModels',
// the recorder's state DXSeriesContext's.

#include "acquisition/engine/CV4Logger.h"
#include "acquisition/record/CHeldSample.h"
#include "drivers/dx_plc/DXSearchReply.h"
#include "drivers/dx_plc/DXSeriesFifo.h"
#include "drivers/dx_plc/DXSeriesProtocol.h"

#include <array>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class CDXSeriesRangeInfo;
class DXSeriesLineUse;
class DXSeriesNotice;
struct CalcChannelTable;
struct DXSeriesContext;
struct SettingTexts;

class CDXSeries : public CV4Logger {
public:
    // Told at the connection and in the settings dialog while the stored password cannot be read.
    static constexpr char kUnreadablePasswordText[]
        = "保存されているパスワードを読み込めませんでした。\n設定画面でパスワードを入力し直してください。";

    CDXSeries();
    ~CDXSeries() override;

    // Another DX driver's settings, or the base's of another kind.
    void CopyFrom(const CV4Logger& other) override;
    // The instant reply carries the recorder's stamp of its latest scan.
    bool PolledScanHasOwnTime() const override { return true; }
    void CopySettings(const CDXSeries& other);
    void LoadSettings() override;
    void SaveSettings() override;
    void SetCommSettings(const CCommSettings& settings) override;
    void GetCommSettings(CCommSettings& settings) override;
    bool Open() override;
    void Close() override;
    int GetChannelKind(int channel) override;
    bool PrepareMeasurement() override;
    int StartFifo() override;
    int StopFifo() override;
    int PopSample(LOGGER_SAMPLE& sample) override;
    int ReadSample(LOGGER_SAMPLE& sample) override;
    int CheckChannels(int* values) override;
    // Both halves 0: the current time.
    void SetClock(int low, int high) override;
    int FetchFifo() override;
    // n = a record, or -1 for all records with a progress window.
    bool SendRangeInfo(int channel) override;
    bool ReceiveRangeInfo(int channel) override;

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
    void SetChannelAlarmType(int channel, int level, int kind) override;
    int GetChannelAlarmType(int channel, int level) override;
    void SetChannelAlarmValueRaw(int channel, int level, int value) override;
    int GetChannelAlarmValueRaw(int channel, int level) override;
    void SetChannelAlarmValue(int channel, int level, double value) override;
    double GetChannelAlarmValue(int channel, int level) override;
    void SetChannelAlarmHystRaw(int channel, int level, int value) override;
    int GetChannelAlarmHystRaw(int channel, int level) override;
    void SetChannelAlarmHysteresis(int channel, int level, double value) override;
    double GetChannelAlarmHysteresis(int channel, int level) override;
    void SetChannelAlarmRelay(int channel, int level, const std::string& relay) override;
    std::string GetChannelAlarmRelay(int channel, int level) override;
    void SetChannelAlarmColor(int channel, int level, COLORREF color) override;
    COLORREF GetChannelAlarmColor(int channel, int level) override;

    bool AlarmAck() override;
    void SetChannelAlarm(int channel, int level, int kind, double value, double hysteresis) override;
    void SendAlarmSettings() override;
    // The commands SendAlarmSettings would send, to the standard output.
    void SendChangedAlarms() override;

    int GetChannelNumber(int channel) override;
    std::string GetChannelLabel(int channel) override;
    std::string GetConnectionText() override;
    CRangeInfo* GetRangeInfo(int channel) override;
    void SetRangeInfo(int channel, const CRangeInfo& record) override;
    // Keeps the channel's number and module: all settings of a DX record,
    // the base settings of another family's.
    void AssignRangeInfo(int channel, const CRangeInfo& record) override;
    void InsertChannel(int index) override;
    void RemoveChannel(int index) override;
    bool GetRangeLimits(
        const std::string& mode, const std::string& range, double& lower, double& upper, int& decimals) override;
    int GetRangeList(const std::string& mode, std::vector<std::string>& names) override;
    std::string GetRangeUnit(const std::string& mode, const std::string& range) override;
    CRangeInfo* CreateRangeInfo() override;
    void DeleteRangeInfo(CRangeInfo* record) override;
    // Bit 0 of the filter lists the recorder's internal switches.
    int GetDoChannelList(std::vector<std::string>& names, int filter) override;
    // Every queued text in order, each acknowledged; the list is emptied.
    bool ExecuteCommands() override;
    bool SendSettings() override;
    // The unit settings dialog, with no owner window.
    bool ShowSettingsDialog(int index, int reserved) override;
    bool IsScalableMode(const std::string& mode) override;
    std::string GetAlarmKindText(int kind) override;
    void GetValueTypes(std::vector<int>& types, const CRangeInfo* record) override;
    double GetDisplayMin(int kind, const CRangeInfo& record) override;
    double GetDisplayMax(int kind, const CRangeInfo& record) override;
    void SetModuleIntervals(int interval) override;
    int GetMinimumInterval() override;
    // The row is applied only when all of it passed.
    bool CheckChannelSettings(CRangeInfo* record, int firstColumn, const std::vector<std::string>& fields,
        const std::vector<std::string>& relayChoices, const std::vector<int>& columnKeys) override;
    int GetModeList(int moduleType, std::vector<std::string>& modes) override;
    // One range page and one math page serve every DX driver.
    CChannelSetChildDialog* CreateChannelPage(int channel, win::CWnd* parent, int top) override;
    bool StoreChannelPage() override;
    void CancelChannelPage() override;
    void DestroyChannelPage() override;

    // The family's own operations.
    WORD GetUnitStatus();
    int GetAlarmRHInterval();
    int GetAlarmRLInterval();
    int GetAlarmHold();
    // Kept within 1 to 32.
    void SetAlarmRHInterval(int interval);
    void SetAlarmRLInterval(int interval);
    void SetAlarmHold(int hold);
    int ListRanges(const std::string& mode, std::vector<std::string>& names);
    static std::string UnitTextFromDevice(const std::string& text);
    static std::string UnitTextToDevice(const std::string& text);
    int GetTargetLogger();
    // Indexes outside the model table are refused.
    void SetTargetLogger(int model);
    // ChannelMax after the model, the channels numbered 1, 2, 3 ...
    void ApplyModel();
    void SetUserName(const std::string& name);
    std::string GetUserName();
    void SetUserID(const std::string& id);
    std::string GetUserID();
    // An empty password keeps one that could not be read: only a password entered again replaces it.
    void SetPassword(const std::string& password);
    std::string GetPassword();
    // The instrument file holds a password that could not be read; it must be entered again.
    bool IsPasswordUnreadable() const;
    int GetModelChannels();
    int GetModelMathChannels();
    // The listing's first line beginning with the prefix, from the cache of
    // the last command; "error" when the recorder refused or did not answer.
    std::string QueryLine(const std::string& command, const std::string& prefix);
    bool Query(const std::string& command, std::vector<std::string>& lines);
    void ReadMathDecimals();
    // The recorder's FIFO blocks since the last read, expanded into the queue;
    // the scans the queue holds, 0 without data or -1.
    int ReadFifoBlock(std::deque<CHeldSample>& queue);

    // The line by CommType: 0 TCP, 1 serial port, any other value a line
    // that takes everything and gives nothing.
    void WakeReader() override;
    bool OpenLine();
    void CloseLine();
    int SendText(const std::string& text);
    int ReadBytes(char* buffer, int count);
    // One line without its line end; its length or -1.
    int ReadLine(std::string& line, int maximum);
    bool ReadAck();
    std::string RangeNameFromCommand(const std::string& mode, const std::string& command);
    static std::string GetErrorMessage(std::string reply);
    static std::string LookupErrorText(int code);
    bool LoginHandshake();

    // The unit-wide settings, the setting mode and the math channels.
    bool QueryModel();
    bool ReadUnitSettings();
    bool WriteUnitSettings();
    bool EnterSettingMode();
    bool SendCalcSettings(int unused);
    bool ReceiveCalcSettings(int count);
    bool GetUnitState(int& first, int& second, int& third);
    bool SetUnitModes(int measure, int math, int record);
    void SetSettingTexts(const SettingTexts& texts);
    void GetSettingTexts(SettingTexts& texts);

    // The recorders that answer a broadcast on the local network; 0 once the
    // answers stopped for the wait, negative with the error fields set.
    int SearchUnits(std::vector<DXSearchReply>& replies);
    static void ParseSearchReply(DXSearchReply& reply, const std::string& text);
    // Where the search asks and how long it waits for an answer.
    void SetSearchTarget(const std::string& address, int port, int waitMs);

    // The channel settings on the recorder.
    bool SendMathChannel(int math, CDXSeriesRangeInfo& record);
    bool ReceiveChannel(int channel);
    bool ParseRangeReply(CDXSeriesRangeInfo& record, const std::vector<std::string>& fields);
    void SetCalcEnable(bool on);
    void SetCalcTable(const CalcChannelTable& table);
    void GetCalcTable(CalcChannelTable& table);
    void RebuildMathChannels();

    DXSeriesContext& Context() { return *m_context; }
    const DXSeriesContext& Context() const { return *m_context; }

private:
    CDXSeriesRangeInfo* Record(int channel);
    int Transmit(const std::string& text, const std::string& traced);
    bool ReadListing(std::vector<std::string>& lines, const std::string* prefix, std::string* found);
    bool StartListing(const std::string& command);
    int ReadSerialStatus();
    bool LoginOverSerial();
    bool AnswerPrompt(DXSeriesProtocol::LoginAnswer answer);
    void ResetConnectionState();
    void ReadMathChannels();
    void StoreMathDecimals(const std::vector<DXSeriesProtocol::MathChannelLine>& channels);
    void ReadRunStatus();
    void SetError(int code, const std::string& message);
    // The read's count, or -1 when it failed or the reply is spent.
    int ReadWithinReply(bool line, const std::function<int()>& read);
    int FailRead();
    std::string ChannelSpan();
    int RecordCount() const;
    void FillDisabledScan(LOGGER_SAMPLE& sample);
    // The head of a data block answer; false, with the error code set, when none came.
    bool ReadBlockHead(DXSeriesFifo::BlockHead& head);
    bool ReadBlock(int size, DXSeriesFifo::Block& block);
    void ReadUnitStatus();
    int SkippedChannels();
    // The four levels' "SA" commands of a channel joined by ";"; empty for a
    // math channel the recorder does not have, when it is to be sent.
    std::string ComposeAlarms(int channel, bool withOn);

    // Sent and acknowledged; a failed send is a line error.
    bool SendAcked(const std::string& command);
    bool SendAcked(const std::string& command, DXSeriesNotice& notice);
    bool RefuseText(const std::string& message);
    void NumberChannels();
    // 30 or 100: the recorder's math channels counted from 0.
    int MathBase() const;
    bool ReadTextSettings(DXSeriesNotice& notice);
    bool ReadSmallModelSettings(DXSeriesNotice& notice);
    bool ReadLargeModelSettings(DXSeriesNotice& notice);
    bool ReadChannelTexts(const char* command, std::array<std::string, 60>& texts);
    // The data line of a one-line setting query.
    bool ReadSettingLine(const std::string& command, std::string& data);
    bool CheckUnitTexts();
    bool WriteTexts(DXSeriesNotice& notice);
    bool ModeCommand(const std::string& command, const char* label);
    bool CheckChannelTexts(int first, int end);
    bool SendMeasuringChannel(int channel);
    bool ReceiveMeasuringChannel(CDXSeriesRangeInfo& record);
    bool ReceiveMathChannel(int math, CDXSeriesRangeInfo& record);
    // The first line of a query: "EA", else the recorder's error.
    bool StartChannelQuery(const std::string& command, int shownChannel);
    bool ReadChannelLine(std::string& line, int shownChannel);
    bool ReadAlarmListing(CDXSeriesRangeInfo& record, int shownChannel, bool mathChannel, bool voltageRule);
    bool ReadDelay(CDXSeriesRangeInfo& record, int shownChannel);
    bool ReadFilter(CDXSeriesRangeInfo& record, int shownChannel);
    bool FailChannel(int code, int shownChannel, const std::string& text);
    // The query's lines up to "EN", each given to take; a lost line closes
    // the line whoever opened it.
    bool ReadWholeListing(
        DXSeriesLineUse& use, const char* command, const std::function<void(const std::string&)>& take);
    bool ReadChannelListing(int shownChannel, const std::function<void(const std::string&)>& take);
    bool ReadMathListing(DXSeriesLineUse& line);
    bool ReadConstantListing(DXSeriesLineUse& line);
    void KeepCountsInRecords();
    int FailSearch(int code, const std::string& message, int result);

    std::unique_ptr<DXSeriesContext> m_context;
};

CV4Logger* CreateDxDriver();
