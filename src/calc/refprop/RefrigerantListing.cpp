/*
 * Builds the list in two passes: file names become entries with the built-in chart ranges, then
 * the defaults file overwrites the ranges of entries it names. The second pass only changes
 * entries already present, so it has to come after the files are listed. Both listing functions
 * append without clearing, so a repeated call on the same list adds duplicates.
 */
#include "calc/refprop/RefrigerantListing.h"

#include "calc/refprop/RefPropFolder.h"
#include "calc/refprop/RefpropText.h"
#include "core/TextUtility.h"
#include "win/io/FileSystem.h"

#include <cstdlib>
#include <string>
#include <vector>

namespace {

constexpr char kDefaultsFile[] = "refpropdefault.txt";
constexpr std::size_t kRefrigerantListingLineBuffer = 1024;
// A name, a diagram code and the 13 numbers of ChartRanges.
constexpr int kDefaultsFields = 15;
constexpr std::size_t kFirstValueField = 2;

RefrigerantEntry NewEntry(const std::string& name)
{
    RefrigerantEntry entry = InitChartRanges();
    entry.name = name;
    entry.fileName = name;
    return entry;
}

// The name without any folder (either separator) and extension.
std::string BaseName(const std::string& name)
{
    const std::size_t slash = name.find_last_of("/\\");
    std::string base = slash == std::string::npos ? name : name.substr(slash + 1);
    const std::size_t dot = base.rfind('.');
    return dot == std::string::npos ? base : base.substr(0, dot);
}

// Tries the field as written and also without folder and extension, and returns the first match,
// case-sensitively. "R22.FLD" finds the fluid "R22" through its base name, while a mixture keeps
// its extension in fileName and so matches only the field as written. The pointer refers into list
// and is valid only until the list grows.
RefrigerantEntry* FindEntry(RefrigerantList& list, const std::string& field)
{
    const std::string base = BaseName(field);
    for (RefrigerantEntry& entry : list)
        if (entry.fileName == field || entry.fileName == base)
            return &entry;
    return nullptr;
}

void ApplyDefaultsLine(const std::string& line, RefrigerantList& list)
{
    if (line.empty() || line[0] == '#')
        return;
    std::vector<std::string> fields;
    // A line with any other number of fields is skipped as a whole, so an entry never receives
    // part of a set.
    if (SplitFields(line, ",", fields) != kDefaultsFields)
        return;
    RefrigerantEntry* entry = FindEntry(list, fields[0]);
    if (entry == nullptr)
        return;
    // Only the exact text "TS" selects the second diagram; any other code goes to ph.
    ChartRanges& ranges = fields[1] == "TS" ? entry->ts : entry->ph;
    // Field 2 fills range 0 and field 14 fills range 12; atof turns text that is not a number into
    // 0.
    for (std::size_t index = 0; index < ranges.size(); ++index)
        ranges[index] = std::atof(fields[kFirstValueField + index].c_str());
}

} // namespace

int ListRefrigerants(RefrigerantList& list)
{
    for (const win::FileEntry& file : win::FindFiles(FluidsFolder() + "*.FLD"))
        if (!file.isFolder)
            list.push_back(NewEntry(file.name.substr(0, file.name.rfind('.'))));
    // Mixtures keep ".MIX", which tells them apart from a fluid with the same base name.
    for (const win::FileEntry& file : win::FindFiles(MixturesFolder() + "*.MIX"))
        if (!file.isFolder)
            list.push_back(NewEntry(file.name));
    LoadRefpropDefaults(list);
    return static_cast<int>(list.size());
}

int ListCo2Refrigerant(RefrigerantList& list)
{
    list.push_back(NewEntry("CO2"));
    LoadRefpropDefaults(list);
    return static_cast<int>(list.size());
}

void LoadRefpropDefaults(RefrigerantList& list)
{
    std::string text;
    const std::string path = FormatText("%s/%s", GetProgramDirectory().c_str(), kDefaultsFile);
    if (ReadTextFile(path, text))
        ApplyRefpropDefaults(text, list);
}

void ApplyRefpropDefaults(std::string_view text, RefrigerantList& list)
{
    for (const std::string& line : TextModeLines(text, kRefrigerantListingLineBuffer))
        ApplyDefaultsLine(line, list);
}
