/*
 * Builds a check-box matrix in memory, with functions as rows and elements as columns, and
 * converts between its ticks and the driver's channel records. Opening greys the columns the model
 * lacks, then ticks a box for each record that has a place in the matrix. Until OK the driver is
 * only read; OK replaces its channels with fresh records made from the ticks. Control ids tie the
 * parts together: the template, the ticking and the storing must all derive the same id for a row
 * and column. The driver is borrowed and must outlive the dialog.
 */
#include "drivers/wt/CWtChannelsMatrixDlg.h"

#include "core/TextUtility.h"
#include "drivers/wt/CWtSeries.h"
#include "drivers/wt/CWtSeriesRangeInfo.h"
#include "win/controls/ControlMessages.h"
#include "win/kernel/DialogResults.h"

#include <utility>

namespace {

// Stored element keys in column order; kHeaders must keep the same order, since both are indexed
// by column.
const char* const kElementKeys[kWtMatrixColumns] = { "1", "2", "3", "SIGM" };
const char* const kHeaders[kWtMatrixColumns] = { "Element1", "Element2", "Element3", "Sigma" };

// An empty element counts as element 1, so a record without one lands in the first column. An
// unknown key gives -1, which the caller must test before using it as an index.
int ColumnOf(const std::string& element)
{
    const std::string key = element.empty() ? "1" : element;
    for (int column = 0; column < kWtMatrixColumns; ++column) {
        if (key == kElementKeys[column])
            return column;
    }
    return -1;
}

win::DialogTemplate MatrixTemplate(UINT id, const char* caption, const std::vector<WtMatrixRow>& rows)
{
    win::DialogTemplate dialog;
    dialog.id = id;
    dialog.caption = caption;
    dialog.fontName = "ＭＳ ゴシック";
    // Twelve units per row plus 40 for the frame, headers and margin. Ten rows give a group box
    // 160 high and a dialog of 184, with the buttons at 166.
    const int height = 40 + static_cast<int>(rows.size()) * 12;
    dialog.cx = 250;
    dialog.cy = height + 24;
    dialog.items.push_back({ 0, win::ControlKind::GroupBox, "Function", win::Units(4, 4, 242, height) });
    for (int column = 0; column < kWtMatrixColumns; ++column)
        dialog.items.push_back(
            { 0, win::ControlKind::Static, kHeaders[column], win::Units(50 + column * 48, 14, 46, 10) });
    for (std::size_t row = 0; row < rows.size(); ++row) {
        const int y = 28 + static_cast<int>(row) * 12;
        const int columns = rows[row].box != 0 ? 1 : kWtMatrixColumns;
        for (int column = 0; column < columns; ++column) {
            // Must agree with IdOf, which finds the control again later. Row 2, column 3 gives
            // 3830 + 4 * 2 + 3 = 3841. Ids from 3898 belong to the single boxes, so a full row may
            // have index 16 at most (ids 3894 to 3897).
            const int box = rows[row].box != 0 ? rows[row].box : CWtChannelsMatrixDlg::BoxId(int(row), column);
            const char* label = column == 0 ? rows[row].label : "";
            dialog.items.push_back({ box, win::ControlKind::CheckBox, label,
                win::Units(10 + (column == 0 ? 0 : 40 + column * 48), y, column == 0 ? 80 : 12, 10) });
        }
    }
    dialog.items.push_back({ IDOK, win::ControlKind::PushButton, "OK", win::Units(134, height + 6, 50, 14) });
    dialog.items.push_back(
        { IDCANCEL, win::ControlKind::PushButton, "キャンセル", win::Units(192, height + 6, 50, 14) });
    return dialog;
}

} // namespace

// The base is initialised before the members, so the template reads the rows before they are moved
// into m_rows.
CWtChannelsMatrixDlg::CWtChannelsMatrixDlg(
    UINT templateId, const char* caption, std::vector<WtMatrixRow> rows, CWtSeries* driver, win::CWnd* parent)
    : CDialog(MatrixTemplate(templateId, caption, rows), parent)
    , m_rows(std::move(rows))
    , m_driver(driver)
{
}

BOOL CWtChannelsMatrixDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    PrepareColumns();
    ShowChannels();
    return TRUE;
}

void CWtChannelsMatrixDlg::OnOK()
{
    StoreChannels();
    EndDialog(IDOK);
}

int CWtChannelsMatrixDlg::IdOf(int row, int column) const
{
    return m_rows[row].box != 0 ? m_rows[row].box : BoxId(row, column);
}

int CWtChannelsMatrixDlg::RowOf(const std::string& key) const
{
    for (std::size_t row = 0; row < m_rows.size(); ++row) {
        if (key == m_rows[row].key)
            return static_cast<int>(row);
    }
    return -1;
}

// Enables element columns by model and element count; any combination not listed leaves the full
// rows greyed. Single-box rows do not depend on an element and are skipped. Greying only blocks
// input: ShowChannels and StoreChannels do not look at it.
void CWtChannelsMatrixDlg::PrepareColumns()
{
    const std::string model = m_driver->GetEquipment();
    const int elements = m_driver->GetNumOfElement();
    bool enabled[kWtMatrixColumns] = {};
    if (model == "WT110" || model == "WT210") {
        enabled[0] = true;
    } else if ((model == "WT130" || model == "WT230") && (elements == 2 || elements == 3)) {
        // With two elements the usable columns are 1, 3 and Sigma; element 2 joins them only on a
        // three-element unit.
        enabled[0] = enabled[2] = enabled[3] = true;
        enabled[1] = elements == 3;
    }
    for (std::size_t row = 0; row < m_rows.size(); ++row) {
        if (m_rows[row].box != 0)
            continue;
        for (int column = 0; column < kWtMatrixColumns; ++column)
            GetDlgItem(BoxId(int(row), column))->EnableWindow(enabled[column] ? TRUE : FALSE);
    }
}

// Ticks the box of each channel in use. A record of another type, or one whose function or element
// has no box here, shows nothing, and so is not among the channels OK writes back.
void CWtChannelsMatrixDlg::ShowChannels()
{
    for (int channel = 0; channel < m_driver->GetNumOfItem(); ++channel) {
        const auto* record = dynamic_cast<const CWtSeriesRangeInfo*>(m_driver->GetRangeInfo(channel));
        if (record == nullptr)
            continue;
        const int row = RowOf(record->Function);
        const int column = ColumnOf(record->Element);
        // A single-box row has one column, so a record there with element 2, 3 or SIGM is passed
        // over.
        if (row >= 0 && column >= 0 && column < ColumnCount(row))
            CheckDlgButton(IdOf(row, column), BST_CHECKED);
    }
}

// Channels are numbered by row and then by column, whatever their order was before. With only
// elements 1 and 3 of the first row and element 1 of the second ticked, they become channels 1, 2
// and 3.
void CWtChannelsMatrixDlg::StoreChannels()
{
    std::vector<CWtSeriesRangeInfo> channels;
    for (std::size_t row = 0; row < m_rows.size(); ++row) {
        for (int column = 0; column < ColumnCount(int(row)); ++column) {
            if (IsDlgButtonChecked(IdOf(int(row), column)) != BST_CHECKED)
                continue;
            CWtSeriesRangeInfo record;
            record.Function = m_rows[row].key;
            record.Element = kElementKeys[column];
            // The record is not in the list yet, so the current size plus one is its number,
            // counted from 1.
            record.LoggerChannel = static_cast<int>(channels.size()) + 1;
            record.SetItemName(m_driver->GetFunctionText(record.Function), m_driver->GetElementText(record.Element));
            double lower = 0;
            double upper = 0;
            int decimals = 0;
            m_driver->GetRangeLimits(record.Function, std::string(), lower, upper, decimals);
            record.RangeMin = static_cast<int>(RoundToDigits(lower, decimals));
            record.RangeMax = static_cast<int>(RoundToDigits(upper, decimals));
            record.RangeFlp = decimals;
            // The accessors and displays read the doubles.
            record.WtRangeMin = lower;
            record.WtRangeMax = upper;
            record.Unit = m_driver->GetRangeUnit(record.Function, std::string());
            channels.push_back(record);
        }
    }
    // Written only after all the ticks are read. The count comes last and sets how many records
    // are in use; no ticks gives zero channels.
    for (std::size_t n = 0; n < channels.size(); ++n)
        m_driver->SetRangeInfo(static_cast<int>(n), channels[n]);
    m_driver->SetNumOfItem(static_cast<int>(channels.size()));
}
