/*
 * Keeps the session's friends, reward mailbox, trophies and chat lines up to date from server
 * messages. The init method ties each command to a handler; a handler decodes its body into the
 * held lists and then, as a rule, posts a notification so that screens read them again. The lazy
 * requests send only until a loaded flag is set by the answer. Trophy answers and pushes both end
 * in getAllTrophyFromData, which merges the config table with the states and progress held, so
 * those must be stored before it runs.
 */
#include "models/FriendModel.h"

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Notifications.h"
#include "engine/core/TextUtil.h"
#include "models/ConfigDataModel.h"
#include "models/InformModel.h"
#include "models/MainGameModel.h"
#include "models/ModelPosts.h"
#include "models/ModelRegistry.h"
#include "models/Player.h"
#include "models/SceneHooks.h"
#include "models/Social/Friend.h"
#include "models/SocialReward.h"
#include "models/TrophyReward.h"
#include "models/TrophyRewardData.h"
#include "net/ObserveCommand.h"
#include "net/SocketClient.h"
#include "util/GameConstants.h"
#include "util/ParseUtil.h"
#include "util/ReadList.h"
#include "util/RecordFields.h"
#include "util/RequestBody.h"
#include "util/TextValue.h"

namespace {
// Set by sharedFriendModel and cleared by the destructor.
FriendModel* instance = nullptr;
// The trophy table's progress kind of the level missions.
constexpr int kLevelMissionKind = 1;
constexpr int kTrophyNotice = 7;
constexpr int kWorldChannel = 1;
constexpr int kGuildChannel = 2;
// A message type, compared with getType(), unlike the two constants above, which are channels.
constexpr int kSystemTalk = 4;
}  // namespace

FriendModel* FriendModel::sharedFriendModel()
{
    if (instance == nullptr) {
        // The pointer is set before init runs, so a call to sharedFriendModel from inside init
        // gets this object and does not build a second one.
        instance = new FriendModel();
        instance->init();
        ModelRegistry::shared().enlist("FriendModel", ModelRegistry::Lifetime::Session, &FriendModel::purgeFriendModel);
    }
    return instance;
}

void FriendModel::purgeFriendModel()
{
    ModelRegistry::retire(instance);
}

// The containers are created before the handlers that use them are registered, because the
// handlers call clear, push and insert on them without a null check. A new list needs its create
// call ahead of its observeCommand line.
bool FriendModel::init()
{
    friendList_ = eng::List::create();
    requestList_ = eng::List::create();
    selectList_ = eng::List::create();
    curFriend_ = Friend::create();
    rewardList_ = eng::List::create();
    trophyList_ = eng::List::create();
    trophyListData_ = eng::List::create();
    trophyListAll_ = eng::List::create();
    levelMessionList_ = eng::List::create();
    trophyProgressDic_ = eng::Map::create();
    talkListAll_ = eng::List::create();
    talkListGuild_ = eng::List::create();
    lastSystemTalk_ = TalkInfo::create();
    pkTechDict_ = eng::Map::create();
    bossName_ = eng::Text::create();
    bossDesc_ = eng::Text::create();
    bossRankList_ = eng::List::create();
    dailyTrophyList_ = eng::List::create();
    dailyTrophyDesc_ = eng::Text::create();
    eventList_ = eng::List::create();
    eventRewardList_ = eng::List::create();
    observeCommand(this, kCmdMyFriendList, &FriendModel::doMyFriendList);
    observeCommand(this, kCmdFriendRequestList, &FriendModel::doRequestList);
    observeCommand(this, kCmdRemoveFriend, &FriendModel::doRemoveDone);
    observeCommand(this, kCmdNewFriendRequest, &FriendModel::doAddRequestList);
    observeCommand(this, kCmdFriendRemovedMe, &FriendModel::doAddRemoveList);
    observeCommand(this, kCmdFriendAccepted, &FriendModel::doAddNewFriend);
    observeCommand(this, kCmdFriendReqAnswer, &FriendModel::doAddNewFriendMine);
    observeCommand(this, kCmdFriendRewardList, &FriendModel::doRewardList);
    observeCommand(this, kCmdDailyTrophyList, &FriendModel::doDailyTrophyList);
    observeCommand(this, kCmdTrophyList, &FriendModel::doTrophyList);
    observeCommand(this, kCmdNewTrophy, &FriendModel::doAddNewTrophy);
    observeCommand(this, kCmdEventList, &FriendModel::doEventList);
    observeCommand(this, kCmdEventRewardList, &FriendModel::doEventRewardList);
    observeCommand(this, kCmdTalkInfo, &FriendModel::doGetNewTalkInfo);
    observeCommand(this, kCmdSignState, &FriendModel::doGotSign);
    observeCommand(this, kCmdBossInfo, &FriendModel::doBossInfo);
    observeCommand(this, kCmdBossTime, &FriendModel::doBossTime);
    observeCommand(this, kCmdBossRankList, &FriendModel::doBossRankList);
    applyTrophyListData_ = eng::List::create();
    applyTrophyList_ = eng::List::create();
    observeCommand(this, kCmdApplyTrophyList, &FriendModel::doApplyTrophyList);
    observeCommand(this, kCmdFriendPkTech, &FriendModel::doCurFriendPKInfo);
    observeCommand(this, kCmdTakeMailReward, &FriendModel::doTakeReward);
    observeCommand(this, kCmdTakeAllMail, &FriendModel::doTakeAllRewards);
    observeCommand(this, kCmdRedeemCode, &FriendModel::doRedeemCode);
    return true;
}

FriendModel::~FriendModel()
{
    // Undoes the registrations made in init, so that no later command is delivered to a destroyed
    // model.
    eng::Notifications::shared().forgetAll(this);
    // The check matters when a newer model already exists: the late end of an older one must not
    // clear the pointer to it.
    if (instance == this) instance = nullptr;
}

bool FriendModel::lazyMyFriendList()
{
    // The answer sets this flag, not the request, so calls made before the answer send again. A
    // flag is used instead of the list's size because a role without friends also has a complete,
    // empty list.
    if (friendListLoaded_) return false;
    SocketClient::shareSocketClient()->sendData(kCmdMyFriendList, RequestBody::withPlayerId());
    return true;
}

void FriendModel::doMyFriendList(eng::Object* object)
{
    auto* body = dynamic_cast<eng::Text*>(object);
    friendListLoaded_ = true;
    // Each answer is the whole list: a second request sent before the first
    // answer came would otherwise list every friend twice.
    friendList_->clear();
    if (body != nullptr) {
        (void)readRecordList<Friend>(*body, "FriendModel friend list", *friendList_);
    }
    eng::Notifications::shared().post(kPostFriendList);
}

void FriendModel::doRewardList(eng::Object* object)
{
    auto* body = dynamic_cast<eng::Text*>(object);
    // Emptied before the body is checked, so an answer without a text body leaves an empty mailbox
    // and is still announced.
    rewardList_->clear();
    if (body != nullptr) {
        (void)readList(*body, "FriendModel reward list", [this](eng::Text& b) {
            SocialReward* entry = SocialReward::create();
            int type = 0;
            int time = 0;
            // Type and time follow the SocialReward's own fields in the body, so the three reads
            // must keep this order. An entry cut in any of them is not added.
            if (!entry->initWithData(&b) || !ParseUtil::readInt(b, type) || !ParseUtil::readInt(b, time)) return false;
            entry->setType(type);
            entry->setTime(time);
            rewardList_->push(entry);
            return true;
        });
    }
    eng::Notifications::shared().post(kPostRewardMailbox);
}

bool FriendModel::lazyTrophyList()
{
    // As with the friend list, only the answer sets the flag; doAddNewTrophy also reads it to
    // decide whether a pushed trophy is stored.
    if (trophyListLoaded_) return false;
    SocketClient::shareSocketClient()->sendData(kCmdTrophyList, RequestBody::withPlayerId());
    return true;
}

void FriendModel::doTrophyList(eng::Object* object)
{
    auto* body = dynamic_cast<eng::Text*>(object);
    trophyListLoaded_ = true;
    trophyListData_->clear();
    // This read moves through the body, so the progress list is read from where the states end.
    const bool statesWhole = body != nullptr && readList(*body, "FriendModel trophy states", [this](eng::Text& b) {
                                 TrophyReward* state = TrophyReward::create();
                                 if (!state->initWithData(&b)) return false;
                                 trophyListData_->push(state);
                                 return true;
                             });
    // After a cut state list the progress list cannot be found.
    if (statesWhole) {
        (void)readList(*body, "FriendModel trophy progress", [this](eng::Text& b) {
            TrophyReward* progress = TrophyReward::create();
            if (!progress->initWithProgress(&b)) return false;
            // Keyed by progress kind, not by trophy id: all steps of one kind share a single
            // progress value, and a later record of the same kind replaces the earlier one.
            trophyProgressDic_->set(progress->getType(), progress);
            return true;
        });
    }
    getAllTrophyFromData();
    eng::Notifications::shared().post(kPostTrophyList);
}

// Runs in three stages: each pushed record updates the held states and progress, then the whole
// push gives at most one notice, and last the shown lists are merged again.
void FriendModel::doAddNewTrophy(eng::Object* object)
{
    auto* body = dynamic_cast<eng::Text*>(object);
    ConfigDataModel* config = ConfigDataModel::shareConfigDataModel();
    Player* role = MainGameModel::sharedMainGameModel()->getPlayer();
    std::string reachedName;
    bool reached = false;
    auto take = [&](eng::Text& b) {
        TrophyReward* record = TrophyReward::create();
        if (!record->initWithDataNew(&b)) return false;
        // Drops the older state of the same trophy so that the one pushed below does not stand
        // beside it. Ids are unique in this list, so the search stops at the first match.
        for (std::size_t k = 0; k < trophyListData_->size(); ++k) {
            if (trophyListData_->at<TrophyReward>(k)->getTrophyId() == record->getTrophyId()) {
                trophyListData_->removeAt(k);
                break;
            }
        }
        TrophyRewardData* row = config->getTrophyRewardData(record->getTrophyId());
        if (row == nullptr) {
            eng::log("FriendModel: reached trophy %d has no config row", record->getTrophyId());
            // True lets the reading go on: an unknown trophy must not cost the records after it.
            return true;
        }
        record->setData(row);
        const int kind = row->getSmallType();
        // Before the full list has come the record is not stored, since the answer to
        // lazyTrophyList brings states and progress itself. The flags and the notice below are
        // still raised.
        if (trophyListLoaded_) {
            trophyListData_->push(record);
            trophyProgressDic_->set(kind, record);
        }
        // Progress short of the goal is stored but not announced: with a goal of 5, a progress of
        // 4 ends here and 5 goes on.
        if (record->getProgress() < row->getValueY()) return true;
        if (kind == kLevelMissionKind) {
            if (role != nullptr) role->setHasLevelReward(true);
        } else {
            reached = true;
            // Overwritten by each reached trophy, so the notice names the last one of the push.
            reachedName = TextValue::of(row->getTrophyName());
        }
        return true;
    };
    // The trophies read whole before a cut are applied.
    if (body != nullptr) (void)readList(*body, "FriendModel reached trophies", take);
    if (reached) {
        if (role != nullptr) role->setHasTrophyReward(true);
        eng::Notifications::shared().post(kPostSocialDotOn);
        eng::Notifications::shared().post(kPostSocialDotOn);
        const std::string title = config->getText(kInform7);
        const std::string desc = eng::text::replaceFirst(config->getText(kInformDesc7), "<name>", reachedName);
        InformModel* notices = InformModel::sharedInformModel();
        // The notice is shown at once only on the main game and dungeon scenes; on any other it is
        // handed to addInform.
        const SceneHooks::Running running = SceneHooks::shared().runningScene();
        if (running == SceneHooks::Running::kMainGame || running == SceneHooks::Running::kDungeon) {
            notices->showInformLayer(eng::Text::create(title), eng::Text::create(desc), kTrophyNotice);
        } else {
            notices->addInform(eng::Text::create(title), eng::Text::create(desc), kTrophyNotice);
        }
    }
    getAllTrophyFromData();
}

// Rebuilds the three shown lists from nothing on each call, so entries taken from them earlier are
// no longer listed afterwards. Unclaimed rows become entries first; these are then split into
// level missions and chains, and of each chain only the lowest open step is kept.
void FriendModel::getAllTrophyFromData()
{
    trophyList_->clear();
    trophyListAll_->clear();
    levelMessionList_->clear();
    eng::Map* rows = ConfigDataModel::shareConfigDataModel()->getTrophyRewardDict();
    // Without the table the lists stay empty, as they were cleared above.
    if (rows == nullptr) return;
    for (const eng::Map::Entry& entry : *rows) {
        auto* row = dynamic_cast<TrophyRewardData*>(entry.value);
        if (row == nullptr) continue;
        bool claimed = false;
        // A state only hides its row when it is marked as got; one that is merely reached keeps
        // the row in the lists.
        for (eng::Object* o : *trophyListData_) {
            auto* state = static_cast<TrophyReward*>(o);
            claimed = claimed || (state->getIsGot() && state->getTrophyId() == row->getTrophyId());
        }
        if (claimed) continue;
        TrophyReward* shown = TrophyReward::create();
        shown->setData(row);
        shown->setTrophyId(row->getTrophyId());
        // Progress comes from the row's kind, so every step of a kind gets the same value. A kind
        // with no record leaves the entry's initial progress.
        if (auto* progress = trophyProgressDic_->get<TrophyReward>(row->getSmallType())) {
            shown->setProgress(progress->getProgress());
        }
        trophyListAll_->push(shown);
    }
    // These raw pointers hold no reference of their own; the entries stay in trophyListAll_ for as
    // long as the vector is used.
    std::vector<TrophyReward*> chains;
    for (eng::Object* o : *trophyListAll_) {
        auto* entry = static_cast<TrophyReward*>(o);
        if (entry->getData()->getSmallType() == kLevelMissionKind) {
            // Level missions are not reduced to one step: every unclaimed one is listed, claimable
            // or not.
            entry->setIsGetAble(entry->getProgress() >= entry->getData()->getValueY());
            levelMessionList_->push(entry);
        } else {
            chains.push_back(entry);
        }
    }
    for (TrophyReward* entry : chains) {
        TrophyRewardData* row = entry->getData();
        bool lowerStep = false;
        for (TrophyReward* other : chains) {
            TrophyRewardData* o = other->getData();
            // A chain is one trophy type with one x value. With goals 10, 20 and 30 and the 10
            // claimed, 20 has no lower step left and is shown, while 30 is skipped. At progress 25
            // the 20 is claimable; once it is claimed, 30 takes its place. Steps with equal goals
            // do not hide each other.
            lowerStep = lowerStep || (o->getTrophyType() == row->getTrophyType() &&
                                      o->getValueX() == row->getValueX() && o->getValueY() < row->getValueY());
        }
        if (lowerStep) continue;
        entry->setIsGetAble(entry->getProgress() >= row->getValueY());
        trophyList_->push(entry);
    }
    // The level missions left the working list; the shown chain steps stay in it.
    for (eng::Object* o : levelMessionList_->items()) trophyListAll_->removeFirst(o);
    // Sorted last, because the order puts claimable entries first and so needs setIsGetAble to
    // have run.
    trophyList_->sort(&FriendModel::compareTrophyList);
    levelMessionList_->sort(&FriendModel::compareLevelList);
}

void FriendModel::doGetNewTalkInfo(eng::Object* object)
{
    auto* body = dynamic_cast<eng::Text*>(object);
    TalkInfo* talk = TalkInfo::create();
    talk->initWithData(body);
    talkListAll_->insert(0, talk);
    // The default for any channel but the guild's, which overwrites it below.
    newTalkType_ = kWorldChannel;
    hasNewTalk_ = true;
    // New lines enter at the front, so the back holds the oldest: a 31st line pushes out the
    // first.
    if (talkListAll_->size() > kTalkListMax) talkListAll_->popBack();
    if (talk->getChannel() == kGuildChannel) {
        // A guild line is held in both lists, and each list is trimmed on its own, so a line
        // dropped from the full list can remain here.
        talkListGuild_->insert(0, talk);
        newTalkType_ = kGuildChannel;
        if (talkListGuild_->size() > kTalkListMax) talkListGuild_->popBack();
    }
    eng::Notifications& centre = eng::Notifications::shared();
    if (talk->getType() == kSystemTalk) {
        // Stored before the post, so that a listener reading getLastSystemTalk finds this message.
        lastSystemTalk_ = talk;
        centre.post(kPostSystemTalk);
    }
    centre.post(kPostNewTalk);
    centre.post(kPostNewTalkHub);
}
