// A frame of the technology information popup (backdrop, hint, page dots,
// the visible page and the one beside it), from the shipped layout and the
// sample tables: a visible page carrying the most example cards a page can
// (three groups of five) against one carrying none.
// Goal: the page with cards costs at most 1.3 times the one without (the
// counter "x_plain_page"), as the cards are flat pictures, not live widgets.
#include <benchmark/benchmark.h>

#include "InterleavedRatio.h"
#include "View/Technology/TechShowLayer.h"
#include "View/Technology/TripleTechInfoLayer.h"
#include "engine/core/Log.h"
#include "engine/core/Text.h"
#include "engine/files/Files.h"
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
        // The load points the search paths at the archive; the layouts and art are read from the shipped folders.
        eng::Files::shared().setPaths(eng::test::GameTestEnv::resourcePaths());
        for (int bigType = 1; bigType <= TechShowLayer::kGroups; ++bigType) {
            TechSkillData* row = config->getTechSkillData(eng::formatString("B%dK0", bigType));
            if (row == nullptr) return;  // no sample tables: cardCount() tells
            row->setCardIds(eng::Text::create("1001|1002|1003|1001|1002"));
        }
        Technology* tech = Technology::create();
        tech->setTechID(kTech);
        tech->setTechLV(kLevel);
        tech->setTechData(config->getTechMainData(kTech));
        TechnologyModel::sharedTechnologyModel()->setCurTech(tech);
        scene = eng::Scene::create();
        eng::SceneRunner::shared().start(scene.get());
        h.step();
        // Two popups of the same technology, as the list opens them; one
        // with its visible page's cards taken off again.
        withCards = TripleTechInfoLayer::create();
        plain = TripleTechInfoLayer::create();
        scene->add(withCards);
        scene->add(plain);
        if (TechShowLayer* page = plain->pageAt(TripleTechInfoLayer::kShownTag)) page->hideCards();
        // Every card has faded in.
        h.advance(1.0);
    }
    void show(TripleTechInfoLayer* popup)
    {
        withCards->setVisible(popup == withCards);
        plain->setVisible(popup == plain);
    }
    std::size_t cardCount() const
    {
        TechShowLayer* page = withCards != nullptr ? withCards->pageAt(TripleTechInfoLayer::kShownTag) : nullptr;
        if (page == nullptr) return 0;
        std::size_t n = 0;
        for (eng::Node* holder : page->_example) n += holder != nullptr ? holder->children().size() : 0;
        return n;
    }

    eng::test::Harness h;
    eng::test::GameTestEnv env;
    eng::Ref<eng::Scene> scene;
    TripleTechInfoLayer* withCards = nullptr;
    TripleTechInfoLayer* plain = nullptr;
};

/// One frame of the popup whose page shows 15 example cards, against one
/// of the popup whose page shows none.
void FrameOfAPageWithExampleCards(benchmark::State& state)
{
    Pages pages;
    if (pages.cardCount() != 15) {
        state.SkipWithError("the page does not carry 15 example cards (sample tables or layout missing)");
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
