#pragma once
#include <string>

#include "View/AlertBoxDelegate.h"
#include "View/SlideInLayer.h"
#include "View/SwordMenuDelegate.h"
#include "engine/core/List.h"
#include "engine/layout/LayerLoaderFor.h"
#include "engine/layout/MemberAssigner.h"
#include "engine/layout/SelectorResolver.h"
#include "models/Evolve/SkillBook.h"

class Card;
class CardSkillData;
class SkillData;

namespace eng {
class TextLabel;
}  // namespace eng

/// The last step of learning, upgrading or replacing a skill
/// ("skillPreviewLayer.ccbi"): the hero's skills now and after the attempt
/// (the changed one blinking), its price, chance, the books it needs and
/// holds and the player's luck points at the target level; the right button
/// sends the attempt. The task comes from the growth selection. An
/// accepted attempt spends the books whatever its outcome; a success
/// changes the hero's skill list in place, and after an upgrade the next
/// level is offered at once when the card may hold it. A content screen of
/// the main scene that slides in. Reference-counted; owned by the main
/// scene while it is the current screen.
class SkillPreviewLayer : public SlideInLayer,
                          public eng::MemberAssigner,
                          public eng::SelectorResolver,
                          public SwordMenuDelegate,
                          public AlertBoxDelegate {
public:
    /// The growth selection's update types.
    static constexpr int kLearn = 1;
    static constexpr int kUpgrade = 2;
    static constexpr int kReplace = 3;
    /// The learning type that pays with general books.
    static constexpr int kGeneralBooks = 2;
    /// The open level every learned skill carries.
    static constexpr int kLearnedOpenLevel = 15;
    static constexpr float kSkillRowTop = -50;
    static constexpr float kSkillRowStep = 20;

    static SkillPreviewLayer* create() { return eng::make<SkillPreviewLayer>(); }
    ~SkillPreviewLayer() override;

    void onNodeLoaded(eng::Node* node, eng::NodeLoader* loader) override;
    bool onAssignCCBMemberVariable(eng::Object* target, const std::string& name, eng::Node* node) override;
    eng::MenuSelector onResolveCCBCCMenuItemSelector(eng::Object* target, const std::string& name) override;
    void onClickHeroNew(eng::Object* /*sender*/) {}
    void onClickHeroOld(eng::Object* /*sender*/) {}

    /// The book the attempt teaches, or the book of the skill raised (0 without either).
    static int targetBookId();
    /// 1 for a chosen book, else the skill's level + 1.
    static int targetLevel();
    /// The skill row the attempt reaches, or null.
    static SkillData* targetRow();
    /// Books one attempt takes (general books in that mode); 0 without a target row.
    static int booksNeeded();
    /// The general book a card of the hero's stars spends (5 stars 1, 4 stars 2, else 3).
    static int generalBookId();

    /// Sends the attempt of the update type (nothing for another type).
    void onClickRight() override;
    const char* textRightMenuItemLabel() override;
    const char* textLeftInfoLabel() override;
    /// Back to the skill screen.
    void onClickAlertOK() override;

    /// Answer 132: the books spent, then the learned or replacing skill.
    void doLearn(eng::Object* answer);
    /// Answers 134 and 178: the books spent, then the raised skill and the
    /// next level's offer.
    void doUpgrade(eng::Object* answer);
    /// Answer 138: the luck points at the target level.
    void doGetLuckPoint(eng::Object* answer);

    /// Both sides: the skills now, and as the attempt would leave them.
    void showSkill();
    /// The luck label: points over the level's ceiling, or "--/--".
    void showPoint();

    /// The stack the attempt spends from, or null.
    SkillBook* getOwnedBook() const { return ownedBook_.get(); }
    int getLuckPoints() const { return luckPoints_; }

    eng::Node* _node1 = nullptr;
    eng::Node* _node2 = nullptr;
    eng::TextLabel* _useMoney = nullptr;
    eng::TextLabel* _infoLabel = nullptr;
    eng::TextLabel* _costLabel = nullptr;
    eng::TextLabel* _luckLabel = nullptr;
    eng::TextLabel* _ccbLabel136 = nullptr;
    eng::TextLabel* _ccbLabel223 = nullptr;

private:
    /// The row the price and luck labels read: level + 1 of the skill when
    /// upgrading, else level 1 of the target book.
    static SkillData* priceRow();
    void fillLabels(const SkillData* row);
    /// Title buttons refreshed, the right one enabled when the stack holds enough.
    void refreshRightButton();
    /// In general-book mode the general stack decides the right button.
    void updateEnableInType2();
    void sendLuckRequest();
    /// An accepted upgrade's books leave the stack that paid for it.
    void spendBooks();
    void showSide(eng::Node* side, Card* hero, eng::List* skills, const CardSkillData* changed);
    void alert(const std::string& message, bool returns);
    /// A new entry for the hero at `row` opening at `openLev`.
    static CardSkillData* entryOf(SkillData* row, int openLev, bool withSkillId);
    /// Skill row (`bookId`, `level`), or null.
    static SkillData* rowOf(int bookId, int level);
    /// The level of the growth selection's skill entry (0 without one).
    static int entryLevel();
    static bool generalMode();
    /// The last stack of book `id` the player holds, or null.
    static SkillBook* lastStackOf(int id);
    /// `count` copies leave `book`, never below 0.
    static void spendFrom(SkillBook* book, int count);

    eng::Ref<SkillBook> ownedBook_;
    int luckPoints_ = 0;
    std::string rightCaption_;
    std::string leftInfo_;
};

using SkillPreviewLayerLoader = eng::LayerLoaderFor<SkillPreviewLayer>;
