#pragma once
#include "engine/core/Object.h"
#include "engine/core/Text.h"
#include "models/Card.h"

/// Another player as a row of a list: a friend, a reinforcement candidate,
/// a search result, a ranking entry. Reference-counted; the lists and
/// models that hold it share it.
class Friend : public eng::Object {
public:
    /// `friendType` of the reinforcing player of a campaign battle.
    static constexpr int kTypeReinforce = 1;
    /// `friendType` of a player found by the friend search.
    static constexpr int kTypeSearch = 2;

    static Friend* create() { return eng::make<Friend>(); }
    bool init();
    /// The friend form: `str friendId | str friendName | i32 friendLV | i32
    /// friendPoint | i32 friendHelpCount | i32 lastOnline (server seconds) |
    /// str friendSearchId | u8 isUseAble | card record`. Fields the body is
    /// too short for keep their values; false when the body ends inside the
    /// record (a body that ends before the card is a record without one).
    [[nodiscard]] bool initWithData(eng::Text* body);
    /// The request form: `str friendId | str friendName | i32 friendLV | i32
    /// lastOnline (server seconds) | card record`. False when the body ends
    /// inside the record (the fields read before keep their new values).
    [[nodiscard]] bool initWithApplyData(eng::Text* body);
    /// The PK form: `str friendId | str friendName | i32 pic | u8
    /// evoLveStatus | i32 friendLV | i32 rank | i32 winCnt | i32 loseCnt`.
    /// False when the body ends before the last field (the fields read
    /// before that keep their new values), so a list can drop a cut row.
    [[nodiscard]] bool initWithPkData(eng::Text* body);
    /// The ranking form of the mystery shop and the world boss: `str friendId
    /// | str friendName | i32 pic | u8 evoLveStatus | i32 friendLV | i32
    /// mysteryScore | i32 rank`. False when the body ends inside it (the
    /// fields read before keep their new values).
    [[nodiscard]] bool initWithMysteryData(eng::Text* body);
    /// Sets the last-online text from the server second the player was
    /// last seen: whole minutes under an hour, hours under a day, days under
    /// thirty days (each "%d" with its unit text), beyond that the long
    /// absence text alone.
    void lastOnlineTime(int lastOnline);

    virtual eng::Text* getFriendId() const { return friendId_.get(); }
    virtual void setFriendId(eng::Text* value) { friendId_ = value; }
    virtual eng::Text* getFriendSearchId() const { return friendSearchId_.get(); }
    virtual void setFriendSearchId(eng::Text* value) { friendSearchId_ = value; }
    virtual eng::Text* getFriendName() const { return friendName_.get(); }
    virtual void setFriendName(eng::Text* value) { friendName_ = value; }
    virtual int getFriendLV() const { return friendLV_; }
    virtual void setFriendLV(int value) { friendLV_ = value; }
    virtual int getFriendPoint() const { return friendPoint_; }
    virtual void setFriendPoint(int value) { friendPoint_ = value; }
    virtual int getFriendHelpCount() const { return friendHelpCount_; }
    virtual void setFriendHelpCount(int value) { friendHelpCount_ = value; }
    /// Display text of the time since the player was last online.
    virtual eng::Text* getFriendLastOnlineTime() const { return friendLastOnlineTime_.get(); }
    virtual void setFriendLastOnlineTime(eng::Text* value) { friendLastOnlineTime_ = value; }
    /// The player's shown card; null until read.
    virtual Card* getFriendCard() const { return friendCard_.get(); }
    virtual void setFriendCard(Card* value) { friendCard_ = value; }
    /// May be chosen as the reinforcement of a campaign battle now.
    virtual bool getIsUseAble() const { return isUseAble_; }
    virtual void setIsUseAble(bool value) { isUseAble_ = value; }
    /// 0 at first; kTypeReinforce or kTypeSearch.
    virtual int getFriendType() const { return friendType_; }
    virtual void setFriendType(int value) { friendType_ = value; }
    /// A guild member's donation, prestige and post (0 leader to 4).
    virtual int getMemberDonate() const { return memberDonate_; }
    virtual void setMemberDonate(int value) { memberDonate_ = value; }
    virtual int getMemberPrestige() const { return memberPrestige_; }
    virtual void setMemberPrestige(int value) { memberPrestige_ = value; }
    virtual int getMemberPost() const { return memberPost_; }
    virtual void setMemberPost(int value) { memberPost_ = value; }
    /// Head picture and evolve status of a ranking row's head card.
    virtual int getPic() const { return pic_; }
    virtual void setPic(int value) { pic_ = value; }
    virtual int getEvoLveStatus() const { return evoLveStatus_; }
    virtual void setEvoLveStatus(int value) { evoLveStatus_ = value; }
    /// Ranking place, wins and losses of the PK lists.
    virtual int getRank() const { return rank_; }
    virtual void setRank(int value) { rank_ = value; }
    /// A rob target's coin and chips, read after its PK row.
    virtual int getCoin() const { return coin_; }
    virtual void setCoin(int value) { coin_ = value; }
    virtual int getChip() const { return chip_; }
    virtual void setChip(int value) { chip_ = value; }
    virtual int getWinCnt() const { return winCnt_; }
    virtual void setWinCnt(int value) { winCnt_ = value; }
    virtual int getLoseCnt() const { return loseCnt_; }
    virtual void setLoseCnt(int value) { loseCnt_ = value; }
    /// The score of the mystery-shop and world-boss rankings.
    virtual int getMysteryScore() const { return mysteryScore_; }
    virtual void setMysteryScore(int value) { mysteryScore_ = value; }

private:
    eng::Ref<eng::Text> friendId_;
    eng::Ref<eng::Text> friendSearchId_;
    eng::Ref<eng::Text> friendName_;
    int friendLV_ = 0;
    int friendPoint_ = 0;
    int friendHelpCount_ = 0;
    eng::Ref<eng::Text> friendLastOnlineTime_;
    eng::Ref<Card> friendCard_;
    bool isUseAble_ = false;
    int friendType_ = 0;
    int memberDonate_ = 0;
    int memberPrestige_ = 0;
    int memberPost_ = 0;
    int pic_ = 0;
    int evoLveStatus_ = 0;
    int rank_ = 0;
    int coin_ = 0;
    int chip_ = 0;
    int winCnt_ = 0;
    int loseCnt_ = 0;
    int mysteryScore_ = 0;
};
