#include "objects/mollier/CMolObj.h"

#include "MollierTestApp.h"
#include "core/DrawUtility.h"
#include "core/IniFile.h"
#include "support/LogText.h"
#include "support/ObjectSectionKeys.h"
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <string>

using moltest::kSection;
using moltest::MollierTestApp;
using KeyMap = zmotest::SectionKeys;

namespace {

KeyMap OwnKeys(CMolObj& chart)
{
    IniFile store;
    chart.Save(store, kSection);
    return zmotest::ObjectOwnKeys(store, kSection);
}

std::string Number(unsigned long value)
{
    return std::to_string(value);
}

std::string Font(LONG height)
{
    return zmotest::FontKeyText(DefaultFixedPitchFont(height));
}

void AddChannelSet(KeyMap& keys, const std::string& prefix)
{
    keys[prefix + "ChnInfs.size"] = "0";
    keys[prefix + "AtmoAdd"] = "0";
    keys[prefix + "AtmoMode"] = "0";
    keys[prefix + "AtmoMnlVal"] = "1013.25";
    keys[prefix + "AtmoMnlUnt"] = "1";
    keys[prefix + "AtmoSmpChn"] = "0";
    keys[prefix + "AtmoSmpUnt"] = "1";
    keys[prefix + "PlotMark"] = "0";
    keys[prefix + "PlotNumb"] = "0";
}

void AddLine(KeyMap& keys, const std::string& prefix, const char* disp, const char* width, unsigned long color,
    bool digit)
{
    keys[prefix + "Disp"] = disp;
    keys[prefix + "Style"] = "0";
    keys[prefix + "Width"] = width;
    keys[prefix + "Color"] = Number(color);
    if (digit)
        keys[prefix + "Digit"] = "0";
}

void AddRange(KeyMap& keys, const std::string& prefix, const char* from, const char* to, const char* step)
{
    keys[prefix + "From"] = from;
    keys[prefix + "To"] = to;
    keys[prefix + "Step"] = step;
}

// The keys of a new chart with the defaults of the layout's key table, the stamp aside.
KeyMap NewChartKeys()
{
    KeyMap keys {
        { "Version", "20" },
        { "FldName", "R134A" },
        { "Diagram", "0" },
        { "Quality", "0" },
        { "GrBkClr", Number(0xFFFFFF) },
        { "YsclMax", "10" },
        { "YsclMin", "0.1" },
        { "YsclLog", "1" },
        { "XsclMax", "600" },
        { "XsclMin", "100" },
        { "XsclLog", "0" },
        { "ScaleFont", Font(14) },
        { "ScaleColor", "0" },
        { "TitleFont", Font(18) },
        { "TitleColor", "0" },
        { "BasInfs_size", "0" },
        { "DigitDisp", "0" },
        { "DigitP", "0" },
        { "DigitT", "0" },
        { "DigitH", "0" },
        { "DigitS", "0" },
        { "DigitV", "0" },
        { "DigitD", "0" },
        { "DigitFont", Font(-16) },
        { "DigitColor", "0" },
        { "LineFont", Font(12) },
    };
    AddChannelSet(keys, "");
    AddChannelSet(keys, "Ch2");
    AddLine(keys, "SatLiq", "1", "1", 0xFF0000, true);
    AddLine(keys, "SatVap", "1", "1", 0x0000FF, true);
    AddLine(keys, "IsoQua", "1", "1", 0x0080FF, false);
    AddLine(keys, "IsoTP", "1", "1", 0x000080, true);
    AddRange(keys, "IsoTP", "-100", "300", "20");
    AddLine(keys, "IsoHS", "1", "1", 0x00C800, true);
    AddRange(keys, "IsoHS", "-4", "4", "0.4");
    AddLine(keys, "IsoVol", "1", "1", 0xC8C800, true);
    AddRange(keys, "IsoVol", "50", "900", "50");
    AddLine(keys, "ChnDat", "1", "1", 0xFF00FF, false);
    AddLine(keys, "Ch2Dat", "1", "1", 0xC08000, false);
    AddLine(keys, "BasDat", "1", "2", 0x008000, false);
    AddLine(keys, "Bc1Dat", "0", "2", 0xFFACFF, false);
    AddLine(keys, "Bc2Dat", "0", "2", 0xFFFFAC, false);
    return keys;
}

KeyMap WithoutStamp(KeyMap keys)
{
    keys.erase("DatFile");
    return keys;
}

// Every setting away from its default, with two points in each list.
void SetEveryField(CMolObj& chart)
{
    chart.FldName = "R410A.MIX";
    chart.Diagram = 1;
    chart.Quality = 2;
    chart.GrBkClr = 0x102030;
    chart.DatFile = "1700000000123";
    chart.YsclMax = 200.5;
    chart.YsclMin = -40.25;
    chart.YsclLog = 0;
    chart.XsclMax = 2.75;
    chart.XsclMin = 0.5;
    chart.XsclLog = 1;
    chart.ScaleFont.lfHeight = -21;
    chart.ScaleColor = 11;
    chart.TitleFont.lfHeight = -22;
    chart.TitleColor = 12;
    int next = 1;
    for (MolChannelSet* set : { &chart.Ch1, &chart.Ch2 }) {
        for (int i = 0; i < 2; ++i) {
            MolChannelInfo entry;
            entry.ChnIdxP = next++;
            entry.UntIdxP = next++;
            entry.ChnIdxT = next++;
            entry.UntIdxT = next++;
            entry.RefH = next++;
            set->ChnInfs.push_back(entry);
        }
        set->AtmoAdd = next++;
        set->AtmoMode = next++;
        set->AtmoMnlVal = next++ + 0.5;
        set->AtmoMnlUnt = next++;
        set->AtmoSmpChn = next++;
        set->AtmoSmpUnt = next++;
        set->PlotMark = next++;
        set->PlotNumb = next++;
    }
    chart.BasInfs = { MolBaseInfo { 0.25, -10.5, 2 }, MolBaseInfo { 1.75, 45.5, 3 } };
    for (int* digit : { &chart.DigitDisp, &chart.DigitP, &chart.DigitT, &chart.DigitH, &chart.DigitS, &chart.DigitV,
             &chart.DigitD })
        *digit = next++;
    chart.DigitFont.lfHeight = -23;
    chart.DigitColor = 13;
    for (MolLineStyle& line : chart.Lines) {
        line.Disp = next++;
        line.Style = next++;
        line.Width = next++;
        line.Color = static_cast<COLORREF>(next++);
        line.Digit = next++;
        line.From = next++ + 0.5;
        line.To = next++ + 0.5;
        line.Step = next++ + 0.5;
    }
    chart.LineFont.lfHeight = -24;
}

void Load(CMolObj& chart, const KeyMap& keys)
{
    IniFile store;
    store.SetString(kSection, "ObjectName", CMolObj::kTypeName);
    for (const auto& [key, value] : keys)
        store.SetString(kSection, key, value);
    chart.Load(store, kSection);
}

class MolChartKeys : public ::testing::Test {
protected:
    MollierTestApp app;
};

} // namespace

TEST_F(MolChartKeys, ANewChartSavesEveryKeyWithTheTablesDefault)
{
    CMolObj chart;
    EXPECT_EQ(NewChartKeys(), WithoutStamp(OwnKeys(chart)));
}

TEST_F(MolChartKeys, EveryKeyRoundTripsAwayFromItsDefault)
{
    CMolObj chart;
    SetEveryField(chart);
    const KeyMap saved = OwnKeys(chart);
    const KeyMap defaults = NewChartKeys();
    for (const auto& [key, value] : saved) {
        const auto found = defaults.find(key);
        if (found != defaults.end() && key != "Version") {
            EXPECT_NE(found->second, value) << key << " is saved with its default";
        }
    }
    EXPECT_EQ("2", saved.at("ChnInfs.size"));
    EXPECT_EQ("28", saved.at("Ch2ChnInfs[01].RefH"));
    EXPECT_EQ("3", saved.at("BasInfs_01_H"));
    EXPECT_EQ("1.75", saved.at("BasInfs_01_P"));

    CMolObj loaded;
    Load(loaded, saved);
    EXPECT_EQ(saved, OwnKeys(loaded));
    EXPECT_EQ("1700000000123", loaded.DatFile) << "a stamp of digits is kept";
    EXPECT_EQ("20", loaded.Version);
}

TEST_F(MolChartKeys, LoadingOlderAndIncompleteSections)
{
    struct Case {
        const char* name;
        KeyMap keys;
        std::string fluid;
        std::string version;
        COLORREF bc1;
        COLORREF bc2;
    };
    const Case cases[] = {
        { "version 10 carries no fluid", { { "Version", "10" }, { "FldName", "R22" } }, "", "10", 0xFFACFF, 0xFFFFAC },
        { "no keys at all", {}, "R134A", "10", 0xFFACFF, 0xFFFFAC },
        { "version 20", { { "Version", "20" }, { "FldName", "R22" } }, "R22", "20", 0xFFACFF, 0xFFFFAC },
        { "black live line", { { "ChnDatColor", "0" } }, "R134A", "10", RGB(172, 172, 172), 0xFFFFAC },
        { "magenta live line", { { "ChnDatColor", Number(RGB(255, 0, 255)) } }, "R134A", "10", RGB(255, 172, 255),
            0xFFFFAC },
        { "second set's line", { { "Ch2DatColor", Number(RGB(10, 100, 0)) } }, "R134A", "10", 0xFFACFF,
            RGB(182, 255, 172) },
        { "stored previous colour", { { "ChnDatColor", "0" }, { "Bc1DatColor", "5" } }, "R134A", "10", 5, 0xFFFFAC },
    };
    for (const Case& c : cases) {
        CMolObj chart;
        SetEveryField(chart);
        Load(chart, c.keys);
        EXPECT_EQ(c.fluid, chart.FldName) << c.name;
        EXPECT_EQ(c.version, chart.Version) << c.name;
        EXPECT_EQ(c.bc1, chart.Lines[kBc1Dat].Color) << c.name;
        EXPECT_EQ(c.bc2, chart.Lines[kBc2Dat].Color) << c.name;
    }
    CMolObj empty;
    SetEveryField(empty);
    Load(empty, {});
    KeyMap expected = NewChartKeys();
    EXPECT_EQ(expected, WithoutStamp(OwnKeys(empty))) << "every other key loads its default";
}

TEST_F(MolChartKeys, AStampThatIsNotAllDigitsIsClearedOnLoad)
{
    struct Case {
        const char* stored;
        const char* kept;
        bool logged;
    };
    const Case cases[] = {
        { "../x", "", true },
        { "12*", "", true },
        { "17000?", "", true },
        { "1700/01", "", true },
        { "1700000000123", "1700000000123", false },
        { "", "", false },
    };
    for (const Case& c : cases) {
        const std::string before = zmotest::LogText();
        CMolObj chart;
        Load(chart, { { "DatFile", c.stored } });
        EXPECT_EQ(c.kept, chart.DatFile) << c.stored;
        const std::string added = zmotest::LogText().substr(before.size());
        EXPECT_EQ(c.logged, added.find(c.stored) != std::string::npos && !added.empty()) << c.stored;
    }
}

TEST_F(MolChartKeys, ListCountsAreBoundedAndNeverNegative)
{
    CMolObj chart;
    Load(chart,
        { { "ChnInfs.size", "1000000000" }, { "ChnInfs[99].UntIdxP", "1" }, { "Ch2ChnInfs.size", "-3" },
            { "BasInfs_size", "2" }, { "BasInfs_01_T", "12.5" } });
    ASSERT_EQ(100u, chart.Ch1.ChnInfs.size());
    EXPECT_EQ(1, chart.Ch1.ChnInfs[99].UntIdxP);
    EXPECT_EQ(3, chart.Ch1.ChnInfs[0].UntIdxP) << "a missing entry key loads its default";
    EXPECT_TRUE(chart.Ch2.ChnInfs.empty());
    ASSERT_EQ(2u, chart.BasInfs.size());
    EXPECT_EQ(12.5, chart.BasInfs[1].T);
    EXPECT_NE(std::string::npos, zmotest::LogText().find("ChnInfs.size=1000000000"));
}
