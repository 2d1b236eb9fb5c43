#pragma once
// The page object that shows up to five picture files one after the other
// on the view's timer, optionally only while a channel value lies in a range
// and at a speed that follows it. Pictures are decoded once and again only
// when their path changes; each frame is drawn off screen and copied out in
// one transfer.

#include "ui/frame/CDisplayObjectInfo.h"
#include "ui/frame/CPictureFileUser.h"
#include "win/painting/MetaFileHandles.h"
#include "win/system/GlobalMemory.h"

#include <array>
#include <memory>
#include <string>
#include <vector>

class CZmMemDC;

namespace win {
class CPalette;
}

class CAnimationObject : public CDisplayObjectInfo, public CPictureFileUser {
public:
    static constexpr std::size_t kPictureCount = 5;
    // ResizeMode values.
    static constexpr int kStretch = 0;
    static constexpr int kKeepAspect = 1;
    static constexpr int kPictureSize = 2;
    // The itemState bit by which the page's tracker keeps the aspect ratio.
    static constexpr DWORD kKeepAspectState = 0x40;
    // Picture kinds by extension; kNoPicture also for a file that could not be read.
    static constexpr short kNoPicture = 0;
    static constexpr short kBmp = 1;
    static constexpr short kWmf = 2;
    static constexpr short kEmf = 3;
    static constexpr short kJpg = 4;
    // The view's 100 ms timer.
    static constexpr WPARAM kFrameTimer = 106;

    CAnimationObject();
    ~CAnimationObject() override;

    using CDisplayObjectInfo::Attach;
    // The base binding; a name given becomes the first picture.
    void Attach(win::CView* view, win::CDC* dc, const std::string& name);
    void DestroyChildWindows() override;
    void Prepare(const RECT* rect = nullptr, win::CDC* dc = nullptr) override;
    int OnMessage(win::MSG* msg) override;
    void Draw(win::CDC* dc, const DisplayDrawContext* context, BYTE flag) override;
    BOOL EditSettings(int mode) override;
    void Load(IniFile& store, const std::string& section) override;
    void Save(IniFile& store, const std::string& section) override;
    void CopySettings(const CDisplayObjectInfo& other) override;
    // The picture files stay on disk.
    void OnRemove() override;
    BOOL IsTransparent() const override;
    void CopyFrom(const CDisplayObjectInfo& other) override;
    // The current frame, background and outline into the context.
    virtual void RenderFrame(win::CDC& dc);
    virtual BOOL HasMetafile() const;
    // The base fields, the picture names, the settings and the animation's progress of another animation.
    virtual void Assign(const CAnimationObject& other);
    // The whole object drawn at once on its view.
    virtual void RedrawNow();

    std::vector<std::string> GetPictureNames() const override { return { FileNames.begin(), FileNames.end() }; }

    short GetKind(std::size_t picture) const { return m_kinds[picture]; }
    int GetFrame() const { return m_frame; }
    int GetTicksPerFrame() const { return m_ticksPerFrame; }
    SIZE GetPictureSize() const { return SIZE { m_pictureWidth, m_pictureHeight }; }

    // Shown in this order; relative to the data folder unless they have a drive or are absolute.
    std::array<std::string, kPictureCount> FileNames;
    double Min = 0.0;
    double Max = 100.0;
    int Channel = 0;
    int DispFlag = 0;
    int ResizeMode = kStretch;
    // 0 to 4: a picture lasts Speed + 1 ticks of the view's timer.
    int Speed = 0;
    int AutoSpeed = 0;
    int AutoElseNoneDisp = 0;
    int BackPaint = 0;

private:
    void CopyAnimationSettings(const CAnimationObject& other);
    void LoadPicture(std::size_t picture, const std::string& path, win::CDC* dc);
    void LoadRaster(std::size_t picture, const std::string& path);
    void RebuildPalette();
    void SizeToFirstPicture(win::CDC* dc);
    void InvalidateGrown() const;
    void ReleasePicture(std::size_t picture);
    void ReleasePictures();
    void PrepareSurface(win::CDC* dc);
    void EvaluateCondition();
    bool ConditionChangedWhatShows(int previousInRange) const;
    void CopyToScreen(win::CDC& dc);
    void Fill(win::CDC& dc) const;
    void DrawUnreadable(win::CDC& dc) const;
    bool ShowsPicture() const;
    void RealizePalette(BOOL background) const;
    void OnFrameTimer();

    // The channel's name as it was last loaded, saved again when no condition set can name it.
    std::string m_channelName;
    std::array<std::string, kPictureCount> m_loadedPaths;
    std::array<win::GlobalMemory, kPictureCount> m_dibs;
    std::unique_ptr<win::CPalette> m_palette;
    std::array<short, kPictureCount> m_kinds {};
    std::array<HENHMETAFILE, kPictureCount> m_metafiles {};
    int m_pictureWidth = 0;
    int m_pictureHeight = 0;
    int m_frame = 0;
    int m_ticksPerFrame = 1;
    INT64 m_tickCount = 0;
    int m_outOfRange = 0;
    int m_inRange = 0;
    std::unique_ptr<CZmMemDC> m_offscreen;
    COLORREF m_background = RGB(255, 255, 255);
};
