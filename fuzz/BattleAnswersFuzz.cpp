// The battle model's answers and pushes (500 battle start, 501 turns, 502
// extra turns, 506 skipped battle, 503 battle played by the server, 504
// resumed battle) on arbitrary bodies, each after a whole battle start so
// that cards in actions are found. The first byte picks the command; the
// rest is its body. Checks: no crash; no list holds more records than whole
// records fit in the body (turns, rewards, battle cards, resume entries);
// 501 and 502 post "got1" exactly once; 506 decides the battle ("got11" and
// "got18" once each) exactly when its two leading bytes are there, and
// posts nothing otherwise; a 503 battle taken is played to its end with
// "got11" once and its stored turns dropped.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "PostTally.h"
#include "engine/core/AutoreleasePool.h"
#include "engine/core/List.h"
#include "engine/core/Notifications.h"
#include "engine/core/Text.h"
#include "models/Battle/Battle.h"
#include "models/BattleModel.h"
#include "models/FriendModel.h"
#include "models/InformModel.h"
#include "models/MainGameModel.h"
#include "models/ShopModel.h"
#include "models/StageModel.h"
#include "util/ParseUtil.h"

namespace {

void check(bool condition)
{
    if (!condition) std::abort();
}

constexpr int kCommands[] = {500, 501, 502, 506, 503, 504};

/// The smallest whole turn: its number, three empty lists and its result.
constexpr std::size_t kMinTurnBytes = 4 + 2 + 2 + 2 + 1;
/// The smallest whole battle reward: an empty id and an empty list.
constexpr std::size_t kMinRewardBytes = 2 + 2;
/// The smallest whole battle card: an empty id, five integers, two empty
/// lists and the evolve byte.
constexpr std::size_t kMinBattleCardBytes = 2 + 5 * 4 + 2 + 2 + 1;
/// The smallest whole resume entry: a tomb card's empty id.
constexpr std::size_t kMinResumeEntryBytes = 2;

std::size_t resumeEntries(const Player* player)
{
    return player->getResumeTableCardList()->size() + player->getResumeHandCardList()->size() +
           player->getResumeDeadCardList()->size();
}

void appendBattleCard(std::string& body, const std::string& id)
{
    ParseUtil::writeString(body, id);
    for (int field = 0; field < 5; ++field) ParseUtil::writeInt(body, 100);
    ParseUtil::writeShort(body, 0);
    ParseUtil::writeShort(body, 0);
    ParseUtil::writeByte(body, 0);
}

void appendSide(std::string& body, const std::string& player, const std::string& cardId)
{
    ParseUtil::writeByte(body, 1);
    ParseUtil::writeString(body, player);
    ParseUtil::writeString(body, player);
    ParseUtil::writeInt(body, 10);
    ParseUtil::writeInt(body, 2000);
    ParseUtil::writeInt(body, 1);
    ParseUtil::writeShort(body, 1);
    appendBattleCard(body, cardId);
    ParseUtil::writeShort(body, 0);
}

/// A whole battle with one card a side ("a" own, "b" the opponent's).
std::string wholeBattle()
{
    std::string body;
    ParseUtil::writeString(body, "battle");
    ParseUtil::writeString(body, "");
    ParseUtil::writeByte(body, 0);
    appendSide(body, "p-1", "a");
    appendSide(body, "p-2", "b");
    return body;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0) return 0;
    const int command = kCommands[data[0] % (sizeof(kCommands) / sizeof(kCommands[0]))];
    const std::string bytes(reinterpret_cast<const char*>(data + 1), size - 1);
    BattleModel* model = BattleModel::shareBattleModel();
    // A resumed battle is read without opening its scene.
    model->setIsResume(true);
    eng::Notifications& centre = eng::Notifications::shared();
    centre.post("cmd500", eng::Text::create(wholeBattle()));
    const Battle* before = model->getBattle();
    const std::size_t turnsBefore = before->getBattleTurnList()->size();
    eng::Ref<PostTally> tally = PostTally::create({"got1", "got11", "got18"});

    centre.post("cmd" + std::to_string(command), eng::Text::create(bytes));

    const Battle* battle = model->getBattle();
    if (command == 500 || command == 503 || command == 504) {
        check(battle == before || battle->getBattleCardList()->size() <= bytes.size() / kMinBattleCardBytes);
    }
    if (command == 504 && battle != before) {
        check(resumeEntries(battle->getDownPlayer()) + resumeEntries(battle->getUpPlayer()) <=
              bytes.size() / kMinResumeEntryBytes);
    }
    if (command == 503 && battle != before) {
        check(model->getIsAutoEnd() && model->getAllTurnData() != nullptr);
        model->processAutoEndBattleResult();
        check(model->getAllTurnData() == nullptr && tally->count("got11") == 1);
        check(battle->getBattleTurnList()->size() <= bytes.size() / kMinTurnBytes);
    }
    if (command != 500 && command != 503 && command != 504) {
        check(battle == before);
        check(battle->getBattleTurnList()->size() - turnsBefore <= bytes.size() / kMinTurnBytes);
        check(battle->getRewardList()->size() <= bytes.size() / kMinRewardBytes);
    }
    if (command == 501 || command == 502) check(tally->count("got1") == 1);
    if (command == 506) {
        const int decided = bytes.size() >= 2 ? 1 : 0;
        check(tally->count("got11") == decided && tally->count("got18") == decided);
    }
    tally = nullptr;
    BattleModel::purgeBattleModel();
    FriendModel::purgeFriendModel();
    StageModel::purgeStageModel();
    ShopModel::purgeShopModel();
    MainGameModel::purgeMainGameModel();
    InformModel::purgeInformModel();
    eng::AutoreleasePool::shared().drain();
    return 0;
}
