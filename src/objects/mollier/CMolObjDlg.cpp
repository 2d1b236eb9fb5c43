/*
 * Fills the chart's settings dialog and carries the choices back. Run builds and shows it;
 * OnInitDialog either refuses or calls InitControls and then LoadFromObject, which selects in the
 * lists just filled. Edits take two paths: colours, fonts and iso-line ranges go into m_work as
 * soon as they are picked, while lists, edits and check boxes keep their state until OnOK calls
 * StoreToObject. Choosing a refrigerant or chart kind replaces the axis edits with defaults, so
 * loading has to write the stored axes after that step.
 */
#include "objects/mollier/CMolObjDlg.h"

#include "calc/refprop/CRefPropObj.h"
#include "calc/refprop/RefrigerantEntry.h"
#include "core/ControlUtility.h"
#include "core/FontChoice.h"
#include "core/MessageBoxes.h"
#include "core/OperationLog.h"
#include "core/TextUtility.h"
#include "objects/mollier/CMolObj.h"
#include "objects/mollier/CMolObjBasListDlg.h"
#include "objects/mollier/CMolObjChnListDlg.h"
#include "objects/mollier/CMolObjRngDlg.h"
#include "objects/mollier/MolCo2Tables.h"
#include "objects/shapes/ShapeDialogs.h"
#include "ui/frame/CDisplayObjectHost.h"
#include "ui/frame/ObjectWorkingCopy.h"
#include "win/controls/ControlMessages.h"
#include "win/dialogs/CDataExchange.h"
#include "win/kernel/DialogResults.h"
#include "win/text/Cp932.h"

#include <new>

namespace {

// Indexed by the diagram number, which InitControls also stores as the item's data.
constexpr const char* kDiagramNames[] = { "p-h 線図", "T-s 線図" };
constexpr int kPhDiagram = 0;
constexpr int kTsDiagram = 1;
// Limits the list alone; LoadLines writes the stored width as text instead of selecting an entry.
constexpr int kMaxListedWidth = 8;
// Must name the same lines as HasRangeButton, since EditRange answers for these.
constexpr int kRangeLines[] = { kIsoTP, kIsoHS, kIsoVol };
constexpr int kPreviousValueLines[] = { kBc1Dat, kBc2Dat };

// The axes the edits show while no chart kind is chosen.
constexpr double kNoDiagramXMin = 100;
constexpr double kNoDiagramXMax = 600;
constexpr double kNoDiagramYMin = 1;
constexpr double kNoDiagramYMax = 20;

// One row per font button, with the chart's members as pointers, so that LoadFromObject and
// PickFont work from the same table.
struct FontButton {
    int button;
    int face;
    int size;
    LOGFONT MolChartSettings::*font;
    // Null: the font alone, without effects.
    COLORREF MolChartSettings::*colour;
};

constexpr FontButton kFontButtons[] = {
    { IDC_MOL_LINE_FONT, IDC_MOL_LINE_FACE, IDC_MOL_LINE_SIZE, &MolChartSettings::LineFont, nullptr },
    { IDC_MOL_SCALE_FONT, IDC_MOL_SCALE_FACE, IDC_MOL_SCALE_SIZE, &MolChartSettings::ScaleFont,
        &MolChartSettings::ScaleColor },
    { IDC_MOL_DIGIT_FONT, IDC_MOL_DIGIT_FACE, IDC_MOL_DIGIT_SIZE, &MolChartSettings::DigitFont,
        &MolChartSettings::DigitColor },
    { IDC_MOL_TITLE_FONT, IDC_MOL_TITLE_FACE, IDC_MOL_TITLE_SIZE, &MolChartSettings::TitleFont,
        &MolChartSettings::TitleColor },
};

// Read by LoadFromObject and written back by StoreDigits; a quantity missing from the table would
// be neither shown nor stored.
struct DigitBox {
    int id;
    int MolChartSettings::*field;
};
constexpr DigitBox kDigitBoxes[] = {
    { IDC_MOL_DIGIT_P, &MolChartSettings::DigitP },
    { IDC_MOL_DIGIT_T, &MolChartSettings::DigitT },
    { IDC_MOL_DIGIT_H, &MolChartSettings::DigitH },
    { IDC_MOL_DIGIT_S, &MolChartSettings::DigitS },
    { IDC_MOL_DIGIT_V, &MolChartSettings::DigitV },
    { IDC_MOL_DIGIT_D, &MolChartSettings::DigitD },
};

int CheckOf(int value)
{
    return value != 0 ? BST_CHECKED : BST_UNCHECKED;
}

// Without a host no option is set, which hides the rows of the previous values.
UINT OptionBits()
{
    const CDisplayObjectHost* host = GetDisplayObjectHost();
    return host != nullptr ? host->GetOptionBits() : 0;
}

// Compares without regard to case; an unknown name falls back to the first refrigerant. The index
// also serves as the position in the refrigerant box, so the box has to keep the order of
// g_RefrigerantList.
int FluidIndexOf(const std::string& name)
{
    for (std::size_t index = 0; index < g_RefrigerantList.size(); ++index)
        if (win::CompareMultibyteNoCase(g_RefrigerantList[index].name, name) == 0)
            return static_cast<int>(index);
    return 0;
}

} // namespace

bool CMolObjDlg::HasDigitBox(int line)
{
    return line == kSatLiq || line == kSatVap || HasRangeButton(line);
}

bool CMolObjDlg::HasRangeButton(int line)
{
    return line == kIsoTP || line == kIsoHS || line == kIsoVol;
}

// Rests on the order of the line kinds: each one from kChnDat upwards counts as a data line.
int CMolObjDlg::MinimumWidth(int line)
{
    return line >= kChnDat ? 0 : 1;
}

// The chart is held by reference and has to outlive the dialog.
CMolObjDlg::CMolObjDlg(CMolObj& chart, win::CWnd* parent)
    : CDialog(Template(), parent)
    , m_chart(chart)
    , m_work(MakeObjectWorkingCopy(chart))
{
}

// Defined here because the header just declares CMolObj, and deleting m_work needs the complete
// type.
CMolObjDlg::~CMolObjDlg() = default;

// Running out of memory while building the dialog is logged and answered like a cancel, with the
// chart unchanged. Exceptions from DoModal are not caught here.
int CMolObjDlg::Run(CMolObj& chart)
{
    std::unique_ptr<CMolObjDlg> dialog;
    try {
        dialog = std::make_unique<CMolObjDlg>(chart);
    } catch (const std::bad_alloc&) {
        WriteLog("モリエル線図設定の画面を作成できません\n");
        return IDCANCEL;
    }
    return static_cast<int>(dialog->DoModal());
}

void CMolObjDlg::DoDataExchange(win::CDataExchange* pDX)
{
    win::DDX_Control(pDX, IDC_MOL_FLUID, m_fluids);
    win::DDX_Control(pDX, IDC_MOL_DIAGRAM, m_diagrams);
    win::DDX_Control(pDX, IDC_MOL_BACKGROUND, m_background);
    for (int line = 0; line < kMolLineKinds; ++line) {
        const auto index = static_cast<std::size_t>(line);
        win::DDX_Control(pDX, LineControlId(line, kStyle), m_styles[index]);
        win::DDX_Control(pDX, LineControlId(line, kWidth), m_widths[index]);
        win::DDX_Control(pDX, LineControlId(line, kColour), m_lineColours[index]);
    }
    win::DDX_Radio(pDX, IDC_MOL_QUALITY_LOW, m_quality);
}

// The table mode does without the library, but both modes need at least one refrigerant in the
// list.
std::string CMolObjDlg::OpeningRefusal()
{
    if (!MolCo2TableMode && !RefPropObj().m_loaded)
        return "Refprop が読み込まれていません。";
    if (g_RefrigerantList.empty())
        return "物性ファイルが存在しません。\n";
    return std::string();
}

BOOL CMolObjDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    const std::string refusal = OpeningRefusal();
    if (!refusal.empty()) {
        ShowMessageBox(this, refusal, "警告", MB_OK | MB_ICONWARNING);
        EndDialog(IDCANCEL);
        return TRUE;
    }
    InitControls();
    LoadFromObject();
    return TRUE;
}

void CMolObjDlg::InitControls()
{
    m_fluids.ResetContent();
    for (const RefrigerantEntry& entry : g_RefrigerantList)
        m_fluids.AddString(entry.name);
    m_diagrams.ResetContent();
    // The CO2 tables hold the p-h chart alone.
    const int diagrams = MolCo2TableMode ? 1 : 2;
    // The chart kind travels as item data, so SelectedDiagram doesn't depend on the position in
    // the list.
    for (int diagram = 0; diagram < diagrams; ++diagram)
        m_diagrams.SetItemData(m_diagrams.AddString(kDiagramNames[diagram]), static_cast<DWORD_PTR>(diagram));
    for (int line = 0; line < kMolLineKinds; ++line) {
        const auto index = static_cast<std::size_t>(line);
        m_styles[index].FillItems();
        FillWidthList(m_widths[index], MinimumWidth(line) == 0);
    }
    // Hides the rows without touching their settings: LoadLines still loads them.
    const bool previousValues = (OptionBits() & kPreviousValuesOption) != 0;
    for (const int line : kPreviousValueLines)
        for (const LineControl control : { kShown, kStyle, kWidth, kColour })
            shape_dialogs::ShowControl(*this, LineControlId(line, control), previousValues);
}

void CMolObjDlg::FillWidthList(win::CComboBox& box, BOOL withZero)
{
    box.ResetContent();
    for (int width = withZero ? 0 : 1; width <= kMaxListedWidth; ++width)
        box.AddString(std::to_string(width));
}

void CMolObjDlg::LoadFromObject()
{
    const CMolObj& work = *m_work;
    m_fluids.SetCurSel(FluidIndexOf(work.FldName));
    // No chart kind is selected yet, so this sets the fixed axes and leaves the copy's iso-line
    // ranges alone. Moved below the next line, it would overwrite the stored ranges with the
    // refrigerant's defaults. The axis edits and the log box get their stored values further down.
    OnFluidChange();
    // In table mode a stored T-s chart is not in the list: nothing gets selected, and the labels
    // fall back to p-h.
    const bool listed = SelectComboByData(&m_diagrams, static_cast<DWORD_PTR>(work.Diagram)) >= 0;
    SetDiagramLabels(listed ? work.Diagram : kPhDiagram);
    m_quality = work.Quality;
    m_background.SetColor(work.GrBkClr);
    SetDlgItemText(IDC_MOL_Y_MAX, FormatText("%g", work.YsclMax));
    SetDlgItemText(IDC_MOL_Y_MIN, FormatText("%g", work.YsclMin));
    SetDlgItemText(IDC_MOL_X_MAX, FormatText("%g", work.XsclMax));
    SetDlgItemText(IDC_MOL_X_MIN, FormatText("%g", work.XsclMin));
    CheckDlgButton(IDC_MOL_Y_LOG, CheckOf(work.YsclLog));
    LoadLines();
    for (const DigitBox& box : kDigitBoxes)
        CheckDlgButton(box.id, CheckOf(work.*box.field));
    for (const FontButton& font : kFontButtons)
        ShowFont(work.*font.font, font.face, font.size);
    // The quality is the one setting that reaches the screen by data exchange, so this must follow
    // the assignment to m_quality.
    UpdateData(FALSE);
}

void CMolObjDlg::LoadLines()
{
    for (int line = 0; line < kMolLineKinds; ++line) {
        const auto index = static_cast<std::size_t>(line);
        const MolLineStyle& style = m_work->Lines[index];
        CheckDlgButton(LineControlId(line, kShown), CheckOf(style.Disp));
        m_styles[index].SetCurSel(style.Style);
        m_widths[index].SetWindowText(FormatText("%d", style.Width));
        m_lineColours[index].SetColor(style.Color);
        // The other rows have no digit box to set.
        if (HasDigitBox(line))
            CheckDlgButton(LineControlId(line, kDigit), CheckOf(style.Digit));
    }
}

void CMolObjDlg::ShowFont(const LOGFONT& font, int faceId, int sizeId)
{
    ShowFontFaceAndSize(*this, font, faceId, sizeId);
}

// Takes the chart kind as an argument because the labels follow the selection, which may differ
// from the kind stored in the chart.
void CMolObjDlg::SetDiagramLabels(int diagram)
{
    for (int line = 0; line < kMolLineKinds; ++line)
        SetDlgItemText(LineControlId(line, kShown), m_chart.GetLineKindName(diagram, line));
    SetDlgItemText(IDC_MOL_X_LABEL, "Ｘ軸 ： " + m_chart.GetAxisTitle(diagram, 1));
    SetDlgItemText(IDC_MOL_Y_LABEL, "Ｙ軸 ： " + m_chart.GetAxisTitle(diagram, 0));
}

// Gives -1 when nothing is selected, which ApplyFluidDefaults takes as no chart kind.
int CMolObjDlg::SelectedDiagram()
{
    DWORD_PTR diagram = 0;
    return GetComboSelectedData(&m_diagrams, &diagram) >= 0 ? static_cast<int>(diagram) : -1;
}

void CMolObjDlg::OnFluidChange()
{
    ApplyFluidDefaults(m_fluids.GetCurSel(), SelectedDiagram());
}

void CMolObjDlg::OnDiagramChange()
{
    const int diagram = SelectedDiagram();
    SetDiagramLabels(diagram);
    ApplyFluidDefaults(m_fluids.GetCurSel(), diagram);
}

void CMolObjDlg::ApplyFluidDefaults(int index, int diagram)
{
    const bool listed = index >= 0 && static_cast<std::size_t>(index) < g_RefrigerantList.size();
    const RefrigerantEntry entry = listed ? g_RefrigerantList[static_cast<std::size_t>(index)] : InitChartRanges();
    double xMin = kNoDiagramXMin;
    double xMax = kNoDiagramXMax;
    double yMin = kNoDiagramYMin;
    double yMax = kNoDiagramYMax;
    if (diagram == kPhDiagram || diagram == kTsDiagram) {
        // Each set of ranges starts with X minimum, X maximum, Y minimum and Y maximum; the
        // reference stays valid because entry is a local copy.
        const ChartRanges& ranges = diagram == kPhDiagram ? entry.ph : entry.ts;
        xMin = ranges[0];
        xMax = ranges[1];
        yMin = ranges[2];
        yMax = ranges[3];
        // Goes straight into the working copy, so ranges entered through EditRange are replaced
        // whenever the refrigerant or the chart kind changes.
        m_work->TakeIsoLineRanges(ranges);
    }
    // The p-h chart defaults to a logarithmic pressure axis; T-s and no chart kind default to a
    // linear one.
    CheckDlgButton(IDC_MOL_Y_LOG, diagram == kPhDiagram ? BST_CHECKED : BST_UNCHECKED);
    SetDlgItemText(IDC_MOL_X_MIN, FormatText("%g", xMin));
    SetDlgItemText(IDC_MOL_X_MAX, FormatText("%g", xMax));
    SetDlgItemText(IDC_MOL_Y_MIN, FormatText("%g", yMin));
    SetDlgItemText(IDC_MOL_Y_MAX, FormatText("%g", yMax));
}

void CMolObjDlg::PickColor(HColorButton& button, COLORREF& colour)
{
    shape_dialogs::ChooseSwatchColour(*this, button, colour);
}

BOOL CMolObjDlg::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const int id = LOWORD(wParam);
    const UINT code = HIWORD(wParam);
    if (code == CBN_SELCHANGE && id == IDC_MOL_FLUID) {
        OnFluidChange();
        return TRUE;
    }
    if (code == CBN_SELCHANGE && id == IDC_MOL_DIAGRAM) {
        OnDiagramChange();
        return TRUE;
    }
    // Clicks that OnButton doesn't know, such as OK, Cancel and the check boxes, go on to the base
    // class.
    if (code == BN_CLICKED && OnButton(id))
        return TRUE;
    return CDialog::OnCommand(wParam, lParam);
}

bool CMolObjDlg::OnButton(int id)
{
    switch (id) {
    case IDC_MOL_BACKGROUND:
        PickColor(m_background, m_work->GrBkClr);
        return true;
    case IDC_MOL_CHANNEL_SET1:
        EditChannelSet(m_work->Ch1);
        return true;
    case IDC_MOL_CHANNEL_SET2:
        EditChannelSet(m_work->Ch2);
        return true;
    case IDC_MOL_BASE_POINTS:
        EditBasePoints();
        return true;
    default:
        // Each helper returns false for a foreign id, so the chain stops at the first one that
        // owns the button.
        return PickLineColour(id) || PickFont(id) || EditRange(id);
    }
}

bool CMolObjDlg::PickLineColour(int id)
{
    for (int line = 0; line < kMolLineKinds; ++line) {
        if (id != LineControlId(line, kColour))
            continue;
        const auto index = static_cast<std::size_t>(line);
        PickColor(m_lineColours[index], m_work->Lines[index].Color);
        return true;
    }
    return false;
}

// Returns true even when the font dialog is cancelled, since the button was handled; the face and
// size shown change just after a choice.
bool CMolObjDlg::PickFont(int id)
{
    for (const FontButton& button : kFontButtons) {
        if (id != button.button)
            continue;
        LOGFONT& font = (*m_work).*button.font;
        const BOOL chosen = button.colour != nullptr ? ChooseFontWithColour(font, (*m_work).*button.colour, this)
                                                     : ChooseScreenFont(font, this);
        if (chosen)
            ShowFont(font, button.face, button.size);
        return true;
    }
    return false;
}

bool CMolObjDlg::EditRange(int id)
{
    for (const int line : kRangeLines) {
        if (id != LineControlId(line, kRange))
            continue;
        MolLineStyle& style = m_work->Lines[static_cast<std::size_t>(line)];
        CMolObjRngDlg dialog(this);
        dialog.SetStart(style.From);
        dialog.SetEnd(style.To);
        dialog.SetStep(style.Step);
        // The range dialog works on its own values, so a cancel leaves the line's range as it was.
        if (dialog.DoModal() == IDOK) {
            style.From = dialog.GetStart();
            style.To = dialog.GetEnd();
            style.Step = dialog.GetStep();
        }
        return true;
    }
    return false;
}

// The set belongs to the working copy, so whatever the list dialog stores in it reaches the chart
// through OnOK or not at all.
void CMolObjDlg::EditChannelSet(MolChannelSet& set)
{
    CMolObjChnListDlg dialog(set, this);
    dialog.DoModal();
}

void CMolObjDlg::EditBasePoints()
{
    try {
        CMolObjBasListDlg dialog(*m_work, this);
        dialog.DoModal();
    } catch (const std::bad_alloc&) {
        WriteLog("基準値設定の画面を作成できません\n");
    }
}

void CMolObjDlg::StoreDigits()
{
    CMolObj& work = *m_work;
    for (const DigitBox& box : kDigitBoxes)
        work.*box.field = IsDlgButtonChecked(box.id) != 0 ? 1 : 0;
    // Derived, not entered: with V alone ticked it becomes 1, with nothing ticked 0, and
    // DrawDigitalValues then draws no list.
    work.DigitDisp = work.DigitP || work.DigitT || work.DigitH || work.DigitS || work.DigitV || work.DigitD ? 1 : 0;
}

// A refusal leaves the dialog open and the chart untouched. The chart takes the copy before the
// dialog ends, so a caller that gets IDOK finds the new settings in place.
void CMolObjDlg::OnOK()
{
    if (!StoreToObject())
        return;
    m_chart.Assign(*m_work);
    EndDialog(IDOK);
}
