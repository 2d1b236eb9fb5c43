#include "calc/CCalc.h"

#include "CalcFixture.h"

#include "win/kernel/CWinApp.h"
#include "win/kernel/CWnd.h"
#include "win/kernel/MessageQueue.h"
#include "win/kernel/WindowStyles.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>

using calc_fixture::CalcFixture;

namespace {

std::vector<std::pair<std::string, int>> DigitalRequests(CCalc& calc)
{
    std::vector<CALC_REQUEST> requests;
    std::vector<std::pair<std::string, int>> shown;
    calc.TakeDoRequests(requests);
    for (const CALC_REQUEST& request : requests)
        shown.emplace_back(request.type == 0 ? std::to_string(request.unit) + ":" + request.point : request.text,
            request.value);
    return shown;
}

using Requests = std::vector<std::pair<std::string, int>>;

TEST(CCalcOutputs, DigitalOutputsQueueOnAChangeOfTheReadBackState)
{
    CalcFixture f;
    ASSERT_EQ(f.Compile({ "SETDO(0,5,1)", "SETDO(1,701,1)", "SETDO(50,1,1)", "A=GETDO(0,5)" }), 0);
    ASSERT_EQ(f.Evaluate(), 0);
    EXPECT_EQ(DigitalRequests(f.calc), (Requests { { "0:005", 1 }, { "1:I01", 1 } }));
    EXPECT_EQ(f.calc.GetVariable("A"), 1);
    ASSERT_EQ(f.Evaluate(), 0);
    EXPECT_EQ(DigitalRequests(f.calc), Requests {}) << "no change, nothing queued";
    f.calc.SetBitState(0, 5, 0);
    f.calc.SetBitState(1, 701, -1);
    ASSERT_EQ(f.Evaluate(), 0);
    EXPECT_EQ(DigitalRequests(f.calc), (Requests { { "0:005", 1 } })) << "the point was read back as off";
    EXPECT_EQ(f.calc.SetBitState(50, 1, 1), 0);
}

// Calls run as the text form takes them: the last marker first, so a later
// sibling before an earlier one and arguments before their call.
struct OrderCase {
    const char* name;
    std::vector<std::string> lines;
    Requests requests;
    double x;
    double s;
};

void PrintTo(const OrderCase& c, std::ostream* os)
{
    *os << c.name;
}

class CallOrder : public ::testing::TestWithParam<OrderCase> {};

TEST_P(CallOrder, QueuesAndReadsInTheTextOrder)
{
    CalcFixture f;
    ASSERT_EQ(f.Compile(GetParam().lines), 0);
    ASSERT_EQ(f.Evaluate(), 0);
    EXPECT_EQ(DigitalRequests(f.calc), GetParam().requests);
    EXPECT_EQ(f.calc.GetVariable("X"), GetParam().x);
    EXPECT_EQ(f.calc.GetVariable("S"), GetParam().s);
}

INSTANTIATE_TEST_SUITE_P(Cases, CallOrder,
    ::testing::Values(
        OrderCase { "LaterSetFirst", { "X=SETDO(1,1,1)+SETDO(1,1,0)", "S=GETDO(1,1)" }, { { "1:001", 1 } }, 0, 1 },
        OrderCase { "LaterSetFirstThenBack", { "X=SETDO(1,1,0)+SETDO(1,1,1)", "S=GETDO(1,1)" },
            { { "1:001", 1 }, { "1:001", 0 } }, 0, 0 },
        OrderCase { "GetAfterASetReadsTheStateBefore", { "X=SETDO(0,5,1)+GETDO(0,5)", "S=GETDO(0,5)" },
            { { "0:005", 1 } }, 0, 1 },
        OrderCase { "GetBeforeASetReadsTheStateAfter", { "X=GETDO(0,5)+SETDO(0,5,1)" }, { { "0:005", 1 } }, 1, 0 },
        OrderCase { "ArgumentsBeforeTheirCall", { "X=SETDO(0,6,GETDO(0,5)+1)+SETDO(0,5,1)" },
            { { "0:005", 1 }, { "0:006", 2 } }, 0, 0 },
        OrderCase { "ArgumentsLastFirst", { "X=IFELSE(GETDO(0,5),SETDO(0,6,1),SETDO(0,7,1))+GETDO(0,7)" },
            { { "0:007", 1 }, { "0:006", 1 } }, 0, 0 },
        OrderCase { "EveryScanOutputs", { "X=DTOUT(1,1)+DTOUT(2,2)*3" }, { { "0:02", 2 }, { "0:01", 1 } }, 0, 0 },
        OrderCase { "ByTheTextRules", { "X=SETDO(1,1,1)+SETDO(1,1,0))", "S=GETDO(1,1)" }, { { "1:001", 1 } }, 0, 1 }),
    calc_fixture::kCaseName);

TEST(CCalcOutputs, ControllerTextsQueueOnceUntilTheyChange)
{
    CalcFixture f;
    ASSERT_EQ(f.Compile({ "WORDWRITE(1,\"D100\",1,255)", "BITWRITE(1,\"M10\",1,0,1)", "FLOATWRITE(2,\"D200\",V)",
                  "LONGWORDWRITE(2,\"D300\",70000)", "WORDWRITE(1,\"D5\")", "WORDWRITE(1,\"W1A0\",16,65535)" }),
        0);
    f.calc.SetVariable("V", 1.0);
    ASSERT_EQ(f.Evaluate(), 0);
    EXPECT_EQ(DigitalRequests(f.calc),
        (Requests { { "WW,D00100,1,255", 0 }, { "BW,M00010,101", 0 }, { "FW,D00200,3F800000", 0 },
            { "LW,D00300,00011170", 0 }, { "WW,W001A0,16,65535", 0 } }));
    ASSERT_EQ(f.Evaluate(), 0);
    EXPECT_EQ(DigitalRequests(f.calc), Requests {});
    f.calc.SetVariable("V", 2.0);
    ASSERT_EQ(f.Evaluate(), 0);
    EXPECT_EQ(DigitalRequests(f.calc), (Requests { { "FW,D00200,40000000", 0 } }));
}

// A word write with a value no word can hold is refused whole, never
// wrapped into another value; the writes around it still queue.
TEST(CCalcOutputs, AWordWriteOutsideSixteenBitsIsRefusedAndTheOthersQueue)
{
    CalcFixture f;
    ASSERT_EQ(f.Compile({ "WORDWRITE(1,\"D210\",70000)", "WORDWRITE(1,\"D211\",1,-40000)",
                  "WORDWRITE(1,\"D212\",0,65535)" }),
        0);
    ASSERT_EQ(f.Evaluate(), 0);
    EXPECT_EQ(DigitalRequests(f.calc), (Requests { { "WW,D00212,0,65535", 0 } }));
}

TEST(CCalcOutputs, DtoutQueuesEveryScan)
{
    CalcFixture f;
    ASSERT_EQ(f.Compile({ "DTOUT(C03,5)", "DTOUT(99,-4)" }), 0);
    for (int scan = 0; scan < 2; ++scan) {
        ASSERT_EQ(f.Evaluate(), 0);
        EXPECT_EQ(DigitalRequests(f.calc), (Requests { { "0:03", 5 }, { "0:60", 0 } }));
    }
}

TEST(CCalcOutputs, AnalogueOutputsQueueWhenTheRequestDiffers)
{
    CalcFixture f;
    ASSERT_EQ(f.Compile({ "SETAO(2,7,V)", "A=GETAO(2,7)", "SETAO(2,61,1)" }), 0);
    f.calc.SetVariable("V", 1.5);
    f.calc.SetUnitValue(2, 7, 4.25);
    ASSERT_EQ(f.Evaluate(), 0);
    std::vector<CALC_AO_REQUEST> requests;
    ASSERT_TRUE(f.calc.TakeAoRequests(requests));
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].unit, 2);
    EXPECT_EQ(requests[0].point, 7);
    EXPECT_EQ(requests[0].value, 1.5);
    EXPECT_EQ(f.calc.GetVariable("A"), 4.25);
    ASSERT_EQ(f.Evaluate(), 0);
    EXPECT_FALSE(f.calc.TakeAoRequests(requests));
}

class MainWindow : public win::CWnd {
public:
    std::vector<std::pair<UINT, std::pair<WPARAM, std::string>>> received;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message >= 0x8000 && message < 0x8020) {
            const std::string text = message == CCalc::kSetChannelUnitMessage
                ? std::string(reinterpret_cast<const char*>(lParam))
                : std::to_string(lParam);
            received.push_back({ message, { wParam, text } });
        }
        return win::CWnd::WindowProc(message, wParam, lParam);
    }
};

TEST(CCalcOutputs, MessagesGoToTheMainWindowWhenTheWindowFieldIsSet)
{
    win::CWinApp app("calc");
    MainWindow window;
    ASSERT_TRUE(window.Create("main", WS_OVERLAPPEDWINDOW, RECT { 0, 0, 100, 100 }, nullptr));
    app.m_pMainWnd = &window;
    CalcFixture f;
    const std::vector<std::string> lines { "SETUNITSTR(2,\"kPa\")", "SETINTERVAL(1,5000)", "SAVESTART()", "SAVESTOP()",
        "SAMPLINGSTOP()" };
    ASSERT_EQ(f.calc.Compile(lines, calc_fixture::kMeasured, nullptr, &f.store, nullptr, 0), 0);
    ASSERT_EQ(f.Evaluate(), 0);
    win::ProcessPendingMessages();
    EXPECT_TRUE(window.received.empty()) << "no window given to the compile";

    ASSERT_EQ(f.calc.Compile(lines, calc_fixture::kMeasured, nullptr, &f.store, window.GetSafeHwnd(), 0), 0);
    ASSERT_EQ(f.Evaluate(), 0);
    EXPECT_EQ(window.received.size(), 4u) << "the stop is posted";
    win::ProcessPendingMessages();
    using Message = std::pair<UINT, std::pair<WPARAM, std::string>>;
    EXPECT_EQ(window.received,
        (std::vector<Message> { { 0x800D, { 1, "kPa" } }, { 0x800A, { 1, "5000" } }, { 0x800C, { 0, "0" } },
            { 0x800B, { 0, "0" } }, { 0x8017, { 0, "0" } } }));

    window.received.clear();
    ASSERT_EQ(f.Evaluate(TRUE), 0);
    win::ProcessPendingMessages();
    EXPECT_EQ(window.received.size(), 4u) << "without branching no unit text is sent";
    app.m_pMainWnd = nullptr;
}

} // namespace
