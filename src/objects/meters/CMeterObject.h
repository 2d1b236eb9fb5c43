#pragma once
// The page object that shows one channel as a pointer instrument drawn with
// plain GDI: a half-round panel, a round meter or a compass, with a numbered
// scale, an optional red zone that asks for the alarm sound, a read-out of
// the value and a thin needle. An update after new scans paints the last
// needle over in the erase colour, repaints scale and read-out and draws the
// new needle; every Prepare makes the next draw a full one.

#include "ui/frame/CDisplayObjectInfo.h"

#include <string>

class CMeterObject : public CDisplayObjectInfo {
public:
    static constexpr int kVersion = 100;
    static constexpr int kPanel = 0;
    static constexpr int kRound = 1;
    static constexpr int kCompass = 2;

    CMeterObject();

    // Forgets the last needle, scales the fonts for a printer and takes the background as the erase colour.
    void Prepare(const RECT* rect = nullptr, win::CDC* dc = nullptr) override;
    // flag 0 is a full paint, any other the update after new scans.
    void Draw(win::CDC* dc, const DisplayDrawContext* context, BYTE flag) override;
    // The red-zone check, so that a meter asks for the alarm sound while its page is not shown.
    void UpdateInBackground(const DisplayDrawContext* context) override;
    // The settings dialog; after OK the meter is laid out again and TRUE comes back.
    BOOL EditSettings(int mode) override;
    void Load(IniFile& store, const std::string& section) override;
    void Save(IniFile& store, const std::string& section) override;
    // Every setting but the channel.
    void CopySettings(const CDisplayObjectInfo& other) override;
    // "<channel + 1>:<title>".
    void GetListLabel(std::string& label) const override;
    void CopyFrom(const CDisplayObjectInfo& other) override;
    // The base fields, the channel and every setting; nothing of the drawing state.
    virtual void Assign(const CMeterObject& other);

    // The needle drawn last, as tip and other end; a tip x of -1 when none is.
    POINT GetLastTip() const { return m_lastTip; }
    POINT GetLastTail() const { return m_lastTail; }
    COLORREF GetEraseColor() const { return m_eraseColor; }

    int Channel = -1;
    int MeterType = kPanel;
    double Max = 100;
    double Min = 0;
    COLORREF LineColor = 0;
    COLORREF BackColor = RGB(255, 255, 255);
    // No background: the page shows through.
    int NonBackColor = 0;
    int NoneDigital = 0;
    // 0 no frame, else a line-type code.
    int WakuType = 1;
    COLORREF WakuColor = 0;
    // "3DFlag".
    int Frame3D = 0;
    LOGFONT LogFont {};
    LOGFONT ScaleLogFont {};
    COLORREF StrColor = 0;
    COLORREF ScaleStrColor = 0;
    // 0 no needle, else a line-type code.
    int LineType = 1;
    int AutoCheck = 1;
    double ScaleSpan = 0;
    int DigitalLen = 7;
    int NonScaleVal = 0;
    int RedZoneDisp = 0;
    double RedZoneValu = 100;
    int RedZoneBeep = 0;

private:
    struct DrawPass;

    void CopySettingsFrom(const CMeterObject& other);
    // A kind the meter does not know is drawn as the panel.
    int Kind() const;
    bool HasChannel() const;
    bool IsInBeepingZone(double value) const;
    // A value in the red zone sounds; a channel without data (no data, skipped, an error code) never does.
    bool SoundsAlarm(int status, double value) const;
    void RequestAlarmSound() const;

    void BeginPass(DrawPass& pass);
    void LayOutKind(DrawPass& pass);
    void SetUpScale(DrawPass& pass);
    SIZE MeasureLongerLimit(const DrawPass& pass) const;
    void DrawBackground(DrawPass& pass);
    void DrawPanelBox(DrawPass& pass, bool outlineOnly) const;
    void DrawDialEllipse(DrawPass& pass, bool outlineOnly) const;
    void TakeEraseColorFromPage(const DrawPass& pass);
    void EraseLastNeedle(DrawPass& pass);
    // A meter without background has no paint of its own over what it drew before a Prepare or a draw
    // while the layout was edited: the needle and read-out it left on the screen go first.
    void EraseShownMarks(DrawPass& pass);
    void PaintNeedle(DrawPass& pass, POINT tip, POINT tail, COLORREF color) const;
    void ReplaceShownReadout(DrawPass& pass, const std::string& text, const RECT& box);
    void DrawRedZone(DrawPass& pass) const;
    void DrawTicksAndNumbers(DrawPass& pass) const;
    void DrawNumber(DrawPass& pass, int index, double offset) const;
    void EraseNumbers(DrawPass& pass) const;
    // False for a division without number; else its text and the box it is drawn in.
    bool NumberAt(DrawPass& pass, int index, double offset, std::string& text, RECT& box) const;
    void DrawReadout(DrawPass& pass);
    void DrawNeedle(DrawPass& pass);
    void DrawCompassArrow(DrawPass& pass, POINT tip, POINT tail, COLORREF color) const;
    void DrawHub(DrawPass& pass) const;
    // Too many divisions draw no scale marks; the first such draw says so in the log.
    bool ScaleMarksDrawable(const DrawPass& pass);

    POINT m_lastTip { -1, 0 };
    POINT m_lastTail {};
    COLORREF m_eraseColor = RGB(255, 255, 255);
    // The needle a meter without background left on the screen, whatever pass drew it, the read-out's cells
    // (on the page itself when drawn without background) and the colour that covers them.
    POINT m_shownTip { -1, 0 };
    POINT m_shownTail {};
    RECT m_shownReadout {};
    bool m_shownReadoutOnPage = false;
    COLORREF m_shownErase = RGB(255, 255, 255);
    int m_readoutFontHeight = 16;
    int m_scaleFontHeight = 16;
    bool m_tooFineLogged = false;
};
