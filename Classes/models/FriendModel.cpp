#include "models/FriendModel.h"

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Notifications.h"
#include "engine/core/TextUtil.h"
#include "models/ConfigDataModel.h"
#include "models/InformModel.h"
#include "models/MainGameModel.h"
#include "models/Player.h"
#include "models/SceneHooks.h"
#include "models/Social/Friend.h"
#include "models/SocialReward.h"
#include "models/TrophyReward.h"
#include "models/TrophyRewardData.h"
#include "net/SocketClient.h"
#include "util/GameConstants.h"
#include "util/ParseUtil.h"
#include "util/RecordFields.h"
#include "util/RequestBody.h"
#include "util/TextValue.h"

namespace {
FriendModel* instance = nullptr;
constexpr short kMyFriendListCommand = 270;
constexpr short kBossInfoCommand = 532;
constexpr short kTrophyListCommand = 300;
// The trophy table's progress kind of the level missions.
constexpr int kLevelMissionKind = 1;
constexpr int kTrophyNotice = 7;
constexpr int kWorldChannel = 1;
constexpr int kGuildChannel = 2;
constexpr int kSystemTalk = 4;
}  // namespace

FriendModel* FriendModel::sharedFriendModel()
{
    if (instance == nullptr) {
        instance = new FriendModel();
        instance->init();
    }
    return instance;
}

void FriendModel::purgeFriendModel()
{
    if (instance == nullptr) return;
    // Released for good even while someone still holds it: it stops
    // observing now.
    FriendModel* old = instance;
    instance = nullptr;
    eng::Notifications::shared().forgetAll(old);
    old->release();
}

bool FriendModel::init()
{
    friendList_ = eng::List::create();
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
    eng::Notifications& centre = eng::Notifications::shared();
    centre.observe(this, &FriendModel::doMyFriendList, "cmd270");
    centre.observe(this, &FriendModel::doRewardList, "cmd32");
    centre.observe(this, &FriendModel::doTrophyList, "cmd300");
    centre.observe(this, &FriendModel::doAddNewTrophy, "cmd302");
    centre.observe(this, &FriendModel::doGetNewTalkInfo, "cmd600");
    centre.observe(this, &FriendModel::doBossInfo, "cmd532");
    return true;
}

FriendModel::~FriendModel()
{
    eng::Notifications::shared().forgetAll(this);
    if (instance == this) instance = nullptr;
}

bool FriendModel::lazyMyFriendList()
{
    if (friendListLoaded_) return true;
    SocketClient::shareSocketClient()->sendData(kMyFriendListCommand, RequestBody::withPlayerId());
    return false;
}

void FriendModel::doMyFriendList(eng::Object* object)
{
    auto* body = dynamic_cast<eng::Text*>(object);
    friendListLoaded_ = true;
    // Each answer is the whole list: a second request sent before the first
    // answer came would otherwise list every friend twice.
    friendList_->clear();
    const int n = body != nullptr ? RecordFields::count(*body) : 0;
    // A count beyond the body's end reads no empty rows.
    for (int i = 0; i < n && !body->empty(); ++i) {
        Friend* row = Friend::create();
        row->initWithData(body);
        friendList_->push(row);
    }
    eng::Notifications::shared().post("got8");
}

void FriendModel::doRewardList(eng::Object* object)
{
    auto* body = dynamic_cast<eng::Text*>(object);
    rewardList_->clear();
    const int n = body != nullptr ? RecordFields::count(*body) : 0;
    for (int i = 0; i < n && !body->empty(); ++i) {
        SocialReward* entry = SocialReward::create();
        entry->initWithData(body);
        int value = 0;
        if (ParseUtil::readInt(*body, value)) entry->setType(value);
        value = 0;
        if (ParseUtil::readInt(*body, value)) entry->setTime(value);
        rewardList_->push(entry);
    }
    eng::Notifications::shared().post("got12");
}

bool FriendModel::lazyTrophyList()
{
    if (trophyListLoaded_) return false;
    SocketClient::shareSocketClient()->sendData(kTrophyListCommand, RequestBody::withPlayerId());
    return true;
}

void FriendModel::doTrophyList(eng::Object* object)
{
    auto* body = dynamic_cast<eng::Text*>(object);
    trophyListLoaded_ = true;
    trophyListData_->clear();
    const int n = body != nullptr ? RecordFields::count(*body) : 0;
    for (int i = 0; i < n && !body->empty(); ++i) {
        TrophyReward* state = TrophyReward::create();
        state->initWithData(body);
        trophyListData_->push(state);
    }
    const int m = body != nullptr ? RecordFields::count(*body) : 0;
    for (int i = 0; i < m && !body->empty(); ++i) {
        TrophyReward* progress = TrophyReward::create();
        progress->initWithProgress(body);
        trophyProgressDic_->set(progress->getType(), progress);
    }
    getAllTrophyFromData();
    eng::Notifications::shared().post("got16");
}

void FriendModel::doAddNewTrophy(eng::Object* object)
{
    auto* body = dynamic_cast<eng::Text*>(object);
    ConfigDataModel* config = ConfigDataModel::shareConfigDataModel();
    Player* role = MainGameModel::sharedMainGameModel()->getPlayer();
    std::string reachedName;
    bool reached = false;
    const int n = body != nullptr ? RecordFields::count(*body) : 0;
    for (int i = 0; i < n && !body->empty(); ++i) {
        TrophyReward* record = TrophyReward::create();
        record->initWithDataNew(body);
        for (std::size_t k = 0; k < trophyListData_->size(); ++k) {
            if (trophyListData_->at<TrophyReward>(k)->getTrophyId() == record->getTrophyId()) {
                trophyListData_->removeAt(k);
                break;
            }
        }
        TrophyRewardData* row = config->getTrophyRewardData(record->getTrophyId());
        if (row == nullptr) {
            eng::log("FriendModel: reached trophy %d has no config row", record->getTrophyId());
            continue;
        }
        record->setData(row);
        const int kind = row->getSmallType();
        if (trophyListLoaded_) {
            trophyListData_->push(record);
            trophyProgressDic_->set(kind, record);
        }
        if (record->getProgress() < row->getValueY()) continue;
        if (kind == kLevelMissionKind) {
            if (role != nullptr) role->setHasLevelReward(true);
        } else {
            reached = true;
            reachedName = TextValue::of(row->getTrophyName());
        }
    }
    if (reached) {
        if (role != nullptr) role->setHasTrophyReward(true);
        eng::Notifications::shared().post("got13");
        eng::Notifications::shared().post("got13");
        const std::string title = config->getText(kInform7);
        const std::string desc = eng::text::replaceFirst(config->getText(kInformDesc7), "<name>", reachedName);
        InformModel* notices = InformModel::sharedInformModel();
        const SceneHooks::Running running = SceneHooks::shared().runningScene();
        if (running == SceneHooks::Running::kMainGame || running == SceneHooks::Running::kDungeon) {
            notices->showInformLayer(eng::Text::create(title), eng::Text::create(desc), kTrophyNotice);
        } else {
            notices->addInform(eng::Text::create(title), eng::Text::create(desc), kTrophyNotice);
        }
    }
    getAllTrophyFromData();
}

void FriendModel::getAllTrophyFromData()
{
    trophyList_->clear();
    trophyListAll_->clear();
    levelMessionList_->clear();
    eng::Map* rows = ConfigDataModel::shareConfigDataModel()->getTrophyRewardDict();
    if (rows == nullptr) return;
    for (const eng::Map::Entry& entry : *rows) {
        auto* row = dynamic_cast<TrophyRewardData*>(entry.value);
        if (row == nullptr) continue;
        bool claimed = false;
        for (eng::Object* o : *trophyListData_) {
            auto* state = static_cast<TrophyReward*>(o);
            claimed = claimed || (state->getIsGot() && state->getTrophyId() == row->getTrophyId());
        }
        if (claimed) continue;
        TrophyReward* shown = TrophyReward::create();
        shown->setData(row);
        shown->setTrophyId(row->getTrophyId());
        if (auto* progress = trophyProgressDic_->get<TrophyReward>(row->getSmallType())) {
            shown->setProgress(progress->getProgress());
        }
        trophyListAll_->push(shown);
    }
    std::vector<TrophyReward*> chains;
    for (eng::Object* o : *trophyListAll_) {
        auto* entry = static_cast<TrophyReward*>(o);
        if (entry->getData()->getSmallType() == kLevelMissionKind) {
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
            lowerStep = lowerStep || (o->getTrophyType() == row->getTrophyType() &&
                                      o->getValueX() == row->getValueX() && o->getValueY() < row->getValueY());
        }
        if (lowerStep) continue;
        entry->setIsGetAble(entry->getProgress() >= row->getValueY());
        trophyList_->push(entry);
    }
    // The level missions left the working list; the shown chain steps stay in it.
    for (eng::Object* o : levelMessionList_->items()) trophyListAll_->removeFirst(o);
    const auto claimableThenOrder = [](eng::Object* a, eng::Object* b) {
        auto* x = static_cast<TrophyReward*>(a);
        auto* y = static_cast<TrophyReward*>(b);
        if (x->getIsGetAble() != y->getIsGetAble()) return x->getIsGetAble();
        return x->getData()->getOrder() < y->getData()->getOrder();
    };
    trophyList_->sort(claimableThenOrder);
    levelMessionList_->sort(claimableThenOrder);
}

void FriendModel::doGetNewTalkInfo(eng::Object* object)
{
    auto* body = dynamic_cast<eng::Text*>(object);
    TalkInfo* talk = TalkInfo::create();
    talk->initWithData(body);
    talkListAll_->insert(0, talk);
    newTalkType_ = kWorldChannel;
    hasNewTalk_ = true;
    if (talkListAll_->size() > kTalkListMax) talkListAll_->popBack();
    if (talk->getChannel() == kGuildChannel) {
        talkListGuild_->insert(0, talk);
        newTalkType_ = kGuildChannel;
        if (talkListGuild_->size() > kTalkListMax) talkListGuild_->popBack();
    }
    eng::Notifications& centre = eng::Notifications::shared();
    if (talk->getType() == kSystemTalk) {
        lastSystemTalk_ = talk;
        centre.post("got62");
    }
    centre.post("got46");
    centre.post("got61");
}

void FriendModel::bossInfo()
{
    SocketClient::shareSocketClient()->sendData(kBossInfoCommand, RequestBody::withPlayerId());
}

void FriendModel::doBossInfo(eng::Object* object)
{
    auto* body = dynamic_cast<eng::Text*>(object);
    if (body == nullptr) return;
    RecordFields::i32(*body, bossID_);
    RecordFields::text(*body, bossName_);
    RecordFields::text(*body, bossDesc_);
    RecordFields::i32(*body, bossCurHp_);
    RecordFields::i32(*body, bossHp_);
    RecordFields::i32(*body, bossMyResetTime_);
    // The rank comes before the enhance level on the wire.
    RecordFields::i32(*body, bossRank_);
    RecordFields::i32(*body, bossMyEnhance_);
    SceneHooks& hooks = SceneHooks::shared();
    if (hooks.changeLayerToWorldBoss) hooks.changeLayerToWorldBoss();
}
