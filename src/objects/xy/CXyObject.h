#pragma once
// The XY (correlation) graph page object: the values of several channels
// plotted against one X channel, every stored scan one point per series,
// beside an item list of the plotted channels. This file holds its settings,
// scale entries, copies, channels, layout keys and child windows; two
// renderers draw its plot, the live one on the page and the history one into
// an off-screen picture that a worker thread rebuilds.

#include "objects/xy/CXyDraw.h"
#include "objects/xy/CXySCaleInfo.h"
#include "objects/xy/XyGraphSettings.h"
#include "objects/xy/XyRebuildFlags.h"
#include "ui/controls/CScale.h"
#include "ui/controls/CZmMemDC.h"
#include "ui/frame/CDisplayObjectInfo.h"
#include "win/controls/CSpinButtonCtrl.h"
#include "win/painting/CBitmap.h"
#include "win/painting/CRgn.h"

#include <memory>
#include <string>
#include <vector>

class CDataMem;

class CXyObject : public CDisplayObjectInfo, public XyGraphSettings {
public:
    using ScaleEntry = std::unique_ptr<CXySCaleInfo>;

    CXyObject();
    ~CXyObject() override;

    // Takes the application's data store and starts the live plot at its first record.
    void Attach(win::CView* view, const RECT* rect, int unused) override;
    // Stops a running rebuild first, then gives up the scales, renderers and pictures.
    void DestroyChildWindows() override;
    void ShowChildWindows(int show) override;
    // Mode 1 (a newly placed graph) first resets the X channel to channel 0.
    BOOL EditSettings(int mode) override;
    void Load(IniFile& store, const std::string& section) override;
    void Save(IniFile& store, const std::string& section) override;
    // Every saved setting, the scale entries as new ones; nothing from an object of another type.
    void CopySettings(const CDisplayObjectInfo& other) override;
    // The X channel when it exists, then every entry's channel; TRUE when the list is not empty.
    int GetChannels(std::vector<int>& channels) override;
    // The full copy, only from an object of the same type.
    void CopyFrom(const CDisplayObjectInfo& other) override;

    virtual ScaleEntry NewScaleEntry();
    virtual void DeleteScaleEntry(ScaleEntry entry);

    // Painting: the plot, scales and item list come with the graph's painting.
    virtual void Paint(win::CDC* dc, INT64 record, INT64 pointNumber, int partial);
    virtual void DrawItemValues(win::CDC* dc, INT64 record, INT64 pointNumber);
    virtual void DrawItemList(win::CDC* dc);
    virtual void DrawXScale(win::CDC* dc);
    virtual void DrawYScales(win::CDC* dc);
    virtual void DrawPlotBase(win::CDC* dc, int renderer);
    virtual void DrawPlotFrame(win::CDC* dc, int renderer, int printing);
    virtual void DrawTraces(
        win::CDC* dc, int renderer, CDataMem* store, INT64 first, INT64 last, BOOL restart, int printing);
    virtual void DrawCurrentMark(win::CDC* dc);
    virtual void DrawSplitFrame(win::CDC* dc);

    // Interaction: the item list, the scales and the context menu come with the graph's messages.
    virtual int OnScaleDoubleClick(win::MSG* msg);
    virtual int RedrawItemList(win::MSG* msg);
    virtual int ToggleChannelVisible(win::MSG* msg);
    virtual int ToggleChannelEmphasis(win::MSG* msg);
    virtual bool PickItemChannel(win::MSG* msg);
    virtual int ClearGraph();
    virtual int ResetPlotStart();
    virtual void ShowContextMenu(win::CView* view, int x, int y);

    // The full copy without the type check.
    virtual void Assign(const CXyObject& other);
    // Outside the channel table: channel 0. Takes the channel's tag and display range, automatic divisions.
    virtual void SetXChannel(int index);

    void ClearScaleEntries();

    CXyDraw& LiveRenderer() { return *m_live; }
    CXyDraw& HistoryRenderer() { return *m_history; }
    win::CSpinButtonCtrl& ItemSpin() { return *m_itemSpin; }

    // Never saved: what the three fonts start from.
    LOGFONT DefaultFont;
    // One per plotted channel, in plotting order; owned, never shared with another graph.
    std::vector<ScaleEntry> ScaleInfos;

    // Layout results.
    std::vector<CScale> YScales;
    std::vector<int> ScaleUsed;
    std::vector<int> ScaleNumbers;
    std::vector<int> ChannelScale;
    CScale XScale;
    CDataMem* DataStore = nullptr;
    std::vector<RECT> ChannelClipRects;
    RECT PlotRect {};
    std::vector<RECT> ChannelAxisRects;
    std::vector<RECT> ScaleBandRects;
    SIZE XValueTextSize {};
    SIZE XUnitTextSize {};
    TEXTMETRIC ItemMetrics {};
    TEXTMETRIC XScaleMetrics {};
    TEXTMETRIC YScaleMetrics {};

    // Drawing state.
    INT64 LastDrawnRecord = 0;
    // 0: the plot starts at the first stored record; else at the record of that time.
    int PlotStartSeconds = 0;
    WORD PlotStartMilliseconds = 0;
    win::CRgn ClipRegion;
    std::unique_ptr<win::CBitmap> HistoryBitmap;
    XyRebuildFlags Rebuild;

    // The item list.
    std::vector<int> ChannelVisible;
    std::vector<RECT> ItemSwatchRects;
    std::vector<int> ChannelEmphasis;
    RECT ItemListArea {};
    RECT ScrollControlRect {};
    RECT ItemLinesRect {};
    CZmMemDC ItemMemDC;
    double ItemLineHeight = 0;
    double ItemLineGap = 0;
    double ItemLinePitch = 0;
    int VisibleItemLines = 0;

    // Clicks on the item list.
    BYTE ClickPending = 0;
    int ClickElapsed = 0;
    int SelectedChannel = 0;
    int ClickedChannel = -1;

private:
    void CopyEntries(const std::vector<ScaleEntry>& entries);
    void LoadCurrentKeys(IniFile& store, const std::string& section);
    void LoadOldKeys(IniFile& store, const std::string& section, const std::string& version);
    void LoadEntries(IniFile& store, const std::string& section, bool oldKeys, bool oldestLineModel);
    void SaveEntries(IniFile& store, const std::string& section) const;
    void ApplyBaseDispOption();

    std::unique_ptr<CXyDraw> m_live;
    std::unique_ptr<CXyDraw> m_history;
    std::unique_ptr<win::CSpinButtonCtrl> m_itemSpin;
};
