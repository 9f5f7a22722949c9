/*
 * Keeps the overlay's layout pieces behind virtual getter and setter pairs and adds no drawing or
 * layout logic of its own. The two highlight shapes sit in counted references, while the other
 * pieces are raw pointers that start null. A derived layer can fill a piece through its setter or
 * directly in the protected field, and a getter as written here returns whatever was stored last.
 * Ownership is the main thing to keep in mind, since a raw pointer is usable only while its node
 * is alive in the tree.
 */
#pragma once
#include "engine/core/Object.h"
#include "engine/draw/NineSlice.h"
#include "engine/draw/Sprite.h"

namespace eng {
// Forward declarations are enough for these three, because the class only stores and passes
// pointers to them.
class ColorLayer;
class Node;
class TextLabel;
}  // namespace eng

/// The pieces both tutorial overlays read from their layouts: the highlight
/// circle and rectangle, the four speech bubbles with their backgrounds,
/// labels and pictures, and the dimming mask. The highlight shapes are
/// retained (they are swapped while the layout's own stay on screen); the
/// rest belong to the overlay's tree. Plain base of the overlay layers.
class GuideOverlayParts {
public:
    // Virtual, so deleting an overlay through this base also runs the derived destructor. The two
    // references are released with the object; the raw pointers are simply dropped.
    virtual ~GuideOverlayParts() = default;

    virtual eng::Sprite* getCircle() const { return circle_.get(); }
    // Assignment retains the new circle and releases the old one, which may be destroyed here if
    // nothing else holds it. Don't keep using a pointer obtained from getCircle before the swap.
    virtual void setCircle(eng::Sprite* value) { circle_ = value; }
    virtual eng::NineSlice* getRectangle() const { return rectangle_.get(); }
    virtual void setRectangle(eng::NineSlice* value) { rectangle_ = value; }
    virtual eng::Node* getLeftTalk() const { return leftTalk_; }
    // Stores the address only: nothing is retained, added to the tree or removed from it. The
    // setters below work the same way.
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
    // The lower-case "r" here and in the rightTopLabel pair is part of the interface. A derived
    // method spelled getRightLabel would be a separate function and would not override this one.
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

protected:
    eng::Ref<eng::Sprite> circle_;
    eng::Ref<eng::NineSlice> rectangle_;
    // Null until set, so a reader can tell that a piece has not been assigned.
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
};
