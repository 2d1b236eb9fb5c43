#include "objects/shapes/BitmapLevelInfo.h"

#include "core/IniFile.h"

namespace {

std::string RowKey(unsigned row, const char* field)
{
    return IniFile::FormatValue("LevelInfos%u.%s", row, field);
}

} // namespace

void BitmapLevelInfo::Load(IniFile& store, const std::string& section, unsigned row)
{
    const BitmapLevelInfo defaults;
    ChanIdx = store.GetInt(section, RowKey(row, "ChanIdx"), defaults.ChanIdx);
    TagNo = store.GetStringDef(section, RowKey(row, "TagNo"), defaults.TagNo);
    MinVal = store.GetDouble(section, RowKey(row, "MinVal"), defaults.MinVal);
    MaxVal = store.GetDouble(section, RowKey(row, "MaxVal"), defaults.MaxVal);
    Mode = store.GetInt(section, RowKey(row, "Mode"), defaults.Mode);
    M1Map.from = static_cast<COLORREF>(
        store.GetInt(section, RowKey(row, "M1Map.from"), static_cast<int>(defaults.M1Map.from)));
    M1Map.to
        = static_cast<COLORREF>(store.GetInt(section, RowKey(row, "M1Map.to"), static_cast<int>(defaults.M1Map.to)));
}

void BitmapLevelInfo::Save(IniFile& store, const std::string& section, unsigned row) const
{
    store.SetInt(section, RowKey(row, "ChanIdx"), ChanIdx);
    store.SetString(section, RowKey(row, "TagNo"), TagNo);
    store.SetDouble(section, RowKey(row, "MinVal"), MinVal);
    store.SetDouble(section, RowKey(row, "MaxVal"), MaxVal);
    store.SetInt(section, RowKey(row, "Mode"), Mode);
    store.SetInt(section, RowKey(row, "M1Map.from"), static_cast<int>(M1Map.from));
    store.SetInt(section, RowKey(row, "M1Map.to"), static_cast<int>(M1Map.to));
}
