/*
 * Draws one head layout in several roles: each init method fills the picture and text, decides
 * which parts are visible and stores what a later tap needs. The layout has to be loaded first,
 * since the init methods work on the bound parts and skip those that are null. onClickHead then
 * chooses by isReward_ first and by eventType_ second. The cool-down methods share the mask, the
 * hourglass and a number label that exists only after init4ReinforceHead. The evolve helpers are
 * static and work on a sprite passed in.
 */
#include "View/Card/CardHeadNode.h"

#include <cstdlib>
#include <vector>

#include "View/Card/StarRow.h"
#include "View/Shop/PreviewInfoLayer.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/Hide.h"
#include "engine/actions/RotateBy.h"
#include "engine/actions/ScaleTo.h"
#include "engine/actions/Sequence.h"
#include "engine/core/Log.h"
#include "engine/draw/CharMapLabel.h"
#include "engine/draw/Sprite.h"
#include "engine/draw/SpriteFrames.h"
#include "engine/draw/TextLabel.h"
#include "engine/files/Files.h"
#include "engine/layout/LayoutReader.h"
#include "engine/layout/MemberBinder.h"
#include "engine/scene/ColorLayer.h"
#include "engine/ui/Menu.h"
#include "engine/ui/PictureItem.h"
#include "scenes/BaseController.h"
#include "scenes/MainGameController.h"
#include "util/PictureUtil.h"

namespace {

// Null stands for "no tag". The two callers treat it differently: addEvolveIcon leaves the sprite
// without children, changeEvolveIcon hides the sprite itself.
const char* evolveTag(int evolveStatus)
{
    switch (evolveStatus) {
        case 1:
            return "head_tag_80.png";
        case 2:
            return "head_tag_81.png";
        case 3:
            return "head_tag_82.png";
        default:
            return nullptr;
    }
}

// A `res` of 1001 gives "1001_head.png".
std::string headPicture(int res)
{
    return std::to_string(res) + "_head.png";
}

constexpr float kHalfTurn = 180;
/// Book stars stand this far apart.
constexpr float kStarStep = 10;

void setShown(eng::Node* node, bool shown)
{
    if (node != nullptr) node->setVisible(shown);
}

// The scale is set as well as the visibility because hideCdMask leaves the parts at scale 0, where
// a visible node would still show nothing.
void showAtScale(eng::Node* node, float scale)
{
    if (node == nullptr) return;
    node->setScale(scale);
    node->setVisible(true);
}

}  // namespace

bool CardHeadNode::onAssignCCBMemberVariable(eng::Object* target, const std::string& name, eng::Node* node)
{
    eng::MemberBinder bind(this, target, name, node);
    return bind("_headMenu", _headMenu) || bind("_cardAvatarItem", _cardAvatarItem) ||
           bind("_levelLabel", _levelLabel) || bind("_levelBg", _levelBg) || bind("_cardAvatar", _cardAvatar) ||
           bind("_evolveIcon", _evolveIcon) || bind("_avatarFrame", _avatarFrame) || bind("_mask", _mask) ||
           bind("_cdIcon", _cdIcon);
}

eng::MenuSelector CardHeadNode::onResolveCCBCCMenuItemSelector(eng::Object* target, const std::string& name)
{
    return eng::selectorFor(this, target, name, {{"onClickHead", &CardHeadNode::onClickHead}});
}

void CardHeadNode::onNodeLoaded(eng::Node*, eng::NodeLoader*)
{
    setShown(_cdIcon, false);
}

// Hides at once and leaves the scales alone; showCdMask sets them again. The init methods use this
// to start without a countdown.
void CardHeadNode::hideCdNoAction()
{
    setShown(_mask, false);
    setShown(_cdIcon, false);
    setShown(cdTurnLabel_, false);
}

void CardHeadNode::showCdMask()
{
    showAtScale(cdTurnLabel_, kCdLabelScale);
    showAtScale(_mask, 1);
    showAtScale(_cdIcon, kCdIconScale);
}

void CardHeadNode::hideCdMask()
{
    for (eng::Node* part :
         {static_cast<eng::Node*>(_mask), static_cast<eng::Node*>(cdTurnLabel_), static_cast<eng::Node*>(_cdIcon)}) {
        if (part == nullptr) continue;
        // The hide comes after the shrink in one sequence; the other way round the part would
        // vanish before the motion could be seen.
        part->run(eng::Sequence::create({eng::ScaleTo::create(kCdPopSeconds, 0), eng::Hide::create()}));
    }
}

// With `turns` 2, the label shrinks from 0.6 to 0.2 in 0.1 s, changes to "2" at its smallest and
// grows back in another 0.1 s. The hourglass turns for 0.2 s, so both end together.
void CardHeadNode::playCdAction(int turns)
{
    if (turns == 0) {
        hideCdMask();
        return;
    }
    if (eng::CharMapLabel* label = cdTurnLabel_) {
        label->run(
            eng::Sequence::create({eng::ScaleTo::create(kCdPopSeconds, kCdPopScale),
                                   eng::CallFunc::create([label, turns] { label->setText(std::to_string(turns)); }),
                                   eng::ScaleTo::create(kCdPopSeconds, kCdLabelScale)}));
    }
    if (eng::Sprite* icon = _cdIcon) {
        PictureUtil::showFrame(icon, "sand_cd_2.png");
        // Going back to rotation 0 with the resting frame keeps half turns from adding up: the
        // next step starts from 0 again, not from 180.
        auto* upright = eng::CallFunc::create([icon] {
            PictureUtil::showFrame(icon, "sand_cd_1.png");
            icon->setRotation(0);
        });
        icon->run(eng::Sequence::create({eng::RotateBy::create(kCdTurnSeconds, kHalfTurn), upright}));
    }
}

void CardHeadNode::setMenuTouchPriority(int priority)
{
    if (_headMenu != nullptr) _headMenu->setPriority(priority);
}

void CardHeadNode::setMarkVisible(bool visible)
{
    setShown(_mask, visible);
}

bool CardHeadNode::initWithCard(Card* card, int eventType, int touchPriority)
{
    eventType_ = eventType;
    card_ = card;
    // The card and the tap type are already stored here, so they hold even when false is returned.
    // The drawing below is skipped, hiding the cool-down parts included.
    if (card == nullptr || card->getCardData() == nullptr) return false;
    const std::string head = headPicture(card->getCardData()->getCardRes());
    if (_cardAvatarItem != nullptr && eng::Files::shared().exists(head)) {
        (void)_cardAvatarItem->setNormalImage(head);
        changeEvolveIcon(_evolveIcon, card->getEvolveStatus());
    }
    if (_levelLabel != nullptr) _levelLabel->setText("Lv." + std::to_string(card->getLevel()));
    if (eventType == kTapReinforce) {
        setShown(_levelLabel, false);
        setShown(_levelBg, false);
    }
    // 0 means that the menu keeps the priority it has.
    if (touchPriority != 0 && _headMenu != nullptr) _headMenu->setPriority(touchPriority);
    // A card head is drawn by the menu item, so the plain picture sprite is hidden.
    // init4ReinforceHead shows the frame again afterwards.
    setShown(_cardAvatar, false);
    setShown(_avatarFrame, false);
    hideCdNoAction();
    return true;
}

// A `headPic` of -3 gives "player_3.png" and 1001 gives "1001_head.png"; 0 counts as a card
// picture. This head uses _cardAvatar instead of the menu item, so it takes no taps.
bool CardHeadNode::init4PlayerHead(int headPic, int level)
{
    const std::string picture =
        // Negated in 64 bits: a corrupt saved picture of INT_MIN must not overflow.
        headPic < 0 ? "player_" + std::to_string(-static_cast<long long>(headPic)) + ".png" : headPicture(headPic);
    PictureUtil::showImageOrFrame(_cardAvatar, picture);
    if (_levelLabel != nullptr) _levelLabel->setText("Lv." + std::to_string(level));
    setShown(_headMenu, false);
    setShown(_avatarFrame, false);
    hideCdNoAction();
    return true;
}

bool CardHeadNode::init4ReinforceHead(Card* card)
{
    // A card without a config row still gets its frame and countdown.
    (void)initWithCard(card, kTapCardDetail);
    // Has to follow initWithCard, which hides the frame.
    setShown(_avatarFrame, true);
    // The label is made on the first call and reused later, so a second call does not stack
    // another number on the head. Its position is taken from the hourglass only at that first
    // call.
    if (cdTurnLabel_ == nullptr) {
        cdTurnLabel_ = eng::CharMapLabel::create("0", "turn_font.png", 20, 30, '.');
        cdTurnLabel_->setAnchorPoint(eng::Point(0.5f, 0.5f));
        if (_cdIcon != nullptr) cdTurnLabel_->setPosition(_cdIcon->position());
        add(cdTurnLabel_);
    }
    cdTurnLabel_->setScale(kCdLabelScale);
    const int turns = card != nullptr ? card->getCurCdTurn() : 0;
    cdTurnLabel_->setText(std::to_string(turns));
    if (turns > 0) {
        showCdMask();
    } else {
        hideCdNoAction();
    }
    return true;
}

void CardHeadNode::addBookStars(int count)
{
    const float middle = contentSize().width / 2;
    // The stars stand at the height of the level text, which init4CardBook hides.
    const float y = _levelLabel != nullptr ? _levelLabel->position().y : 0;
    // A head drawn again shows its new stars only.
    while (eng::Node* old = childByTag(kStarTag)) old->detach();
    // The stars share one tag, which is how the loop above finds the old ones, one per lookup,
    // until none is left.
    for (float x : StarRow::xs(count, middle, kStarStep)) {
        eng::Sprite* star = eng::Sprite::create();
        // Without the art the star still takes its place.
        PictureUtil::showFrame(star, "star.png");
        star->setScale(kStarScale);
        star->setPosition(x, y);
        add(star, 0, kStarTag);
    }
}

bool CardHeadNode::init4CardBook(CardData* data, bool masked)
{
    eventType_ = kTapCardData;
    cardData_ = data;
    if (data != nullptr) {
        PictureUtil::showImage(_cardAvatar, headPicture(data->getCardRes()));
        addBookStars(data->getStar());
    }
    // Has to come before the masked case: it hides the same mask that a masked head shows again
    // below.
    hideCdNoAction();
    if (_mask != nullptr && masked) {
        _mask->setOpacity(kBookMaskOpacity);
        _mask->setVisible(true);
    }
    isMaskInBook_ = masked;
    // Only a head that init4Reward has already marked keeps its menu and so its taps. For a card
    // reward, init4Reward therefore has to run before this method.
    if (!isReward_) {
        setShown(_headMenu, false);
        setShown(_cardAvatarItem, false);
    }
    setShown(_avatarFrame, true);
    setShown(_levelLabel, false);
    setShown(_levelBg, false);
    return true;
}

bool CardHeadNode::init4Reward(int, const std::string& picture, int count, const std::string& name,
                               const std::string& desc)
{
    // Set before the picture is looked up, so it holds even when false is returned; the name and
    // description are stored only once the picture is found.
    isReward_ = true;
    if (!PictureUtil::showImageOrFrame(_cardAvatar, picture)) {
        eng::log("CardHeadNode: reward picture %s is neither a file nor a frame", picture.c_str());
        return false;
    }
    rewardName_ = name;
    rewardDesc_ = desc;
    // A count of 1 is written as "1"; only 0 hides the number and its background.
    if (count != 0) {
        if (_levelLabel != nullptr) _levelLabel->setText(std::to_string(count));
    } else {
        setShown(_levelLabel, false);
        setShown(_levelBg, false);
    }
    hideCdNoAction();
    return true;
}

void CardHeadNode::openRewardPreview()
{
    MainGameController* main = MainGameController::sharedMainGameController();
    if (main == nullptr) return;
    auto* preview = eng::LayoutReader().readAs<PreviewInfoLayer>("previewInfoLayer.ccbi");
    if (preview == nullptr) return;
    main->add(preview, BaseController::kAlertZ, BaseController::kAlertTag);
    // The preview gets the frame the head is showing now, or null when the layout has no picture
    // sprite.
    preview->initWithNameAndDesc(_cardAvatar != nullptr ? _cardAvatar->frame() : nullptr, rewardName_, rewardDesc_);
}

void CardHeadNode::onClickHead(eng::Object*)
{
    // Tested before the event type, because a reward head still carries one: kTapCardDetail by
    // default, or kTapCardData after init4CardBook.
    if (isReward_) {
        openRewardPreview();
        return;
    }
    auto* scene = BaseController::running();
    if (scene == nullptr) return;
    // The tap type alone is not enough: it can be set while the card or row is null, and then the
    // tap does nothing.
    if (eventType_ == kTapCardDetail && card_) {
        scene->showCardDetail(card_.get());
    } else if (eventType_ == kTapReinforce) {
        if (MainGameController* main = MainGameController::sharedMainGameController()) main->showReinforce();
    } else if (eventType_ == kTapCardData && cardData_) {
        scene->showCardDetailData(cardData_.get());
    }
}

void CardHeadNode::addEvolveIcon(eng::Sprite* sprite, int evolveStatus)
{
    if (sprite == nullptr) return;
    // Clearing first keeps repeated calls from stacking tags, and for a status without a tag it is
    // the whole effect.
    sprite->removeAll();
    const char* tag = evolveTag(evolveStatus);
    eng::Frame* frame = tag != nullptr ? eng::SpriteFrames::shared().find(tag) : nullptr;
    if (frame == nullptr) return;
    eng::Sprite* icon = eng::Sprite::fromFrame(frame);
    icon->setAnchorPoint(eng::Point(0, 0));
    icon->setPosition(0, 0);
    sprite->add(icon);
}

// Unlike addEvolveIcon, this changes the sprite's own frame and leaves its children alone.
void CardHeadNode::changeEvolveIcon(eng::Sprite* sprite, int evolveStatus)
{
    if (sprite == nullptr) return;
    const char* tag = evolveTag(evolveStatus);
    if (tag == nullptr) {
        sprite->setVisible(false);
        return;
    }
    PictureUtil::showFrame(sprite, tag);
    sprite->setVisible(true);
}
