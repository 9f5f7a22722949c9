#pragma once
#include <string>

#include "engine/layout/MemberAssigner.h"
#include "engine/layout/NodeLoadedListener.h"
#include "engine/layout/NodeLoaderFor.h"
#include "engine/layout/SelectorResolver.h"
#include "engine/scene/Node.h"
#include "models/Card.h"
#include "models/CardData.h"

namespace eng {
class CharMapLabel;
class ColorLayer;
class Menu;
class PictureItem;
class Sprite;
class TextLabel;
}  // namespace eng

/// The round head icon of a card or a player ("cardHeadNode.ccbi"): the
/// head picture, its evolve tag and its level; a tap on a card head opens
/// the card's detail or the reinforcement choice. Reference-counted; owned
/// by its parent.
class CardHeadNode : public eng::Node,
                     public eng::MemberAssigner,
                     public eng::SelectorResolver,
                     public eng::NodeLoadedListener {
public:
    /// `eventType`: what a tap does.
    static constexpr int kTapCardDetail = 1;
    static constexpr int kTapReinforce = 2;
    static constexpr int kTapCardData = 3;

    static CardHeadNode* create() { return eng::make<CardHeadNode>(); }
    bool init() { return eng::Node::init(); }

    /// The head of a player's card: its picture "%d_head.png" and evolve
    /// tag, "Lv.%d" (hidden for a reinforcement tap), the menu at
    /// `touchPriority` unless 0. False when the card has no config row.
    bool initWithCard(Card* card, int eventType, int touchPriority);
    bool initWithCard(Card* card, int eventType) { return initWithCard(card, eventType, 0); }
    bool initWithCard(Card* card) { return initWithCard(card, kTapCardDetail); }
    /// A role's head: a negative `headPic` shows "player_%d.png" of its
    /// absolute value, another "%d_head.png"; "Lv.%d"; no menu, no frame.
    bool init4PlayerHead(int headPic, int level);
    /// The reinforcement card in battle: a card head (tap: detail) in its
    /// frame, with the cool-down number of the card's `curCdTurn` on the
    /// hourglass and the mask while that is above 0.
    bool init4ReinforceHead(Card* card);
    /// A card of the card book or a card reward: "%d_head.png" of the row,
    /// its stars, no level; `masked` covers the head. Taps reach the head
    /// only on a reward head. Tap: detail of the row.
    bool init4CardBook(CardData* data, bool masked);
    /// A reward icon: `picture` as an image file or else a frame (false
    /// when it is neither), `count` unless 0, and the name and description
    /// the tap's preview popup shows. The first argument is not read.
    bool init4Reward(int unused, const std::string& picture, int count, const std::string& name,
                     const std::string& desc);
    /// One cool-down step (the battle calls it each turn): 0 shrinks the
    /// cool-down parts away, another number pops onto the label while the
    /// hourglass turns half a round.
    void playCdAction(int turns);
    /// The cool-down parts shown at once.
    void showCdMask();
    /// The cool-down parts shrink to nothing in 0.1 s, then hide.
    void hideCdMask();
    /// The touch priority of the head's menu (heads in scrolling lists).
    void setMenuTouchPriority(int priority);
    /// Shows or hides the dark mark, when the layout has one.
    void setMarkVisible(bool visible);
    /// The tap: a reward head's preview popup on the main scene; else the
    /// detail of the card (or of its config row), or the main scene's
    /// reinforcement choice.
    void onClickHead(eng::Object* sender);

    /// Removes the sprite's children and, for evolve status 1, 2 or 3,
    /// adds the tag "head_tag_80.png", "head_tag_81.png" or
    /// "head_tag_82.png" at its origin.
    static void addEvolveIcon(eng::Sprite* sprite, int evolveStatus);
    /// For 1, 2 or 3 the sprite shows that tag and is visible; else hidden.
    static void changeEvolveIcon(eng::Sprite* sprite, int evolveStatus);

    void onNodeLoaded(eng::Node* node, eng::NodeLoader* loader) override;
    bool onAssignCCBMemberVariable(eng::Object* target, const std::string& name, eng::Node* node) override;
    eng::MenuSelector onResolveCCBCCMenuItemSelector(eng::Object* target, const std::string& name) override;

    virtual Card* getCard() const { return card_.get(); }
    virtual void setCard(Card* value) { card_ = value; }
    virtual CardData* getCardData() const { return cardData_.get(); }
    virtual void setCardData(CardData* value) { cardData_ = value; }
    virtual int getEventType() const { return eventType_; }
    virtual void setEventType(int value) { eventType_ = value; }
    virtual bool getIsMaskInBook() const { return isMaskInBook_; }
    virtual void setIsMaskInBook(bool value) { isMaskInBook_ = value; }
    virtual const std::string& getRewardName() const { return rewardName_; }
    virtual void setRewardName(const std::string& value) { rewardName_ = value; }
    virtual const std::string& getRewardDesc() const { return rewardDesc_; }
    virtual void setRewardDesc(const std::string& value) { rewardDesc_ = value; }
    /// The cool-down number; null until init4ReinforceHead.
    eng::CharMapLabel* getCdTurnLabel() const { return cdTurnLabel_; }

    eng::Menu* _headMenu = nullptr;
    eng::PictureItem* _cardAvatarItem = nullptr;
    eng::TextLabel* _levelLabel = nullptr;
    eng::Sprite* _levelBg = nullptr;
    eng::Sprite* _cardAvatar = nullptr;
    eng::Sprite* _evolveIcon = nullptr;
    eng::Sprite* _avatarFrame = nullptr;
    eng::ColorLayer* _mask = nullptr;
    eng::Sprite* _cdIcon = nullptr;

    static constexpr float kCdLabelScale = 0.6f;
    static constexpr float kCdIconScale = 0.7f;
    static constexpr float kCdPopScale = 0.2f;
    static constexpr float kCdPopSeconds = 0.1f;
    static constexpr float kCdTurnSeconds = 0.2f;
    static constexpr float kStarScale = 0.7f;
    /// Tag of the card-book stars on the widget.
    static constexpr int kStarTag = 701;
    static constexpr int kBookMaskOpacity = 160;

private:
    void hideCdNoAction();
    void addBookStars(int count);
    void openRewardPreview();

    eng::Ref<Card> card_;
    eng::Ref<CardData> cardData_;
    int eventType_ = kTapCardDetail;
    bool isMaskInBook_ = false;
    std::string rewardName_;
    std::string rewardDesc_;
    bool isReward_ = false;
    eng::CharMapLabel* cdTurnLabel_ = nullptr;
};

using CardHeadNodeLoader = eng::NodeLoaderFor<CardHeadNode>;
