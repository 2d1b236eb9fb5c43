#include "acquisition/files/CCatalogueRequestHandler.h"
#include "acquisition/files/CZmdTbl2CltReqCmd.h"
#include "acquisition/files/CZmdTbl2CltReqThread.h"
#include "acquisition/record/CAcquisitionClock.h"
#include "acquisition/record/OwningBuffer.h"
#include "core/OperationLog.h"
#include "win/io/FileSystem.h"
#include "win/ipc/MessagePort.h"
#include "win/ipc/RemoteMessages.h"

#include "CatalogueFolder.h"
#include "support/LogText.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <condition_variable>
#include <climits>
#include <cstring>
#include <memory>
#include <mutex>
#include <optional>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>
#include <vector>

using catalogue_fixture::CatalogueFolder;
using catalogue_fixture::kMay1Noon;
using datafile_fixture::Bytes;

namespace {

class SteppedClock : public CAcquisitionClock {
public:
    SteppedClock() { CAcquisitionClock::Install(this); }
    ~SteppedClock() override { CAcquisitionClock::Install(nullptr); }
    INT64 NowMilliseconds() override { return seconds * 1000; }

    INT64 seconds = kMay1Noon;
};

std::string RequestPackedBytes(const CZmdTbl2CltReqCmd& command)
{
    int length = -1;
    const OwningBuffer block(command.Pack(length));
    return block.GetHeldPointer()
        ? std::string(reinterpret_cast<const char*>(block.GetHeldPointer()), static_cast<std::size_t>(length))
        : "no block";
}

CZmdTbl2CltReqCmd Fetch(const CZmdTbl2CltReqCmd& queued, int first, int count, int remove = 0)
{
    CZmdTbl2CltReqCmd command;
    command.RequestId = queued.RequestId;
    command.FirstIndex = first;
    command.EntryCount = count;
    command.RemoveAfterFetch = static_cast<std::int16_t>(remove);
    return command;
}

std::string Envelope(std::int32_t command, const std::string& data, std::int32_t length)
{
    return Bytes().I32(command).I32(length).Text(data).data;
}

std::string Envelope(std::int32_t command, const std::string& data)
{
    return Envelope(command, data, static_cast<std::int32_t>(data.size()));
}

std::string FolderRequest(const std::string& folder)
{
    CZmdTbl2CltReqCmd command;
    command.RequestFolder = folder;
    return RequestPackedBytes(command);
}

// Two data files, one with a related file.
class CatalogueRequestTest : public ::testing::Test {
protected:
    CatalogueRequestTest()
    {
        data.WriteSbd("run.SBD");
        data.Write("run.ALM", "alarms");
        data.WriteSbd(
            "second.SBD", catalogue_fixture::SbdContent().WithSettings(catalogue_fixture::ConditionSettings("Two")));
    }

    CZmdTbl2CltReqCmd Queue(const std::string& folder)
    {
        CZmdTbl2CltReqCmd command;
        command.RequestFolder = folder;
        command.RequestState = 7;
        EXPECT_EQ(worker.AddRequest(command), 1);
        return command;
    }

    int EntryCount(const CZmdTbl2CltReqCmd& queued)
    {
        CZmdTbl2CltReqCmd query;
        query.RequestId = queued.RequestId;
        return worker.GetRequestState(query) ? query.EntryCount : -1;
    }

    CatalogueFolder data;
    CZmdTbl2Proc source;
    CZmdTbl2CltReqThread worker;
};

} // namespace

TEST(CatalogueRequestRecord, PacksAtTheOffsetsOfItsLayoutAndRefusesShortBlocks)
{
    CZmdTbl2CltReqCmd command;
    ASSERT_TRUE(win::UuidCreate(&command.RequestId));
    command.RequestTime = kMay1Noon;
    command.RequestState = 2;
    command.RequestFolder = "/計測";
    command.FirstIndex = 3;
    command.EntryCount = 4;
    command.RemoveAfterFetch = 1;

    std::string id(16, '\0');
    std::memcpy(id.data(), &command.RequestId, 16);
    EXPECT_EQ((command.RequestId.Data3 & 0xF000), 0x4000) << "a random identifier";
    const std::string expected
        = Bytes().Text(id).Put<std::int64_t>(kMay1Noon).I32(2).I32(5).Text("/計測").I32(3).I32(4).I16(1).data;
    EXPECT_EQ(command.GetPackedSize(), 42 + 5);
    EXPECT_EQ(RequestPackedBytes(command), expected);

    CZmdTbl2CltReqCmd read;
    ASSERT_TRUE(read.Unpack(reinterpret_cast<const BYTE*>(expected.data()), static_cast<int>(expected.size())));
    EXPECT_EQ(RequestPackedBytes(read), expected);
    for (std::size_t length = 0; length < expected.size(); ++length)
        EXPECT_FALSE(read.Unpack(reinterpret_cast<const BYTE*>(expected.data()), static_cast<int>(length))) << length;

    read.Clear();
    EXPECT_EQ(RequestPackedBytes(read), std::string(16 + 8 + 4 + 4 + 4 + 4 + 2, '\0'));
}

TEST_F(CatalogueRequestTest, QueuedRequestsAreBuiltByThePassAndFetchedInRanges)
{
    SteppedClock clock;
    const CZmdTbl2CltReqCmd first = Queue(data.folder);
    const CZmdTbl2CltReqCmd second = Queue(data.folder);
    EXPECT_FALSE(IsEqualGUID(first.RequestId, GUID_NULL));
    EXPECT_FALSE(IsEqualGUID(first.RequestId, second.RequestId));
    EXPECT_EQ(first.RequestTime, kMay1Noon);
    EXPECT_EQ(first.RequestState, CZmdTbl2CltReqCmd::kQueued);

    CZmdTbl2CltReqCmd query;
    query.RequestId = first.RequestId;
    ASSERT_EQ(worker.GetRequestState(query), 1);
    EXPECT_EQ(query.RequestState, CZmdTbl2CltReqCmd::kQueued);
    EXPECT_EQ(query.RequestFolder, data.folder);
    EXPECT_EQ(query.EntryCount, 0);
    std::vector<CZmdTbl2Data> entries;
    EXPECT_EQ(worker.GetRequestResults(Fetch(first, 0, 1), entries), 0) << "nothing before it is built";

    worker.ProcessRequests();
    ASSERT_EQ(worker.GetRequestState(query), 1);
    EXPECT_EQ(query.RequestState, CZmdTbl2CltReqCmd::kDone);
    EXPECT_EQ(query.EntryCount, 2);
    EXPECT_EQ(EntryCount(second), 2) << "two requests, two builds";
    EXPECT_TRUE(win::FileExists(data.PathOf("SbdTbl.dat")));

    ASSERT_EQ(worker.GetRequestResults(Fetch(first, 0, 2), entries), 1);
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0].GetFileNameText(), "run.SBD");
    ASSERT_EQ(entries[0].RelationFiles.size(), 1u);
    EXPECT_EQ(entries[0].RelationFiles[0].GetFileNameText(), "run.ALM");
    EXPECT_EQ(entries[1].Condition, "Two");

    entries.clear();
    const CZmdTbl2CltReqCmd outside[]
        = { Fetch(first, 1, 2, 1), Fetch(first, 2, 1, 1), Fetch(first, 0, 0, 1), Fetch(first, -1, 2, 1) };
    for (const CZmdTbl2CltReqCmd& range : outside)
        EXPECT_EQ(worker.GetRequestResults(range, entries), 0) << range.FirstIndex << "+" << range.EntryCount;
    EXPECT_EQ(worker.GetRequestResults(Fetch(first, 0, 2, 1), entries, 100), 0) << "an answer too large to send";
    EXPECT_TRUE(entries.empty());
    EXPECT_EQ(EntryCount(first), 2) << "ranges that give nothing keep the request";

    ASSERT_EQ(worker.GetRequestResults(Fetch(first, 1, 1, 1), entries), 1);
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].Condition, "Two");
    EXPECT_EQ(EntryCount(first), -1) << "removed after the fetch";
    EXPECT_EQ(worker.GetRequestResults(Fetch(first, 0, 1), entries), 0);
    EXPECT_EQ(EntryCount(second), 2);
}

namespace {

std::size_t CountInLog(const std::string& text)
{
    const std::string log = datafile_fixture::ReadFileBytes(zmotest::TestFolder() + "/Log.txt");
    std::size_t count = 0;
    for (std::size_t at = log.find(text); at != std::string::npos; at = log.find(text, at + 1))
        ++count;
    return count;
}

std::size_t HeldAmong(CZmdTbl2CltReqThread& worker, const std::vector<GUID>& ids)
{
    std::size_t held = 0;
    for (const GUID& id : ids) {
        CZmdTbl2CltReqCmd query;
        query.RequestId = id;
        held += static_cast<std::size_t>(worker.GetRequestState(query));
    }
    return held;
}

std::size_t ResultBytesOf(const std::vector<CZmdTbl2Data>& entries)
{
    std::size_t size = 4;
    for (const CZmdTbl2Data& entry : entries)
        size += static_cast<std::size_t>(entry.GetPackedSize());
    return size;
}

} // namespace

TEST_F(CatalogueRequestTest, RequestsAreForgottenOnceTheirLifetimeHasPassedBuiltOrNot)
{
    constexpr INT64 lifetime = CZmdTbl2CltReqThread::kResultLifetimeSeconds;
    zmotest::OwnLogFile log;
    SteppedClock clock;
    const CZmdTbl2CltReqCmd done = Queue(data.folder);
    worker.ProcessRequests();
    const CZmdTbl2CltReqCmd queued = Queue(data.folder);

    clock.seconds = kMay1Noon + lifetime;
    worker.RemoveExpiredRequests();
    EXPECT_EQ(EntryCount(done), 2);
    EXPECT_EQ(EntryCount(queued), 0);
    clock.seconds = kMay1Noon + lifetime + 1;
    worker.RemoveExpiredRequests();
    EXPECT_EQ(EntryCount(done), -1);
    EXPECT_EQ(EntryCount(queued), -1) << "a request nobody built expires like a built one";
    EXPECT_EQ(CountInLog("作成されないまま期限を過ぎたカタログ要求を破棄しました"), 1u);

    clock.seconds = kMay1Noon + 3 * lifetime;
    const CZmdTbl2CltReqCmd future = Queue(data.folder);
    clock.seconds = kMay1Noon + lifetime + 1;
    worker.ProcessRequests();
    EXPECT_EQ(EntryCount(future), 2) << "a clock set back expires nothing";
}

// No server program beside the measurement: no worker ever builds, and the requests a client keeps sending must
// not take the list's places until a restart.
TEST_F(CatalogueRequestTest, WithoutAWorkerUnbuiltRequestsGiveUpTheirPlacesOnceTheyExpire)
{
    zmotest::OwnLogFile log;
    SteppedClock clock;
    for (std::size_t i = 0; i < CZmdTbl2CltReqThread::kMaxRequests; ++i)
        Queue(data.folder);
    CZmdTbl2CltReqCmd refused;
    refused.RequestFolder = data.folder;
    EXPECT_EQ(worker.AddRequest(refused), 0) << "full, and nothing of it is done";

    clock.seconds += CZmdTbl2CltReqThread::kResultLifetimeSeconds + 1;
    const CZmdTbl2CltReqCmd taken = Queue(data.folder);
    EXPECT_EQ(EntryCount(taken), 0) << "queued in an emptied list";
    for (std::size_t i = 1; i < CZmdTbl2CltReqThread::kMaxRequests; ++i)
        Queue(data.folder);
    EXPECT_EQ(worker.AddRequest(refused), 0) << "the bound holds for the new ones";
    EXPECT_EQ(CountInLog("作成されないまま期限を過ぎたカタログ要求を破棄しました"), 1u) << "logged once, not per request";
}

// A sender that queues without end and never fetches: the worker holds the
// newest results that fit its bound, the oldest go first, the drops are logged
// once for the burst, and a client asking meanwhile gets its whole result.
TEST_F(CatalogueRequestTest, AFloodOfUnfetchedResultsStaysWithinTheBoundAndAClientStillGetsItsResult)
{
    SteppedClock clock;
    zmotest::OwnLogFile log;
    const CZmdTbl2CltReqCmd sample = Queue(data.folder);
    worker.ProcessRequests();
    std::vector<CZmdTbl2Data> entries;
    ASSERT_EQ(worker.GetRequestResults(Fetch(sample, 0, 2), entries), 1);
    constexpr std::size_t kHeld = 3;
    CZmdTbl2CltReqThread bounded(kHeld * ResultBytesOf(entries));

    std::vector<GUID> flood;
    for (int pass = 0; pass < 40; ++pass) {
        for (int i = 0; i < 5; ++i) {
            CZmdTbl2CltReqCmd command;
            command.RequestFolder = data.folder;
            ASSERT_EQ(bounded.AddRequest(command), 1);
            flood.push_back(command.RequestId);
        }
        bounded.ProcessRequests();
        ASSERT_EQ(HeldAmong(bounded, flood), std::min(flood.size(), kHeld)) << "pass " << pass;
    }
    EXPECT_EQ(HeldAmong(bounded, { flood.end() - kHeld, flood.end() }), kHeld) << "the newest are kept";

    CZmdTbl2CltReqCmd client;
    client.RequestFolder = data.folder;
    ASSERT_EQ(bounded.AddRequest(client), 1);
    bounded.ProcessRequests();
    CZmdTbl2CltReqCmd state;
    state.RequestId = client.RequestId;
    ASSERT_EQ(bounded.GetRequestState(state), 1);
    EXPECT_EQ(state.RequestState, CZmdTbl2CltReqCmd::kDone);
    ASSERT_EQ(state.EntryCount, 2);
    entries.clear();
    ASSERT_EQ(bounded.GetRequestResults(Fetch(client, 0, 2, 1), entries), 1);
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0].GetFileNameText(), "run.SBD");
    EXPECT_EQ(HeldAmong(bounded, flood), kHeld - 1) << "the client's result took the place of the oldest";

    EXPECT_EQ(CountInLog("取得されていないカタログ要求の結果を破棄しました"), 1u) << "one line for the burst";
    EXPECT_EQ(CountInLog("件破棄しました"), 0u) << "the burst goes on while every pass drops";
    bounded.ProcessRequests();
    EXPECT_EQ(CountInLog("取得されていないカタログ要求の結果を 198 件破棄しました"), 1u);
}

TEST_F(CatalogueRequestTest, AListFullOfDoneRequestsMakesRoomForANewOneByDroppingTheOldest)
{
    SteppedClock clock;
    zmotest::OwnLogFile log;
    std::vector<GUID> done;
    for (std::size_t i = 0; i < CZmdTbl2CltReqThread::kMaxRequests; ++i)
        done.push_back(Queue(data.folder + "/missing").RequestId);
    worker.ProcessRequests();

    const CZmdTbl2CltReqCmd client = Queue(data.folder);
    EXPECT_EQ(HeldAmong(worker, { done.front() }), 0u);
    EXPECT_EQ(HeldAmong(worker, done), CZmdTbl2CltReqThread::kMaxRequests - 1);
    worker.ProcessRequests();
    EXPECT_EQ(EntryCount(client), 2);
    EXPECT_EQ(CountInLog("取得されていないカタログ要求の結果を破棄しました"), 1u);
}

TEST_F(CatalogueRequestTest, FoldersWithoutDataFilesOrRelativeFoldersGiveNoEntries)
{
    CatalogueFolder empty("empty");
    empty.Write("SbdTbl.dat", "[1.Info]\r\nVersion=2.0\r\nFileNum=0\r\n");
    const CZmdTbl2CltReqCmd emptyRequest = Queue(empty.folder);
    const CZmdTbl2CltReqCmd relative = Queue("data");
    worker.ProcessRequests();
    EXPECT_EQ(EntryCount(emptyRequest), 0);
    EXPECT_FALSE(win::FileExists(empty.PathOf("SbdTbl.dat"))) << "the stale catalogue is deleted";
    CZmdTbl2CltReqCmd query;
    query.RequestId = relative.RequestId;
    ASSERT_EQ(worker.GetRequestState(query), 1);
    EXPECT_EQ(query.RequestState, CZmdTbl2CltReqCmd::kDone);
    EXPECT_EQ(query.EntryCount, 0);
}

TEST_F(CatalogueRequestTest, RequestsNeverWriteOrListThroughLinks)
{
    CatalogueFolder outside("outside");
    outside.Write("kept.txt", "untouched");
    outside.WriteSbd("elsewhere.SBD");
    ASSERT_EQ(0, symlink(outside.PathOf("elsewhere.SBD").c_str(), data.PathOf("linked.SBD").c_str()));
    ASSERT_EQ(0, symlink(outside.PathOf("kept.txt").c_str(), data.PathOf("SbdTbl.dat").c_str()));
    CatalogueFolder linkedFolder("linked-folder");
    ASSERT_EQ(0, rmdir(linkedFolder.folder.c_str()));
    ASSERT_EQ(0, symlink(data.folder.c_str(), linkedFolder.folder.c_str()));

    const CZmdTbl2CltReqCmd linkedCatalogue = Queue(data.folder);
    const CZmdTbl2CltReqCmd parentStep = Queue(outside.folder + "/../" + "data");
    const CZmdTbl2CltReqCmd throughLink = Queue(linkedFolder.folder);
    worker.ProcessRequests();

    EXPECT_EQ(EntryCount(linkedCatalogue), 2) << "the linked data file is not listed";
    EXPECT_EQ(datafile_fixture::ReadFileBytes(outside.PathOf("kept.txt")), "untouched") << "no save through the link";
    EXPECT_TRUE(win::IsSymbolicLink(data.PathOf("SbdTbl.dat")));
    EXPECT_EQ(EntryCount(parentStep), 0);
    EXPECT_EQ(EntryCount(throughLink), 0);
    EXPECT_FALSE(win::FileExists(outside.PathOf("SbdTbl.dat")));
}

// Puts a link in place of the catalogue once the worker has looked at it,
// as another program racing the build would.
class LinkSwappingProcessor : public CZmdTbl2Proc {
public:
    static inline std::string linkTarget;

    void BuildCatalogue(
        const std::string& folder, EntryList& list, const EntryList& previous, CancelFlag cancel) override
    {
        const std::string catalogue = folder + "/SbdTbl.dat";
        unlink(catalogue.c_str());
        EXPECT_EQ(0, symlink(linkTarget.c_str(), catalogue.c_str()));
        CZmdTbl2Proc::BuildCatalogue(folder, list, previous, cancel);
    }
};

TEST_F(CatalogueRequestTest, ALinkSwappedInDuringTheBuildIsReplacedNotWrittenThrough)
{
    CatalogueFolder outside("outside");
    outside.Write("kept.txt", "untouched");
    LinkSwappingProcessor::linkTarget = outside.PathOf("kept.txt");
    SetCatalogueProcessorFactory([]() -> CZmdTbl2Proc* { return new LinkSwappingProcessor; });
    CZmdTbl2CltReqThread racedWorker;
    SetCatalogueProcessorFactory(nullptr);
    data.Write("SbdTbl.dat", "[1.Info]\r\nVersion=2.0\r\nFileNum=0\r\n");

    CZmdTbl2CltReqCmd command;
    command.RequestFolder = data.folder;
    ASSERT_EQ(racedWorker.AddRequest(command), 1);
    racedWorker.ProcessRequests();

    EXPECT_EQ(datafile_fixture::ReadFileBytes(outside.PathOf("kept.txt")), "untouched");
    EXPECT_FALSE(win::IsSymbolicLink(data.PathOf("SbdTbl.dat")));
    EXPECT_NE(datafile_fixture::ReadFileBytes(data.PathOf("SbdTbl.dat")).find("FilePath=run.SBD"), std::string::npos);
}

TEST_F(CatalogueRequestTest, OverlongFoldersAndAFullListAreRefusedAndEachRunOfRefusalsLoggedOnce)
{
    SteppedClock clock;
    const std::string missing = data.folder + "/missing";
    CZmdTbl2CltReqCmd overlong;
    overlong.RequestFolder = "/" + std::string(PATH_MAX - 1, 'a');
    EXPECT_EQ(worker.AddRequest(overlong), 0);
    EXPECT_TRUE(IsEqualGUID(overlong.RequestId, GUID_NULL));
    EXPECT_EQ(CountInLog("カタログ要求のフォルダ名が長すぎる"), 1u);
    Queue("/" + std::string(PATH_MAX - 2, 'a'));

    for (std::size_t i = 1; i < CZmdTbl2CltReqThread::kMaxRequests; ++i)
        Queue(missing);
    CZmdTbl2CltReqCmd refused;
    refused.RequestFolder = missing;
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(worker.AddRequest(refused), 0);
    EXPECT_EQ(CountInLog("カタログ要求が多すぎるため受け付けません"), 1u);

    worker.ProcessRequests();
    clock.seconds += CZmdTbl2CltReqThread::kResultLifetimeSeconds + 1;
    worker.RemoveExpiredRequests();
    Queue(missing);
    EXPECT_EQ(CountInLog("カタログ要求を 5 件受け付けませんでした"), 1u) << "the run's count, once it ends";
    EXPECT_EQ(CountInLog("件受け付けませんでした"), 1u) << "a run of one needs no count";
}

TEST_F(CatalogueRequestTest, HandlerAnswersEachCommandInTheSameEnvelope)
{
    CCatalogueRequestHandler handler(worker);
    std::optional<std::string> answer;
    const auto dispatch = [&](const std::string& block) {
        answer.reset();
        std::vector<BYTE> buffer(CCatalogueRequestHandler::kBlockSize);
        std::memcpy(buffer.data(), block.data(), block.size());
        return handler.DispatchRequest(buffer.data(), block.size(), [&](const BYTE* reply, std::size_t size) {
            answer = std::string(reinterpret_cast<const char*>(reply), size);
        });
    };

    ASSERT_TRUE(dispatch(Envelope(101, FolderRequest(data.folder))));
    ASSERT_TRUE(answer);
    ASSERT_EQ(answer->size(), 8 + 42 + data.folder.size());
    EXPECT_EQ(answer->substr(0, 8), Bytes().I32(101).I32(static_cast<int>(42 + data.folder.size())).data);
    CZmdTbl2CltReqCmd queued;
    ASSERT_TRUE(queued.Unpack(reinterpret_cast<const BYTE*>(answer->data()) + 8, static_cast<int>(answer->size() - 8)));
    EXPECT_EQ(queued.RequestState, CZmdTbl2CltReqCmd::kQueued);
    EXPECT_EQ(queued.RequestFolder, data.folder);
    worker.ProcessRequests();

    ASSERT_TRUE(dispatch(Envelope(102, RequestPackedBytes(queued))));
    CZmdTbl2CltReqCmd state;
    ASSERT_TRUE(state.Unpack(reinterpret_cast<const BYTE*>(answer->data()) + 8, static_cast<int>(answer->size() - 8)));
    EXPECT_EQ(state.RequestState, CZmdTbl2CltReqCmd::kDone);
    EXPECT_EQ(state.EntryCount, 2);

    ASSERT_TRUE(dispatch(Envelope(103, RequestPackedBytes(Fetch(queued, 1, 1)))));
    std::vector<CZmdTbl2Data> expected;
    ASSERT_EQ(worker.GetRequestResults(Fetch(queued, 1, 1), expected), 1);
    int length = 0;
    OwningBuffer entry(expected[0].Pack(length));
    EXPECT_EQ(*answer,
        Bytes().I32(103).I32(4 + length).I32(1).data
            + std::string(reinterpret_cast<const char*>(entry.GetHeldPointer()), static_cast<std::size_t>(length)));

    const std::string cleared = RequestPackedBytes(CZmdTbl2CltReqCmd());
    const std::string request = RequestPackedBytes(queued);
    struct Case {
        const char* what;
        std::string block;
        std::optional<std::string> answer;
    };
    const Case cases[] = {
        { "101 truncated", Envelope(101, request.substr(0, request.size() - 1)), Envelope(101, cleared) },
        { "102 longer than sent", Envelope(102, request, static_cast<int>(request.size()) + 1),
            Envelope(102, cleared) },
        { "102 negative length", Envelope(102, request, -1), Envelope(102, cleared) },
        { "102 without length", Bytes().I32(102).data, Envelope(102, cleared) },
        { "103 truncated", Envelope(103, request.substr(0, 30)), Envelope(103, std::string(4, '\0')) },
        { "104", Envelope(104, request), std::nullopt },
        { "three bytes", std::string("\x65\0\0", 3), std::nullopt },
    };
    for (const Case& c : cases) {
        EXPECT_EQ(dispatch(c.block), c.answer.has_value()) << c.what;
        EXPECT_EQ(answer, c.answer) << c.what;
    }
}

// A window of this process: a main frame answering catalogue requests, or a
// client collecting the answers that reach it.
class CatalogueWindow {
public:
    CatalogueWindow(const std::string& name, CZmdTbl2CltReqThread* worker)
    {
        if (worker)
            m_handler = std::make_unique<CCatalogueRequestHandler>(*worker);
        m_window = win::CMessagePort::Instance().RegisterWindow(
            name + std::to_string(getpid()), name, [this](UINT message, WPARAM wParam, LPARAM lParam) -> LRESULT {
                if (message != WM_COPYDATA)
                    return 0;
                const auto* block = reinterpret_cast<const COPYDATASTRUCT*>(lParam);
                const BOOL taken
                    = m_handler && m_handler->OnCopyData(m_window, win::RemoteWindow::FromWParam(wParam), block);
                std::lock_guard<std::mutex> guard(m_lock);
                m_received.push_back({ wParam, block->dwData,
                    std::string(static_cast<const char*>(block->lpData), block->cbData), taken });
                m_arrived.notify_all();
                return taken;
            });
    }
    ~CatalogueWindow() { win::CMessagePort::Instance().UnregisterWindow(m_window); }

    struct Received {
        WPARAM sender;
        std::uintptr_t tag;
        std::string block;
        BOOL taken;
    };

    win::RemoteWindow Handle() const { return m_window; }

    void Send(win::RemoteWindow target, const std::string& block, std::uintptr_t tag = 1) const
    {
        COPYDATASTRUCT copyData { tag, static_cast<DWORD>(block.size()), const_cast<char*>(block.data()) };
        win::SendMessage(target, WM_COPYDATA, m_window.ToWParam(), reinterpret_cast<LPARAM>(&copyData));
    }

    // Waits for the count-th arrival and gives it.
    std::optional<Received> Await(std::size_t count)
    {
        std::unique_lock<std::mutex> guard(m_lock);
        if (!m_arrived.wait_for(guard, std::chrono::seconds(20), [&] { return m_received.size() >= count; }))
            return std::nullopt;
        return m_received[count - 1];
    }

    std::size_t Count()
    {
        std::lock_guard<std::mutex> guard(m_lock);
        return m_received.size();
    }

private:
    std::unique_ptr<CCatalogueRequestHandler> m_handler;
    win::RemoteWindow m_window;
    std::mutex m_lock;
    std::condition_variable m_arrived;
    std::vector<Received> m_received;
};

CZmdTbl2CltReqCmd RecordOf(const std::string& answer)
{
    CZmdTbl2CltReqCmd record;
    if (answer.size() > 8)
        record.Unpack(reinterpret_cast<const BYTE*>(answer.data()) + 8, static_cast<int>(answer.size()) - 8);
    return record;
}

TEST_F(CatalogueRequestTest, ClientConversationThroughWindowMessagesWithTheRunningWorker)
{
    CZmdTbl2CltReqThread idle;
    EXPECT_FALSE(idle.Stop(-1)) << "nothing happens when it never ran";

    CatalogueWindow frame("ZmoTestCatalogueFrame", &worker);
    CatalogueWindow client("ZmoTestCatalogueClient", nullptr);
    ASSERT_TRUE(frame.Handle());
    ASSERT_TRUE(client.Handle());
    ASSERT_TRUE(worker.StartWorker(&source));

    std::size_t answers = 0;
    const auto send = [&](const std::string& block) {
        client.Send(frame.Handle(), block);
        const auto answer = client.Await(++answers);
        EXPECT_TRUE(answer);
        if (!answer)
            return std::make_pair(std::string(), CZmdTbl2CltReqCmd());
        EXPECT_EQ(answer->sender, frame.Handle().ToWParam());
        EXPECT_EQ(answer->tag, 0u);
        return std::make_pair(answer->block, RecordOf(answer->block));
    };

    const CZmdTbl2CltReqCmd queued = send(Envelope(101, FolderRequest(data.folder))).second;
    ASSERT_EQ(queued.RequestState, CZmdTbl2CltReqCmd::kQueued);
    CZmdTbl2CltReqCmd state;
    for (int attempt = 0; attempt < 250 && state.RequestState != CZmdTbl2CltReqCmd::kDone; ++attempt) {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        state = send(Envelope(102, RequestPackedBytes(Fetch(queued, 0, 0)))).second;
    }
    ASSERT_EQ(state.RequestState, CZmdTbl2CltReqCmd::kDone);
    ASSERT_EQ(state.EntryCount, 2);

    std::vector<std::string> fetched;
    for (int index = 0; index < state.EntryCount; ++index) {
        const std::string answer = send(Envelope(103, RequestPackedBytes(Fetch(queued, index, 1, index == 1)))).first;
        CZmdTbl2Data entry;
        ASSERT_GT(answer.size(), 12u);
        EXPECT_EQ(answer.substr(8, 4), Bytes().I32(1).data);
        ASSERT_TRUE(
            entry.Unpack(reinterpret_cast<const BYTE*>(answer.data()) + 12, static_cast<int>(answer.size()) - 12));
        fetched.push_back(entry.GetFileNameText());
    }
    EXPECT_EQ(fetched, (std::vector<std::string> { "run.SBD", "second.SBD" }));
    EXPECT_EQ(
        send(Envelope(102, RequestPackedBytes(Fetch(queued, 0, 0)))).second.RequestState, CZmdTbl2CltReqCmd::kCleared)
        << "forgotten after the last fetch: the identifier alone comes back as sent";

    EXPECT_TRUE(worker.Stop(-1));
    EXPECT_FALSE(worker.IsRunning());
}

// Answers go out one after another from one thread: once the client has its
// answer, every answer queued before it has been handled.
TEST_F(CatalogueRequestTest, AnAnswerIsNeverTakenForARequest)
{
    CatalogueWindow first("ZmoTestCatalogueFirst", &worker);
    CatalogueWindow second("ZmoTestCatalogueSecond", &worker);
    CatalogueWindow client("ZmoTestCatalogueAsker", nullptr);
    const std::string request = Envelope(102, RequestPackedBytes(CZmdTbl2CltReqCmd()));

    // Two main frames pointed at each other, and one pointed at itself.
    COPYDATASTRUCT copyData { 1, static_cast<DWORD>(request.size()), const_cast<char*>(request.data()) };
    win::SendMessage(first.Handle(), WM_COPYDATA, second.Handle().ToWParam(), reinterpret_cast<LPARAM>(&copyData));
    win::SendMessage(first.Handle(), WM_COPYDATA, first.Handle().ToWParam(), reinterpret_cast<LPARAM>(&copyData));
    client.Send(first.Handle(), request);
    const auto answer = client.Await(1);
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->block, request);

    ASSERT_EQ(second.Count(), 1u);
    const auto atSecond = second.Await(1);
    EXPECT_EQ(atSecond->tag, 0u);
    EXPECT_FALSE(atSecond->taken) << "an answer";
    ASSERT_EQ(first.Count(), 4u) << "three requests and its own answer, after its handler had returned";
    int requests = 0;
    for (std::size_t i = 1; i <= 4; ++i) {
        const auto arrival = first.Await(i);
        EXPECT_EQ(arrival->taken != FALSE, arrival->tag != 0) << i;
        requests += arrival->taken ? 1 : 0;
    }
    EXPECT_EQ(requests, 3);
    EXPECT_EQ(client.Count(), 1u);
}

TEST_F(CatalogueRequestTest, TheQueueHoldsAtMostItsBoundOfRequests)
{
    std::vector<GUID> queued;
    for (std::size_t i = 0; i < CZmdTbl2CltReqThread::kMaxRequests; ++i) {
        CZmdTbl2CltReqCmd command;
        ASSERT_EQ(worker.AddRequest(command), 1) << i;
        queued.push_back(command.RequestId);
    }
    CZmdTbl2CltReqCmd refused;
    EXPECT_EQ(worker.AddRequest(refused), 0);
    CZmdTbl2CltReqCmd query;
    query.RequestId = refused.RequestId;
    EXPECT_EQ(worker.GetRequestState(query), 0) << "not queued";
    for (const GUID& id : { queued.front(), queued.back() }) {
        CZmdTbl2CltReqCmd kept;
        kept.RequestId = id;
        EXPECT_EQ(worker.GetRequestState(kept), 1) << "the held requests stay";
        EXPECT_EQ(kept.RequestState, CZmdTbl2CltReqCmd::kQueued);
    }

    CCatalogueRequestHandler handler(worker);
    std::vector<BYTE> buffer(CCatalogueRequestHandler::kBlockSize);
    const std::string block = Envelope(101, FolderRequest(data.folder));
    std::memcpy(buffer.data(), block.data(), block.size());
    std::string answer;
    EXPECT_TRUE(handler.DispatchRequest(buffer.data(), block.size(),
        [&](const BYTE* reply, std::size_t size) { answer.assign(reinterpret_cast<const char*>(reply), size); }));
    EXPECT_EQ(answer, Envelope(101, RequestPackedBytes(CZmdTbl2CltReqCmd()))) << "a cleared record: not queued";
}
