// The model registry: the logout keeps its order whatever order the models
// were built in, a session model the order lacks is still released, the
// process models stay; every shared model enlists itself when first built,
// so the logout and the tests' reset reach it without being told of it.
#include <gtest/gtest.h>

#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/AutoreleasePool.h"
#include "models/ArenaModel.h"
#include "models/BattleModel.h"
#include "models/CardGroupModel.h"
#include "models/DailyModel.h"
#include "models/DeputyModel.h"
#include "models/DeviceModel.h"
#include "models/FiveMonsterModel.h"
#include "models/FriendModel.h"
#include "models/GuideModel.h"
#include "models/GuildModel.h"
#include "models/InformModel.h"
#include "models/LocalPlayerModel.h"
#include "models/MainGameModel.h"
#include "models/ModelRegistry.h"
#include "models/MusouModel.h"
#include "models/PkModel.h"
#include "models/PropModel.h"
#include "models/SelectModel.h"
#include "models/ShopModel.h"
#include "models/SocketModel.h"
#include "models/StageModel.h"
#include "models/TechnologyModel.h"
#include "models/UpgradeModel.h"
#include "support/TableTest.h"
#include "support/game/GameSession.h"

namespace {

using Lifetime = ModelRegistry::Lifetime;

// Written out here instead of being taken from DailyModel, so that a change to the logout order
// there fails a test.
const std::vector<std::string> kPartOrder = {
    "MainGameModel", "StageModel", "UpgradeModel",     "TechnologyModel", "CardGroupModel",
    "FriendModel",   "GuideModel", "GuildModel",       "PkModel",         "MusouModel",
    "InformModel",   "PropModel",  "FiveMonsterModel", "SelectModel",
};

// Stand-in models: each purge writes its name down.
std::vector<std::string>& purged()
{
    // Shared by all the recorders and kept between tests, so it must be cleared before each purge
    // that is to be checked.
    static std::vector<std::string> names;
    return names;
}
std::vector<std::string>& standInNames()
{
    static std::vector<std::string> names;
    return names;
}
// A purge is called without arguments and cannot be told which model it stands for. Each index
// therefore gets a function of its own, which looks up its name when it runs; standInNames() must
// be filled by then.
template <std::size_t I>
void recordPurge()
{
    purged().push_back(standInNames()[I]);
}
template <std::size_t... I>
std::vector<ModelRegistry::Purge> recorders(std::index_sequence<I...>)
{
    return {&recordPurge<I>...};
}

TEST(ModelRegistry, TheLogoutOrderHoldsWhateverOrderTheModelsWereBuiltIn)
{
    standInNames() = kPartOrder;
    standInNames().push_back("NewSessionModel");
    standInNames().push_back("KeptModel");
    const std::vector<ModelRegistry::Purge> purges = recorders(std::make_index_sequence<16>());
    ASSERT_EQ(standInNames().size(), purges.size());
    purged().clear();

    // Built in the reverse order, a session model unknown to the logout
    // first of all, a process model in the middle.
    ModelRegistry registry;
    registry.enlist("NewSessionModel", Lifetime::Session, purges[14]);
    // The test comes before the decrement, so the unsigned index runs from 13 down to 0 without
    // wrapping.
    for (std::size_t i = kPartOrder.size(); i-- > 0;) {
        registry.enlist(kPartOrder[i], Lifetime::Session, purges[i]);
        if (i == 7) registry.enlist("KeptModel", Lifetime::Process, purges[15]);
    }
    // The purge passed here is the one that records "MainGameModel". If it were added or took the
    // place of the first, that name would turn up once too often in the purged list.
    registry.enlist("StageModel", Lifetime::Session, purges[0]);  // built again: no second entry

    std::vector<std::string> expected = kPartOrder;
    // A session model missing from the order is purged after all those it names.
    expected.push_back("NewSessionModel");
    EXPECT_EQ(registry.purgeSession(DailyModel::logoutOrder()), expected);
    // The returned names and the purges that ran are compared separately, as either could be right
    // without the other.
    EXPECT_EQ(purged(), expected);

    // The tests' reset reaches every model, the last built first.
    purged().clear();
    registry.purgeAll();
    // All sixteen again: a purge does not strike a model from the registry, and the process model
    // is reached this time.
    ASSERT_EQ(purged().size(), 16u);
    EXPECT_EQ(purged().front(), "MainGameModel");
    // KeptModel was enlisted right after index 7, so in reverse it comes just before it, behind
    // the seven models of indexes 0 to 6.
    EXPECT_EQ(purged()[7], "KeptModel");
    EXPECT_EQ(purged().back(), "NewSessionModel");
}

TEST(ModelRegistry, TheLogoutOrderIsTheOneTheSessionRoadGives)
{
    const std::vector<const char*>& order = DailyModel::logoutOrder();
    // Copied into strings, since comparing the pointers would say nothing about the names.
    EXPECT_EQ(std::vector<std::string>(order.begin(), order.end()), kPartOrder);
}

struct SharedModelRow {
    const char* name;
    eng::Object* (*build)();
    Lifetime lifetime;
};

// The shared getters return different types, so the table cannot hold them directly. Each instance
// wraps one getter behind the same signature.
template <class Model, Model* (*Shared)()>
eng::Object* build()
{
    return Shared();
}

// The name must be the one the model enlists under, as isEnlisted() looks it up. A new shared
// model needs a row here to be covered by the tests below; its lifetime decides which half of the
// logout test applies.
const SharedModelRow kSharedModels[] = {
    {"MainGameModel", &build<MainGameModel, &MainGameModel::sharedMainGameModel>, Lifetime::Session},
    {"StageModel", &build<StageModel, &StageModel::sharedStageModel>, Lifetime::Session},
    {"UpgradeModel", &build<UpgradeModel, &UpgradeModel::sharedUpgradeModel>, Lifetime::Session},
    {"TechnologyModel", &build<TechnologyModel, &TechnologyModel::sharedTechnologyModel>, Lifetime::Session},
    {"CardGroupModel", &build<CardGroupModel, &CardGroupModel::sharedCardGroupModel>, Lifetime::Session},
    {"FriendModel", &build<FriendModel, &FriendModel::sharedFriendModel>, Lifetime::Session},
    {"GuideModel", &build<GuideModel, &GuideModel::sharedGuideModel>, Lifetime::Session},
    {"GuildModel", &build<GuildModel, &GuildModel::sharedGuildModel>, Lifetime::Session},
    {"PkModel", &build<PkModel, &PkModel::sharedPkModel>, Lifetime::Session},
    {"MusouModel", &build<MusouModel, &MusouModel::sharedMusouModel>, Lifetime::Session},
    {"InformModel", &build<InformModel, &InformModel::sharedInformModel>, Lifetime::Session},
    {"PropModel", &build<PropModel, &PropModel::sharedPropModel>, Lifetime::Session},
    {"FiveMonsterModel", &build<FiveMonsterModel, &FiveMonsterModel::sharedFiveMonsterModel>, Lifetime::Session},
    {"SelectModel", &build<SelectModel, &SelectModel::sharedSelectModel>, Lifetime::Session},
    {"DailyModel", &build<DailyModel, &DailyModel::sharedDailyModel>, Lifetime::Process},
    {"DeviceModel", &build<DeviceModel, &DeviceModel::sharedDeviceModel>, Lifetime::Process},
    {"LocalPlayerModel", &build<LocalPlayerModel, &LocalPlayerModel::sharedLocalPlayerModel>, Lifetime::Process},
    {"BattleModel", &build<BattleModel, &BattleModel::shareBattleModel>, Lifetime::Process},
    {"ArenaModel", &build<ArenaModel, &ArenaModel::sharedArenaModel>, Lifetime::Process},
    {"DeputyModel", &build<DeputyModel, &DeputyModel::sharedDeputyModel>, Lifetime::Process},
    {"SocketModel", &build<SocketModel, &SocketModel::sharedSocketModel>, Lifetime::Process},
    {"ShopModel", &build<ShopModel, &ShopModel::sharedShopModel>, Lifetime::Process},
};

// The session is a member, so it is set up before each row and taken down after it.
class SharedModel : public ::testing::TestWithParam<SharedModelRow> {
protected:
    eng::test::GameSession game;
};

// No list names the model: it enlisted itself when built.
TEST_P(SharedModel, EnlistsWhenFirstBuiltAndTheTestsResetDropsIt)
{
    // Held weakly so that the test does not itself keep the model alive past the reset.
    eng::WeakRef<eng::Object> model(GetParam().build());
    EXPECT_TRUE(ModelRegistry::shared().isEnlisted(GetParam().name));
    eng::test::resetGameSingletons();
    EXPECT_EQ(model.get(), nullptr);
    EXPECT_NE(GetParam().build(), nullptr);
}

// A screen still holding the old model does not keep it shared.
TEST_P(SharedModel, TheNextUseAfterTheResetBuildsAFreshOneWhileTheOldIsStillHeld)
{
    // The strong reference also makes the comparison below reliable: a freed model's address could
    // be given to the new one, and the two would look the same.
    eng::Ref<eng::Object> held(GetParam().build());
    eng::test::resetGameSingletons();
    EXPECT_NE(GetParam().build(), held.get());
}

INSTANTIATE_TEST_SUITE_P(EveryOne, SharedModel, ::testing::ValuesIn(kSharedModels), eng::test::RowName());

class LogoutRelease : public ::testing::Test {
protected:
    eng::test::GameSession game;
};

TEST_F(LogoutRelease, TheSessionModelsGoAndTheProcessModelsStayWhateverOrderTheyWereBuiltIn)
{
    std::vector<eng::WeakRef<eng::Object>> models;
    // The table is walked backwards, so the process models are asked for first and the session
    // models in the reverse of their logout order.
    for (auto it = std::rbegin(kSharedModels); it != std::rend(kSharedModels); ++it) models.emplace_back(it->build());
    DailyModel::sharedDailyModel()->logoutGame(false);
    // References waiting in the pool would keep released models alive, so it is drained before the
    // weak ones are read.
    eng::AutoreleasePool::shared().drain();
    for (std::size_t i = 0; i < models.size(); ++i) {
        // Undoes the backward walk: model 0 belongs to the last of the 22 rows, model 21 to the
        // first.
        const SharedModelRow& row = kSharedModels[std::size(kSharedModels) - 1 - i];
        if (row.lifetime == Lifetime::Session) {
            EXPECT_EQ(models[i].get(), nullptr) << row.name;
        } else {
            // Asking again must return the very object from before the logout; a null check alone
            // would not show that it is still the shared one.
            EXPECT_EQ(models[i].get(), row.build()) << row.name;
        }
    }
}

}  // namespace
