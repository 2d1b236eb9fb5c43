#include "objects/shapes/CAnimationObject.h"

#include "core/IniFile.h"
#include "objects/shapes/ChannelRebinding.h"
#include "win/text/Cp932.h"

namespace {

std::string FileNameKey(std::size_t picture)
{
    return IniFile::FormatValue("FileName%d", static_cast<int>(picture));
}

} // namespace

void CAnimationObject::Load(IniFile& store, const std::string& section)
{
    CDisplayObjectInfo::Load(store, section);
    for (std::size_t picture = 0; picture < kPictureCount; ++picture)
        FileNames[picture] = win::ToSlashes(store.GetString(section, FileNameKey(picture)));
    Min = store.GetDouble(section, "Min", 0.0);
    Max = store.GetDouble(section, "Max", 100.0);
    m_channelName = store.GetString(section, "TagNo");
    Channel = RebindChannel(m_channelName, store.GetInt(section, "Channel", 0));
    DispFlag = store.GetInt(section, "DispFlag", 0);
    ResizeMode = store.GetInt(section, "ResizeMode", kStretch);
    Speed = store.GetInt(section, "Speed", 0);
    AutoSpeed = store.GetInt(section, "AutoSpeed", 0);
    AutoElseNoneDisp = store.GetInt(section, "AutoElseNoneDisp", 0);
    BackPaint = store.GetInt(section, "BackPaint", 0);
    if (ResizeMode == kKeepAspect)
        itemState |= kKeepAspectState;
}

void CAnimationObject::Save(IniFile& store, const std::string& section)
{
    CDisplayObjectInfo::Save(store, section);
    for (std::size_t picture = 0; picture < kPictureCount; ++picture)
        store.SetString(section, FileNameKey(picture), FileNames[picture]);
    store.SetDouble(section, "Min", Min);
    store.SetDouble(section, "Max", Max);
    store.SetInt(section, "Channel", Channel);
    store.SetString(section, "TagNo", CurrentChannelName(Channel, m_channelName));
    store.SetInt(section, "DispFlag", DispFlag);
    store.SetInt(section, "ResizeMode", ResizeMode);
    store.SetInt(section, "Speed", Speed);
    store.SetInt(section, "AutoSpeed", AutoSpeed);
    store.SetInt(section, "AutoElseNoneDisp", AutoElseNoneDisp);
    store.SetInt(section, "BackPaint", BackPaint);
}

void CAnimationObject::CopyFrom(const CDisplayObjectInfo& other)
{
    if (const auto* animation = dynamic_cast<const CAnimationObject*>(&other))
        Assign(*animation);
    else
        CDisplayObjectInfo::CopyFrom(other);
}

void CAnimationObject::Assign(const CAnimationObject& other)
{
    CDisplayObjectInfo::CopyFrom(other);
    FileNames = other.FileNames;
    Min = other.Min;
    Max = other.Max;
    Channel = other.Channel;
    DispFlag = other.DispFlag;
    ResizeMode = other.ResizeMode;
    Speed = other.Speed;
    AutoSpeed = other.AutoSpeed;
    AutoElseNoneDisp = other.AutoElseNoneDisp;
    BackPaint = other.BackPaint;
    m_channelName = other.m_channelName;
}
