/*
 * Lets a developer drag out a highlight rectangle and read its numbers, and set two player values
 * from the same boxes. Loading the layout makes the number boxes and leaves the panel collapsed
 * with touches off; onClickShow opens it and turns them on. Each move of a drag recomputes the
 * rectangle from the remembered start, redraws it and overwrites all four boxes. onClickReset
 * reads the first two boxes, whether typed or filled by a drag, and closing goes through it too.
 */
#include "View/GMLayer.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "View/GuideLayer.h"
#include "engine/core/TextUtil.h"
#include "engine/input/Touch.h"
#include "engine/layout/MemberBinder.h"
#include "engine/scene/ColorLayer.h"
#include "engine/scene/SceneRunner.h"
#include "engine/ui/Menu.h"
#include "models/MainGameModel.h"
#include "models/Player.h"
#include "models/StageModel.h"

namespace {

constexpr eng::Size kBoxSize{100, 20};
constexpr int kBoxMaxLength = 12;
constexpr float kBoxFontSize = 12;
constexpr eng::Rgb kBoxColor{255, 255, 255};
constexpr std::uint8_t kDimOpacity = 160;

// Cuts toward zero, so 3.9 gives 3 and -3.9 gives -3; the sizes rely on this being symmetric
// before their sign is dropped.
int truncated(float value)
{
    return static_cast<int>(value);
}

}  // namespace

bool GMLayer::init()
{
    if (!eng::Layer::init()) return false;
    // Must come before makeBox and drawRectangle, which look up their frames by name.
    GuideLayer::loadArt();
    return true;
}

bool GMLayer::onAssignCCBMemberVariable(eng::Object* target, const std::string& name, eng::Node* node)
{
    eng::MemberBinder bind(this, target, name, node);
    return bind("_pos1", _pos1) || bind("_pos2", _pos2) || bind("_pos3", _pos3) || bind("_pos4", _pos4) ||
           bind("_mainNode", _mainNode) || bind("_mainNode2", _mainNode2) || bind("_drawNode", _drawNode) ||
           bind("_mask", _mask) || bind("_alertMenu1", _alertMenu1) || bind("_alertMenu2", _alertMenu2);
}

eng::MenuSelector GMLayer::onResolveCCBCCMenuItemSelector(eng::Object* target, const std::string& name)
{
    return eng::selectorFor(this, target, name,
                            {{"onClickShow", &GMLayer::onClickShow},
                             {"onClickChange", &GMLayer::onClickChange},
                             {"onClickReset", &GMLayer::onClickReset},
                             {"onClickClose", &GMLayer::onClickClose}});
}

eng::EditBox* GMLayer::makeBox(eng::Node* holder)
{
    eng::EditBox* box = eng::EditBox::create(kBoxSize, eng::NineSlice::fromFrameName("shuzikuang.png"));
    if (box == nullptr) return nullptr;
    box->setFontName(GuideLayer::kFont);
    box->setFontSize(kBoxFontSize);
    box->setFontColor(kBoxColor);
    box->setHintColor(kBoxColor);
    box->setHint("0");
    box->setMaxLength(kBoxMaxLength);
    box->setInputMode(eng::EditInputMode::PhoneNumber);
    box->setReturnKey(eng::EditReturnKey::Done);
    box->setDelegate(this);
    // One step ahead of the layer's own priority, so that a tap on a box reaches it before the
    // open panel swallows the touch.
    box->setPriority(kControlPriority);
    if (holder != nullptr) holder->add(box);
    return box;
}

void GMLayer::onNodeLoaded(eng::Node*, eng::NodeLoader*)
{
    // Mode 1 stands for the panel at the top, so the first onClickChange moves it down to y 100.
    panelMode_ = 1;
    if (_mask != nullptr) _mask->setVisible(false);
    if (_mainNode != nullptr) _mainNode->setVisible(false);
    if (_alertMenu2 != nullptr) _alertMenu2->setScale(1);
    setterMode_ = true;
    xBox_ = makeBox(_pos1);
    yBox_ = makeBox(_pos2);
    widthBox_ = makeBox(_pos3);
    heightBox_ = makeBox(_pos4);
    if (_alertMenu1 != nullptr) _alertMenu1->setPriority(kControlPriority);
    if (_alertMenu2 != nullptr) _alertMenu2->setPriority(kControlPriority);
    setTouchMode(eng::TouchMode::OneByOne);
    setTouchPriority(kTouchPriority);
    setSwallowsTouches(true);
    // Touches stay off while the panel is collapsed; otherwise the layer would swallow every touch
    // meant for the screen beneath it.
    setTouchEnabled(false);
}

void GMLayer::onClickShow(eng::Object*)
{
    if (_mask != nullptr) _mask->setVisible(true);
    if (_mainNode != nullptr) _mainNode->setVisible(true);
    if (_mainNode2 != nullptr) _mainNode2->setVisible(false);
    setTouchEnabled(true);
}

void GMLayer::onClickClose(eng::Object* sender)
{
    // Stores the values before collapsing. Without a player the store step returns early and the
    // panel still closes.
    onClickReset(sender);
    if (_mask != nullptr) _mask->setVisible(false);
    if (_mainNode != nullptr) _mainNode->setVisible(false);
    if (_mainNode2 != nullptr) _mainNode2->setVisible(true);
    setTouchEnabled(false);
}

void GMLayer::onClickChange(eng::Object*)
{
    float y = kPanelLowY;
    if (panelMode_ == 1) {
        panelMode_ = 2;
    } else {
        panelMode_ = 1;
        // In a window 640 high the panel goes to 610. The fraction is cut so that it sits on a
        // whole coordinate.
        y = std::trunc(eng::SceneRunner::shared().windowSize().height - kPanelTopMargin);
    }
    // Both nodes move together, so the collapsed and the open form appear at the same height.
    if (_mainNode != nullptr) _mainNode->setPositionY(y);
    if (_mainNode2 != nullptr) _mainNode2->setPositionY(y);
}

void GMLayer::onClickReset(eng::Object*)
{
    Player* player = MainGameModel::sharedMainGameModel()->getPlayer();
    if (player == nullptr || xBox_ == nullptr || yBox_ == nullptr) return;
    player->setLevel(eng::text::toInt(xBox_->text()));
    player->setMaxLevelId(eng::text::toInt(yBox_->text()));
    StageModel::sharedStageModel()->showHomeNewBtn(player->getMaxLevelId(), player->getLevel());
}

bool GMLayer::ccTouchBegan(eng::Touch* touch)
{
    touchStart_ = touch->location();
    return true;
}

void GMLayer::ccTouchMoved(eng::Touch* touch)
{
    const eng::Point at = touch->location();
    // The smaller coordinate is the corner, so a drag may go in any direction: from (300, 200) to
    // (120, 260) gives x 120, y 200, width 180, height 60. Corner and size are cut separately, so
    // the far edge can fall short of the finger: from x 10.5 to 20.2 gives x 10 and width 9.
    rectX_ = truncated(std::min(at.x, touchStart_.x));
    rectY_ = truncated(std::min(at.y, touchStart_.y));
    rectWidth_ = std::abs(truncated(touchStart_.x - at.x));
    rectHeight_ = std::abs(truncated(touchStart_.y - at.y));
    drawRectangle();
    if (xBox_ != nullptr) xBox_->setText(std::to_string(rectX_));
    if (yBox_ != nullptr) yBox_->setText(std::to_string(rectY_));
    if (widthBox_ != nullptr) widthBox_->setText(std::to_string(rectWidth_));
    if (heightBox_ != nullptr) heightBox_->setText(std::to_string(rectHeight_));
}

void GMLayer::drawRectangle()
{
    if (_drawNode == nullptr) return;
    // Relies on the four piece tags lying between these two constants. Each tag is cleared until
    // none is left, so pieces of the previous move do not pile up and darken the screen.
    for (int tag = GuideLayer::kPieceAboveTag; tag <= GuideLayer::kPieceRightTag; ++tag) {
        while (_drawNode->childByTag(tag) != nullptr) _drawNode->removeByTag(tag);
    }
    if (rectangle_) rectangle_->setVisible(false);
    // A flat drag has no area to highlight, so the old rectangle and its pieces are simply gone.
    if (rectWidth_ == 0 || rectHeight_ == 0) return;
    // The full mask would also darken the inside of the rectangle; the four pieces below take over
    // its dimming.
    if (_mask != nullptr) _mask->setVisible(false);
    // Made once and then only resized. Without its frame the method stops here, before any dimming
    // piece is added.
    if (!rectangle_) {
        rectangle_ = eng::NineSlice::fromFrameName("guide9s.png");
        if (!rectangle_) return;
        _drawNode->add(rectangle_.get(), 993);
    }
    const int x = rectX_;
    const int y = rectY_;
    const int w = rectWidth_;
    const int h = rectHeight_;
    // The frame reaches 10 beyond the rectangle on each side: 180 by 60 becomes 200 by 80, placed
    // at the middle (210, 230) for a corner at (120, 200). An odd size halves downward.
    rectangle_->setPreferredSize(eng::Size(static_cast<float>(w + 20), static_cast<float>(h + 20)));
    rectangle_->setPosition(static_cast<float>(x + w / 2), static_cast<float>(y + h / 2));
    rectangle_->setVisible(true);
    const eng::Size win = eng::SceneRunner::shared().windowSize();
    // The pieces tile the window around the hole without overlapping, as overlaps would look
    // darker. In a 960 by 640 window the example leaves 960 by 380 above, 960 by 200 below, 120 by
    // 60 on the left and 660 by 60 on the right.
    const struct {
        float w, h, x, y;
        int tag;
    } pieces[] = {
        {win.width, win.height - y - h, 0, static_cast<float>(y + h), GuideLayer::kPieceAboveTag},
        {win.width, static_cast<float>(y), 0, 0, GuideLayer::kPieceBelowTag},
        {static_cast<float>(x), static_cast<float>(h), 0, static_cast<float>(y), GuideLayer::kPieceLeftTag},
        {win.width - x - w, static_cast<float>(h), static_cast<float>(x + w), static_cast<float>(y),
         GuideLayer::kPieceRightTag},
    };
    for (const auto& piece : pieces) {
        eng::ColorLayer* dim = eng::ColorLayer::create(eng::Rgba{0, 0, 0, kDimOpacity}, piece.w, piece.h);
        if (dim == nullptr) continue;
        dim->setPosition(piece.x, piece.y);
        // Drawn at 992, below the frame at 993, so the frame's border stays undimmed.
        _drawNode->add(dim, 992, piece.tag);
    }
}
