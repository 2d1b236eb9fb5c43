#pragma once
// The driver of MP-series programmable controllers (kind 16) over Extended
// MEMOBUS register reads on TCP: a block of MW registers and a block of MB
// bits read once a scan as channels, words first. It writes nothing to the
// controller.

#include "acquisition/engine/CV4Logger.h"
#include "drivers/common/RecordAlarmAccessors.h"
#include "drivers/dx_plc/CPMPPlcContext.h"
#include "drivers/dx_plc/ControllerDriver.h"

#include <memory>
#include <string>
#include <vector>

class CCPMPPlc : public ControllerDriver<CCPMPPlc, CPMPPlcRangeInfo, RecordAlarmAccessors<CV4Logger>> {
public:
    static constexpr int kBitsPerRegister = 16;

    CCPMPPlc();
    ~CCPMPPlc() override;

    void CopyFrom(const CV4Logger& other) override;
    // True when the dialog was closed with its settings stored.
    bool ShowSettingsDialog(int index, int reserved) override;
    bool Open() override;
    void LoadSettings() override;
    void SaveSettings() override;
    int SendInit(int mode) override;
    int GetMinimumInterval() override;
    int GetChannelKind(int channel) override;
    bool PrepareMeasurement() override;
    // The values written, 0 without a connection, -1 when an exchange failed.
    int ReadSample(LOGGER_SAMPLE& sample) override;
    // The channels counted again first.
    int CheckChannels(int* decimals) override;

    std::string GetChannelMode(int channel) override;
    std::string GetChannelRange(int channel) override;

    CChannelSetChildDialog* CreateChannelPage(int channel, win::CWnd* parent, int top) override;
    bool StoreChannelPage() override;
    void DestroyChannelPage() override;

    std::string GetChannelLabel(int channel) override;
    // The row is applied only when all of it passed.
    bool CheckChannelSettings(CRangeInfo* record, int firstColumn, const std::vector<std::string>& fields,
        const std::vector<std::string>& relayChoices, const std::vector<int>& columnKeys) override;
    bool RecountChannels() override;

    // The channel set laid out again from the two counts; bit channels reset.
    void RebuildChannels();
    CPMPPlcContext& Context() { return *m_context; }

private:
    // count registers from start into the reply buffer; false when the line failed.
    bool ReadRegisters(int start, int count, std::vector<BYTE>& reply);
    bool PassOverReply(int bytes);
    // The requests of a block of count registers from start; the registers
    // read, in order, or false.
    bool ReadBlock(int start, int count, std::vector<WORD>& registers);
    int WriteWordChannels(const std::vector<WORD>& registers, LOGGER_SAMPLE& sample);
    int WriteBitChannels(const std::vector<WORD>& registers, int first, LOGGER_SAMPLE& sample);

    std::unique_ptr<CPMPPlcContext> m_context;
};

CV4Logger* CreateMpPlcDriver();
