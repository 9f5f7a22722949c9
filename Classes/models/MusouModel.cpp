/*
 * Keeps the session's tower progress, position holders and DLD list in step with the server.
 * Requests go out through the socket client, and the answers and pushes observed in init() come
 * back to the do... handlers, which parse the body into the shared containers and, for positions
 * and the DLD list, post a notification for the screens. Tower statuses are not sent but derived
 * from the last cleared pass, so they are recomputed after each complete tower list and each pass
 * push. Fight requests rely on context stored beforehand, such as the battle type, the tower and
 * the position.
 */
#include "models/MusouModel.h"

#include "engine/core/Log.h"
#include "engine/core/Notifications.h"
#include "models/BattleModel.h"
#include "models/ConfigDataModel.h"
#include "models/ModelPosts.h"
#include "models/ModelRegistry.h"
#include "models/Musou/Tower.h"
#include "models/Musou/TowerData.h"
#include "models/Musou/TowerPassData.h"
#include "net/Command.h"
#include "net/ObserveCommand.h"
#include "net/SocketClient.h"
#include "util/BodyWriter.h"
#include "util/ReadList.h"
#include "util/RecordFields.h"
#include "util/RequestBody.h"

namespace {
MusouModel* instance = nullptr;
// A pass of this type is the last of its tower: clearing it opens the next.
constexpr int kLastPassType = 2;
}  // namespace

MusouModel* MusouModel::sharedMusouModel()
{
    if (instance == nullptr) {
        // The pointer is set before init() runs, so a call back into this function during setup
        // would get the same object instead of building a second one.
        instance = new MusouModel();
        instance->init();
        ModelRegistry::shared().enlist("MusouModel", ModelRegistry::Lifetime::Session, &MusouModel::purgeMusouModel);
    }
    return instance;
}

void MusouModel::purgeMusouModel()
{
    ModelRegistry::retire(instance);
}

bool MusouModel::init()
{
    // The containers are created once and from then on only cleared and refilled. The handlers use
    // them without a null check, so they must exist before the commands are observed.
    towerInfoList_ = eng::List::create();
    towerInfoDict_ = eng::Map::create();
    musouPlayerDict_ = eng::Map::create();
    musouRewardDict_ = eng::Map::create();
    dldList_ = eng::List::create();
    observeCommand(this, kCmdTowerPassed, &MusouModel::doTowerPass);
    // Two commands share one handler because their bodies have the same layout: the direct answer
    // to requestOccupyFight and the later result push.
    observeCommand(this, kCmdOccupyResult, &MusouModel::doTowerAttackOccupy);
    observeCommand(this, kCmdTowerOccupy, &MusouModel::doTowerAttackOccupy);
    observeCommand(this, kCmdTowerOccupyInfo, &MusouModel::doTowerAttackOccupyDone);
    observeCommand(this, kCmdDldList, &MusouModel::doDldList);
    observeCommand(this, kCmdDldRefresh, &MusouModel::doDldList);
    return true;
}

MusouModel::~MusouModel()
{
    // The registrations made in init() carry this object's address, so they have to go before the
    // object does.
    eng::Notifications::shared().forgetAll(this);
    // Cleared only for the current instance, so the end of any other object of this class cannot
    // wipe the pointer to the live one.
    if (instance == this) instance = nullptr;
}

void MusouModel::addTower(int towerId, eng::Text* kingName)
{
    Tower* tower = Tower::create();
    tower->setTowerId(towerId);
    if (kingName != nullptr) tower->setKingPlayerName(kingName);
    tower->setTowerData(ConfigDataModel::shareConfigDataModel()->getTowerData(towerId));
    // Every tower starts locked; only processTowerStatus opens it or marks it passed. The list and
    // the dictionary get the same object, so a status change shows in both.
    tower->setTowerStatus(Tower::kLocked);
    towerInfoList_->push(tower);
    towerInfoDict_->set(towerId, tower);
}

void MusouModel::processTowerList(eng::Text* body)
{
    if (body == nullptr) return;
    towerInfoList_->clear();
    towerInfoDict_->clear();
    const bool listWhole = readList(*body, "MusouModel towers", [this](eng::Text& b) {
        int towerId = 0;
        eng::Ref<eng::Text> kingName;
        // The reads run in wire order, and || stops at the first one that fails. Returning false
        // tells readList that the record is cut, so no half-read tower is added.
        if (!RecordFields::i32(b, towerId) || !RecordFields::text(b, kingName)) return false;
        addTower(towerId, kingName.get());
        return true;
    });
    if (!listWhole) return;
    int occupiedTowerId = 0;
    int occupiedPos = 0;
    // The occupied tower and position go through locals, so the two members change together, and
    // only when both values have arrived.
    if (!RecordFields::i32(*body, curTowerPassId_) || !RecordFields::i32(*body, occupiedTowerId) ||
        !RecordFields::byte(*body, occupiedPos)) {
        eng::log("MusouModel: tower list ends inside its progress fields");
        return;
    }
    ConfigDataModel* config = ConfigDataModel::shareConfigDataModel();
    occupyTower_ = config->getTowerData(occupiedTowerId);
    occupyPos_ = occupiedPos;
    // The server sends the first towers of the configuration; the rest are
    // still locked for this player and are filled in here.
    eng::List* configured = config->getTowerArr();
    const std::size_t sent = towerInfoList_->size();
    // Relies on the server sending towers in configuration order from the start: with 3 sent and
    // 10 configured, rows 3 to 9 are added, without a king's name.
    for (std::size_t i = sent; configured != nullptr && i < configured->size(); ++i) {
        if (auto* row = configured->at<TowerData>(i)) addTower(row->getTowerId(), nullptr);
    }
    // Runs after the filling, because the tower to open may be one that the server did not send.
    processTowerStatus();
}

void MusouModel::processTowerStatus()
{
    TowerPassData* pass = ConfigDataModel::shareConfigDataModel()->getTowerPassData(curTowerPassId_);
    if (pass == nullptr) {
        // Without a configuration row for the last cleared pass, as before the first clear, only
        // the first tower opens; an empty list is left alone.
        if (auto* first = towerInfoList_->at<Tower>(0)) first->setTowerStatus(Tower::kOpen);
        return;
    }
    const int current = pass->getTowerId();
    const bool opensNext = pass->getPassType() == kLastPassType;
    // Assumes that tower ids are consecutive. After the last tower is cleared no entry has this
    // id, so nothing further opens.
    const int next = current + 1;
    for (std::size_t i = 0; i < towerInfoList_->size(); ++i) {
        auto* tower = towerInfoList_->at<Tower>(i);
        if (tower == nullptr) continue;
        const int id = tower->getTowerId();
        // Example with a last cleared pass in tower 3: towers 1 and 2 are passed. If that pass has
        // type 2, tower 3 is passed too and tower 4 opens; otherwise tower 3 is the open one.
        // Towers beyond keep the status they had.
        if (id < current) tower->setTowerStatus(Tower::kPassed);
        if (opensNext && id == next) {
            tower->setTowerStatus(Tower::kOpen);
        } else if (id == current) {
            tower->setTowerStatus(opensNext ? Tower::kPassed : Tower::kOpen);
        }
    }
}

bool MusouModel::processMusouPlayer(eng::Text* body)
{
    // Cleared before the null check, so the previous tower's holders never remain, even when there
    // is no body. The cool-down, by contrast, keeps its old value unless a new one is read.
    musouPlayerDict_->clear();
    musouRewardDict_->clear();
    if (body == nullptr) return false;
    const bool listWhole = readList(*body, "MusouModel positions", [this](eng::Text& b) {
        MusouPlayer* holder = MusouPlayer::create();
        if (!holder->initWithData(&b)) return false;
        musouPlayerDict_->set(holder->getMusouPos(), holder);
        return true;
    });
    if (!listWhole) return false;
    if (!RecordFields::i32(*body, attackCD_)) {
        eng::log("MusouModel: positions end before the attack cool-down");
        return false;
    }
    return true;
}

void MusouModel::doTowerPass(eng::Object* object)
{
    auto* body = dynamic_cast<eng::Text*>(object);
    if (body == nullptr) return;
    int passId = 0;
    if (!RecordFields::i32(*body, passId)) {
        eng::log("MusouModel: pass push without its pass id");
        return;
    }
    // Two separate marks: this one flags a fresh clear until a screen resets it, while
    // curTowerPassId_ is the lasting progress. The latter must be set before processTowerStatus,
    // which reads it.
    lastPassedId_ = passId;
    curTowerPassId_ = passId;
    processTowerStatus();
}

void MusouModel::doTowerAttackOccupy(eng::Object* object)
{
    auto* body = dynamic_cast<eng::Text*>(object);
    if (body == nullptr) return;
    int result = 0;
    int occupied = 0;
    // Any result other than 1 ends here without a log line; only an accepted answer that lacks its
    // outcome byte is logged.
    if (!RecordFields::byte(*body, result) || result != 1) return;
    if (!RecordFields::byte(*body, occupied)) {
        eng::log("MusouModel: occupation answer ends before its outcome");
        return;
    }
    if (occupied == 0) return;
    // The id comes from the tower chosen in the list, not from fightTower_; with none chosen, 0 is
    // sent.
    const int towerId = chooseTower_ ? chooseTower_->getTowerId() : 0;
    // Raised before sending, so the flag is up however soon the answer arrives;
    // doTowerAttackOccupyDone ignores answers without it.
    occupyRefreshPending = true;
    SocketClient::shareSocketClient()->sendData(kCmdTowerOccupyInfo,
                                                BodyWriter().raw(RequestBody::withPlayerId()).i32(towerId));
}

void MusouModel::doTowerAttackOccupyDone(eng::Object* object)
{
    if (!occupyRefreshPending) return;
    auto* body = dynamic_cast<eng::Text*>(object);
    if (body == nullptr) return;
    // Lowered only once a text body is there, so an object of another kind leaves the request
    // pending.
    occupyRefreshPending = false;
    // The tower list screen may observe the same answer; it reads its own copy.
    eng::Ref<eng::Text> copy = body->clone();
    (void)processMusouPlayer(copy.get());
    // Posted after the read, so listeners find the new holders. It is also posted when the body
    // was cut, and then they see only the holders read whole.
    eng::Notifications::shared().post(kPostTowerOccupied);
}

std::string MusouModel::getMusouPosText(int pos) const
{
    const char* key = pos == 1 ? "text_info_39" : pos == 2 ? "text_info_40" : "text_info_41";
    return ConfigDataModel::shareConfigDataModel()->getText(key);
}

bool MusouModel::lazyDldList()
{
    // Only the size is tested, so after an answer without entries the next call asks the server
    // again.
    if (dldList_->size() != 0) return false;
    SocketClient::shareSocketClient()->sendData(kCmdDldList, RequestBody::withPlayerId());
    return true;
}

void MusouModel::requestDldRefresh()
{
    SocketClient::shareSocketClient()->sendData(kCmdDldRefresh, RequestBody::withPlayerId());
}

void MusouModel::requestDldFight(int entryId)
{
    // The entry itself is not recorded here; refreshDldList later needs it in curDldInfo_, which
    // is set through setCurDldInfo.
    SocketClient::shareSocketClient()->sendData(kCmdDldFight,
                                                BodyWriter().raw(RequestBody::withPlayerId()).i32(entryId));
    BattleModel::shareBattleModel()->setBattleType(BattleModel::kBattleTypeDld);
}

void MusouModel::buyMusouPoints(int count)
{
    SocketClient::shareSocketClient()->sendData(kCmdBuyMusouPoint,
                                                BodyWriter().raw(RequestBody::withPlayerId()).i32(count));
}

void MusouModel::requestPassFight(TowerPassData* pass)
{
    if (pass == nullptr) {
        eng::log("MusouModel: a pass fight without a pass; nothing sent");
        return;
    }
    // Set only after the null check, so a refused call leaves the battle type and the fight's pass
    // untouched.
    BattleModel::shareBattleModel()->setBattleType(BattleModel::kBattleTypeTowerPass);
    fightTowerPass_ = pass;
    SocketClient::shareSocketClient()->sendData(kCmdTowerPassFight,
                                                BodyWriter().raw(RequestBody::withPlayerId()).i32(pass->getPassId()));
}

void MusouModel::requestOccupyFight()
{
    // setFightTower and setFightOccupyPos must come first. Only the tower is checked; the position
    // goes out as it stands, so tower 4 and position 2 are sent as 4, then 2, after the player id.
    if (fightTower_ == nullptr) {
        eng::log("MusouModel: an occupy fight without a tower; nothing sent");
        return;
    }
    BattleModel::shareBattleModel()->setBattleType(BattleModel::kBattleTypeTowerPlayer);
    SocketClient::shareSocketClient()->sendData(
        kCmdTowerOccupy,
        BodyWriter().raw(RequestBody::withPlayerId()).i32(fightTower_->getTowerId()).i32(fightOccupyPos_));
}

void MusouModel::refreshDldList()
{
    if (!curDldInfo_) return;
    // Tries the very same object first. A list received since the fight began holds new objects,
    // and the search by id below covers that case too.
    if (dldList_->removeFirst(curDldInfo_.get())) return;
    // A resumed fight holds an entry of its own with only the id and the
    // monster: the listed entry of that id is the one fought.
    for (eng::Object* entry : *dldList_) {
        auto* listed = static_cast<DldInfo*>(entry);
        if (listed->getId() == curDldInfo_->getId()) {
            dldList_->removeFirst(listed);
            // Leaves at once, because the loop must not go on over a list that has just lost an
            // entry.
            return;
        }
    }
}

void MusouModel::doDldList(eng::Object* object)
{
    auto* body = dynamic_cast<eng::Text*>(object);
    if (body == nullptr) return;
    // Emptied first, so an answer replaces the old entries instead of adding to them. The entry
    // being fought survives this, since curDldInfo_ holds its own reference.
    dldList_->clear();
    if (!RecordFields::i32(*body, dldRefreshCD_)) {
        eng::log("MusouModel: DLD list ends before its refresh time");
        return;
    }
    (void)readList(*body, "MusouModel DLD list", [this](eng::Text& b) {
        DldInfo* entry = DldInfo::create();
        if (!entry->initWithData(b)) return false;
        dldList_->push(entry);
        return true;
    });
    eng::Notifications::shared().post(kPostDldList);
}
