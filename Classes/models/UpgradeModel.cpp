/*
 * Keeps the card-growth selection for the session and exchanges the card, skill-book, merge and
 * deify messages with the server. Requests go out from the lazy and post methods; init()
 * subscribes the answer handlers, which change the role's cards or the lists here and then post a
 * notification or show an alert. A merge raises a pending flag that blocks the next one until its
 * answer or a timeout clears it. Answers are applied piece by piece, so a cut body keeps what was
 * read whole before the cut.
 */
#include "models/UpgradeModel.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/core/Map.h"
#include "engine/core/Notifications.h"
#include "engine/core/Scheduler.h"
#include "engine/core/TextUtil.h"
#include "models/ConfigDataModel.h"
#include "models/MainGameModel.h"
#include "models/ModelPosts.h"
#include "models/ModelRegistry.h"
#include "models/Player.h"
#include "models/SceneHooks.h"
#include "net/ObserveCommand.h"
#include "net/SocketClient.h"
#include "util/BodyWriter.h"
#include "util/GameConstants.h"
#include "util/ParseUtil.h"
#include "util/ReadList.h"
#include "util/RequestBody.h"
#include "util/TextValue.h"

namespace {

// Set on first use; the destructor clears it when it still points at the dying object.
UpgradeModel* instance = nullptr;

/// One trade of the merger screen: cards given, kind, cards received.
struct MergerPreset {
    short consumed;
    int kind;
    short received;
};

// Indexed by preset type minus 1: type 3 gives 100 cards of kind 2 for 10. Kind 1 trades at 5 to
// 1, kind 2 at 10 to 1.
constexpr MergerPreset kMergerPresets[] = {{50, 1, 10}, {5, 1, 1}, {100, 2, 10}, {10, 2, 1}};

Player* role()
{
    return MainGameModel::sharedMainGameModel()->getPlayer();
}

// Finds a role's card by its id text; null when there is no role, no dictionary or no such card.
Card* ownedCard(const std::string& playerCardId)
{
    Player* me = role();
    return me != nullptr && me->getCardDict() != nullptr ? me->getCardDict()->get<Card>(playerCardId) : nullptr;
}

// A missing card becomes an empty text, so a request still carries a field in its place.
std::string idOf(const Card* card)
{
    return card != nullptr ? TextValue::of(card->getPlayerCardId()) : std::string();
}

}  // namespace

UpgradeModel* UpgradeModel::sharedUpgradeModel()
{
    if (instance == nullptr) {
        instance = new UpgradeModel();
        instance->init();
        ModelRegistry::shared().enlist("UpgradeModel", ModelRegistry::Lifetime::Session,
                                       &UpgradeModel::purgeUpgradeModel);
    }
    return instance;
}

void UpgradeModel::purgeUpgradeModel()
{
    ModelRegistry::retire(instance);
}

bool UpgradeModel::init()
{
    // These lists must exist before reset(), which clears them without a null check.
    cardList2_ = eng::List::create();
    selectList_ = eng::List::create();
    cardListSameStar_ = eng::List::create();
    refineCardList_ = eng::List::create();
    refineRewardList_ = eng::List::create();
    refineryCardList_ = eng::List::create();
    deifyMaterialCardList_ = eng::List::create();
    skillBookList_ = eng::List::create();
    observeCommand(this, kCmdSkillBookList, &UpgradeModel::doSkillBookList);
    observeCommand(this, kCmdDeifyCard, &UpgradeModel::getDeifyCardsResult);
    observeCommand(this, kCmdMergeCards, &UpgradeModel::getMergerResult);
    // Without this, a merge that never gets an answer would block later merges for good.
    eng::Notifications::shared().observe(this, &UpgradeModel::mergerWaitEnded, kPostTimeout);
    return true;
}

UpgradeModel::~UpgradeModel()
{
    // Unsubscribes first, so no later notification reaches a destroyed object.
    eng::Notifications::shared().forgetAll(this);
    if (instance == this) instance = nullptr;
}

void UpgradeModel::reset()
{
    refineType_ = 0;
    hero_ = nullptr;
    Player* role = MainGameModel::sharedMainGameModel()->getPlayer();
    // This is the role's own array, so it is re-pointed here and never cleared; clearing it would
    // empty the player's cards.
    cardList_ = role != nullptr ? role->getCardList() : nullptr;
    isGetAll_ = false;
    needMoney_ = 0;
    getExp_ = 0;
    heroLevel_ = 0;
    sameNameHero_ = nullptr;
    sameStarHero_ = nullptr;
    sameStarHero2_ = nullptr;
    sameStarHero3_ = nullptr;
    cardList2_->clear();
    selectList_->clear();
    cardListSameStar_->clear();
    refineCardList_->clear();
    refineRewardList_->clear();
    refineFMinfo_ = nullptr;
    deifyData_ = nullptr;
    deifyHeroOne_ = nullptr;
    deifyHeroTwo_ = nullptr;
    deifyHeroThree_ = nullptr;
    deify4StarHero_ = nullptr;
    deifyMaterialType_ = 0;
    refineryCardList_->clear();
}

bool UpgradeModel::lazyCardList()
{
    Player* me = role();
    // An empty list counts as not loaded and is requested again; cardList_ then stays as it was.
    if (me != nullptr && me->getCardList() != nullptr && !me->getCardList()->empty()) {
        cardList_ = me->getCardList();
        return false;
    }
    SocketClient::shareSocketClient()->sendData(kCmdCardList, RequestBody::withPlayerId());
    return true;
}

bool UpgradeModel::lazySkillBookList()
{
    if (!skillBookList_->empty()) return false;
    SocketClient::shareSocketClient()->sendData(kCmdSkillBookList, RequestBody::withPlayerId());
    return true;
}

void UpgradeModel::cleanSkillBook()
{
    // Runs backwards so that a removal shifts only entries already visited. The test precedes the
    // decrement, so the unsigned index stops at 0: size 3 visits 2, 1, 0.
    for (std::size_t k = skillBookList_->size(); k-- > 0;) {
        auto* book = skillBookList_->at<SkillBook>(k);
        if (book == nullptr || book->getCnt() < 1) skillBookList_->removeAt(k);
    }
}

void UpgradeModel::postMerger(int type)
{
    // Guards the table index below; the upper bound follows the table's size.
    if (type < 1 || type > static_cast<int>(sizeof kMergerPresets / sizeof kMergerPresets[0])) return;
    // A second press before the answer would trade a second batch the
    // player did not see the result of.
    if (mergerPending_) return;
    const MergerPreset& preset = kMergerPresets[type - 1];
    // Remembered because getMergerResult picks its alert text by this kind.
    mergerType_ = preset.kind;
    SocketClient* socket = SocketClient::shareSocketClient();
    socket->sendData(
        kCmdMergeCards,
        BodyWriter().raw(RequestBody::withPlayerId()).i16(preset.consumed).i32(preset.kind).i16(preset.received));
    // A request the dead connection dropped gets no answer to wait for.
    mergerPending_ = socket->isConnected();
}

void UpgradeModel::postCardsToUpdate()
{
    // The order is fixed: hero, same-name card, three deify cards, then the four-star card.
    // Unpicked ones go as empty texts.
    SocketClient::shareSocketClient()->sendData(kCmdDeifyCard, BodyWriter()
                                                                   .raw(RequestBody::withPlayerId())
                                                                   .str(idOf(hero_.get()))
                                                                   .str(idOf(sameNameHero_.get()))
                                                                   .str(idOf(deifyHeroOne_.get()))
                                                                   .str(idOf(deifyHeroTwo_.get()))
                                                                   .str(idOf(deifyHeroThree_.get()))
                                                                   .str(idOf(deify4StarHero_.get())));
}

void UpgradeModel::mergerWaitEnded(eng::Object*)
{
    // Only the flag drops; mergerType_ stays, so a late answer can still choose its alert.
    mergerPending_ = false;
}

void UpgradeModel::removeFromRole(Card* card)
{
    Player* me = role();
    if (me == nullptr || card == nullptr) return;
    // Holds the card through both removals: the list may own the last reference, and its id is
    // still needed for the dictionary.
    eng::Ref<Card> keep = card;
    if (me->getCardList() != nullptr) me->getCardList()->removeFirst(card);
    if (me->getCardDict() != nullptr) me->getCardDict()->erase(idOf(card));
}

void UpgradeModel::doSkillBookList(eng::Object* answer)
{
    auto* body = dynamic_cast<eng::Text*>(answer);
    if (body == nullptr) return;
    // Cleared only once a text body is certain, so an answer of another type keeps the old books.
    skillBookList_->clear();
    // The books before a cut are the list; it is posted all the same.
    (void)readRecordList<SkillBook>(*body, "UpgradeModel skill books", *skillBookList_);
    eng::Notifications::shared().post(kPostSkillBookList);
}

void UpgradeModel::getMergerResult(eng::Object* answer)
{
    // Lowered before any check, so an empty or refused answer also allows the next merge.
    mergerPending_ = false;
    auto* body = dynamic_cast<eng::Text*>(answer);
    if (body == nullptr) return;
    unsigned char ok = 0;
    if (!ParseUtil::readByte(*body, ok)) {
        eng::log("UpgradeModel: the merge answer is empty; nothing changed");
        return;
    }
    if (ok == 0) return;
    // Each card is taken in as soon as it is read whole: a cut keeps the
    // trade done so far and still tells the player what came.
    const bool consumedWhole = readList(*body, "UpgradeModel merge consumed cards", [](eng::Text& b) {
        std::string id;
        if (!ParseUtil::readString(b, id)) return false;
        // An id the role does not hold is passed over, and reading continues with the next one.
        if (Card* card = ownedCard(id)) removeFromRole(card);
        return true;
    });
    int received = 0;
    // The new cards follow the consumed ones in the same body, so after a cut there is no known
    // place to read them from; the alert then reports 0.
    if (consumedWhole) {
        (void)readList(*body, "UpgradeModel merge new cards", [&received](eng::Text& b) {
            Card* card = Card::create();
            if (!card->initWithData(&b)) return false;
            if (Player* me = role()) me->addCard(card);
            ++received;
            return true;
        });
    }
    // Any kind other than 2 uses the first text.
    const char* key = mergerType_ == 2 ? kAlertMerger2 : kAlertMerger1;
    const std::string shown =
        eng::text::replaceFirst(ConfigDataModel::shareConfigDataModel()->getText(key), "<n>", std::to_string(received));
    // The alert hook is optional; without one the cards still change, silently.
    if (SceneHooks& hooks = SceneHooks::shared(); hooks.showAlert) hooks.showAlert(shown.c_str());
}

void UpgradeModel::getDeifyCardsResult(eng::Object* answer)
{
    auto* body = dynamic_cast<eng::Text*>(answer);
    if (body == nullptr) return;
    unsigned char ok = 0;
    std::string id;
    // The id is read only on success, so a refusal may end after its first byte.
    if (!ParseUtil::readByte(*body, ok) || (ok != 0 && !ParseUtil::readString(*body, id))) {
        eng::log("UpgradeModel: the deify answer ends before its card; nothing changed");
        return;
    }
    if (ok == 0) return;
    Card* card = ownedCard(id);
    if (card == nullptr) return;
    // Each figure is taken as it is read whole; a cut posts nothing.
    int value = 0;
    // The setters stand in the order the figures arrive. A cut after two leaves new hit points and
    // attack beside the old level.
    for (void (Card::*set)(int) : {&Card::setHp, &Card::setAttack, &Card::setLevel}) {
        if (!ParseUtil::readInt(*body, value)) {
            eng::log("UpgradeModel: the deify answer is cut inside the card's figures; nothing posted");
            return;
        }
        (card->*set)(value);
    }
    int skipped = 0;
    // One integer lies between level and experience; it is read only to step past it.
    if (!ParseUtil::readInt(*body, skipped) || !ParseUtil::readInt(*body, value)) {
        eng::log("UpgradeModel: the deify answer ends before the experience; nothing posted");
        return;
    }
    card->setCurExp(value);
    card->setEvolveStatus(3);
    // Set after every read has succeeded, so the hero is replaced only by a fully updated card,
    // before listeners are told.
    hero_ = card;
    eng::Notifications::shared().post(kPostCardDeified);
}
