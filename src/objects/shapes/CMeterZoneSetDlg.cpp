/*
 * Edits the meter's three zones as three identical rows of controls. CopyIn fills m_zones from the
 * caller's record, DoDataExchange moves that array to and from the controls, and CopyOut writes it
 * back once OnOK has read the controls successfully. The colours bypass m_zones, because the
 * swatch buttons hold them while the dialog is open. One zone index ties everything together: it
 * selects the row of kFields, the entry in m_zones and the offset from each first control id.
 */
#include "objects/shapes/CMeterZoneSetDlg.h"

#include "win/dialogs/CDataExchange.h"
#include "win/kernel/DialogResults.h"
#include "win/kernel/WindowStyles.h"

namespace {

using win::ControlKind;
using win::Units;

// Pointers to members, so that loops can reach the separately named fields of MeterZoneValues by
// zone index.
struct ZoneFields {
    int MeterZoneValues::*on;
    UINT MeterZoneValues::*width;
    double MeterZoneValues::*start;
    double MeterZoneValues::*end;
    COLORREF MeterZoneValues::*colour;
};

// The row position is the zone index, so the rows must keep the order of the control ids: row 1
// serves Zone2 and the controls at first id + 1.
constexpr ZoneFields kFields[CMeterZoneSetDlg::kZones] = {
    { &MeterZoneValues::Zone1, &MeterZoneValues::ZoneWidth1, &MeterZoneValues::ZoneStartValue1,
        &MeterZoneValues::ZoneEndValue1, &MeterZoneValues::ZoneColor1 },
    { &MeterZoneValues::Zone2, &MeterZoneValues::ZoneWidth2, &MeterZoneValues::ZoneStartValue2,
        &MeterZoneValues::ZoneEndValue2, &MeterZoneValues::ZoneColor2 },
    { &MeterZoneValues::Zone3, &MeterZoneValues::ZoneWidth3, &MeterZoneValues::ZoneStartValue3,
        &MeterZoneValues::ZoneEndValue3, &MeterZoneValues::ZoneColor3 },
};

win::DialogTemplate MeterZoneTemplate()
{
    win::DialogTemplate dialog;
    dialog.id = IDD_METER_ZONE_SET;
    dialog.caption = "ゾーン指定";
    dialog.fontName = "ＭＳ Ｐゴシック";
    dialog.pointSize = 9;
    dialog.cx = 250;
    dialog.cy = 96;
    dialog.items = {
        { 0, ControlKind::Static, "開始", Units(60, 7, 50, 8) },
        { 0, ControlKind::Static, "終了", Units(115, 7, 50, 8) },
        { 0, ControlKind::Static, "幅(％)", Units(170, 7, 30, 8) },
        { 0, ControlKind::Static, "色", Units(205, 7, 38, 8) },
    };
    const char* const names[CMeterZoneSetDlg::kZones] = { "ZONE 1", "ZONE 2", "ZONE 3" };
    for (int zone = 0; zone < CMeterZoneSetDlg::kZones; ++zone) {
        // Rows are 18 units apart, at 19, 37 and 55. The last one ends at 67, just above the
        // buttons at 76; a fourth would start at 73 and run into them.
        const int y = 19 + 18 * zone;
        dialog.items.push_back({ IDC_METER_ZONE_SWITCH_FIRST + zone, ControlKind::CheckBox, names[zone],
            Units(7, y + 1, 50, 10) });
        dialog.items.push_back(
            { IDC_METER_ZONE_START_FIRST + zone, ControlKind::Edit, "", Units(60, y, 50, 12), ES_AUTOHSCROLL });
        dialog.items.push_back(
            { IDC_METER_ZONE_END_FIRST + zone, ControlKind::Edit, "", Units(115, y, 50, 12), ES_AUTOHSCROLL });
        dialog.items.push_back({ IDC_METER_ZONE_WIDTH_FIRST + zone, ControlKind::Edit, "", Units(170, y, 30, 12),
            ES_AUTOHSCROLL | ES_NUMBER });
        dialog.items.push_back(
            { IDC_METER_ZONE_COLOR_FIRST + zone, ControlKind::OwnerDrawButton, "", Units(205, y, 38, 12) });
    }
    dialog.items.push_back({ IDOK, ControlKind::PushButton, "OK", Units(135, 76, 52, 14), BS_DEFPUSHBUTTON });
    dialog.items.push_back({ IDCANCEL, ControlKind::PushButton, "キャンセル", Units(191, 76, 52, 14) });
    return dialog;
}

} // namespace

CMeterZoneSetDlg::CMeterZoneSetDlg(MeterZoneValues& zones, win::CWnd* parent)
    : CDialog(MeterZoneTemplate(), parent)
    , m_values(zones)
{
}

void CMeterZoneSetDlg::DoDataExchange(win::CDataExchange* pDX)
{
    for (int zone = 0; zone < kZones; ++zone) {
        Zone& own = m_zones[zone];
        // The swatch has to be bound here before OnInitDialog can give it a colour.
        win::DDX_Control(pDX, IDC_METER_ZONE_COLOR_FIRST + zone, m_colours[zone]);
        win::DDX_Check(pDX, IDC_METER_ZONE_SWITCH_FIRST + zone, own.on);
        win::DDX_Text(pDX, IDC_METER_ZONE_START_FIRST + zone, own.start);
        win::DDX_Text(pDX, IDC_METER_ZONE_END_FIRST + zone, own.end);
        win::DDX_Text(pDX, IDC_METER_ZONE_WIDTH_FIRST + zone, own.width);
        // Stands directly after the width's own exchange, because a failed check returns the focus
        // to the control exchanged last. 100 passes and 101 makes UpdateData fail, also for a zone
        // that is switched off.
        win::DDV_MinMaxUInt(pDX, own.width, 0, kMaxWidth);
    }
}

BOOL CMeterZoneSetDlg::OnInitDialog()
{
    // Has to come before the base call, which shows m_zones in the controls; otherwise the rows
    // would show zeros.
    CopyIn();
    CDialog::OnInitDialog();
    for (int zone = 0; zone < kZones; ++zone) {
        m_colours[zone].SetColor(m_values.*kFields[zone].colour);
        ApplyZoneRule(zone);
    }
    return TRUE;
}

// Leaves out the colours, which OnInitDialog gives to the buttons once these are bound.
void CMeterZoneSetDlg::CopyIn()
{
    for (int zone = 0; zone < kZones; ++zone) {
        const ZoneFields& fields = kFields[zone];
        m_zones[zone] = Zone { m_values.*fields.on, m_values.*fields.width, m_values.*fields.start,
            m_values.*fields.end };
    }
}

// Relies on a successful UpdateData(TRUE) just before it, since m_zones otherwise lags behind what
// was typed. The colours come straight from the buttons.
void CMeterZoneSetDlg::CopyOut()
{
    for (int zone = 0; zone < kZones; ++zone) {
        const ZoneFields& fields = kFields[zone];
        m_values.*fields.on = m_zones[zone].on;
        m_values.*fields.width = m_zones[zone].width;
        m_values.*fields.start = m_zones[zone].start;
        m_values.*fields.end = m_zones[zone].end;
        m_values.*fields.colour = m_colours[zone].GetColor();
    }
}

// Enables or greys one row by its switch. The exchange reads all three rows, so an entry that
// fails in any of them ends the method before the enabling changes.
void CMeterZoneSetDlg::ApplyZoneRule(int zone)
{
    if (!UpdateData(TRUE))
        return;
    const BOOL on = m_zones[zone].on ? TRUE : FALSE;
    // For zone 1 these are the ids 2607, 2604, 2613 and 2601. The switch itself is not in the
    // list, so the row can be turned on again.
    for (int first : { IDC_METER_ZONE_START_FIRST, IDC_METER_ZONE_END_FIRST, IDC_METER_ZONE_WIDTH_FIRST,
             IDC_METER_ZONE_COLOR_FIRST })
        GetDlgItem(first + zone)->EnableWindow(on);
}

BOOL CMeterZoneSetDlg::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const int id = LOWORD(wParam);
    // Edit boxes report focus and text changes through the same message, so the notification code
    // is tested before the id.
    if (HIWORD(wParam) == BN_CLICKED) {
        // The ids 2609 to 2611 are the switches; 2610, for example, gives zone 1.
        if (id >= IDC_METER_ZONE_SWITCH_FIRST && id < IDC_METER_ZONE_SWITCH_FIRST + kZones) {
            ApplyZoneRule(id - IDC_METER_ZONE_SWITCH_FIRST);
            return TRUE;
        }
        if (id >= IDC_METER_ZONE_COLOR_FIRST && id < IDC_METER_ZONE_COLOR_FIRST + kZones) {
            m_colours[id - IDC_METER_ZONE_COLOR_FIRST].ChooseColor(this);
            return TRUE;
        }
    }
    return CDialog::OnCommand(wParam, lParam);
}

void CMeterZoneSetDlg::OnOK()
{
    // A bad number or a width above 100 keeps the dialog open and leaves the caller's record
    // unwritten.
    if (!UpdateData(TRUE))
        return;
    CopyOut();
    EndDialog(IDOK);
}
