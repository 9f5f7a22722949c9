#pragma once
#include <string>

#include "engine/layout/MemberAssigner.h"
#include "engine/layout/NodeLoadedListener.h"
#include "engine/layout/NodeLoaderFor.h"
#include "engine/layout/SelectorResolver.h"
#include "engine/scene/Node.h"
#include "models/CardData.h"

namespace eng {
class GlyphLabel;
class List;
class Sprite;
class TextLabel;
}  // namespace eng
class Card;
class NpcCardData;

/// The large card face ("bigCardNode.ccbi"): the card detail popup's card,
/// the card draw's revealed cards, the tower's defence cards (rendered into
/// one sprite). Draws a configuration row, a player's card or a computer's
/// card; never writes into the row it draws. Reference-counted; owned by
/// its parent.
class BigCardNode : public eng::Node,
                    public eng::MemberAssigner,
                    public eng::SelectorResolver,
                    public eng::NodeLoadedListener {
public:
    /// The face has room for five digits of hit points.
    static constexpr int kMaxShownHp = 99999;
    /// Name labels: one character each, top to bottom.
    static constexpr int kNameLabels = 4;
    static constexpr float kStarStep = 25;
    static constexpr float kSkillLineStep = 20;

    static BigCardNode* create() { return eng::make<BigCardNode>(); }
    bool init() { return eng::Node::init(); }

    /// The face of a configuration row with the row's evolve status;
    /// false for no row.
    bool initWithCardData(CardData* data);
    /// Attack and HP of `level` (from its level-up row, else the row's
    /// own), cool-down, level, and one skill line per skill open at that
    /// level, the first on top; false for no row.
    bool initLevelInfo(CardData* data, int level);
    /// One skill line per link of `links` open at `level`, the first on
    /// top, in place of the lines shown.
    void showSkillLines(eng::List* links, int level);
    /// A player's card: the face of its row with the card's own evolve
    /// status and the row's values at the card's level; false when the
    /// card has no row.
    bool initWithCard(Card* card);
    /// A computer's card: the face and level values of its card id's row,
    /// then its own attack and HP; false when the id has no row.
    bool initWithNpcCard(NpcCardData* npc);
    /// Shows the stars (the draw screens reveal them).
    void showStar();
    /// A new sprite holding a picture of the whole face (moves the face to
    /// the centre of its content); null when the face has no size.
    eng::Sprite* renderOneSprite();

    bool onAssignCCBMemberVariable(eng::Object* target, const std::string& name, eng::Node* node) override;
    void onNodeLoaded(eng::Node* node, eng::NodeLoader* loader) override;

    /// The row drawn, or null (not retained: reads null once it is gone).
    virtual CardData* getCardData() const { return cardData_.get(); }
    virtual void setCardData(CardData* value) { cardData_ = value; }
    /// The node that holds the skill lines.
    virtual eng::Node* getSkillNode() const { return _skillNode; }

    eng::Sprite* _cardBm = nullptr;
    eng::Sprite* _cardAvatar = nullptr;
    eng::Sprite* _cardBar = nullptr;
    eng::Sprite* _cardFrame = nullptr;
    eng::GlyphLabel* _hpLabel = nullptr;
    eng::GlyphLabel* _attackLabel = nullptr;
    eng::GlyphLabel* _levelLabel = nullptr;
    eng::GlyphLabel* _cardNameLabel0 = nullptr;
    eng::GlyphLabel* _cardNameLabel1 = nullptr;
    eng::GlyphLabel* _cardNameLabel2 = nullptr;
    eng::GlyphLabel* _cardNameLabel3 = nullptr;
    eng::Sprite* _suitSprite = nullptr;
    eng::TextLabel* _faceLabel = nullptr;
    eng::GlyphLabel* _cdTurnLabel = nullptr;
    eng::Node* _starNode = nullptr;
    eng::Node* _skillNode = nullptr;

private:
    void drawFace(CardData* data, int evolveStatus);
    void drawName(const std::string& name);
    void drawFaceValue(int face, int suit);
    void showAttackAndHp(int attack, int hp);

    eng::WeakRef<CardData> cardData_;
    float suitLayoutY_ = 0;
};

using BigCardNodeLoader = eng::NodeLoaderFor<BigCardNode>;
