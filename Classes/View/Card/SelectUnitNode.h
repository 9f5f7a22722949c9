#pragma once
#include <string>

#include "engine/core/Geometry.h"
#include "engine/layout/MemberAssigner.h"
#include "engine/layout/NodeLoaderFor.h"
#include "engine/scene/Node.h"
#include "models/Card.h"

namespace eng {
class Sprite;
class TextLabel;
}  // namespace eng

class CardHeadNode;

/// The row of the lists in which the player picks cards
/// ("selectUnitNode.ccbi", 320 x 55): name, HP, attack, stars, the card's
/// head, suit and face value, one extra figure chosen by the row type, and
/// the selection mark the list screen shows or hides. The card is a plain
/// reference: the list that fills the row keeps it alive.
/// Reference-counted; owned by its table cell.
class SelectUnitNode : public eng::Node, public eng::MemberAssigner {
public:
    /// Row types: the extra figure shown.
    static constexpr int kTypeCdTurn = 1;
    static constexpr int kTypeExp = 2;
    static constexpr int kTypePrice = 3;

    static SelectUnitNode* create() { return eng::make<SelectUnitNode>(); }
    bool init() { return eng::Node::init(); }

    /// Fills the row from the card for a row type and hides the selection
    /// mark; keeps the card. Always true.
    bool initWithCardAndType(Card* card, int type);
    /// `_star2` to `_star5` shown up to `n`; `_star1` is left as it is.
    void setStar(int n);
    /// The touch began right of the card head's centre line (in world
    /// space): a touch on the head itself is the head's.
    bool isClickBar(eng::Point touch) const;
    /// The grey background ("changhengtiaohui.png") for a card that cannot
    /// be used, else the plain one ("changhengtiao.png").
    void setLockGray(bool gray);
    /// HP and attack show the card's defence-mode figures.
    void setNanbanDetail();
    /// Deputy marks instead of the stars: mode 1 for a card that holds
    /// deputies (one or two marks), mode 2 for a card that serves another
    /// as deputy ("deputy_label_1" with that card's name); otherwise, and
    /// for any other mode, nothing changes.
    void showAboutDeputy(int mode);
    /// Stars shown, every deputy mark hidden.
    void resetAboutDeputy();

    virtual eng::Sprite* getSelected() const { return _selected; }
    virtual Card* getTheCard() const { return theCard_; }
    virtual void setTheCard(Card* card) { theCard_ = card; }
    int getType() const { return type_; }
    CardHeadNode* getHead() const { return head_; }

    bool onAssignCCBMemberVariable(eng::Object* target, const std::string& name, eng::Node* node) override;

    eng::Sprite* _bg = nullptr;
    eng::Node* _nameLabel = nullptr;
    eng::TextLabel* _hpLabel = nullptr;
    eng::TextLabel* _attLabel = nullptr;
    eng::Sprite* _selected = nullptr;
    eng::Sprite* _star1 = nullptr;
    eng::Sprite* _star2 = nullptr;
    eng::Sprite* _star3 = nullptr;
    eng::Sprite* _star4 = nullptr;
    eng::Sprite* _star5 = nullptr;
    eng::Node* _headPlaceholder = nullptr;
    eng::Node* _priceNode = nullptr;
    eng::TextLabel* _priceLabel = nullptr;
    eng::Node* _expNode = nullptr;
    eng::TextLabel* _expLabel = nullptr;
    eng::Node* _cdNode = nullptr;
    eng::TextLabel* _cdLabel = nullptr;
    eng::TextLabel* _faceLabel = nullptr;
    eng::Sprite* _suitSprite = nullptr;
    eng::Sprite* _lockIcon = nullptr;
    eng::Node* _starNode = nullptr;
    eng::Node* _markLayer = nullptr;
    eng::Node* _deputyNode = nullptr;
    eng::Sprite* _deputyOne = nullptr;
    eng::Sprite* _deputyTwo = nullptr;
    eng::TextLabel* _deputyTTF = nullptr;

private:
    /// The row's head shows `card`: refilled when that shows it whole,
    /// else read anew.
    void showHead(Card* card);
    bool canRefillHead(const Card* card) const;

    int type_ = 0;
    Card* theCard_ = nullptr;
    CardHeadNode* head_ = nullptr;
};

using SelectUnitNodeLoader = eng::NodeLoaderFor<SelectUnitNode>;
