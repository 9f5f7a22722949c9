#pragma once
#include <string>

#include "View/GuideOverlayParts.h"
#include "engine/core/Geometry.h"
#include "engine/draw/NineSlice.h"
#include "engine/draw/Sprite.h"
#include "engine/layout/LayerLoaderFor.h"
#include "engine/layout/MemberAssigner.h"
#include "engine/layout/NodeLoadedListener.h"
#include "engine/layout/SelectorResolver.h"
#include "engine/scene/Layer.h"

namespace eng {
class ColorLayer;
class TextLabel;
}  // namespace eng
class GuideTalkData;
struct GuideStep;

/// The tutorial overlay: it plays one step of the guided tour over the
/// running scene ("guideLayer.ccbi", z and tag 992). For the current guide
/// tag it shows the step's talks one by one in speech bubbles, then dims
/// the screen around the highlight of the step (a circle over a bottom-bar
/// button or a rectangle, from GuideStepTable) with a pointing fan and an
/// instruction text. A press inside the highlight advances the guide tag
/// and posts "guide" + a number, which the screen underneath observes to
/// press its own button. While it is up it claims and swallows every touch
/// (priority -146); the work happens when a touch ends. Reference-counted;
/// owned by its scene.
class GuideLayer : public eng::Layer,
                   public eng::MemberAssigner,
                   public eng::SelectorResolver,
                   public eng::NodeLoadedListener,
                   public GuideOverlayParts {
public:
    static constexpr int kTouchPriority = -146;
    /// The sprite sheet of the overlay's frames.
    static constexpr const char* kSheet = "guide.plist";
    static constexpr const char* kFont = "FZCuYuan-M03S.ttf";
    /// Tags of the children the overlay adds.
    static constexpr int kPieceAboveTag = 101;
    static constexpr int kPieceBelowTag = 102;
    static constexpr int kPieceLeftTag = 103;
    static constexpr int kPieceRightTag = 104;
    static constexpr int kFanTag = 105;
    static constexpr int kPanelTag = 106;
    static constexpr int kTextTag = 107;
    static constexpr int kArrowTag = 201;
    /// Tags of a bubble's children: the bobbing node and the arrow.
    static constexpr int kBobTag = 301;
    static constexpr int kBubbleArrowTag = 302;
    static constexpr std::uint8_t kDimOpacity = 160;
    static constexpr float kArrowSeconds = 0.5f;
    static constexpr float kDelayResetSeconds = 2.0f;
    static constexpr float kFanSeconds = 0.3f;

    static GuideLayer* create() { return eng::make<GuideLayer>(); }
    /// Loads the overlay's sheet (also the art of the other tutorial screens).
    bool init();
    /// Adds the tutorial screens' sprite sheet to the frame cache (once).
    static void loadArt();
    ~GuideLayer() override;

    /// Opening: touch on, the overlay stays up across the next switch, the
    /// first talk (or the highlight) of the current guide tag.
    void onNodeLoaded(eng::Node* node, eng::NodeLoader* loader) override;
    bool onAssignCCBMemberVariable(eng::Object* target, const std::string& name, eng::Node* node) override;
    /// A step closed before the overlay was put on its scene goes at once.
    void onEnterFinished() override;

    /// Restarts the overlay for the current guide tag (blank when the
    /// guide model asks for nothing to be shown).
    void reset();
    /// The next talk, or the highlight when the talks are done.
    void nextStep();
    /// The highlight of `step`: a circle, a rectangle, step 6's panel, or
    /// the closing actions of steps 13, 42 and 84.
    void drawNewCircle(int step);
    /// A rectangular hole of w × h at (x, y) with its four dimming pieces.
    void drawNewRectangle(int x, int y, int w, int h);
    /// The fan pointing at the highlight.
    void drawFan();
    /// The instruction text of the current talk, when it is of type 2.
    void drawText();
    /// The press of the highlight of `step`: the next guide tag and the
    /// step's actions.
    void touchInRect(int step);
    /// Blank overlay: nothing shown, touches still swallowed.
    void showNothing();
    /// Restart after 2 s with touches off meanwhile.
    void delayReset();
    /// Step 6's explanation panel.
    void showSpecial1();
    /// Step 30: the battle scene shows configuration card 407, then restart.
    void showSpecial2();
    /// Step 13's arrow.
    void showSpecial3();
    /// A sprite's box centred on its position.
    static eng::Rect getRect(eng::Node* sprite);
    /// The bubble arrow's animation (every 0.5 s).
    void updateArrow(float dt);

    /// Claims every touch: nothing underneath receives touches.
    bool ccTouchBegan(eng::Touch* touch) override;
    void ccTouchEnded(eng::Touch* touch) override;

    int getTalkIndex() const { return talkIndex_; }
    int getTalkCount() const { return talkCount_; }
    bool getShowFan() const { return showFan_; }
    int getArrowPhase() const { return arrowPhase_; }
    /// True while the overlay is blank (until the next restart).
    bool isShowingNothing() const { return blank_; }

private:
    /// Talk `index` of the current guide scene, or null.
    GuideTalkData* talkAt(int index) const;
    /// Shows talk `index`; `fromNextStep` keeps the top bubbles of a type-2 talk.
    void showTalk(int index, bool fromNextStep);
    void hideBubbles(bool topOnesToo);
    void removeDrawnPieces();
    void addPiece(float w, float h, float x, float y, int tag);
    void runActions(const GuideStep& row);
    /// The overlay goes (at once, or as soon as it is put on its scene).
    void close();
    int countTalks() const;
    bool isTall() const;
    bool anyBubbleVisible() const;

    int talkIndex_ = 0;
    int talkCount_ = 0;
    bool showFan_ = false;
    int arrowPhase_ = 0;
    bool blank_ = false;
    bool closePending_ = false;
};

using GuideLayerLoader = eng::LayerLoaderFor<GuideLayer>;
