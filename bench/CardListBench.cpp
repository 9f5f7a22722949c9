// The card list answer (command 100) of a role with 5,000 cards, each with
// three skills and every fourth with a piece of equipment, handled by the
// session model over the full-size config set: the goal is at most a quarter
// of a 60 fps frame (4.17 ms). Each iteration also copies the body's bytes
// once, so the answer's cost comes out as a multiple of a memcpy of it.
//
// A card picker's paged list rebuilt after a filter change, from the shipped
// row layouts: at 5,000 cards it may cost at most 1.2 × what it costs at 500
// (only the three tables' 20 rows each are built), the two timed in turns
// within one run; and the whole change (filter, sort, rebuild) at 5,000
// cards stays under 10 % of a 60 fps frame (1.67 ms).
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "InterleavedRatio.h"
#include "View/Card/CardPickerLayer.h"
#include "View/Card/SelectDiyLayer.h"
#include "View/Card/SelectDiyLayerDelegate.h"
#include "View/Card/SelectUnitNode.h"
#include "engine/core/AutoreleasePool.h"
#include "engine/core/Log.h"
#include "engine/core/MainThread.h"
#include "engine/core/Notifications.h"
#include "engine/core/Text.h"
#include "engine/files/Files.h"
#include "engine/layout/LayoutReader.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneRunner.h"
#include "models/Card.h"
#include "models/CardData.h"
#include "models/ConfigDataModel.h"
#include "models/MainGameModel.h"
#include "models/Player.h"
#include "models/SelectModel.h"
#include "support/ConfigTestData.h"
#include "support/Harness.h"
#include "support/Layouts.h"
#include "support/Png.h"
#include "support/TempDir.h"
#include "support/game/Body.h"
#include "support/game/GameTestEnv.h"
#include "support/game/Records.h"

namespace {

constexpr int kCards = 5000;
constexpr int kSkillsPerCard = 3;

// Card ids and skill and equipment ids within what the full-size set holds
// (2,000 rows a table), so every lookup finds its row.
std::string cardListBody()
{
    eng::test::Body b;
    b.str("pc-0").i16(static_cast<short>(kCards));
    std::vector<std::string> group;
    for (int i = 0; i < kCards; ++i) {
        const std::string id = "pc-" + std::to_string(i);
        b.str(id).i32(1000 + i % 2000).i32(1 + i % 80).i32(i * 13).i32(900 + i).i32(2500 + i).i32(1700000000 + i);
        b.u8(i % 7 == 0 ? 1 : 0).i16(kSkillsPerCard);
        for (int s = 0; s < kSkillsPerCard; ++s) b.i32((kSkillsPerCard - s) * 10).i32(1 + (i * 3 + s) % 2000);
        const bool equipped = i % 4 == 0;
        b.i16(equipped ? 1 : 0);
        if (equipped) b.str("eq-" + std::to_string(i)).i32(1 + i % 2000).i32(3).i32(12).i32(450).u8(0);
        b.u8(static_cast<unsigned char>(i % 4));
        if (i < 5) group.push_back(id);
    }
    b.raw(eng::test::groupRecord(1, group));
    return b;
}

struct Setup {
    Setup()
    {
        eng::Log::shared().setEcho(false);
        eng::MainThread::adoptCurrentThread();
        eng::Files::shared().setWritablePath(writable.path());
        eng::test::useConfigData(eng::test::fullDataDir());
        ConfigDataModel* config = ConfigDataModel::shareConfigDataModel();
        config->reset();
        loaded = eng::test::runConfigLoad(config) == 51;
        MainGameModel::sharedMainGameModel();
        eng::Notifications::shared().post("cmd3", eng::Text::create(eng::test::gameStartRecord(eng::test::RoleRow())));
        eng::AutoreleasePool::shared().drain();
        body = cardListBody();
    }
    eng::test::TempDir writable;
    bool loaded = false;
    std::string body;
};

Setup& setup()
{
    static Setup instance;
    return instance;
}

void BM_CardListAnswer(benchmark::State& state)
{
    Setup& s = setup();
    if (!s.loaded) {
        state.SkipWithError("the full-size config did not load");
        return;
    }
    std::vector<char> copy(s.body.size());
    eng::Ref<eng::Text> answer;
    bench::runInterleaved(
        state, "memcpy", [&] { answer = eng::Text::create(s.body); },
        [&] {
            eng::Notifications::shared().post("cmd100", answer.get());
            eng::AutoreleasePool::shared().drain();
        },
        [&] {
            std::memcpy(copy.data(), s.body.data(), s.body.size());
            benchmark::DoNotOptimize(copy.data());
            benchmark::ClobberMemory();
        });
    Player* me = MainGameModel::sharedMainGameModel()->getPlayer();
    if (me == nullptr || me->getCardList()->size() != static_cast<std::size_t>(kCards)) {
        state.SkipWithError("the answer did not fill the role's cards");
    }
    state.counters["body_kB"] = static_cast<double>(s.body.size()) / 1024.0;
}

// A paged card list with no selection, told by the filter dialog.
class BenchPicker : public CardPickerLayer, public SelectDiyLayerDelegate {
public:
    static BenchPicker* create() { return eng::make<BenchPicker>(); }
    void show(eng::List* cards)
    {
        setCards(cards);
        buildTableView();
    }
    void rebuild() { buildTableView(); }
    void selectDone() override { buildTableView(); }
    void onClickRight() override {}
    const char* textRightMenuItemLabel() override { return ""; }
    void onNodeLoaded(eng::Node*, eng::NodeLoader*) override {}

protected:
    int rowType() const override { return SelectUnitNode::kTypeCdTurn; }
    bool isMarked(Card*) const override { return false; }
    void rowTouched(Card*, SelectUnitNode*) override {}
};

// Two pickers of 500 and 5,000 cards on a running scene, and a filter
// dialog over the larger one.
struct Pickers {
    Pickers()
    {
        eng::Log::shared().setEcho(false);
        // The heads' pictures, as the shipped art has them.
        for (int res = 1; res <= kHeadPictures; ++res) {
            art.writeFile(std::to_string(res) + "_head.png", eng::test::pngBytes(40, 40));
        }
        scene = eng::Scene::create();
        eng::SceneRunner::shared().start(scene.get());
        h.step();
        small = picker(500);
        large = picker(kCards);
        dialog = eng::LayoutReader().readAs<SelectDiyLayer>(SelectDiyLayer::kLayout);
        if (dialog != nullptr) {
            dialog->setCardList(largeAll.get(), large->getCards());
            dialog->setDelegate(large.get());
            scene->add(dialog.get());
        }
        h.step();
        eng::AutoreleasePool::shared().drain();
    }
    eng::Ref<BenchPicker> picker(int count)
    {
        eng::List* all = eng::List::create();
        for (int i = 0; i < count; ++i) {
            CardData* data = CardData::create();
            rows.emplace_back(data);
            data->setCardId(1000 + i % 2000);
            data->setStar(1 + i % 5);
            data->setSuit(1 + i % 4);
            data->setFace(1 + i % 13);
            data->setCardRes(1 + i % kHeadPictures);
            Card* card = Card::create();
            card->setCardId(data->getCardId());
            card->setCardData(data);
            card->setPlayerCardId(eng::Text::create("pc-" + std::to_string(i)));
            card->setLevel(1 + (i * 7) % 60);
            card->setCreateTime(1700000000 + (i * 7919) % 100000);
            all->push(card);
        }
        if (count == kCards) largeAll = all;
        BenchPicker* screen = BenchPicker::create();
        scene->add(screen);
        screen->show(all->snapshot());
        return screen;
    }
    static constexpr int kHeadPictures = 20;
    eng::test::Harness h;
    eng::test::GameTestEnv env;
    eng::test::LayoutFolder art;
    eng::Ref<eng::Scene> scene;
    std::vector<eng::Ref<CardData>> rows;
    eng::Ref<eng::List> largeAll;
    eng::Ref<BenchPicker> small;
    eng::Ref<BenchPicker> large;
    eng::Ref<SelectDiyLayer> dialog;
};

Pickers& pickers()
{
    static Pickers instance;
    return instance;
}

void BM_PagedListRebuild(benchmark::State& state)
{
    Pickers& p = pickers();
    bench::runInterleaved(
        state, "cards500", [] { eng::AutoreleasePool::shared().drain(); }, [&] { p.large->rebuild(); },
        [&] { p.small->rebuild(); });
    state.counters["rows"] = static_cast<double>(p.large->getCards()->size());
}

void BM_FilterChange(benchmark::State& state)
{
    Pickers& p = pickers();
    if (p.dialog == nullptr) {
        state.SkipWithError("selectDiyLayer.ccbi did not load");
        return;
    }
    constexpr double kFrameMs = 1000.0 / 60.0;
    double seconds = 0;
    std::int64_t changes = 0;
    for (auto _ : state) {
        eng::AutoreleasePool::shared().drain();
        const auto start = std::chrono::steady_clock::now();
        // Suit 1 off, then on again: a quarter of the cards leaves and comes back.
        p.dialog->onClickSuit1(nullptr);
        const double step = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        state.SetIterationTime(step);
        seconds += step;
        ++changes;
    }
    SelectModel::sharedSelectModel()->resetValue();
    state.counters["frame_share_pct"] = changes > 0 ? 100.0 * seconds * 1000.0 / changes / kFrameMs : 0;
    state.counters["listed"] = static_cast<double>(p.large->getCards()->size());
}

}  // namespace

BENCHMARK(BM_PagedListRebuild)->Unit(benchmark::kMillisecond)->UseManualTime()->MinTime(1.0)->Repetitions(5);
BENCHMARK(BM_FilterChange)->Unit(benchmark::kMillisecond)->UseManualTime()->MinTime(1.0)->Repetitions(5);
BENCHMARK(BM_CardListAnswer)->Unit(benchmark::kMillisecond)->UseManualTime()->MinTime(1.0);
