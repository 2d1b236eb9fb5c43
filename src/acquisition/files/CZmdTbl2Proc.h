#pragma once
// The catalogue processor: keeps the catalogue "SbdTbl.dat" of the data files
// of a folder. It lists the folder, takes over the stored entries of files
// that did not change and reads the facts of new or changed data files from
// their header, first and last record and settings text.

#include "acquisition/files/CZmdTbl2Data.h"
#include "win/kernel/WinTypes.h"

#include <atomic>
#include <cstddef>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

class IniFile;

class CZmdTbl2Proc {
public:
    using EntryList = std::vector<CZmdTbl2Data>;
    using Lines = std::vector<std::string_view>;
    using KeyValues = std::vector<std::pair<std::string, std::string>>;
    // A stop asked of the caller's worker, or null.
    using CancelFlag = const std::atomic<BOOL>*;

    static constexpr std::size_t kNoLine = static_cast<std::size_t>(-1);

    CZmdTbl2Proc() = default;
    CZmdTbl2Proc(const CZmdTbl2Proc&) = delete;
    CZmdTbl2Proc& operator=(const CZmdTbl2Proc&) = delete;
    virtual ~CZmdTbl2Proc() = default;

    void CopySettings(const CZmdTbl2Proc& other);
    const std::string& GetVersionText() const { return m_versionText; }
    const std::string& GetFilePattern() const { return m_filePattern; }
    const std::string& GetCatalogueFileName() const { return m_catalogueFileName; }
    int GetCollectRelated() const { return m_collectRelated; }
    const std::vector<std::string>& GetExtParamNames() const { return m_extParamNames; }
    const std::string& GetExtSectionName() const { return m_extSectionName; }
    // An empty section name reads the extra parameters in the condition section.
    void SetExtParams(std::vector<std::string> names, std::string sectionName);
    // The folder's catalogue file.
    std::string GetCataloguePath(const std::string& folder) const;

    // FALSE when the file cannot be loaded; a catalogue of another version adds nothing.
    virtual BOOL ReadCatalogue2(const std::string& path, EntryList& list, const std::string& folder);
    // The entries of a loaded catalogue, as ReadCatalogue2 takes them.
    virtual void ReadCatalogueEntries(IniFile& catalogue, EntryList& list, const std::string& folder);
    virtual BOOL WriteCatalogue2(const std::string& path, const EntryList& list, const std::string& folder);
    virtual void BuildCatalogue(
        const std::string& folder, EntryList& list, const EntryList& previous, CancelFlag cancel = nullptr);
    // Reads the stored catalogue, builds the list and, with save, writes the
    // catalogue (or deletes it when no usable data file is left).
    virtual BOOL UpdateCatalogue(const std::string& folder, EntryList& list, const std::string& cataloguePath,
        BOOL save, CancelFlag cancel = nullptr);
    // The other files of the folder whose names begin with the data file's title.
    virtual void CollectRelatedFiles(CZmdTbl2Data& entry);
    // Returns the previous flag.
    virtual int SetCollectRelated(int flag);
    // The first line from the given one on that begins with "[", or kNoLine.
    virtual std::size_t NextSection(const Lines& lines, std::size_t from) const;
    // Up to the next section line: the value of every pair whose name and "="
    // begin a line, without trailing white space.
    virtual void ParseSectionKeys(const Lines& lines, std::size_t from, KeyValues& pairs) const;
    virtual BOOL ReadFileInfoFromPath(const std::string& path, CZmdTbl2Data& entry);
    virtual BOOL ReadDataFileInfo(CZmdTbl2Data& entry);
    // The condition's title, comment and channel count and the extra parameters from a settings text.
    void ReadSettingsFacts(const std::string& settings, CZmdTbl2Data& entry) const;

private:
    void ReadEntry(IniFile& catalogue, const std::string& section, const std::string& folder, CZmdTbl2Data& entry);
    void WriteEntry(
        IniFile& catalogue, const std::string& section, const CZmdTbl2Data& entry, const std::string& folder) const;
    std::vector<CZmdTbl2ExtParam> EmptyExtParams() const;
    BOOL KeepEntry(CZmdTbl2Data& entry, const EntryList& previous, const std::vector<std::size_t>& previousByTime);

    std::string m_versionText = "2.0";
    std::string m_filePattern = "*.SBD";
    std::string m_catalogueFileName = "SbdTbl.dat";
    int m_collectRelated = 0;
    std::vector<std::string> m_extParamNames;
    std::string m_extSectionName;
};

using CatalogueProcessorFactory = CZmdTbl2Proc* (*)();
// The default creator: a standard processor, or null when it cannot be allocated.
CZmdTbl2Proc* CreateCatalogueProcessor();
// Null restores the default creator.
void SetCatalogueProcessorFactory(CatalogueProcessorFactory factory);
CZmdTbl2Proc* NewCatalogueProcessor();
