#pragma once
// The driver of MELSEC programmable controllers (kind 11) over the MC
// protocol's 3E binary frames on TCP: two blocks of devices read once a scan
// as channels, and devices written by queued commands. The frames are
// MelsecProtocol's, the scan conversion MelsecScan's, the state
// MelsecContext's. Its alarms are read level by level but set only through
// SetChannelAlarm and the channel's record.

#include "acquisition/engine/CV4Logger.h"
#include "drivers/common/RecordAlarmAccessors.h"
#include "drivers/dx_plc/ControllerDriver.h"
#include "drivers/dx_plc/MelsecContext.h"

#include <memory>
#include <string>
#include <vector>

namespace MelsecProtocol {
struct ReplyHead;
}

class CMelsecPLC : public ControllerDriver<CMelsecPLC, CMelsecRangeInfo, RecordAlarmReaders<CV4Logger>> {
public:
    CMelsecPLC();
    ~CMelsecPLC() override;

    void CopyFrom(const CV4Logger& other) override;
    // The settings dialog; on OK the blocks are laid out again.
    bool ShowSettingsDialog(int index, int reserved) override;
    bool Open() override;
    void LoadSettings() override;
    void SaveSettings() override;
    int SendInit(int mode) override;
    void SetModuleIntervals(int interval) override;
    int GetMinimumInterval() override;
    int GetChannelKind(int channel) override;
    bool PrepareMeasurement() override;
    int ReadSample(LOGGER_SAMPLE& sample) override;

    // The program's one MELSEC channel page, made for a channel of this driver.
    CChannelSetChildDialog* CreateChannelPage(int channel, win::CWnd* parent, int top) override;
    bool StoreChannelPage() override;
    void CancelChannelPage() override;
    void DestroyChannelPage() override;

    std::string GetChannelLabel(int channel) override;
    // Keeps the channel's number, module and device name.
    void AssignRangeInfo(int channel, const CRangeInfo& record) override;
    // The row is applied only when all of it passed; the blocks are then rebuilt.
    bool CheckChannelSettings(CRangeInfo* record, int firstColumn, const std::vector<std::string>& fields,
        const std::vector<std::string>& relayChoices, const std::vector<int>& columnKeys) override;
    // Kept, never sent: the controller has no outputs of its own.
    bool SetDoValue(const std::string& channel, bool on) override;
    bool ExecuteDoOutput() override;
    // Every queued "BW", "WW", "LW" and "FW" text in order; a broken line keeps the list.
    bool ExecuteCommands() override;
    void QueueCommandList(const std::vector<std::string>& commands) override;
    // The blocks laid out again from their addresses.
    bool RecountChannels() override;

    // The family's own operations.
    void SetSendCommand(const std::vector<std::string>& commands);
    void SetChannelMax(int count);
    // Every setting of another MELSEC driver.
    void CopySettings(const CMelsecPLC& other);
    int CountRegisters(const std::string& start, const std::string& end);
    // The block's channels from index first on; the next free index.
    int AssignRegisterChannels(const std::string& start, const std::string& end, int first, int& count);
    void BuildRegisterBlocks();
    int GetInputDataType(int channel);
    void SetRegisterBlock(int block, const std::string& start, const std::string& end);
    std::string GetRegisterStart(int block);
    std::string GetRegisterEnd(int block);
    int GetRegisterCount(int block);
    int GetDataCodeType();
    void SetDataCodeType(int type);
    std::vector<std::string> GetDoValues();

    // The frames of the MC protocol; the words stored, -1 (a failed exchange
    // drops the connection), or kReadRefused when the controller answered
    // with an error end code (logged with it).
    static constexpr int kReadRefused = -2;
    int ReadBitDevices(WORD* words, const std::string& device, int bits, int room);
    int ReadWordDevices(WORD* words, const std::string& device, int count, int room);
    // 0 once the reply came, 1 when the frame would not fit (logged, nothing
    // sent), -1 when the line failed.
    int WriteBitDevices(const std::string& device, const std::string& points);
    int WriteWordDevices(const std::string& device, const WORD* words, int count);
    int SendFrame(const char* bytes, int count);
    int ReceiveBytes(char* buffer, int count);
    int ReceiveLine(char* buffer, int maximum);

    MelsecContext& Context() { return *m_context; }

private:
    // Sends one request and takes its reply head and data; the data's length, or -1.
    int Exchange(const std::string& request, char* data, int room, int expected, WORD& endCode);
    bool ReadReply(char* data, int room, int expected, MelsecProtocol::ReplyHead& reply);
    int ReadBlock(WORD* words, const std::string& device, int count, int room);
    int RefusedOrFailed(int result, LOGGER_SAMPLE& sample);
    // 0 sent, 1 skipped or refused before sending, -1 the line failed.
    int SendCommand(const std::string& command);
    // As the writes; a frame longer than limit is refused, a refusal by the
    // controller logged.
    int WriteFrame(const std::string& frame, int limit, const std::string& command, int points);
    void DropConnection();

    std::unique_ptr<MelsecContext> m_context;
};

CV4Logger* CreateMelsecDriver();
