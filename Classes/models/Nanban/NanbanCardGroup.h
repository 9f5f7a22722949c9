#pragma once
#include <array>

#include "engine/core/List.h"
#include "engine/core/Object.h"
#include "engine/core/Text.h"
#include "models/Card.h"

/// The Nanban defence group: up to fifteen of the role's own cards, the
/// first `BattleCount` of them fighting, with the Nanban HP and attack the
/// server sends and the ids it reports dead. Owned by NanbanModel;
/// reference-counted; main thread only.
class NanbanCardGroup : public eng::Object {
public:
    /// The skill books of which a group may hold at most two skills, in the
    /// order of the counters of LimitSkillNumList.
    static constexpr std::array<int, 9> kLimitedSkillBookIds = {30, 31, 32, 49, 51, 52, 79, 107, 114};
    /// How many skills of one limited book the group may hold.
    static constexpr int kSkillsPerLimitedBook = 2;

    /// How far a group record was read.
    enum class Read {
        kWhole,     ///< every field and list
        kListCut,   ///< the body ended inside the cards or the dead ids; those before stay
        kFieldCut,  ///< the body ended inside a fixed field
    };

    static NanbanCardGroup* create() { return eng::make<NanbanCardGroup>(); }
    bool init();
    /// The group record `i32 battleCount | i16 n | n × (str playerCardId |
    /// i32 nanbanHp | i32 nanbanAttack) | i16 d | d × str deadId` (the dead
    /// ids read only when d and battleCount are above 0). Ids the role does
    /// not own are skipped; dead battle cards become the first alternates
    /// (IfShouldResetCardList of the model then set). False when the body
    /// ends inside it.
    [[nodiscard]] bool initWithData(eng::Text* body);
    /// initWithData, telling where a cut lay.
    Read readRecord(eng::Text* body);
    /// No group: counts 0, lists empty, counters 0, no working cards; the
    /// model's IfHaveSaveCards 0.
    void resetData();
    /// Refills the nine counters with zeros.
    void initLimitSkillList();
    /// Counts the card's skills of the limited books into the counters.
    void doLimitSkillList(Card* card);
    /// Takes the card's skills of the limited books out of the counters
    /// (never below 0).
    void undoLimitSkillList(Card* card);
    /// Whether adding the card would give the group more than two skills of
    /// one limited book.
    [[nodiscard]] bool exceedsSkillLimit(Card* card) const;
    /// OriginalBattleCount and OriginalCardList become the current ones.
    void initOriginalCard();
    /// Every card whose id is dead gets Nanban HP 0.
    void setDeadCardHpZero();
    /// Moves dead battle cards behind the living ones and out of the battle
    /// count; tells the model whether the group must be saved back.
    void checkIfBattleListHaveDeadCard();
    /// Whether the card's id is among the dead ones.
    [[nodiscard]] bool isDead(Card* card) const;
    /// Whether the group differs from the one last received or saved.
    [[nodiscard]] bool isChanged() const;
    /// BattleList becomes the first BattleCount cards of CardList.
    void rebuildBattleList();

    /// The number of cards as last received (may exceed CardList).
    virtual short getTotalCount() const { return totalCount_; }
    virtual void setTotalCount(short value) { totalCount_ = value; }
    virtual int getBattleCount() const { return battleCount_; }
    virtual void setBattleCount(int value) { battleCount_ = value; }
    /// Working state of the group screens.
    virtual int getIsReplace() const { return isReplace_; }
    virtual void setIsReplace(int value) { isReplace_ = value; }
    /// All cards, battle cards first.
    virtual eng::List* getCardList() const { return cardList_.get(); }
    virtual void setCardList(eng::List* value) { cardList_ = value; }
    virtual eng::List* getCardBattleList() const { return cardBattleList_.get(); }
    virtual void setCardBattleList(eng::List* value) { cardBattleList_ = value; }
    /// One counter per entry of kLimitedSkillBookIds.
    virtual const std::array<int, 9>& getLimitSkillNumList() const { return limitSkillNumList_; }
    virtual eng::List* getOriginalCardList() const { return originalCardList_.get(); }
    virtual void setOriginalCardList(eng::List* value) { originalCardList_ = value; }
    /// The dead cards' ids (eng::Text).
    virtual eng::List* getDeadCardList() const { return deadCardList_.get(); }
    virtual void setDeadCardList(eng::List* value) { deadCardList_ = value; }
    virtual int getOriginalBattleCount() const { return originalBattleCount_; }
    virtual void setOriginalBattleCount(int value) { originalBattleCount_ = value; }
    virtual int getReplaceIndex() const { return replaceIndex_; }
    virtual void setReplaceIndex(int value) { replaceIndex_ = value; }
    virtual Card* getReplaceCard() const { return replaceCard_.get(); }
    virtual void setReplaceCard(Card* value) { replaceCard_ = value; }
    virtual Card* getChooseCard() const { return chooseCard_.get(); }
    virtual void setChooseCard(Card* value) { chooseCard_ = value; }
    virtual Card* getRemoveCardFromeBattle() const { return removeCardFromeBattle_.get(); }
    virtual void setRemoveCardFromeBattle(Card* value) { removeCardFromeBattle_ = value; }

private:
    /// How many of the card's skills come from limited book `index`.
    static int limitedSkillsOf(Card* card, std::size_t index);
    Read readCards(eng::Text& body);
    Read readDeadIds(eng::Text& body);

    short totalCount_ = 0;
    int battleCount_ = 0;
    int isReplace_ = 0;
    eng::Ref<eng::List> cardList_;
    eng::Ref<eng::List> cardBattleList_;
    std::array<int, 9> limitSkillNumList_{};
    eng::Ref<eng::List> originalCardList_;
    eng::Ref<eng::List> deadCardList_;
    int originalBattleCount_ = 0;
    int replaceIndex_ = 0;
    eng::Ref<Card> replaceCard_;
    eng::Ref<Card> chooseCard_;
    eng::Ref<Card> removeCardFromeBattle_;
};
