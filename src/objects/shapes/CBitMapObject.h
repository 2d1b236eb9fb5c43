#pragma once
// The page object that shows one picture file in its rectangle: a raster
// picture or a metafile, rendered once per preparation into an off-screen
// 32-bit picture that every paint copies out in one transfer. A transparent
// colour cuts its pixels out of the object's region; display conditions by
// channel value hide the picture or paint one of its colours in another.

#include "objects/shapes/BitmapLevelInfo.h"
#include "objects/shapes/BitmapLevelRuns.h"
#include "ui/frame/CDisplayObjectInfo.h"
#include "ui/frame/CPictureFileUser.h"

#include <memory>
#include <string>
#include <vector>

namespace win {
class CBitmap;
class CImage;
} // namespace win

class CBitMapObject : public CDisplayObjectInfo, public CPictureFileUser {
public:
    // ResizeMode values.
    static constexpr int kStretch = 0;
    static constexpr int kKeepAspect = 1;
    static constexpr int kPictureSize = 2;

    CBitMapObject();
    ~CBitMapObject() override;

    using CDisplayObjectInfo::Attach;
    // The base binding; a name given becomes the picture file.
    void Attach(win::CView* view, win::CDC* dc, const std::string& name);
    void DestroyChildWindows() override;
    void Prepare(const RECT* rect = nullptr, win::CDC* dc = nullptr) override;
    int OnMessage(win::MSG* msg) override;
    void Draw(win::CDC* dc, const DisplayDrawContext* context, BYTE flag) override;
    BOOL EditSettings(int mode) override;
    void Load(IniFile& store, const std::string& section) override;
    void Save(IniFile& store, const std::string& section) override;
    void CopySettings(const CDisplayObjectInfo& other) override;
    void OnRemove() override;
    // The pixels of the region: those of the transparent colour take no clicks.
    BOOL HitTest(POINT point) const override;
    BOOL IsTransparent() const override;
    void GetListLabel(std::string& label) const override;
    void CopyFrom(const CDisplayObjectInfo& other) override;
    // The base fields and the settings of another picture object.
    virtual void Assign(const CBitMapObject& other);
    // Hides, shows and recolours the rendered picture by the display conditions.
    virtual void EvaluateLevels();
    // The pixels of the picture that differ from the colour, in device units of the context from (0, 0); FALSE
    // leaves the region as it was.
    virtual BOOL CreateOpaqueRegion(win::CDC* dc, const win::CBitmap& picture, COLORREF colour, win::CRgn& region);
    // A device rectangle of a print-preview context in screen units (moved by the viewport origin with the
    // flag); unchanged for other contexts.
    virtual RECT PreviewToScreenRect(win::CDC* dc, const RECT& rect, BOOL origin) const;
    virtual RECT ToDeviceRect(win::CDC* dc, const RECT& rect, BOOL origin) const;

    std::vector<std::string> GetPictureNames() const override { return { FileName }; }
    void TakePictureFile(const std::string& path) override { FileName = path; }

    // The rendered picture; null without one.
    const win::CBitmap* GetRenderedPicture() const { return m_picture.get(); }
    const RECT& GetPictureRect() const { return m_pictureRect; }

    // Relative to the data folder unless it has a drive or is absolute.
    std::string FileName;
    int ResizeMode = kStretch;
    int DispFlag = 0;
    std::vector<BitmapLevelInfo> LevelInfos;
    int TransEnable = 0;
    COLORREF TransColor = 0xFFFFFF;

private:
    void LoadLevelRows(IniFile& store, const std::string& section);
    // Layouts of the first version kept one channel range outside which the
    // picture was hidden; it becomes two hiding rows.
    void LoadOldRange(IniFile& store, const std::string& section);
    void RebindRows();
    void Render(win::CDC& dc, const std::string& path, const win::CImage& raster, bool metafile);
    void ReleasePicture();
    void BuildRegion(win::CDC& dc);
    void CollectRecolourRuns();
    void Recolour();
    void ClipToRegion(win::CDC& dc) const;
    void InvalidateRegion(BOOL erase) const;

    RECT m_pictureRect {};
    std::unique_ptr<win::CBitmap> m_picture;
    std::unique_ptr<win::CDC> m_offscreen;
    BOOL m_hidden = FALSE;
    BOOL m_wasHidden = FALSE;
    BOOL m_recolourPending = FALSE;
    std::vector<BitmapLevelRuns> m_rowRuns;
};
