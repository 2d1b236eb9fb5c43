#pragma once
// The driver of a WT power meter (kind 12): the glue between the driver
// base's sequences and the meter, reached only through the instrument
// library over USB, Ethernet, GPIB or RS-232. Command and reply texts are
// WtProtocol's, the driver's own state WtSeriesContext's.

#include "acquisition/engine/CV4Logger.h"
#include "acquisition/engine/DeviceLocks.h"
#include "drivers/wt/DeviceLockGuard.h"
#include "drivers/wt/WtModels.h"
#include "drivers/wt/WtProtocol.h"
#include "drivers/wt/WtSeriesContext.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

class CWtSeries : public CV4Logger {
public:
    static constexpr int kIdentityBuffer = 256;

    CWtSeries();
    // A connection left half-open is finished; an open one is the owner's to close.
    ~CWtSeries() override;

    // Another WT driver's whole configuration; the base part of any other.
    void CopyFrom(const CV4Logger& other) override;
    bool Open() override;
    void Close() override;
    std::string GetModelName() override;
    void LoadSettings() override;
    void SaveSettings() override;
    void SetModuleIntervals(int interval) override;
    int GetMinimumInterval() override;
    int GetChannelKind(int channel) override;
    void SetClock(int first, int second) override;
    bool ShowSegment(int tens, int units) override;
    // -1 detached or closed; else the channels in use, their decimals written out.
    int CheckChannels(int* decimals) override;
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
    void SetChannelAlarm(int channel, int level, int kind, double value, double hysteresis) override;
    int GetChannelNumber(int channel) override;
    // The channel number, three digits.
    std::string GetChannelLabel(int channel) override;
    CRangeInfo* GetRangeInfo(int channel) override;
    void SetRangeInfo(int channel, const CRangeInfo& record) override;
    // A WT record whole, another its base part; the channel keeps its number.
    void AssignRangeInfo(int channel, const CRangeInfo& record) override;
    // The last record in use is lost.
    void InsertChannel(int index) override;
    void RemoveChannel(int index) override;
    // The function's limits and decimals (-1000, 1000, 4 for none) by its display text or key.
    bool GetRangeLimits(
        const std::string& mode, const std::string& range, double& lower, double& upper, int& decimals) override;
    int GetRangeList(const std::string& mode, std::vector<std::string>& names) override;
    // The unit of the function named by display text or key.
    std::string GetRangeUnit(const std::string& mode, const std::string& range) override;
    CRangeInfo* CreateRangeInfo() override;
    void DeleteRangeInfo(CRangeInfo* record) override;
    // A channel-list row into the record; a refused row leaves it as it was.
    bool CheckChannelSettings(CRangeInfo* record, int firstColumn, const std::vector<std::string>& fields,
        const std::vector<std::string>& relayChoices, const std::vector<int>& columnKeys) override;
    void GetValueTypes(std::vector<int>& types, const CRangeInfo* record) override;
    double GetDisplayMin(int kind, const CRangeInfo& record) override;
    double GetDisplayMax(int kind, const CRangeInfo& record) override;

    // "*CLS" with the held id; the caller holds the device lock.
    void ClearStatus() override;
    std::string GetConnectionText() override;

    // The one WT channel page; a channel without a record gives no page.
    CChannelSetChildDialog* CreateChannelPage(int channel, win::CWnd* parent, int top) override;
    bool StoreChannelPage() override;
    void CancelChannelPage() override;
    void DestroyChannelPage() override;

    // The measurement on the meter: preparation, items, scans and commands.
    int SendInit(int mode) override;
    bool PrepareMeasurement() override;
    int StartFifo() override;
    int StopFifo() override;
    bool SendRangeInfo(int channel) override;
    bool ReceiveRangeInfo(int channel) override;
    int PopSample(LOGGER_SAMPLE& sample) override;
    int ReadSample(LOGGER_SAMPLE& sample) override;
    int FetchFifo() override;
    bool AlarmAck() override;
    // At most five queued texts a cycle, taken out before any is sent.
    bool ExecuteCommands() override;

    // One member per model family; a running integrator leaves the meter's
    // settings as they are and is no failure.
    virtual bool SendMeasureSettingsWt200();
    virtual bool SendMeasureSettingsWt300();
    virtual bool SendMeasureSettingsWt500();
    virtual bool SendMeasureSettingsWt1600();
    virtual bool SendMeasureSettingsWt1800();
    virtual bool SendMeasureSettingsWt3000();
    virtual bool SendDataFormatWt200();
    virtual bool SendDataFormatWt300();
    virtual bool SendDataFormatWt500();
    virtual bool SendDataFormatWt1600();
    virtual bool SendDataFormatWt1800();
    virtual bool SendDataFormatWt3000();
    // A model of no family answers true and leaves busy as it was.
    virtual bool GetIntegratorBusy(bool& busy);
    virtual bool GetIntegratorBusyWt200(bool& busy);
    virtual bool GetIntegratorBusyWt300(bool& busy);
    virtual bool GetIntegratorBusyWt500(bool& busy);
    virtual bool GetIntegratorBusyWt1600(bool& busy);
    virtual bool GetIntegratorBusyWt1800(bool& busy);
    virtual bool GetIntegratorBusyWt3000(bool& busy);
    virtual bool IntegratorReset();
    virtual bool IntegratorResetWt200();
    virtual bool IntegratorResetWt300();
    virtual bool IntegratorResetWt500();
    virtual bool IntegratorResetWt1600();
    virtual bool IntegratorResetWt1800();
    virtual bool IntegratorResetWt3000();
    virtual bool ResetIntegratorIfSetWt200();
    virtual bool ResetIntegratorIfSetWt300();
    virtual bool ResetIntegratorIfSetWt500();
    virtual bool ResetIntegratorIfSetWt1600();
    virtual bool ResetIntegratorIfSetWt1800();
    virtual bool ResetIntegratorIfSetWt3000();
    virtual bool IntegratorStart();
    virtual bool IntegratorStartWt200();
    virtual bool IntegratorStartWt300();
    virtual bool IntegratorStartWt500();
    virtual bool IntegratorStartWt1600();
    virtual bool IntegratorStartWt1800();
    virtual bool IntegratorStartWt3000();
    virtual bool StartIntegratorIfSetWt200();
    virtual bool StartIntegratorIfSetWt300();
    virtual bool StartIntegratorIfSetWt500();
    virtual bool StartIntegratorIfSetWt1600();
    virtual bool StartIntegratorIfSetWt1800();
    virtual bool StartIntegratorIfSetWt3000();
    virtual bool IntegratorStop();
    virtual bool IntegratorStopWt200();
    virtual bool IntegratorStopWt300();
    virtual bool IntegratorStopWt500();
    virtual bool IntegratorStopWt1600();
    virtual bool IntegratorStopWt1800();
    virtual bool IntegratorStopWt3000();
    virtual bool SendItemSettingsWt200(int item);
    virtual bool SendItemSettingsWt300(int item);
    virtual bool SendItemSettingsWt500(int item);
    virtual bool SendItemSettingsWt1600(int item);
    virtual bool SendItemSettingsWt1800(int item);
    virtual bool SendItemSettingsWt3000(int item);
    virtual bool ReceiveItemSettingsWt200(int item);
    virtual bool ReceiveItemSettingsWt300(int item);
    virtual bool ReceiveItemSettingsWt500(int item);
    virtual bool ReceiveItemSettingsWt1600(int item);
    virtual bool ReceiveItemSettingsWt1800(int item);
    virtual bool ReceiveItemSettingsWt3000(int item);
    // 1 a scan read, 0 none this time, -1 a failure.
    virtual int ReadScanMeasureBinary(LOGGER_SAMPLE& sample);
    virtual int ReadScanNormalText(LOGGER_SAMPLE& sample);
    virtual int ReadScanWhenUpdated(LOGGER_SAMPLE& sample);
    virtual int ReadScanNumericBinary(LOGGER_SAMPLE& sample);
    // The settings dialog's send: data format and measurement settings.
    virtual bool SendSettingsToMeter();
    // The meter's model, inputs and options, then its present settings; the
    // connection must be open.
    virtual bool Identify();
    // The meter's present input settings by family; the device lock not held.
    virtual bool ReadSettingsWt200();
    virtual bool ReadSettingsWt300();
    virtual bool ReadSettingsWt500();
    virtual bool ReadSettingsWt1600();
    virtual bool ReadSettingsWt1800();
    virtual bool ReadSettingsWt3000();

    // The meter primitives; the caller holds the device lock. A detached unit
    // succeeds without traffic, one not connected fails with -1.
    // 0, -1, or with the check on the meter's error number.
    virtual int Send(const std::string& command, bool withoutCheck = false);
    // The meter's error number; 0 none, -1 when no error reply was read.
    virtual int ReadErrorQueue();
    // The reply without its terminator.
    virtual int Receive(char* buffer, int size);
    virtual int Query(const std::string& command, char* buffer, int size);
    // The data bytes received as host floats; 0 detached, -1 on failure.
    virtual int ReceiveBlock(char* buffer, int size);
    virtual int ReadCondition(int& value);
    virtual bool SetRemote(bool on);

    // The motor and harmonics settings on the meter. Each takes the device
    // lock itself; off in its record, it succeeds without traffic.
    virtual BOOL SendWt1600MotorSettings(bool unitsOnly);
    virtual BOOL ReadWt1600MotorSettings();
    virtual BOOL SendWt1800MotorSettings(bool unitsOnly);
    virtual BOOL ReadWt1800MotorSettings();
    // Kind 1 torque, any other speed.
    virtual BOOL CalculateMotorLinearScale(int kind);
    virtual BOOL ClearElectricalAngleCorrection();
    virtual BOOL AutoEnterElectricalAngleCorrection();
    // The out values are written only when every query succeeded.
    virtual BOOL ReadMotorLinearScale(int kind, double& a, double& b, double& p1x, double& p1y, double& p2x, double& p2y);
    virtual BOOL SendMotorLinearScale(int kind, double a, double b, double p1x, double p1y, double p2x, double p2y);
    virtual BOOL ReadElectricalAngle(int& enabled, double& correction, int& target);
    virtual BOOL SendElectricalAngle(int enabled, double correction, int target);
    virtual bool SendHarmonicsSettings();
    virtual bool ReadHarmonicsSettings();

    CWt1800MotorInfo& GetMotorInfo() { return m_context->Motor; }
    bool IsMotorEnabled() const { return m_context->Motor.Enable != 0; }
    void SetMotorEnabled(bool on) { m_context->Motor.Enable = on ? 1 : 0; }
    CWt1800HarmInfo& GetHarmInfo() { return m_context->Harmonics; }

    BYTE GetMtrEnableWT1600() const { return m_context->MtrEnableWT1600; }
    void SetMtrEnableWT1600(BYTE on) { m_context->MtrEnableWT1600 = on; }
    int GetMtrLflt() const { return m_context->MtrLflt; }
    void SetMtrLflt(int filter) { m_context->MtrLflt = filter; }
    double GetMtrPmScal() const { return m_context->MtrPmScal; }
    void SetMtrPmScal(double scaling) { m_context->MtrPmScal = scaling; }
    std::string GetMtrPmUnit() const { return m_context->MtrPmUnit; }
    void SetMtrPmUnit(const std::string& unit) { m_context->MtrPmUnit = unit; }
    int GetMtrPole() const { return m_context->MtrPole; }
    void SetMtrPole(int poles) { m_context->MtrPole = poles; }
    double GetMtrSpePran() const { return m_context->MtrSpePran; }
    void SetMtrSpePran(double upper) { m_context->MtrSpePran = upper; }
    int GetMtrSpePuls() const { return m_context->MtrSpePuls; }
    void SetMtrSpePuls(int pulses) { m_context->MtrSpePuls = pulses; }
    int GetMtrSpeRang() const { return m_context->MtrSpeRang; }
    void SetMtrSpeRang(int range) { m_context->MtrSpeRang = range; }
    double GetMtrSpeScal() const { return m_context->MtrSpeScal; }
    void SetMtrSpeScal(double scaling) { m_context->MtrSpeScal = scaling; }
    int GetMtrSpeType() const { return m_context->MtrSpeType; }
    void SetMtrSpeType(int type) { m_context->MtrSpeType = type; }
    std::string GetMtrSpeUnit() const { return m_context->MtrSpeUnit; }
    void SetMtrSpeUnit(const std::string& unit) { m_context->MtrSpeUnit = unit; }
    int GetMtrSsp() const { return m_context->MtrSsp; }
    void SetMtrSsp(int source) { m_context->MtrSsp = source; }
    int GetMtrSync() const { return m_context->MtrSync; }
    void SetMtrSync(int source) { m_context->MtrSync = source; }
    int GetMtrTorqRang() const { return m_context->MtrTorqRang; }
    void SetMtrTorqRang(int range) { m_context->MtrTorqRang = range; }
    double GetMtrTorqScal() const { return m_context->MtrTorqScal; }
    void SetMtrTorqScal(double scaling) { m_context->MtrTorqScal = scaling; }
    std::string GetMtrTorqUnit() const { return m_context->MtrTorqUnit; }
    void SetMtrTorqUnit(const std::string& unit) { m_context->MtrTorqUnit = unit; }

    virtual void Assign(const CWtSeries& other);
    // The settings, all channel and option records; never the run-time state.
    virtual void CopyWtSettings(const CWtSeries& other);

    // Settings in their stored form (the meter's text) or, with display, as
    // the dialogs show them; see the look-ups below.
    std::string GetEquipment() const { return m_context->Equipment; }
    void SetEquipment(const std::string& model) { m_context->Equipment = model; }
    int GetNumOfElement() const { return m_context->NumOfElement; }
    void SetNumOfElement(int count) { m_context->NumOfElement = count; }
    std::string GetScalingVtRatio(int element);
    void SetScalingVtRatio(int element, const std::string& ratio);
    std::string GetScalingCtRatio(int element);
    void SetScalingCtRatio(int element, const std::string& ratio);
    std::string GetScalingSfRatio(int element);
    void SetScalingSfRatio(int element, const std::string& ratio);
    bool GetClearIntegrator() const { return m_context->ClearIntegrator != 0; }
    void SetClearIntegrator(bool on) { m_context->ClearIntegrator = on ? 1 : 0; }
    bool GetStartIntegrator() const { return m_context->StartIntegrator != 0; }
    void SetStartIntegrator(bool on) { m_context->StartIntegrator = on ? 1 : 0; }

    std::string GetUpdateRate(bool display);
    void SetUpdateRate(const std::string& text, bool display);
    // The first update rate of the model, "100MS" without one.
    void ResetUpdateRate();
    std::string GetCrestFactor(bool display);
    void SetCrestFactor(const std::string& text, bool display);
    std::string GetWiring(bool display);
    void SetWiring(const std::string& text, bool display);
    std::string GetElementModel(int element, bool display);
    void SetElementModel(int element, const std::string& text, bool display);
    std::string GetVoltageRange(int element, bool display);
    void SetVoltageRange(int element, const std::string& text, bool display);
    std::string GetCurrentRange(int element, bool display);
    void SetCurrentRange(int element, const std::string& text, bool display);
    // Stored "0" or "1"; shown "OFF" or "ON".
    std::string GetScalingFlag(int element, bool display);
    void SetScalingFlag(int element, const std::string& text, bool display);
    std::string GetLineFilter(int element, bool display);
    void SetLineFilter(int element, const std::string& text, bool display);
    std::string GetFreqFilter(int element, bool display);
    void SetFreqFilter(int element, const std::string& text, bool display);
    std::string GetVoltMode(int element, bool display);
    void SetVoltMode(int element, const std::string& text, bool display);
    std::string GetCurrMode(int element, bool display);
    void SetCurrMode(int element, const std::string& text, bool display);
    std::string GetIntegCurrMode(int element, bool display);
    void SetIntegCurrMode(int element, const std::string& text, bool display);
    // Interval in milliseconds as text, or its display text.
    std::string GetIntervalSetting(bool display);
    void SetIntervalSetting(const std::string& text, bool display);

    // Choice lists, the caller's list cleared first, selected afresh by the
    // model and the settings that key them.
    void GetModelNames(std::vector<std::string>& names);
    void GetUpdateRateTexts(std::vector<std::string>& texts);
    void GetUpdateRateList(WtTableList& list);
    void GetElementModelTexts(std::vector<std::string>& texts);
    void GetElementModelList(WtTableList& list);
    void GetCrestFactorTexts(std::vector<std::string>& texts);
    void GetCrestFactorList(WtTableList& list);
    void GetWiringTexts(std::vector<std::string>& texts);
    void GetWiringList(WtTableList& list);
    void GetVoltageRangeTexts(std::vector<std::string>& texts);
    void GetVoltageRangeList(WtTableList& list);
    void GetCurrentRangeTexts(int element, std::vector<std::string>& texts);
    void GetCurrentRangeList(int element, WtTableList& list);
    void GetLineFilterTexts(std::vector<std::string>& texts);
    void GetLineFilterList(WtTableList& list);
    void GetFreqFilterTexts(std::vector<std::string>& texts);
    void GetFreqFilterList(WtTableList& list);
    void GetVoltModeTexts(std::vector<std::string>& texts);
    void GetVoltModeList(WtTableList& list);
    void GetCurrModeTexts(std::vector<std::string>& texts);
    void GetCurrModeList(WtTableList& list);
    void GetIntegCurrModeTexts(std::vector<std::string>& texts);
    void GetIntegCurrModeList(WtTableList& list);
    void GetElementTexts(std::vector<std::string>& texts);
    void GetElementList(WtTableList& list);
    void GetOrderTexts(std::vector<std::string>& texts);
    void GetOrderList(WtTableList& list);
    void GetIntervalTexts(std::vector<std::string>& texts);
    void GetIntervalList(WtTableList& list);

    // Exact look-ups, case-sensitive: key to display text and back; empty when none.
    std::string GetUpdateRateText(const std::string& key);
    std::string GetUpdateRateKey(const std::string& text);
    std::string GetCrestFactorText(const std::string& key);
    std::string GetCrestFactorKey(const std::string& text);
    std::string GetElementModelText(const std::string& key);
    std::string GetElementModelKey(const std::string& text);
    std::string GetWiringText(const std::string& key);
    std::string GetWiringKey(const std::string& text);
    std::string GetVoltageRangeKey(const std::string& text);
    std::string GetCurrentRangeKey(const std::string& text, int element);
    std::string GetLineFilterKey(const std::string& text);
    std::string GetFreqFilterKey(const std::string& text);
    std::string GetVoltModeText(const std::string& key);
    std::string GetVoltModeKey(const std::string& text);
    std::string GetCurrModeText(const std::string& key);
    std::string GetCurrModeKey(const std::string& text);
    std::string GetIntegCurrModeText(const std::string& key);
    std::string GetIntegCurrModeKey(const std::string& text);
    std::string GetElementText(const std::string& key);
    std::string GetElementKey(const std::string& text);
    std::string GetOrderText(const std::string& key);
    std::string GetOrderKey(const std::string& text);
    std::string GetIntervalText(const std::string& key);
    std::string GetIntervalKey(const std::string& text);
    // By number, within 0.001 of a key's number: "Auto" or empty when none.
    std::string FindVoltageRangeText(double value);
    std::string FindCurrentRangeText(double value, int element);
    // The key exactly, else by number; empty when neither.
    std::string FindLineFilterText(const std::string& text);
    std::string FindFreqFilterText(const std::string& text);
    static bool IsWithinTolerance(double value, double reference, double tolerance);

    // The model's functions as its motor and harmonics options shape them.
    void GetFunctionList(WtTableList& list);
    void GetFunctionTexts(std::vector<std::string>& texts);
    std::string GetFunctionText(const std::string& key);
    std::string GetFunctionKey(const std::string& text);
    bool FunctionHasElement(const std::string& name, bool byDisplay);
    bool FunctionHasOrder(const std::string& name, bool byDisplay);
    void GetUnitPrefixTexts(std::vector<std::string>& texts);
    std::string GetUnitPrefixText(const std::string& key);
    std::string GetUnitPrefixKey(const std::string& text);
    // 1.0 for a prefix the list lacks.
    double GetUnitPrefixFactor(const std::string& name, bool byDisplay);
    void GetNumOfItemChoices(std::vector<std::string>& texts);
    int GetMaxNumOfItem();
    void GetNumOfElementChoices(std::vector<std::string>& texts);
    int GetMaxNumOfElement();

    int GetNumOfItem() const { return m_context->NumOfItem; }
    // The channels in use too; kept within the records.
    void SetNumOfItem(int count);

    int GetCommType() const { return m_context->CommType; }
    void SetCommType(int type) { m_context->CommType = type; }
    std::string GetUsbSerial() const { return m_context->UsbSerial; }
    void SetUsbSerial(const std::string& serial) { m_context->UsbSerial = serial; }
    int GetGpibAddress() const { return m_context->GpibAddress; }
    void SetGpibAddress(int address) { m_context->GpibAddress = address; }
    int GetComPort() const { return m_context->ComPort; }
    void SetComPort(int port) { m_context->ComPort = port; }
    int GetComBaudRate() const { return m_context->ComBaudRate; }
    void SetComBaudRate(int code) { m_context->ComBaudRate = code; }
    int GetComFormat() const { return m_context->ComFormat; }
    void SetComFormat(int code) { m_context->ComFormat = code; }
    int GetComHandshake() const { return m_context->ComHandshake; }
    void SetComHandshake(int code) { m_context->ComHandshake = code; }
    std::string GetEtherUserName() const { return m_context->EtherUserName; }
    void SetEtherUserName(const std::string& name) { m_context->EtherUserName = name; }
    std::string GetEtherPassword() const { return m_context->EtherPassword; }
    void SetEtherPassword(const std::string& password) { m_context->EtherPassword = password; }

    // The wiring element groups (the tables' builder, for the dialogs).
    void EnumerateWiringCombinations(std::vector<std::vector<int>>& combinations, int remaining, std::vector<int> prefix);
    void BuildElementGroupTable(WtTableList& list, int elements);
    // The sum groups a wiring forms on the model; its kinds compared without case.
    int CountSigmaGroups(const std::string& wiring);
    int CountWiringSigmaGroups();

    // The library's encoded form of a USB serial; empty when it fails.
    std::string EncodeUsbSerial(const std::string& serial);
    // GpibBusLock for a unit on GPIB, else none.
    DeviceLock* BusLock() const;

    WtSeriesContext& Context() { return *m_context; }
    const WtSeriesContext& Context() const { return *m_context; }

private:
    struct Address {
        int wire = 0;
        std::string text;
        std::string traced;
    };

    bool ChooseAddress(Address& address);
    // Sets the library's last error and the error text of the failed call.
    void FailCall(const char* call);
    // A failed step of Open after the library call: the device id is given up.
    bool FailOpen();
    void FinishDevice();
    // The channel's record; null outside the records.
    CWtSeriesRangeInfo* Record(int channel);
    bool ApplyRowField(CWtSeriesRangeInfo& record, int kind, const std::string& text, double alarms[]);
    bool ApplyItem(CWtSeriesRangeInfo& record, const std::string& text);
    void ApplyLimit(CWtSeriesRangeInfo& record, const std::string& text, bool upper);
    // The element's entry of an element array; null outside the six.
    std::string* ElementText(WtSeriesContext::ElementTexts& texts, int element);
    void SaveBasicKeys();
    // The count a key holds, within 0 to most; one outside is logged.
    int LoadCount(const char* key, int missing, int most);
    void LoadBasicKeys();
    void SaveElements();
    void LoadElements();
    void SaveChannel(int channel);
    void LoadChannel(int channel, bool bitPatterns);

    // The frame of a settings exchange: false with the detach message when detached.
    bool RefuseDetached();
    bool SendChecked(const std::string& command);
    bool SendHeaderOff();
    // The header, a blank and the unit's wire form; a unit that would break the line is refused.
    bool SendUnit(const char* header, const std::string& unit);
    bool QueryText(const std::string& command, std::string& reply);
    bool QueryReal(const std::string& command, double& value);
    bool QueryInteger(const std::string& command, int& value);
    // Exactly two fields, else -8 with the command and the reply.
    bool QueryPair(const std::string& command, double& first, double& second);
    bool QueryIntegerPair(const std::string& command, int& first, int& second);
    bool FailFieldCount(const std::string& command, const std::string& reply);
    // A motor input of the WT1800 record: speed or torque.
    struct MotorInput;
    MotorInput SpeedInput();
    MotorInput TorqueInput();
    // Off: true without traffic; detached: refused; else the steps under the device lock.
    BOOL RunExchange(bool on, const std::function<bool(DeviceLockGuard&)>& steps);
    bool SendMotorInput(DeviceLockGuard& guard, const MotorInput& input, bool unitsOnly);
    bool ReadMotorInput(DeviceLockGuard& guard, const MotorInput& input);
    bool SendMotorOutput(bool unitsOnly);
    bool ReadMotorOutput();
    bool SendHarmonicGroup(int group, int pll, int lowest, int highest, int thd);
    bool ReadHarmonicGroup(int group, int& pll, int& lowest, int& highest, int& thd);
    bool SendAngleState(int enabled);

    // The measurement steps shared by the families.
    struct MeasureForm;
    WtModelFamily Family() const;
    bool ResetIntegratorIfSet();
    bool SendDataFormat();
    bool SendMeasureSettings();
    bool StartIntegratorIfSet();
    bool SendItemSettings(int item);
    bool ReceiveItemSettings(int item);
    // The first steps of the integrating families; false in reset when the integrator runs.
    bool SendItemCountWhileReset(bool& reset);
    bool SendCommonSettings();
    bool SendInputRanges(const char* tree, const std::string& suffix, std::size_t index);
    bool SendElementSettings(int element, const MeasureForm& form);
    bool SendMeasureSettingsAs(const MeasureForm& form);
    bool ReadOptionText();
    bool SendInitializedMemory();
    bool SendMotorAndHarmonics(DeviceLockGuard& guard);
    bool SendWt200Items();
    bool SendWt200Scaling();
    bool IsWt100() const;
    // The meter's error number of a re-sent setting, which it refuses while integrating.
    int RunIntegratorTest();
    bool SendAcceptingStopErrors(const std::string& command);
    // -1 failed, 0 nothing ran, 1 stopped.
    int StopIntegratorWt200();
    bool QueryIntegratorState(std::string& state);
    bool ReadItemSettings(int item, bool sigmaSpelledOut);
    // The function's limits, decimals and unit; the doubles the accessors read too.
    void TakeFunctionRange(CWtSeriesRangeInfo& record);
    void LogSettingsLeftWhileIntegrating();
    int ReceiveScanValues(LOGGER_SAMPLE& sample);
    int ReadScanBlock(LOGGER_SAMPLE& sample);
    int FinishScan(LOGGER_SAMPLE& sample, int delivered);
    void RunQueuedCommand(const std::string& command);
    // The model description from the identity; false with the error set when not recognised.
    bool TakeModelIdentity(const WtProtocol::ModelIdentity& identity, const std::string& field);
    // The settings readers' steps.
    struct ElementReadForm;
    bool QueryRatio(const std::string& command, std::string& ratio);
    bool ReadInputRanges(const char* tree, const std::string& suffix, int element);
    bool ReadLineFilter(const std::string& command, int element);
    bool ReadElementSettings(int element, const ElementReadForm& form);
    bool ReadSettingsAs(const ElementReadForm& form);
    bool ReadItemCount();
    bool ReadWt1800Options();
    bool ReadWt200Channels();
    void AddWt200Channel(int& channel, const WtTableEntry& function, const std::string& element);

    std::unique_ptr<WtSeriesContext> m_context;
};

CV4Logger* CreateWtSeries();
