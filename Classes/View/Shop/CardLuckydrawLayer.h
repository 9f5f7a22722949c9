#pragma once
#include <string>

#include "View/AlertBoxDelegate.h"
#include "View/SlideInLayer.h"
#include "engine/core/List.h"
#include "engine/layout/LayerLoaderFor.h"
#include "engine/layout/MemberAssigner.h"
#include "engine/layout/SelectorResolver.h"

namespace eng {
class Menu;
class MenuItem;
class ProgressBar;
class Sprite;
class TextLabel;
}  // namespace eng

/// The result of a card draw ("cardLuckydrawLayer.ccbi"), a content screen
/// of the main scene shown without the bars: behind a door (silver or gold
/// by the offer's currency) the drawn cards of the shop model's reward list
/// come out one by one, three in the first row and four in each later one
/// (a single card grows in the middle), the pieces of the draw summed in one
/// count, with the rarity's sound and light and, past the early levels, the
/// share box of a 4- or 5-star card. Draw again sends the same purchase
/// (290) without asking, closes the door and waits for the cards ("got4").
/// Leaving it (also the tutorial's press "guide31") brings the bars back.
/// A tap on a revealed card opens its detail. Reference-counted; owned by
/// the main scene while it is the current screen.
class CardLuckydrawLayer : public SlideInLayer,
                           public AlertBoxDelegate,
                           public eng::MemberAssigner,
                           public eng::SelectorResolver {
public:
    /// How long the door waits before the reveal, and a revealed card's scale.
    static constexpr float kRevealDelay = 1.5f;
    static constexpr float kCardScale = 0.4f;

    static CardLuckydrawLayer* create() { return eng::make<CardLuckydrawLayer>(); }
    bool init();
    ~CardLuckydrawLayer() override;

    void onNodeLoaded(eng::Node* node, eng::NodeLoader* loader) override;
    bool onAssignCCBMemberVariable(eng::Object* target, const std::string& name, eng::Node* node) override;
    eng::MenuSelector onResolveCCBCCMenuItemSelector(eng::Object* target, const std::string& name) override;

    /// The shop model's reward list into the card holder: one card face per
    /// card (scale 0), the pieces summed; the light's tint by the best star.
    /// The model's list is dropped afterwards.
    void processRewardData();
    /// Once the cards are shown: the tutorial's overlay, left blank by the
    /// purchase, comes up again at the step after the draw.
    void showGuide();
    /// Back to the card-draw shop with both bars; the hub at step 14 of the
    /// second tutorial.
    void onClickReturn(eng::Object* sender);
    /// Draws again at once: closes the door, sends the purchase and waits.
    void onClickLuckydraw(eng::Object* sender);
    void onClickAlertOK() override;
    /// Answer 290: on result 1 the word id and the box's progress, then the bar.
    void doShopBuy(eng::Object* answer);
    /// The repeat draw's cards ("got4"), only while waiting for them.
    void doGotRewardList(eng::Object* rewards);
    /// The role's gold and silver once its assets have come ("got3").
    void doGotPlayerAsset(eng::Object* sender);
    /// The box's progress bar: the box's progress over its reward count.
    void updatePercent();

    bool ccTouchBegan(eng::Touch* touch) override;
    /// Opens the detail of the revealed card under the touch.
    void ccTouchEnded(eng::Touch* touch) override;

    /// Cards (not pieces) of the last draw.
    int getCardCount() const { return cardCount_; }
    /// 7 pieces, 8 super pieces; 0 before any.
    int getFragmentKind() const { return fragmentKind_; }
    int getBestStar() const { return bestStar_; }
    /// 1 silver door, 2 gold door.
    int getDoorKind() const { return doorKind_; }
    /// Whether a repeat draw waits for its cards.
    bool isWaiting() const { return waiting_; }
    /// The progress bar, or null (offer 101 has none).
    eng::ProgressBar* getProgressBar() const { return bar_; }
    /// Where revealed card `index` goes in the card holder.
    static eng::Point slotOf(int index);

    eng::Sprite* _burstLight = nullptr;
    eng::Sprite* _door = nullptr;
    eng::Sprite* _bgSprite = nullptr;
    eng::Sprite* _jindutiao = nullptr;
    eng::TextLabel* _titleLabel = nullptr;
    eng::TextLabel* _titleLabel2 = nullptr;
    eng::TextLabel* _goldLabel = nullptr;
    eng::TextLabel* _silverLabel = nullptr;
    eng::Node* _contentNode = nullptr;
    eng::Node* _cardPlaceholder = nullptr;
    eng::Menu* _luckydrawMenu = nullptr;
    eng::Node* _menuTTFHolder = nullptr;
    eng::TextLabel* _menuLabel = nullptr;
    eng::Sprite* _pieceIcon = nullptr;
    eng::Sprite* _superPieceIcon = nullptr;
    eng::TextLabel* _pieceCountLabel = nullptr;
    eng::Sprite* _pieceBg = nullptr;
    eng::TextLabel* _wordLabel = nullptr;
    eng::MenuItem* _greenMenuItem = nullptr;
    eng::MenuItem* _orangeMenuItem = nullptr;
    eng::Node* _jinduNode = nullptr;
    eng::TextLabel* _percentLabel = nullptr;

private:
    void showWord();
    void hidePieceAndMenu();
    /// The first steps of both reveals: the door opens with its sounds, the
    /// pieces and the light show, the rarity's sound plays.
    eng::Ref<eng::List> showCardCommon();
    void showPiece();
    void showLight();
    void openDoor();
    void startReveal(float dt);
    void show10Cards();
    void showCard();
    /// After a reveal: the share box of a 4- or 5-star card past the early
    /// levels, the tutorial's step, the draw-again menu.
    void finishReveal(eng::List* steps);
    void shareBestCard();
    void showLuckydrawMenu();
    void resetLuckydraw();
    void playSound(const char* file);

    int cardCount_ = 0;
    int fragmentKind_ = 0;
    int bestStar_ = 0;
    int doorKind_ = 1;
    bool waiting_ = false;
    eng::ProgressBar* bar_ = nullptr;
};

using CardLuckydrawLayerLoader = eng::LayerLoaderFor<CardLuckydrawLayer>;
