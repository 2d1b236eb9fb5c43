/*
 * Checks that destroying a graph, destroying its child windows and assigning another graph to it
 * each wait for a running rebuild. No real rebuild is started: a plain thread plays the worker
 * through the two atomics in Rebuild. The test raises Running, the operation raises Abort, the
 * thread then notes the entry and series counts and drops Running, and only after that may the
 * operation free anything.
 */
#include "objects/xy/CXyObject.h"

#include <gtest/gtest.h>

#include <functional>
#include <thread>
#include <utility>

namespace {

std::unique_ptr<CXyObject> NewGraph()
{
    auto graph = std::make_unique<CXyObject>();
    graph->SetTypeName("相関グラフ");
    return graph;
}

void AddEntries(CXyObject& graph, int count)
{
    for (int i = 0; i < count; ++i)
        graph.ScaleInfos.push_back(graph.NewScaleEntry());
}

} // namespace

// A stand-in worker holds the running flag; each operation that frees or replaces what a worker draws with
// must see the entries and renderers intact until the worker has let go.
TEST(CXyObjectRebuildWait, OperationsWaitForARunningRebuild)
{
    // The operations take the owning pointer by reference, because destruction empties it.
    const std::vector<std::pair<const char*, std::function<void(std::unique_ptr<CXyObject>&)>>> operations {
        { "destruction", [](std::unique_ptr<CXyObject>& graph) { graph.reset(); } },
        { "child windows", [](std::unique_ptr<CXyObject>& graph) { graph->DestroyChildWindows(); } },
        { "full copy", [](std::unique_ptr<CXyObject>& graph) { graph->Assign(*NewGraph()); } },
    };
    for (const auto& [name, operation] : operations) {
        auto graph = NewGraph();
        AddEntries(*graph, 2);
        graph->HistoryRenderer().Allocate(2);
        graph->Rebuild.Running.store(1);
        std::size_t entriesSeen = 0;
        int seriesSeen = 0;
        // The thread uses a plain pointer, as the operation may be changing the owner meanwhile.
        // It must not touch the graph after storing 0 in Running, which allows its destruction.
        CXyObject* watched = graph.get();
        std::thread worker([watched, &entriesSeen, &seriesSeen] {
            // Blocks while Abort is 0. An operation that never asks for an abort leaves the thread
            // here, so the test hangs in join instead of failing an expectation.
            watched->Rebuild.Abort.wait(0);
            entriesSeen = watched->ScaleInfos.size();
            seriesSeen = watched->HistoryRenderer().GetSeriesCount();
            watched->Rebuild.Running.store(0);
        });
        operation(graph);
        worker.join();
        EXPECT_EQ(2u, entriesSeen) << name;
        EXPECT_EQ(2, seriesSeen) << name;
        if (graph != nullptr) {
            EXPECT_EQ(0, graph->Rebuild.Abort.load()) << name << ": abort is cleared once the worker ended";
        }
    }
}
