#pragma once
// The zoned meter's settings dialog: the channel and its range, the kind
// (chosen by a radio button or its picture), the scale's divisions and
// numbers, the read-out, needle, background and frame, and the red zone with
// its alarm sound. Every control edits a working copy of the meter made by
// the display-object factory; OK checks it and copies it back, Cancel drops
// it.

#include "ui/controls/PictureButton.h"
#include "objects/shapes/HLinePatternCb.h"
#include "ui/controls/HColorButton.h"
#include "win/controls/CComboBox.h"
#include "win/dialogs/CDialog.h"

#include <array>
#include <memory>

class CMeterObject;

constexpr UINT IDD_METER_OBJECT = 615;
constexpr int IDC_METER_OBJ_CHANNEL = 2010;
constexpr int IDC_METER_OBJ_MAX = 2215;
constexpr int IDC_METER_OBJ_MIN = 2216;
// The kinds' radio buttons and pictures, kind at the first id + kind.
constexpr int IDC_METER_OBJ_KIND_FIRST = 2503;
constexpr int IDC_METER_OBJ_PICTURE_FIRST = 2506;
constexpr int IDC_METER_OBJ_AUTO_SPAN = 2302;
constexpr int IDC_METER_OBJ_SPAN = 2303;
constexpr int IDC_METER_OBJ_NO_SCALE_VALUES = 2509;
constexpr int IDC_METER_OBJ_SCALE_FONT = 2576;
constexpr int IDC_METER_OBJ_SCALE_FACE = 2240;
constexpr int IDC_METER_OBJ_SCALE_SIZE = 2246;
constexpr int IDC_METER_OBJ_NO_DIGITAL = 2510;
constexpr int IDC_METER_OBJ_DIGITAL_FONT = 2226;
constexpr int IDC_METER_OBJ_DIGITAL_FACE = 2239;
constexpr int IDC_METER_OBJ_DIGITAL_SIZE = 2245;
constexpr int IDC_METER_OBJ_DIGITS = 2511;
constexpr int IDC_METER_OBJ_NEEDLE_COLOR = 2202;
constexpr int IDC_METER_OBJ_NEEDLE_TYPE = 2421;
constexpr int IDC_METER_OBJ_BACK_COLOR = 2221;
constexpr int IDC_METER_OBJ_TRANSPARENT = 2591;
constexpr int IDC_METER_OBJ_FRAME_TYPE = 2586;
constexpr int IDC_METER_OBJ_FRAME_COLOR = 2219;
constexpr int IDC_METER_OBJ_3D = 2592;
constexpr int IDC_METER_OBJ_RED_ZONE = 2500;
constexpr int IDC_METER_OBJ_RED_ZONE_VALUE = 2501;
constexpr int IDC_METER_OBJ_RED_ZONE_BEEP = 2502;

class CMeterObjectDlg : public win::CDialog {
public:
    static constexpr int kKinds = 3;
    static constexpr UINT kMaxDigits = 10;
    // A manual interval must be larger.
    static constexpr double kSmallestSpan = 0.00001;

    // Throws std::bad_alloc when the factory cannot make the working copy.
    explicit CMeterObjectDlg(CMeterObject& meter, win::CWnd* parent = nullptr);
    ~CMeterObjectDlg() override;

    CMeterObject& WorkingCopy() { return *m_work; }

    BOOL OnInitDialog() override;
    void OnOK() override;
    void DoDataExchange(win::CDataExchange* pDX) override;
    // Which controls the kind and the check boxes leave enabled.
    virtual void UpdateEnables();

protected:
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

private:
    void ShowFonts();
    void OnChannelChanged();
    void ChooseKind(int kind);
    bool OnButton(int id);
    bool OnCheckBox(int id);
    void EnableWhen(int id, bool enabled);
    // The first of the checks that the settings fail, none when they pass.
    const char* RefusalOf(int channel) const;

    CMeterObject& m_meter;
    std::unique_ptr<CMeterObject> m_work;
    HColorButton m_needleColour;
    HColorButton m_backColour;
    HColorButton m_frameColour;
    HLinePatternCb m_needleType;
    HLinePatternCb m_frameType;
    win::CComboBox m_channelCombo;
    std::array<PictureButton, kKinds> m_pictures;
    UINT m_digits = 0;
};
