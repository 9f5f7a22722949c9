#pragma once
#include <string>

#include "engine/draw/NineSlice.h"
#include "engine/draw/Sprite.h"
#include "engine/layout/LayerLoaderFor.h"
#include "engine/layout/MemberAssigner.h"
#include "engine/layout/NodeLoadedListener.h"
#include "engine/layout/SelectorResolver.h"
#include "engine/scene/Layer.h"
#include "models/Guide/SuperGuideData.h"

namespace eng {
class ColorLayer;
class TextLabel;
}  // namespace eng

/// The second tutorial's overlay ("superGuideLayer.ccbi", z and tag 992 on
/// its scene), opened only for a step the configuration holds a record of.
/// It carries the tutorial overlay's parts and the step's record but has no
/// behaviour of its own: it binds no members, resolves no buttons and does
/// nothing once loaded. Reference-counted; owned by its scene.
class SuperGuideLayer : public eng::Layer,
                        public eng::MemberAssigner,
                        public eng::SelectorResolver,
                        public eng::NodeLoadedListener {
public:
    static SuperGuideLayer* create() { return eng::make<SuperGuideLayer>(); }
    bool init() { return eng::Layer::init(); }

    bool onAssignCCBMemberVariable(eng::Object*, const std::string&, eng::Node*) override { return false; }
    void onNodeLoaded(eng::Node*, eng::NodeLoader*) override {}

    virtual eng::Sprite* getCircle() const { return circle_.get(); }
    virtual void setCircle(eng::Sprite* value) { circle_ = value; }
    virtual eng::NineSlice* getRectangle() const { return rectangle_.get(); }
    virtual void setRectangle(eng::NineSlice* value) { rectangle_ = value; }
    virtual eng::Node* getLeftTalk() const { return leftTalk_; }
    virtual void setLeftTalk(eng::Node* value) { leftTalk_ = value; }
    virtual eng::Node* getRightTalk() const { return rightTalk_; }
    virtual void setRightTalk(eng::Node* value) { rightTalk_ = value; }
    virtual eng::Node* getLeftTopTalk() const { return leftTopTalk_; }
    virtual void setLeftTopTalk(eng::Node* value) { leftTopTalk_ = value; }
    virtual eng::Node* getRightTopTalk() const { return rightTopTalk_; }
    virtual void setRightTopTalk(eng::Node* value) { rightTopTalk_ = value; }
    virtual eng::Sprite* getLeftBg() const { return leftBg_; }
    virtual void setLeftBg(eng::Sprite* value) { leftBg_ = value; }
    virtual eng::Sprite* getRightBg() const { return rightBg_; }
    virtual void setRightBg(eng::Sprite* value) { rightBg_ = value; }
    virtual eng::Sprite* getLeftTopBg() const { return leftTopBg_; }
    virtual void setLeftTopBg(eng::Sprite* value) { leftTopBg_ = value; }
    virtual eng::Sprite* getRightTopBg() const { return rightTopBg_; }
    virtual void setRightTopBg(eng::Sprite* value) { rightTopBg_ = value; }
    virtual eng::TextLabel* getLeftLabel() const { return leftLabel_; }
    virtual void setLeftLabel(eng::TextLabel* value) { leftLabel_ = value; }
    virtual eng::TextLabel* getrightLabel() const { return rightLabel_; }
    virtual void setrightLabel(eng::TextLabel* value) { rightLabel_ = value; }
    virtual eng::TextLabel* getLeftTopLabel() const { return leftTopLabel_; }
    virtual void setLeftTopLabel(eng::TextLabel* value) { leftTopLabel_ = value; }
    virtual eng::TextLabel* getrightTopLabel() const { return rightTopLabel_; }
    virtual void setrightTopLabel(eng::TextLabel* value) { rightTopLabel_ = value; }
    virtual eng::Sprite* getLeftPic() const { return leftPic_; }
    virtual void setLeftPic(eng::Sprite* value) { leftPic_ = value; }
    virtual eng::Sprite* getRightPic() const { return rightPic_; }
    virtual void setRightPic(eng::Sprite* value) { rightPic_ = value; }
    virtual eng::Sprite* getLeftTopPic() const { return leftTopPic_; }
    virtual void setLeftTopPic(eng::Sprite* value) { leftTopPic_ = value; }
    virtual eng::Sprite* getRightTopPic() const { return rightTopPic_; }
    virtual void setRightTopPic(eng::Sprite* value) { rightTopPic_ = value; }
    virtual eng::ColorLayer* getMainMask() const { return mainMask_; }
    virtual void setMainMask(eng::ColorLayer* value) { mainMask_ = value; }
    /// The step's record (retained).
    virtual SuperGuideData* getCurGuideData() const { return curGuideData_.get(); }
    virtual void setCurGuideData(SuperGuideData* value) { curGuideData_ = value; }

private:
    eng::Ref<eng::Sprite> circle_;
    eng::Ref<eng::NineSlice> rectangle_;
    eng::Node* leftTalk_ = nullptr;
    eng::Node* rightTalk_ = nullptr;
    eng::Node* leftTopTalk_ = nullptr;
    eng::Node* rightTopTalk_ = nullptr;
    eng::Sprite* leftBg_ = nullptr;
    eng::Sprite* rightBg_ = nullptr;
    eng::Sprite* leftTopBg_ = nullptr;
    eng::Sprite* rightTopBg_ = nullptr;
    eng::TextLabel* leftLabel_ = nullptr;
    eng::TextLabel* rightLabel_ = nullptr;
    eng::TextLabel* leftTopLabel_ = nullptr;
    eng::TextLabel* rightTopLabel_ = nullptr;
    eng::Sprite* leftPic_ = nullptr;
    eng::Sprite* rightPic_ = nullptr;
    eng::Sprite* leftTopPic_ = nullptr;
    eng::Sprite* rightTopPic_ = nullptr;
    eng::ColorLayer* mainMask_ = nullptr;
    eng::Ref<SuperGuideData> curGuideData_;
};

using SuperGuideLayerLoader = eng::LayerLoaderFor<SuperGuideLayer>;
