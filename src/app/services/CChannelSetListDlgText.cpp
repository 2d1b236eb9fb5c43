// The channel list's text exchange: rows applied from text, copy and paste
// through the clipboard, export and import of CSV files, titles from the
// title file.

#include "app/services/CChannelSetListDlg.h"

#include "acquisition/engine/CAllLogger.h"
#include "acquisition/engine/CRangeInfo.h"
#include "acquisition/engine/CV4Logger.h"
#include "app/services/CChannelListPastTypeSelDlg.h"
#include "app/services/CChannelTitleListDlg.h"
#include "app/services/CVexa95App.h"
#include "app/services/ChannelRangeText.h"
#include "core/FileDialog.h"
#include "core/MessageBoxes.h"
#include "core/PathUtility.h"
#include "core/TextUtility.h"
#include "model/CConditionInfoAll.h"
#include "model/ChannelListText.h"
#include "win/dialogs/CFileDialog.h"
#include "win/io/File.h"
#include "win/kernel/DialogResults.h"
#include "win/kernel/Keyboard.h"
#include "win/system/Clipboard.h"
#include "win/text/Cp932.h"

#include <algorithm>
#include <cstdlib>

namespace {

using channel_list_text::CellText;
using channel_list_text::SplitLines;
using channel_list_text::SplitRowFields;

const char* const kWarning = "警告";
const char* const kError = "エラー";
const char* const kInformation = "情報";
constexpr UINT kOpenTitle = 61440;
constexpr UINT kSaveTitle = 61441;
constexpr int kTitleKey = 1;
constexpr int kTagKey = 2;
constexpr int kScannerKey = 3;
constexpr int kMinimumKey = 6;
constexpr int kMaximumKey = 7;
constexpr int kUnitKey = 11;
constexpr int kFirstAlarmKey = 12;
constexpr int kAlarmKeyStep = 4;

std::string FilterOf(const char* patterns)
{
    return FormatText("%s(%s)", CVexa95App::kProductTitle, patterns) + std::string(1, '\0') + patterns
        + std::string(1, '\0');
}

bool HasExtension(const std::string& path)
{
    const std::size_t slash = path.find_last_of('/');
    const std::size_t dot = path.find_last_of('.');
    return dot != std::string::npos && (slash == std::string::npos || dot > slash);
}

int AlarmKindOf(const std::string& text)
{
    if (win::CompareMultibyteNoCase(text, "HIGH") == 0)
        return 1;
    if (win::CompareMultibyteNoCase(text, "LOW") == 0)
        return 2;
    return 0;
}

} // namespace

BOOL CChannelSetListDlg::ApplyTextRows(
    int firstRow, int firstColumn, const std::vector<std::string>& lines, std::vector<int>& applied)
{
    applied.assign(lines.size(), 1);
    const int total = m_condition->GetChannelCount(0);
    for (std::size_t i = 0; i < lines.size() && firstRow + static_cast<int>(i) < total; ++i) {
        const int row = firstRow + static_cast<int>(i);
        std::string line = lines[i];
        std::replace(line.begin(), line.end(), ',', '\t');
        if (win::GetKeyState(VK_SHIFT) < 0)
            NormalizeChannelRangeText(m_loggers, row, firstColumn, line);
        if (line.empty())
            continue;
        if (!ApplyFieldsToChannel(row, firstColumn, SplitRowFields(line)))
            applied[i] = 0;
    }
    if (CVexa95App* app = GetMeasurementApp())
        app->RefreshChannelListRows(*m_condition, *m_loggers, m_grid, firstRow);
    return TRUE;
}

BOOL CChannelSetListDlg::ApplyFieldsToChannel(int row, int firstColumn, const std::vector<std::string>& fields)
{
    if (row >= m_condition->GetChannelCount(0))
        return TRUE;
    if (row < MeasuredCount()) {
        int logger = -1;
        int loggerChannel = 0;
        m_loggers->FindChannel(row, logger, loggerChannel);
        CV4Logger* driver = logger >= 0 ? m_loggers->GetLogger(logger) : nullptr;
        if (driver == nullptr)
            return TRUE;
        CRangeInfo* scratch = driver->CreateRangeInfo();
        if (const CRangeInfo* current = driver->GetRangeInfo(loggerChannel))
            scratch->CopyFrom(*current);
        if (!ParseMeasuredFields(row, firstColumn, fields, scratch)) {
            ShowMessageBox(this, FormatText("%dCH : %s", row + 1, driver->GetErrorText().c_str()), kWarning,
                MB_OK | MB_ICONWARNING);
            driver->DeleteRangeInfo(scratch);
            return FALSE;
        }
        driver->SetRangeInfo(loggerChannel, *scratch);
        m_condition->GetChannel(row)->SetDecimals(scratch->GetEffectiveDecimals());
        driver->DeleteRangeInfo(scratch);
    } else if (!ParseCalcFields(row, firstColumn, fields)) {
        return FALSE;
    }
    const auto fieldOf = [&](int key) -> const std::string* {
        const int position = ColumnOf(key) - firstColumn;
        return ColumnOf(key) >= firstColumn && position < static_cast<int>(fields.size())
            ? &fields[static_cast<std::size_t>(position)]
            : nullptr;
    };
    if (const std::string* title = fieldOf(kTitleKey))
        m_condition->SetTitle(row, *title);
    if (const std::string* tag = fieldOf(kTagKey))
        m_condition->SetTagNo(row, *tag);
    return TRUE;
}

BOOL CChannelSetListDlg::ParseMeasuredFields(
    int row, int firstColumn, const std::vector<std::string>& fields, CRangeInfo* record)
{
    int logger = -1;
    int loggerChannel = 0;
    m_loggers->FindChannel(row, logger, loggerChannel);
    CV4Logger* driver = logger >= 0 ? m_loggers->GetLogger(logger) : nullptr;
    if (driver == nullptr)
        return FALSE;
    std::vector<std::string> relays;
    m_loggers->GetRelayChoices(logger, relays);
    return driver->CheckChannelSettings(record, firstColumn, fields, relays, m_columnKeys) ? TRUE : FALSE;
}

BOOL CChannelSetListDlg::ParseCalcFields(int row, int firstColumn, const std::vector<std::string>& fields)
{
    CDispChannelInfo* record = m_condition->GetChannel(row);
    if (record == nullptr)
        return FALSE;
    const auto fieldOf = [&](int key) -> const std::string* {
        const int column = ColumnOf(key);
        const int position = column - firstColumn;
        return column >= firstColumn && position < static_cast<int>(fields.size())
            ? &fields[static_cast<std::size_t>(position)]
            : nullptr;
    };
    const std::string* minimum = fieldOf(kMinimumKey);
    const std::string* maximum = fieldOf(kMaximumKey);
    if (minimum != nullptr && maximum != nullptr) {
        record->Min = std::strtod(minimum->c_str(), nullptr);
        record->Max = std::strtod(maximum->c_str(), nullptr);
        record->SetDecimals(channel_list_text::DecimalsOfField(*minimum));
    }
    if (const std::string* unit = fieldOf(kUnitKey))
        record->DispUnit = *unit;
    std::vector<std::string> relays;
    m_loggers->GetRelayChoices(-1, relays);
    for (int level = 0; level < 4; ++level) {
        const int key = kFirstAlarmKey + kAlarmKeyStep * level;
        const std::size_t at = static_cast<std::size_t>(level);
        if (const std::string* kind = fieldOf(key)) {
            record->AlarmKind[at] = static_cast<short>(AlarmKindOf(*kind));
            if (record->AlarmKind[at] == 0)
                continue;
        }
        if (const std::string* value = fieldOf(key + 1))
            record->AlarmValue[at] = std::strtod(value->c_str(), nullptr);
        if (const std::string* hysteresis = fieldOf(key + 2))
            record->AlarmHist[at] = std::strtod(hysteresis->c_str(), nullptr);
        if (const std::string* relay = fieldOf(key + 3)) {
            const bool offered = std::any_of(relays.begin(), relays.end(),
                [&](const std::string& choice) { return win::CompareMultibyteNoCase(choice, *relay) == 0; });
            record->AlarmRelayNo[at] = offered ? *relay : std::string();
        }
    }
    // An empty cell changes no decimals.
    const std::string* decimals = fieldOf(kDecimalsColumnKey);
    if (decimals != nullptr && !decimals->empty())
        record->SetDecimals(std::atoi(decimals->c_str()));
    return TRUE;
}

void CChannelSetListDlg::PasteRows()
{
    std::string text;
    if (win::IsClipboardFormatAvailable(CF_TEXT))
        win::GetClipboardData(CF_TEXT, text);
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r'))
        text.pop_back();
    const std::vector<std::string> lines = SplitLines(text);
    if (lines.empty()) {
        ShowMessageBox(this, "クリップボードに貼り付けられるデータが存在しません。", kWarning, MB_OK | MB_ICONWARNING);
        return;
    }
    const int start = m_grid.GetFirstSelectedItem();
    if (start < 0 || start >= m_condition->GetChannelCount(0)) {
        ShowMessageBox(this, "貼り付け開始チャネルが選択されていません。", kWarning, MB_OK | MB_ICONWARNING);
        return;
    }
    int firstColumn = 0;
    if (SplitRowFields(lines.front()).size() != m_titles.size()) {
        CChannelListPastTypeSelDlg choice(m_titles, this);
        const int clicked = m_grid.GetClickedColumn();
        choice.SetColumn(clicked >= 0 ? clicked : m_pasteColumn);
        if (choice.DoModal() != IDOK)
            return;
        firstColumn = m_pasteColumn = choice.GetColumn();
    }
    const int top = m_grid.GetTopIndex();
    std::vector<int> applied;
    ApplyTextRows(start, firstColumn, lines, applied);
    for (std::size_t i = 0; i < applied.size(); ++i) {
        const int row = start + static_cast<int>(i);
        if (applied[i] == 1 && row < m_condition->GetChannelCount(0))
            RefreshRow(row, FALSE);
    }
    m_grid.SetItemSelected(-1, FALSE);
    if (lines.size() == 1) {
        m_grid.SelectItem(std::min(start + 1, m_grid.GetItemCount() - 1));
        return;
    }
    m_grid.ScrollToRow(top);
    m_grid.SelectItem(start);
}

std::string CChannelSetListDlg::RowText(int row, const char* separator, bool scannerBlank) const
{
    std::string line;
    const int gridColumns = m_grid.GetColumnCount();
    for (int column = 0; column < static_cast<int>(m_titles.size()); ++column) {
        if (column > 0)
            line += separator;
        const int key
            = column < static_cast<int>(m_columnKeys.size()) ? m_columnKeys[static_cast<std::size_t>(column)] : -1;
        if (key == kDecimalsColumnKey)
            line += FormatText("%d", DecimalsText(row));
        else if (column < gridColumns)
            line += (scannerBlank && key == kScannerKey ? " " : "") + CellText(m_grid.GetItemText(row, column));
    }
    return line;
}

void CChannelSetListDlg::ExportRows()
{
    const std::string folder = GetProgramFolder();
    std::string path = folder + "/チャネル設定.csv";
    const std::string filter = FilterOf("*.csv");
    if (!ShowFileDialog(path, filter.c_str(), 1, kSaveTitle, 0, FALSE, folder.c_str()))
        return;
    if (path.empty()) {
        ShowMessageBox(this, "ファイルを指定してください。\n", kWarning, MB_OK | MB_ICONWARNING);
        return;
    }
    if (!HasExtension(path))
        path += ".csv";
    std::string text;
    for (std::size_t column = 0; column < m_titles.size(); ++column)
        text += (column > 0 ? "," : "") + m_titles[column];
    text += "\r\n";
    for (int row = 0; row < m_grid.GetItemCount(); ++row)
        text += RowText(row, ",", true) + "\r\n";
    win::File file;
    if (!file.Open(path, win::FileAccess::Write, win::FileShare::DenyWrite, win::FileCreation::CreateAlways)
        || !file.Write(text)) {
        ShowMessageBox(
            this, FormatText("ファイルをオープンに失敗しました。\n\n%s\n", path.c_str()), kError, MB_OK | MB_ICONERROR);
        return;
    }
    ShowMessageBox(this, "エクスポートしました。\n", kInformation, MB_OK | MB_ICONINFORMATION);
}

void CChannelSetListDlg::ImportRows()
{
    const std::string folder = GetProgramFolder();
    std::string path;
    const std::string filter = FilterOf("*.csv;*.txt");
    if (!ShowFileDialog(path, filter.c_str(), 1, kOpenTitle, OFN_FILEMUSTEXIST, TRUE, folder.c_str()))
        return;
    if (path.empty()) {
        ShowMessageBox(this, "ファイルを指定してください。\n", kWarning, MB_OK | MB_ICONWARNING);
        return;
    }
    win::File file;
    std::string text;
    if (!file.Open(path, win::FileAccess::Read, win::FileShare::DenyNone) || !file.ReadToEnd(text)) {
        ShowMessageBox(
            this, FormatText("ファイルをオープンに失敗しました。\n\n%s\n", path.c_str()), kError, MB_OK | MB_ICONERROR);
        return;
    }
    std::vector<std::string> lines = SplitLines(text);
    if (lines.empty() || SplitRowFields(lines.front()).size() < m_titles.size()) {
        ShowMessageBox(this, "このファイルは設定ファイル書式ではありません。\n", kError, MB_OK | MB_ICONERROR);
        return;
    }
    lines.erase(lines.begin());
    std::vector<int> applied;
    ApplyTextRows(0, 0, lines, applied);
    for (std::size_t row = 0; row < applied.size() && static_cast<int>(row) < m_condition->GetChannelCount(0); ++row) {
        if (applied[row] == 1)
            RefreshRow(static_cast<int>(row), FALSE);
    }
    ShowMessageBox(this, "インポートしました。\n", kInformation, MB_OK | MB_ICONINFORMATION);
}

void CChannelSetListDlg::ApplyTitleList()
{
    CChannelTitleListDlg dialog(this);
    if (dialog.DoModal() != IDOK)
        return;
    const int first = m_grid.GetFirstSelectedItem();
    if (first < 0)
        return;
    const std::vector<std::string> titles = dialog.GetSelectedTitles();
    const int total = m_condition->GetChannelCount(0);
    for (std::size_t i = 0; i < titles.size() && first + static_cast<int>(i) < total; ++i)
        m_condition->SetTitle(first + static_cast<int>(i), titles[i]);
    RefillRows();
}
