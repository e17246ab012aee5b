// Store writes and the frame step of a large tree with running actions.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "engine/action.h"
#include "engine/director.h"
#include "engine/node.h"
#include "engine/store.h"
#include "harness.h"

using namespace engine;

namespace {

// mkdtemp writes the unique name over the six X's in place, so the string returned is the folder
// it created.
std::string tempDir() {
    std::string t = (std::filesystem::temp_directory_path() / "wbbench-XXXXXX").string();
    if (!mkdtemp(t.data())) abort();
    return t;
}

void StoreWrites(benchmark::State& state) {
    const std::string dir = tempDir();
    {
        // The inner block destroys the store before its folder is removed below.
        Store s(dir + "/bench.db");
        int i = 0;
        for (auto _ : state) {
            switch (i % 3) {
                // Reached at i = 0, 3, 6, 9, where i & 1 gives 0, 1, 0, 1, so every write changes
                // the stored value.
                case 0: s.setBool("touchState", i & 1); break;
                case 1: s.setInt("indi", i); break;
                default: s.setString("exitImagePath", "/data/promo/exit_" + std::to_string(i) + ".png");
            }
            ++i;
        }
        state.SetItemsProcessed(state.iterations());
    }
    std::filesystem::remove_all(dir);
}
BENCHMARK(StoreWrites);

// 10,000 nodes in 100 groups, each running a shake and a pulse, stepped one frame
// (1/30 s) at a time. Drawing is measured by the renderer's own benchmark.
void FrameStepTenThousandNodes(benchmark::State& state) {
    engine::testing::Harness h;
    // The harness would otherwise keep the trace's events in memory for the whole run.
    Trace::get().setKeepInMemory(false);
    Scene* scene = Scene::create();
    for (int g = 0; g < 100; ++g) {
        Node* group = Node::create();
        scene->addChild(group);
        // 99 children and their group make 100 nodes, times 100 groups. Only the children run
        // actions.
        for (int i = 0; i < 99; ++i) {
            Node* n = Node::create();
            n->setPosition(static_cast<float>(i * 9), static_cast<float>(g * 6));
            // The two moves cancel out, so a node is back in place every 0.5 s (15 frames) and
            // never drifts.
            n->runAction(RepeatForever::create(
                Sequence::create(MoveBy::create(0.25, Vec2(7, 0)), MoveBy::create(0.25, Vec2(-7, 0)))));
            n->runAction(RepeatForever::create(
                ease(Ease::BounceInOut, Sequence::create(ScaleTo::create(0.3, 1.2f), ScaleTo::create(0.3, 1.0f)))));
            group->addChild(n);
        }
    }
    h.run(scene);
    // A fixed step, so each iteration advances the game equally however long the last one took.
    for (auto _ : state) h.director().mainLoop(1.0 / 30);
    state.counters["nodes"] = 100 * 100;
    // One item is one frame, so items per second reads as frames per second.
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(FrameStepTenThousandNodes)->Unit(benchmark::kMillisecond);

// A tree of n nodes, each with a running action and a timer, taken down at once (a
// screen left). The cost should grow with n, not with n squared.
void TearDownTree(benchmark::State& state) {
    engine::testing::Harness h;
    Trace::get().setKeepInMemory(false);
    Scene* scene = Scene::create();
    h.run(scene);
    const int n = static_cast<int>(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        Node* root = Node::create();
        scene->addChild(root);
        for (int i = 0; i < n; ++i) {
            Node* c = Node::create();
            c->runAction(RepeatForever::create(MoveBy::create(0.5, Vec2(1, 0))));
            c->scheduleOnce([](float) {}, 5.0f, "later");
            root->addChild(c);
        }
        h.director().mainLoop(1.0 / 30);
        state.ResumeTiming();
        root->removeFromParent();
        h.director().mainLoop(1.0 / 30);
    }
    state.SetComplexityN(n);
}
BENCHMARK(TearDownTree)->Arg(1000)->Arg(10000)->Arg(30000)->Unit(benchmark::kMillisecond)->Complexity();

}  // namespace

BENCHMARK_MAIN();
