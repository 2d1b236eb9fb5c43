#pragma once
// The Mollier chart's property dialog: the refrigerant and the kind of
// chart, the quality, the title, the axis ranges, the digital values, the
// look of the eleven lines and the fonts, with the operating points of both
// channel sets, the reference cycle and the iso-line ranges in dialogs of
// their own. Everything edits a working copy of the chart made by the
// display-object factory; OK checks the input and assigns the copy to the
// chart, Cancel drops it.

#include "objects/mollier/MolChartSettings.h"
#include "objects/shapes/HLinePatternCb2.h"
#include "ui/controls/HColorButton.h"
#include "win/controls/CComboBox.h"
#include "win/dialogs/CDialog.h"

#include <array>
#include <memory>
#include <string>

class CMolObj;

constexpr UINT IDD_MOL_SETTINGS = 750;
constexpr int IDC_MOL_FLUID = 4100;
constexpr int IDC_MOL_DIAGRAM = 4101;
constexpr int IDC_MOL_QUALITY_HIGH = 4102;
constexpr int IDC_MOL_QUALITY_MIDDLE = 4103;
constexpr int IDC_MOL_QUALITY_LOW = 4104;
constexpr int IDC_MOL_REBUILD = 4105;
constexpr int IDC_MOL_Y_LABEL = 4110;
constexpr int IDC_MOL_Y_MAX = 4111;
constexpr int IDC_MOL_Y_MIN = 4112;
constexpr int IDC_MOL_Y_LOG = 4113;
constexpr int IDC_MOL_X_LABEL = 4114;
constexpr int IDC_MOL_X_MAX = 4115;
constexpr int IDC_MOL_X_MIN = 4116;
constexpr int IDC_MOL_SCALE_FACE = 4117;
constexpr int IDC_MOL_SCALE_SIZE = 4118;
constexpr int IDC_MOL_SCALE_FONT = 4119;
constexpr int IDC_MOL_TITLE_FACE = 4120;
constexpr int IDC_MOL_TITLE_SIZE = 4121;
constexpr int IDC_MOL_TITLE_FONT = 4122;
constexpr int IDC_MOL_BACKGROUND = 4123;
constexpr int IDC_MOL_BASE_POINTS = 4130;
constexpr int IDC_MOL_CHANNEL_SET1 = 4131;
constexpr int IDC_MOL_CHANNEL_SET2 = 4132;
constexpr int IDC_MOL_DIGIT_P = 4140;
constexpr int IDC_MOL_DIGIT_T = 4141;
constexpr int IDC_MOL_DIGIT_H = 4142;
constexpr int IDC_MOL_DIGIT_S = 4143;
constexpr int IDC_MOL_DIGIT_V = 4144;
constexpr int IDC_MOL_DIGIT_D = 4145;
constexpr int IDC_MOL_DIGIT_FONT = 4146;
constexpr int IDC_MOL_DIGIT_FACE = 4147;
constexpr int IDC_MOL_DIGIT_SIZE = 4148;
constexpr int IDC_MOL_LINE_FACE = 4260;
constexpr int IDC_MOL_LINE_SIZE = 4261;
constexpr int IDC_MOL_LINE_FONT = 4262;

class CMolObjDlg : public win::CDialog {
public:
    // The controls of a line row are its first id plus these.
    enum LineControl { kShown, kStyle, kWidth, kColour, kDigit, kRange };
    static constexpr std::array<int, kMolLineKinds> kLineIds { 4150, 4160, 4170, 4180, 4190, 4200, 4210, 4230, 4220,
        4240, 4250 };
    // The rows of the previous values, shown with option bit 0x10 only.
    static constexpr UINT kPreviousValuesOption = 0x10;

    static constexpr int LineControlId(int line, LineControl control)
    {
        return kLineIds[static_cast<std::size_t>(line)] + control;
    }
    static bool HasDigitBox(int line);
    static bool HasRangeButton(int line);
    // The thinnest width of the line: the data lines may be 0.
    static int MinimumWidth(int line);

    // Throws std::bad_alloc when the factory makes no chart for the type name.
    explicit CMolObjDlg(CMolObj& chart, win::CWnd* parent = nullptr);
    ~CMolObjDlg() override;

    // The chart's settings editor: the dialog run modally on it; IDOK after the chart took the settings.
    static int Run(CMolObj& chart);

    virtual void InitControls();
    virtual void FillWidthList(win::CComboBox& box, BOOL withZero);
    virtual void LoadFromObject();
    // Checks the controls one by one into the working copy; FALSE at the first refusal, told and focused.
    virtual BOOL StoreToObject();
    virtual BOOL GetLineStyle(HLinePatternCb2& box, int diagram, int line, int& style);
    virtual BOOL GetLineWidth(win::CComboBox& box, int diagram, int line, int& width, BOOL withZero);
    // The refrigerant's defaults for the chart kind (the list's index; another index gives the built-in values)
    // into the axis edits and the copy's iso-line ranges; no chart kind gives fixed axes alone.
    virtual void ApplyFluidDefaults(int index, int diagram);
    virtual void SetDiagramLabels(int diagram);
    virtual void PickColor(HColorButton& button, COLORREF& colour);
    virtual void ShowFont(const LOGFONT& font, int faceId, int sizeId);

    CMolObj& WorkingCopy() { return *m_work; }

    BOOL OnInitDialog() override;
    void OnOK() override;
    void DoDataExchange(win::CDataExchange* pDX) override;

protected:
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

private:
    static win::DialogTemplate Template();

    // Why the dialog cannot open; empty when it can.
    static std::string OpeningRefusal();
    void OnFluidChange();
    void OnDiagramChange();
    int SelectedDiagram();
    bool OnButton(int id);
    bool PickLineColour(int id);
    bool PickFont(int id);
    bool EditRange(int id);
    void EditChannelSet(MolChannelSet& set);
    void EditBasePoints();
    void LoadLines();
    BOOL StoreFluidAndDiagram();
    BOOL StoreAxes();
    BOOL StoreLines();
    void StoreDigits();
    BOOL Refuse(const std::string& text, win::CWnd* focus);

    CMolObj& m_chart;
    std::unique_ptr<CMolObj> m_work;
    int m_quality = 0;
    win::CComboBox m_fluids;
    win::CComboBox m_diagrams;
    std::array<HLinePatternCb2, kMolLineKinds> m_styles;
    std::array<win::CComboBox, kMolLineKinds> m_widths;
    std::array<HColorButton, kMolLineKinds> m_lineColours;
    HColorButton m_background;
};
