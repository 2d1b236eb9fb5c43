#include "objects/shapes/CButtonObject.h"

#include "ShapeTestApp.h"
#include "app/EventCommandTable.h"
#include "core/IniFile.h"
#include "objects/shapes/LevelEntryFactory.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>

namespace {

constexpr char kButtonObjectSection[] = "Object";

int IndexIn(const std::vector<EventCommandInfo>& list, const std::string& name)
{
    const EventCommandInfo* entry = FindEventCommand(list, name);
    return entry != nullptr ? static_cast<int>(entry - list.data()) : CButtonObject::kNoEvent;
}

std::unique_ptr<CButtonObject> LoadedButton(IniFile& store)
{
    auto button = std::make_unique<CButtonObject>();
    button->Load(store, kButtonObjectSection);
    return button;
}

TEST(CButtonObject, SavesEveryKeyAndReadsItBack)
{
    ShapeTestApp app({ "A", "B", "C" });
    CButtonObject button;
    button.SetTypeName("ボタン");
    button.DrawRect = { 5, 5, 105, 45 };
    button.FaceColor = 0x112233;
    button.TextColor = 0x445566;
    button.EventName = "次ページ";
    button.EventIndex = IndexIn(app.EventCommandsA(), "次ページ");
    button.EventMessage = WM_COMMAND;
    button.Param2 = 3;
    button.ComboIndex = 2;
    button.Label = "次へ\\n進む";
    button.TextMode = 1;
    button.Raised3d = 1;
    button.ButtonType = 2;
    button.Font.lfHeight = -20;
    std::strcpy(button.Font.lfFaceName, "IPAGothic");
    button.StrData = "data text";
    button.BitmapFile = "pictures/next.bmp";
    std::unique_ptr<LEVEL_INFO> level = MakeLevelEntry();
    level->Channel = 2;
    level->TagStr = "stale";
    level->Color = 0x0000FF;
    button.Levels.Add(std::move(level));

    IniFile store;
    button.Save(store, kButtonObjectSection);
    EXPECT_EQ("次ページ", store.GetString(kButtonObjectSection, "ButtonTitle"));
    EXPECT_EQ("1", store.GetString(kButtonObjectSection, "3d"));
    EXPECT_EQ("273", store.GetString(kButtonObjectSection, "Message"));
    EXPECT_EQ("C", store.GetString(kButtonObjectSection, "Level00.TagStr"));
    EXPECT_EQ("1", store.GetString(kButtonObjectSection, "LevelSetMax"));
    EXPECT_EQ(0, store.GetString(kButtonObjectSection, "Font").rfind("-20,0,", 0));

    const std::unique_ptr<CButtonObject> loaded = LoadedButton(store);
    EXPECT_TRUE(loaded->IsValid());
    EXPECT_EQ(zmotest::SavedText(button), zmotest::SavedText(*loaded));
    EXPECT_EQ(std::vector<std::string> { "pictures/next.bmp" }, loaded->GetPictureNames());
}

TEST(CButtonObject, FindsItsEventByNameElseByMessageAndCommand)
{
    ShapeTestApp app;
    const std::vector<EventCommandInfo>& list = app.EventCommandsA();
    struct Case {
        const char* storedName; // null: no key
        UINT message;
        UINT param1;
        const char* name;
    };
    const Case cases[] = {
        { "モニター終了", 0, 0, "計測終了" },
        { nullptr, 0x83E9, 0, "指定画面表示" },
        { "無い名前", WM_COMMAND, 32781, "前ページ" },
        { nullptr, WM_COMMAND, 32772, "計測終了" },
        { "無い名前", WM_COMMAND, 0, nullptr },
        { "計測開始", WM_COMMAND, 32770, nullptr },
    };
    for (const Case& c : cases) {
        IniFile store;
        if (c.storedName != nullptr)
            store.SetString(kButtonObjectSection, "ButtonTitle", c.storedName);
        store.SetInt(kButtonObjectSection, "Message", static_cast<int>(c.message));
        store.SetInt(kButtonObjectSection, "Param1", static_cast<int>(c.param1));
        store.SetInt(kButtonObjectSection, "Event", 1);
        const std::unique_ptr<CButtonObject> button = LoadedButton(store);
        const std::string label = c.storedName != nullptr ? c.storedName : "(none)";
        if (c.name == nullptr) {
            EXPECT_FALSE(button->IsValid()) << label;
            EXPECT_EQ(nullptr, button->GetEvent()) << label;
            continue;
        }
        EXPECT_TRUE(button->IsValid()) << label;
        EXPECT_EQ(c.name, button->EventName) << label;
        EXPECT_EQ(IndexIn(list, c.name), button->EventIndex) << label;
    }
}

TEST(CButtonObject, StartupPageButtonsChooseFromTheirOwnList)
{
    ShapeTestApp app;
    IniFile store;
    store.SetString(kButtonObjectSection, "ButtonTitle", "計測開始");
    EXPECT_FALSE(LoadedButton(store)->IsValid());

    app.SetStartupPage(TRUE);
    const std::unique_ptr<CButtonObject> button = LoadedButton(store);
    EXPECT_TRUE(button->IsValid());
    EXPECT_EQ(app.EventCommandsB().size(), button->GetEventList().size());
    EXPECT_EQ(IndexIn(app.EventCommandsB(), "計測開始"), button->EventIndex);
}

TEST(CButtonObject, MonitorInstanceDropsTheEventsItMayNotRaise)
{
    ShapeTestApp app;
    app.SetMonitorInstance(TRUE);
    IniFile store;
    store.SetString(kButtonObjectSection, "ButtonTitle", "演算式変更");
    EXPECT_FALSE(LoadedButton(store)->IsValid());
    store.SetString(kButtonObjectSection, "ButtonTitle", "次ページ");
    EXPECT_TRUE(LoadedButton(store)->IsValid());
}

TEST(CButtonObject, LevelChannelsFollowTheirTags)
{
    ShapeTestApp app({ "A", "B" });
    IniFile store;
    store.SetString(kButtonObjectSection, "ButtonTitle", "次ページ");
    store.SetString(kButtonObjectSection, "LevelSetMax", "2");
    store.SetString(kButtonObjectSection, "Level00.Channel", "0");
    store.SetString(kButtonObjectSection, "Level00.TagStr", "B");
    store.SetString(kButtonObjectSection, "Level01.Channel", "1");
    store.SetString(kButtonObjectSection, "Level01.TagStr", "gone");
    const std::unique_ptr<CButtonObject> button = LoadedButton(store);
    ASSERT_EQ(2u, button->Levels.size());
    EXPECT_EQ(1, button->Levels[0].Channel);
    EXPECT_EQ(1, button->Levels[1].Channel);
}

TEST(CButtonObject, APageButtonFollowsItsPageWhenPagesComeAndGo)
{
    ShapeTestApp app;
    CButtonObject button;
    button.EventName = "指定画面表示";
    button.EventIndex = IndexIn(app.EventCommandsA(), "指定画面表示");
    button.Param2 = 2;
    button.ComboIndex = 2;
    const struct {
        bool insert;
        int page;
        int target;
    } steps[] = { { true, 3, 2 }, { true, 2, 3 }, { true, 0, 4 }, { false, 5, 4 }, { false, 4, 4 }, { false, 1, 3 } };
    for (const auto& step : steps) {
        if (step.insert)
            button.OnPageInserted(step.page);
        else
            button.OnPageDeleted(step.page);
        EXPECT_EQ(step.target, button.Param2) << step.insert << " " << step.page;
        EXPECT_EQ(static_cast<UINT>(step.target), button.ComboIndex);
    }

    CButtonObject other;
    other.EventName = "前ページ";
    other.EventIndex = IndexIn(app.EventCommandsA(), "前ページ");
    other.Param2 = 2;
    other.OnPageInserted(0);
    EXPECT_EQ(2, other.Param2) << "only a page-display button names a page";
}

TEST(CButtonObject, CopiesTakeTheLookOrEverything)
{
    ShapeTestApp app;
    CButtonObject source;
    source.FaceColor = 0x102030;
    source.TextColor = 0x405060;
    source.TextMode = 1;
    source.Raised3d = 1;
    source.ButtonType = 6;
    source.Font.lfHeight = -30;
    source.EventName = "前ページ";
    source.Label = "戻る";
    source.StrData = "x";
    source.Levels.Add(MakeLevelEntry());

    CButtonObject look;
    look.Label = "own";
    look.CopySettings(source);
    EXPECT_EQ(0x102030u, look.FaceColor);
    EXPECT_EQ(6, look.ButtonType);
    EXPECT_EQ(-30, look.Font.lfHeight);
    EXPECT_EQ(1u, look.Levels.size());
    EXPECT_EQ("own", look.Label);
    EXPECT_TRUE(look.EventName.empty());

    CButtonObject whole;
    whole.CopyFrom(source);
    EXPECT_EQ(zmotest::SavedText(source), zmotest::SavedText(whole));
    std::string label;
    whole.GetListLabel(label);
    EXPECT_EQ("戻る", label);

    whole.Zoom(1.5);
    EXPECT_EQ(-45, whole.Font.lfHeight);
    whole.Zoom(0.33);
    EXPECT_EQ(-14, whole.Font.lfHeight) << "truncated toward zero";
}

} // namespace
