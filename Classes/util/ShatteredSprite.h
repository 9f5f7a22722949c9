#pragma once
#include <cstdint>

#include "engine/draw/Sprite.h"

class CardNode;

/// A picture broken into triangular pieces that fly apart, turn and fall,
/// then fade in 12 frames and remove the effect from its parent. Made from
/// a node (its children drawn into one picture) or a sprite; the caller
/// places it and adds it to the scene, and it animates in its per-frame
/// update. It holds at most kMaxTriangles pieces in fixed arrays: grids are
/// held to 1-8 cells a side. Reference-counted; owned by its parent.
class ShatteredSprite : public eng::Sprite {
public:
    static constexpr int kMaxTriangles = 128;
    static constexpr int kMaxGrid = 8;
    /// A piece whose centre is below this (local y) has finished.
    static constexpr float kFloorY = 10;
    /// Time after which resting pieces are all launched, and the fade starts.
    static constexpr float kLaunchAllSeconds = 0.2f;
    static constexpr float kFadeAfterSeconds = 0.4f;
    static constexpr std::uint8_t kFadeStep = 20;
    static constexpr std::uint8_t kRemoveAtAlpha = 29;
    /// The picture drawn over a shattered sprite.
    static constexpr const char* kCardBackPicture = "card_bg_1_s.png";

    /// One corner colour.
    struct Color4 {
        std::uint8_t r = 255, g = 255, b = 255, a = 255;
    };
    /// The three corners of a piece.
    struct Triangle {
        eng::Point corners[3];
    };

    /// The card widget's face shattered: its avatar, frame, HP and attack
    /// labels, level badge, name, suit and face value, in that order. Null
    /// when the widget has no size to draw.
    static ShatteredSprite* shatterWithNode(CardNode* node, int gridX, int gridY, float speedVar, float rotationVar,
                                            bool radial, int subShatterPercent);
    /// Every child of `node`, in child order, shattered. Null when the node
    /// has no size to draw.
    static ShatteredSprite* shatterWithMovieNode(eng::Node* node, int gridX, int gridY, float speedVar,
                                                 float rotationVar, bool radial, int subShatterPercent, bool launchAll);
    /// The sprite's picture, centred, with the card back over it.
    static ShatteredSprite* shatterWithSprite(eng::Sprite* sprite, int gridX, int gridY, float speedVar,
                                              float rotationVar, bool radial, int subShatterPercent = 0);
    static ShatteredSprite* create() { return eng::make<ShatteredSprite>(); }
    bool init() { return eng::Sprite::init(); }
    bool initWithNode(CardNode* node, int gridX, int gridY, float speedVar, float rotationVar, bool radial,
                      int subShatterPercent);
    bool initWithMovieNode(eng::Node* node, int gridX, int gridY, float speedVar, float rotationVar, bool radial,
                           int subShatterPercent, bool launchAll);
    bool initWithSprite(eng::Sprite* sprite, int gridX, int gridY, float speedVar, float rotationVar, bool radial,
                        int subShatterPercent);

    /// Moves, launches and fades the pieces (see the class comment).
    void update(float dt) override;

    /// A value in [base − range, base + range) in steps of 1/10 000, from the
    /// process's 48-bit generator; `base` when the range is too small.
    static float randf(float base, float range);

    virtual int getSubShatterPercent() const { return subShatterPercent_; }
    virtual void setSubShatterPercent(int value) { subShatterPercent_ = value; }
    virtual eng::Point getGravity() const { return gravity_; }
    virtual void setGravity(eng::Point value) { gravity_ = value; }

    int getNumTriangles() const { return numTriangles_; }
    const Triangle& vertexAt(int i) const { return vertices_[i]; }
    const Triangle& texCoordAt(int i) const { return texCoords_[i]; }
    Color4 colorAt(int i, int corner) const { return colors_[i][corner]; }
    eng::Point velocityAt(int i) const { return velocities_[i]; }
    float rotationAt(int i) const { return rotations_[i]; }
    eng::Point centerAt(int i) const { return centers_[i]; }
    bool isStaged() const { return staged_; }
    bool isRadial() const { return radial_; }
    std::uint8_t fadeAlpha() const { return alpha_; }
    float elapsed() const { return elapsed_; }

private:
    /// Draws `source` into a picture of `size` and shows it.
    template <class Draw>
    bool render(eng::Size size, Draw source);
    /// The settings of every form, then the pieces and the update.
    void begin(float speedVar, float rotationVar, bool radial, int subShatterPercent);
    void finish(int gridX, int gridY);
    void shatter(int gridX, int gridY);
    void splitOne();
    void launch(int i);
    eng::Point motion() const;
    static int heldGrid(int cells);

    Triangle vertices_[kMaxTriangles];
    Triangle texCoords_[kMaxTriangles];
    Color4 colors_[kMaxTriangles][3];
    float rotations_[kMaxTriangles] = {};
    eng::Point velocities_[kMaxTriangles];
    eng::Point centers_[kMaxTriangles];
    float speedVar_ = 0;
    float rotationVar_ = 0;
    int numTriangles_ = 0;
    bool radial_ = false;
    bool staged_ = false;
    bool launchAll_ = false;
    std::uint8_t alpha_ = 255;
    float elapsed_ = 0;
    int subShatterPercent_ = 0;
    eng::Point gravity_;
};
