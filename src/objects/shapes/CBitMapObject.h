#pragma once
// The page object that shows one picture file in its rectangle, optionally
// with a transparent colour and display conditions by channel value.
// Drawing, its dialogs and the evaluation of its conditions come later.

#include "objects/shapes/BitmapLevelInfo.h"
#include "ui/frame/CDisplayObjectInfo.h"
#include "ui/frame/CPictureFileUser.h"

#include <string>
#include <vector>

class CBitMapObject : public CDisplayObjectInfo, public CPictureFileUser {
public:
    // ResizeMode values.
    static constexpr int kStretch = 0;
    static constexpr int kKeepAspect = 1;
    static constexpr int kPictureSize = 2;

    CBitMapObject() = default;

    void Load(IniFile& store, const std::string& section) override;
    void Save(IniFile& store, const std::string& section) override;
    void CopyFrom(const CDisplayObjectInfo& other) override;
    // The base fields and the settings of another picture object.
    virtual void Assign(const CBitMapObject& other);

    std::vector<std::string> GetPictureNames() const override { return { FileName }; }
    void TakePictureFile(const std::string& path) override { FileName = path; }

    // Relative to the data folder unless it has a drive or is a network path.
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
};
