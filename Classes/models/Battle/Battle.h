#pragma once
#include <string>

#include "engine/core/List.h"
#include "engine/core/Map.h"
#include "engine/core/Object.h"
#include "engine/core/Text.h"
#include "models/Card.h"
#include "models/Player.h"

/// One battle decided by the server: its two participants with their
/// battle card groups, the turns received so far, the index of its cards,
/// the rewards of its end and its result. Reference-counted; the battle
/// model holds the current one.
class Battle : public eng::Object {
public:
    static Battle* create() { return eng::make<Battle>(); }
    bool init();
    /// `str battleId | str (dropped) | u8 record type | own participant |
    /// own battle card group | opponent participant | opponent battle card
    /// group` (own side +1, opponent -1), then loadBattleCard(). The
    /// participants carry their current HP when the record's type is the
    /// defence mode's, or when a battle this client asked for is of that
    /// type (not on a resume: the battle type known then is an older
    /// battle's). False when the body ends inside it.
    [[nodiscard]] bool initWithData(eng::Text* body);
    /// Indexes, in this order, the own fighting cards, the opponent's
    /// fighting cards and the own reinforcement cards by player card id (a
    /// later card of the same id wins in the index; the list keeps both).
    void loadBattleCard();
    /// The indexed card, or null.
    Card* getCardById(const std::string& playerCardId) const;

    virtual eng::Text* getBattleId() const { return battleId_.get(); }
    virtual void setBattleId(eng::Text* value) { battleId_ = value; }
    /// The opponent (shown at the top).
    virtual Player* getUpPlayer() const { return upPlayer_.get(); }
    virtual void setUpPlayer(Player* value) { upPlayer_ = value; }
    /// The own side (shown at the bottom).
    virtual Player* getDownPlayer() const { return downPlayer_.get(); }
    virtual void setDownPlayer(Player* value) { downPlayer_ = value; }
    /// Number of the last turn received.
    virtual int getTurn() const { return turn_; }
    virtual void setTurn(int value) { turn_ = value; }
    /// BattleTurn records in arrival order.
    virtual eng::List* getBattleTurnList() const { return battleTurnList_.get(); }
    virtual void setBattleTurnList(eng::List* value) { battleTurnList_ = value; }
    virtual eng::Map* getBattleCardDict() const { return battleCardDict_.get(); }
    virtual void setBattleCardDict(eng::Map* value) { battleCardDict_ = value; }
    virtual eng::List* getBattleCardList() const { return battleCardList_.get(); }
    virtual void setBattleCardList(eng::List* value) { battleCardList_ = value; }
    /// PlayerReward records of the finished battle.
    virtual eng::List* getRewardList() const { return rewardList_.get(); }
    virtual void setRewardList(eng::List* value) { rewardList_ = value; }
    /// A turn sequence is being played back.
    virtual bool getIsPlaying() const { return isPlaying_; }
    virtual void setIsPlaying(bool value) { isPlaying_ = value; }
    /// 0 while the battle runs; the server's result once it ends (1 won).
    virtual int getBattleResult() const { return battleResult_; }
    virtual void setBattleResult(int value) { battleResult_ = value; }

private:
    void index(eng::List* cards);

    eng::Ref<eng::Text> battleId_;
    eng::Ref<Player> upPlayer_;
    eng::Ref<Player> downPlayer_;
    int turn_ = 0;
    eng::Ref<eng::List> battleTurnList_;
    eng::Ref<eng::Map> battleCardDict_;
    eng::Ref<eng::List> battleCardList_;
    eng::Ref<eng::List> rewardList_;
    bool isPlaying_ = false;
    int battleResult_ = 0;
};
