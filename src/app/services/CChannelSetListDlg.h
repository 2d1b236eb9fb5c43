#pragma once
// The channel list of a condition: one grid row per channel, where channels
// are edited in bulk, read from and sent to the instruments, strain channels
// balanced and reset, the expressions edited, channels searched, and rows
// exchanged with the clipboard, CSV files and the title file. Edits go
// straight into the condition set and the drivers' range records; the
// caller writes the files. The instrument commands are in
// CChannelSetListDlgTransfer.cpp, the text exchange in CChannelSetListDlgText.cpp;
// what the viewer shares is in CChannelSetListDlgBase.

#include "app/shared/CChannelSetListDlgBase.h"

#include <functional>
#include <string>
#include <vector>

class CAllLogger;
class CConditionInfoAll;
class CRangeInfo;
class CV4Logger;

constexpr UINT IDM_CHANNEL_LIST_MENU = 514;
constexpr UINT ID_CHANNEL_LIST_PASTE = 32853;
constexpr UINT ID_CHANNEL_LIST_TITLES = 33793;

class CChannelSetListDlg : public CChannelSetListDlgBase {
public:
    static constexpr char kPlacementSection[] = "DialogInformation\\ChannelSetListDlg_Measure";

    CChannelSetListDlg(CConditionInfoAll* condition, CAllLogger* loggers, win::CWnd* parent = nullptr);
    ~CChannelSetListDlg() override;

    virtual void ShowContextMenu(int x, int y);
    void RefillRows() override;
    void RefreshRow(int row, BOOL edited) override;
    virtual BOOL ApplyTextRows(
        int firstRow, int firstColumn, const std::vector<std::string>& lines, std::vector<int>& applied);
    virtual BOOL ApplyFieldsToChannel(int row, int firstColumn, const std::vector<std::string>& fields);
    virtual BOOL SendToInstruments();
    virtual BOOL ParseMeasuredFields(
        int row, int firstColumn, const std::vector<std::string>& fields, CRangeInfo* record);
    virtual BOOL ParseCalcFields(int row, int firstColumn, const std::vector<std::string>& fields);

    BOOL OnInitDialog() override;
    void OnOK() override;

    int GetPasteColumn() const { return m_pasteColumn; }

protected:
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

    void EditSelectedChannels() override;

private:
    void ShowControls();
    BOOL IsConditionInUse() const;

    // Editing.
    BOOL CheckSameKind(const std::vector<int>& rows);
    void CopyEditedChannel(int edited, const std::vector<int>& rows);
    void NumberMeasuredChannels();

    // Instruments.
    void ReceiveFromInstruments();
    BOOL ReceiveSelectedChannels(const std::vector<int>& rows);
    BOOL ReceiveEveryInstrument();
    // With checkCount, a channel count that changed on opening is refused too.
    BOOL OpenAndCheck(int logger, bool checkCount = false);
    void ReportTransferFailure(int logger, const char* format);
    void TakeChannelFromDriver(int channel);
    BOOL SendSelectedChannels(const std::vector<int>& rows);
    // The selected measured channels instrument by instrument: each instrument opened and checked
    // once, its channels transferred, and finished when the walk leaves it.
    BOOL TransferSelectedChannels(const std::vector<int>& rows, const char* progressText,
        const std::function<BOOL(int logger, int loggerChannel, int row)>& transfer,
        const std::function<BOOL(int logger)>& finish);
    BOOL SendEveryInstrument();
    void SendServedAlarms();
    BOOL FinishSend(int logger);
    void RunStrainCommand(bool balance);

    void InsertOrRemoveChannel(bool insert);

    // Text exchange.
    void PasteRows();
    void ExportRows();
    void ImportRows();
    void ApplyTitleList();
    std::string RowText(int row, const char* separator, bool scannerBlank) const;

    CAllLogger* m_loggers;
    int m_pasteColumn = 1;
};
