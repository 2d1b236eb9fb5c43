#pragma once
// The text conversion dialog: which channels, which period, thinning, the
// output folder and file name, the title rows and the time column of a
// conversion of recorded scans to comma-separated text. It checks the answers
// before it closes; the main frame's conversion writes the file.

#include "ui/controls/CWndResize.h"
#include "win/controls/CDateTimeCtrl.h"
#include "win/controls/CListBox.h"
#include "win/dialogs/CDialog.h"

#include <cstdint>
#include <string>
#include <vector>

class CConditionInfoAll;

constexpr UINT IDD_TEXT_CONV = 690;
constexpr int IDC_TEXT_CONV_CHANNELS = 2010;
constexpr int IDC_TEXT_CONV_START_LABEL = 3208;
constexpr int IDC_TEXT_CONV_START = 2728;
constexpr int IDC_TEXT_CONV_END_LABEL = 3209;
constexpr int IDC_TEXT_CONV_END = 2729;
constexpr int IDC_TEXT_CONV_THIN = 3196;
constexpr int IDC_TEXT_CONV_THIN_SECONDS = 3197;
constexpr int IDC_TEXT_CONV_THIN_UNIT = 3195;
constexpr int IDC_TEXT_CONV_FOLDER_LABEL = 3210;
constexpr int IDC_TEXT_CONV_FOLDER = 3198;
constexpr int IDC_TEXT_CONV_BROWSE = 2720;
constexpr int IDC_TEXT_CONV_NAME_LABEL = 3211;
constexpr int IDC_TEXT_CONV_NAME = 2057;
constexpr int IDC_TEXT_CONV_TITLE_GROUP = 3212;
constexpr int IDC_TEXT_CONV_NUMBER_ROW = 3199;
constexpr int IDC_TEXT_CONV_TITLE_ROW = 3200;
constexpr int IDC_TEXT_CONV_TAG_ROW = 3203;
constexpr int IDC_TEXT_CONV_ELAPSED = 3201;

class CTextConvV4Dlg : public win::CDialog {
public:
    static constexpr char kPlacementSection[] = "DialogInformation\\TextConvV4Dlg";

    // firstTime, lastTime: the source's first and last record (seconds);
    // sourcePath: the data file, empty for the measurement in memory.
    CTextConvV4Dlg(CConditionInfoAll* condition, INT64 firstTime, INT64 lastTime, const std::string& sourcePath,
        win::CWnd* parent = nullptr);

    // Presets before the dialog is shown; an empty text keeps the default.
    virtual void SetFolder(const std::string& folder);
    virtual void SetFileName(const std::string& name);
    virtual std::string GetFolder() const { return m_folder; }
    virtual std::string GetFileName() const { return m_fileName; }
    virtual std::vector<std::int32_t> GetChannels() const { return m_channels; }
    virtual INT64 GetStartTime() const { return m_startTime; }
    virtual INT64 GetEndTime() const { return m_endTime; }
    virtual int GetThinningSeconds() const { return m_thinningSeconds; }
    virtual BOOL GetChannelNumberRow() const { return m_numberRow; }
    virtual BOOL GetChannelNameRow() const { return m_nameRow; }
    virtual BOOL GetTagRow() const { return m_tagRow; }
    virtual BOOL GetElapsedTime() const { return m_elapsedTime; }
    virtual void LoadPlacement();
    virtual void SavePlacement();

    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;
    void DoDataExchange(win::CDataExchange* pDX) override;

protected:
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    void SetupResizer();
    void FillChannels();
    void ShowPeriod();
    void UpdateThinningControls();
    void ShowDefaultNames();
    void ShowRememberedSwitches();
    void OnBrowse();
    BOOL CheckPeriod();
    BOOL CheckChannels();
    BOOL CheckFolder();
    BOOL CheckFileName();
    void RememberSwitches();
    void Warn(const std::string& text, int focusId);
    INT64 PickerTime(const win::CDateTimeCtrl& picker, int second) const;

    CConditionInfoAll* m_condition;
    INT64 m_firstTime;
    INT64 m_lastTime;
    std::string m_sourcePath;
    CWndResize m_resize;
    std::string m_folder;
    std::string m_fileName;
    std::vector<std::int32_t> m_channels;
    INT64 m_startTime = 0;
    INT64 m_endTime = 0;
    std::int32_t m_thinningSeconds = 0;
    std::int32_t m_elapsedTime = 0;
    std::int32_t m_numberRow = 0;
    std::int32_t m_nameRow = 1;
    std::int32_t m_tagRow = 0;
    win::CListBox m_channelList;
    win::CDateTimeCtrl m_startPicker;
    win::CDateTimeCtrl m_endPicker;
};
