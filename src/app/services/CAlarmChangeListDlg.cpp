/*
 * Lets the user change alarm levels while a measurement runs. OnInitDialog copies the levels out
 * of the condition into m_levels, whose index is both the channel index and the list row. FillList
 * draws from that copy and EditSelectedRows changes it through CAlarmChangeValueDlg. Nothing
 * outside the dialog moves until OnOK, where ApplyChanges has to run first: the engine request,
 * the redraw and the saves that follow are there to carry what it wrote. The condition and the
 * driver list are borrowed from the application and must outlive the dialog.
 */
#include "app/services/CAlarmChangeListDlg.h"

#include "acquisition/engine/CAllLogger.h"
#include "acquisition/engine/CSamplingThread.h"
#include "acquisition/engine/CV4Logger.h"
#include "app/CEnvironmentSettings.h"
#include "app/ListDialogPlacement.h"
#include "app/services/CAlarmChangeValueDlg.h"
#include "app/services/CVexa95App.h"
#include "core/DrawUtility.h"
#include "core/OperationLog.h"
#include "core/TextUtility.h"
#include "model/CConditionInfoAll.h"
#include "model/CDispChannelInfo.h"
#include "model/ModelFactories.h"
#include "ui/controls/ResizerMessages.h"
#include "ui/frame/CDisplayObjectInfo.h"
#include "ui/frame/CGraphLayout.h"
#include "ui/frame/CVexa95View.h"
#include "win/dialogs/CDataExchange.h"
#include "win/frame/CView.h"
#include "win/kernel/DialogResults.h"
#include "win/kernel/WindowStyles.h"
#include "win/painting/CFont.h"

#include <cstdint>
#include <memory>

namespace {

constexpr int kHeadingMargin = 15;
constexpr int kTitleWidth = 144;
constexpr int kTagWidth = 80;
constexpr char kNumberSample[] = "XXXX";
constexpr char kScannerHeading[] = "ｽｷｬﾅCH";
constexpr char kValueSample[] = "XXXXXXXX";
// RedrawBarGraphs compares these with the type names of the layout objects, so the spelling must
// match exactly; an object with another type name is passed over.
constexpr const char* kBarGraphTypes[] = { "単一棒グラフ", "複数棒グラフ" };

win::DialogTemplate ListTemplate()
{
    using win::ControlKind;
    using win::Units;
    win::DialogTemplate dialog;
    dialog.id = IDD_ALARM_CHANGE_LIST;
    dialog.caption = "警報値変更";
    dialog.fontName = "ＭＳ Ｐゴシック";
    dialog.pointSize = 9;
    dialog.cx = 480;
    dialog.cy = 260;
    dialog.resizable = true;
    dialog.items = {
        { IDC_ALARM_CHANGE_LIST, ControlKind::ListCtrl, "", Units(7, 7, 405, 246), LVS_REPORT | LVS_SHOWSELALWAYS },
        { IDC_ALARM_CHANGE_EDIT, ControlKind::PushButton, "設定変更", Units(418, 7, 55, 14) },
        { IDOK, ControlKind::PushButton, "OK", Units(418, 222, 55, 14), BS_DEFPUSHBUTTON },
        { IDCANCEL, ControlKind::PushButton, "キャンセル", Units(418, 239, 55, 14) },
    };
    return dialog;
}

// ApplyChanges treats two levels as equal when these texts match, so a difference the channel's
// decimals can't show is no change. With one decimal, values 10.04 and 10.0 of kind 1 without
// hysteresis both give "1 10.0 0.0"; kind 2 gives a different text.
std::string LevelText(int kind, double value, double hysteresis, int decimals)
{
    return FormatText("%d %.*f %.*f", kind, decimals, value, decimals, hysteresis);
}

} // namespace

CAlarmChangeListDlg::CAlarmChangeListDlg(win::CWnd* parent)
    : CDialog(ListTemplate(), parent)
{
    // Without an application object both pointers stay null. OnInitDialog then makes m_levels
    // empty, which keeps the loops in FillList and ApplyChanges from reaching the null condition.
    if (CVexa95App* app = GetMeasurementApp()) {
        m_condition = app->GetCurrentCondition();
        m_loggers = app->GetDeviceList();
    }
}

void CAlarmChangeListDlg::DoDataExchange(win::CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    win::DDX_Control(pDX, IDC_ALARM_CHANGE_LIST, m_list);
}

BOOL CAlarmChangeListDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    SetUpResizer();
    // The font goes in before InsertColumns, because the column widths there come from texts
    // measured in the list.
    LOGFONT font;
    font.lfHeight = kListFontHeight;
    font.lfWeight = FW_NORMAL;
    font.lfCharSet = DEFAULT_CHARSET;
    font.lfPitchAndFamily = FIXED_PITCH;
    win::SetFaceName(font, GetDefaultFontFace());
    m_list.SetListFont(font);
    m_list.SetExtendedStyle(m_list.GetExtendedStyle() | LVS_EX_FULLROWSELECT);
    InsertColumns();
    RestoreLayout();
    const int total = m_condition != nullptr ? m_condition->GetChannelCount(0) : 0;
    // A negative count is raised to 0 before it becomes a size; as an unsigned number it would ask
    // for a huge vector.
    m_levels.assign(static_cast<std::size_t>(std::max(total, 0)), ALARM_CHANGE_INFO {});
    for (int k = 0; k < total; ++k) {
        const CDispChannelInfo* record = m_condition->GetChannel(k);
        // A channel without a record keeps its default entry instead of being left out, so row k
        // still stands for channel k.
        if (record == nullptr)
            continue;
        ALARM_CHANGE_INFO& levels = m_levels[static_cast<std::size_t>(k)];
        for (int level = 0; level < kLevels; ++level) {
            levels.kind[level] = record->AlarmKind[static_cast<std::size_t>(level)];
            levels.value[level] = record->AlarmValue[static_cast<std::size_t>(level)];
            levels.hysteresis[level] = record->AlarmHist[static_cast<std::size_t>(level)];
        }
    }
    FillList();
    return TRUE;
}

void CAlarmChangeListDlg::SetUpResizer()
{
    m_resize.Attach(this);
    m_resize.AddControl(IDC_ALARM_CHANGE_LIST, 0, 0, 1, 1, false);
    for (int id : { IDOK, IDCANCEL, IDC_ALARM_CHANGE_EDIT })
        m_resize.AddControl(id, 1, 0, 0, 0, false);
}

// The list left-aligns a column made at index 0, so the first real column is
// made second and the one before it deleted again.
void CAlarmChangeListDlg::InsertColumns()
{
    const int valueWidth = m_list.MeasureText(kValueSample).cx + kHeadingMargin;
    m_list.InsertColumn(0, "", LVCFMT_LEFT, 0);
    // The order here must match the cells FillList writes: seven channel columns, then a kind and
    // a value for each level. Once the placeholder is deleted every index drops by one, so ChNo is
    // column 0 and the kind of the second level is column 7 + 2 = 9.
    int column = 1;
    m_list.InsertColumn(column++, "ChNo", LVCFMT_CENTER, m_list.MeasureText(kNumberSample).cx + kHeadingMargin);
    m_list.InsertColumn(column++, "チャネル名称", LVCFMT_LEFT, kTitleWidth);
    m_list.InsertColumn(column++, "タグNo", LVCFMT_LEFT, kTagWidth);
    m_list.InsertColumn(
        column++, kScannerHeading, LVCFMT_CENTER, m_list.MeasureText(kScannerHeading).cx + kHeadingMargin);
    m_list.InsertColumn(column++, "最小値", LVCFMT_RIGHT, valueWidth);
    m_list.InsertColumn(column++, "最大値", LVCFMT_RIGHT, valueWidth);
    m_list.InsertColumn(column++, "単位", LVCFMT_CENTER, valueWidth);
    for (int level = 0; level < kLevels; ++level) {
        m_list.InsertColumn(column++, FormatText("ｱﾗｰﾑ%d", level + 1), LVCFMT_CENTER, valueWidth);
        m_list.InsertColumn(column++, "設定値", LVCFMT_RIGHT, valueWidth);
    }
    m_list.DeleteColumn(0);
}

void CAlarmChangeListDlg::RestoreLayout()
{
    if (CVexa95App* app = GetMeasurementApp())
        LoadListDialogPlacement(app->Profile(), kPlacementSection, *this, m_list);
}

void CAlarmChangeListDlg::SaveLayout()
{
    if (CVexa95App* app = GetMeasurementApp())
        SaveListDialogPlacement(app->Profile(), kPlacementSection, *this, m_list);
}

// Gives the driver that reads a channel, or null when there is none: no condition or driver list,
// a channel at or past the measured count, no record, or a LoggerNo past the end of the list.
// Callers must be ready for null; FillList then falls back to plain kind texts and ApplyChanges
// updates the record alone.
CV4Logger* CAlarmChangeListDlg::DriverOf(int channel) const
{
    if (m_condition == nullptr || m_loggers == nullptr
        || channel >= m_condition->GetChannelCount(CConditionInfoAll::kMeasuredChannels))
        return nullptr;
    const CDispChannelInfo* record = m_condition->GetChannel(channel);
    return record != nullptr && record->LoggerNo < m_loggers->GetCount() ? m_loggers->GetLogger(record->LoggerNo)
                                                                         : nullptr;
}

void CAlarmChangeListDlg::FillList()
{
    // Deleting the items loses the scroll position and the selection, so both are read first and
    // put back after the refill. Only the first selected row comes back: with rows 2, 5 and 6
    // selected, row 2 is selected afterwards.
    const int top = m_list.GetTopIndex();
    const int selected = m_list.GetFirstSelectedItem();
    m_list.DeleteAllItems();
    for (int k = 0; k < static_cast<int>(m_levels.size()); ++k) {
        const int d = m_condition->GetDecimals(k);
        const ALARM_CHANGE_INFO& levels = m_levels[static_cast<std::size_t>(k)];
        const std::string cells[]
            = { m_condition->GetChannelLabel(k), m_condition->GetTitle(k), m_condition->GetTagOrName(k, false),
                  m_condition->GetChannelNoName(k), FormatText("%.*f", d, m_condition->GetMin(k)),
                  FormatText("%.*f", d, m_condition->GetMax(k)), m_condition->GetDispUnit(k) };
        int column = 0;
        for (const std::string& cell : cells)
            m_list.SetCellText(k, column++, cell);
        // The kind is worded by the channel's own driver, since the meaning of a code is the
        // driver's to name.
        CV4Logger* driver = DriverOf(k);
        for (int level = 0; level < kLevels; ++level) {
            const int kind = levels.kind[level];
            m_list.SetCellText(k, column++, driver != nullptr ? driver->GetAlarmKindText(kind) : CAlarmChangeValueDlg::PlainKindText(kind));
            // A level of kind 0 shows an empty value cell, though m_levels still holds its number
            // and the edit dialog will show it.
            m_list.SetCellText(k, column++, kind != 0 ? FormatText("%.*f", d, levels.value[level]) : std::string());
        }
    }
    if (top > 0)
        m_list.ScrollToRow(top);
    if (selected >= 0)
        m_list.SelectItem(selected);
}

BOOL CAlarmChangeListDlg::OnCommand(WPARAM wParam, LPARAM lParam)
{
    if (LOWORD(wParam) == IDC_ALARM_CHANGE_EDIT && HIWORD(wParam) == BN_CLICKED) {
        EditSelectedRows();
        return TRUE;
    }
    return CDialog::OnCommand(wParam, lParam);
}

BOOL CAlarmChangeListDlg::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result)
{
    const auto* header = reinterpret_cast<const win::NMHDR*>(lParam);
    if (header != nullptr && header->idFrom == IDC_ALARM_CHANGE_LIST && header->code == NM_DBLCLK) {
        // A double click takes the same path as the edit button. The command is posted, not sent,
        // so this notification has returned to the list before the modal dialog opens and FillList
        // empties the list.
        PostMessage(WM_COMMAND, MAKEWPARAM(IDC_ALARM_CHANGE_EDIT, BN_CLICKED), 0);
        return TRUE;
    }
    return CDialog::OnNotify(wParam, lParam, result);
}

void CAlarmChangeListDlg::EditSelectedRows()
{
    std::vector<int> rows;
    // Several rows can be edited at once. The first selected row supplies the starting levels as
    // well as the channel whose title, kinds and limits the dialog shows.
    m_list.GetSelectedItems(rows);
    if (rows.empty() || rows.front() < 0 || rows.front() >= static_cast<int>(m_levels.size()))
        return;
    // The dialog writes through pointers into this local copy, so leaving it by anything but OK
    // drops the copy and m_levels stays as it was.
    ALARM_CHANGE_INFO edited = m_levels[static_cast<std::size_t>(rows.front())];
    CAlarmChangeValueDlg dialog(rows.front(), edited.value, edited.hysteresis, edited.kind, this);
    if (dialog.DoModal() != IDOK)
        return;
    // Each selected row receives the whole set of levels, not just the fields that were altered.
    // If the first row has High at 80 and only its second level is edited, the other rows get High
    // at 80 too.
    for (int row : rows) {
        if (row >= 0 && row < static_cast<int>(m_levels.size()))
            m_levels[static_cast<std::size_t>(row)] = edited;
    }
    FillList();
}

// Brings the condition and the drivers in line with m_levels, level by level, and tells whether
// anything differed. The condition must exist if m_levels has entries; OnOK checks that before
// calling.
BOOL CAlarmChangeListDlg::ApplyChanges()
{
    BOOL changed = FALSE;
    CV4Logger* first = m_loggers != nullptr ? m_loggers->GetLogger(0) : nullptr;
    // The driver at index 0 gets a second copy of the changes only if it is of this kind and
    // reports that it serves all units. Both answers hold for the whole run, so they are fetched
    // once before the loop.
    const bool firstServesAll = first != nullptr && first->GetLoggerType() == kMw100Kind && first->ServesAllUnits();
    for (int k = 0; k < static_cast<int>(m_levels.size()); ++k) {
        CDispChannelInfo* record = m_condition->GetChannel(k);
        if (record == nullptr)
            continue;
        const int d = m_condition->GetDecimals(k);
        CV4Logger* driver = DriverOf(k);
        const ALARM_CHANGE_INFO& levels = m_levels[static_cast<std::size_t>(k)];
        for (int level = 0; level < kLevels; ++level) {
            const auto at = static_cast<std::size_t>(level);
            const int kind = levels.kind[level];
            const double value = levels.value[level];
            const double hysteresis = levels.hysteresis[level];
            // The comparison is with the record as it is now, so an untouched level causes no
            // driver call and does not lead to a save.
            if (LevelText(record->AlarmKind[at], record->AlarmValue[at], record->AlarmHist[at], d)
                == LevelText(kind, value, hysteresis, d))
                continue;
            record->AlarmKind[at] = static_cast<short>(kind);
            record->AlarmValue[at] = value;
            record->AlarmHist[at] = hysteresis;
            // A channel's own driver is addressed by the channel number within that instrument.
            if (driver != nullptr)
                driver->SetChannelAlarm(record->LoggerChannelNo, level, kind, value, hysteresis);
            // For a channel of another unit the first driver is told as well, this time by the
            // overall index k. Channels with LoggerNo 0 are left out because their own driver is
            // already the first one.
            if (record->LoggerNo > 0 && firstServesAll)
                first->SetChannelAlarm(k, level, kind, value, hysteresis);
            changed = TRUE;
        }
    }
    return changed;
}

void CAlarmChangeListDlg::RedrawBarGraphs()
{
    CVexa95App* app = GetMeasurementApp();
    CGraphLayout* layout = app != nullptr ? app->GetCurrentLayout() : nullptr;
    win::CView* view = layout != nullptr ? layout->GetView() : nullptr;
    if (view == nullptr || view->GetSafeHwnd() == nullptr)
        return;
    // The view answers with both scroll offsets packed into one value, x in the low 16 bits and y
    // in the high 16 bits.
    const LRESULT scroll = view->SendMessage(CVexa95View::kScrollPosition, 0, 0);
    const int x = LOWORD(static_cast<std::uintptr_t>(scroll));
    const int y = HIWORD(static_cast<std::uintptr_t>(scroll));
    for (int page = 0; page < layout->GetPageCount(); ++page) {
        for (int index = 0; index < layout->GetObjectCount(page); ++index) {
            CDisplayObjectInfo* object = layout->GetObject(page, index);
            if (object == nullptr || object->GetOwnerView() == nullptr
                || object->GetOwnerView()->GetSafeHwnd() == nullptr)
                continue;
            const std::string& type = object->GetTypeName();
            if (type != kBarGraphTypes[0] && type != kBarGraphTypes[1])
                continue;
            // Bar graphs on every page are prepared again, because they take up the changed levels
            // even while another page is showing. Just those on the current page have an area on
            // screen to invalidate.
            object->Prepare();
            if (page != layout->GetCurrentPage())
                continue;
            RECT rect;
            object->GetRect(&rect);
            // The rectangle is in layout coordinates and the view wants client coordinates, so the
            // scroll offset comes off: a left edge at 500 with the view scrolled by 120 is
            // invalidated from 380.
            rect.left -= x;
            rect.right -= x;
            rect.top -= y;
            rect.bottom -= y;
            view->InvalidateRect(&rect, FALSE);
        }
    }
}

// A stored condition that does not load is not saved: the save would replace
// the file with an empty condition. The running measurement keeps the change.
void CAlarmChangeListDlg::StoreInConditionFile()
{
    // The caller must have made sure that the application exists; the pointer is used here without
    // a test.
    CVexa95App* app = GetMeasurementApp();
    const std::string name = app->Settings().ActiveTitle;
    // The file is loaded into a separate set, so only the alarm fields copied below reach it and
    // other differences in the running condition are not written along.
    std::unique_ptr<CConditionInfoAll> stored(CreateConditionSet());
    if (!stored || !stored->Load(name, false, nullptr)) {
        WriteLog("警報値を保存できません。計測条件の読み込みに失敗しました。(%s)\n", name.c_str());
        return;
    }
    const int storedTotal = stored->GetChannelCount(0);
    for (int k = 0; k < static_cast<int>(m_levels.size()); ++k) {
        const CDispChannelInfo* running = m_condition->GetChannel(k);
        if (running == nullptr)
            continue;
        // Channels are paired by SequenceChannelNo, as the file may hold channels the running set
        // lacks. The search starts at k, so it relies on a channel standing no earlier in the file
        // than in the running set: running channel 3 may be found at stored index 4, but not at 2.
        for (int s = k; s < storedTotal; ++s) {
            CDispChannelInfo* target = stored->GetChannel(s);
            if (target == nullptr || target->SequenceChannelNo != running->SequenceChannelNo)
                continue;
            for (std::size_t level = 0; level < static_cast<std::size_t>(kLevels); ++level) {
                target->AlarmKind[level] = running->AlarmKind[level];
                target->AlarmValue[level] = running->AlarmValue[level];
                target->AlarmHist[level] = running->AlarmHist[level];
            }
            break;
        }
    }
    if (!stored->Save(name, nullptr))
        WriteLog("警報値を保存できません。計測条件の保存に失敗しました。(%s)\n", name.c_str());
}

void CAlarmChangeListDlg::OnOK()
{
    CVexa95App* app = GetMeasurementApp();
    const BOOL changed = m_condition != nullptr ? ApplyChanges() : FALSE;
    // The request comes after ApplyChanges so that the drivers already hold the new levels. It
    // stands outside the test for changes, so OK asks for it even when no level differs.
    if (CSamplingThread* engine = app != nullptr ? app->GetAcquisitionEngine() : nullptr)
        engine->RequestAlarmSettings();
    if (changed && app != nullptr) {
        RedrawBarGraphs();
        StoreInConditionFile();
        // The instrument files are written whether or not the condition file could be saved; each
        // failure is logged on its own and the dialog still closes.
        if (m_loggers != nullptr && !m_loggers->SaveLoggerFiles(app->GetProgramFolder(), app->Settings().ActiveTitle))
            WriteLog("警報値を機器ファイルに保存できません。(%s)\n", app->Settings().ActiveTitle.c_str());
    }
    SaveLayout();
    EndDialog(IDOK);
}

void CAlarmChangeListDlg::OnCancel()
{
    // Cancel drops the edited levels with the dialog, but the placement of the window and list is
    // kept as it is on OK.
    SaveLayout();
    EndDialog(IDCANCEL);
}

LRESULT CAlarmChangeListDlg::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // The resizer sees each message first; one it reports as handled ends here with result 0 and
    // does not reach the base class.
    if (FeedResizer(m_resize, message, wParam, lParam))
        return 0;
    return CDialog::WindowProc(message, wParam, lParam);
}
