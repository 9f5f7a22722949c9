// A frame of the technology information popup's visible page, from the
// shipped layout and the sample tables: a page carrying the most example
// cards a page can (three groups of five) against a page carrying none.
// Goal: the page with cards costs at most 1.3 times the one without (the
// counter "x_plain_page"), as the cards are flat pictures, not live widgets.
#include <benchmark/benchmark.h>

#include "InterleavedRatio.h"
#include "View/Technology/TechShowLayer.h"
#include "engine/core/Log.h"
#include "engine/core/Text.h"
#include "engine/layout/LayoutReader.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneRunner.h"
#include "models/ConfigDataModel.h"
#include "models/Technology/TechSkillData.h"
#include "models/Technology/Technology.h"
#include "models/TechnologyModel.h"
#include "support/ConfigTestData.h"
#include "support/Harness.h"
#include "support/game/GameTestEnv.h"

namespace {

constexpr int kTech = 1;
constexpr int kLevel = 3;

class Pages {
public:
    Pages()
    {
        eng::Log::shared().setEcho(false);
        ConfigDataModel* config = eng::test::loadSampleConfig();
        for (int bigType = 1; bigType <= TechShowLayer::kGroups; ++bigType) {
            config->getTechSkillData(eng::formatString("B%dK0", bigType))
                ->setCardIds(eng::Text::create("1001|1002|1003|1001|1002"));
        }
        Technology* tech = Technology::create();
        tech->setTechID(kTech);
        tech->setTechLV(kLevel);
        tech->setTechData(config->getTechMainData(kTech));
        TechnologyModel::sharedTechnologyModel()->setCurTech(tech);
        scene = eng::Scene::create();
        eng::SceneRunner::shared().start(scene.get());
        h.step();
        withCards = eng::LayoutReader().readAs<TechShowLayer>("techShowLayer.ccbi");
        plain = eng::LayoutReader().readAs<TechShowLayer>("techShowLayer.ccbi");
        for (TechShowLayer* page : {withCards, plain}) {
            scene->add(page);
            page->initWithKind(0);
        }
        withCards->showCards(0);
        // Every card has faded in.
        h.advance(1.0);
    }
    void show(TechShowLayer* page)
    {
        withCards->setVisible(page == withCards);
        plain->setVisible(page == plain);
    }
    std::size_t cardCount() const
    {
        std::size_t n = 0;
        for (eng::Node* holder : withCards->_example) n += holder != nullptr ? holder->children().size() : 0;
        return n;
    }

    eng::test::Harness h;
    eng::test::GameTestEnv env;
    eng::Ref<eng::Scene> scene;
    TechShowLayer* withCards = nullptr;
    TechShowLayer* plain = nullptr;
};

/// One frame with the page of 15 example cards shown, against one with the
/// page without cards.
void FrameOfAPageWithExampleCards(benchmark::State& state)
{
    Pages pages;
    if (pages.cardCount() != 15) {
        state.SkipWithError("the page does not carry 15 example cards");
        return;
    }
    bench::runInterleaved(
        state, "plain_page", [] {},
        [&] {
            pages.show(pages.withCards);
            pages.h.step();
        },
        [&] {
            pages.show(pages.plain);
            pages.h.step();
        });
}

BENCHMARK(FrameOfAPageWithExampleCards)->Unit(benchmark::kMicrosecond)->UseManualTime();

}  // namespace
