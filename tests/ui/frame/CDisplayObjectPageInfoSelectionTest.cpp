#include "PlacedObjects.h"
#include "ui/frame/CDisplayObjectPageInfo.h"

#include "TrackerTestSupport.h"
#include "ui/frame/CDisplayObjectInfo.h"
#include "ui/frame/CGraphLayout.h"
#include "win/frame/CView.h"
#include "win/kernel/Cursor.h"
#include "win/kernel/DialogResults.h"
#include "win/kernel/Keyboard.h"
#include "win/kernel/MouseMessages.h"
#include "win/kernel/WindowPositions.h"
#include "win/kernel/WindowStyles.h"
#include "win/painting/CDC.h"
#include "win/painting/Image.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using pagetest::Placed;

using trackertest::TrackedWindow;

constexpr DWORD kSelected = CDisplayObjectInfo::kSelected;
constexpr DWORD kGroupSelected = CDisplayObjectInfo::kGroupSelected;

class EditedObject : public CDisplayObjectInfo {
public:
    BOOL EditSettings(int mode) override
    {
        edits.push_back(mode);
        return TRUE;
    }
    std::vector<int> edits;
};

std::unique_ptr<CDisplayObjectPageInfo> MakePage(const std::vector<Placed>& objects)
{
    return pagetest::MakePage<EditedObject>(objects);
}

// The selection bits of every object: "s" selected, "g" group-selected, "-" neither.
std::string States(const CDisplayObjectPageInfo& page)
{
    std::string states;
    for (int i = 0; i < page.GetObjectCount(); ++i) {
        const DWORD state = page.GetObject(i)->itemState;
        std::string one;
        if (state & kSelected)
            one += 's';
        if (state & kGroupSelected)
            one += 'g';
        states += (one.empty() ? std::string("-") : one) + (i + 1 < page.GetObjectCount() ? " " : "");
    }
    return states;
}

// A selected and current, B and C a group, D alone; all far apart.
std::unique_ptr<CDisplayObjectPageInfo> FourObjects()
{
    auto page = MakePage({ { { 10, 10, 60, 60 }, 0, kSelected }, { { 100, 10, 150, 60 }, 5 },
        { { 200, 10, 250, 60 }, 5 }, { { 10, 100, 60, 150 } } });
    page->CurrentObject = 0;
    return page;
}

using Selection = trackertest::TrackerTest;

TEST_F(Selection, AClickLeavesOnlyTheObjectAndItsGroupAndWithShiftAddsIt)
{
    auto page = FourObjects();
    // A group stands as one rectangle: its front member takes the click.
    EXPECT_EQ(page->ClickSelect(POINT { 120, 30 }, 1), 2);
    EXPECT_EQ(States(*page), "- g sg -");
    EXPECT_EQ(page->GetCurrentObject(), 2);

    auto shifted = FourObjects();
    win::testing::HeldKeys shift { VK_SHIFT };
    EXPECT_EQ(shifted->ClickSelect(POINT { 120, 30 }, 1), 2);
    EXPECT_EQ(States(*shifted), "s g sg -");

    auto otherMode = FourObjects();
    EXPECT_EQ(otherMode->ClickSelect(POINT { 120, 30 }, 0), 2) << "Shift counts in mode 1 only";
    EXPECT_EQ(States(*otherMode), "- g sg -");
}

TEST_F(Selection, ShiftClickInsideTheOnlySelectedObjectDeselectsItButNotOnItsHandle)
{
    win::testing::HeldKeys shift { VK_SHIFT };
    auto inside = FourObjects();
    EXPECT_EQ(inside->ClickSelect(POINT { 30, 30 }, 1), -1);
    EXPECT_EQ(States(*inside), "- - - -");
    EXPECT_EQ(inside->GetCurrentObject(), -1);

    auto handle = FourObjects();
    // The top-left handle lies outside the dotted frame, from (4, 4) to (10, 10).
    EXPECT_EQ(handle->ClickSelect(POINT { 6, 6 }, 1), 0);
    EXPECT_EQ(States(*handle), "s - - -");
    EXPECT_EQ(handle->GetCurrentObject(), 0);
}

TEST_F(Selection, ShiftClickOnOneOfSeveralDeselectsItsGroupAndTheFirstLeftBecomesCurrent)
{
    win::testing::HeldKeys shift { VK_SHIFT };
    auto page = FourObjects();
    page->GetObject(3)->itemState = kSelected;
    page->SelectObjects(1, std::vector<int> { 2 }.data(), TRUE);
    ASSERT_EQ(States(*page), "s g sg s");
    EXPECT_EQ(page->ClickSelect(POINT { 120, 30 }, 1), 0);
    EXPECT_EQ(States(*page), "s - - s");

    // The current one itself: the next selected object takes over.
    EXPECT_EQ(page->ClickSelect(POINT { 30, 30 }, 1), 3);
    EXPECT_EQ(States(*page), "- - - s");
    EXPECT_EQ(page->GetCurrentObject(), 3);
}

TEST_F(Selection, AClickOnAHandleOfTheCurrentObjectKeepsTheSelection)
{
    auto page = FourObjects();
    page->GetObject(3)->itemState = kSelected;
    EXPECT_EQ(page->ClickSelect(POINT { 62, 62 }, 1), 0);
    EXPECT_EQ(States(*page), "s - - s");
    EXPECT_TRUE(page->IsPointOnSelection(POINT { 62, 62 }));
    EXPECT_TRUE(page->IsPointOnSelection(POINT { 30, 120 }));
    EXPECT_FALSE(page->IsPointOnSelection(POINT { 120, 30 }));
    EXPECT_FALSE(page->IsPointOnSelection(POINT { 400, 400 }));
}

TEST_F(Selection, ASmallObjectOnALargerOneWinsTheClickWhateverTheOrder)
{
    const Placed large { { 0, 0, 200, 200 } };
    const Placed small { { 50, 50, 80, 80 } };
    for (const bool smallFirst : { true, false }) {
        auto page = smallFirst ? MakePage({ small, large }) : MakePage({ large, small });
        const int expected = smallFirst ? 0 : 1;
        EXPECT_EQ(page->ClickSelect(POINT { 60, 60 }, 1), expected) << smallFirst;
        EXPECT_EQ(page->ClickSelect(POINT { 150, 150 }, 1), 1 - expected) << smallFirst;
    }
    // Two of one size: the front one.
    auto same = MakePage({ large, large });
    EXPECT_EQ(same->ClickSelect(POINT { 60, 60 }, 1), 1);
    EXPECT_EQ(same->ClickSelect(POINT { 500, 500 }, 1), -1);
    EXPECT_EQ(States(*same), "- -");
}

TEST_F(Selection, SetCurrentObjectKeepsToTheListAndSelectsTheGroup)
{
    auto page = MakePage(
        { { { 0, 0, 9, 9 } }, { { 0, 0, 9, 9 }, 2 }, { { 0, 0, 9, 9 } }, { { 0, 0, 9, 9 }, 2 }, { { 0, 0, 9, 9 } } });
    EXPECT_EQ(page->SetCurrentObject(99), 4);
    EXPECT_EQ(page->GetCurrentObject(), 4);
    EXPECT_EQ(page->SetCurrentObject(3), 3);
    EXPECT_EQ(States(*page), "- g - sg s") << "the others keep their selection";
    EXPECT_EQ(page->SetCurrentObject(-1), -1);
    EXPECT_EQ(page->GetCurrentObject(), -1);
    EXPECT_EQ(MakePage({})->SetCurrentObject(0), -1);
}

TEST_F(Selection, ABandSelectsWhatLiesWhollyInsideWhicheverWayItWasDragged)
{
    auto page = MakePage({ { { 10, 10, 20, 20 } }, { { 30, 10, 40, 20 }, 3 }, { { 30, 50, 90, 90 }, 3 },
        { { 50, 10, 60, 20 } }, { { 70, 10, 100, 20 } } });
    for (const RECT band : { RECT { 5, 5, 95, 95 }, RECT { 95, 95, 5, 5 }, RECT { 5, 95, 95, 5 } }) {
        page->CurrentObject = 4;
        EXPECT_EQ(page->SelectInRect(band), 5);
        EXPECT_EQ(States(*page), "s g sg s -") << zmotest::RectText(band);
        EXPECT_EQ(page->GetCurrentObject(), 0);
        EXPECT_EQ(page->GetSelectedCount(), 3);
    }
    EXPECT_EQ(page->SelectInRect(RECT { 0, 0, 20, 20 }), 5) << "the right and bottom edges lie outside";
    EXPECT_EQ(States(*page), "- - - - -");
    EXPECT_EQ(page->GetCurrentObject(), -1);
}

TEST_F(Selection, EditingAGroupedObjectOnlyWarns)
{
    auto page = FourObjects();
    page->CurrentObject = 1;
    win::testing::AnswerNextMessageBox(IDOK);
    EXPECT_FALSE(page->EditCurrentObject(0));
    ASSERT_EQ(win::testing::MessageBoxes().size(), 1u);
    EXPECT_EQ(
        win::testing::MessageBoxes()[0].text, "グループ化されているものは、設定できません。グループ解除してください");
    EXPECT_TRUE(static_cast<EditedObject*>(page->GetObject(1))->edits.empty());

    page->CurrentObject = 3;
    page->GetObject(3)->EditLock = 1;
    EXPECT_FALSE(page->EditCurrentObject(0));
    page->GetObject(3)->EditLock = 0;
    EXPECT_TRUE(page->EditCurrentObject(2));
    EXPECT_EQ(static_cast<EditedObject*>(page->GetObject(3))->edits, std::vector<int> { 2 });
    page->CurrentObject = -1;
    EXPECT_FALSE(page->EditCurrentObject(0));
    EXPECT_EQ(win::testing::MessageBoxes().size(), 1u);
}

TEST_F(Selection, AResizeBelowTheMinimumSizeIsRefusedAndAMoveGivesPageCoordinates)
{
    TrackedWindow wnd;
    auto page = MakePage({ { { 30, 25, 130, 105 }, 0, kSelected } });
    page->CurrentObject = 0;
    page->ViewOffset = POINT { 10, 5 };
    page->GetObject(0)->MinSize = RECT { 0, 0, 50, 40 };
    // In the window the object lies at (20, 20)-(120, 100); its bottom-right handle at (120, 100)-(126, 106).
    struct Case {
        POINT to;
        BOOL accepted;
        const char* rect;
    };
    const Case cases[] = {
        { { 75, 150 }, FALSE, "" },
        { { 95, 150 }, TRUE, "30,25,95,150" },
    };
    for (const Case& c : cases) {
        Drag(wnd, POINT { c.to.x - 10 + 3, c.to.y - 5 + 3 });
        RECT out { -1, -1, -1, -1 };
        SIZE offset { -1, -1 };
        EXPECT_EQ(page->TrackSelection(&wnd, POINT { 133, 108 }, &out, &offset, 0), c.accepted) << c.to.x;
        if (c.accepted) {
            EXPECT_EQ(zmotest::RectText(out), c.rect);
            EXPECT_EQ(offset.cx, 0);
        } else
            EXPECT_EQ(zmotest::RectText(out), "-1,-1,-1,-1");
        EXPECT_EQ(zmotest::RectText(page->GetObject(0)->DrawRect), "30,25,130,105") << "the view applies the result";
    }

    Drag(wnd, POINT { 60, 50 });
    RECT out {};
    SIZE offset {};
    ASSERT_TRUE(page->TrackSelection(&wnd, POINT { 50, 40 }, &out, &offset, 0));
    EXPECT_EQ(zmotest::RectText(out), "50,40,150,120");
    EXPECT_EQ(offset.cx, 20);
    EXPECT_EQ(offset.cy, 15);
}

TEST_F(Selection, ARubberBandIsGivenInPageCoordinatesAsDragged)
{
    TrackedWindow wnd;
    auto page = MakePage({ { { 30, 25, 130, 105 } } });
    page->ViewOffset = POINT { 10, 5 };
    for (const int mode : { 0, 2, 3, 4 }) {
        win::testing::QueueMouse(wnd, WM_MOUSEMOVE, 100, 100, MK_LBUTTON);
        Drag(wnd, POINT { 10, 20 }, 0);
        RECT out {};
        ASSERT_TRUE(page->TrackSelection(&wnd, POINT { 60, 70 }, &out, nullptr, mode)) << mode;
        EXPECT_EQ(zmotest::RectText(out), mode == 4 ? "60,70,20,30" : "60,70,20,25") << mode;
    }
}

TEST_F(Selection, TrackersShowTheLockedAndTheCurrentObjects)
{
    auto page = MakePage({ { { 20, 20, 60, 60 }, 0, kSelected }, { { 100, 20, 140, 60 }, 0, kSelected },
        { { 180, 20, 220, 60 }, 0, kSelected }, { { 20, 100, 60, 140 } } });
    page->GetObject(1)->LockFlag = 1;
    page->ViewOffset = POINT { 10, 10 };
    for (const int current : { 0, 1 }) {
        page->CurrentObject = current;
        win::Image image(260, 160, RGB(0, 255, 0));
        win::CDC dc(image);
        page->DrawTrackers(&dc);
        // Each top-left handle lies 6 pixels up and left of its window rectangle.
        EXPECT_EQ(image.GetPixel(6, 6), current == 0 ? RGB(0, 0, 255) : RGB(255, 255, 255)) << current;
        EXPECT_EQ(image.GetPixel(86, 6), RGB(255, 0, 0)) << current;
        EXPECT_EQ(image.GetPixel(166, 6), RGB(255, 255, 255)) << current;
        EXPECT_EQ(image.GetPixel(6, 86), RGB(0, 255, 0)) << "not selected";
    }
}

TEST_F(Selection, SelectionBoundsUniteTheSelectedObjectsInWindowCoordinates)
{
    auto page = FourObjects();
    page->ViewOffset = POINT { 5, 5 };
    EXPECT_EQ(zmotest::RectText(page->GetSelectionBounds()), "5,5,55,55");
    page->SelectObjects(1, std::vector<int> { 3 }.data(), TRUE);
    EXPECT_EQ(zmotest::RectText(page->GetSelectionBounds()), "5,5,55,145");
    page->DeselectObjects(0, nullptr);
    EXPECT_EQ(States(*page), "- - - -");
    page->CurrentObject = -1;
    EXPECT_EQ(zmotest::RectText(page->GetSelectionBounds()), "0,0,0,0");
}

class PageView : public win::CView {
protected:
    void OnDraw(win::CDC*) override { }
};

TEST_F(Selection, TheCursorIsSetOnlyForTheViewOfThePage)
{
    auto* view = new PageView;
    view->Create("view", WS_OVERLAPPED, RECT { 0, 0, 300, 200 }, nullptr);
    view->ShowWindow(SW_SHOW);
    TrackedWindow other;
    auto page = MakePage({ { { 30, 30, 80, 80 }, 0, kSelected }, { { 130, 30, 180, 80 } } });
    page->CurrentObject = 0;
    page->ViewOffset = POINT { 10, 10 };
    page->OwnerView = view;

    win::testing::SendMouse(*view, WM_MOUSEMOVE, 14, 14);
    EXPECT_TRUE(page->SetCursorForSelection(view, HTCLIENT));
    EXPECT_EQ(win::GetCursor(), win::LoadStandardCursor(win::IDC_SIZENWSE)) << "the top-left handle";
    EXPECT_FALSE(page->SetCursorForSelection(&other, HTCLIENT));

    // With two selected objects every hit is a move.
    page->GetObject(1)->itemState = kSelected;
    win::testing::SendMouse(*view, WM_MOUSEMOVE, 14, 14);
    EXPECT_TRUE(page->SetCursorForSelection(view, HTCLIENT));
    EXPECT_EQ(win::GetCursor(), win::LoadStandardCursor(win::IDC_SIZEALL));
    win::testing::SendMouse(*view, WM_MOUSEMOVE, 100, 150);
    EXPECT_FALSE(page->SetCursorForSelection(view, HTCLIENT));
    view->DestroyWindow();
}

TEST_F(Selection, InvalidatingTheSelectionRepaintsTheTrackersAndNoMore)
{
    TrackedWindow wnd;
    win::testing::PumpMessages(20);
    wnd.painted.clear();
    auto page = MakePage({ { { 30, 30, 80, 80 }, 0, kSelected }, { { 130, 30, 180, 80 } } });
    page->ViewOffset = POINT { 10, 10 };
    page->InvalidateSelection(&wnd);
    win::testing::PumpMessages(20);
    EXPECT_TRUE(wnd.painted.empty()) << "nothing without a current object";

    page->CurrentObject = 0;
    page->InvalidateSelection(&wnd);
    win::testing::PumpMessages(20);
    ASSERT_FALSE(wnd.painted.empty());
    // The covered rectangle (24, 24)-(86, 86) and one more pixel, in window coordinates.
    EXPECT_EQ(zmotest::RectText(wnd.painted.back()), "13,13,77,77");

    // Two selected objects: both trackers.
    page->GetObject(1)->itemState = kSelected;
    wnd.painted.clear();
    page->InvalidateSelection(&wnd);
    win::testing::PumpMessages(20);
    ASSERT_FALSE(wnd.painted.empty());
    EXPECT_EQ(zmotest::RectText(wnd.painted.back()), "13,13,177,77");
}

TEST_F(Selection, TheLayoutForwardsForItsPagesOnly)
{
    CGraphLayout layout;
    TrackedWindow wnd;
    EXPECT_FALSE(layout.TrackSelection(0, &wnd, POINT { 5, 5 }, nullptr, nullptr, 0));
    EXPECT_EQ(layout.GetPageCount(), 1) << "tracking makes the first page";
    layout.GetPage(0)->AppendObject(std::make_unique<CDisplayObjectInfo>());
    layout.GetObject(0, 0)->DrawRect = RECT { 10, 10, 50, 50 };

    EXPECT_EQ(layout.SetCurrentObject(0, 5), 0);
    EXPECT_TRUE(layout.IsObjectSelected(0, 0));
    EXPECT_TRUE(layout.IsPointOnSelection(0, POINT { 20, 20 }));
    EXPECT_EQ(layout.ClickSelect(0, POINT { 200, 200 }, 1), -1);
    EXPECT_EQ(layout.SelectInRect(0, RECT { 0, 0, 60, 60 }), 1);
    EXPECT_EQ(layout.GetCurrentObject(0), 0);

    EXPECT_EQ(layout.SetCurrentObject(1, 0), -1);
    EXPECT_EQ(layout.ClickSelect(-1, POINT { 20, 20 }, 1), -1);
    EXPECT_EQ(layout.SelectInRect(1, RECT { 0, 0, 60, 60 }), -1);
    EXPECT_FALSE(layout.IsObjectSelected(1, 0));
    EXPECT_FALSE(layout.IsPointOnSelection(1, POINT { 20, 20 }));
    EXPECT_FALSE(layout.SetCursorForSelection(1, &wnd, HTCLIENT));
    EXPECT_FALSE(layout.TrackSelection(1, &wnd, POINT { 20, 20 }, nullptr, nullptr, 0));
    layout.SelectObjects(1, 1, std::vector<int> { 0 }.data(), FALSE);
    layout.DrawTrackers(1, nullptr);
    layout.InvalidateSelection(1, &wnd, 0);
    EXPECT_EQ(layout.GetPageCount(), 1);
}

} // namespace
