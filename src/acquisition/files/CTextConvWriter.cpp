/*
 * Turns a range of records into comma-separated text, collected in a block that goes to the output
 * piece by piece. The header sections come first; then AppendRecord decides whether a record
 * becomes a row, is skipped or ends the run. The thinning time and the position in the message
 * history carry over between rows, so one writer serves one pass over records in ascending time.
 */
#include "acquisition/files/CTextConvWriter.h"

#include "acquisition/files/CTextOutputFile.h"
#include "acquisition/record/CGetBuffer.h"
#include "core/OperationLog.h"
#include "model/CConditionInfo.h"
#include "model/CConditionInfoAll.h"
#include "model/CHisMsgDat.h"
#include "model/CHisMsgInfo.h"

namespace {

// Rows are handed to the output in blocks of about this size.
constexpr std::size_t kRowBlock = 256 * 1024;

} // namespace

CTextConvWriter::CTextConvWriter(const CConditionInfoAll& condition, const TEXTCONV_OPTIONS& options, INT64 origin)
    : m_condition(condition)
    , m_options(options)
{
    const CConditionInfo* record = condition.GetCondition();
    m_messages = record != nullptr ? &record->HisMsg : nullptr;
    m_style.Elapsed = options.ElapsedTime != FALSE;
    // An Interval of 500 turns milliseconds on and 1000 leaves them off, as does a missing record
    // condition.
    m_style.Milliseconds = record != nullptr && record->Interval < 1000;
    m_style.Origin = origin;
    for (int index : options.Channels)
        m_columns.push_back({ index, condition.GetDecimals(index) });
}

bool CTextConvWriter::Write(
    CTextOutputFile& output, INT64 first, INT64 last, CGetBuffer& scan, const RecordReader& read)
{
    std::string block;
    // The size is checked only after a whole row is added, so a block overshoots kRowBlock; the
    // spare room keeps it from growing.
    block.reserve(kRowBlock * 2);
    AppendHeader(block);
    INT64 unread = 0;
    for (INT64 index = first; index <= last; ++index) {
        if (!read(index, scan)) {
            ++unread;
            continue;
        }
        // The first record past the period ends the loop, which counts on times that do not go
        // backwards.
        if (AppendRecord(block, scan) < 0)
            break;
        if (block.size() >= kRowBlock) {
            if (!output.Write(block))
                return false;
            block.clear();
        }
    }
    if (unread > 0)
        WriteLog("テキスト変換で読めないレコードがありました (%lld 件)\n", static_cast<long long>(unread));
    return output.Write(block);
}

void CTextConvWriter::AppendHeader(std::string& out) const
{
    AppendComment(out);
    AppendMessages(out);
    // For clock times the unit row opens with two columns, DATE and TIME; the comma in the label
    // fills the second, so the titles stay above their values.
    const bool date = !m_style.Elapsed;
    if (m_options.ChannelNumberRow)
        AppendTitleRow(out, date ? "番号, " : "番号", &CTextConvWriter::ChannelNumber);
    if (m_options.ChannelNameRow)
        AppendTitleRow(out, date ? "名称, " : "名称", &CTextConvWriter::ChannelTitle);
    if (m_options.TagRow)
        AppendTitleRow(out, date ? "タグ, " : "タグ", &CTextConvWriter::ChannelTag);
    AppendUnitRow(out);
}

void CTextConvWriter::AppendComment(std::string& out) const
{
    const CConditionInfo* record = m_condition.GetCondition();
    if (record == nullptr || record->Comment.empty())
        return;
    out += "COMMENT";
    // Only the first line follows the word COMMENT; later ones start with the bare comma, which
    // keeps the text in the second column.
    for (const std::string& line : CommentLines(record->Comment)) {
        out += ',';
        out += CsvFreeText(line);
        out += '\n';
    }
}

void CTextConvWriter::AppendMessages(std::string& out) const
{
    if (m_messages == nullptr || m_messages->GetCount() <= 0)
        return;
    out += "MESSAGE";
    for (int i = 0; i < m_messages->GetCount(); ++i) {
        const CHisMsgDat* message = m_messages->GetAt(i);
        if (message == nullptr)
            continue;
        int milliseconds = 0;
        const INT64 seconds = message->GetTime(&milliseconds);
        AppendMessageLine(out, m_style, seconds, milliseconds, message->Message);
    }
}

void CTextConvWriter::AppendTitleRow(
    std::string& out, const char* label, std::string (CTextConvWriter::*text)(int) const) const
{
    out += label;
    for (const Column& column : m_columns)
        AppendQuotedCell(out, (this->*text)(column.Index));
    out += '\n';
}

void CTextConvWriter::AppendUnitRow(std::string& out) const
{
    out += m_style.Elapsed ? "TIME" : "DATE,TIME";
    for (const Column& column : m_columns)
        AppendQuotedCell(out, ChannelUnit(column.Index));
    out += '\n';
}

int CTextConvWriter::AppendRecord(std::string& out, const CGetBuffer& scan)
{
    int milliseconds = 0;
    const INT64 seconds = scan.GetTime(&milliseconds);
    if (seconds < m_options.StartTime)
        return 0;
    // Whole seconds are compared: with an EndTime of 100, a record at 100 s 900 ms still belongs
    // to the period.
    if (seconds > m_options.EndTime)
        return -1;
    if (m_options.ThinningSeconds > 0) {
        if (!m_thinningStarted) {
            m_thinningStarted = true;
            m_nextDue = seconds;
        }
        if (seconds < m_nextDue)
            return 0;
        // The next due time counts from the row just written, not from a fixed grid. With 10
        // seconds, records at 100, 104, 112 and 121 give rows at 100 and 112, since 112 moves the
        // due time to 122.
        m_nextDue = seconds + m_options.ThinningSeconds;
    }
    AppendRowTime(out, m_style, seconds, milliseconds);
    for (const Column& column : m_columns) {
        const int status = scan.GetChannelStatus(column.Index);
        AppendValueCell(out, status, status == 0 ? scan.GetChannelValue(column.Index) : 0.0, column.Decimals);
    }
    AppendDueMessages(out, seconds * 1000 + milliseconds);
    out += '\n';
    return 1;
}

void CTextConvWriter::AppendDueMessages(std::string& out, INT64 rowMs)
{
    if (m_messages == nullptr)
        return;
    const int count = m_messages->GetCount();
    // The position stays at the first message later than the row, so messages from the time of
    // skipped records wait for the next written row. A row at 12 s 500 ms (12500) takes a message
    // at 12400 and leaves one at 12600. The history must be in time order, because a later message
    // holds back those behind it.
    for (; m_nextMessage < count; ++m_nextMessage) {
        const CHisMsgDat* message = m_messages->GetAt(m_nextMessage);
        if (message == nullptr)
            continue;
        int milliseconds = 0;
        const INT64 seconds = message->GetTime(&milliseconds);
        if (seconds * 1000 + milliseconds > rowMs)
            return;
        out += ',';
        out += MessageCellText(message->Message);
    }
}

std::string CTextConvWriter::ChannelNumber(int index) const
{
    return m_condition.GetChannelLabelText(index);
}

std::string CTextConvWriter::ChannelTitle(int index) const
{
    return m_condition.GetTitle(index);
}

std::string CTextConvWriter::ChannelTag(int index) const
{
    return m_condition.GetTagOrName(index, false);
}

std::string CTextConvWriter::ChannelUnit(int index) const
{
    return m_condition.GetDispUnit(index);
}
