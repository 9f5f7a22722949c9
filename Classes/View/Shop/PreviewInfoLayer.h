#pragma once
#include <string>

#include "engine/layout/LayerLoaderFor.h"
#include "engine/layout/MemberAssigner.h"
#include "engine/layout/NodeLoadedListener.h"
#include "engine/layout/SelectorResolver.h"
#include "engine/scene/Layer.h"

class Equip;
class EquipSplit;
class Product;
class RewardBoxData;
class ShopItemData;
class SkillBook;

namespace eng {
class ColorLayer;
class Frame;
class List;
class Menu;
class NineSlice;
class Sprite;
class TextLabel;
}  // namespace eng

/// The small detail popup ("previewInfoLayer.ccbi", z and tag 1001 on its
/// scene) that shows what a thing is: the special offer, the newly
/// unlocked hub buttons, a help page, a reward's name and description, the
/// results of several silver trades, a card fragment, a reward box. One filling operation picks one of
/// its seven content groups; a touch anywhere closes it. It swallows every
/// touch (priority -146). Reference-counted; owned by its scene.
class PreviewInfoLayer : public eng::Layer,
                         public eng::MemberAssigner,
                         public eng::SelectorResolver,
                         public eng::NodeLoadedListener {
public:
    static constexpr int kTouchPriority = -146;
    static constexpr int kType7MenuPriority = -147;
    /// A help body taller than this grows the panel.
    static constexpr float kHelpBodyHeight = 160;

    static PreviewInfoLayer* create() { return eng::make<PreviewInfoLayer>(); }
    bool init() { return eng::Layer::init(); }

    /// The special offer (group 5, as the layout shows it); opens.
    void initWithSuperItem();
    /// One row per newly unlocked hub button of the stage model's list
    /// (icon, name and description from the text lists; group 6), empties
    /// that list; opens.
    void initWithNewHomeIcon();
    /// The help page `helpId` (group 2): its title and text, the panel grown
    /// to a long text; opens. An id without a help record leaves the page
    /// without title and text.
    void initWithHelpType(int helpId);
    /// An icon (`frame`; null keeps the layout's picture), a name and a
    /// description (group 3); opens.
    void initWithNameAndDesc(eng::Frame* frame, const std::string& name, const std::string& desc);
    /// The results of several silver trades: row i shows `lines[i]` left of
    /// `multipliers[i]` (texts), rows 20 apart around the middle (group 4);
    /// a row missing from either list shows an empty text there; opens.
    void initWithTrade(eng::List* lines, eng::List* multipliers);
    /// A card fragment (group 3): 10001 and 10002 stand for any four-star
    /// and any five-star card, other ids name the card's config row (an
    /// unknown card shows empty texts); opens.
    void initWithFragment(int itemId);
    /// A reward box's name and description with the box icon (group 3);
    /// null shows empty texts; opens.
    void initWithRewardBox(RewardBoxData* box);
    /// A skill book's name and description with the book icon (the first
    /// group); the two characters backslash and n in the description break
    /// the line; null shows empty texts; opens.
    void initWithSkillBook(SkillBook* book);
    /// A piece of equipment (the first group): its picture, its name, its
    /// description with the statistics of its level row, the skills its
    /// stars open and the next one to open, its level and experience bar;
    /// null shows empty texts; opens. The caller adds it at z and tag 1001.
    void initWithEquip(Equip* piece);
    /// An equipment fragment (the first group): the piece's picture, the
    /// fragment's name and description; null shows empty texts; opens.
    void initWithEquipSplit(EquipSplit* split);
    /// A defence-mode prop's picture, name and description (the first
    /// group); an unknown prop shows empty texts. The one filler that does
    /// not open: the caller opens it once placed.
    bool initWithNanbanPropsId(int propId);
    /// A shop item's draw picture ("couka_<item>.png"), name and second
    /// description (the first group); null shows empty texts; opens.
    bool initWithShopData(ShopItemData* item);
    /// A store product (the first group): the icon named by its identifier
    /// past the 13-character gold-shop prefix (a shorter identifier names it
    /// whole), its title, and the monthly card's text for a product with a
    /// second description, else its own; null shows empty texts; opens.
    bool initWithProduct(Product* product);
    /// The skill-learning choice (group 7): how many books of the skill
    /// chosen and of the refine book for the hero's stars (5, 4, other) the
    /// role holds, with that refine book's picture; opens.
    bool initWithSkillChoose();
    /// Opening: touch on, the mask fades to 160 and the body scales to 1 in 0.1 s.
    void playAction();
    /// Moves the popup's body up or down (its panel's y).
    void setMainPositionY(float y);
    /// The skill-learning choice's buttons: the learn type, "got1014", gone.
    void onClickType1(eng::Object* sender);
    void onClickType2(eng::Object* sender);

    void onNodeLoaded(eng::Node* node, eng::NodeLoader* loader) override;
    bool onAssignCCBMemberVariable(eng::Object* target, const std::string& name, eng::Node* node) override;
    eng::MenuSelector onResolveCCBCCMenuItemSelector(eng::Object* target, const std::string& name) override;
    bool ccTouchBegan(eng::Touch* touch) override;
    /// Closes: touch off, mask and body go in 0.1 s, then the popup removes itself.
    void ccTouchEnded(eng::Touch* touch) override;

    eng::Sprite* _pic = nullptr;
    eng::Sprite* _pic3 = nullptr;
    eng::TextLabel* _titleLabel = nullptr;
    eng::TextLabel* _infoLabel = nullptr;
    eng::TextLabel* _titleLabel2 = nullptr;
    eng::TextLabel* _infoLabel2 = nullptr;
    eng::TextLabel* _titleLabel3 = nullptr;
    eng::TextLabel* _infoLabel3 = nullptr;
    eng::TextLabel* _tradeLabel1 = nullptr;
    eng::TextLabel* _tradeLabel2 = nullptr;
    eng::Node* _typeNode1 = nullptr;
    eng::Node* _typeNode2 = nullptr;
    eng::Node* _typeNode3 = nullptr;
    eng::Node* _typeNode4 = nullptr;
    eng::Node* _typeNode5 = nullptr;
    eng::Node* _typeNode6 = nullptr;
    eng::Node* _typeNode7 = nullptr;
    eng::TextLabel* _cnt1 = nullptr;
    eng::TextLabel* _cnt2 = nullptr;
    eng::Sprite* _res7_2 = nullptr;
    eng::Menu* _type7Menu = nullptr;
    eng::NineSlice* _bg = nullptr;
    eng::ColorLayer* _mask = nullptr;
    eng::Node* _mainNode = nullptr;
    eng::Node* _expNode = nullptr;
    eng::TextLabel* _expPercentLabel = nullptr;

private:
    void showGroup(int group);
    void sizeBody(float width, float height);
    /// The first group's picture, title and text.
    void showTitleAndInfo(const std::string& title, const std::string& info);
    /// A second-group text taller than the help height grows the panel and
    /// lifts the group by half the excess.
    void growForTallInfo2();
    /// Group 3's texts and its panel.
    void showTitleAndInfo3(const std::string& title, const std::string& info);
    void close();

    bool closing_ = false;
};

using PreviewInfoLayerLoader = eng::LayerLoaderFor<PreviewInfoLayer>;
