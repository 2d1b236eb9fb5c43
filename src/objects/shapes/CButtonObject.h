#pragma once
// The page object that puts a push button on the page; pressing it raises one
// event of the application's event list with the parameters entered for it.
// Its face and text colours, and whether it can be pressed, can follow
// colour levels.

#include "app/EventCommandInfo.h"
#include "objects/shapes/CLevelInfo.h"
#include "ui/frame/CDisplayObjectInfo.h"
#include "ui/frame/CPictureFileUser.h"

#include <memory>
#include <string>
#include <vector>

class CCustomButton;

namespace win {
class CBitmap;
} // namespace win

class CButtonObject : public CDisplayObjectInfo, public CPictureFileUser {
public:
    static constexpr int kNoEvent = -1;

    // Takes a copy of the event list that applies now: the start-up page's
    // while that page is made or loaded, else the measurement pages'.
    CButtonObject();
    ~CButtonObject() override;

    // Takes the list that applies now and makes the hidden button window.
    void Attach(win::CView* view, const RECT* rect, int unused) override;
    void DestroyChildWindows() override;
    void Zoom(double factor) override;
    // A button whose event is no longer in its list is dropped by the layout.
    BOOL IsValid() override;
    void Prepare(const RECT* rect = nullptr, win::CDC* dc = nullptr) override;
    // A click or Space on the button window raises the event; never consumes the message.
    int OnMessage(win::MSG* msg) override;
    void Draw(win::CDC* dc, const DisplayDrawContext* context, BYTE flag) override;
    void ShowChildWindows(int show) override;
    // Layout-change mode only; mode non-zero for a button just placed.
    BOOL EditSettings(int mode) override;
    void Load(IniFile& store, const std::string& section) override;
    void Save(IniFile& store, const std::string& section) override;
    // The look only: colours, font, label layout, shape and levels.
    void CopySettings(const CDisplayObjectInfo& other) override;
    // A page-display button keeps pointing at the same page.
    void OnPageInserted(int page) override;
    void OnPageDeleted(int page) override;
    void GetListLabel(std::string& label) const override;
    void CopyFrom(const CDisplayObjectInfo& other) override;
    // The base fields and everything the layout keeps of another button.
    virtual void Assign(const CButtonObject& other);

    std::vector<std::string> GetPictureNames() const override { return { BitmapFile }; }
    const std::vector<EventCommandInfo>& GetEventList() const { return m_events; }
    // The chosen event of the held list; null when there is none.
    const EventCommandInfo* GetEvent() const;
    // Null before Attach made it.
    CCustomButton* GetButtonWindow() const { return m_window.get(); }
    // Set while the window is shown for placing, or after the dialog.
    BOOL IsWindowShown() const { return m_windowShown ? TRUE : FALSE; }
    // FALSE once Prepare found no event, or one that is never shown outside layout-change mode.
    BOOL IsRuntimeVisible() const { return m_runtimeVisible ? TRUE : FALSE; }
    // The label as the window shows it: backslash-n pairs become line breaks in multi-line mode.
    std::string WindowLabel() const;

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
    // The start-up page's list applies while that page is made or loaded.
    static bool StartupListApplies();
    static std::vector<EventCommandInfo> EventListThatApplies();
    int FindEventByName() const;
    const EventCommandInfo* FindEventByMessage() const;
    void FindEvent();
    void ResolveEvent();
    void RebindLevelChannels();
    RECT WindowRect() const;
    void PrepareWindow();
    void LoadImage();
    bool IsClick(const win::MSG& msg) const;
    void RaiseEvent(const EventCommandInfo& entry) const;
    BOOL WorkOutEnabled(const EventCommandInfo* entry, const LEVEL_INFO* level) const;
    void DrawPlaceholder(win::CDC& dc) const;
    bool IsPageDisplay() const;
    void ApplyColours(const LEVEL_INFO* level);

    std::vector<EventCommandInfo> m_events;
    std::unique_ptr<CCustomButton> m_window;
    std::unique_ptr<win::CBitmap> m_image;
    int m_windowShown = 0;
    int m_runtimeVisible = 1;
    COLORREF m_currentFace;
    COLORREF m_currentText = 0;
    COLORREF m_appliedFace;
    COLORREF m_appliedText = 0;
};
