#pragma once
#include "engine/core/List.h"
#include "engine/core/Object.h"
#include "engine/core/Text.h"
#include "models/Card.h"

/// The role's arena team: the cards of the last sign-up view and the slot
/// the team screen is filling. Owned by ArenaModel; reference-counted; main
/// thread only.
class ArenaCardGroup : public eng::Object {
public:
    static ArenaCardGroup* create() { return eng::make<ArenaCardGroup>(); }
    bool init();
    /// `i16 n | n × str playerCardId`: empties the team, keeps n as `Count`
    /// and appends the role's own card of each id (ids the role does not
    /// own are skipped). False when the body ends inside it; the cards read
    /// before the cut stay.
    [[nodiscard]] bool initWithData(eng::Text* body);
    /// No team: count 0, no cards, no replaced or chosen card.
    void resetData();

    /// The number of cards the server announced; may exceed the list.
    virtual int getCount() const { return count_; }
    virtual void setCount(int value) { count_ = value; }
    /// 1 while the team screen fills or replaces one slot, else 0.
    virtual int getIsReplace() const { return isReplace_; }
    virtual void setIsReplace(int value) { isReplace_ = value; }
    /// The team (the role's own Card objects) in slot order.
    virtual eng::List* getCardList() const { return cardList_.get(); }
    virtual void setCardList(eng::List* value) { cardList_ = value; }
    /// The slot being filled or replaced.
    virtual int getReplaceIndex() const { return replaceIndex_; }
    virtual void setReplaceIndex(int value) { replaceIndex_ = value; }
    /// The card in that slot; null for an empty slot.
    virtual Card* getReplaceCard() const { return replaceCard_.get(); }
    virtual void setReplaceCard(Card* value);
    /// The card chosen for that slot; null when none.
    virtual Card* getChooseCard() const { return chooseCard_.get(); }
    virtual void setChooseCard(Card* value);

private:
    int count_ = 0;
    int isReplace_ = 0;
    eng::Ref<eng::List> cardList_;
    int replaceIndex_ = 0;
    eng::Ref<Card> replaceCard_;
    eng::Ref<Card> chooseCard_;
};
