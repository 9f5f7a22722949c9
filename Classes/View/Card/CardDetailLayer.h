#pragma once
#include <array>
#include <string>

#include "View/BaseLayer.h"
#include "engine/core/List.h"
#include "engine/layout/LayerLoaderFor.h"
#include "engine/layout/MemberAssigner.h"
#include "engine/layout/NodeLoadedListener.h"
#include "engine/layout/SelectorResolver.h"
#include "engine/ui/TableView.h"
#include "models/Card.h"
#include "models/CardData.h"
#include "models/Prop/Equip.h"

namespace eng {
class ColorLayer;
class GlyphLabel;
class Layer;
class Menu;
class PictureItem;
class ProgressBar;
class Sprite;
class TextLabel;
}  // namespace eng
class CardDetailDelegate;

/// The card detail popup ("cardDetailLayer.ccbi", z 990, tag 980 on its
/// scene) for a card the player owns or for a configuration card: the big
/// card (tag 777), level and experience with a bar, the panel of its star
/// class, four equipment slots with a panel per piece, the card's whole
/// skill list, and for a fully evolved card its deputies (asked for with
/// 3005) and a button to its fetters. It swallows every touch (priority
/// -144); a tap outside the list with no panel open closes it.
/// Reference-counted; owned by its scene.
class CardDetailLayer : public BaseLayer,
                        public eng::TableViewDataSource,
                        public eng::TableViewDelegate,
                        public eng::MemberAssigner,
                        public eng::SelectorResolver,
                        public eng::NodeLoadedListener {
public:
    static constexpr int kTouchPriority = -144;
    /// The list and the deputy menu take touches before the popup.
    static constexpr int kInnerTouchPriority = -145;
    static constexpr int kBigCardTag = 777;
    static constexpr int kListTag = 195;
    static constexpr int kRowTag = 123;
    static constexpr int kFetterZ = 990;
    static constexpr int kFetterTag = 980;
    /// A finger that went further than this up or down is a drag, not a tap.
    static constexpr int kDragDistance = 25;
    static constexpr float kListWidth = 247;
    static constexpr float kListHeight = 177;
    static constexpr int kEquipSlots = 4;

    static CardDetailLayer* create() { return eng::make<CardDetailLayer>(); }
    bool init() { return BaseLayer::init(); }
    ~CardDetailLayer() override;

    /// Fills the popup for a card the player owns.
    void showCard(Card* card);
    /// Fills it for a configuration card: a card of level 0 and experience
    /// 0 made from the row.
    void showCardData(CardData* data);
    /// Opening: the mask fades to 160 and the panel scales to 1 in 0.1 s.
    void playAction();
    /// The fetters button: the fetter popup over this one (z 990, tag 980).
    void showFetters(eng::Object* sender);
    /// Removes the popup and tells the delegate, if any.
    void removeMe();
    /// On "got_one_card_deputy": the deputy heads of whatever answer came.
    void showCardDeputy(eng::Object* sender);

    void onNodeLoaded(eng::Node* node, eng::NodeLoader* loader) override;
    bool onAssignCCBMemberVariable(eng::Object* target, const std::string& name, eng::Node* node) override;
    eng::MenuSelector onResolveCCBCCMenuItemSelector(eng::Object* target, const std::string& name) override;
    /// Shows the panel of a slot or deputy head under the finger.
    bool ccTouchBegan(eng::Touch* touch) override;
    /// Marks a drag past 25 points; the panels follow the finger.
    void ccTouchMoved(eng::Touch* touch) override;
    /// Hides an open panel, or else closes the popup (once) unless the
    /// finger dragged or is inside the skill list.
    void ccTouchEnded(eng::Touch* touch) override;

    int numberOfCellsInTableView(eng::TableView* table) override;
    eng::Size cellSizeForTable(eng::TableView* table) override;
    eng::TableCell* tableCellAtIndex(eng::TableView* table, int idx) override;
    void tableCellTouched(eng::TableView* table, eng::TableCell* cell) override;

    /// Not retained; told once when the popup is removed.
    void setDelegate(CardDetailDelegate* delegate) { delegate_ = delegate; }
    CardDetailDelegate* getDelegate() const { return delegate_; }
    /// The card shown, or null.
    Card* getCurCard() const { return curCard_.get(); }
    /// The experience bar made by the last fill, or null.
    eng::ProgressBar* expBar() const { return expBar_; }
    /// The skill list made by the last fill, or null.
    eng::TableView* skillTable() const { return table_; }
    /// The piece shown in slot `type` (1 to 4), or null.
    Equip* slotPiece(int type) const;

    eng::ColorLayer* _mask = nullptr;
    eng::Sprite* _cardDetailBg = nullptr;
    eng::Node* _contentNode = nullptr;
    eng::Node* _cardPlaceholder = nullptr;
    eng::Node* _expProgressPlaceholder = nullptr;
    eng::TextLabel* _lvLabel = nullptr;
    eng::TextLabel* _expLabel = nullptr;
    std::array<eng::TextLabel*, 3> _skillNameLabel{};
    std::array<eng::TextLabel*, 3> _skillDescLabel{};
    std::array<eng::Sprite*, 3> _skillFlag{};
    eng::GlyphLabel* _hpLabel = nullptr;
    eng::GlyphLabel* _attackLabel = nullptr;
    eng::GlyphLabel* _levelLabel = nullptr;
    eng::GlyphLabel* _cdTurnLabel = nullptr;
    eng::Node* _posNode = nullptr;
    eng::Layer* _shadowLayer = nullptr;
    eng::Node* _equipNode = nullptr;
    eng::Node* _equipInfoNode = nullptr;
    std::array<eng::Sprite*, kEquipSlots> _equip{};
    eng::TextLabel* _equipNameLabel = nullptr;
    eng::TextLabel* _equipDescLabel = nullptr;
    eng::TextLabel* _equipSkillLabel = nullptr;
    eng::TextLabel* _equipLvLabel = nullptr;
    eng::Node* _deputyNode = nullptr;
    eng::Sprite* _deputyOne = nullptr;
    eng::Sprite* _deputyTwo = nullptr;
    eng::Node* _deputyInfoNode = nullptr;
    eng::TextLabel* _deputyDes = nullptr;
    eng::PictureItem* _deputyMenuItem = nullptr;
    eng::Menu* _deputyMenu = nullptr;
    eng::Menu* _fetterMenu = nullptr;

private:
    void showBigCard(Card* card);
    void showExperience(Card* card);
    void showBackground(Card* card);
    void showEquip(Card* card);
    void showSkill(Card* card);
    void showEquipInfo(int type, eng::Sprite* slot);
    void showDeputyDetail(int index, eng::Sprite* head);
    /// Shows the panel of whatever slot or head is under `world`.
    void showPanelsAt(eng::Point world);
    void close();

    eng::Ref<Card> curCard_;
    eng::Ref<eng::List> skillList_;
    int skillCount_ = 0;
    eng::TableView* table_ = nullptr;
    eng::ProgressBar* expBar_ = nullptr;
    // The piece each slot shows: the panel describes the same piece.
    std::array<eng::Ref<Equip>, kEquipSlots> slotPieces_;
    CardDetailDelegate* delegate_ = nullptr;
    eng::Point touchStart_;
    bool isClosing_ = false;
    bool isMoved_ = false;
    bool toldDelegate_ = false;
};

using CardDetailLayerLoader = eng::LayerLoaderFor<CardDetailLayer>;
