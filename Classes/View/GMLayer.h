#pragma once
#include <string>

#include "engine/core/Geometry.h"
#include "engine/draw/NineSlice.h"
#include "engine/layout/LayerLoaderFor.h"
#include "engine/layout/MemberAssigner.h"
#include "engine/layout/NodeLoadedListener.h"
#include "engine/layout/SelectorResolver.h"
#include "engine/scene/Layer.h"
#include "engine/ui/EditBox.h"

namespace eng {
class ColorLayer;
class Menu;
}  // namespace eng

/// The developer's tool for laying out the tutorial overlay's rectangular
/// highlights: a drag over the screen draws a rectangle with the overlay's
/// geometry and shows its x, y, width and height in four number boxes; its
/// set button writes the first two boxes into the player's level and
/// highest level. Made by any layout that names the class "GMLayer"
/// ("gMLayer.ccbi" ships one). While its panel is open it claims and
/// swallows every touch (priority -1000; its buttons and boxes -1001).
/// Reference-counted; owned by its parent.
class GMLayer : public eng::Layer,
                public eng::MemberAssigner,
                public eng::SelectorResolver,
                public eng::NodeLoadedListener,
                public eng::EditBoxDelegate {
public:
    static constexpr int kTouchPriority = -1000;
    static constexpr int kControlPriority = -1001;
    static constexpr float kPanelLowY = 100;
    static constexpr float kPanelTopMargin = 30;

    static GMLayer* create() { return eng::make<GMLayer>(); }
    /// Loads the tutorial art its layout uses.
    bool init();

    bool onAssignCCBMemberVariable(eng::Object* target, const std::string& name, eng::Node* node) override;
    eng::MenuSelector onResolveCCBCCMenuItemSelector(eng::Object* target, const std::string& name) override;
    /// The panel starts collapsed; the four number boxes are made.
    void onNodeLoaded(eng::Node* node, eng::NodeLoader* loader) override;

    /// Opens the panel and takes touches.
    void onClickShow(eng::Object* sender);
    /// Moves the panel between the bottom and the top of the window.
    void onClickChange(eng::Object* sender);
    /// The player's level := the x box, `maxLevelId` := the y box; then the
    /// campaign model shows the hub buttons those values unlock.
    void onClickReset(eng::Object* sender);
    /// As the set button, then the panel collapses and touches go.
    void onClickClose(eng::Object* sender);

    /// Remembers where the drag starts; claims the touch.
    bool ccTouchBegan(eng::Touch* touch) override;
    /// Lays the rectangle out from the drag's start to here.
    void ccTouchMoved(eng::Touch* touch) override;

    int getRectX() const { return rectX_; }
    int getRectY() const { return rectY_; }
    int getRectWidth() const { return rectWidth_; }
    int getRectHeight() const { return rectHeight_; }
    int getPanelMode() const { return panelMode_; }
    /// Set once loaded and never cleared: the set button writes player
    /// values and Return in a box does nothing.
    bool getSetterMode() const { return setterMode_; }
    eng::EditBox* getXBox() const { return xBox_; }
    eng::EditBox* getYBox() const { return yBox_; }
    eng::EditBox* getWidthBox() const { return widthBox_; }
    eng::EditBox* getHeightBox() const { return heightBox_; }

    virtual eng::NineSlice* getRectangle() const { return rectangle_.get(); }
    virtual void setRectangle(eng::NineSlice* value) { rectangle_ = value; }

    eng::Node* _pos1 = nullptr;
    eng::Node* _pos2 = nullptr;
    eng::Node* _pos3 = nullptr;
    eng::Node* _pos4 = nullptr;
    eng::Node* _mainNode = nullptr;
    eng::Node* _mainNode2 = nullptr;
    eng::Node* _drawNode = nullptr;
    eng::ColorLayer* _mask = nullptr;
    eng::Menu* _alertMenu1 = nullptr;
    eng::Menu* _alertMenu2 = nullptr;

private:
    eng::EditBox* makeBox(eng::Node* holder);
    void drawRectangle();

    eng::EditBox* xBox_ = nullptr;
    eng::EditBox* yBox_ = nullptr;
    eng::EditBox* widthBox_ = nullptr;
    eng::EditBox* heightBox_ = nullptr;
    int rectX_ = 0;
    int rectY_ = 0;
    int rectWidth_ = 0;
    int rectHeight_ = 0;
    eng::Point touchStart_;
    int panelMode_ = 0;
    bool setterMode_ = false;
    eng::Ref<eng::NineSlice> rectangle_;
};

using GMLayerLoader = eng::LayerLoaderFor<GMLayer>;
