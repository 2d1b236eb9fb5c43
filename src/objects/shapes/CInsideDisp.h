#pragma once
// The system-information box of the page: one item of the application's
// system information (times, elapsed times, the data file, free space, the
// recording and connection state and others) in the display pattern chosen,
// in a box of its own look. The item's text can carry a control prefix that
// overrides the frame or the colours and makes the text blink. A transparent
// box keeps a copy of what lies under it and repaints from it.

#include "objects/shapes/CTextBoxObject.h"
#include "objects/shapes/InfoTextPrefix.h"

#include <string>
#include <vector>

struct SYSINFO_ITEM;

class CInsideDisp : public CTextBoxObject {
public:
    // The version written into the layout; any other means item ids of an older layout.
    static constexpr char kVersion[] = "2.0";

    CInsideDisp();
    ~CInsideDisp() override;

    void DestroyChildWindows() override;
    // An item the items that apply now (the start-up screen's or the running display's) do not offer is not.
    BOOL IsValid() override;
    void Prepare(const RECT* rect = nullptr, win::CDC* dc = nullptr) override;
    // The view's timer refreshes the clock and the elapsed time, a scrolling text and a blinking one.
    int OnMessage(win::MSG* msg) override;
    void Draw(win::CDC* dc, const DisplayDrawContext* context, BYTE flag) override;
    BOOL EditSettings(int mode) override;
    void Load(IniFile& store, const std::string& section) override;
    void Save(IniFile& store, const std::string& section) override;
    // The look; not the item and its pattern.
    void CopySettings(const CDisplayObjectInfo& other) override;
    BOOL IsTransparent() const override;
    // The item's name among the running display's items; empty on the start-up screen.
    void GetListLabel(std::string& label) const override;
    void CopyFrom(const CDisplayObjectInfo& other) override;
    // The base fields and every stored field of another box.
    virtual void Assign(const CInsideDisp& other);

    std::string Version;
    // The index of the item's display patterns.
    int DispType = 0;
    // The item; 0 for none.
    int ID = 0;

private:
    void CopyOwnSettings(const CInsideDisp& other);
    std::string ItemText();
    // The prefix's colours, frame and blinking taken for this drawing; the text it leaves.
    std::string ApplyPrefix(const std::string& text, Colours& colours, InfoTextPrefix::Frame& frame);
    void DrawBox(win::CDC& dc, const std::string& text, const Colours& colours, const InfoTextPrefix::Frame& frame);
    void DrawScrolling(win::CDC& dc, const std::string& text, const RECT& textRect);
    void DrawFrame(win::CDC& dc, const InfoTextPrefix::Frame& frame) const;
    RECT TextRect() const;
    RECT BackgroundArea() const;
};

// The items a system-information box can show now: the start-up screen's while it is made, else the running
// display's; none without an application.
const std::vector<SYSINFO_ITEM>* CurrentSystemInfoItems();
