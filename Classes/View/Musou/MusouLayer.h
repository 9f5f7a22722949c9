#pragma once
#include <string>

#include "View/AlertBoxDelegate.h"
#include "View/BaseLayer.h"
#include "engine/core/Geometry.h"
#include "engine/layout/LayerLoaderFor.h"
#include "engine/layout/MemberAssigner.h"
#include "engine/layout/NodeLoadedListener.h"
#include "engine/layout/SelectorResolver.h"

namespace eng {
class Action;
class MenuItem;
class Sprite;
class TextLabel;
}  // namespace eng

class BigCardNode;
class MusouCityNode;
class TowerPassData;

/// The tower scene's content ("musouLayer.ccbi"): the front gate with up to
/// three defence cards falling onto their stones, the gate behind it, the
/// player's musou points, and the buttons to fight (452 for a pass, 470 for
/// an attacked position) and, after a won pass, to walk on to the next
/// gate. Pass or occupy mode by the tower model's attacked position.
/// Observes "got3" and the answer 462; reference-counted; owned by the
/// tower scene. Main thread only.
class MusouLayer : public BaseLayer,
                   public eng::MemberAssigner,
                   public eng::SelectorResolver,
                   public eng::NodeLoadedListener,
                   public AlertBoxDelegate {
public:
    /// Seconds before the defence cards fall.
    static constexpr float kCardsDelay = 1.0f;
    /// Seconds of the walk to the next gate.
    static constexpr float kWalkSeconds = 2.0f;
    /// Where a falling card starts, above its stone.
    static constexpr float kCardDropHeight = 1100;

    static MusouLayer* create() { return eng::make<MusouLayer>(); }
    bool init() { return BaseLayer::init(); }
    ~MusouLayer() override;

    bool onAssignCCBMemberVariable(eng::Object* target, const std::string& name, eng::Node* node) override;
    eng::MenuSelector onResolveCCBCCMenuItemSelector(eng::Object* target, const std::string& name) override;
    /// Builds both gates for the mode, fills the top bar and starts the
    /// cards' fall (or shows the broken gate after a won pass).
    void onNodeLoaded(eng::Node* node, eng::NodeLoader* loader) override;

    /// "onClickOK": asks to buy a point when none is left, else fights.
    void onClickOK(eng::Object* sender);
    /// "onClickForward": walks on to the next pass, or says there is none.
    void onClickForward(eng::Object* sender);
    /// The buy question's OK: buys one musou point (462).
    void onClickAlertOK() override;

    /// "text_info_51" followed by the player's musou points.
    void updateMusouPoint();
    /// Both gates back at their layout places and scales, intact.
    void resetCity();
    /// The front pass's NPC cards, rendered and hidden on their spots.
    void genDefenceCard();
    /// The attacked holder's first three cards (centre, left, right),
    /// rendered and hidden on their spots.
    void genPlayerDefenceCard();
    /// The cards fall one after the other, then the OK button shows.
    void showDefenceCard4Fight();
    /// One card's fall onto `stone`, with the stone's shake and `smoke`.
    eng::Action* flydownAction(eng::Sprite* card, eng::Node* stone, eng::Sprite* smoke);
    /// End of the walk: the back gate's pass comes to the front.
    void finishCityAction();
    /// Shows the OK button.
    void showMenuItem();
    /// Shows `smoke` playing the smoke animation once.
    void showSmoke(eng::Node* smoke);
    /// Hides `smoke`.
    void hideSmoke(eng::Node* smoke);

    /// "got3": the musou points may have changed.
    void doGotPlayerAsset(eng::Object* sender);
    /// The answer 462: the count arrives by the asset push, so nothing here.
    void doBuyMusouPoint(eng::Object* body);

    MusouCityNode* getFrontCity() const { return frontCity; }
    MusouCityNode* getBackCity() const { return backCity; }
    TowerPassData* getCurPass() const { return curPass; }
    TowerPassData* getNextPass() const { return nextPass; }
    bool getJustWon() const { return justWon; }
    eng::Sprite* getLeftCardSprite() const { return leftCardSprite; }
    eng::Sprite* getRightCardSprite() const { return rightCardSprite; }
    eng::Sprite* getCenterCardSprite() const { return centerCardSprite; }
    eng::Point getFrontCityPos() const { return frontCityPos; }
    eng::Point getBackCityPos() const { return backCityPos; }

    // Layout members: children of this screen, owned by it.
    eng::Sprite* _sky = nullptr;
    eng::Sprite* _land = nullptr;
    eng::Sprite* _cloud1 = nullptr;
    eng::Sprite* _cloud2 = nullptr;
    eng::Sprite* _moon = nullptr;
    eng::Node* _contentNode = nullptr;
    eng::Node* _backCityPosNode = nullptr;
    eng::Node* _frontCityPosNode = nullptr;
    eng::Node* _centerNode = nullptr;
    eng::Sprite* _centerStone = nullptr;
    eng::Sprite* _centerSmoke = nullptr;
    eng::Node* _leftNode = nullptr;
    eng::Sprite* _leftStone = nullptr;
    eng::Sprite* _leftSmoke = nullptr;
    eng::Node* _rightNode = nullptr;
    eng::Sprite* _rightStone = nullptr;
    eng::Sprite* _rightSmoke = nullptr;
    eng::TextLabel* _musouPointLabel = nullptr;
    eng::MenuItem* _musouMenuItem = nullptr;
    eng::Node* _musouMenuNode = nullptr;
    eng::MenuItem* _musouForwardMenuItem = nullptr;
    eng::Node* _musouForwardNode = nullptr;

private:
    /// Reads one gate into the content node.
    MusouCityNode* readCity();
    /// Shows `pass` on the back gate, or hides it for none.
    void showBackCity();
    /// Empties the three spots; the card sprites are gone.
    void clearSpots();
    /// Renders `face` into a hidden sprite on `spot` and shows `stone`;
    /// with no face the stone hides and the spot stays empty.
    eng::Sprite* placeCard(BigCardNode* face, eng::Node* spot, eng::Sprite* stone);
    /// Hides both menus and lets the cards fall after the delay.
    void startFall();
    void fallAfterDelay(float);

    MusouCityNode* frontCity = nullptr;
    MusouCityNode* backCity = nullptr;
    eng::Point frontCityPos;
    eng::Point backCityPos;
    float frontCityScale = 1.0f;
    float backCityScale = 1.0f;
    eng::Sprite* leftCardSprite = nullptr;
    eng::Sprite* rightCardSprite = nullptr;
    eng::Sprite* centerCardSprite = nullptr;
    TowerPassData* curPass = nullptr;
    TowerPassData* nextPass = nullptr;
    bool justWon = false;
};

using MusouLayerLoader = eng::LayerLoaderFor<MusouLayer>;
