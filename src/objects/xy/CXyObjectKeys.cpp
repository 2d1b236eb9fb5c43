#include "objects/xy/CXyObject.h"

#include "core/IniFile.h"
#include "core/OperationLog.h"
#include "model/CConditionInfoAll.h"
#include "ui/frame/CDisplayObjectHost.h"

#include <algorithm>
#include <span>
#include <variant>

namespace {

constexpr char kVersionKey[] = "Version";
constexpr char kCurrentVersion[] = "2.0";
constexpr char kCountKey[] = "ScaleInfoMax";
// The previous-value display is built only with this option bit.
constexpr UINT kBaseDisplayOption = 0x10;
constexpr int kNoHeight = -1;
constexpr COLORREF kKeysWhite = 0xFFFFFF;
constexpr int kRebuildRecords = 20000;

template <typename Owner>
using Field = std::variant<int Owner::*, double Owner::*, COLORREF Owner::*, std::string Owner::*, LOGFONT Owner::*>;

template <typename Owner> struct Key {
    const char* name;
    Field<Owner> field;
    // Ints, colours and doubles; a missing text is empty and a missing font stays as it was.
    double loadDefault;
};

template <typename... Visitors> struct XyKeyVisitor : Visitors... {
    using Visitors::operator()...;
};
// clang 14 does not deduce an aggregate's arguments by itself.
template <typename... Visitors> XyKeyVisitor(Visitors...) -> XyKeyVisitor<Visitors...>;

using S = XyGraphSettings;
using E = CXySCaleInfo;

// Written in this order.
const Key<S> kKeys[] = {
    { "XAutoScale", &S::XAutoScale, 1 },
    { "XGridWidth", &S::XGridWidth, 0 },
    { "XScaleChIdx", &S::XScaleChIdx, 0 },
    { "XScaleTagNo", &S::XScaleTagNo, 0 },
    { "XScaleMax", &S::XScaleMax, 0 },
    { "XScaleMin", &S::XScaleMin, 0 },
    { "XScaleLogFont", &S::XScaleLogFont, 0 },
    { "XScaleColor", &S::XScaleColor, 0 },
    { "YScaleType", &S::YScaleType, 0 },
    { "YScaleLogFont", &S::YScaleLogFont, 0 },
    { "YScaleColor", &S::YScaleColor, 0 },
    { "YSclIgnUnit", &S::YSclIgnUnit, 0 },
    { "ItemLogFont", &S::ItemLogFont, 0 },
    { "ItemColor", &S::ItemColor, 0 },
    { "ItemDataColor", &S::ItemDataColor, 0 },
    { "ItemChNoFlag", &S::ItemChNoFlag, 1 },
    { "ItemNameFlag", &S::ItemNameFlag, 0 },
    { "ItemTagFlag", &S::ItemTagFlag, 0 },
    { "ItemDataFlag", &S::ItemDataFlag, 1 },
    { "ItemUnitFlag", &S::ItemUnitFlag, 1 },
    { "ItemScNoFlag", &S::ItemScNoFlag, 0 },
    { "ItemSpanFlag", &S::ItemSpanFlag, 0 },
    { "ItemTimFlag", &S::ItemTimFlag, 0 },
    { "ItemPntFlag", &S::ItemPntFlag, 0 },
    { "ItemChNoLen", &S::ItemChNoLen, 5 },
    { "ItemNameLen", &S::ItemNameLen, 12 },
    { "ItemTagLen", &S::ItemTagLen, 12 },
    { "ItemDataLen", &S::ItemDataLen, 10 },
    { "ItemUnitLen", &S::ItemUnitLen, 8 },
    { "ItemScNoLen", &S::ItemScNoLen, 4 },
    { "BackColor", &S::BackColor, kKeysWhite },
    { "ObjectBackFlag", &S::ObjectBackFlag, 0 },
    { "ObjectBackColor", &S::ObjectBackColor, kKeysWhite },
    { "KeikaDispFlag", &S::KeikaDispFlag, 0 },
    { "KyoukaiFlag", &S::KyoukaiFlag, 0 },
    { "VDispFlag", &S::VDispFlag, 0 },
    { "AutoSplit", &S::AutoSplit, 0 },
    { "PixelFlag", &S::PixelFlag, 0 },
    { "PixelSize", &S::PixelSize, 0 },
    { "RedrawPntNum", &S::RedrawPntNum, kRebuildRecords },
    { "BaseDisp", &S::BaseDisp, 0 },
    { "XsclUnitNone", &S::XsclUnitNone, 0 },
    { "XsclLogMode", &S::XsclLogMode, 0 },
    { "YsclUnitNone", &S::YsclUnitNone, 0 },
    { "YsclLogMode", &S::YsclLogMode, 0 },
    { "IndexMode", &S::IndexMode, 0 },
    { "IndexFlp", &S::IndexFlp, 1 },
};

// The keys of older layouts that keep a field under another name; "XScaleChannel", "FontSize", "ScaleColor",
// "ChannelFontSize" and "BackColorMoji" follow rules of their own.
const Key<S> kOldKeys[] = {
    { "YScaleType", &S::YScaleType, 0 },
    { "XScaleMax", &S::XScaleMax, 0 },
    { "XScaleMin", &S::XScaleMin, 0 },
    { "XScaleLogFont", &S::XScaleLogFont, 0 },
    { "YScaleLogFont", &S::YScaleLogFont, 0 },
    { "ItemLogFont", &S::ItemLogFont, 0 },
    { "ChannelTitleColor", &S::ItemColor, 0 },
    { "DigitalColor", &S::ItemDataColor, 0 },
    { "BackColor", &S::BackColor, kKeysWhite },
    { "ChannelNameDispFlag", &S::ItemNameFlag, 0 },
    { "TagNameDispFlag", &S::ItemTagFlag, 0 },
    { "DigitalDispFlag", &S::ItemDataFlag, 1 },
    { "ScaleValueDispFlag", &S::ItemSpanFlag, 0 },
    { "ItemChNoLen", &S::ItemChNoLen, 5 },
    { "ItemNameLen", &S::ItemNameLen, 12 },
    { "ItemTagLen", &S::ItemTagLen, 12 },
    { "ItemDataLen", &S::ItemDataLen, 10 },
    { "ItemUnitLen", &S::ItemUnitLen, 8 },
    { "ItemScNoLen", &S::ItemScNoLen, 4 },
    { "KeikaDispFlag", &S::KeikaDispFlag, 0 },
    { "KyoukaiFlag", &S::KyoukaiFlag, 0 },
    { "VDispFlag", &S::VDispFlag, 0 },
    { "AutoSplit", &S::AutoSplit, 0 },
    { "PixelFlag", &S::PixelFlag, 0 },
    { "PixelSize", &S::PixelSize, 0 },
    { "KijyunDispFlag", &S::BaseDisp, 0 },
    { "NonUnitString", &S::YsclUnitNone, 0 },
    { "YLogScale", &S::YsclLogMode, 0 },
    { "IndexDisp", &S::IndexMode, 0 },
    { "IndexDispFlp", &S::IndexFlp, 1 },
};

// Written in this order, each name followed by "-" and the entry's number.
const Key<E> kEntryKeys[] = {
    { "ChIdx", &E::ChIdx, 0 },
    { "TagNo", &E::TagNo, 0 },
    { "YScaleMax", &E::YScaleMax, 100 },
    { "YScaleMin", &E::YScaleMin, 0 },
    { "YPosMax", &E::YPosMax, 100 },
    { "YPosMin", &E::YPosMin, 0 },
    { "ScalePosition", &E::ScalePosition, 0 },
    { "ScaleNone", &E::ScaleNone, 0 },
    { "ScaleAutoDiv", &E::ScaleAutoDiv, 0 },
    { "ScaleWidth", &E::ScaleWidth, 0 },
    { "LinePattern", &E::LinePattern, 1 },
    { "LineColor", &E::LineColor, 0 },
    { "GlidFlag", &E::GlidFlag, 0 },
    { "GlidColor", &E::GlidColor, 0x808080 },
    { "BasePattern", &E::BasePattern, 0 },
    { "BaseColor", &E::BaseColor, 0 },
};

// "Channel" counts from 1 and has its own rule.
const Key<E> kOldEntryKeys[] = {
    { "YScaleMax", &E::YScaleMax, 100 },
    { "YScaleMin", &E::YScaleMin, 0 },
    { "YEnd", &E::YPosMax, 100 },
    { "YStart", &E::YPosMin, 0 },
    { "ScalePosition", &E::ScalePosition, 0 },
    { "AutoScaleFlag", &E::ScaleAutoDiv, 0 },
    { "ScaleWidth", &E::ScaleWidth, 0 },
    { "LinePattern", &E::LinePattern, 1 },
    { "LineColor", &E::LineColor, 0 },
    { "GlidFlag", &E::GlidFlag, 0 },
    { "GlidColor", &E::GlidColor, 0x808080 },
    { "LinePattern2", &E::BasePattern, 0 },
    { "LineColor2", &E::BaseColor, 0 },
};

std::string Suffixed(const char* name, int index)
{
    return std::string(name) + "-" + std::to_string(index);
}

template <typename Owner>
void SaveKey(
    IniFile& store, const std::string& section, const std::string& name, const Field<Owner>& field, const Owner& owner)
{
    std::visit(XyKeyVisitor {
                   [&](int Owner::*f) { store.SetInt(section, name, owner.*f); },
                   [&](double Owner::*f) { store.SetDouble(section, name, owner.*f); },
                   [&](COLORREF Owner::*f) { store.SetInt(section, name, static_cast<int>(owner.*f)); },
                   [&](std::string Owner::*f) { store.SetString(section, name, owner.*f); },
                   [&](LOGFONT Owner::*f) { store.SetFont(section, name, owner.*f); },
               },
        field);
}

template <typename Owner>
void LoadKey(IniFile& store, const std::string& section, const std::string& name, const Key<Owner>& key, Owner& owner)
{
    std::visit(XyKeyVisitor {
                   [&](int Owner::*f) { owner.*f = store.GetInt(section, name, static_cast<int>(key.loadDefault)); },
                   [&](double Owner::*f) { owner.*f = store.GetDouble(section, name, key.loadDefault); },
                   [&](COLORREF Owner::*f) {
                       owner.*f = static_cast<COLORREF>(store.GetInt(section, name, static_cast<int>(key.loadDefault)));
                   },
                   [&](std::string Owner::*f) { owner.*f = store.GetString(section, name, ""); },
                   [&](LOGFONT Owner::*f) { store.GetFont(section, name, owner.*f); },
               },
        key.field);
}

UINT OptionBits()
{
    const CDisplayObjectHost* host = GetDisplayObjectHost();
    return host != nullptr ? host->GetOptionBits() : 0;
}

// The count comes from a file or the clipboard: bounded before any entry is made.
int EntryCount(IniFile& store, const std::string& section)
{
    const int count = store.GetInt(section, kCountKey, 0);
    if (count > CConditionInfoAll::kMaxChannels) {
        WriteLog("相関グラフのチャネル数 %d を %d として読み込みます\n", count, CConditionInfoAll::kMaxChannels);
        return CConditionInfoAll::kMaxChannels;
    }
    return std::max(count, 0);
}

void SetHeight(LOGFONT& font, int height)
{
    if (height != kNoHeight)
        font.lfHeight = height;
}

// The line model before "1.0": a width of its own, the pattern counted from the dotted styles, and grid
// flag 1 meaning no grid.
void ConvertOldestLineModel(IniFile& store, const std::string& section, int index, CXySCaleInfo& entry)
{
    const int lineSize = store.GetInt(section, Suffixed("LineSize", index), 0);
    if (lineSize > 1)
        entry.LinePattern = lineSize;
    else
        entry.LinePattern = entry.LinePattern > 0 ? entry.LinePattern + 6 : 1;
    entry.GlidFlag = entry.GlidFlag == 1 ? 0 : 6;
}

} // namespace

void CXyObject::ApplyBaseDispOption()
{
    if ((OptionBits() & kBaseDisplayOption) == 0)
        BaseDisp = 0;
}

void CXyObject::Save(IniFile& store, const std::string& section)
{
    CDisplayObjectInfo::Save(store, section);
    store.SetString(section, kVersionKey, kCurrentVersion);
    ApplyBaseDispOption();
    for (const Key<S>& key : kKeys)
        SaveKey<S>(store, section, key.name, key.field, *this);
    SaveEntries(store, section);
}

void CXyObject::SaveEntries(IniFile& store, const std::string& section) const
{
    store.SetInt(section, kCountKey, static_cast<int>(ScaleInfos.size()));
    for (std::size_t i = 0; i < ScaleInfos.size(); ++i)
        for (const Key<E>& key : kEntryKeys)
            SaveKey<E>(store, section, Suffixed(key.name, static_cast<int>(i)), key.field, *ScaleInfos[i]);
}

void CXyObject::Load(IniFile& store, const std::string& section)
{
    CDisplayObjectInfo::Load(store, section);
    const std::string version = store.GetString(section, kVersionKey, kCurrentVersion);
    if (version == kCurrentVersion)
        LoadCurrentKeys(store, section);
    else
        LoadOldKeys(store, section, version);
}

void CXyObject::LoadCurrentKeys(IniFile& store, const std::string& section)
{
    for (const Key<S>& key : kKeys)
        LoadKey<S>(store, section, key.name, key, *this);
    ApplyBaseDispOption();
    LoadEntries(store, section, false, false);
}

void CXyObject::LoadOldKeys(IniFile& store, const std::string& section, const std::string& version)
{
    XAutoScale = 1;
    XGridWidth = store.GetInt(section, "XGridWidth", 0);
    XScaleChIdx = store.GetInt(section, "XScaleChannel", 0) - 1;
    XScaleTagNo.clear();
    YSclIgnUnit = 0;
    ItemChNoFlag = 1;
    ItemUnitFlag = 1;
    ItemScNoFlag = 0;
    ItemTimFlag = 1;
    ItemPntFlag = 1;
    RedrawPntNum = kRebuildRecords;
    XsclUnitNone = 0;
    XsclLogMode = 0;

    const int fontSize = store.GetInt(section, "FontSize", kNoHeight);
    const int itemFontSize = store.GetInt(section, "ChannelFontSize", kNoHeight);
    for (const Key<S>& key : kOldKeys)
        LoadKey<S>(store, section, key.name, key, *this);
    SetHeight(XScaleLogFont, fontSize);
    SetHeight(YScaleLogFont, fontSize);
    SetHeight(ItemLogFont, itemFontSize);
    XScaleColor = static_cast<COLORREF>(store.GetInt(section, "ScaleColor", 0));
    YScaleColor = XScaleColor;
    const auto objectBack = static_cast<COLORREF>(store.GetInt(section, "BackColorMoji", static_cast<int>(kKeysWhite)));
    ObjectBackFlag = objectBack != kKeysWhite ? 1 : 0;
    ObjectBackColor = objectBack;
    ApplyBaseDispOption();
    LoadEntries(store, section, true, version != "1.0" && version != "1.1");
}

void CXyObject::LoadEntries(IniFile& store, const std::string& section, bool oldKeys, bool oldestLineModel)
{
    ClearScaleEntries();
    const int count = EntryCount(store, section);
    ScaleInfos.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        ScaleEntry entry = NewScaleEntry();
        const std::span<const Key<E>> keys = oldKeys ? std::span<const Key<E>>(kOldEntryKeys) : kEntryKeys;
        for (const Key<E>& key : keys)
            LoadKey<E>(store, section, Suffixed(key.name, i), key, *entry);
        entry->ScaleAutoDiv = entry->ScaleAutoDiv != 0 ? 1 : 0;
        if (oldKeys)
            entry->ChIdx = store.GetInt(section, Suffixed("Channel", i), 0) - 1;
        if (oldestLineModel)
            ConvertOldestLineModel(store, section, i, *entry);
        ScaleInfos.push_back(std::move(entry));
    }
}
