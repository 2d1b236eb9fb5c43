#pragma once
// The page object that shows up to five picture files one after the other,
// optionally only while a channel value lies in a range and at a speed that
// follows it. Drawing, the frame timer and its dialog come later.

#include "ui/frame/CDisplayObjectInfo.h"
#include "ui/frame/CPictureFileUser.h"

#include <array>
#include <string>
#include <vector>

class CAnimationObject : public CDisplayObjectInfo, public CPictureFileUser {
public:
    static constexpr std::size_t kPictureCount = 5;
    // ResizeMode values.
    static constexpr int kStretch = 0;
    static constexpr int kKeepAspect = 1;
    static constexpr int kPictureSize = 2;
    // The itemState bit by which the page's tracker keeps the aspect ratio.
    static constexpr DWORD kKeepAspectState = 0x40;

    CAnimationObject() = default;

    void Load(IniFile& store, const std::string& section) override;
    void Save(IniFile& store, const std::string& section) override;
    void CopyFrom(const CDisplayObjectInfo& other) override;
    // The base fields, the picture names and the settings of another animation.
    virtual void Assign(const CAnimationObject& other);

    std::vector<std::string> GetPictureNames() const override { return { FileNames.begin(), FileNames.end() }; }

    // Shown in this order; relative to the data folder unless they have a drive or are network paths.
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
    // The channel's name as it was last loaded, saved again when no condition set can name it.
    std::string m_channelName;
};
