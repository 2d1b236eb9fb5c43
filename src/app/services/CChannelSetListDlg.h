#pragma once
// The channel list of a condition: one grid row per channel, where channels
// are edited in bulk, read from and sent to the instruments, strain channels
// balanced and reset, the expressions edited, channels searched, and rows
// exchanged with the clipboard, CSV files and the title file. Edits go
// straight into the condition set and the drivers' range records; the
// caller writes the files. The instrument commands are in
// CChannelSetListDlgTransfer.cpp, the text exchange in CChannelSetListDlgText.cpp.

#include "ui/controls/CListCtrlEx.h"
#include "ui/controls/CWndResize.h"
#include "win/controls/CEdit.h"
#include "win/dialogs/CDialog.h"

#include <functional>
#include <string>
#include <vector>

class CAllLogger;
class CConditionInfoAll;
class CRangeInfo;
class CV4Logger;

constexpr UINT IDD_CHANNEL_SET_LIST = 581;
constexpr int IDC_CHANNEL_LIST_SEARCH_LABEL = 4486;
constexpr int IDC_CHANNEL_LIST_SEARCH = 4487;
constexpr int IDC_CHANNEL_LIST_GRID = 2010;
constexpr int IDC_CHANNEL_LIST_EDIT = 2011;
constexpr int IDC_CHANNEL_LIST_RECEIVE = 2012;
constexpr int IDC_CHANNEL_LIST_SEND = 2013;
constexpr int IDC_CHANNEL_LIST_EXPRESSIONS = 2014;
constexpr int IDC_CHANNEL_LIST_BALANCE = 2015;
constexpr int IDC_CHANNEL_LIST_STRAIN_RESET = 2016;
constexpr int IDC_CHANNEL_LIST_UNUSED_2017 = 2017;
constexpr int IDC_CHANNEL_LIST_UNUSED_2004 = 2004;
constexpr int IDC_CHANNEL_LIST_UNUSED_2019 = 2019;
constexpr int IDC_CHANNEL_LIST_IMPORT = 2020;
constexpr int IDC_CHANNEL_LIST_EXPORT = 2021;
constexpr UINT IDM_CHANNEL_LIST_MENU = 514;
constexpr UINT ID_CHANNEL_LIST_COPY = 32852;
constexpr UINT ID_CHANNEL_LIST_PASTE = 32853;
constexpr UINT ID_CHANNEL_LIST_TITLES = 33793;

class CChannelSetListDlg : public win::CDialog {
public:
    static constexpr char kPlacementSection[] = "DialogInformation\\ChannelSetListDlg_Measure";
    static constexpr int kDecimalsColumnKey = 31;
    static constexpr int kSearchRowsAbove = 10;

    CChannelSetListDlg(CConditionInfoAll* condition, CAllLogger* loggers, win::CWnd* parent = nullptr);
    ~CChannelSetListDlg() override;

    virtual void ShowContextMenu(int x, int y);
    virtual void RefillRows();
    virtual void StoreExpressions();
    virtual void LoadExpressions();
    virtual void RefreshRow(int row, BOOL edited);
    virtual void EditExpressions();
    virtual BOOL ApplyTextRows(
        int firstRow, int firstColumn, const std::vector<std::string>& lines, std::vector<int>& applied);
    virtual BOOL ApplyFieldsToChannel(int row, int firstColumn, const std::vector<std::string>& fields);
    virtual BOOL SendToInstruments();
    virtual BOOL ParseMeasuredFields(
        int row, int firstColumn, const std::vector<std::string>& fields, CRangeInfo* record);
    virtual BOOL ParseCalcFields(int row, int firstColumn, const std::vector<std::string>& fields);
    virtual void LoadPlacement();
    virtual void SavePlacement();

    BOOL OnInitDialog() override;
    void OnOK() override;
    void DoDataExchange(win::CDataExchange* pDX) override;
    BOOL PreTranslateMessage(win::MSG* msg) override;

    const std::string& GetExpressionText() const { return m_expressions; }
    int GetPasteColumn() const { return m_pasteColumn; }

protected:
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    void SetUpResizer();
    void ShowControls();
    BOOL HasCalculationChannels() const;
    int MeasuredCount() const;
    int ColumnOf(int key) const;
    BOOL IsConditionInUse() const;

    // Editing.
    void EditSelectedChannels();
    BOOL CheckSameKind(const std::vector<int>& rows);
    void CopyEditedChannel(int edited, const std::vector<int>& rows);
    void NumberMeasuredChannels();
    BOOL CheckUniqueTags();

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
    BOOL FinishSend(int logger);
    void RunStrainCommand(bool balance);

    // Search and keys.
    void SearchFromTop();
    void SearchAgain(bool backward);
    void ShowHit(int row, int rowsAbove);
    void InsertOrRemoveChannel(bool insert);

    // Text exchange.
    void CopyRows();
    void PasteRows();
    void ExportRows();
    void ImportRows();
    void ApplyTitleList();
    std::string RowText(int row, const char* separator, bool scannerBlank) const;
    int DecimalsText(int row) const;

    CConditionInfoAll* m_condition;
    CAllLogger* m_loggers;
    CListCtrlEx m_grid;
    win::CEdit m_search;
    CWndResize m_resize;
    std::string m_expressions;
    std::vector<std::string> m_titles;
    std::vector<int> m_columnKeys;
    int m_pasteColumn = 1;
};
