#pragma once
#include <string>

#include "engine/scene/Layer.h"

class TalkInfo;

namespace eng {
class TextLabel;
}

/// One line of the chat window's list: a label of the line's text (tag
/// 887) at (30, y), 260 points wide and as high as its wrapped text. A card
/// line (type 3) takes touches (priority −143, not swallowing): a tap on its
/// text inside the list's area opens the card's detail popup above the chat
/// window. Reference-counted; owned by the list's content node.
class TalkInfoLayer : public eng::Layer {
public:
    static constexpr int kLabelTag = 887;
    static constexpr int kTouchPriority = -143;
    static constexpr int kCardLine = 3;
    static constexpr float kLabelX = 30;
    static constexpr float kLabelWidth = 260;
    static constexpr float kFontSize = 12;
    /// The card detail popup raised above the chat window (z 993).
    static constexpr int kRaisedDetailZ = 994;
    /// The list's area on screen: from window height − 240, 195 high.
    static constexpr float kListTopDrop = 240;
    static constexpr float kListHeight = 195;

    static TalkInfoLayer* create() { return eng::make<TalkInfoLayer>(); }
    bool init() { return eng::Layer::init(); }
    /// The node of `talk` (never null): its label at (30, `y`) in the
    /// record's colour; a card line carries the card id and takes touches.
    static TalkInfoLayer* createWithTalk(TalkInfo& talk, float y);
    /// The text a line shows: its prefix by type (and guild position),
    /// then "name：text", or only the text for card and system lines.
    static std::string lineText(const TalkInfo& talk);
    /// The card detail popup (tag 980) on the running scene, or null.
    static eng::Node* openCardDetail();

    /// The line's text label, or null.
    eng::TextLabel* label() const;
    /// The label's height in whole points (0 without a label).
    int labelHeight() const;

    virtual int getType() const { return type_; }
    virtual void setType(int value) { type_ = value; }
    virtual int getVal() const { return val_; }
    virtual void setVal(int value) { val_ = value; }

    /// While the detail popup is open every touch; otherwise one on the text.
    bool ccTouchBegan(eng::Touch* touch) override;
    /// Hands the touch to an open detail popup; else opens the card's detail.
    void ccTouchEnded(eng::Touch* touch) override;

private:
    bool onText(eng::Touch* touch) const;

    int type_ = 0;
    int val_ = 0;
};
