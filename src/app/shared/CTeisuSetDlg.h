#pragma once
// The expression editor: edits the whole expression text of a condition,
// offers the condition's channels for inserting references, loads and saves
// the text as a text file, and accepts it only when the calculator compiles
// it and runs it once on a scan of the condition without error.

#include "ui/controls/CNumEdit.h"
#include "ui/controls/CWndResize.h"
#include "win/controls/CListBox.h"
#include "win/dialogs/CDialog.h"

#include <string>
#include <vector>

class CConditionInfoAll;

constexpr UINT IDD_TEISU_SET = 591;
constexpr int IDC_TEISU_TRANSFER = 2006;
constexpr int IDC_TEISU_CHANNELS = 2010;
constexpr int IDC_TEISU_TEXT = 2111;
constexpr int IDC_TEISU_LOAD = 2115;
constexpr int IDC_TEISU_SAVE = 2116;

class CTeisuSetDlg : public win::CDialog {
public:
    static constexpr char kPlacementSection[] = "DialogInformation\\TeisuSetDlg";
    static constexpr int kTabStopUnits = 16;

    // text is read when the dialog opens and written on OK.
    CTeisuSetDlg(CConditionInfoAll* condition, std::string* text, win::CWnd* parent = nullptr);

    virtual void RestoreLayout();
    virtual void SaveLayout();

    // A lone LF becomes CR LF; CR LF stays.
    static std::string WithCrLf(const std::string& text);
    // The reference an expression names the channel by: its tag, else "@n" or "CHn".
    static std::string ChannelReference(const CConditionInfoAll& condition, int channel);
    // The channel list's line of a channel.
    static std::string ChannelLine(const CConditionInfoAll& condition, int channel);

    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;
    void DoDataExchange(win::CDataExchange* pDX) override;

protected:
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    void AttachResizer();
    void FillChannelList();
    void InsertReferences();
    void LoadTextFile();
    void SaveTextFile();
    BOOL CheckText(const std::vector<std::string>& lines);

    CConditionInfoAll* m_condition;
    std::string* m_text;
    std::string m_openingText;
    win::CListBox m_channelList;
    CNumEdit m_edit;
    CWndResize m_resize;
};
