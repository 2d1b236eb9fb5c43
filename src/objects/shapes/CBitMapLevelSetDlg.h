#pragma once
// One display condition of a picture object: its channel, value range, mode
// and the two colours of a recolouring, each chosen in the colour dialog or
// picked from anywhere on the screen through the pointer-hook library. It
// edits a copy of the row, written back only on OK.

#include "objects/shapes/BitmapLevelInfo.h"
#include "ui/frame/ChannelTypeAhead.h"
#include "win/controls/CComboBox.h"
#include "win/dialogs/CDialog.h"
#include "win/kernel/Cursor.h"
#include "win/painting/CBrush.h"

constexpr UINT IDD_BITMAP_LEVEL_SET = 606;
constexpr int IDC_BITMAP_LEVEL_CHANNEL = 2010;
constexpr int IDC_BITMAP_LEVEL_MAX = 2215;
constexpr int IDC_BITMAP_LEVEL_MIN = 2216;
constexpr int IDC_BITMAP_LEVEL_HIDE = 2673;
constexpr int IDC_BITMAP_LEVEL_RECOLOUR = 2674;
constexpr int IDC_BITMAP_LEVEL_FROM = 2675;
constexpr int IDC_BITMAP_LEVEL_FROM_SET = 2676;
constexpr int IDC_BITMAP_LEVEL_FROM_PICK = 2677;
constexpr int IDC_BITMAP_LEVEL_TO = 2678;
constexpr int IDC_BITMAP_LEVEL_TO_SET = 2679;
constexpr int IDC_BITMAP_LEVEL_TO_PICK = 2680;

class CBitMapLevelSetDlg : public win::CDialog {
public:
    // What the pointer-hook library posts for each mouse event while it runs; wParam the mouse message.
    static constexpr UINT kPointerHookMessage = 0x8000;
    // The cursor resource shown while a colour is picked.
    static constexpr int kPickCursorResource = 25102;
    // Targets of a pick.
    static constexpr int kNoPick = 0;
    static constexpr int kPickSource = 1;
    static constexpr int kPickChanged = 2;

    CBitMapLevelSetDlg(BitmapLevelInfo& row, win::CWnd* parent = nullptr);
    ~CBitMapLevelSetDlg() override;

    const BitmapLevelInfo& WorkingCopy() const { return m_copy; }
    ChannelTypeAhead& TypeAhead() { return m_typeAhead; }
    int PickTarget() const { return m_pickTarget; }

    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;
    void DoDataExchange(win::CDataExchange* pDX) override;
    // Characters typed into the channel list search it.
    BOOL PreTranslateMessage(win::MSG* msg) override;

protected:
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    void FillChannels();
    void OnChannelChanged();
    void ShowRange(double minimum, double maximum);
    void ChooseColour(int target);
    void StartPick(int target);
    void FinishPick();
    void EndRunningPick();
    void SetColour(int target, COLORREF colour);
    win::CBrush* SwatchBrush(win::HWND control);
    bool TakeInput();
    void Warn(const char* text, int focusId);

    BitmapLevelInfo& m_row;
    BitmapLevelInfo m_copy;
    win::CComboBox m_channels;
    ChannelTypeAhead m_typeAhead;
    win::CBrush m_fromBrush;
    win::CBrush m_toBrush;
    win::HCURSOR m_pickCursor = nullptr;
    int m_pickTarget = kNoPick;
};
