#include "objects/shapes/CLevelInfo.h"

#include "core/IniFile.h"
#include "core/OperationLog.h"
#include "core/TextUtility.h"
#include "objects/shapes/LevelEntryFactory.h"
#include "objects/shapes/StoredLevelCount.h"

CLevelInfo::CLevelInfo(const CLevelInfo& other)
{
    CopyFrom(other);
}

CLevelInfo& CLevelInfo::operator=(const CLevelInfo& other)
{
    if (this != &other)
        CopyFrom(other);
    return *this;
}

void CLevelInfo::Clear()
{
    m_entries.clear();
}

void CLevelInfo::Load(IniFile& ini, const std::string& section)
{
    const std::size_t count = StoredLevelCount(ini, section, "LevelSetMax");
    const int version = ini.GetInt(section, "LevelVersion", 0);
    Clear();
    for (std::size_t i = 0; i < count; ++i) {
        auto entry = MakeLevelEntry();
        if (!entry) {
            WriteLog("カラーレベル [%s] の %zu / %zu 番目を確保できません\n", section.c_str(), i, count);
            return;
        }
        if (version == kOldVersion)
            entry->LoadOld(ini, section, FormatText("%02zu", i));
        else
            entry->Load(ini, section, FormatText("Level%02zu.", i));
        m_entries.push_back(std::move(entry));
    }
}

void CLevelInfo::Save(IniFile& ini, const std::string& section) const
{
    ini.SetInt(section, "LevelVersion", kCurrentVersion);
    ini.SetInt(section, "LevelSetMax", static_cast<int>(m_entries.size()));
    for (std::size_t i = 0; i < m_entries.size(); ++i)
        m_entries[i]->Save(ini, section, FormatText("Level%02zu.", i));
}

void CLevelInfo::CopyFrom(const CLevelInfo& other)
{
    if (this == &other)
        return;
    Clear();
    m_entries.reserve(other.size());
    for (const LEVEL_INFO& source : other) {
        auto entry = MakeLevelEntry();
        if (!entry) {
            WriteLog("カラーレベル %zu 件を複写するメモリがありません\n", other.size());
            return;
        }
        entry->CopyFrom(source);
        m_entries.push_back(std::move(entry));
    }
}

void CLevelInfo::Add(std::unique_ptr<LEVEL_INFO> entry)
{
    if (entry)
        m_entries.push_back(std::move(entry));
}

void CLevelInfo::RemoveAt(std::size_t index)
{
    if (index < m_entries.size())
        m_entries.erase(m_entries.begin() + static_cast<std::ptrdiff_t>(index));
}

void CLevelInfo::SwapContents(std::size_t first, std::size_t second)
{
    if (first >= m_entries.size() || second >= m_entries.size() || first == second)
        return;
    auto held = MakeLevelEntry();
    if (!held)
        return;
    held->CopyFrom(*m_entries[first]);
    m_entries[first]->CopyFrom(*m_entries[second]);
    m_entries[second]->CopyFrom(*held);
}

void CLevelInfo::RebindChannels(const CConditionInfoAll& condition)
{
    for (const auto& entry : m_entries)
        entry->RebindChannel(condition);
}

void CLevelInfo::RefreshTagStrs(const CConditionInfoAll& condition)
{
    for (const auto& entry : m_entries)
        entry->RefreshTagStr(condition);
}
