/*
 * Shows the first notice of the shared queue as a banner and, when it closes, opens another for
 * the next one. Loading fills in the texts and pictures, draws the finished strip into a texture
 * and wipes that in; a timer or a tap then leads to dismiss(). Closing runs as an action sequence
 * whose callbacks first take the strip away and then, in actionRemoveDone, drop the notice, open
 * the next banner and detach this one. The notice stays in the queue while it is shown, and
 * consumed_ makes sure that this banner removes it only once.
 */
#include "View/InformLayer.h"

#include <cmath>
#include <iterator>

#include "View/Home/HomeLayer.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/FadeIn.h"
#include "engine/actions/FadeOut.h"
#include "engine/actions/FadeTo.h"
#include "engine/actions/PercentTo.h"
#include "engine/actions/Repeat.h"
#include "engine/actions/Sequence.h"
#include "engine/actions/Wait.h"
#include "engine/core/Log.h"
#include "engine/draw/ProgressBar.h"
#include "engine/draw/RenderTarget.h"
#include "engine/draw/Sprite.h"
#include "engine/draw/SpriteFrames.h"
#include "engine/draw/TextLabel.h"
#include "engine/input/Touch.h"
#include "engine/layout/LayoutReader.h"
#include "engine/layout/MemberBinder.h"
#include "engine/scene/ColorLayer.h"
#include "engine/scene/SceneRunner.h"
#include "models/Inform.h"
#include "models/InformModel.h"
#include "models/MainGameModel.h"
#include "scenes/BaseController.h"
#include "scenes/ClearController.h"
#include "scenes/DungeonController.h"
#include "scenes/MainGameController.h"
#include "util/AudioUtil.h"
#include "util/TextValue.h"

namespace {

// Avatar frame by notice type 1-8; other types keep the layout's picture.
constexpr const char* kAvatarFrames[] = {"push_06.png", "push_02.png", "push_06.png", "push_05.png",
                                         "push_03.png", "push_04.png", "push_01.png", "push_02.png"};
constexpr const char* kRewardsStamp = "zhang1.png";
constexpr const char* kLevelUpStamp = "zhang2.png";
constexpr const char* kPlainStamp = "zhang4.png";

// Null when there is no current model, so callers, the destructor's consume() among them, check
// before using it.
eng::List* queue()
{
    InformModel* model = InformModel::currentInformModel();
    return model != nullptr ? model->getInformList() : nullptr;
}

bool queueEmpty()
{
    const eng::List* list = queue();
    return list == nullptr || list->size() == 0;
}

// A missing sprite is passed over silently, a missing frame is logged; either way the banner goes
// on.
void showFrame(eng::Sprite* sprite, const char* frame)
{
    if (sprite != nullptr && !sprite->setFrameName(frame)) {
        eng::log("InformLayer: no frame %s; the picture stays", frame);
    }
}

}  // namespace

InformLayer::~InformLayer()
{
    // A banner torn down with its scene counts its notice as shown.
    consume();
}

InformLayer* InformLayer::openOn(eng::Node* scene)
{
    if (scene == nullptr || queueEmpty()) return nullptr;
    // The notice is picked while the layout is being read, before the banner has a parent;
    // whatever depends on the scene has to wait until after the add below.
    auto* banner = eng::LayoutReader().readAs<InformLayer>(kLayout);
    if (banner == nullptr) {
        eng::log("InformLayer: %s could not be read; no banner", kLayout);
        return nullptr;
    }
    scene->add(banner, BaseController::kNoticeBannerZ, BaseController::kNoticeBannerTag);
    return banner;
}

bool InformLayer::onAssignCCBMemberVariable(eng::Object* target, const std::string& name, eng::Node* node)
{
    eng::MemberBinder bind(this, target, name, node);
    return bind("_mainNode", _mainNode) || bind("_rightBar", _rightBar) || bind("_avatar", _avatar) ||
           bind("_zhang", _zhang) || bind("_titleLabel", _titleLabel) || bind("_descLabel", _descLabel) ||
           bind("_bg1", _bg1) || bind("_bg2", _bg2) || bind("_zhangBlink", _zhangBlink);
}

void InformLayer::onNodeLoaded(eng::Node*, eng::NodeLoader*)
{
    consumed_ = false;
    eng::List* list = queue();
    // inform_ holds its own reference, so the notice stays usable after it has left the queue.
    inform_ = list != nullptr ? list->at<Inform>(0) : nullptr;
    if (!inform_) {
        // Nothing to show: the banner goes as soon as it is up.
        eng::log("InformLayer: the notice queue is empty; the banner closes");
        setVisible(false);
        // Detaching has to wait for a timer, since the banner is not on its scene yet while it
        // loads.
        addOnce(&InformLayer::removeEmpty, 0);
        return;
    }
    if (_titleLabel != nullptr) _titleLabel->setText(TextValue::of(inform_->getTitle()));
    if (_descLabel != nullptr) _descLabel->setText(TextValue::of(inform_->getDesc()));
    showStamp(inform_->getType());
    showAvatar(inform_->getType());
    // Has to follow the texts, stamp and avatar: the strip is drawn into a texture here, and later
    // changes to it would not appear in the wipe.
    wipeIn();

    const float y = bandY();
    // A black band centred on the strip, 100 points high: with bandY() at 240 it spans 190 to 290.
    // It sits at z -2, beneath the wipe at -1, and fades in over the same quarter second.
    eng::ColorLayer* backing = eng::ColorLayer::create(eng::Rgba{0, 0, 0, 255}, kBackingWidth, 2 * kBandHalf);
    backing->setPosition(0, y - kBandHalf);
    backing->setOpacity(0);
    add(backing, -2, kBackingTag);
    backing->run(eng::FadeTo::create(kWipeSeconds, kBackingOpacity));

    setTouchEnabled(true);
    addOnce(&InformLayer::autoHide, kShowSeconds);
}

void InformLayer::removeEmpty(float)
{
    detach();
}

// The reward and level-up stamps blink to show that they lead somewhere; others get the plain
// stamp. The blinking would take 0.25 + 3 × 2 = 6.25 seconds, longer than the banner's three, so
// dismiss() hides the blinking sprite midway.
void InformLayer::showStamp(int type)
{
    if (type == kRewardsType || type == kLevelUpType) {
        const char* frame = type == kRewardsType ? kRewardsStamp : kLevelUpStamp;
        showFrame(_zhang, frame);
        showFrame(_zhangBlink, frame);
        if (_zhangBlink != nullptr) {
            _zhangBlink->setVisible(true);
            // Starts transparent, or the blink picture would show at full strength during the
            // wait.
            _zhangBlink->setOpacity(0);
            _zhangBlink->run(eng::Sequence::create(
                {eng::Wait::create(kBlinkDelay),
                 eng::Repeat::create(
                     eng::Sequence::create({eng::FadeIn::create(kBlinkSeconds), eng::FadeOut::create(kBlinkSeconds)}),
                     kBlinkTimes)}));
        }
        return;
    }
    showFrame(_zhang, kPlainStamp);
    if (_zhangBlink != nullptr) _zhangBlink->setVisible(false);
}

void InformLayer::showAvatar(int type)
{
    if (type < 1 || type > static_cast<int>(std::size(kAvatarFrames))) return;
    // Types count from 1 and the table from 0: type 6 takes entry 5, "push_04.png".
    showFrame(_avatar, kAvatarFrames[type - 1]);
}

// Replaces the live strip with a picture of it that a progress bar uncovers. If no render target
// can be made, the method returns before hiding _mainNode, and the strip simply appears without a
// wipe.
void InformLayer::wipeIn()
{
    if (_mainNode == nullptr) return;
    const eng::Size size = contentSize();
    eng::RenderTarget* picture = eng::RenderTarget::create(static_cast<int>(size.width), static_cast<int>(size.height));
    if (picture == nullptr) return;
    picture->beginWithClear(eng::Rgba{0, 0, 0, 0});
    _mainNode->visit();
    picture->end();
    // Hidden but still needed: bandY() and the stamp's hit test go on using its position.
    _mainNode->setVisible(false);

    eng::Sprite* shot = eng::Sprite::fromTexture(picture->texture());
    eng::ProgressBar* wipe = shot != nullptr ? eng::ProgressBar::create(shot) : nullptr;
    if (wipe == nullptr) return;
    // A render target's texture is upside down compared with a loaded picture, so it is flipped
    // back.
    shot->setFlippedY(true);
    wipe->setKind(eng::ProgressKind::Bar);
    // With the midpoint on the left edge and change along x only, the bar grows from left to right
    // at full height.
    wipe->setMidpoint(eng::Point(0, 0.5f));
    wipe->setBarChangeRate(eng::Point(1, 0));
    wipe->setPercent(0);
    wipe->setAnchorPoint(eng::Point(0, 0));
    wipe->setPosition(0, 0);
    add(wipe, -1, kWipeTag);
    wipe->run(eng::Sequence::create(
        {eng::PercentTo::create(kWipeSeconds, 100), eng::CallFunc::create(this, &InformLayer::actionShowBg)}));
}

void InformLayer::actionShowBg()
{
    for (eng::Sprite* flash : {_bg1, _bg2}) {
        if (flash == nullptr) continue;
        flash->setVisible(true);
        flash->setOpacity(0);
        flash->run(eng::Sequence::create({eng::FadeIn::create(kFlashSeconds), eng::FadeOut::create(kFlashSeconds)}));
    }
}

float InformLayer::bandY() const
{
    return _mainNode != nullptr ? _mainNode->positionY() : 0;
}

void InformLayer::registerWithTouchDispatcher()
{
    // The priority follows the scene the banner is on when it starts taking
    // touches: the hub of the main scene lets its own handlers go first.
    auto* main = dynamic_cast<MainGameController*>(parent());
    const bool onHub = main != nullptr && dynamic_cast<HomeLayer*>(main->getCurLayer()) != nullptr;
    setTouchMode(eng::TouchMode::OneByOne);
    setTouchPriority(onHub ? kHubTouchPriority : kTouchPriority);
    setSwallowsTouches(true);
    BaseLayer::registerWithTouchDispatcher();
}

// Only the height counts, at any x: with bandY() at 240, touches from 190 to 290 are claimed and
// the rest pass on to other handlers.
bool InformLayer::ccTouchBegan(eng::Touch* touch)
{
    const eng::Point at = worldToLocal(touch->location());
    return std::fabs(at.y - bandY()) <= kBandHalf;
}

void InformLayer::ccTouchEnded(eng::Touch* touch)
{
    // Stopped before the position is checked, so a lift off the band ends the automatic closing
    // too.
    removeTimer(&InformLayer::autoHide);
    const eng::Point at = worldToLocal(touch->location());
    // Lifted off the band: the banner stays until it is tapped again.
    if (std::fabs(at.y - bandY()) > kBandHalf) return;
    // The stamp's rectangle is in its parent's coordinates, so the touch is converted into
    // _mainNode's space before the two are compared.
    if (_mainNode != nullptr && _zhang != nullptr &&
        _zhang->rectInParent().contains(_mainNode->worldToLocal(touch->location()))) {
        onStamp();
        return;
    }
    dismiss(true);
}

void InformLayer::leaveDungeonFor(int page)
{
    AudioUtil::sharedAudioUtil()->playTouchSound();
    setTouchEnabled(false);
    // Taken off before the scene changes, so that the main scene does not show the same notice
    // again.
    consume();
    eng::SceneRunner::shared().replaceWithFade(
        ClearController::kFadeSeconds, ClearController::createWithTargetController(SceneTarget::kMainGame, page));
}

// The parent's type decides the way: from the dungeon a transition scene leads to the page, on the
// main scene the layer is switched directly. With any other parent, type or no notice, the tap
// just closes the banner.
void InformLayer::onStamp()
{
    const int type = inform_ ? inform_->getType() : 0;
    const bool onDungeon = dynamic_cast<DungeonController*>(parent()) != nullptr;
    MainGameController* main = dynamic_cast<MainGameController*>(parent());
    if (type == kRewardsType) {
        if (onDungeon) {
            leaveDungeonFor(kAllRewardPage);
        } else if (main != nullptr) {
            main->changeLayerToAllReward();
        }
        dismiss(true);
        return;
    }
    if (type == kLevelUpType) {
        if (onDungeon) {
            // The scene changes before a going could end.
            leaveDungeonFor(kCardGroupPage);
            return;
        }
        // Without the list its answer opens the card-group screen.
        if (main != nullptr && MainGameModel::sharedMainGameModel()->lazyCardGroupList())
            main->changeLayerToCardGroup();
        dismiss(true);
        return;
    }
    dismiss(true);
}

void InformLayer::autoHide(float)
{
    dismiss(false);
}

// Closing takes half a second: the flash fades in for 0.25, the strip is removed while the flash
// is at its fullest, and the flash fades out for another 0.25 before actionRemoveDone runs.
void InformLayer::dismiss(bool fromTouch)
{
    if (fromTouch) AudioUtil::sharedAudioUtil()->playTouchSound();
    removeTimer(&InformLayer::autoHide);
    // Further taps must not start a second closing while this one runs.
    setTouchEnabled(false);
    removeByTag(kBackingTag);
    for (eng::Sprite* flash : {_bg1, _bg2}) {
        if (flash == nullptr) continue;
        // The flash from actionShowBg may still be running and would fight over the opacity with
        // the one started below.
        flash->stopActions();
        flash->setVisible(true);
        flash->setOpacity(0);
    }
    if (_zhangBlink != nullptr) _zhangBlink->setVisible(false);
    eng::Action* remove = eng::CallFunc::create(this, &InformLayer::actionRemove);
    eng::Action* done = eng::CallFunc::create(this, &InformLayer::actionRemoveDone);
    if (_bg1 != nullptr) {
        _bg1->run(eng::Sequence::create(
            {eng::FadeIn::create(kFlashSeconds), remove, eng::FadeOut::create(kFlashSeconds), done}));
    } else {
        // Without the flash picture the going keeps its timing.
        run(eng::Sequence::create({eng::Wait::create(kFlashSeconds), remove, eng::Wait::create(kFlashSeconds), done}));
    }
    // Carries no callbacks: the first sequence already has them, and they must run once.
    if (_bg2 != nullptr) {
        _bg2->run(eng::Sequence::create({eng::FadeIn::create(kFlashSeconds), eng::FadeOut::create(kFlashSeconds)}));
    }
}

void InformLayer::actionRemove()
{
    removeByTag(kWipeTag);
}

// Reached from the end of the closing, from leaveDungeonFor and from the destructor; consumed_
// turns the later calls into no-ops.
void InformLayer::consume()
{
    if (consumed_ || !inform_) return;
    consumed_ = true;
    eng::List* list = queue();
    // Only this banner's own notice leaves: one taken off already (a tap on
    // the dungeon scene) must not take the next, unseen one with it.
    if (list != nullptr && list->size() != 0 && list->at(0) == inform_.get()) list->removeAt(0);
}

void InformLayer::actionRemoveDone()
{
    // Detaching may drop the scene's last reference, so this one keeps the banner alive until the
    // method returns.
    eng::Ref<InformLayer> keep(this);
    // Has to come before openOn, which would otherwise show the same notice again. With A and B
    // queued, A leaves here and the new banner finds B at the head.
    consume();
    if (!queueEmpty() && parent() != nullptr) openOn(parent());
    // Comes last because openOn needs parent(). The banner detaches itself rather than going by
    // tag, since the new one on the scene carries the same tag.
    detach();
}
