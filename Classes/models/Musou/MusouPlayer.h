#pragma once
#include "engine/core/List.h"
#include "engine/core/Object.h"
#include "engine/core/Text.h"
#include "models/Card.h"
#include "models/Musou/MusouReward.h"

/// The holder of one tower position: who holds it, with which defence
/// cards, for how long and what it has earned. Reference-counted; the tower
/// model's position dictionary holds it.
class MusouPlayer : public eng::Object {
public:
    static MusouPlayer* create() { return eng::make<MusouPlayer>(); }
    bool init();
    /// `str playerId | str playerName | i32 playerHeadId | i32 level | u8
    /// musouPos | i16 k | k × (i32 cardId | i32 level) | i32 endTime | i32
    /// protectTime | i32 rewardType | i32 rewardValue | i32 speed | i32
    /// speedTime`; each card is made with its id and level. False when the body ends inside it.
    [[nodiscard]] bool initWithData(eng::Text* body);
    /// Defence card `index`, or null past the last.
    Card* getCardByIndex(int index) const;

    virtual eng::Text* getPlayerId() const { return playerId_.get(); }
    virtual void setPlayerId(eng::Text* value) { playerId_ = value; }
    virtual eng::Text* getPlayerName() const { return playerName_.get(); }
    virtual void setPlayerName(eng::Text* value) { playerName_ = value; }
    /// Card resource id of the holder's head picture.
    virtual int getPlayerHeadId() const { return playerHeadId_; }
    virtual void setPlayerHeadId(int value) { playerHeadId_ = value; }
    virtual int getLevel() const { return level_; }
    virtual void setLevel(int value) { level_ = value; }
    /// 1 to 3.
    virtual int getMusouPos() const { return musouPos_; }
    virtual void setMusouPos(int value) { musouPos_ = value; }
    virtual eng::List* getMusouCardList() const { return musouCardList_.get(); }
    virtual void setMusouCardList(eng::List* value) { musouCardList_ = value; }
    /// Milliseconds until the holding ends.
    virtual int getEndTime() const { return endTime_; }
    virtual void setEndTime(int value) { endTime_ = value; }
    /// Milliseconds the holder is still protected from attacks.
    virtual int getProtectTime() const { return protectTime_; }
    virtual void setProtectTime(int value) { protectTime_ = value; }
    virtual MusouReward* getMusouReward() const { return musouReward_.get(); }
    virtual void setMusouReward(MusouReward* value) { musouReward_ = value; }
    virtual int getSpeed() const { return speed_; }
    virtual void setSpeed(int value) { speed_ = value; }
    virtual int getSpeedTime() const { return speedTime_; }
    virtual void setSpeedTime(int value) { speedTime_ = value; }

private:
    eng::Ref<eng::Text> playerId_;
    eng::Ref<eng::Text> playerName_;
    int playerHeadId_ = 0;
    int level_ = 0;
    int musouPos_ = 0;
    eng::Ref<eng::List> musouCardList_;
    int endTime_ = 0;
    int protectTime_ = 0;
    eng::Ref<MusouReward> musouReward_;
    int speed_ = 0;
    int speedTime_ = 0;
};
