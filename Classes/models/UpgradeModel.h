#pragma once
#include "engine/core/List.h"
#include "engine/core/Object.h"
#include "models/Card.h"
#include "models/Card/DeifyData.h"
#include "models/CardSkillData.h"
#include "models/Evolve/SkillBook.h"

/// What the player has picked on the card-growth screens (the card to level
/// up, the food cards, the deify and refine materials), kept across the
/// screen switches of one selection. A singleton of the logged-in session
/// (reference-counted, created on first use, released at logout). Main
/// thread only.
class UpgradeModel : public eng::Object {
public:
    static UpgradeModel* sharedUpgradeModel();
    /// Drops the singleton (logout); the next sharedUpgradeModel() builds a fresh one.
    static void purgeUpgradeModel();
    bool init();
    ~UpgradeModel() override;

    /// Starts a new selection: no hero and no materials, the food and
    /// refine lists emptied, the figures 0, and `cardList` the role's own
    /// card array (the same array, not a copy).
    void reset();

    /// Points `cardList` at the role's cards and gives false when it holds
    /// some; otherwise asks for them (command 100) and gives true.
    bool lazyCardList();
    /// False when the skill books are held; otherwise asks for them
    /// (command 130) and gives true: wait for kPostSkillBookList.
    bool lazySkillBookList();
    /// Drops the skill books of which no copy is left.
    void cleanSkillBook();
    /// Sends the merge (command 190) of preset `type`, 1 to 4 (the
    /// merger screen's button tags); any other type, or a press while an
    /// earlier merge is unanswered, sends nothing. Keeps the preset's kind
    /// in `mergerType`.
    void postMerger(int type);
    /// Sends the deify (command 3001) of `hero` with its five materials.
    void postCardsToUpdate();
    /// A merge was sent and neither its answer nor the wait's give-up came.
    bool isMergerPending() const { return mergerPending_; }

    /// Answer 130: the skill books, then kPostSkillBookList.
    void doSkillBookList(eng::Object* answer);
    /// Answer 190: the consumed cards leave the role, the new ones join
    /// it, and the result alert tells how many came.
    void getMergerResult(eng::Object* answer);
    /// Answer 3001: the deified card's new figures; it becomes `hero`,
    /// then kPostCardDeified.
    void getDeifyCardsResult(eng::Object* answer);

    /// Takes `card` out of the role's card list and card dictionary.
    static void removeFromRole(Card* card);

    virtual bool getIsGetAll() const { return isGetAll_; }
    virtual void setIsGetAll(bool value) { isGetAll_ = value; }
    virtual int getNeedMoney() const { return needMoney_; }
    virtual void setNeedMoney(int value) { needMoney_ = value; }
    virtual int getGetExp() const { return getExp_; }
    virtual void setGetExp(int value) { getExp_ = value; }
    virtual int getHeroLevel() const { return heroLevel_; }
    virtual void setHeroLevel(int value) { heroLevel_ = value; }
    virtual Card* getHero() const { return hero_.get(); }
    virtual void setHero(Card* value) { hero_ = value; }
    /// Null until the first reset().
    virtual eng::List* getCardList() const { return cardList_.get(); }
    virtual void setCardList(eng::List* value) { cardList_ = value; }
    virtual eng::List* getCardList2() const { return cardList2_.get(); }
    virtual void setCardList2(eng::List* value) { cardList2_ = value; }
    virtual eng::List* getSelectList() const { return selectList_.get(); }
    virtual void setSelectList(eng::List* value) { selectList_ = value; }
    virtual Card* getSameNameHero() const { return sameNameHero_.get(); }
    virtual void setSameNameHero(Card* value) { sameNameHero_ = value; }
    virtual Card* getSameStarHero() const { return sameStarHero_.get(); }
    virtual void setSameStarHero(Card* value) { sameStarHero_ = value; }
    virtual Card* getSameStarHero2() const { return sameStarHero2_.get(); }
    virtual void setSameStarHero2(Card* value) { sameStarHero2_ = value; }
    virtual Card* getSameStarHero3() const { return sameStarHero3_.get(); }
    virtual void setSameStarHero3(Card* value) { sameStarHero3_ = value; }
    virtual eng::List* getCardListSameStar() const { return cardListSameStar_.get(); }
    virtual void setCardListSameStar(eng::List* value) { cardListSameStar_ = value; }
    virtual Card* getDeify4StarHero() const { return deify4StarHero_.get(); }
    virtual void setDeify4StarHero(Card* value) { deify4StarHero_ = value; }
    virtual Card* getDeifyHeroOne() const { return deifyHeroOne_.get(); }
    virtual void setDeifyHeroOne(Card* value) { deifyHeroOne_ = value; }
    virtual Card* getDeifyHeroTwo() const { return deifyHeroTwo_.get(); }
    virtual void setDeifyHeroTwo(Card* value) { deifyHeroTwo_ = value; }
    virtual Card* getDeifyHeroThree() const { return deifyHeroThree_.get(); }
    virtual void setDeifyHeroThree(Card* value) { deifyHeroThree_ = value; }
    virtual DeifyData* getDeifyData() const { return deifyData_.get(); }
    virtual void setDeifyData(DeifyData* value) { deifyData_ = value; }
    virtual eng::List* getDeifyMaterialCardList() const { return deifyMaterialCardList_.get(); }
    virtual void setDeifyMaterialCardList(eng::List* value) { deifyMaterialCardList_ = value; }
    virtual int getDeifyMaterialType() const { return deifyMaterialType_; }
    virtual void setDeifyMaterialType(int value) { deifyMaterialType_ = value; }
    /// The skill books owned (answer 130); kept by reset().
    virtual eng::List* getSkillBookList() const { return skillBookList_.get(); }
    virtual void setSkillBookList(eng::List* value) { skillBookList_ = value; }
    virtual SkillBook* getCurSkillBook() const { return curSkillBook_.get(); }
    virtual void setCurSkillBook(SkillBook* value) { curSkillBook_ = value; }
    virtual CardSkillData* getCurCardSkillData() const { return curCardSkillData_.get(); }
    virtual void setCurCardSkillData(CardSkillData* value) { curCardSkillData_ = value; }
    /// Mode of the skill screens; kept by reset().
    virtual int getUpdateType() const { return updateType_; }
    virtual void setUpdateType(int value) { updateType_ = value; }
    virtual int getRefineType() const { return refineType_; }
    virtual void setRefineType(int value) { refineType_ = value; }
    virtual eng::List* getRefineCardList() const { return refineCardList_.get(); }
    virtual void setRefineCardList(eng::List* value) { refineCardList_ = value; }
    virtual eng::List* getRefineRewardList() const { return refineRewardList_.get(); }
    virtual void setRefineRewardList(eng::List* value) { refineRewardList_ = value; }
    virtual eng::Object* getRefineFMinfo() const { return refineFMinfo_.get(); }
    virtual void setRefineFMinfo(eng::Object* value) { refineFMinfo_ = value; }
    virtual eng::List* getRefineryCardList() const { return refineryCardList_.get(); }
    virtual void setRefineryCardList(eng::List* value) { refineryCardList_ = value; }
    /// Mode of the skill-learning screens; kept by reset().
    virtual int getUpdateSkillLearnType() const { return updateSkillLearnType_; }
    virtual void setUpdateSkillLearnType(int value) { updateSkillLearnType_ = value; }
    /// List mode of the skill-book screens; 1 at first, kept by reset().
    virtual int getListType() const { return listType_; }
    virtual void setListType(int value) { listType_ = value; }
    /// Kind (1 or 2) of the last merge sent; kept by reset().
    virtual int getMergerType() const { return mergerType_; }
    virtual void setMergerType(int value) { mergerType_ = value; }

private:
    bool isGetAll_ = false;
    int needMoney_ = 0;
    int getExp_ = 0;
    int heroLevel_ = 0;
    eng::Ref<Card> hero_;
    eng::Ref<eng::List> cardList_;
    eng::Ref<eng::List> cardList2_;
    eng::Ref<eng::List> selectList_;
    eng::Ref<Card> sameNameHero_;
    eng::Ref<Card> sameStarHero_;
    eng::Ref<Card> sameStarHero2_;
    eng::Ref<Card> sameStarHero3_;
    eng::Ref<eng::List> cardListSameStar_;
    eng::Ref<Card> deify4StarHero_;
    eng::Ref<Card> deifyHeroOne_;
    eng::Ref<Card> deifyHeroTwo_;
    eng::Ref<Card> deifyHeroThree_;
    eng::Ref<DeifyData> deifyData_;
    eng::Ref<eng::List> deifyMaterialCardList_;
    int deifyMaterialType_ = 0;
    eng::Ref<eng::List> skillBookList_;
    eng::Ref<SkillBook> curSkillBook_;
    eng::Ref<CardSkillData> curCardSkillData_;
    int updateType_ = 0;
    int refineType_ = 0;
    eng::Ref<eng::List> refineCardList_;
    eng::Ref<eng::List> refineRewardList_;
    eng::Ref<eng::Object> refineFMinfo_;
    eng::Ref<eng::List> refineryCardList_;
    int updateSkillLearnType_ = 0;
    int listType_ = 1;
    int mergerType_ = 0;
    bool mergerPending_ = false;

    void mergerWaitEnded(eng::Object* sender);
};
