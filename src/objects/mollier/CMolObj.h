#pragma once
// The page object that shows a refrigerant chart: a pressure-enthalpy (p-h)
// or temperature-entropy (T-s) diagram of one fluid with its saturation dome
// and iso-lines, a reference cycle typed in by the user, up to two live
// cycles of operating points from measured channels, and a list of their
// values. Properties come from the refrigerant-property library or, in the
// CO2 table mode, from the tables read at start-up.

#include "objects/mollier/MolChartSettings.h"
#include "objects/mollier/MolDiagramLines.h"
#include "objects/mollier/MolProgressWindow.h"
#include "ui/frame/CDisplayObjectInfo.h"
#include "win/painting/GdiTypes.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

class CDataMem;
class CGraphLayout;
class CZmMemDC;
class MolAxisGrid;

namespace win {
class CSpinButtonCtrl;
} // namespace win

// The circle drawn at each operating point with its number.
struct MolMarker {
    COLORREF outline;
    COLORREF fill;
    COLORREF number;
    int size;
};

class CMolObj : public CDisplayObjectInfo, public MolChartSettings, public MolDiagramLines {
public:
    static constexpr char kTypeName[] = "モリエル線図";
    static constexpr UINT kSpinControlId = 70103;

    // The settings dialog on the chart: IDOK when the user accepted (the
    // chart then holds the new settings and the rebuild request), IDCANCEL
    // with the chart unchanged. The dialog's code installs it; none, and the
    // chart cannot be edited.
    using SettingsDialog = std::function<int(CMolObj& chart)>;
    static void SetSettingsDialog(SettingsDialog dialog);

    CMolObj();
    ~CMolObj() override;

    // The base step, then a stamp another chart of the current layout also has is cleared.
    void Attach(win::CView* view, const RECT* rect, int unused) override;
    void DestroyChildWindows() override;
    void Prepare(const RECT* rect = nullptr, win::CDC* dc = nullptr) override;
    void Draw(win::CDC* dc, const DisplayDrawContext* context, BYTE flag) override;
    // WM_VSCROLL of the list's up-down control, while the list is shown on the current page.
    int OnMessage(win::MSG* msg) override;
    void ShowChildWindows(int show) override;
    // mode 1 for a chart just placed.
    BOOL EditSettings(int mode) override;
    void Load(IniFile& store, const std::string& section) override;
    void Save(IniFile& store, const std::string& section) override;
    void CopyFrom(const CDisplayObjectInfo& other) override;

    // 0 for the end of a scroll; otherwise the list's rectangle is invalidated, 1.
    virtual int InvalidateDigitalList(win::MSG* msg);
    // The base fields, the version, every setting, the rebuild request and
    // the computed lines; the stamp stays the other's until Attach or Save.
    virtual void Assign(const CMolObj& other);
    virtual BOOL CanSelectFluid(const std::string& name);
    // The file of the refrigerant-list entry of that name (without case); empty when none.
    virtual std::string FindFluidFile(const std::string& name);
    // The file's path in the library's folder: "mixtures/" for a ".MIX",
    // "fluids/" for a ".PPF", else "fluids/" and ".FLD" added; empty when not listed.
    virtual std::string GetFluidFilePath(const std::string& name);
    // Line kinds 0 to 10 (MolLineKind) of diagram 0 (p-h) or 1 (T-s).
    virtual std::string GetLineKindName(int diagram, int index);
    // Axis 0 Y, 1 X.
    virtual std::string GetAxisTitle(int diagram, int axis);
    virtual void SetCh1Atmosphere(int add, int mode, double manualValue, int manualUnit, int channel, int channelUnit);
    virtual void SetCh2Atmosphere(int add, int mode, double manualValue, int manualUnit, int channel, int channelUnit);

    virtual void ComputeAll();
    virtual void ComputeCh1Points(INT64 record);
    virtual void MapCh1Points();
    virtual void ComputeCh2Points(INT64 record);
    virtual void MapCh2Points();
    virtual void ComputeCh1PreviousPoints(INT64 record);
    virtual void MapCh1PreviousPoints();
    virtual void ComputeCh2PreviousPoints(INT64 record);
    virtual void MapCh2PreviousPoints();
    virtual void ComputePoints(INT64 record, CDataMem* store, const std::vector<MolChannelInfo>& set, int atmoAdd,
        int atmoMode, double atmoManualValue, int atmoManualUnit, int atmoChannel, int atmoChannelUnit,
        std::vector<MolPoint>& result);
    virtual void MapPoints(const std::vector<MolPoint>& points, MolPixels& pixels);
    virtual void ComputeReference();
    virtual void ComputeReferencePH();
    virtual void ComputeReferenceTS();
    virtual void MapReference();
    virtual void BuildDiagram();
    virtual void FitSaturationTop(double x1, double y1, double x2, double y2, double x3, double y3);
    virtual void RunPrepareDiagramPH();
    virtual void PrepareDiagramPH();
    virtual void RunBuildSaturationPH();
    virtual void BuildSaturationPH();
    virtual void RunBuildIsoTPLinesPH();
    virtual void BuildIsoTPLinesPH();
    virtual void RunBuildIsoHSLinesPH();
    virtual void BuildIsoHSLinesPH();
    virtual void RunBuildIsoVolLinesPH();
    virtual void BuildIsoVolLinesPH();
    virtual void RunPrepareDiagramTS();
    virtual void PrepareDiagramTS();
    virtual void RunBuildSaturationTS();
    virtual void BuildSaturationTS();
    virtual void RunBuildIsoTPLinesTS();
    virtual void BuildIsoTPLinesTS();
    virtual void RunBuildIsoHSLinesTS();
    virtual void BuildIsoHSLinesTS();
    virtual void RunBuildIsoVolLinesTS();
    virtual void BuildIsoVolLinesTS();
    // Decimal digits of the time and the tick count, never the last stamp of the process again.
    virtual std::string MakeDataFileStamp();
    virtual int LoadLayoutCache();
    virtual int SaveLayoutCache();
    virtual int ReadCacheFile(const std::string& path);
    virtual int WriteCacheFile(const std::string& path);
    virtual int LoadFluidCache();
    virtual void MapDiagram();
    virtual void MapSaturationLines();
    virtual void MapIsoTPLines();
    virtual void MapIsoHSLines();
    virtual void MapIsoVolLines();
    // Axis 0 Y, 1 X.
    virtual double GetUnitsPerPixel(int axis);
    virtual double GetPixelsPerUnit(int axis);
    virtual double PixelToValue(int axis, int pixel);
    virtual int ValueToPixel(int axis, double value);
    virtual void RenderObject(win::CDC* dc, const DisplayDrawContext* context);
    virtual void RenderDiagram(win::CDC* dc);
    virtual void DrawGrid(win::CDC* dc);
    virtual void DrawSaturationLines(win::CDC* dc);
    virtual void DrawIsoTPLines(win::CDC* dc);
    virtual void DrawIsoHSLines(win::CDC* dc);
    virtual void DrawIsoVolLines(win::CDC* dc);
    virtual void DrawIsoTPLabels(win::CDC* dc);
    virtual void DrawIsoHSLabels(win::CDC* dc);
    virtual void DrawIsoVolLabels(win::CDC* dc);
    virtual void DrawReferenceCycle(win::CDC* dc);
    virtual void DrawCh1Points(win::CDC* dc);
    virtual void DrawCh2Points(win::CDC* dc);
    virtual void DrawCh1PreviousPoints(win::CDC* dc);
    virtual void DrawCh2PreviousPoints(win::CDC* dc);
    virtual void DrawPointCycle(win::CDC* dc, const MolPixels& points, int display, int style, int width,
        COLORREF color, int mark, int number);
    virtual void DrawAxes(win::CDC* dc);
    virtual void DrawDigitalValues(win::CDC* dc);
    virtual void RenderDiagramSurface();
    virtual SIZE GetScaleLabelExtent(win::CDC* dc);

    // Units 0 Pa, 1 hPa, 2 kPa, 3 MPa; 0 deg C, 1 K; empty for others.
    static std::string GetPressureUnitText(int unit);
    static std::string GetTemperatureUnitText(int unit);
    // The progress of a diagram build, shown in the progress window while one is open.
    void BeginProgress(int total);
    void StepProgress(int steps, int refresh);

    // Run-time state, in the order the chart keeps it; the settings come between the version and the rebuild request.
    int Busy = 0;
    std::unique_ptr<MolProgressWindow> ProgressWindow;
    int ProgressPos = 0;
    int ProgressTotal = 0;
    std::string Version = "20";
    // Set by the settings dialog when the user asks for the lines to be computed again.
    int RebuildRequest = 0;
    COLORREF PageBkClr = RGB(255, 255, 255);
    // The property library's file of the fluid; empty when the fluid is not in the refrigerant list.
    std::string FluidFile;
    RECT PlotRect {};
    COLORREF PlotBkClr = RGB(255, 255, 255);
    RECT DiagramRect {};
    // The lines are computed again at the next Prepare.
    BYTE RebuildFlag = 0;
    std::unique_ptr<CZmMemDC> DiagramSurface;
    std::unique_ptr<CZmMemDC> ObjectSurface;
    int DrawGuard = 0;
    // The channel sets with scan positions for channel numbers.
    std::vector<MolChannelInfo> Ch1Resolved;
    int Ch1AtmoPos = -1;
    std::vector<MolChannelInfo> Ch2Resolved;
    int Ch2AtmoPos = -1;
    TEXTMETRIC ScaleMetrics {};
    TEXTMETRIC TitleMetrics {};
    double CritT = 0;
    double CritP = 0;
    double CritD = 0;
    double CritH = 0;
    double CritS = 0;
    double LimTmin = 0;
    double LimTmax = 0;
    double LimPmax = 0;
    double LimDmax = 0;
    // The reference cycle: H and P (p-h) or S and T (T-s), and its pixels.
    MolValues BasX;
    MolValues BasY;
    MolPixels BasPixels;
    std::vector<MolPoint> Ch1Points;
    MolPixels Ch1Pixels;
    std::vector<MolPoint> Ch2Points;
    MolPixels Ch2Pixels;
    std::vector<MolPoint> Bc1Points;
    MolPixels Bc1Pixels;
    std::vector<MolPoint> Bc2Points;
    MolPixels Bc2Pixels;
    RECT DigitRect {};
    TEXTMETRIC DigitMetrics {};
    int LinesPerPoint = 0;
    int ScrollMax = 0;
    std::unique_ptr<win::CSpinButtonCtrl> Spin;
    // The value labels drawn so far in the diagram.
    std::vector<RECT> LabelRects;
    // A scale too wide for its pixels has been reported.
    bool ThinnedScaleLogged = false;

private:
    // The property library, when the CO2 table mode does not stand in for it.
    static bool UsesLibrary();
    // The chart's fluid in the library, under its lock; false (logged) when it cannot be selected.
    bool SelectFluid();
    // The channel numbers of both sets as scan positions of the current condition.
    void ResolveChannelSets();
    // ComputePoints of a set with its own atmospheric correction.
    void ComputeSetPoints(INT64 record, CDataMem* store, const MolChannelSet& set,
        const std::vector<MolChannelInfo>& resolved, int atmosphere, std::vector<MolPoint>& result);
    void OpenProgressWindow();
    POINT ToPlotPixel(double x, double y);
    MolPixels MapLine(const MolValues& xs, const MolValues& ys);
    void MapLines(const MolPolylines& xs, const MolPolylines& ys, MolPixelLines& pixels);
    // "" for the measurement program's layout caches, "View" for the viewer's.
    std::string LayoutCacheKind() const;
    // Empty without a layout, or for a layout whose name cannot be part of a file name.
    std::string LayoutCachePath(const std::string& kind) const;
    // The layout whose current page the chart's page must be for the list and the progress to redraw.
    static CGraphLayout* CurrentLayout();
    bool IsOnCurrentPage() const;
    void ClearDuplicateStamp();
    void LoadFluidName(IniFile& store, const std::string& section);
    void LoadStamp(IniFile& store, const std::string& section);
    int ProgressPercent() const;
    // The rectangle on the owner view's client area.
    RECT OnView(const RECT& pageRect) const;

    static bool IsReady(const CZmMemDC& surface);
    // With its right and bottom edges, as a surface or a fill takes it.
    static RECT Grown(const RECT& rect);
    // Lengths and font heights for the device of the last Prepare.
    int Scaled(int length) const;
    LOGFONT ScaledFont(const LOGFONT& font) const;
    bool IsPrintTarget() const;
    // The widest Y label, then the plot rectangle from it.
    int MeasureFonts(win::CDC* dc);
    void LayOutPlot(int labelWidth);
    void ChooseColours();
    // The surface over the area, made again when missing, moved or for a printer.
    void PrepareSurface(CZmMemDC& surface, win::CDC* target, const RECT& area, COLORREF fill);
    void LayOutDigitalList();
    void PlaceDigitalListSpin();
    void ComputeForPrepare();
    // The previous values' or the live points of both sets, each computed, mapped and drawn.
    void RenderPoints(win::CDC* dc, INT64 record, bool previous);
    void CopyToTarget(win::CDC* target);
    void DrawSunkenFrame(win::CDC* dc, int width);
    // Axis 0 Y over the pixels given, 1 X.
    MolAxisGrid AxisGrid(int axis, int pixels) const;
    std::vector<double> YGridValues(const MolAxisGrid& grid) const;
    void ReportThinnedScale(const MolAxisGrid& grid);
    int YPixel(double value);
    int XPixel(double value);
    POINT OnPlot(POINT pixel) const;
    // The set's cycle with the style group's pen and the set's marker flags.
    void DrawSetPoints(win::CDC* dc, const MolPixels& points, const MolLineStyle& style, const MolChannelSet& set);
    void DrawMarkers(win::CDC* dc, const MolPixels& points, const MolMarker& marker);
    void DrawPolyline(win::CDC* dc, const MolPixels& points, int style, int width, COLORREF color, bool closed);
    void DrawFamily(win::CDC* dc, const MolPixelLines& lines, const MolLineStyle& style);
    void DrawYLabels(win::CDC* dc);
    void DrawXLabels(win::CDC* dc);
    void DrawCrossingLabels(win::CDC* dc, std::size_t line);
    // The first place from the line's last point back that meets no label drawn; none, no label.
    void PlaceLineLabel(win::CDC* dc, const MolPixels& line, const std::string& text, COLORREF color);
    // The texts' units on the p-h and on the T-s chart.
    void DrawFamilyLabels(win::CDC* dc, const MolValues& values, const MolPixelLines& lines, const MolLineStyle& style,
        const char* onPh, const char* onTs);
    int LargerPointCount() const;
};
