#pragma once
// The page object that shows the live values of a list of channels as a
// table: columns of rows, one channel a cell with up to five fields
// (channel number, name, tag, value, unit). The list can be sorted by the
// values, rows separated by lines chosen per row, and the fields of a
// channel in alarm take alarm colours. The table is kept off-screen between
// layouts, so the update after a new scan copies only the value columns
// unless the order or an alarm state changed.

#include "objects/meters/DigitalListLayout.h"
#include "ui/frame/CDisplayObjectInfo.h"
#include "win/painting/CFont.h"

#include <memory>
#include <string>
#include <vector>

class CZmMemDC;

class CDigitalListObject : public CDisplayObjectInfo {
public:
    template <typename T> using PerField = digital_list::PerField<T>;

    static constexpr int kVersion = 101;
    // The cells whose alarm states the table keeps; larger counts are cut to fit.
    static constexpr int kMaxCells = 3000;
    // The cell alarm state of an alarm that ended unacknowledged.
    static constexpr BYTE kEarlierAlarm = 100;

    CDigitalListObject();
    ~CDigitalListObject() override;

    // The base's, then the five fonts go.
    void DestroyChildWindows() override;
    // Finds the channels again, fits the counts, scales for a printer, lays out the cells and makes the fonts.
    void Prepare(const RECT* rect = nullptr, win::CDC* dc = nullptr) override;
    // flag 0 is a full paint, any other the update after a new scan.
    void Draw(win::CDC* dc, const DisplayDrawContext* context, BYTE flag) override;
    // The settings dialog on a working copy; TRUE after OK, once the list is laid out again.
    BOOL EditSettings(int mode) override;
    void Load(IniFile& store, const std::string& section) override;
    void Save(IniFile& store, const std::string& section) override;
    // Every setting but the lists, the counts and the place.
    void CopySettings(const CDisplayObjectInfo& other) override;
    // Each entry's channel, -1 for an empty one; FALSE without entries.
    int GetChannels(std::vector<int>& channels) override;
    void CopyFrom(const CDisplayObjectInfo& other) override;
    // One cell into the surface; entry is the channel + 1 (0 none), -1 for a cell past the list's end.
    virtual void DrawContent(win::CDC* dc, int cell, int entry, BOOL partial);
    // The base fields, the lists, the layout and every setting; nothing of the drawing state.
    virtual void Assign(const CDigitalListObject& other);

    // The rectangle of a field in a cell; empty when the field is hidden or the cell does not exist.
    RECT GetCellRect(int field, int cell) const;
    const digital_list::TableLayout& GetTableLayout() const { return m_layout; }
    // The entries in the order of the last draw.
    const std::vector<int>& GetDisplayOrder() const { return m_order; }
    // The text a field of a channel shows now (-1: no channel).
    std::string GetFieldText(int field, int channel) const;

    // Per entry the channel index + 1, 0 for none.
    std::vector<int> SelectChannel;
    // Per row the line below it: 0 leaves it out.
    std::vector<int> UnderLine;
    // Per entry the channel's tag, or its number name, when it was chosen.
    std::vector<std::string> SelectTag;
    int ColumnCount = 1;
    int LineCount = 30;
    // "ChannelNoDisp", "ChannelNameDisp", "TagNoDisp", "UnitDisp"; the value is always shown.
    PerField<int> Disp { 1, 1, 1, 0, 1 };
    // 0 no frame or grid, else a line-type code.
    int WakuLineType = 1;
    COLORREF WakuColor = 0;
    int IndexDisp = 0;
    int IndexDispFlp = 1;
    // "3DFlag": a sunken frame instead of an outline.
    int Frame3D = 0;
    // 0 list order, 1 lowest value first, other highest first.
    int SortFlag = 0;
    // Reserved characters; the name takes what is left whatever its own.
    PerField<int> DataDispWidth { 8, 4, 40, 10, 6 };
    // 0 left, 2 right, any other centred.
    PerField<int> CenterDisp { 2, 1, 0, 1, 0 };
    PerField<LOGFONT> Font {};
    PerField<COLORREF> StrColor {};
    PerField<COLORREF> BackColor {};
    // Which fields take the alarm colours.
    PerField<int> AlarmApply { 1, 0, 0, 0, 0 };
    int NowAlmStrColorEnable = 1;
    int NowAlmBackColorEnable = 0;
    int BeforAlmStrColorEnable = 1;
    int BeforAlmBackColorEnable = 0;
    COLORREF NowAlmStrColor = RGB(255, 0, 0);
    COLORREF NowAlmBackColor = RGB(255, 255, 255);
    COLORREF BeforAlmStrColor = RGB(0, 0, 255);
    COLORREF BeforAlmBackColor = RGB(255, 255, 255);
    // The alarm level's own colour as text colour, for an active / an earlier alarm.
    int ColorNormal_1 = 1;
    int ColorNormal_2 = 1;

private:
    struct FieldColors {
        COLORREF text = 0;
        COLORREF back = 0;
    };

    void CopySettingsFrom(const CDigitalListObject& other);
    void FitUnderLines();
    void FitCounts();
    void ResolveEntries();
    void LayOutTable();
    void CreateFonts();
    bool IsLaidOut() const;

    // TRUE when sorting changed the order, which makes the draw a full one.
    bool BuildDisplayOrder();
    void DrawCells(win::CDC* surface, BOOL partial);
    void DrawGrid(win::CDC* dc) const;
    void DrawOuterFrame(win::CDC* dc) const;
    void CopyToTarget(win::CDC* target, win::CDC* surface, BOOL partial) const;
    CZmMemDC* Surface(win::CDC* target);
    FieldColors ColorsOf(int field, int state, COLORREF alarmColour) const;
    void DrawField(win::CDC* dc, int field, const RECT& rect, const FieldColors& colors, int channel);
    std::string ValueText(int channel) const;

    digital_list::TableLayout m_layout;
    std::vector<int> m_order;
    std::vector<BYTE> m_cellAlarm;
    int m_penStyle = 0;
    int m_penWidth = 1;
    int m_margin = 12;
    PerField<win::CFont> m_fonts;
    // The table as last drawn, kept until the next Prepare.
    std::unique_ptr<CZmMemDC> m_surface;
    bool m_fullRedraw = false;
};
