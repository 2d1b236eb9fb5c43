#include "objects/shapes/CAnimationObject.h"

#include "core/IniFile.h"
#include "objects/shapes/CAnimationSetDlg.h"
#include "objects/shapes/ChannelRebinding.h"
#include "ui/controls/CZmMemDC.h"
#include "ui/frame/PrintScaling.h"
#include "win/kernel/DialogResults.h"
#include "win/painting/CPalette.h"
#include "win/text/Cp932.h"

#include <memory>

namespace {

std::string FileNameKey(std::size_t picture)
{
    return IniFile::FormatValue("FileName%d", static_cast<int>(picture));
}

} // namespace

CAnimationObject::CAnimationObject() = default;

CAnimationObject::~CAnimationObject()
{
    ReleasePictures();
}

void CAnimationObject::Attach(win::CView* view, win::CDC*, const std::string& name)
{
    if (!name.empty())
        FileNames[0] = name;
    CDisplayObjectInfo::Attach(view, nullptr, 0);
}

void CAnimationObject::DestroyChildWindows()
{
    CDisplayObjectInfo::DestroyChildWindows();
    m_offscreen.reset();
    ReleasePictures();
}

void CAnimationObject::OnRemove() { }

BOOL CAnimationObject::HasMetafile() const
{
    for (short kind : m_kinds) {
        if (kind == kWmf || kind == kEmf)
            return TRUE;
    }
    return FALSE;
}

BOOL CAnimationObject::IsTransparent() const
{
    return HasMetafile() && !BackPaint ? TRUE : FALSE;
}

BOOL CAnimationObject::EditSettings(int mode)
{
    {
        CAnimationSetDlg dialog(*this);
        if (dialog.DoModal() != IDOK)
            return FALSE;
    }
    if (ResizeMode == kPictureSize && HasMetafile()) {
        m_pictureWidth = DrawRect.right - DrawRect.left;
        m_pictureHeight = DrawRect.bottom - DrawRect.top;
    }
    Prepare(nullptr, nullptr);
    if (ResizeMode != kKeepAspect) {
        itemState &= ~kKeepAspectState;
        return TRUE;
    }
    itemState |= kKeepAspectState;
    const bool firstIsMetafile = m_kinds[0] == kWmf || m_kinds[0] == kEmf;
    if (firstIsMetafile || mode == 0)
        return TRUE;
    InvalidateGrown();
    if (m_pictureWidth > 0 && m_pictureHeight > 0) {
        DrawRect.right = DrawRect.left + ScaleToPrint(m_pictureWidth, 0);
        DrawRect.bottom = DrawRect.top + ScaleToPrint(m_pictureHeight, 0);
        // The surface and the region follow the new size; nothing is decoded again.
        Prepare(nullptr, nullptr);
    }
    return TRUE;
}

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

void CAnimationObject::CopySettings(const CDisplayObjectInfo& other)
{
    if (const auto* animation = dynamic_cast<const CAnimationObject*>(&other))
        CopyAnimationSettings(*animation);
}

void CAnimationObject::CopyAnimationSettings(const CAnimationObject& other)
{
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
    CopyAnimationSettings(other);
    m_ticksPerFrame = other.m_ticksPerFrame;
    m_tickCount = other.m_tickCount;
    m_inRange = other.m_inRange;
}
