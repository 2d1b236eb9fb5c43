#pragma once
// Edits the time axis of a trend: its width (as hours, minutes and seconds or
// as whole minutes), its tick mode and step and whether the labels show
// seconds. Works on a working copy of the whole trend, which the caller reads
// after OK; the start-position controls exist but lie below the shortened
// window.

#include "win/controls/CDateTimeCtrl.h"
#include "win/dialogs/CDialog.h"

#include <memory>

class CTrendV4Object;

constexpr UINT IDD_TREND_TSCALE_SET = 693;
constexpr int IDC_TSCALE_SET_HOURS = 2155;
constexpr int IDC_TSCALE_SET_MINUTES = 2156;
constexpr int IDC_TSCALE_SET_SECONDS = 2157;
constexpr int IDC_TSCALE_SET_SEC_NONE = 2158;
constexpr int IDC_TSCALE_SET_TICK_AUTO = 2196;
constexpr int IDC_TSCALE_SET_TICK_FIXED = 2197;
constexpr int IDC_TSCALE_SET_STEP = 2198;
constexpr int IDC_TSCALE_SET_WIDTH_MINUTES = 4489;
constexpr int IDC_TSCALE_SET_START_MINUTES = 4490;
constexpr int IDC_TSCALE_SET_START_SECOND = 4491;
constexpr int IDC_TSCALE_SET_START_TIME = 4492;
constexpr int IDC_TSCALE_SET_START_HOUR = 4493;
constexpr int IDC_TSCALE_SET_START_MINUTE = 4494;
constexpr int IDC_TSCALE_SET_START_GROUP = 4519;

class CTrendV4TScaleSetDlg : public win::CDialog {
public:
    // Tick modes, in radio order.
    static constexpr int kAutoTicks = 0;
    static constexpr int kFixedTicks = 1;

    // Throws std::bad_alloc when the factory makes no trend for the working copy.
    explicit CTrendV4TScaleSetDlg(const CTrendV4Object& trend, win::CWnd* parent = nullptr);
    ~CTrendV4TScaleSetDlg() override;

    virtual CTrendV4Object* GetEditedObject();
    virtual void LoadControls();
    // False at the first refused field, which has the focus and was explained.
    virtual bool StoreControls();
    // Seconds since 1970.
    virtual void ShowStartPosition(INT64 time);

    BOOL OnInitDialog() override;
    void OnOK() override;
    void DoDataExchange(win::CDataExchange* pDX) override;

protected:
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) override;

private:
    void CutAtStartPosition();
    void OnHoursChanged();
    // The rule of an edit the focus leaves; other ids do nothing.
    void OnLeave(int id);
    void SpreadWidthMinutes();
    void ShowWidthMinutes();
    long long TypedWidth() const;
    INT64 PickedTime() const;
    bool Fail(int focusId, const char* text);

    std::unique_ptr<CTrendV4Object> m_work;
    win::CDateTimeCtrl m_startTime;
    int m_tickMode = kAutoTicks;
    int m_secNoDisp = 0;
};
