#pragma once
// The drawing tests of the line, circle and rectangle: the test application,
// a target pre-filled with a sentinel colour whose background is the page
// colour, colour levels on channel 0, pixel counts and the level list
// dialog's script.

#include "ShapeTestApp.h"
#include "objects/shapes/CLevelInfo.h"
#include "objects/shapes/CLevelListDlg.h"
#include "objects/shapes/LevelEntryFactory.h"
#include "support/ImageProbes.h"
#include "support/PrintingDc.h"
#include "ui/controls/CListCtrlEx.h"
#include "win/kernel/DialogResults.h"
#include "win/painting/CDC.h"
#include "win/painting/Image.h"
#include "win/testing.h"

#include <gtest/gtest.h>

namespace shapetest {

inline constexpr COLORREF kSentinel = RGB(255, 0, 255);
inline constexpr COLORREF kBlack = RGB(0, 0, 0);
inline constexpr COLORREF kWhite = RGB(255, 255, 255);
inline constexpr COLORREF kGrey = RGB(192, 192, 192);
inline constexpr BYTE kFull = 0;
inline constexpr BYTE kUpdate = 1;
// Channel 0 holds this value; a level of the range 0 to 100 matches it.
inline constexpr double kValue = 50.0;

// A range level on channel 0 that holds while the channel is within 0 to 100.
inline void AddLevel(CLevelInfo& levels, COLORREF colour, COLORREF colour2, BYTE blink = 0)
{
    auto entry = MakeLevelEntry();
    entry->Channel = 0;
    entry->Min = 0;
    entry->Max = 100;
    entry->Color = colour;
    entry->Color2 = colour2;
    entry->Blink = blink;
    levels.Add(std::move(entry));
}

// The level list dialog that a setting dialog opens next: its first level deleted, then OK.
inline void ScriptFirstLevelDeletion()
{
    win::testing::ScriptNextDialog([](win::CDialog& list) {
        auto& rows = dynamic_cast<CListCtrlEx&>(*list.GetDlgItem(IDC_LEVEL_LIST));
        rows.SetItemState(0, LVIS_SELECTED, LVIS_SELECTED);
        win::testing::Click(list, IDC_LEVEL_LIST_DELETE);
        win::testing::Click(list, IDOK);
    });
}

inline void Fill(win::Image& image, COLORREF colour)
{
    for (int y = 0; y < image.Height(); ++y)
        for (int x = 0; x < image.Width(); ++x)
            image.SetPixel(x, y, colour);
}

using zmotest::PrintingDc;

class ShapeDrawing : public ::testing::Test {
protected:
    ShapeDrawing()
        : app({ "T1", "T2", "T3" })
        , image(240, 160, kSentinel)
        , dc(image)
    {
        dc.SetBkColor(app.pageColor);
        app.SetValue(0, kValue);
    }

    // Lengths on a printer twice those on the screen.
    void PrintAtTwiceTheSize()
    {
        app.SetPrintArea(RECT { 0, 0, 400, 400 });
        app.SetPrintPageRect(RECT { 0, 0, 200, 200 });
    }

    ShapeTestApp app;
    win::Image image;
    win::CDC dc;
};

} // namespace shapetest
