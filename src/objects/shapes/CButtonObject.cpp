#include "objects/shapes/CButtonObject.h"

#include "core/IniFile.h"
#include "objects/shapes/ChannelRebinding.h"
#include "objects/shapes/LineFeedText.h"
#include "ui/controls/CCustomButton.h"
#include "ui/frame/CDisplayObjectHost.h"
#include "ui/frame/CVexa95View.h"
#include "win/kernel/SysColor.h"
#include "win/painting/CBitmap.h"
#include "win/painting/GdiTypes.h"
#include "win/text/Cp932.h"

#include <cstring>

namespace {

// Layouts of older versions name the end of a measurement so.
constexpr char kOldStopName[] = "モニター終了";
constexpr char kStopName[] = "計測終了";

LOGFONT DefaultFont()
{
    LOGFONT font;
    font.lfHeight = -16;
    font.lfCharSet = 1;
    font.lfPitchAndFamily = 1;
    std::strncpy(font.lfFaceName, "ＭＳ ゴシック", LF_FACESIZE - 1);
    return font;
}

} // namespace

CButtonObject::CButtonObject()
    : FaceColor(win::GetSysColor(COLOR_BTNFACE))
    , Font(DefaultFont())
    , m_events(EventListThatApplies())
    , m_currentFace(FaceColor)
    , m_appliedFace(FaceColor)
{
}

bool CButtonObject::StartupListApplies()
{
    const CDisplayObjectHost* app = GetDisplayObjectHost();
    return app != nullptr && (app->IsStartupPage() || app->IsLoadingBootLayout());
}

std::vector<EventCommandInfo> CButtonObject::EventListThatApplies()
{
    const CDisplayObjectHost* app = GetDisplayObjectHost();
    if (app == nullptr)
        return {};
    return StartupListApplies() ? app->EventCommandsB() : app->EventCommandsA();
}

std::string CButtonObject::WindowLabel() const
{
    return TextMode ? UnescapeLineFeeds(Label) : Label;
}

BOOL CButtonObject::IsValid()
{
    return EventIndex != kNoEvent ? TRUE : FALSE;
}

const EventCommandInfo* CButtonObject::GetEvent() const
{
    if (EventIndex < 0 || static_cast<std::size_t>(EventIndex) >= m_events.size())
        return nullptr;
    return &m_events[static_cast<std::size_t>(EventIndex)];
}

void CButtonObject::Load(IniFile& store, const std::string& section)
{
    CDisplayObjectInfo::Load(store, section);
    FaceColor = static_cast<COLORREF>(store.GetInt(section, "ButtonColor"));
    TextColor = static_cast<COLORREF>(store.GetInt(section, "StrColor"));
    EventIndex = store.GetInt(section, "Event");
    EventMessage = static_cast<UINT>(store.GetInt(section, "Message"));
    Param1 = static_cast<UINT>(store.GetInt(section, "Param1"));
    Param2 = store.GetInt(section, "Param2");
    ComboIndex = static_cast<UINT>(store.GetInt(section, "ComboIndex"));
    TextMode = store.GetInt(section, "TextMode");
    Raised3d = store.GetInt(section, "3d");
    ButtonType = store.GetInt(section, "ButtonType");
    Label = store.GetString(section, "Title");
    StrData = store.GetString(section, "StrData");
    BitmapFile = win::ToSlashes(store.GetString(section, "BitmapFile"));
    store.GetFont(section, "Font", Font);
    EventName = store.GetString(section, "ButtonTitle");
    if (EventName.empty()) {
        if (const EventCommandInfo* entry = FindEventByMessage())
            EventName = entry->Name;
    }
    ResolveEvent();
    Levels.Load(store, section);
    RebindLevelChannels();
}

void CButtonObject::Save(IniFile& store, const std::string& section)
{
    CDisplayObjectInfo::Save(store, section);
    store.SetInt(section, "ButtonColor", static_cast<int>(FaceColor));
    store.SetInt(section, "StrColor", static_cast<int>(TextColor));
    store.SetInt(section, "Event", EventIndex);
    store.SetInt(section, "Message", static_cast<int>(EventMessage));
    store.SetInt(section, "Param1", static_cast<int>(Param1));
    store.SetInt(section, "Param2", Param2);
    store.SetInt(section, "ComboIndex", static_cast<int>(ComboIndex));
    store.SetInt(section, "TextMode", TextMode);
    store.SetInt(section, "3d", Raised3d);
    store.SetInt(section, "ButtonType", ButtonType);
    store.SetString(section, "Title", Label);
    store.SetString(section, "StrData", StrData);
    store.SetString(section, "BitmapFile", BitmapFile);
    store.SetFont(section, "Font", Font);
    store.SetString(section, "ButtonTitle", EventName);
    for (std::size_t i = 0; i < Levels.size(); ++i)
        Levels[i].TagStr = CurrentChannelName(Levels[i].Channel, Levels[i].TagStr);
    Levels.Save(store, section);
}

void CButtonObject::CopySettings(const CDisplayObjectInfo& other)
{
    CDisplayObjectInfo::CopySettings(other);
    const auto* button = dynamic_cast<const CButtonObject*>(&other);
    if (button == nullptr)
        return;
    FaceColor = button->FaceColor;
    TextColor = button->TextColor;
    Font = button->Font;
    TextMode = button->TextMode;
    Raised3d = button->Raised3d;
    ButtonType = button->ButtonType;
    Levels.CopyFrom(button->Levels);
}

bool CButtonObject::IsPageDisplay() const
{
    const EventCommandInfo* entry = GetEvent();
    return (entry != nullptr ? entry->Message : EventMessage) == CVexa95View::kShowPageMessage;
}

void CButtonObject::OnPageInserted(int page)
{
    if (!IsPageDisplay() || Param2 < page)
        return;
    ++Param2;
    ComboIndex = static_cast<UINT>(Param2);
}

// Deleting the target page itself keeps the index, which then names the following page.
void CButtonObject::OnPageDeleted(int page)
{
    if (!IsPageDisplay() || Param2 <= page)
        return;
    --Param2;
    ComboIndex = static_cast<UINT>(Param2);
}

void CButtonObject::GetListLabel(std::string& label) const
{
    label = Label;
}

void CButtonObject::CopyFrom(const CDisplayObjectInfo& other)
{
    if (const auto* button = dynamic_cast<const CButtonObject*>(&other))
        Assign(*button);
    else
        CDisplayObjectInfo::CopyFrom(other);
}

void CButtonObject::Assign(const CButtonObject& other)
{
    CDisplayObjectInfo::CopyFrom(other);
    FaceColor = other.FaceColor;
    TextColor = other.TextColor;
    EventIndex = other.EventIndex;
    EventMessage = other.EventMessage;
    Param1 = other.Param1;
    Param2 = other.Param2;
    ComboIndex = other.ComboIndex;
    EventName = other.EventName;
    Label = other.Label;
    TextMode = other.TextMode;
    Raised3d = other.Raised3d;
    ButtonType = other.ButtonType;
    Font = other.Font;
    StrData = other.StrData;
    BitmapFile = other.BitmapFile;
    Levels.CopyFrom(other.Levels);
    m_windowShown = other.m_windowShown;
}

int CButtonObject::FindEventByName() const
{
    for (std::size_t i = 0; i < m_events.size(); ++i) {
        if (m_events[i].Name == EventName)
            return static_cast<int>(i);
    }
    return kNoEvent;
}

// The event of the held list with the kept message whose command is the first number.
const EventCommandInfo* CButtonObject::FindEventByMessage() const
{
    for (const EventCommandInfo& entry : m_events) {
        if (entry.Message == EventMessage && entry.Command == static_cast<std::int32_t>(Param1))
            return &entry;
    }
    return nullptr;
}

// A monitor instance raises no event that would change the measurement.
void CButtonObject::ResolveEvent()
{
    if (EventName == kOldStopName)
        EventName = kStopName;
    FindEvent();
    const CDisplayObjectHost* app = GetDisplayObjectHost();
    if (app != nullptr && app->IsBlockedInMonitorMode(GetEvent()))
        EventIndex = kNoEvent;
}

void CButtonObject::FindEvent()
{
    EventIndex = FindEventByName();
    if (EventIndex != kNoEvent)
        return;
    if (const EventCommandInfo* entry = FindEventByMessage()) {
        EventName = entry->Name;
        EventIndex = static_cast<int>(entry - m_events.data());
    }
}

void CButtonObject::RebindLevelChannels()
{
    for (std::size_t i = 0; i < Levels.size(); ++i)
        Levels[i].Channel = RebindChannel(Levels[i].TagStr, Levels[i].Channel);
}
