/*
 * Keeps the settings of a picture object: it loads, saves and copies them, and answers hit tests,
 * list labels and removal. Load reads the base fields, then the picture settings and condition
 * rows, and turns a first-version range into rows of the present kind. Save writes the present
 * version mark, which keeps that conversion from running twice. The rendered picture and its
 * region are not settings; Prepare builds them from these fields, so changed settings show only
 * after it has run.
 */
#include "objects/shapes/CBitMapObject.h"

#include "core/IniFile.h"
#include "objects/shapes/CBitMapDlg.h"
#include "objects/shapes/ChannelRebinding.h"
#include "objects/shapes/PicturePaths.h"
#include "objects/shapes/StoredLevelCount.h"
#include "ui/frame/SettingsDialogRun.h"
#include "win/io/FileSystem.h"
#include "win/painting/CBitmap.h"
#include "win/painting/CDC.h"
#include "win/text/Cp932.h"

namespace {

constexpr char kVersionKey[] = "Version";
// Also the default when a section has no version entry, so an unmarked section is read as an old
// one.
constexpr char kOldVersion[] = "1.0";
constexpr char kCurrentVersion[] = "2.0";
constexpr char kRowCountKey[] = "LevelInfos.size()";
// The open ends of the hiding rows made from a first-version range.
constexpr double kBelowEverything = -99999999.9;
constexpr double kAboveEverything = 99999999.9;

BitmapLevelInfo HidingRow(int channel, double minValue, double maxValue)
{
    BitmapLevelInfo row;
    row.ChanIdx = channel;
    row.MinVal = minValue;
    row.MaxVal = maxValue;
    row.Mode = BitmapLevelInfo::kHide;
    return row;
}

} // namespace

CBitMapObject::CBitMapObject() = default;

CBitMapObject::~CBitMapObject() = default;

void CBitMapObject::Attach(win::CView* view, win::CDC*, const std::string& name)
{
    // The context parameter is ignored and the base gets a null one. An empty name keeps the file
    // already set.
    CDisplayObjectInfo::Attach(view, nullptr, 0);
    if (!name.empty())
        FileName = name;
}

void CBitMapObject::DestroyChildWindows()
{
    CDisplayObjectInfo::DestroyChildWindows();
    ReleasePicture();
}

// The memory context goes before the bitmap. Both are null afterwards, which Draw and
// EvaluateLevels test before using them.
void CBitMapObject::ReleasePicture()
{
    m_offscreen.reset();
    m_picture.reset();
}

BOOL CBitMapObject::EditSettings(int)
{
    return RunSettingsDialog<CBitMapDlg>(*this, "図形表示設定の画面を作成できません\n");
}

// A pasted picture goes with its object; a picture the user named stays.
void CBitMapObject::OnRemove()
{
    // The name decides ownership of the file, so FileName must still be the object's own when it
    // is removed.
    if (!IsPastedPictureName(FileName))
        return;
    const std::string path = GetPictureFullPath(FileName);
    if (win::FileExists(path))
        win::DeleteFile(path);
}

BOOL CBitMapObject::HitTest(POINT point) const
{
    // Before the first Prepare there is no region, and the base class decides.
    if (HitRegion.GetSafeHandle() == nullptr)
        return CDisplayObjectInfo::HitTest(point);
    return HitRegion.PtInRegion(point.x, point.y);
}

BOOL CBitMapObject::IsTransparent() const
{
    return m_hidden;
}

void CBitMapObject::GetListLabel(std::string& label) const
{
    // "pictures/a.bmp" gives "a.bmp"; a name without a slash is shown whole. Looking for the
    // forward slash suffices for loaded names because Load converts separators.
    const std::size_t slash = FileName.rfind('/');
    label = slash == std::string::npos ? FileName : FileName.substr(slash + 1);
}

void CBitMapObject::Load(IniFile& store, const std::string& section)
{
    CDisplayObjectInfo::Load(store, section);
    const std::string version = store.GetString(section, kVersionKey, kOldVersion);
    FileName = win::ToSlashes(store.GetStringDef(section, "FileName", FileName));
    ResizeMode = store.GetInt(section, "ResizeMode", kStretch);
    TransEnable = store.GetInt(section, "TransEnable", 0);
    TransColor = static_cast<COLORREF>(store.GetInt(section, "TransColor", 0xFFFFFF));
    DispFlag = store.GetInt(section, "DispFlag", 0);
    // LoadLevelRows replaces the whole vector, so it must come before LoadOldRange, which appends
    // to it.
    LoadLevelRows(store, section);
    if (version == kOldVersion)
        LoadOldRange(store, section);
}

void CBitMapObject::LoadLevelRows(IniFile& store, const std::string& section)
{
    const std::size_t count = StoredLevelCount(store, section, kRowCountKey);
    // Assigning fresh rows first discards those of an earlier load and gives each row its defaults
    // before its entries are read.
    LevelInfos.assign(count, BitmapLevelInfo());
    for (std::size_t row = 0; row < LevelInfos.size(); ++row)
        LevelInfos[row].Load(store, section, static_cast<unsigned>(row));
    RebindRows();
}

// Channel numbers may shift between conditions, so each row's number is worked out again from its
// tag and its last number. Prepare repeats this on every preparation.
void CBitMapObject::RebindRows()
{
    for (BitmapLevelInfo& row : LevelInfos)
        row.ChanIdx = RebindChannel(row.TagNo, row.ChanIdx);
}

// Min 10 and Max 50 become two hiding rows, -99999999.9 to 10 and 50 to 99999999.9. One hiding row
// in range is enough to hide the picture, so together they leave it visible between the limits.
// Two zeros mean that no range was set.
void CBitMapObject::LoadOldRange(IniFile& store, const std::string& section)
{
    const int channel = store.GetInt(section, "Channel", 0);
    const double minValue = store.GetDouble(section, "Min", 0.0);
    const double maxValue = store.GetDouble(section, "Max", 0.0);
    if (minValue == 0.0 && maxValue == 0.0)
        return;
    LevelInfos.push_back(HidingRow(channel, kBelowEverything, minValue));
    LevelInfos.push_back(HidingRow(channel, maxValue, kAboveEverything));
}

void CBitMapObject::Save(IniFile& store, const std::string& section)
{
    CDisplayObjectInfo::Save(store, section);
    store.SetString(section, kVersionKey, kCurrentVersion);
    store.SetString(section, "FileName", FileName);
    store.SetInt(section, "ResizeMode", ResizeMode);
    store.SetInt(section, "TransEnable", TransEnable);
    store.SetInt(section, "TransColor", static_cast<int>(TransColor));
    store.SetInt(section, "DispFlag", DispFlag);
    // The count must match the rows written below, since loading sizes the vector from it.
    store.SetInt(section, kRowCountKey, static_cast<int>(LevelInfos.size()));
    for (std::size_t row = 0; row < LevelInfos.size(); ++row)
        LevelInfos[row].Save(store, section, static_cast<unsigned>(row));
}

// An object of another kind changes nothing. The rendered picture, the region and the row states
// are not copied.
void CBitMapObject::CopySettings(const CDisplayObjectInfo& other)
{
    const auto* picture = dynamic_cast<const CBitMapObject*>(&other);
    if (picture == nullptr)
        return;
    FileName = picture->FileName;
    ResizeMode = picture->ResizeMode;
    TransEnable = picture->TransEnable;
    TransColor = picture->TransColor;
    DispFlag = picture->DispFlag;
    LevelInfos = picture->LevelInfos;
}

// Another picture goes through the virtual Assign, so a derived class can extend the copy; any
// other object gives only its base fields.
void CBitMapObject::CopyFrom(const CDisplayObjectInfo& other)
{
    if (const auto* picture = dynamic_cast<const CBitMapObject*>(&other))
        Assign(*picture);
    else
        CDisplayObjectInfo::CopyFrom(other);
}

void CBitMapObject::Assign(const CBitMapObject& other)
{
    CDisplayObjectInfo::CopyFrom(other);
    CopySettings(other);
}
