// The built-in functions: the base table, the mathematical, aggregate, scan
// and history functions, lookup tables and the user library.

#include "calc/CCalc.h"

#include "acquisition/files/CDataMem.h"
#include "acquisition/record/ScanValues.h"
#include "calc/CalcArgument.h"
#include "calc/CalcMath.h"
#include "calc/CalcText.h"
#include "core/OperationLog.h"
#include "core/TextUtility.h"
#include "win/io/File.h"
#include "win/io/FileSystem.h"
#include "win/kernel/TickCount.h"
#include "win/system/DynamicLibrary.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <numeric>

namespace {

constexpr int kMaxHistoryPoints = 60000;

// The base table in its order: name, kind, argument count as written, id.
const CALC_FUNC kBuiltinTable[] = {
    { "ABS", 1, 1, 1 }, { "ACOS", 1, 1, 2 }, { "ASIN", 1, 1, 3 }, { "ATAN", 1, 1, 4 }, { "CEIL", 1, 1, 5 },
    { "COS", 1, 1, 6 }, { "COSH", 1, 1, 7 }, { "EXP", 1, 1, 8 }, { "FLOOR", 1, 1, 9 }, { "FMOD", 1, 1, 10 },
    { "HYPOT", 1, 2, 11 }, { "INT", 1, 1, 12 }, { "J0", 1, 1, 13 }, { "J1", 1, 1, 14 }, { "JN", 1, 2, 15 },
    { "LOG", 1, 1, 16 }, { "LOG10", 1, 1, 17 }, { "MOD", 1, 2, 18 }, { "MODF", 1, 2, 19 }, { "POW", 1, 2, 20 },
    { "SIN", 1, 1, 21 }, { "SINH", 1, 1, 22 }, { "SQRT", 1, 1, 23 }, { "TAN", 1, 1, 24 }, { "Y0", 1, 1, 25 },
    { "Y1", 1, 1, 26 }, { "YN", 1, 2, 27 }, { "ATANS", 1, 2, 28 }, { "MAX", 2, 0, 29 }, { "MIN", 2, 0, 30 },
    { "AVE", 2, 0, 31 }, { "CAVE", 1, 2, 97 }, { "ADD", 1, 3, 32 }, { "SETAVLPOINT", 3, 1, 33 },
    { "GETAVL", 1, 1, 34 }, { "BCD", 1, 4, 35 }, { "DRIKIRITU", 1, 2, 37 }, { "TADD", 1, 3, 38 },
    { "IFELSE", 1, 3, 39 }, { "SD", 1, 2, 40 }, { "ADDITION", 1, 2, 96 }, { "AVERAGE", 1, 2, 41 },
    { "AVERAGE2", 1, 2, 69 }, { "GETTIME", 1, 0, 42 }, { "SCALE", 1, 5, 53 }, { "GETMAXOFFSET", 2, 0, 61 },
    { "GETMINOFFSET", 2, 0, 62 }, { "FILTER1", 1, 3, 63 }, { "SETDO", 1, 3, 64 }, { "SETAO", 1, 3, 79 },
    { "SETINTERVAL", 1, 2, 65 }, { "SAVESTART", 1, 0, 66 }, { "SAVESTOP", 1, 0, 67 }, { "PRINT", 2, 1, 68 },
    { "SETUNITSTR", 1, 2, 71 }, { "GETFRONTDATA", 1, 2, 72 }, { "DTOUT", 1, 2, 73 }, { "ADDALL", 1, 2, 74 },
    { "GETMAXCHANNEL", 1, 2, 75 }, { "GETMINCHANNEL", 1, 2, 76 }, { "GETDO", 1, 2, 80 }, { "GETAO", 1, 2, 81 },
    { "GETYEAR", 1, 0, 82 }, { "GETMONTH", 1, 0, 83 }, { "GETDAY", 1, 0, 84 }, { "GETHOUR", 1, 0, 85 },
    { "GETMINUTE", 1, 0, 86 }, { "GETSECOND", 1, 0, 87 }, { "GETMILLSECOND", 1, 0, 88 }, { "BITWRITE", 1, 2, 90 },
    { "WORDWRITE", 1, 2, 91 }, { "LONGWORDWRITE", 1, 2, 92 }, { "FLOATWRITE", 1, 2, 93 }, { "USERFUNC", 2, 1, 89 },
    { "SAMPLINGSTOP", 0, 0, 94 }, { "RMS", 1, 2, 95 }, { "TEST", 3, 0, 78 }, { "AVE4", 2, 0, 98 },
};

constexpr int kFirstTableId = 43;

using calcargument::Int;

struct Arguments {
    const double* values;
    int count;
    double operator[](int i) const { return i >= 0 && i < count ? values[i] : 0; }
};

std::vector<std::string> SplitAtCommas(const std::string& line)
{
    std::vector<std::string> fields;
    std::size_t start = 0;
    while (true) {
        const std::size_t comma = line.find(',', start);
        fields.push_back(line.substr(start, comma == std::string::npos ? std::string::npos : comma - start));
        if (comma == std::string::npos)
            return fields;
        start = comma + 1;
    }
}

std::vector<std::string> SplitLines(const std::string& data)
{
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < data.size()) {
        std::size_t end = data.find('\n', start);
        if (end == std::string::npos)
            end = data.size();
        lines.push_back(calctext::TrimRight(data.substr(start, end - start)));
        start = end + 1;
    }
    return lines;
}

} // namespace

CCalc::CCalc()
{
    for (const CALC_FUNC& row : kBuiltinTable) {
        if (row.name[0] == '\0' || row.id == 0)
            break;
        m_baseTable.push_back(row);
    }
    ResetWorkingTable();
    LoadUserLibrary();
}

CCalc::~CCalc() = default;

// Only the program folder's library: the system path could give whatever stands there.
void CCalc::LoadUserLibrary()
{
    const std::string path = win::GetProgramFolder() + "/libUserFunc.so";
    if (!win::FileExists(path))
        return;
    m_userLibrary = std::make_unique<win::DynamicLibrary>();
    if (!m_userLibrary->Load(path)) {
        WriteLog("UserFunc を読み込めません。%s\n", m_userLibrary->LastError().c_str());
        m_userLibrary.reset();
        return;
    }
    m_userFunction = reinterpret_cast<double (*)(int, const double*)>(m_userLibrary->Symbol("UserFunc"));
    if (!m_userFunction)
        m_userLibrary.reset();
}

double CCalc::EvaluateTextFunction(int id, const std::vector<std::string>& texts)
{
    if (id == 78 && !texts.empty())
        SetVariable(texts[0], static_cast<double>(static_cast<std::int32_t>(win::GetTickCount()) % 1000));
    return 0;
}

double CCalc::EvaluateBuiltin(int id, const double* values, int count)
{
    const Arguments a { values, std::min(count, kMaxArguments) };
    if (const calcmath::Unary function = calcmath::UnaryFunction(id))
        return function(a[0]);
    if (const calcmath::Binary function = calcmath::BinaryFunction(id))
        return function(a[0], a[1]);
    switch (id) {
    case 15: return jn(Int(a[0]), a[1]);
    case 27: return yn(Int(a[0]), a[1]);
    case 35: return (Int(a[0]) ? 8 : 0) + (Int(a[1]) ? 4 : 0) + (Int(a[2]) ? 2 : 0) + (Int(a[3]) ? 1 : 0);
    case 37: return a[0] < a[1] ? -a[0] : 2 * a[1] - a[0];
    case 39: return Int(a[0]) ? a[1] : a[2];
    case 53: return Interpolate(a[0], a[1], a[2], a[3], a[4]);
    case 68: return Print(a.values, a.count);
    case 89: return CallUserFunction(a.values, a.count);
    case 29: case 30: case 31: case 61: case 62: case 98:
        return AggregateFunction(id, a.values, a.count);
    case 32: case 38: case 42: case 74: case 75: case 76: case 82: case 83: case 84: case 85: case 86: case 87:
    case 88: case 97:
        return ScanFunction(id, a.values, a.count);
    case 40: case 41: case 63: case 69: case 72: case 95: case 96:
        return HistoryFunction(id, a.values, a.count);
    case 64: case 65: case 66: case 67: case 71: case 73: case 79: case 80: case 81: case 90: case 91: case 92:
    case 93: case 94:
        return OutputFunction(id, a.values, a.count);
    default:
        if (id >= kFirstTableId && id < kFirstTableId + kTableCount)
            return TableFunction(id - kFirstTableId, a[0], Int(a[1]));
        return 0;
    }
}

// Functions of their arguments, the scan, the store and the tables alone.
// Outputs, the read-back digital states, printing, the user library, the
// text functions and ids of a derived calculator keep the text's order.
bool CCalc::IsIndependentFunction(int id)
{
    if (calcmath::UnaryFunction(id) || calcmath::BinaryFunction(id))
        return true;
    switch (id) {
    case 15: case 27: case 29: case 30: case 31: case 32: case 34: case 35: case 37: case 38: case 39: case 40:
    case 41: case 42: case 53: case 61: case 62: case 63: case 69: case 72: case 74: case 75: case 76: case 81:
    case 82: case 83: case 84: case 85: case 86: case 87: case 88: case 95: case 96: case 97: case 98:
        return true;
    default:
        return id >= kFirstTableId && id < kFirstTableId + kTableCount;
    }
}

// The values after the count, as many as the count asks and as were given.
double CCalc::AggregateFunction(int id, const double* values, int count)
{
    if (id == 98)
        return count > 0 && count < kMaxArguments ? std::accumulate(values, values + count, 0.0) / count : 0;
    const Arguments a { values, count };
    const int asked = Int(a[0]);
    if (id == 31 && (asked < 0 || asked >= kMaxArguments))
        return 0;
    const int n = std::min(asked, count - 1);
    if (n <= 0)
        return 0;
    const double* first = values + 1;
    switch (id) {
    case 29: return *std::max_element(first, first + n);
    case 30: return *std::min_element(first, first + n);
    case 31: return std::accumulate(first, first + n, 0.0) / n;
    case 61: return static_cast<double>(std::max_element(first, first + n) - first);
    default: return static_cast<double>(std::min_element(first, first + n) - first);
    }
}

bool CCalc::ChannelValid(int position) const
{
    return position >= 0 && m_workingScan.GetChannelStatus(position) == 0;
}

double CCalc::ScanFunction(int id, const double* values, int count)
{
    const Arguments a { values, count };
    const int seconds = m_workingScan.GetTime();
    switch (id) {
    case 32:
    case 38: {
        const int position = ChannelPosition(Int(a[0]));
        if (position < 0)
            return 0;
        if (!ChannelValid(position))
            return a[1];
        const double value = m_workingScan.GetChannelValue(position);
        const int period = Int(a[2]);
        const bool restart = id == 32 ? a[2] >= 1 && period > 0 && seconds % period == 0 : period >= 1;
        return restart ? value : a[1] + value;
    }
    case 42: return seconds;
    case 74: {
        double sum = 0;
        for (int position = 0; position < m_firstComputation && position < m_workingScan.GetChannelCount(); ++position)
            sum += ChannelValid(position) ? m_workingScan.GetChannelValue(position) : 0;
        return sum;
    }
    case 75:
    case 76: return ExtremeChannel(id == 75, values, count);
    case 82: case 83: case 84: case 85: case 86: case 87:
        return LocalTimePart(id, seconds);
    case 88: return static_cast<std::int16_t>(m_workingScan.GetMilliseconds());
    default: {
        const int first = Int(a[0]);
        const int last = Int(a[1]);
        double sum = 0;
        int valid = 0;
        for (int number = first; number <= last; ++number) {
            const int position = ChannelPosition(number);
            if (position < 0)
                return 0;
            if (ChannelValid(position)) {
                sum += m_workingScan.GetChannelValue(position);
                ++valid;
            }
        }
        return valid ? sum / valid : 0;
    }
    }
}

double CCalc::LocalTimePart(int id, int seconds)
{
    const std::time_t time = seconds;
    std::tm local {};
    localtime_r(&time, &local);
    switch (id) {
    case 82: return local.tm_year + 1900;
    case 83: return local.tm_mon + 1;
    case 84: return local.tm_mday;
    case 85: return local.tm_hour;
    case 86: return local.tm_min;
    default: return local.tm_sec;
    }
}

double CCalc::ExtremeChannel(bool largest, const double* values, int count)
{
    const int n = std::min(Int(count > 0 ? values[0] : 0), count - 1);
    if (n <= 0)
        return 0;
    const int firstPosition = ChannelPosition(std::trunc(values[1] + 0.5));
    if (firstPosition < 0)
        return 0;
    double best = ChannelValid(firstPosition) ? m_workingScan.GetChannelValue(firstPosition) : 0;
    int result = ChannelValid(firstPosition) ? firstPosition + 1 : 1;
    for (int i = 1; i <= n; ++i) {
        const int position = ChannelPosition(std::trunc(values[i] + 0.5));
        if (!ChannelValid(position))
            continue;
        const double value = m_workingScan.GetChannelValue(position);
        if (largest ? value > best : value < best) {
            best = value;
            result = position + 1;
        }
    }
    return result;
}

bool CCalc::StoredValueCounts(INT64 record, int position)
{
    return m_store && m_store->GetStatus(record, position) == 0;
}

double CCalc::StoredValue(INT64 record, int position)
{
    return m_store ? m_store->GetValue(record, position) : 0;
}

// The values of the last points - 1 held records that count, oldest first.
std::vector<double> CCalc::HistoryValues(int position, int points)
{
    std::vector<double> values;
    if (!m_store)
        return values;
    const INT64 first = std::max<INT64>({ 0, m_recordNumber - (points - 1), m_store->GetFirstIndex() });
    for (INT64 record = first; record < m_recordNumber; ++record) {
        if (StoredValueCounts(record, position))
            values.push_back(StoredValue(record, position));
    }
    return values;
}

double CCalc::HistoryFunction(int id, const double* values, int count)
{
    const Arguments a { values, count };
    const int total = TotalChannelCount();
    const int points = std::clamp(Int(a[1]), 1, kMaxHistoryPoints);
    if (id == 69 || id == 72) {
        const int position = Int(a[0]) - 1;
        if (position < 0 || position >= total)
            return 0;
        if (id == 69) {
            const std::vector<double> history = HistoryValues(position, points);
            return history.empty() ? 0 : std::accumulate(history.begin(), history.end(), 0.0) / history.size();
        }
        const INT64 record = m_recordNumber - Int(a[1]);
        if (record < 0 || !m_store)
            return 0;
        return m_store->GetStatus(record, position) != 0 ? HUGE_VAL : m_store->GetValue(record, position);
    }
    const int position = ChannelPosition(Int(a[0]));
    if (position < 0)
        return 0;
    std::vector<double> set = HistoryValues(position, points);
    if (id == 63)
        return Filter(set, position, a[2]);
    if (ChannelValid(position))
        set.push_back(m_workingScan.GetChannelValue(position));
    if (set.empty())
        return 0;
    const double sum = std::accumulate(set.begin(), set.end(), 0.0);
    const double mean = sum / set.size();
    switch (id) {
    case 96: return sum;
    case 41: return mean;
    case 40: {
        if (set.size() < 2)
            return 0;
        double squares = 0;
        for (double value : set)
            squares += (value - mean) * (value - mean);
        return std::sqrt(squares / (set.size() - 1));
    }
    default: {
        double squares = 0;
        for (double value : set)
            squares += value * value;
        return std::sqrt(squares / set.size());
    }
    }
}

// The current value clamped to the trimmed mean plus or minus the band.
double CCalc::Filter(const std::vector<double>& history, int position, double band)
{
    double sum = std::accumulate(history.begin(), history.end(), 0.0);
    std::size_t counted = history.size();
    double candidate = history.empty() ? 0 : history.back();
    if (ChannelValid(position)) {
        candidate = m_workingScan.GetChannelValue(position);
        sum += candidate;
        ++counted;
    }
    if (counted < 3 || history.empty())
        return candidate;
    const auto [low, high] = std::minmax_element(history.begin(), history.end());
    const double trimmed = (sum - *high - *low) / static_cast<double>(counted - 2);
    return std::clamp(candidate, trimmed - std::fabs(band), trimmed + std::fabs(band));
}

double CCalc::CallUserFunction(const double* values, int count)
{
    if (!m_userFunction) {
        m_userFunctionMissing = true;
        return 0;
    }
    // The library reads as many values as the count says: never past what is given.
    const int asked = std::clamp(Int(count > 0 ? values[0] : 0), 0, kMaxArguments);
    std::vector<double> given(values + std::min(count, 1), values + count);
    given.resize(static_cast<std::size_t>(std::max(asked, 1)), 0.0);
    return m_userFunction(asked, given.data());
}

void CCalc::LoadTableFile(int number, const std::string& name, const std::string& path)
{
    if (number < 0 || number >= kTableCount)
        return;
    CALC_TABLE& table = m_tables[number];
    std::snprintf(table.name, sizeof table.name, "%.8s", name.c_str());
    m_tableCount = std::max(m_tableCount, number + 1);
    CALC_FUNC row {};
    std::snprintf(row.name, sizeof row.name, "%.38s", calctext::UpperCase(name).c_str());
    row.kind = 1;
    row.argc = 2;
    row.id = kFirstTableId + number;
    m_workingTable.push_back(row);
    m_workingNames.emplace_back(row.name);

    win::File file;
    std::string data;
    if (!file.Open(path, win::FileAccess::Read, win::FileShare::DenyNone) || !file.ReadToEnd(data)) {
        WriteLog("演算テーブル %s を読み込めません。\n", path.c_str());
        return;
    }
    table.maximum = 0;
    table.columnCount = 0;
    table.rowCount = 0;
    const std::vector<std::string> lines = SplitLines(data);
    if (lines.empty())
        return;
    const std::vector<std::string> head = SplitAtCommas(lines[0].substr(0, 1022));
    for (std::size_t i = 1; i < head.size() && table.columnCount < CALC_TABLE::kMaxColumns; ++i)
        table.columnKeys[table.columnCount++] = static_cast<float>(std::atof(head[i].c_str()));
    for (std::size_t l = 1; l < lines.size() && table.rowCount < CALC_TABLE::kMaxRows; ++l) {
        if (lines[l].empty())
            continue;
        const std::vector<std::string> fields = SplitAtCommas(lines[l]);
        const int r = table.rowCount++;
        table.rowKeys[r] = static_cast<float>(std::atof(fields[0].c_str()));
        for (int c = 0; c < CALC_TABLE::kMaxColumns; ++c) {
            const std::size_t f = static_cast<std::size_t>(c) + 1;
            table.values[r][c] = f < fields.size() ? static_cast<float>(std::atof(fields[f].c_str())) : 0.0f;
            if (f < fields.size())
                table.maximum = std::max(table.maximum, table.values[r][c]);
        }
    }
}

// Forward (mode non-zero): key to value; inverse: value to key. Keys are row key
// plus column key; past the last column a row runs on to the next row's first value.
double CCalc::TableFunction(int number, double x, int mode) const
{
    const CALC_TABLE& t = m_tables[number];
    const int rows = t.rowCount;
    const int columns = t.columnCount;
    if (rows < 2 || columns < 2)
        return 0;
    auto key = [&t](int row, int column) { return static_cast<double>(t.rowKeys[row]) + t.columnKeys[column]; };
    for (int i = 0; i < rows - 1; ++i) {
        const bool inRow = mode ? t.rowKeys[i + 1] > x : t.values[i + 1][0] > x;
        if (!inRow)
            continue;
        for (int j = 0; j < columns; ++j) {
            const bool last = j == columns - 1;
            const double lowKey = key(i, j);
            const double highKey = last ? key(i + 1, 0) : key(i, j + 1);
            const double low = t.values[i][j];
            const double high = last ? t.values[i + 1][0] : t.values[i][j + 1];
            if (mode && (last || highKey > x))
                return Interpolate(x, lowKey, highKey, low, high);
            if (!mode && (last || high > x))
                return Interpolate(x, low, high, lowKey, highKey);
        }
    }
    return 0;
}
