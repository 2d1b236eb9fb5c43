#pragma once
// The page object that shows the live value of one channel as a panel of up
// to five fields (channel number, name, tag, value, unit) in one to four
// rows, each field with its own font, colours, alignment and reserved width.
// Chosen fields take the colours of a matching colour level or of the
// channel's alarm; the update after a new scan redraws only the value and the
// fields whose colours changed.

#include "objects/meters/DigitalOneLayout.h"
#include "objects/shapes/CLevelInfo.h"
#include "ui/frame/CDisplayObjectInfo.h"

#include <memory>
#include <string>

class CZmMemDC;

class CDigitalOneObject : public CDisplayObjectInfo {
public:
    template <typename T> using PerField = digital_one::PerField<T>;

    static constexpr int kVersion = 100;

    CDigitalOneObject();
    ~CDigitalOneObject() override;

    // The base's, then the off-screen surfaces go.
    void DestroyChildWindows() override;
    // The rectangle and the five font heights, each cut toward zero.
    void Zoom(double factor) override;
    // Finds the channel again, scales the fonts for a printer and lays out the fields.
    void Prepare(const RECT* rect = nullptr, win::CDC* dc = nullptr) override;
    // flag 0 is a full paint, any other the update after a new scan.
    void Draw(win::CDC* dc, const DisplayDrawContext* context, BYTE flag) override;
    // The settings dialog on a working copy; TRUE after OK, once the object is laid out again.
    BOOL EditSettings(int mode) override;
    void Load(IniFile& store, const std::string& section) override;
    void Save(IniFile& store, const std::string& section) override;
    // Every setting but the channel and the place.
    void CopySettings(const CDisplayObjectInfo& other) override;
    // The shown channel, -1 for none; TRUE.
    int GetChannels(std::vector<int>& channels) override;
    BOOL IsTransparent() const override;
    // "<channel + 1>:<title>", with "[<tag>]" when the object names its channel by a tag.
    void GetListLabel(std::string& label) const override;
    void CopyFrom(const CDisplayObjectInfo& other) override;
    // The base fields, the channel and every setting; nothing of the drawing state.
    virtual void Assign(const CDigitalOneObject& other);
    // The panel into the surface: the off-screen surface of Draw, or a printer's page.
    virtual void DrawContent(win::CDC* dc, BOOL partial);

    // The channel found by the last Prepare, -1 when the object shows none.
    int GetShownChannel() const { return m_channel; }
    const RECT& GetFieldRect(int field) const { return m_fieldRects[field]; }
    // The text a field shows now.
    std::string GetFieldText(int field) const;

    int DispChannel = 0;
    // Names the channel (its tag, or its number name) when not empty.
    std::string DispTag;
    PerField<int> Disp { 1, 1, 0, 1, 1 };
    PerField<int> ChangeColor { 0, 0, 0, 1, 0 };
    // 0 no frame, else a line-type code.
    int WakuType = 0;
    // Reserved characters.
    PerField<int> DataLength { 4, 40, 10, 8, 4 };
    int IndexDisp = 0;
    int IndexDispFlp = 1;
    PerField<COLORREF> StrColor {};
    // 0 left, 2 right, any other centred.
    PerField<int> DispFormat { 1, 0, 1, 2, 0 };
    COLORREF WakuColor = 0;
    PerField<COLORREF> BackColor {};
    COLORREF InsideLineColor = 0;
    PerField<LOGFONT> LogFont {};
    // "3DFlag": a sunken frame instead of an outline.
    int Frame3D = 0;
    int InsideLine = 0;
    // 0 to 3: one to four rows.
    int DispType = 0;
    // Transparent: the page shows under the fields.
    int Touka = 0;
    CLevelInfo LevelInfo;

private:
    struct FieldColors {
        COLORREF text = 0;
        COLORREF back = 0;
        bool operator==(const FieldColors&) const = default;
    };
    struct ConditionColors {
        bool set = false;
        FieldColors colors;
    };

    void CopySettingsFrom(const CDigitalOneObject& other);
    void ResolveChannel();
    void BindLevelChannels();
    void RefreshLevelTags();
    void LayOutFields();

    ConditionColors FindConditionColors() const;
    FieldColors ColorsOf(int field, const ConditionColors& condition) const;
    std::string ValueText() const;
    void DrawField(win::CDC* dc, int field, const FieldColors& colors);
    void DrawInsideLines(win::CDC* dc, const RECT& frame) const;
    COLORREF PanelBackground(const win::CDC& dc) const;
    void RestoreBackground(win::CDC* dc, const RECT& rect) const;

    void CollectOverlappingLines();
    CZmMemDC* Surface(win::CDC* target);
    // The partial flag the draw goes on with.
    BOOL PrepareTransparentDraw(win::CDC* target, bool repaint, BOOL partial);
    void CaptureBackground(win::CDC* target);
    void CopyChangedFields(win::CDC* target, win::CDC* surface);
    // The off-screen surfaces go when the object is laid out anew.
    void ReleaseSurfaces();

    int m_channel = -1;
    PerField<RECT> m_fieldRects {};
    int m_penStyle = 0;
    int m_penWidth = 1;
    int m_margin = 12;
    PerField<FieldColors> m_lastColors {};
    PerField<BYTE> m_recolored {};
    BYTE m_lineCoversCentre = 0;
    // The page under a transparent object, taken on full draws.
    std::unique_ptr<CZmMemDC> m_cache;
    // What a screen draw paints before it copies to the target.
    std::unique_ptr<CZmMemDC> m_surface;
};
