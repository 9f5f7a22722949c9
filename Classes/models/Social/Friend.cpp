/*
 * Builds a player row from four different body layouts, one reader for each kind of list. The
 * friend and request forms also turn the last-seen second into a display text and read a card from
 * the rest of the body. The ranking forms read plain fields only.
 */
#include "models/Social/Friend.h"

#include <algorithm>
#include <string>

#include "models/ConfigDataModel.h"
#include "models/MainGameModel.h"
#include "util/GameConstants.h"
#include "util/RecordFields.h"

namespace {
constexpr long kMinute = 60;
constexpr long kHour = 60 * kMinute;
constexpr long kDay = 24 * kHour;
// A month is a flat 30 days, 2,592,000 seconds, not a calendar month.
constexpr long kMonth = 30 * kDay;
}  // namespace

bool Friend::init()
{
    friendId_ = eng::Text::create();
    friendSearchId_ = eng::Text::create();
    friendName_ = eng::Text::create();
    friendLastOnlineTime_ = eng::Text::create();
    // The request and ranking forms do not send this flag, so their rows keep the value set here.
    isUseAble_ = true;
    return true;
}

bool Friend::initWithData(eng::Text* body)
{
    // Unlike the other readers, a null body counts as success here and leaves the friend
    // unchanged.
    if (body == nullptr) return true;
    int lastOnline = 0;
    if (!RecordFields::text(*body, friendId_) || !RecordFields::text(*body, friendName_) ||
        !RecordFields::i32(*body, friendLV_) || !RecordFields::i32(*body, friendPoint_) ||
        !RecordFields::i32(*body, friendHelpCount_) || !RecordFields::i32(*body, lastOnline)) {
        return false;
    }
    // The text is set before the remaining fields are read, so it is already new if the body ends
    // after this point.
    lastOnlineTime(lastOnline);
    if (!RecordFields::text(*body, friendSearchId_) || !RecordFields::flag(*body, isUseAble_)) return false;
    if (body->empty()) return true;
    Card* card = Card::create();
    friendCard_ = card;
    return card->initWithData(body);
}

bool Friend::initWithApplyData(eng::Text* body)
{
    if (body == nullptr) return false;
    int lastOnline = 0;
    if (!RecordFields::text(*body, friendId_) || !RecordFields::text(*body, friendName_) ||
        !RecordFields::i32(*body, friendLV_) || !RecordFields::i32(*body, lastOnline)) {
        return false;
    }
    lastOnlineTime(lastOnline);
    Card* card = Card::create();
    if (!card->initWithData(body)) return false;
    // The card is attached only once it is read whole; a cut one leaves any earlier card in place.
    friendCard_ = card;
    return true;
}

bool Friend::initWithPkData(eng::Text* body)
{
    if (body == nullptr) return false;
    // Each read stops at the first field the body is too short for, so a
    // cut row is told apart from a whole one.
    return RecordFields::text(*body, friendId_) && RecordFields::text(*body, friendName_) &&
           RecordFields::i32(*body, pic_) && RecordFields::byte(*body, evoLveStatus_) &&
           RecordFields::i32(*body, friendLV_) && RecordFields::i32(*body, rank_) &&
           RecordFields::i32(*body, winCnt_) && RecordFields::i32(*body, loseCnt_);
}

// The rank comes last here, after the score, while the PK form has it before wins and losses, so
// the two readers cannot stand in for each other.
bool Friend::initWithMysteryData(eng::Text* body)
{
    if (body == nullptr) return false;
    return RecordFields::text(*body, friendId_) && RecordFields::text(*body, friendName_) &&
           RecordFields::i32(*body, pic_) && RecordFields::byte(*body, evoLveStatus_) &&
           RecordFields::i32(*body, friendLV_) && RecordFields::i32(*body, mysteryScore_) &&
           RecordFields::i32(*body, rank_);
}

// Fixes the text at the moment of the call; it does not age until this runs again.
void Friend::lastOnlineTime(int lastOnline)
{
    ConfigDataModel* config = ConfigDataModel::shareConfigDataModel();
    // A clock behind the server's last sighting counts as just now.
    const long away = std::max(0L, MainGameModel::sharedMainGameModel()->getServerTime() - lastOnline);
    std::string text;
    if (away < kHour) {
        // Division drops the remainder: 59 seconds away gives 0 minutes and 3,599 gives 59. One
        // second more moves to the next branch and gives 1 hour.
        text = std::to_string(away / kMinute) + config->getText(kOnlineInfo1);
    } else if (away < kDay) {
        text = std::to_string(away / kHour) + config->getText(kOnlineInfo2);
    } else if (away < kMonth) {
        text = std::to_string(away / kDay) + config->getText(kOnlineInfo3);
    } else {
        text = config->getText(kOnlineInfo4);
    }
    friendLastOnlineTime_ = eng::Text::create(text);
}
