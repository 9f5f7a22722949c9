#include "models/Musou/MusouPlayer.h"

#include "util/RecordFields.h"

bool MusouPlayer::init()
{
    playerId_ = eng::Text::create();
    playerName_ = eng::Text::create();
    musouCardList_ = eng::List::create();
    musouReward_ = MusouReward::create();
    return true;
}

bool MusouPlayer::initWithData(eng::Text* body)
{
    if (body == nullptr) return true;
    RecordFields::text(*body, playerId_);
    RecordFields::text(*body, playerName_);
    RecordFields::i32(*body, playerHeadId_);
    RecordFields::i32(*body, level_);
    RecordFields::byte(*body, musouPos_);
    const int k = RecordFields::count(*body);
    for (int n = 0; n < k; ++n) {
        int cardId = 0;
        int level = 0;
        RecordFields::i32(*body, cardId);
        RecordFields::i32(*body, level);
        Card* card = Card::create();
        card->init4MusouCard(cardId, level);
        musouCardList_->push(card);
    }
    RecordFields::i32(*body, endTime_);
    RecordFields::i32(*body, protectTime_);
    int rewardType = 0;
    int rewardValue = 0;
    RecordFields::i32(*body, rewardType);
    RecordFields::i32(*body, rewardValue);
    musouReward_->setRewardType(rewardType);
    musouReward_->setValue(rewardValue);
    RecordFields::i32(*body, speed_);
    RecordFields::i32(*body, speedTime_);
    return true;
}

Card* MusouPlayer::getCardByIndex(int index) const
{
    return index >= 0 ? musouCardList_->at<Card>(static_cast<std::size_t>(index)) : nullptr;
}
