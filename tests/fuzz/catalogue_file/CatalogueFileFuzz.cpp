// What the catalogue reads from outside: the entries of a catalogue file
// "SbdTbl.dat", the facts of a data file (header, first and last record and
// settings text) and the facts of a settings text alone.

#include "acquisition/files/CZmdTbl2Data.h"
#include "acquisition/files/CZmdTbl2Proc.h"
#include "core/IniFile.h"
#include "support/FuzzEnvironment.h"
#include "support/InputFile.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace {

void AskEntry(const CZmdTbl2Data& entry)
{
    entry.GetFolderText();
    entry.GetFileNameText();
    entry.GetTitleText();
    entry.GetSizeKBText();
    entry.GetSizeText();
    entry.GetStartTimeMs();
    entry.GetFirstTimeMs();
    entry.GetLastTimeMs();
    entry.GetExtValue("Operator");
}

void ReadCatalogue(CZmdTbl2Proc& processor, const std::string& text)
{
    std::string copy = text;
    IniFile catalogue;
    catalogue.Parse(copy.data());
    CZmdTbl2Proc::EntryList list;
    processor.ReadCatalogueEntries(catalogue, list, zmofuzz::WorkFolder());
    for (const CZmdTbl2Data& entry : list)
        AskEntry(entry);
}

void ReadDataFile(CZmdTbl2Proc& processor, const std::uint8_t* data, std::size_t size)
{
    const std::string path = zmofuzz::WorkFolder() + "/catalogued.SBD";
    zmofuzz::WriteInputFile(path, data, size);
    CZmdTbl2Data entry;
    if (processor.ReadFileInfoFromPath(path, entry))
        AskEntry(entry);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    zmofuzz::WorkFolder();
    const std::string text(reinterpret_cast<const char*>(data), size);
    CZmdTbl2Proc inCondition;
    inCondition.SetExtParams({ "Operator", "Lot" }, std::string());
    CZmdTbl2Proc inSection;
    inSection.SetExtParams({ "Operator" }, "Ext");

    ReadCatalogue(inCondition, text);
    ReadDataFile(inCondition, data, size);
    for (CZmdTbl2Proc* processor : { &inCondition, &inSection }) {
        CZmdTbl2Data entry;
        processor->ReadSettingsFacts(text, entry);
        AskEntry(entry);
    }
    return 0;
}
