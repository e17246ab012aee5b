// The desktop program. Until the game's own screens exist it plays a small demo
// scene that exercises the engine: coloured blocks that move, turn and fade.
#include <cstdio>

#include "engine/action.h"
#include "engine/app.h"
#include "engine/director.h"
#include "engine/log.h"
#include "engine/node.h"

namespace {

class DemoLayer : public engine::Layer {
public:
    static DemoLayer* create() { return engine::makeNode<DemoLayer>(); }
    bool init() override {
        using namespace engine;
        if (!Layer::init()) return false;
        addChild(LayerColor::create(Color4B(90, 170, 230, 255)), -1);
        const Color4B colours[] = {{240, 90, 80, 255}, {250, 200, 60, 255}, {110, 200, 110, 255}};
        for (int i = 0; i < 3; ++i) {
            auto* block = LayerColor::create(colours[i], 120, 120);
            block->setName("block" + std::to_string(i));
            block->setAnchorPoint({0.5f, 0.5f});
            block->setPosition(200.f + 280.f * i, 320.f);
            block->runAction(RepeatForever::create(Sequence::create(
                ease(Ease::SineInOut, MoveBy::create(1.0, Vec2(0, 120))), RotateBy::create(0.5, 90),
                ease(Ease::SineInOut, MoveBy::create(1.0, Vec2(0, -120))), FadeTo::create(0.3, 120),
                FadeTo::create(0.3, 255))));
            addChild(block);
        }
        return true;
    }
};

}  // namespace

int main(int argc, char** argv) {
    engine::AppOptions opts;
    std::string error;
    if (!engine::parseCommandLine(argc, argv, opts, error)) {
        fprintf(stderr, "%s\n%s", error.c_str(), engine::usageText(argv[0]).c_str());
        return 2;
    }
    if (opts.help) {
        fputs(engine::usageText(argv[0]).c_str(), stdout);
        return 0;
    }
    if (opts.headless && opts.script.empty() && opts.maxSeconds <= 0) opts.maxSeconds = 5;
    return engine::runApp(opts, [] {
        auto* scene = engine::Scene::create();
        scene->addChild(DemoLayer::create());
        WB_LOGI("main", "demo scene: three blocks that bounce, turn and fade");
        return scene;
    });
}
