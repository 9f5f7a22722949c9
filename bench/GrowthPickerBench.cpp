// Opening the evolve hero picker from its shipped layout (candidates by
// the hero rule, the star sort, the paged list) over a role of 5,000 cards,
// timed in turns with opening it over 500: the goal is at most 1.5 times,
// since only the visible pages build rows. Every card qualifies, so the
// rule and the sort see the whole list.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "InterleavedRatio.h"
#include "View/Evolve/EvolveCardLayer.h"
#include "engine/core/AutoreleasePool.h"
#include "engine/core/Log.h"
#include "engine/core/Text.h"
#include "engine/layout/LayoutReader.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneRunner.h"
#include "models/Card.h"
#include "models/CardData.h"
#include "models/UpgradeModel.h"
#include "support/Harness.h"
#include "support/Layouts.h"
#include "support/Png.h"
#include "support/game/GameTestEnv.h"

namespace {

constexpr int kLargeRole = 5000;
constexpr int kSmallRole = 500;
constexpr int kHeadPictures = 20;

struct Roles {
    Roles()
    {
        eng::Log::shared().setEcho(false);
        for (int res = 1; res <= kHeadPictures; ++res) {
            art.writeFile(std::to_string(res) + "_head.png", eng::test::pngBytes(40, 40));
        }
        scene = eng::Scene::create();
        eng::SceneRunner::shared().start(scene.get());
        h.step();
        small = role(kSmallRole);
        large = role(kLargeRole);
        eng::AutoreleasePool::shared().drain();
    }
    eng::Ref<eng::List> role(int count)
    {
        eng::List* cards = eng::List::create();
        for (int i = 0; i < count; ++i) {
            CardData* data = CardData::create();
            rows.emplace_back(data);
            data->setCardId(1000 + i % 2000);
            data->setStar(3 + i % 3);
            data->setSuit(1 + i % 4);
            data->setFace(1 + i % 13);
            data->setCardRes(1 + i % kHeadPictures);
            Card* card = Card::create();
            card->setCardId(data->getCardId());
            card->setCardData(data);
            card->setPlayerCardId(eng::Text::create("pc-" + std::to_string(i)));
            card->setLevel(10);
            card->setCreateTime(1700000000 + (i * 7919) % 100000);
            cards->push(card);
        }
        return cards;
    }
    /// Reads the picker over `cards` and takes it off the scene again.
    bool open(eng::List* cards)
    {
        UpgradeModel::sharedUpgradeModel()->setCardList(cards);
        auto* picker = eng::LayoutReader().readAs<EvolveCardLayer>("evolveCardLayer.ccbi");
        if (picker == nullptr) return false;
        scene->add(picker);
        const bool full = picker->getCards() != nullptr && picker->getCards()->size() == cards->size();
        picker->detach();
        return full;
    }

    eng::test::Harness h;
    eng::test::GameTestEnv env;
    eng::test::LayoutFolder art;
    eng::Ref<eng::Scene> scene;
    std::vector<eng::Ref<CardData>> rows;
    eng::Ref<eng::List> small;
    eng::Ref<eng::List> large;
};

Roles& roles()
{
    static Roles instance;
    return instance;
}

void BM_OpenHeroPicker(benchmark::State& state)
{
    Roles& r = roles();
    bool opened = true;
    bench::runInterleaved(
        state, "cards500", [] { eng::AutoreleasePool::shared().drain(); },
        [&] { opened = r.open(r.large.get()) && opened; }, [&] { opened = r.open(r.small.get()) && opened; });
    if (!opened) state.SkipWithError("evolveCardLayer.ccbi did not open over every card");
    state.counters["cards"] = kLargeRole;
}

}  // namespace

BENCHMARK(BM_OpenHeroPicker)->Unit(benchmark::kMillisecond)->UseManualTime()->MinTime(1.0)->Repetitions(5);
