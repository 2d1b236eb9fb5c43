#pragma once
// The page object that puts a push button on the page; pressing it raises one
// event of the application's event list with the parameters entered for it.
// Its face and text colours can follow colour levels. The button window,
// drawing, raising the event and the dialog come later.

#include "app/EventCommandInfo.h"
#include "objects/shapes/CLevelInfo.h"
#include "ui/frame/CDisplayObjectInfo.h"
#include "ui/frame/CPictureFileUser.h"

#include <string>
#include <vector>

class CButtonObject : public CDisplayObjectInfo, public CPictureFileUser {
public:
    static constexpr int kNoEvent = -1;

    // Takes a copy of the event list that applies now: the start-up page's
    // while that page is made or loaded, else the measurement pages'.
    CButtonObject();

    // A button whose event is no longer in its list is dropped by the layout.
    BOOL IsValid() override;
    void Load(IniFile& store, const std::string& section) override;
    void Save(IniFile& store, const std::string& section) override;
    void CopyFrom(const CDisplayObjectInfo& other) override;
    // The base fields and everything the layout keeps of another button.
    virtual void Assign(const CButtonObject& other);

    std::vector<std::string> GetPictureNames() const override { return { BitmapFile }; }
    const std::vector<EventCommandInfo>& GetEventList() const { return m_events; }
    // The chosen event of the held list; null when there is none.
    const EventCommandInfo* GetEvent() const;

    COLORREF FaceColor;
    COLORREF TextColor = 0;
    // Position of the event in the held list.
    int EventIndex = 0;
    // The event's window message, kept to find the event again.
    UINT EventMessage = 0;
    UINT Param1 = 0;
    // For the page-display event, the page index.
    int Param2 = 0;
    UINT ComboIndex = 0;
    // The event's name: the first key by which the event is found again.
    std::string EventName;
    std::string Label;
    // Non-zero: backslash-n pairs of the label break its lines.
    int TextMode = 0;
    int Raised3d = 0;
    int ButtonType = 0;
    LOGFONT Font;
    // The free text, folder or file the event takes.
    std::string StrData;
    // A ".bmp" relative to the program folder unless it has a colon or starts with a separator.
    std::string BitmapFile;
    CLevelInfo Levels;

private:
    const EventCommandInfo* FindEventByMessage() const;
    void FindEvent();
    void RebindLevelChannels();

    std::vector<EventCommandInfo> m_events;
};
