#include "objects/mollier/MolCo2Tables.h"

#include "calc/refprop/RefpropText.h"
#include "core/OperationLog.h"
#include "core/PathUtility.h"
#include "core/TextUtility.h"

#include <cstdlib>
#include <limits>
#include <string>

bool MolCo2TableMode = false;
std::vector<MolPoint> MolCo2BaseTable;
MolCo2Rows MolCo2DataTable;

namespace {

constexpr char kBaseFile[] = "MolCO2_Bas.csv";
constexpr char kDataFile[] = "MolCO2_Dat.csv";
constexpr std::size_t kReferencePoints = 4;
constexpr std::size_t kFieldsPerPoint = 5;
constexpr double kInfinity = std::numeric_limits<double>::infinity();

// The lines of a text, each whole however long, without its line end; no empty line after a final line end.
class TextLines {
public:
    explicit TextLines(std::string_view text)
        : m_text(text)
    {
    }
    bool Next(std::string& line)
    {
        if (m_pos >= m_text.size())
            return false;
        std::size_t end = m_text.find('\n', m_pos);
        if (end == std::string_view::npos)
            end = m_text.size();
        line.assign(m_text.substr(m_pos, end - m_pos));
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        m_pos = end + 1;
        return true;
    }

private:
    std::string_view m_text;
    std::size_t m_pos = 0;
};

double FieldValue(const std::vector<std::string>& fields, std::size_t index, double missing)
{
    if (index >= fields.size())
        return missing;
    return fields[index].empty() ? kInfinity : std::atof(fields[index].c_str());
}

// P, T, H, S, V from five fields starting at first.
void FillPoint(MolPoint& point, const std::vector<std::string>& fields, std::size_t first, double missing)
{
    point.P = FieldValue(fields, first, missing);
    point.T = FieldValue(fields, first + 1, missing);
    point.H = FieldValue(fields, first + 2, missing);
    point.S = FieldValue(fields, first + 3, missing);
    point.V = FieldValue(fields, first + 4, missing);
}

bool RoomForRow(std::size_t rows, const char* file)
{
    if (rows < kMolCo2MaxRows)
        return true;
    WriteLog("%s は %zu 行を超えるため残りの行を読みません\n", file, kMolCo2MaxRows);
    return false;
}

std::string ProgramFile(const char* name)
{
    return FormatText("%s/%s", GetProgramFolder().c_str(), name);
}

} // namespace

void ParseMolCo2BaseTable(std::string_view text, std::vector<MolPoint>& table)
{
    table.clear();
    TextLines lines(text);
    std::string line;
    lines.Next(line);
    std::vector<std::string> fields;
    while (lines.Next(line) && RoomForRow(table.size(), kBaseFile)) {
        SplitFields(line, ",", fields);
        MolPoint row = MolPoint::Zero();
        FillPoint(row, fields, 0, 0.0);
        table.push_back(row);
    }
    if (table.size() < kReferencePoints)
        table.resize(kReferencePoints, MolPoint::Zero());
}

void ParseMolCo2DataTable(std::string_view text, MolCo2Rows& table)
{
    table.clear();
    TextLines lines(text);
    std::string line;
    if (!lines.Next(line))
        return;
    std::vector<std::string> fields;
    std::size_t points = static_cast<std::size_t>(SplitFields(line, ",", fields)) / kFieldsPerPoint;
    if (points > kMolCo2MaxPoints) {
        WriteLog("%s は 1 行 %zu 点を超えるため残りの点を読みません\n", kDataFile, kMolCo2MaxPoints);
        points = kMolCo2MaxPoints;
    }
    while (lines.Next(line) && RoomForRow(table.size(), kDataFile)) {
        SplitFields(line, ",", fields);
        std::vector<MolPoint>& row = table.emplace_back(points);
        for (std::size_t k = 0; k < points; ++k)
            FillPoint(row[k], fields, k * kFieldsPerPoint, kInfinity);
    }
}

int LoadMolCo2BaseTable(std::vector<MolPoint>& table)
{
    std::string text;
    if (!ReadTextFile(ProgramFile(kBaseFile), text)) {
        table.assign(kReferencePoints, MolPoint::Zero());
        return 0;
    }
    ParseMolCo2BaseTable(text, table);
    return 1;
}

int LoadMolCo2DataTable(MolCo2Rows& table)
{
    std::string text;
    if (!ReadTextFile(ProgramFile(kDataFile), text)) {
        table.clear();
        return 0;
    }
    ParseMolCo2DataTable(text, table);
    return 1;
}

void LoadMolCo2Tables()
{
    MolCo2TableMode = true;
    LoadMolCo2BaseTable(MolCo2BaseTable);
    LoadMolCo2DataTable(MolCo2DataTable);
}

std::vector<MolBaseInfo> MolCo2ReferenceCycle()
{
    std::vector<MolBaseInfo> cycle(kReferencePoints);
    for (std::size_t i = 0; i < cycle.size() && i < MolCo2BaseTable.size(); ++i) {
        cycle[i].P = MolCo2BaseTable[i].P;
        cycle[i].T = MolCo2BaseTable[i].T;
    }
    cycle.back().H = 1;
    return cycle;
}
