#include "app/CCommandLineSwitches.h"

#include <gtest/gtest.h>

TEST(CommandLineSwitches, EachSwitchIsFoundAnywhereAsAWholeWord)
{
    const CCommandLineSwitches switches(
        { "Trace", "-MW3", "/data/run.SBD", "-ME", "-SW", "-MS512", "-CON", "Debug", "/data/other.SBD" });
    EXPECT_EQ(3, switches.InstanceNumber);
    EXPECT_TRUE(switches.MonitorInstance);
    EXPECT_TRUE(switches.SecondMonitor);
    EXPECT_EQ(512, switches.RecordStoreMegabytes);
    EXPECT_TRUE(switches.Console);
    EXPECT_TRUE(switches.EngineMode);
    EXPECT_TRUE(switches.Trace);
    EXPECT_EQ("/data/run.SBD", switches.DocumentPath);
}

TEST(CommandLineSwitches, NothingGivenMeansNoMode)
{
    const CCommandLineSwitches switches(std::vector<std::string> {});
    EXPECT_EQ(0, switches.InstanceNumber);
    EXPECT_FALSE(switches.MonitorInstance || switches.SecondMonitor || switches.Console || switches.EngineMode
        || switches.Trace);
    EXPECT_EQ(0, switches.RecordStoreMegabytes);
    EXPECT_EQ("", switches.DocumentPath);
}

TEST(CommandLineSwitches, WordsInsideADocumentPathChangeNoMode)
{
    const CCommandLineSwitches switches({ "/home/u/Debug-ME-SW-CON-MW7 Trace.SBD" });
    EXPECT_EQ(0, switches.InstanceNumber);
    EXPECT_FALSE(switches.MonitorInstance || switches.SecondMonitor || switches.Console || switches.EngineMode
        || switches.Trace);
    EXPECT_EQ("/home/u/Debug-ME-SW-CON-MW7 Trace.SBD", switches.DocumentPath);
}

TEST(CommandLineSwitches, NumbersFollowTheirSwitchOrStandNextToIt)
{
    const struct {
        std::vector<std::string> arguments;
        int instance;
        int megabytes;
        const char* document;
    } cases[] = {
        { { "-MW", "4", "-MS", "64" }, 4, 64, "" },
        { { "-MW", "run.SBD" }, 0, 0, "run.SBD" },
        { { "-MWx" }, 0, 0, "" },
        { { "-MW99999999999" }, 0, 0, "" },
        { { "-MS0", "-MW12" }, 12, 0, "" },
        { { "-Debug", "-Trace", "a.SBD" }, 0, 0, "a.SBD" },
    };
    for (const auto& c : cases) {
        const CCommandLineSwitches switches(c.arguments);
        EXPECT_EQ(c.instance, switches.InstanceNumber) << c.arguments[0];
        EXPECT_EQ(c.megabytes, switches.RecordStoreMegabytes) << c.arguments[0];
        EXPECT_EQ(c.document, switches.DocumentPath) << c.arguments[0];
    }
    const struct {
        const char* argument;
        bool engine;
        bool trace;
    } words[] = {
        { "Debug", true, false },
        { "-Debug", true, false },
        { "/Debug", true, false },
        { "/Trace", false, true },
        { "-Trace", false, true },
        { "//Debug", false, false },
        { "/Debugger", false, false },
        { "Debug/", false, false },
    };
    for (const auto& w : words) {
        const CCommandLineSwitches switches({ w.argument });
        EXPECT_EQ(w.engine, switches.EngineMode) << w.argument;
        EXPECT_EQ(w.trace, switches.Trace) << w.argument;
    }
    const char* argv[] = { "ZmoMeasure", "-MW2", "Debug" };
    const CCommandLineSwitches fromArgv(3, argv);
    EXPECT_EQ(2, fromArgv.InstanceNumber);
    EXPECT_TRUE(fromArgv.EngineMode);
}
