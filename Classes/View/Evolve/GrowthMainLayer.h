#pragma once
#include <string>

#include "View/AlertBoxDelegate.h"
#include "View/BaseLayer.h"
#include "View/Evolve/GrowthStage.h"
#include "View/SwordMenuDelegate.h"
#include "engine/layout/MemberAssigner.h"
#include "engine/layout/NodeLoadedListener.h"
#include "engine/layout/SelectorResolver.h"

class Card;

namespace eng {
class Sprite;
class SpriteItem;
class TextLabel;
}  // namespace eng

/// The evolution workbench shared by the evolve, second-evolution and
/// deify screens, driven by its stage: the hero's face now and after, its
/// figures, the cost and the material slots, all rebuilt from the growth
/// selection model on every load (each return from a picker loads a new
/// screen). Its title bar's right button sends the stage's request; the
/// answer raises the hero, takes the materials out of the role's cards and
/// plays the materials flying into the hero, then an alert. Enters with
/// the curtain. Reference-counted; owned by the main scene while it is the
/// current screen.
class GrowthMainLayer : public BaseLayer,
                        public eng::NodeLoadedListener,
                        public eng::SelectorResolver,
                        public eng::MemberAssigner,
                        public SwordMenuDelegate,
                        public AlertBoxDelegate {
public:
    static constexpr int kHelpTopic = 23;
    /// Tags: the faces in the two hero holders, the first particle, the
    /// "add" hint in `_heroOld`.
    static constexpr int kFaceTag = 99;
    static constexpr int kFirstParticleTag = 101;
    static constexpr int kAddHintTag = 98;
    static constexpr const char* kSound = "se16.mp3";
    static constexpr const char* kParticleFile = "testParticle.plist";
    /// The timeline: gap between two flying materials, the flight, the
    /// wait before the pop, the pop's half, the roll's delay and length.
    static constexpr float kCallGap = 0.1f;
    static constexpr float kFlightSeconds = 0.8f;
    static constexpr float kParticleWait = 0.2f;
    static constexpr float kSlotFadeSeconds = 0.2f;
    static constexpr float kPopSeconds = 0.1f;
    static constexpr float kPopScale = 1.2f;
    static constexpr float kRollDelay = 0.2f;
    static constexpr float kRollSeconds = 0.8f;

    explicit GrowthMainLayer(const GrowthStage& stage) : stage_(stage) {}
    bool init() { return BaseLayer::init(); }
    ~GrowthMainLayer() override;

    const GrowthStage& stage() const { return stage_; }

    void onNodeLoaded(eng::Node* node, eng::NodeLoader* loader) override;
    eng::MenuSelector onResolveCCBCCMenuItemSelector(eng::Object* target, const std::string& name) override;
    bool onAssignCCBMemberVariable(eng::Object* target, const std::string& name, eng::Node* node) override;

    /// The hero picker.
    void onClickHero(eng::Object* sender);
    /// Slot buttons 1 to 5: the slot's picker once a hero is chosen.
    void onClickBtn1(eng::Object*) { openSlotPicker(1); }
    void onClickBtn2(eng::Object*) { openSlotPicker(2); }
    void onClickBtn3(eng::Object*) { openSlotPicker(3); }
    void onClickBtn4(eng::Object*) { openSlotPicker(4); }
    void onClickBtn5(eng::Object*) { openSlotPicker(5); }
    /// The card detail of a temporary card as the evolution would leave
    /// the hero (its level and experience as previewed).
    void onClickHeroNew(eng::Object* sender);

    /// The preview: the material experience, the cost and the level after
    /// into the selection model, both faces and the figures.
    void showInfo();
    /// The slots: a chosen material's head, an empty slot's blinking
    /// "add"; the right button enabled only with every slot filled.
    void showCards();
    /// The answer (the command's body, or the deify post): the hero's new
    /// figures and status, the materials out of the role, the timeline.
    void doUpgrade(eng::Object* answer);
    /// One flying material: particle and slot fade (counted per call).
    void moveHide();
    /// The particles gone; the slots blink their "add" signs again.
    void particleMoveDone();
    /// The hero pops; upgradeDone runs at its top or after it.
    void moveDone();
    /// The hero's new face, the selection ended and the success alert.
    void upgradeDone();
    /// The alert's OK: the workbench emptied.
    void onClickAlertOK() override;

    /// Sends the stage's request when the hero and every material are
    /// chosen; nothing while the screen moves.
    void onClickRight() override;
    /// The next picker by what is chosen; nothing while the screen moves.
    void onClickLeft() override;
    int onClickHelp() override { return kHelpTopic; }
    const char* textRightMenuItemLabel() override;
    const char* textLeftMenuItemLabel() override;

    /// The cost of the materials' experience for a hero of `stars`.
    int costOf(int experience, int stars) const;
    /// The highest level up to the cap that `experience` reaches for card
    /// kind `cardId`; 0 when none (a missing level row is not reached).
    int levelReached(int cardId, int experience) const;
    /// The chosen material of slot `n` (1-based), or null.
    Card* slotCard(int n) const;
    /// Slot `n`'s sprite (1-based), or null.
    eng::Sprite* slotSprite(int n) const;

    eng::Sprite* _heroAdd = nullptr;
    eng::Node* _heroNew = nullptr;
    eng::Node* _heroOld = nullptr;
    eng::SpriteItem* _newCard = nullptr;
    eng::TextLabel* _lv1 = nullptr;
    eng::TextLabel* _lv2 = nullptr;
    eng::TextLabel* _att1 = nullptr;
    eng::TextLabel* _att2 = nullptr;
    eng::TextLabel* _hp1 = nullptr;
    eng::TextLabel* _hp2 = nullptr;
    eng::TextLabel* _skill1 = nullptr;
    eng::TextLabel* _skill2 = nullptr;
    eng::TextLabel* _useMoney = nullptr;
    eng::TextLabel* _descLabel = nullptr;
    eng::TextLabel* _needLabel = nullptr;
    eng::Sprite* _card1 = nullptr;
    eng::Sprite* _card2 = nullptr;
    eng::Sprite* _card3 = nullptr;
    eng::Sprite* _card4 = nullptr;
    eng::Sprite* _card5 = nullptr;

private:
    void openSlotPicker(int n);
    void setRightEnabled(bool enabled);
    void showNoHero();
    void showFace(eng::Node* holder, Card* hero, int level, int evolveStatus);
    /// Reads the stage's answer and updates the card; the card or null.
    Card* applyAnswer(eng::Object* answer);
    void playTimeline(Card* grown);
    void consumeMaterials();

    const GrowthStage& stage_;
    /// Flying materials so far, and the selection count noted at the answer.
    int flying_ = 0;
    int notedCount_ = 0;
    eng::Ref<Card> grown_;
    std::string rightCaption_;
    std::string leftCaption_;
};
