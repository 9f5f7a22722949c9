/*
 * Plays one guide step as a small state machine driven mostly by touch ends. talkIndex_ walks
 * through the talks of the scene for the current guide tag, and once the talks are used up the
 * overlay waits for a press on the highlight. Opening and restarting load the talk count and call
 * nextStep(), after which ccTouchEnded() moves the index on. A press raises the tag in the shared
 * guide model and runs the actions of the step's table row, which can restart the overlay, close
 * it or post to other screens. Dimming pieces, fan, text and panel are children found by tag, so
 * redrawing clears the old ones.
 */
#include "View/GuideLayer.h"

#include <cstdio>
#include <vector>

#include "View/BaseLayer.h"
#include "View/GuideStepTable.h"
#include "View/Home/BottomBarLayer.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/Forever.h"
#include "engine/actions/MoveTo.h"
#include "engine/actions/Sequence.h"
#include "engine/actions/Wait.h"
#include "engine/core/List.h"
#include "engine/core/Log.h"
#include "engine/core/Notifications.h"
#include "engine/core/TextUtil.h"
#include "engine/draw/NineSlice.h"
#include "engine/draw/Sprite.h"
#include "engine/draw/SpriteFrames.h"
#include "engine/draw/TextLabel.h"
#include "engine/files/Files.h"
#include "engine/input/Touch.h"
#include "engine/layout/MemberBinder.h"
#include "engine/scene/ColorLayer.h"
#include "engine/scene/SceneRunner.h"
#include "models/ConfigDataModel.h"
#include "models/DeviceModel.h"
#include "models/Guide/GuideSceneData.h"
#include "models/Guide/GuideTalkData.h"
#include "models/GuideModel.h"
#include "models/MainGameModel.h"
#include "models/ModelPosts.h"
#include "models/Player.h"
#include "scenes/BaseController.h"
#include "scenes/BattleController.h"
#include "scenes/MainGameController.h"
#include "util/AudioUtil.h"
#include "util/GameConstants.h"
#include "util/TextValue.h"

namespace {

using Highlight = GuideStep::Highlight;

// The tall screen is the device model's device 2.
constexpr int kTallDevice = 2;
// A talk of this type is an instruction text beside the highlight.
constexpr int kTextTalk = 2;
// Portrait of a talk: the player's own one.
constexpr int kOwnHead = 1;
// The card step 30 shows in the battle scene.
constexpr int kDetailCard = 407;

constexpr float kTextSize = 16;
constexpr eng::Rgb kTextColor{255, 255, 43};
constexpr float kPanelTextSize = 18;
constexpr float kPanelTallLift = 44;

// The circles over the bottom bar's buttons and the dimming pieces around
// them: (w, h, x, y) of pieces 101, 103 and 104.
struct CirclePiece {
    float w, h, x, y;
};
struct CircleShape {
    const char* frame;
    eng::Point centre;
    CirclePiece above, left, right;
};
// The pieces leave a hole open at the bottom, so there is no piece below. Here the left piece ends
// at x 100, the right one starts at 220 and the upper one starts at y 105, which gives a hole 120
// wide centred on x 160, like the circle. The two small circles work the same way, with holes from
// 51 to 111 and from 207 to 267.
constexpr CircleShape kCircleB{
    "guideRound_B.png", {160, 45.3f}, {320, 568, 0, 105}, {100, 120, 0, -15}, {100, 120, 220, -15}};
constexpr CircleShape kCircleL{"guideRound_S.png", {81, 22}, {320, 568, 0, 52}, {51, 60, 0, -8}, {209, 60, 111, -8}};
constexpr CircleShape kCircleR{"guideRound_S.png", {237, 22}, {320, 568, 0, 52}, {207, 60, 0, -8}, {53, 60, 267, -8}};

// Step 6's panel: boxes with their texts, and two arrows.
struct PanelBox {
    float w, h;
    eng::Point centre;
    bool red;
    const char* key;
};
constexpr PanelBox kPanelBoxes[] = {{220, 86, {170, 445}, true, kGuideEx1},
                                    {330, 110, {160, 355}, true, kGuideEx2},
                                    {330, 110, {160, 265}, false, kGuideEx3},
                                    {260, 160, {192, 140}, false, kGuideEx4}};
struct PanelArrow {
    eng::Point at;
    const char* frame;
};
constexpr PanelArrow kPanelArrows[] = {{{173, 405}, "arrow_03.png"}, {{197, 220}, "arrow_02.png"}};

constexpr eng::Point kStep13Arrow{70, 347};
// 391 is 347 plus 44, the same lift the panel gets on the tall screen.
constexpr eng::Point kStep13ArrowTall{70, 391};

GuideModel* guide()
{
    return GuideModel::sharedGuideModel();
}

eng::Size window()
{
    return eng::SceneRunner::shared().windowSize();
}

void playTouchSound()
{
    AudioUtil::sharedAudioUtil()->playTouchSound();
}

// Looks only at the node's own flag and direct parent, so a hidden ancestor does not count.
bool visible(const eng::Node* node)
{
    return node != nullptr && node->isVisible() && node->parent() != nullptr;
}

void hide(eng::Node* node)
{
    if (node != nullptr) node->setVisible(false);
}

}  // namespace

void GuideLayer::loadArt()
{
    eng::SpriteFrames& frames = eng::SpriteFrames::shared();
    // Several tutorial screens call this, so a sheet already loaded is left alone. A missing sheet
    // is only logged and init() still succeeds, which is why the drawing code checks its frames
    // for null.
    if (frames.hasSheet(kSheet)) return;
    if (!frames.addSheet(kSheet)) eng::log("GuideLayer: %s is not in the art", kSheet);
}

bool GuideLayer::init()
{
    if (!eng::Layer::init()) return false;
    loadArt();
    return true;
}

GuideLayer::~GuideLayer()
{
    eng::Notifications::shared().forgetAll(this);
}

bool GuideLayer::onAssignCCBMemberVariable(eng::Object* target, const std::string& name, eng::Node* node)
{
    eng::MemberBinder bind(this, target, name, node);
    return bind("_mainMask", mainMask_) || bind("_leftTalk", leftTalk_) || bind("_rightTalk", rightTalk_) ||
           bind("_leftTopTalk", leftTopTalk_) || bind("_rightTopTalk", rightTopTalk_) || bind("_leftBg", leftBg_) ||
           bind("_rightBg", rightBg_) || bind("_leftTopBg", leftTopBg_) || bind("_rightTopBg", rightTopBg_) ||
           bind("_leftLabel", leftLabel_) || bind("_rightLabel", rightLabel_) || bind("_leftTopLabel", leftTopLabel_) ||
           bind("_rightTopLabel", rightTopLabel_) || bind("_leftPic", leftPic_) || bind("_rightPic", rightPic_) ||
           bind("_leftTopPic", leftTopPic_) || bind("_rightTopPic", rightTopPic_);
}

void GuideLayer::onNodeLoaded(eng::Node*, eng::NodeLoader*)
{
    setTouchMode(eng::TouchMode::OneByOne);
    setTouchPriority(kTouchPriority);
    setSwallowsTouches(true);
    setTouchEnabled(true);
    // Set before nextStep(), because a closing step reached there clears the flag again. The talk
    // count and index must also be ready by then.
    guide()->setIsNextLayerShowGuide(true);
    talkCount_ = countTalks();
    talkIndex_ = 0;
    showFan_ = true;
    arrowPhase_ = 1;
    blank_ = false;
    nextStep();
    addTimer(&GuideLayer::updateArrow, kArrowSeconds);
}

void GuideLayer::onEnterFinished()
{
    eng::Layer::onEnterFinished();
    if (!closePending_) return;
    // Cleared before detach(), which may release the last reference to the overlay.
    closePending_ = false;
    detach();
}

void GuideLayer::close()
{
    if (parent() != nullptr) {
        detach();
    } else {
        // Opened on a closing step: the step ends before the caller has put
        // the overlay on its scene, which must not leave it there.
        closePending_ = true;
    }
}

int GuideLayer::countTalks() const
{
    GuideSceneData* scene = ConfigDataModel::shareConfigDataModel()->getGuideScene(guide()->getGuideTag());
    // No scene or no list counts as zero talks, which makes nextStep() go straight to the
    // highlight.
    if (scene == nullptr || scene->getTalkList() == nullptr) return 0;
    return static_cast<int>(scene->getTalkList()->size());
}

GuideTalkData* GuideLayer::talkAt(int index) const
{
    GuideSceneData* scene = ConfigDataModel::shareConfigDataModel()->getGuideScene(guide()->getGuideTag());
    // The negative test has to come before the cast to size_t, which would turn -1 into a huge
    // index.
    if (scene == nullptr || scene->getTalkList() == nullptr || index < 0) return nullptr;
    eng::List* talks = scene->getTalkList();
    if (static_cast<std::size_t>(index) >= talks->size()) return nullptr;
    return dynamic_cast<GuideTalkData*>(talks->at(static_cast<std::size_t>(index)));
}

bool GuideLayer::isTall() const
{
    return DeviceModel::sharedDeviceModel()->getDeviceId() == kTallDevice;
}

void GuideLayer::hideBubbles(bool topOnesToo)
{
    hide(leftTalk_);
    hide(rightTalk_);
    if (!topOnesToo) return;
    hide(leftTopTalk_);
    hide(rightTopTalk_);
}

bool GuideLayer::anyBubbleVisible() const
{
    return visible(leftTalk_) || visible(rightTalk_) || visible(leftTopTalk_) || visible(rightTopTalk_);
}

void GuideLayer::nextStep()
{
    const int tag = guide()->getGuideTag();
    // With three talks, indexes 0 and 1 go to showTalk(), and index 2 draws the highlight with
    // talk 2 as its text if that talk is of type 2. With no talks the highlight comes at once.
    if (talkIndex_ == talkCount_ - 1 || talkCount_ == 0) {
        hideBubbles(false);
        drawNewCircle(tag);
        drawText();
        drawFan();
    } else {
        showTalk(talkIndex_, true);
    }
    // After the highlight of a scene with talks the index equals the count, which ccTouchEnded()
    // reads as waiting for the press. An empty scene ends at 1, already past its count of 0.
    talkIndex_ += 1;
}

void GuideLayer::showTalk(int index, bool fromNextStep)
{
    GuideTalkData* talk = talkAt(index);
    if (talk == nullptr) return;
    const bool textTalk = talk->getType() == kTextTalk;
    hideBubbles(!(fromNextStep && textTalk));
    if (textTalk) {
        // The arrow has to exist before drawText(), which places the text against it. drawText()
        // reads talkIndex_ and not index, so callers raise the member only after this method
        // returns.
        if (guide()->getGuideTag() == 13) showSpecial3();
        drawText();
        return;
    }
    char portrait[48];
    // Head 1 with avatar 3 gives guide_1_3.png, and a missing player counts as avatar 0. Head 5
    // gives guide_5.png.
    if (talk->getHead() == kOwnHead) {
        Player* player = MainGameModel::sharedMainGameModel()->getPlayer();
        std::snprintf(portrait, sizeof portrait, "guide_%d_%d.png", 1, player != nullptr ? player->getAvatarId() : 0);
    } else {
        std::snprintf(portrait, sizeof portrait, "guide_%d.png", talk->getHead());
    }
    // The top right bubble serves positions outside 1 to 3.
    eng::Node* bubble = rightTopTalk_;
    eng::Sprite* pic = rightTopPic_;
    eng::TextLabel* label = rightTopLabel_;
    switch (talk->getPosition()) {
        case 1:
            bubble = leftTalk_, pic = leftPic_, label = leftLabel_;
            break;
        case 2:
            bubble = rightTalk_, pic = rightPic_, label = rightLabel_;
            break;
        case 3:
            bubble = leftTopTalk_, pic = leftTopPic_, label = leftTopLabel_;
            break;
        default:
            break;
    }
    // When the portrait file does not exist, the bubble keeps the picture it had before.
    if (pic != nullptr && eng::Files::shared().exists(portrait)) (void)pic->setImage(portrait);
    if (bubble != nullptr) bubble->setVisible(true);
    if (label != nullptr) label->setText(TextValue::of(talk->getTalkInfo()));
}

void GuideLayer::drawText()
{
    // An empty scene stops here with 0 >= 0, so its highlight gets no instruction text.
    if (talkIndex_ >= talkCount_) return;
    GuideTalkData* talk = talkAt(talkIndex_);
    if (talk == nullptr || talk->getType() != kTextTalk) return;
    // The talk text writes a line break as a backslash followed by the letter n; the pair becomes
    // one real newline.
    const std::string text = eng::text::replaceAll(TextValue::of(talk->getTalkInfo()), "\\n", "\n");
    eng::TextLabel* label = eng::TextLabel::create(text, kFont, kTextSize);
    if (label == nullptr) return;
    label->setColor(kTextColor);
    // The old text goes only after the new label exists, so a failed create leaves the old one in
    // place.
    removeByTag(kTextTag);
    add(label, 994, kTextTag);

    // The reference the text is placed against; the last present one wins.
    eng::Node* reference = nullptr;
    if (circle_ && circle_->isVisible()) reference = circle_.get();
    if (rectangle_ && rectangle_->isVisible()) reference = rectangle_.get();
    if (eng::Node* arrow = childByTag(kArrowTag)) reference = arrow;
    const float half = reference != nullptr ? reference->rectInParent().size.height / 2 : 0;
    const float refY = reference != nullptr ? reference->positionY() : 0;
    float anchorY = 0.5f;
    // Case 1 puts the text above the reference and case 2 below it. For a reference centred at y
    // 200 and 80 high, half is 40: case 1 sets the label's bottom edge at 240, case 2 its top edge
    // at 160.
    switch (talk->getToporbottom()) {
        case 1:
            anchorY = 0;
            label->setPositionY(refY + half);
            break;
        case 2:
            anchorY = 1;
            label->setPositionY(refY - half);
            break;
        default:
            label->setPositionY(0);
            break;
    }
    label->setAnchorPoint(eng::Point(label->anchorPoint().x, anchorY));
    // On a layout 320 wide these are left, centred and right alignment, with a margin of 5 at
    // either side. The vertical anchor chosen above is passed on each time, since setting the
    // anchor replaces both parts.
    switch (talk->getAline()) {
        case 1:
            label->setAnchorPoint(eng::Point(0, anchorY));
            label->setPositionX(5);
            break;
        case 2:
            label->setAnchorPoint(eng::Point(0.5f, anchorY));
            label->setPositionX(160);
            break;
        case 3:
            label->setAnchorPoint(eng::Point(1, anchorY));
            label->setPositionX(315);
            break;
        default:
            break;
    }
}

void GuideLayer::removeDrawnPieces()
{
    // The inner loop empties each tag completely, even when several children carry it.
    for (int tag : {kPieceAboveTag, kPieceBelowTag, kPieceLeftTag, kPieceRightTag}) {
        while (childByTag(tag) != nullptr) removeByTag(tag);
    }
}

// Callers pass the lower left corner. Pieces go to z 992, under the rectangle's frame and the fan
// at 993 and the text at 994.
void GuideLayer::addPiece(float w, float h, float x, float y, int tag)
{
    eng::ColorLayer* piece = eng::ColorLayer::create(eng::Rgba{0, 0, 0, kDimOpacity}, w, h);
    if (piece == nullptr) return;
    piece->setPosition(x, y);
    add(piece, 992, tag);
}

void GuideLayer::drawNewCircle(int step)
{
    hideBubbles(true);
    const GuideStep* row = GuideStepTable::find(step);
    if (row == nullptr) return;
    // The circle cases leave the switch with shape set, while the remaining cases return from
    // inside it. The code after the switch relies on that when it dereferences shape, so a new
    // case must do one or the other.
    const CircleShape* shape = nullptr;
    switch (row->highlight) {
        case Highlight::CircleB:
            shape = &kCircleB;
            break;
        case Highlight::CircleL:
            shape = &kCircleL;
            break;
        case Highlight::CircleR:
            shape = &kCircleR;
            break;
        case Highlight::Rectangle:
            drawNewRectangle(row->x, isTall() ? row->tallY : row->y, row->w, row->h);
            // Lasts for one drawFan() call, which skips the fan and sets the flag back to true.
            if (row->noFan) showFan_ = false;
            return;
        case Highlight::Panel:
            showSpecial1();
            return;
        case Highlight::Closes: {
            // close() may drop the last reference while this method still has the tag to set.
            eng::Ref<GuideLayer> keep(this);
            guide()->setIsNextLayerShowGuide(false);
            if (step != 84) eng::Notifications::shared().post(guideStepName(32));
            close();
            // Steps 13 and 84 move the tag on here; another closing row leaves it as it was.
            if (step == 13) guide()->setGuideTag(14);
            if (step == 84) guide()->setGuideTag(85);
            return;
        }
        case Highlight::None:
            return;
    }
    hide(mainMask_);
    // The handle may still hold a circle that is no longer a child of this overlay, so the parent
    // is checked before removing it.
    if (circle_ && circle_->parent() == this) remove(circle_.get());
    eng::Sprite* sprite = eng::Sprite::fromFrameName(shape->frame);
    // A missing frame falls back to an empty sprite, so the dimming is still drawn and circle_ is
    // still replaced.
    if (sprite == nullptr) sprite = eng::Sprite::create();
    sprite->setPosition(shape->centre);
    sprite->setVisible(true);
    add(sprite, 992);
    setCircle(sprite);
    // All four tags are cleared because a circle adds no piece below; one left by an earlier
    // rectangle would otherwise stay.
    removeDrawnPieces();
    addPiece(shape->above.w, shape->above.h, shape->above.x, shape->above.y, kPieceAboveTag);
    addPiece(shape->left.w, shape->left.h, shape->left.x, shape->left.y, kPieceLeftTag);
    addPiece(shape->right.w, shape->right.h, shape->right.x, shape->right.y, kPieceRightTag);
}

void GuideLayer::drawNewRectangle(int x, int y, int w, int h)
{
    hide(mainMask_);
    if (rectangle_ && rectangle_->parent() == this) remove(rectangle_.get());
    eng::NineSlice* box = eng::NineSlice::fromFrameName("guide9s.png");
    if (box == nullptr) {
        eng::log("GuideLayer: no frame guide9s.png; the highlight has no frame");
        return;
    }
    // The frame is 20 larger than the hole, 10 on each side: a hole at x 100 and 60 wide gets a
    // frame 80 wide centred on 130, from 90 to 170. Presses are tested against this frame, so they
    // also count within that border.
    box->setPreferredSize(eng::Size(static_cast<float>(w + 20), static_cast<float>(h + 20)));
    box->setPosition(static_cast<float>(x + w / 2), static_cast<float>(y + h / 2));
    box->setVisible(true);
    add(box, 993);
    setRectangle(box);
    const eng::Size win = window();
    const float fx = static_cast<float>(x);
    const float fy = static_cast<float>(y);
    const float fw = static_cast<float>(w);
    const float fh = static_cast<float>(h);
    removeDrawnPieces();
    // The upper and lower pieces span the whole width and the side ones only the height of the
    // hole, so nothing overlaps and gets dimmed twice. In a 320 by 480 window, a hole of 60 by 80
    // at (100, 200) gets 320 by 200 above from y 280, 320 by 200 below, 100 by 80 on the left and
    // 160 by 80 on the right from x 160.
    addPiece(win.width, win.height - fy - fh, 0, fy + fh, kPieceAboveTag);
    addPiece(win.width, fy, 0, 0, kPieceBelowTag);
    addPiece(fx, fh, 0, fy, kPieceLeftTag);
    addPiece(win.width - fx - fw, fh, fx + fw, fy, kPieceRightTag);
}

void GuideLayer::drawFan()
{
    // A skipped fan arms the flag again, so the request not to draw one covers a single highlight.
    if (!showFan_) {
        showFan_ = true;
        return;
    }
    const bool circleUp = circle_ && circle_->isVisible() && circle_->parent() == this;
    const bool rectangleUp = rectangle_ && rectangle_->isVisible() && rectangle_->parent() == this;
    // A fan with nothing highlighted would point at nothing.
    if (!circleUp && !rectangleUp) return;
    eng::Sprite* fan = eng::Sprite::fromFrameName("shanzi.png");
    if (fan == nullptr) return;
    eng::Point at;
    eng::Point target;
    if (circleUp) {
        const eng::Size box = circle_->rectInParent().size;
        // Up and right of the centre: a circle 120 across puts the fan 50 to the right and 50
        // higher. It then bobs away from the circle and back.
        at = circle_->position() + eng::Point(box.width * 5 / 12, box.height * 5 / 12);
        fan->setFlippedY(true);
        target = at + eng::Point(10, 10);
    }
    // This is not an else branch: if both highlights are up, the rectangle decides the fan's
    // place, so the vertical flip set above is undone.
    if (rectangleUp) {
        const eng::Size box = rectangle_->rectInParent().size;
        at = rectangle_->position() + eng::Point(box.width / 3, -box.height / 2);
        fan->setFlippedY(false);
        // The fan hangs at the rectangle's lower edge. A rectangle centred at y 40 and 80 high
        // gives y 0, too low to show it, so the fan moves up to 65, is flipped and bobs upwards.
        if (at.y < 15) {
            at.y = 65;
            fan->setFlippedY(true);
            target = at + eng::Point(10, 10);
        } else if (at.x > 300) {
            // Too close to the right edge: a rectangle centred at x 260 and 150 wide gives 310, so
            // the fan moves back to 220, is mirrored and bobs to the left. The low case is tested
            // first and leaves x alone.
            at.x = 220;
            fan->setFlippedX(true);
            target = at + eng::Point(-10, -10);
        } else {
            target = at + eng::Point(10, -10);
        }
    }
    fan->setPosition(at);
    fan->run(eng::Forever::create(
        eng::Sequence::create({eng::MoveTo::create(kFanSeconds, target), eng::MoveTo::create(kFanSeconds, at)})));
    // Removing the previous fan first leaves a single one under this tag, and a failed create
    // above keeps the old one.
    removeByTag(kFanTag);
    add(fan, 993, kFanTag);
}

void GuideLayer::updateArrow(float)
{
    if (!anyBubbleVisible()) return;
    // The phase flips only while a bubble is showing. It starts at 1, so the first tick makes it 2
    // and moves the bobbing node down by 5; the next tick moves it up again.
    arrowPhase_ = arrowPhase_ == 1 ? 2 : 1;
    for (eng::Node* bubble : {leftTalk_, rightTalk_, leftTopTalk_, rightTopTalk_}) {
        if (!visible(bubble)) continue;
        if (auto* arrow = dynamic_cast<eng::Sprite*>(bubble->childByTag(kBubbleArrowTag))) {
            (void)arrow->setFrameName(arrowPhase_ == 1 ? "arrow_05.png" : "arrow_06.png");
        }
        if (eng::Node* bob = bubble->childByTag(kBobTag)) {
            bob->setPositionY(bob->positionY() + (arrowPhase_ == 1 ? 5.0f : -5.0f));
        }
        // One bubble per tick is enough, because showTalk() hides all four before it shows one.
        return;
    }
}

// The result is in the parent's coordinates. The press test compares it with a touch in this
// layer's coordinates, so the sprite must be a direct child of the overlay. Null gives an empty
// box.
eng::Rect GuideLayer::getRect(eng::Node* sprite)
{
    if (sprite == nullptr) return eng::Rect();
    const eng::Size box = sprite->rectInParent().size;
    const eng::Point at = sprite->position();
    return eng::Rect(at.x - box.width / 2, at.y - box.height / 2, box.width, box.height);
}

bool GuideLayer::ccTouchBegan(eng::Touch*)
{
    return true;
}

void GuideLayer::ccTouchEnded(eng::Touch* touch)
{
    // A screen still sliding has not finished taking its place.
    if (MainGameController* main = MainGameController::sharedMainGameController()) {
        // The sliding check applies only while the main scene is the running one; under another
        // scene its current layer does not hold up the tour.
        if (eng::SceneRunner::shared().runningScene() == main) {
            auto* current = dynamic_cast<BaseLayer*>(main->getCurLayer());
            if (current != nullptr && current->getIsMoving()) return;
        }
    }
    // A blank overlay waits for its restart.
    if (blank_) return;
    eng::Ref<GuideLayer> keep(this);
    GuideModel* model = guide();
    const int tag = model->getGuideTag();
    const bool closing = GuideStepTable::isClosing(tag);
    // A closing step whose scene has no talks ends on the first touch.
    const bool highlightTurn = closing ? (talkIndex_ == talkCount_ || talkCount_ == 0) : talkIndex_ == talkCount_ - 1;
    if (highlightTurn) {
        hideBubbles(false);
        // A circle step does not replace an old rectangle, and if that stayed visible, drawText()
        // and drawFan() would place their pieces against it.
        hide(rectangle_.get());
        drawNewCircle(tag);
        drawText();
        drawFan();
        playTouchSound();
        if (closing) {
            model->setIsNextLayerShowGuide(false);
            // Built from the tag read at the start, so a step that drawNewCircle() has already
            // moved on, such as 84 to 85, is not raised twice.
            model->setGuideTag(tag + 1);
            model->update(tag + 1);
            close();
        } else {
            talkIndex_ += 1;
        }
        return;
    }
    if (talkIndex_ < talkCount_) {
        GuideTalkData* talk = talkAt(talkIndex_);
        // Instruction texts of type 2 appear without the touch sound.
        if (talk != nullptr && talk->getType() != kTextTalk) playTouchSound();
        showTalk(talkIndex_, false);
        talkIndex_ += 1;
        return;
    }
    const eng::Point at = worldToLocal(touch->location());
    if (GuideStepTable::endsOnAnyTouch(tag)) {
        // The tag has to change before reset(), which loads the talks for whatever tag is current.
        // Unlike a press on the highlight, this does not call saveStep().
        model->setGuideTag(tag + 1);
        reset();
        return;
    }
    if (tag == 13) {
        model->setIsNextLayerShowGuide(false);
        model->setGuideTag(14);
        close();
        return;
    }
    if (tag == 42) {
        // Unlike step 13, the flag for the next layer stays as it is.
        model->setGuideTag(43);
        close();
        return;
    }
    // The circle is tested by its bounding box, so the corners count too. A touch outside both
    // highlights does nothing.
    if (circle_ && circle_->isVisible() && getRect(circle_.get()).contains(at)) {
        touchInRect(tag);
    } else if (rectangle_ && rectangle_->isVisible() && getRect(rectangle_.get()).contains(at)) {
        touchInRect(tag);
    }
}

void GuideLayer::touchInRect(int step)
{
    eng::Ref<GuideLayer> keep(this);
    playTouchSound();
    GuideModel* model = guide();
    // The new tag is stored before the actions run: a restart among them loads the talks of the
    // new step, and a Tag action can still replace the value.
    model->setGuideTag(step + 1);
    model->saveStep();
    if (const GuideStep* row = GuideStepTable::find(step)) {
        if (row->endsOn == GuideStep::EndsOn::Press) runActions(*row);
    }
}

void GuideLayer::runActions(const GuideStep& row)
{
    using Kind = GuideStep::Action::Kind;
    GuideModel* model = guide();
    // The order in the row matters. Tag must come before Restart to decide which step opens, and
    // HandOffOff must come after it, since a normal reset() turns that flag on again. The
    // reference held by touchInRect() keeps the overlay alive when a Close is not the last action.
    for (const GuideStep::Action& action : row.actions) {
        switch (action.kind) {
            case Kind::HandOffOff:
                model->setIsNextLayerShowGuide(false);
                break;
            case Kind::Post:
                eng::Notifications::shared().post(action.name);
                break;
            case Kind::PostGuideStep:
                eng::Notifications::shared().post(guideStepName(action.value));
                break;
            case Kind::Tag:
                model->setGuideTag(action.value);
                break;
            case Kind::Save:
                model->update(action.value);
                break;
            case Kind::Restart:
                reset();
                break;
            case Kind::DelayedRestart:
                delayReset();
                break;
            case Kind::Close:
                close();
                break;
            case Kind::CardDetail:
                showSpecial2();
                break;
            case Kind::RemoveBattleDetail:
                if (BattleController* battle = BattleController::sharedBattleController()) {
                    battle->removeByTag(BaseController::kCardDetailTag);
                }
                break;
            case Kind::RemoveMainDetail:
                if (MainGameController* main = MainGameController::sharedMainGameController()) {
                    main->removeByTag(BaseController::kCardDetailTag);
                }
                break;
            case Kind::BottomBarFan:
                if (MainGameController* main = MainGameController::sharedMainGameController()) {
                    if (auto* bar = dynamic_cast<BottomBarLayer*>(main->getBottomBarLayer())) bar->drawFan();
                }
                break;
        }
    }
}

void GuideLayer::reset()
{
    GuideModel* model = guide();
    // The request for a blank overlay is used up by one restart, so the next one shows its step
    // normally.
    if (model->getIsNextLayerShowNothing()) {
        model->setIsNextLayerShowNothing(false);
        showNothing();
        return;
    }
    blank_ = false;
    model->setIsNextLayerShowGuide(true);
    // Also ends the pause begun by delayReset().
    setTouchEnabled(true);
    removeDrawnPieces();
    for (int tag : {kFanTag, kPanelTag, kTextTag, kArrowTag}) removeByTag(tag);
    hide(circle_.get());
    hide(rectangle_.get());
    // The full mask returns for the talks; drawing a circle or rectangle hides it again so that
    // the hole stays clear.
    if (mainMask_ != nullptr) mainMask_->setVisible(true);
    talkCount_ = countTalks();
    talkIndex_ = 0;
    nextStep();
}

void GuideLayer::showNothing()
{
    // Touches may still be off from delayReset(), and the blank overlay has to go on swallowing
    // them.
    setTouchEnabled(true);
    removeDrawnPieces();
    for (int tag : {kFanTag, kPanelTag, kTextTag, kArrowTag}) removeByTag(tag);
    hide(circle_.get());
    hide(rectangle_.get());
    hide(mainMask_);
    blank_ = true;
}

void GuideLayer::delayReset()
{
    // Keeps a second press from raising the tag again during the wait. The restart turns touches
    // back on, whether it shows a step or a blank overlay.
    setTouchEnabled(false);
    run(eng::Sequence::create(
        {eng::Wait::create(kDelayResetSeconds), eng::CallFunc::create(this, &GuideLayer::reset)}));
}

void GuideLayer::showSpecial1()
{
    // The panel is no highlight to point at, so the drawFan() call that follows is skipped.
    showFan_ = false;
    eng::Node* panel = eng::Node::create();
    ConfigDataModel* config = ConfigDataModel::shareConfigDataModel();
    for (const PanelBox& item : kPanelBoxes) {
        eng::NineSlice* box = eng::NineSlice::fromFrameName("guide9s.png");
        if (box == nullptr) continue;
        box->setPreferredSize(eng::Size(item.w, item.h));
        box->setPosition(item.centre);
        if (item.red) box->setColor(eng::Rgb{255, 0, 0});
        if (eng::TextLabel* label = eng::TextLabel::create(config->getText(item.key), kFont, kPanelTextSize)) {
            // The label is a child of the box, so its place is measured inside it: the first box,
            // 220 by 86, has its text at (110, 43). A box whose frame is missing is left out
            // together with its text.
            label->setPosition(item.w / 2, item.h / 2);
            box->add(label);
        }
        panel->add(box);
    }
    for (const PanelArrow& item : kPanelArrows) {
        if (eng::Sprite* arrow = eng::Sprite::fromFrameName(item.frame)) {
            arrow->setPosition(item.at);
            panel->add(arrow);
        }
    }
    if (isTall()) panel->setPositionY(kPanelTallLift);
    removeByTag(kPanelTag);
    add(panel, 0, kPanelTag);
}

void GuideLayer::showSpecial2()
{
    eng::Ref<GuideLayer> keep(this);
    if (BattleController* battle = BattleController::sharedBattleController()) {
        if (CardData* card = ConfigDataModel::shareConfigDataModel()->getCardData(kDetailCard)) {
            battle->showCardDetailData(card);
        } else {
            eng::log("GuideLayer: card %d is not in the config; no card detail", kDetailCard);
        }
    }
    // Runs even without a battle scene or the card, so the tour goes on to the next step instead
    // of stopping here.
    reset();
}

void GuideLayer::showSpecial3()
{
    // The old text goes along with the old arrow; showTalk() calls drawText() right after this to
    // place a new one. If the frame is missing, the text falls back to another highlight as its
    // reference, or to none.
    removeByTag(kArrowTag);
    removeByTag(kTextTag);
    eng::Sprite* arrow = eng::Sprite::fromFrameName("arrow_04.png");
    if (arrow == nullptr) return;
    arrow->setPosition(isTall() ? kStep13ArrowTall : kStep13Arrow);
    add(arrow, 0, kArrowTag);
}
