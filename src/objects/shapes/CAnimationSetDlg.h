/*
 * Shows one animation object's settings in a modal dialog, keeping them in plain fields between
 * reading the object and writing it back.
 */
#pragma once
// The animation object's settings: its five picture files, the speed, the
// resize mode, the display condition and the metafile background. It edits
// the object itself, but only on OK.

#include "win/controls/CComboBox.h"
#include "win/dialogs/CDialog.h"

#include <array>
#include <string>

class CAnimationObject;

constexpr UINT IDD_ANIMATION_SET = 618;
constexpr int IDC_ANIMATION_SET_CHANNEL = 2010;
constexpr int IDC_ANIMATION_SET_MAX = 2215;
constexpr int IDC_ANIMATION_SET_MIN = 2216;
constexpr int IDC_ANIMATION_SET_BACK_PAINT = 2589;
// First of five consecutive ids, 2630 to 2634, one for each picture. The browse buttons follow at
// once from 2635 and the speed buttons from 2640, so a larger kPictureCount would make the ranges
// overlap.
constexpr int IDC_ANIMATION_SET_FILE1 = 2630;
constexpr int IDC_ANIMATION_SET_BROWSE1 = 2635;
constexpr int IDC_ANIMATION_SET_SPEED1 = 2640;
constexpr int IDC_ANIMATION_SET_STRETCH = 2660;
constexpr int IDC_ANIMATION_SET_KEEP_ASPECT = 2661;
constexpr int IDC_ANIMATION_SET_PICTURE_SIZE = 2662;
constexpr int IDC_ANIMATION_SET_CONDITION = 2663;
constexpr int IDC_ANIMATION_SET_CHANNEL_LABEL = 2664;
constexpr int IDC_ANIMATION_SET_RANGE_LABEL = 2665;
constexpr int IDC_ANIMATION_SET_GROUP = 2666;
constexpr int IDC_ANIMATION_SET_TILDE = 2667;
constexpr int IDC_ANIMATION_SET_RANGE_TEXT = 2668;
constexpr int IDC_ANIMATION_SET_AUTO_SPEED = 2669;
constexpr int IDC_ANIMATION_SET_ELSE_NONE = 2670;

class CAnimationSetDlg : public win::CDialog {
public:
    // Also sets the number of speed buttons, not just of files.
    static constexpr int kPictureCount = 5;

    explicit CAnimationSetDlg(CAnimationObject& animation, win::CWnd* parent = nullptr);

    BOOL OnInitDialog() override;
    void OnOK() override;
    void DoDataExchange(win::CDataExchange* pDX) override;

protected:
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

private:
    void ShowFiles();
    void FillChannels();
    void EnableCondition(BOOL enable);
    void OnConditionClicked();
    void ShowChannelRange();
    void Browse(int picture);
    void UpdateMetafileBox();

    // Held by reference, so the object must outlive the dialog; OnOK is the only method that
    // writes to it.
    CAnimationObject& m_animation;
    win::CComboBox m_channels;
    std::array<std::string, kPictureCount> m_files;
    double m_min = 0.0;
    double m_max = 0.0;
    // Zero-based place in the radio group: 2 stands for the button labelled 3.
    int m_speed = 0;
    int m_resizeMode = 0;
    int m_dispFlag = 0;
    int m_autoSpeed = 0;
    int m_elseNone = 0;
    int m_backPaint = 0;
};
