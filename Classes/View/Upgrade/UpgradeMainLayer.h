#pragma once
#include <string>

#include "View/AlertBoxDelegate.h"
#include "View/SlideInLayer.h"
#include "View/SwordMenuDelegate.h"
#include "View/TitleMenuDelegate.h"
#include "engine/layout/LayerLoaderFor.h"
#include "engine/layout/MemberAssigner.h"
#include "engine/layout/SelectorResolver.h"

class Card;

namespace eng {
class Sprite;
class SpriteItem;
class TextLabel;
}  // namespace eng

/// The card level-up workbench ("upgradeMainLayer.ccbi"), a content screen of
/// the main scene that slides in: the hero now and after the feeding, its
/// figures, experience bars and the skills the feeding unlocks, five food
/// slots, the food count and its silver cost. Its title bar's right button
/// (also the tutorial's press "guide27") sends the level-up (command 102)
/// and plays the feeding when it is answered; its left button picks the
/// hero or the food; the hero button (also "guide22") picks the hero; the
/// title menu opens the merger screen. Reference-counted; owned by the
/// main scene while it is the current screen.
class UpgradeMainLayer : public SlideInLayer,
                         public eng::SelectorResolver,
                         public eng::MemberAssigner,
                         public SwordMenuDelegate,
                         public TitleMenuDelegate,
                         public AlertBoxDelegate {
public:
    static constexpr int kHelpTopic = 2;
    static constexpr int kFoodSlots = 5;
    /// Tags: the card faces in the two hero holders, the green bar in
    /// `_expBar`, the first food particle, the first skill icon.
    static constexpr int kFaceTag = 99;
    static constexpr int kGreenBarTag = 100;
    static constexpr int kFirstParticleTag = 101;
    static constexpr int kFirstSkillTag = 110;
    /// A card kind has at most this many skills (tags 110 to 113).
    static constexpr int kSkillIcons = 4;
    static constexpr int kSkillIconTag = 1;
    static constexpr int kSkillLevelTag = 2;
    /// The hint in `_heroOld` while no hero is chosen.
    static constexpr int kAddHintTag = 98;
    /// The sound of a feeding.
    static constexpr const char* kFeedSound = "se16.mp3";

    static UpgradeMainLayer* create() { return eng::make<UpgradeMainLayer>(); }
    ~UpgradeMainLayer() override;

    void onNodeLoaded(eng::Node* node, eng::NodeLoader* loader) override;
    eng::MenuSelector onResolveCCBCCMenuItemSelector(eng::Object* target, const std::string& name) override;
    bool onAssignCCBMemberVariable(eng::Object* target, const std::string& name, eng::Node* node) override;

    /// The hero picker.
    void onClickHero(eng::Object* sender);
    /// Sends the level-up of the chosen hero with the chosen food, in the
    /// order chosen; nothing while the screen moves, without a hero or
    /// without food.
    void onClickRight(eng::Object* sender);
    /// The hero picker without a hero, the food picker (the bottom bar
    /// hidden) with one; nothing while the screen moves.
    void onClickLeft(eng::Object* sender);
    /// A food slot: the food picker once a hero is chosen.
    void onClickBtn(eng::Object* sender);
    /// The card detail of the hero as the feeding would leave it.
    void onClickHeroNew(eng::Object* sender);
    /// The title menu's entry: the merger screen.
    void menuDelegate(int index) override;

    /// The food slots: the heads of the first five food cards, the others
    /// blinking "add" signs; the left button enabled with food.
    void showCards();
    /// The hero's faces, figures, bars and skill icons for the food chosen.
    void showInfo();
    /// Answer 102: the hero's new figures, the food gone from the role, and
    /// the feeding played (five particle calls, then the bars and numbers
    /// after D = (min(food − 1, 4) + 2) × 0.1 + 0.8 s).
    void doUpgrade(eng::Object* answer);
    /// Food particle `n` of the feeding (counting calls), while n is below
    /// the number of food cards shown.
    void moveHide();
    /// The particles gone, the slots blink their "add" signs again.
    void particleMoveDone();
    /// The hero face pops and upgradeDone runs at its top.
    void moveDone();
    /// The hero as the server left it; at the level cap the selection ends
    /// ("alert_info_7").
    void upgradeDone();
    /// OK of the cap alert: the workbench is emptied.
    void onClickAlertOK() override;

    void onClickRight() override { onClickRight(nullptr); }
    void onClickLeft() override { onClickLeft(nullptr); }
    int onClickHelp() override { return kHelpTopic; }
    const char* textRightMenuItemLabel() override;
    const char* textLeftMenuItemLabel() override;

    /// The feeding's wait before the bars and numbers move, for `food` cards.
    static float feedSeconds(int food);

    eng::Sprite* _heroAdd = nullptr;
    eng::Node* _heroNew = nullptr;
    eng::Node* _heroOld = nullptr;
    eng::Node* _expNode = nullptr;
    eng::Node* _expBar = nullptr;
    eng::TextLabel* _expLabel = nullptr;
    eng::TextLabel* _lv1 = nullptr;
    eng::TextLabel* _att1 = nullptr;
    eng::TextLabel* _hp1 = nullptr;
    eng::TextLabel* _lv2 = nullptr;
    eng::TextLabel* _att2 = nullptr;
    eng::TextLabel* _hp2 = nullptr;
    eng::TextLabel* _boostViewLabel = nullptr;
    eng::TextLabel* _count = nullptr;
    eng::TextLabel* _useMoney = nullptr;
    eng::SpriteItem* _newCard = nullptr;
    eng::Sprite* _card1 = nullptr;
    eng::Sprite* _card2 = nullptr;
    eng::Sprite* _card3 = nullptr;
    eng::Sprite* _card4 = nullptr;
    eng::Sprite* _card5 = nullptr;

private:
    eng::Sprite* slot(int index) const;
    void showHeroFace(eng::Node* holder, Card* hero, int level);
    void showBars(Card* hero, int expCap);
    void showSkills(Card* hero);
    void showNoHero();
    void setLeftEnabled(bool enabled);
    /// Takes the food out of the role and the selection.
    void consumeFood();
    void playFeeding(Card* hero, int food);

    int particleCount_ = 0;
    int particleLimit_ = 0;
    std::string rightCaption_;
    std::string leftCaption_;
};

using UpgradeMainLayerLoader = eng::LayerLoaderFor<UpgradeMainLayer>;
