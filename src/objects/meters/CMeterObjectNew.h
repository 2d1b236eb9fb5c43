#pragma once
// The page object that shows one channel's live value on a round dial: a
// scale arc with major and minor ticks and numbers, up to three zone bands,
// a tapered needle with a centre cap and five optional texts, drawn
// anti-aliased. Everything but the needle, the cap and the value is kept in
// a background cache, so the update after a new scan repaints only the
// needle's and the value's boxes. A meter with a background draws its dial
// into that cache once per layout and every full paint starts from a copy.

#include "objects/meters/RoundMeterGeometry.h"
#include "objects/meters/RoundMeterSettings.h"
#include "ui/frame/CDisplayObjectInfo.h"

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class CZmMemDC;

namespace win {
class Graphics;
class GraphicsFont;
} // namespace win

class CMeterObjectNew : public CDisplayObjectInfo, public round_meter::RoundMeterSettings {
public:
    // Ticks drawn at most, beyond which a scale is drawn without ticks and numbers.
    static constexpr int kMaxMajorTicks = 1000;
    static constexpr int kMaxMinorTicks = 5000;

    CMeterObjectNew();
    ~CMeterObjectNew() override;

    void Attach(win::CView* view, const RECT* rect, int unused) override;
    // The base's, then the cache goes.
    void DestroyChildWindows() override;
    // Finds the channel again, scales for a printer, lays out the dial, ticks, numbers and texts.
    void Prepare(const RECT* rect = nullptr, win::CDC* dc = nullptr) override;
    // flag 0 a full paint, any other the update after new scans.
    void Draw(win::CDC* dc, const DisplayDrawContext* context, BYTE flag) override;
    // A round meter keeps no state while its page is hidden.
    void UpdateInBackground(const DisplayDrawContext* context) override;
    // The settings dialog; after OK the meter is laid out again and TRUE comes back.
    BOOL EditSettings(int mode) override;
    void Load(IniFile& store, const std::string& section) override;
    void Save(IniFile& store, const std::string& section) override;
    // Every setting but the channel and its tag.
    void CopySettings(const CDisplayObjectInfo& other) override;
    BOOL IsTransparent() const override;
    // "<channel + 1>:<title>", with "[<tag>]" when the meter names its channel by a tag.
    void GetListLabel(std::string& label) const override;
    void CopyFrom(const CDisplayObjectInfo& other) override;
    // The base fields and every setting; nothing of the drawing state.
    virtual void Assign(const CMeterObjectNew& other);
    // One text in its box; alignment 0 centre, 1 far, 2 near.
    void DrawTextBox(win::Graphics& graphics, const std::string& text, const RECT& box, COLORREF textColor,
        COLORREF backColor, const LOGFONT& font, int noBackground, int alignment) const;
    void DrawTextBox(win::Graphics& graphics, const std::string& text, const RECT& box, COLORREF textColor,
        COLORREF backColor, const win::GraphicsFont& font, int noBackground, int alignment) const;

    // What the last Prepare laid out.
    const RECT& GetDialRect() const { return m_dial; }
    POINT GetCentre() const { return m_centre; }
    const std::vector<round_meter::TickSegment>& GetMajorTicks() const { return m_majorTicks; }
    const std::vector<round_meter::TickSegment>& GetMinorTicks() const { return m_minorTicks; }
    const std::vector<RECT>& GetNumberBoxes() const { return m_numberBoxes; }
    const std::vector<std::string>& GetNumberTexts() const { return m_numberTexts; }
    const RECT& GetTextBox(int field) const { return m_textBoxes[field]; }
    const RECT& GetCapBox() const { return m_capBox; }
    int GetZoneBand(int zone) const { return m_zoneBand[zone]; }
    // Degrees clockwise from 3 o'clock.
    double GetZoneStart(int zone) const { return m_zoneStart[zone]; }
    double GetZoneSweep(int zone) const { return m_zoneSweep[zone]; }
    // The needle box of the last draw, none before.
    const std::optional<RECT>& GetLastNeedleBox() const { return m_lastNeedleBox; }
    bool HasBackgroundCache() const { return m_cache != nullptr; }

    int Channel = -1;
    // Names the channel when not empty.
    std::string TagNo;

private:
    struct FramePen {
        int style = PS_SOLID;
        int width = 0;
    };

    void ResolveChannel();
    void ScaleForPrint();
    void LayOutDial();
    void SwitchOffZonesOutsideTheScale();
    void BuildScale();
    void LayOutTexts();
    void FetchChannelTexts();
    void RebuildHitRegion();
    void ReleaseCache();

    bool ChannelExists() const;
    double ClampedValue() const;
    // The needle at the value, none without a scale or for a value that is not a number.
    std::optional<round_meter::Needle> NeedleFor(double value) const;
    std::optional<RECT> NeedleBoxOf(const std::optional<round_meter::Needle>& needle) const;
    FramePen FramePenOf(const win::CDC& dc) const;
    void PaintBackgroundAndFrame(win::CDC* target, const FramePen& pen) const;
    void PaintStaticParts(win::Graphics& graphics) const;
    void PaintTicks(win::Graphics& graphics, const std::vector<round_meter::TickSegment>& ticks, UINT length,
        UINT width, COLORREF color) const;
    void DropSurfacesOfAnotherPlace();
    bool PrepareSurfaces(win::CDC* screen);
    void PaintDial(win::CDC* target, const FramePen& pen) const;
    void PaintFullBackground(win::CDC* screen, win::CDC* target, bool printing);
    void RestoreFromCache(win::CDC* target, const std::optional<RECT>& update) const;
    void PaintNeedleAndValue(win::Graphics& graphics, const std::optional<round_meter::Needle>& needle, double value);
    const win::GraphicsFont& ValueFont();
    std::string ValueText(double value) const;
    void CopyToScreen(win::CDC* screen, win::CDC* surface, bool refresh, const std::optional<RECT>& update) const;

    RECT m_dial {};
    POINT m_centre {};
    std::array<int, round_meter::kZoneCount> m_zoneBand {};
    std::array<double, round_meter::kZoneCount> m_zoneStart {};
    std::array<double, round_meter::kZoneCount> m_zoneSweep {};
    std::vector<round_meter::TickSegment> m_majorTicks;
    std::vector<round_meter::TickSegment> m_minorTicks;
    std::vector<RECT> m_numberBoxes;
    std::vector<std::string> m_numberTexts;
    std::array<RECT, round_meter::kTextCount> m_textBoxes {};
    RECT m_capBox {};
    // Channel number, name, tag and unit (the value is drawn live).
    std::array<std::string, round_meter::kTextCount> m_texts;
    std::optional<RECT> m_lastNeedleBox;
    bool m_tickLimitLogged = false;
    // Everything but the needle, the cap and the value, from the first full screen paint after Prepare.
    std::unique_ptr<CZmMemDC> m_cache;
    // Whether the cache holds the whole dial drawn on its own background (not over the page's pixels).
    bool m_dialCached = false;
    // The off-screen picture each draw paints into, kept while the object's place and page stay.
    std::unique_ptr<CZmMemDC> m_surface;
    RECT m_surfaceLimit {};
    std::unique_ptr<win::GraphicsFont> m_valueFont;
};
