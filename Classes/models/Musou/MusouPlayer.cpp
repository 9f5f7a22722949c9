/*
 * Builds a position holder from a message body, reading strictly in wire order because each read
 * starts where the previous one ended. The cards sit in the middle of the record, so the list has
 * to be consumed before the times, reward and speeds can be read.
 */
#include "models/Musou/MusouPlayer.h"

#include "util/ReadList.h"
#include "util/RecordFields.h"

bool MusouPlayer::init()
{
    // The card list and the reward must exist before decoding, which pushes into one and sets
    // values on the other.
    playerId_ = eng::Text::create();
    playerName_ = eng::Text::create();
    musouCardList_ = eng::List::create();
    musouReward_ = MusouReward::create();
    return true;
}

bool MusouPlayer::initWithData(eng::Text* body)
{
    // A null body counts as success and leaves the fields as they are.
    if (body == nullptr) return true;
    const bool head = RecordFields::text(*body, playerId_) && RecordFields::text(*body, playerName_) &&
                      RecordFields::i32(*body, playerHeadId_) && RecordFields::i32(*body, level_) &&
                      RecordFields::byte(*body, musouPos_) &&
                      readList(*body, "MusouPlayer cards",
                               [this](eng::Text& b) {
                                   int cardId = 0;
                                   int level = 0;
                                   if (!RecordFields::i32(b, cardId) || !RecordFields::i32(b, level)) return false;
                                   Card* card = Card::create();
                                   card->init4MusouCard(cardId, level);
                                   // Cards are appended, and those read before a failure stay in
                                   // the list.
                                   musouCardList_->push(card);
                                   return true;
                               }) &&
                      RecordFields::i32(*body, endTime_) && RecordFields::i32(*body, protectTime_);
    if (!head) return false;
    // Both numbers are read before either is stored, so a body ending between them leaves the
    // reward unchanged.
    int rewardType = 0;
    int rewardValue = 0;
    if (!RecordFields::i32(*body, rewardType) || !RecordFields::i32(*body, rewardValue)) return false;
    musouReward_->setRewardType(rewardType);
    musouReward_->setValue(rewardValue);
    return RecordFields::i32(*body, speed_) && RecordFields::i32(*body, speedTime_);
}

Card* MusouPlayer::getCardByIndex(int index) const
{
    // A negative index is caught before the cast, which would turn it into a huge unsigned one.
    return index >= 0 ? musouCardList_->at<Card>(static_cast<std::size_t>(index)) : nullptr;
}
