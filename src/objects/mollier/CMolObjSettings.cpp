#include "objects/mollier/CMolObj.h"

#include "acquisition/record/CAcquisitionClock.h"
#include "core/IniFile.h"
#include "core/OperationLog.h"
#include "core/TextUtility.h"
#include "objects/mollier/MolCo2Tables.h"
#include "ui/frame/CDisplayObjectHost.h"
#include "win/kernel/DialogResults.h"
#include "win/text/Cp932.h"

#include <algorithm>

namespace {

constexpr char kVersion[] = "20";
// Layouts of that version carry no fluid.
constexpr char kFluidlessVersion[] = "10";
constexpr char kDefaultFluid[] = "R134A";

CMolObj::SettingsDialog& TheSettingsDialog()
{
    static CMolObj::SettingsDialog dialog;
    return dialog;
}

// Shared by every chart of the process.
std::string& LastStamp()
{
    static std::string stamp;
    return stamp;
}

// What MakeDataFileStamp makes: the stamp becomes part of a file name and of the clean-up's pattern.
bool IsStampText(const std::string& text)
{
    return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

std::string DefaultFluid()
{
    const CDisplayObjectHost* host = GetDisplayObjectHost();
    return host != nullptr ? host->GetDefaultRefrigerant() : kDefaultFluid;
}

// The settings the computed lines depend on.
struct LineShape {
    explicit LineShape(const MolChartSettings& s)
        : XsclMax(s.XsclMax)
        , XsclMin(s.XsclMin)
        , XsclLog(s.XsclLog)
        , YsclMax(s.YsclMax)
        , YsclMin(s.YsclMin)
        , YsclLog(s.YsclLog)
        , FldName(s.FldName)
        , Diagram(s.Diagram)
        , Quality(s.Quality)
        , GrBkClr(s.GrBkClr)
    {
        for (const int kind : { kIsoTP, kIsoHS, kIsoVol }) {
            const MolLineStyle& line = s.Lines[static_cast<std::size_t>(kind)];
            Ranges.push_back(line.From);
            Ranges.push_back(line.To);
            Ranges.push_back(line.Step);
        }
    }
    bool operator==(const LineShape&) const = default;

    double XsclMax, XsclMin;
    int XsclLog;
    double YsclMax, YsclMin;
    int YsclLog;
    std::string FldName;
    int Diagram, Quality;
    COLORREF GrBkClr;
    std::vector<double> Ranges;
};

bool SameReference(const std::vector<MolBaseInfo>& a, const std::vector<MolBaseInfo>& b)
{
    return std::equal(a.begin(), a.end(), b.begin(), b.end(),
        [](const MolBaseInfo& x, const MolBaseInfo& y) { return x.P == y.P && x.T == y.T && x.H == y.H; });
}

} // namespace

void CMolObj::SetSettingsDialog(SettingsDialog dialog)
{
    TheSettingsDialog() = std::move(dialog);
}

void CMolObj::Load(IniFile& store, const std::string& section)
{
    CDisplayObjectInfo::Load(store, section);
    Version = store.GetStringDef(section, "Version", kFluidlessVersion);
    LoadFluidName(store, section);
    LoadKind(store, section);
    LoadStamp(store, section);
    // Without a cache the chart has no lines until its settings change or a rebuild is asked for.
    LoadLayoutCache();
    LoadRest(store, section);
    if (MolCo2TableMode)
        BasInfs = MolCo2ReferenceCycle();
}

// Only a section that names version 10 loses its fluid: one without any key loads the default fluid.
void CMolObj::LoadFluidName(IniFile& store, const std::string& section)
{
    if (store.GetString(section, "Version") == kFluidlessVersion)
        FldName.clear();
    else
        FldName = store.GetStringDef(section, "FldName", kDefaultFluid);
}

void CMolObj::LoadStamp(IniFile& store, const std::string& section)
{
    DatFile = store.GetString(section, "DatFile");
    if (DatFile.empty() || IsStampText(DatFile))
        return;
    WriteLog("モリエル線図のキャッシュ名 \"%s\" は数字だけでないため使いません\n", DatFile.c_str());
    DatFile.clear();
}

void CMolObj::Save(IniFile& store, const std::string& section)
{
    CDisplayObjectInfo::Save(store, section);
    store.SetString(section, "Version", kVersion);
    store.SetString(section, "FldName", FldName);
    SaveKind(store, section);
    if (DatFile.empty())
        DatFile = MakeDataFileStamp();
    store.SetString(section, "DatFile", DatFile);
    SaveLayoutCache();
    SaveRest(store, section);
}

std::string CMolObj::MakeDataFileStamp()
{
    CAcquisitionClock& clock = CAcquisitionClock::Current();
    std::string& last = LastStamp();
    for (;;) {
        std::string stamp = FormatText("%lld%lu", static_cast<long long>(clock.NowSeconds()),
            static_cast<unsigned long>(clock.TickMilliseconds()));
        if (win::CompareMultibyteNoCase(stamp, last) != 0) {
            last = stamp;
            return stamp;
        }
        // The tick moves on; a stepped clock of a test moves with the pause.
        clock.Sleep(1);
    }
}

BOOL CMolObj::EditSettings(int mode)
{
    if (Busy)
        return FALSE;
    // A copy: the dialog may install another while it runs.
    const SettingsDialog dialog = TheSettingsDialog();
    if (!dialog) {
        WriteLog("モリエル線図の設定画面がないため設定を変更できません\n");
        return FALSE;
    }
    const LineShape kept(*this);
    const std::vector<MolBaseInfo> keptReference = BasInfs;
    const bool placed = mode == 1;
    if (placed)
        FldName = DefaultFluid();
    if (dialog(*this) != IDOK)
        return FALSE;
    if (placed || RebuildRequest || !SameReference(keptReference, BasInfs)) {
        BasX.clear();
        BasY.clear();
        BasPixels.clear();
    }
    if (placed || RebuildRequest || !(LineShape(*this) == kept)) {
        ClearLines();
        RebuildFlag = 1;
    }
    RebuildRequest = 0;
    Prepare(nullptr, nullptr);
    return TRUE;
}
