// The card list answer (command 100) of a role with 5,000 cards, each with
// three skills and every fourth with a piece of equipment, handled by the
// session model over the full-size config set: the goal is at most a quarter
// of a 60 fps frame (4.17 ms). Each iteration also copies the body's bytes
// once, so the answer's cost comes out as a multiple of a memcpy of it.
#include <benchmark/benchmark.h>

#include <cstring>
#include <string>
#include <vector>

#include "InterleavedRatio.h"
#include "engine/core/AutoreleasePool.h"
#include "engine/core/Log.h"
#include "engine/core/MainThread.h"
#include "engine/core/Notifications.h"
#include "engine/core/Text.h"
#include "engine/files/Files.h"
#include "models/ConfigDataModel.h"
#include "models/MainGameModel.h"
#include "models/Player.h"
#include "support/ConfigTestData.h"
#include "support/TempDir.h"
#include "support/game/Body.h"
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

}  // namespace

BENCHMARK(BM_CardListAnswer)->Unit(benchmark::kMillisecond)->UseManualTime()->MinTime(1.0);
