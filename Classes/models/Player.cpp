/*
 * Fills a role record from server message bodies and keeps its cards, card groups and
 * level-dependent values in step. The readers take fields off the front of one shared body, so the
 * order of the calls is the message layout. Cards enter through addCard, which feeds both an
 * ordered list and a dictionary keyed by player card id; the lookups pick whichever suits their
 * key. init has to run first, because the other methods use the containers it creates without
 * testing them.
 */
#include "models/Player.h"

#include "engine/core/TextUtil.h"
#include "models/BattleModel.h"
#include "models/ConfigDataModel.h"
#include "models/InformModel.h"
#include "models/LevelExpData.h"
#include "models/ShopModel.h"
#include "models/TechnologyModel.h"
#include "util/GameConstants.h"
#include "util/RecordFields.h"
#include "util/TextValue.h"

bool Player::init()
{
    playerAsset_ = PlayerAsset::create();
    cardGroup_ = CardGroup::create();
    battleCardGroup_ = CardGroup::create();
    cardGroupDict_ = eng::Map::create();
    cardList_ = eng::List::create();
    cardExtraInfoList_ = eng::List::create();
    cardDict_ = eng::Map::create();
    resumeHandCardList_ = eng::List::create();
    resumeHandCardDict_ = eng::Map::create();
    resumeTableCardList_ = eng::List::create();
    resumeDeadCardList_ = eng::List::create();
    return true;
}

bool Player::initWithBaseData(eng::Text* body)
{
    if (body == nullptr) return true;
    // The && chain stops at the first field that cannot be read, so the fields before it keep
    // their new values and the later ones their old.
    return RecordFields::text(*body, playerId_) && RecordFields::byte(*body, sex_) &&
           RecordFields::text(*body, playerName_) && RecordFields::byte(*body, avatarId_);
}

bool Player::initWithGameStartData(eng::Text* body)
{
    // The enter-game answer is read to its end whatever its base record held.
    (void)initWithBaseData(body);
    // Needs its own null test, since initWithBaseData also accepts a null body and its result is
    // dropped above.
    if (body == nullptr) return true;
    eng::Text& b = *body;
    RecordFields::i32(b, level_);
    RecordFields::i32(b, vipLevel_);
    RecordFields::flag(b, isNewBie_);
    RecordFields::i32(b, cardCount_);
    RecordFields::i32(b, groupCount_);
    RecordFields::i32(b, hp_);
    RecordFields::text(b, searchId_);
    RecordFields::flag(b, hasReward_);
    RecordFields::text(b, lastBattleId_);
    RecordFields::i32(b, maxBagCount_);
    RecordFields::i32(b, maxFriendCount_);
    RecordFields::i32(b, totalBuyGold_);
    RecordFields::flag(b, hasFriendReq_);
    RecordFields::i32(b, vipActionPoint_);
    RecordFields::i32(b, vipBag_);
    RecordFields::i32(b, vipFriend_);
    RecordFields::i32(b, maxLevelId_);
    RecordFields::flag(b, hasTrophyReward_);
    RecordFields::i32(b, vipTrade_);
    RecordFields::i32(b, maxGuideId_);
    RecordFields::byte(b, bindType_);
    RecordFields::flag(b, isMusouLose_);
    RecordFields::flag(b, hasApplyTrophyReward_);
    bool newEvent = false;
    // One wire flag drives two fields. Reading it into a local first leaves both untouched when
    // the body ends here.
    if (RecordFields::flag(b, newEvent)) {
        hasNewEvent_ = newEvent;
        hasEventReward_ = newEvent;
    }
    RecordFields::text(b, inviteId_);
    RecordFields::flag(b, quindleSuperIO_);
    RecordFields::i32(b, sysCntType1_);
    RecordFields::i32(b, sysCntType2_);
    RecordFields::i32(b, sysCntType3_);
    // The one-time offer flags belong to the shop, in this wire order.
    ShopModel* shop = ShopModel::sharedShopModel();
    bool bought = false;
    // The wire order is 2, 3, 4, 1. The local is reused, so each setter depends on its own read
    // succeeding; otherwise it would pass on the previous flag.
    if (RecordFields::flag(b, bought)) shop->setHasbuy2(bought);
    if (RecordFields::flag(b, bought)) shop->setHasbuy3(bought);
    if (RecordFields::flag(b, bought)) shop->setHasbuy4(bought);
    if (RecordFields::flag(b, bought)) shop->setHasbuy1(bought);
    RecordFields::flag(b, isPaid_);
    int payShareSwitch = -1;
    if (RecordFields::byte(b, payShareSwitch)) {
        // Only 2 and 0 change the switches: 2 gives pay on and share off, 0 turns both off.
        // Another value, such as 1, leaves both as they were.
        if (payShareSwitch == 2) {
            isOpenPay_ = true;
            isOpenShare_ = false;
        } else if (payShareSwitch == 0) {
            isOpenPay_ = false;
            isOpenShare_ = false;
        }
    }
    RecordFields::flag(b, versionSuperIO_);
    RecordFields::flag(b, hasLevelReward_);
    RecordFields::flag(b, hasRewardSign_);
    RecordFields::flag(b, hasTrophyDailyReward_);
    return true;
}

bool Player::initWithBattleData(eng::Text* body)
{
    // The battle type is taken from the shared battle model at this moment, so it must be set
    // before the participant is read.
    return initWithBattleData(body, BattleModel::shareBattleModel()->getBattleType() == BattleModel::kBattleTypeNanban);
}

bool Player::initWithBattleData(eng::Text* body, bool withCurHp)
{
    if (body == nullptr) return true;
    const bool whole = RecordFields::byte(*body, playerType_) && RecordFields::text(*body, playerId_) &&
                       RecordFields::text(*body, playerName_) && RecordFields::i32(*body, level_) &&
                       RecordFields::i32(*body, hp_);
    // curHp follows the five fixed fields, so it is tried only once all of them were read.
    if (whole && withCurHp) return RecordFields::i32(*body, curHp_);
    return whole;
}

bool Player::initBattleCardGroupWithData(eng::Text* body, int side)
{
    // The result is held back until the end so that cards read before a cut still get their side
    // and join.
    const bool whole = battleCardGroup_->initWithBattleData(body);
    for (eng::Object* entry : *battleCardGroup_->getCardList()->snapshot()) {
        Card* card = static_cast<Card*>(entry);
        card->setSide(side);
        addCard(card);
    }
    return whole;
}

void Player::addCard(Card* card)
{
    if (card == nullptr) return;
    // The list does not check for duplicates: adding one id twice gives two list entries but one
    // dictionary entry.
    cardList_->push(card);
    cardDict_->set(TextValue::of(card->getPlayerCardId()), card);
}

void Player::clearAllCard()
{
    // The containers are emptied in place, not dropped, so addCard works again straight
    // afterwards. The battle group and the reinforcement card stay.
    cardList_->clear();
    cardDict_->clear();
    cardGroup_ = nullptr;
    curCardGroupId_ = 0;
    cardGroupDict_->clear();
}

Card* Player::getCardByCardId(int cardId) const
{
    // A linear search, because cardDict_ is keyed by player card id and cannot answer for a config
    // card id.
    for (eng::Object* entry : *cardList_) {
        Card* card = static_cast<Card*>(entry);
        if (card->getCardId() == cardId) return card;
    }
    return nullptr;
}

bool Player::checkCardInUse(Card* card, int excludeGroupId) const
{
    for (const eng::Map::Entry& entry : *cardGroupDict_) {
        auto* group = dynamic_cast<CardGroup*>(entry.value);
        if (group == nullptr || group->getCardGroupId() == excludeGroupId) continue;
        if (group->checkCardInGroup(card)) return true;
    }
    // Compares object identity, not ids. The null test keeps a null card from matching an unset
    // reinforcement card.
    return card != nullptr && card == reinforceCard_.get();
}

Card* Player::getCard4Battle(const std::string& playerCardId) const
{
    if (Card* owned = cardDict_->get<Card>(playerCardId)) return owned;
    for (eng::Object* entry : *battleCardGroup_->getReinforceCardList()) {
        Card* card = static_cast<Card*>(entry);
        if (card->getPlayerCardId() != nullptr && card->getPlayerCardId()->equals(playerCardId)) return card;
    }
    return nullptr;
}

void Player::processLevelUp()
{
    ConfigDataModel* config = ConfigDataModel::shareConfigDataModel();
    LevelExpData* row = config->getLevelExpData(level_);
    if (row == nullptr) return;
    hp_ = row->getHp();
    // groupCount_ still holds the old count here: with 2 groups and a row allowing 4, groups 3 and
    // 4 are created. Updating it before the loop would create none.
    for (int id = groupCount_ + 1; id <= row->getCardGroupCnt(); ++id) {
        // The group knows its own id, so that the in-use test can tell it
        // from the other groups before the server has sent it.
        CardGroup* group = CardGroup::create();
        group->setCardGroupId(id);
        cardGroupDict_->set(id, group);
    }
    if (cardCount_ != row->getCardInGroup()) {
        // Stored before the text is built, because the notice shows the new size.
        cardCount_ = row->getCardInGroup();
        const std::string desc =
            eng::text::replaceFirst(config->getText(kInformDesc6), "<n>", std::to_string(cardCount_));
        InformModel::sharedInformModel()->addInform(eng::Text::create(config->getText(kInform6)),
                                                    eng::Text::create(desc), 6);
    }
    groupCount_ = row->getCardGroupCnt();
    TechnologyModel::sharedTechnologyModel()->updateTech();
}

void Player::spendShareCount(int kind)
{
    switch (kind) {
        case 1:
            // Changes just the in-memory count, which the next enter-game answer reaching this
            // field overwrites.
            --sysCntType1_;
            break;
        case 2:
            --sysCntType2_;
            break;
        case 3:
            --sysCntType3_;
            break;
        default:
            break;
    }
}
