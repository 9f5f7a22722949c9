#pragma once
#include "engine/core/List.h"
#include "engine/core/Object.h"

class Card;

/// The editing state of the card-group screens and the handler of the
/// card-group save answer (command 103). A singleton of the logged-in
/// session (reference-counted, created on first use, released at logout).
/// Main thread only.
class CardGroupModel : public eng::Object {
public:
    static CardGroupModel* sharedCardGroupModel();
    /// Drops the singleton (logout); the next sharedCardGroupModel() builds a fresh one.
    static void purgeCardGroupModel();
    /// Observes "cmd103".
    bool init();
    ~CardGroupModel() override;

    /// Answer 103 `u8 result`. Saved (1): the edited group of the role takes
    /// curGroupCardList, every card's in-use mark is refreshed, the role's
    /// current group follows when it is the edited one, and "got19" is
    /// posted. Not saved: the player is told with an alert, nothing changes
    /// and the refusal is posted.
    void doCardSaveGroup(eng::Object* body);
    /// Sends curGroupCardList as group curCardGroupId (command 103, `str
    /// playerId | i32 curCardGroupId | i16 n | n × str playerCardId`);
    /// false, and nothing sent, for an empty list.
    [[nodiscard]] bool requestSaveGroup();
    /// Makes group `cardGroupId` the role's current one on the server
    /// (command 104, `str playerId | i32 id`); no answer comes, so the
    /// request's wait is ended at once.
    static void requestCurrentGroup(int cardGroupId);

    virtual bool getIsReplace() const { return isReplace_; }
    virtual void setIsReplace(bool value) { isReplace_ = value; }
    virtual int getReplaceIndex() const { return replaceIndex_; }
    virtual void setReplaceIndex(int value) { replaceIndex_ = value; }
    virtual int getCurCardGroupId() const { return curCardGroupId_; }
    virtual void setCurCardGroupId(int value) { curCardGroupId_ = value; }
    virtual Card* getReplaceCard() const;
    virtual void setReplaceCard(Card* value);
    virtual Card* getChooseCard() const;
    virtual void setChooseCard(Card* value);
    /// The edited group's cards in order, as they are saved.
    virtual eng::List* getCurGroupCardList() const { return curGroupCardList_.get(); }
    virtual void setCurGroupCardList(eng::List* value) { curGroupCardList_ = value; }

private:
    bool isReplace_ = false;
    int replaceIndex_ = 0;
    int curCardGroupId_ = 0;
    eng::Ref<Card> replaceCard_;
    eng::Ref<Card> chooseCard_;
    eng::Ref<eng::List> curGroupCardList_;
};
