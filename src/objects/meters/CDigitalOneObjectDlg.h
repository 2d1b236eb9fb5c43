#pragma once
// The single digital value's settings dialog: the channel, which of the five
// fields are shown and each field's font, colours, reserved length, alignment
// and condition colouring, the exponent display, the frame and its inner
// lines, the layout, transparency and the colour levels. Every control edits
// a working copy of the object made by the display-object factory; OK copies
// it back, Cancel drops it.

#include "objects/meters/DigitalFieldControls.h"
#include "objects/meters/DigitalOneLayout.h"
#include "objects/shapes/HLinePatternCb.h"
#include "ui/controls/HColorButton.h"
#include "ui/frame/ChannelTypeAhead.h"
#include "win/dialogs/CDialog.h"

#include <functional>
#include <memory>

class CDigitalOneObject;

constexpr UINT IDD_DIGITAL_ONE_SET = 603;
constexpr int IDC_DIGITAL_ONE_CHANNEL = 2010;
constexpr int IDC_DIGITAL_ONE_EXPONENT = 2181;
constexpr int IDC_DIGITAL_ONE_DIGITS_LABEL = 2182;
constexpr int IDC_DIGITAL_ONE_DIGITS = 2183;
constexpr int IDC_DIGITAL_ONE_LINE_TYPE = 2218;
constexpr int IDC_DIGITAL_ONE_FRAME_COLOR = 2219;
constexpr int IDC_DIGITAL_ONE_3D = 2220;
constexpr int IDC_DIGITAL_ONE_INSIDE_LINE = 2399;
constexpr int IDC_DIGITAL_ONE_INSIDE_COLOR = 2400;
constexpr int IDC_DIGITAL_ONE_TRANSPARENT = 2591;
constexpr int IDC_DIGITAL_ONE_ONE_ROW = 2235;
constexpr int IDC_DIGITAL_ONE_LEVELS = 2231;

class CDigitalOneObjectDlg : public win::CDialog {
public:
    template <typename T> using PerField = digital_one::PerField<T>;

    // Characters typed less than this apart search together.
    static constexpr UINT64 kTypeAheadPauseMs = 2000;

    // The controls of each field, in the object's field order (number, name, tag, value, unit).
    static constexpr PerField<int> kDisplayIds { 2346, 2347, 2348, 2349, 2350 };
    static constexpr PerField<int> kFontIds { 2251, 2253, 2254, 2255, 2256 };
    static constexpr PerField<int> kFaceIds { 2224, 2241, 2242, 2243, 2244 };
    static constexpr PerField<int> kSizeIds { 2225, 2247, 2248, 2249, 2250 };
    static constexpr PerField<int> kLengthIds { 2378, 2379, 2380, 2381, 2382 };
    static constexpr PerField<int> kBackColorIds { 2383, 2384, 2385, 2386, 2387 };
    static constexpr PerField<int> kAlignIds { 2389, 2390, 2391, 2392, 2393 };
    static constexpr PerField<int> kChangeColorIds { 2394, 2395, 2396, 2397, 2398 };

    // Throws std::bad_alloc when the factory cannot make the working copy.
    explicit CDigitalOneObjectDlg(CDigitalOneObject& digital, win::CWnd* parent = nullptr);
    ~CDigitalOneObjectDlg() override;

    // The controls into the working copy; FALSE when a number is refused.
    virtual BOOL ApplyToCopy();

    CDigitalOneObject& WorkingCopy() { return *m_work; }
    // The millisecond clock of the typed channel search.
    void SetTickSource(std::function<UINT64()> ticks) { m_typeAhead.SetTickSource(std::move(ticks)); }

    BOOL OnInitDialog() override;
    void OnOK() override;
    void DoDataExchange(win::CDataExchange* pDX) override;
    BOOL PreTranslateMessage(win::MSG* msg) override;

protected:
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

private:
    void FillChannels();
    void LoadSettings();
    void ApplyLineTypeRule();
    void ApplyExponentRule();
    void StoreSettings();
    bool OnButton(int id);

    CDigitalOneObject& m_digital;
    std::unique_ptr<CDigitalOneObject> m_work;
    win::CComboBox m_channelCombo;
    ChannelTypeAhead m_typeAhead;
    HLinePatternCb m_lineType;
    HColorButton m_frameColor;
    HColorButton m_insideLineColor;
    DigitalFieldControls m_fields;

    PerField<int> m_disp {};
    PerField<int> m_changeColor {};
    PerField<int> m_lengths {};
    int m_indexDisp = 0;
    int m_indexDispFlp = 0;
    int m_frame3D = 0;
    int m_insideLine = 0;
    int m_dispType = 0;
    int m_transparent = 0;
};
