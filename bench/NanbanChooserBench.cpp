// Opening the Nanban card chooser from its shipped layout (the group's
// marks, the sort, the paged list) over a role of 5,000 cards, timed in
// turns with opening it over 500: the goal is at most 1.2 times, since the
// sort runs once when the chooser loads and only the visible rows are
// built. A group of fifteen is held in both, so the member marks and the
// group-first order see real members.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "InterleavedRatio.h"
#include "View/Nanban/NanbanCardChooseLayer.h"
#include "engine/core/AutoreleasePool.h"
#include "engine/core/Log.h"
#include "engine/core/Text.h"
#include "engine/layout/LayoutReader.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneRunner.h"
#include "models/Card.h"
#include "models/CardData.h"
#include "models/MainGameModel.h"
#include "models/Nanban/NanbanCardGroup.h"
#include "models/NanbanModel.h"
#include "models/Player.h"
#include "support/Harness.h"
#include "support/Layouts.h"
#include "support/Png.h"
#include "support/game/GameTestEnv.h"

namespace {

constexpr int kLargeRole = 5000;
constexpr int kSmallRole = 500;
constexpr int kGroupCards = 15;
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
        player = Player::create();
        MainGameModel::sharedMainGameModel()->setPlayer(player.get());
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
            data->setCardId(1000 + (i * 7919) % 2000);
            data->setStar(3 + i % 3);
            data->setSuit(1 + i % 4);
            data->setFace(1 + i % 13);
            data->setCardRes(1 + i % kHeadPictures);
            Card* card = Card::create();
            card->setCardId(data->getCardId());
            card->setCardData(data);
            card->setPlayerCardId(eng::Text::create("pc-" + std::to_string(i)));
            card->setLevel(10);
            cards->push(card);
        }
        return cards;
    }
    /// The group: fifteen cards spread over the role.
    static void holdGroup(eng::List* cards)
    {
        NanbanCardGroup* group = NanbanModel::sharedNanbanModel()->getNanbanCardGroup();
        group->getCardList()->clear();
        const std::size_t step = cards->size() / kGroupCards;
        for (int k = 0; k < kGroupCards; ++k) group->getCardList()->push(cards->at(static_cast<std::size_t>(k) * step));
        group->setTotalCount(kGroupCards);
    }
    /// Reads the chooser over `cards` and takes it off the scene again.
    bool open(eng::List* cards)
    {
        player->setCardList(cards);
        holdGroup(cards);
        auto* chooser = eng::LayoutReader().readAs<NanbanCardChooseLayer>("nanbanCardChooseLayer.ccbi");
        if (chooser == nullptr) return false;
        scene->add(chooser);
        const bool full = chooser->getTempCardList()->size() == cards->size() &&
                          chooser->getChosenList()->size() == static_cast<std::size_t>(kGroupCards) &&
                          chooser->isGroupMember(static_cast<Card*>(chooser->getTempCardList()->front()));
        chooser->detach();
        return full;
    }

    eng::test::Harness h;
    eng::test::GameTestEnv env;
    eng::test::LayoutFolder art;
    eng::Ref<eng::Scene> scene;
    eng::Ref<Player> player;
    std::vector<eng::Ref<CardData>> rows;
    eng::Ref<eng::List> small;
    eng::Ref<eng::List> large;
};

Roles& roles()
{
    static Roles instance;
    return instance;
}

void BM_OpenNanbanChooser(benchmark::State& state)
{
    Roles& r = roles();
    bool opened = true;
    bench::runInterleaved(
        state, "cards500", [] { eng::AutoreleasePool::shared().drain(); },
        [&] { opened = r.open(r.large.get()) && opened; }, [&] { opened = r.open(r.small.get()) && opened; });
    if (!opened) state.SkipWithError("nanbanCardChooseLayer.ccbi did not open over every card with the group first");
    state.counters["cards"] = kLargeRole;
}

}  // namespace

BENCHMARK(BM_OpenNanbanChooser)->Unit(benchmark::kMillisecond)->UseManualTime()->MinTime(1.0)->Repetitions(5);
