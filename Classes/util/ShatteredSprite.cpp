/*
 * Breaks a picture of a card, a node's children or a sprite into moving triangles. Each init
 * method stores the motion settings with begin, draws its source into a texture with render, then
 * calls finish, which cuts the grid and starts the updates. That order matters because shatter
 * reads the settings, the content size and the texture. Pieces live in parallel arrays sharing one
 * index, so code that adds or moves a piece must treat all of them alike. update moves, turns and
 * fades the pieces and at last detaches the effect.
 */
#include "util/ShatteredSprite.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "View/Card/CardNode.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/draw/GlyphLabel.h"
#include "engine/draw/RenderTarget.h"
#include "engine/draw/TextLabel.h"
#include "engine/draw/Texture.h"

namespace {

eng::Point meanOf(const ShatteredSprite::Triangle& t)
{
    return eng::Point((t.corners[0].x + t.corners[1].x + t.corners[2].x) / 3,
                      (t.corners[0].y + t.corners[1].y + t.corners[2].y) / 3);
}

bool randomBit()
{
    return (eng::random::lrand48() & 1) != 0;
}

float squaredLength(eng::Point a, eng::Point b)
{
    const eng::Point d = a - b;
    return d.x * d.x + d.y * d.y;
}

}  // namespace

// Draws from base - range up to just below base + range in steps of 0.0001: base 0 and range 2
// give m = 40000 and results from -2 to 1.9999. A range that is negative or below 0.00005 makes m
// zero or less and returns base, which also avoids a modulo by zero.
float ShatteredSprite::randf(float base, float range)
{
    const long m = static_cast<long>(2.0 * range * 10000);
    if (range == 0 || m <= 0) return base;
    const long r = eng::random::lrand48() % m;
    return base + (static_cast<float>(r) / 10000.0f - range);
}

int ShatteredSprite::heldGrid(int cells)
{
    // The piece arrays hold 2 × 8 × 8 triangles; no cell at all would
    // divide by zero.
    const int held = std::clamp(cells, 1, kMaxGrid);
    if (held != cells) eng::log("ShatteredSprite: a grid of %d cells is held to %d", cells, held);
    return held;
}

// Gives null when the node is null or its picture cannot be drawn, so callers must check the
// result.
ShatteredSprite* ShatteredSprite::shatterWithNode(CardNode* node, int gridX, int gridY, float speedVar,
                                                  float rotationVar, bool radial, int subShatterPercent)
{
    ShatteredSprite* effect = create();
    if (effect == nullptr ||
        !effect->initWithNode(node, gridX, gridY, speedVar, rotationVar, radial, subShatterPercent)) {
        return nullptr;
    }
    return effect;
}

ShatteredSprite* ShatteredSprite::shatterWithMovieNode(eng::Node* node, int gridX, int gridY, float speedVar,
                                                       float rotationVar, bool radial, int subShatterPercent,
                                                       bool launchAll)
{
    ShatteredSprite* effect = create();
    if (effect == nullptr ||
        !effect->initWithMovieNode(node, gridX, gridY, speedVar, rotationVar, radial, subShatterPercent, launchAll)) {
        return nullptr;
    }
    return effect;
}

ShatteredSprite* ShatteredSprite::shatterWithSprite(eng::Sprite* sprite, int gridX, int gridY, float speedVar,
                                                    float rotationVar, bool radial, int subShatterPercent)
{
    ShatteredSprite* effect = create();
    if (effect == nullptr ||
        !effect->initWithSprite(sprite, gridX, gridY, speedVar, rotationVar, radial, subShatterPercent)) {
        return nullptr;
    }
    return effect;
}

// Captures whatever source draws as this sprite's own texture, so the pieces do not depend on the
// original node afterwards. The content size is set here because shatter lays its grid over it.
template <class Draw>
bool ShatteredSprite::render(eng::Size size, Draw source)
{
    eng::RenderTarget* picture = eng::RenderTarget::create(static_cast<int>(size.width), static_cast<int>(size.height));
    if (picture == nullptr) return false;
    picture->begin();
    source();
    picture->end();
    if (!eng::Sprite::init(picture->texture(), eng::Rect(0, 0, size.width, size.height))) return false;
    setContentSize(size);
    setBlend(eng::BlendFunc::normal());
    return true;
}

void ShatteredSprite::begin(float speedVar, float rotationVar, bool radial, int subShatterPercent)
{
    // The percentage acts here only as a switch: from 1 upwards the pieces start at rest and
    // update releases them at random moments.
    staged_ = subShatterPercent >= 1;
    radial_ = radial;
    speedVar_ = speedVar;
    rotationVar_ = rotationVar;
}

void ShatteredSprite::finish(int gridX, int gridY)
{
    shatter(gridX, gridY);
    subShatterPercent_ = 0;
    alpha_ = 255;
    elapsed_ = 0;
    // Updates are requested last, when the pieces, the alpha and the clock are all set.
    addUpdate();
}

bool ShatteredSprite::initWithNode(CardNode* node, int gridX, int gridY, float speedVar, float rotationVar, bool radial,
                                   int subShatterPercent)
{
    if (node == nullptr) return false;
    begin(speedVar, rotationVar, radial, subShatterPercent);
    // Only these parts of the card are drawn, in this order, so later ones cover earlier ones. A
    // part the card lacks is skipped.
    const std::vector<eng::Node*> parts = {node->getCardAvatar(),  node->getCardFrame(), node->getHpLabel(),
                                           node->getAttackLabel(), node->getLevel(),     node->getCardNameLabel(),
                                           node->getSuitSprite(),  node->getFaceLabel()};
    if (!render(node->contentSize(), [&parts] {
            for (eng::Node* part : parts) {
                if (part != nullptr) part->visit();
            }
        })) {
        return false;
    }
    finish(gridX, gridY);
    return true;
}

bool ShatteredSprite::initWithMovieNode(eng::Node* node, int gridX, int gridY, float speedVar, float rotationVar,
                                        bool radial, int subShatterPercent, bool launchAll)
{
    if (node == nullptr) return false;
    begin(speedVar, rotationVar, radial, subShatterPercent);
    launchAll_ = launchAll;
    const std::vector<eng::Node*> children = node->children();
    if (!render(node->contentSize(), [&children] {
            for (eng::Node* child : children) child->visit();
        })) {
        return false;
    }
    finish(gridX, gridY);
    return true;
}

bool ShatteredSprite::initWithSprite(eng::Sprite* sprite, int gridX, int gridY, float speedVar, float rotationVar,
                                     bool radial, int subShatterPercent)
{
    if (sprite == nullptr) return false;
    begin(speedVar, rotationVar, radial, subShatterPercent);
    const eng::Size size = sprite->contentSize();
    // A new sprite with the same texture and rectangle is drawn, so the caller's sprite keeps its
    // position. The back is visited second and lies over the face.
    eng::Ref<eng::Sprite> face(eng::Sprite::fromTexture(sprite->texture(), sprite->rect()));
    eng::Ref<eng::Sprite> back(eng::Sprite::create(kCardBackPicture));
    if (!render(size, [&] {
            for (eng::Sprite* layer : {face.get(), back.get()}) {
                if (layer == nullptr) continue;
                layer->setPosition(size.width / 2, size.height / 2);
                layer->visit();
            }
        })) {
        return false;
    }
    finish(gridX, gridY);
    return true;
}

eng::Point ShatteredSprite::motion() const
{
    // Staged pieces must begin with exactly zero velocity, because update recognises a resting
    // piece by that.
    if (staged_) return eng::Point();
    const float vx = randf(0, speedVar_);
    const float vy = randf(0, speedVar_);
    return eng::Point(vx, vy);
}

void ShatteredSprite::shatter(int gridX, int gridY)
{
    gridX = heldGrid(gridX);
    gridY = heldGrid(gridY);
    const eng::Size size = contentSize();
    const float w = size.width;
    const float h = size.height;
    const float cw = w / static_cast<float>(gridX);
    const float ch = h / static_cast<float>(gridY);
    float sx = 1;
    float sy = 1;
    // Finds what share of the texture the picture covers, since a texture may be larger than its
    // picture. A size of 100 in a texture 256 pixels wide at scale 2 gives 100 / 128 = 0.78125.
    if (eng::Texture* picture = texture()) {
        const float scale = picture->contentScale() > 0 ? picture->contentScale() : 1;
        if (picture->pixelsWide() > 0) sx = w / (static_cast<float>(picture->pixelsWide()) / scale);
        if (picture->pixelsHigh() > 0) sy = h / (static_cast<float>(picture->pixelsHigh()) / scale);
    }

    eng::Point grid[kMaxGrid + 1][kMaxGrid + 1];
    for (int i = 0; i <= gridX; ++i) {
        for (int j = 0; j <= gridY; ++j) {
            eng::Point p(static_cast<float>(i) * cw, static_cast<float>(j) * ch);
            // Only inner points are shifted, so the outer edge of the picture stays straight. In a
            // cell 20 wide the shift is at most 9, so neighbouring points cannot pass each other.
            if (i > 0 && i < gridX && j > 0 && j < gridY) {
                p.x += std::round(randf(0, 0.45f * cw));
                p.y += std::round(randf(0, 0.45f * ch));
            }
            grid[i][j] = p;
        }
    }

    const Color4 tint{color().r, color().g, color().b, opacity()};
    auto texel = [&](eng::Point corner) {
        return eng::Point(w > 0 ? corner.x / w * sx : 0, h > 0 ? corner.y / h * sy : 0);
    };
    int n = 0;
    for (int i = 0; i < gridX && n < kMaxTriangles; ++i) {
        for (int j = 0; j < gridY && n < kMaxTriangles; ++j) {
            for (int k = n; k < n + 2; ++k) {
                velocities_[k] = motion();
                rotations_[k] = staged_ ? 0 : randf(0, rotationVar_);
                for (Color4& corner : colors_[k]) corner = tint;
            }
            const eng::Point a = grid[i][j];
            const eng::Point b = grid[i + 1][j];
            const eng::Point c = grid[i + 1][j + 1];
            const eng::Point d = grid[i][j + 1];
            // The cell is cut along either the a-c or the b-d diagonal; both ways the two
            // triangles fill it without a gap.
            if (randomBit()) {
                vertices_[n] = Triangle{{a, c, d}};
                vertices_[n + 1] = Triangle{{a, b, c}};
            } else {
                vertices_[n] = Triangle{{a, b, d}};
                vertices_[n + 1] = Triangle{{b, c, d}};
            }
            for (int k = n; k < n + 2; ++k) {
                centers_[k] = meanOf(vertices_[k]);
                for (int corner = 0; corner < 3; ++corner) {
                    texCoords_[k].corners[corner] = texel(vertices_[k].corners[corner]);
                }
                // Velocity grows with the distance from the middle: at width 100, a centre at x =
                // 75 and speedVar_ 4 give 25 / 50 * 4 = 2. This replaces the result of motion even
                // for staged pieces, so those away from the middle move without waiting for
                // launch.
                if (radial_) {
                    velocities_[k] = eng::Point((centers_[k].x - w / 2) / (w / 2) * speedVar_,
                                                (centers_[k].y - h / 2) / (h / 2) * speedVar_);
                }
            }
            n += 2;
        }
    }
    numTriangles_ = n;
}

// Without launchAll_ the piece gets no sideways speed and moves only up or down.
void ShatteredSprite::launch(int i)
{
    velocities_[i] =
        launchAll_ ? eng::Point(randf(0, speedVar_), randf(0, speedVar_)) : eng::Point(0, randf(0, speedVar_));
    rotations_[i] = randf(0, rotationVar_);
}

void ShatteredSprite::update(float dt)
{
    elapsed_ += dt;
    int finished = 0;
    for (int i = 0; i < numTriangles_; ++i) {
        // A piece below the floor is no longer moved, but it still counts towards the finish.
        if (centers_[i].y < kFloorY) {
            ++finished;
            continue;
        }
        Triangle& piece = vertices_[i];
        // Velocities and rotations are amounts per call, not scaled by dt. Corners and centre move
        // together, so the turn below is about the piece's new centre.
        for (eng::Point& corner : piece.corners) corner += velocities_[i];
        centers_[i] += velocities_[i];
        const float cosA = std::cos(rotations_[i]);
        const float sinA = std::sin(rotations_[i]);
        for (eng::Point& corner : piece.corners) {
            const eng::Point d = corner - centers_[i];
            corner = eng::Point(centers_[i].x + d.x * cosA - d.y * sinA, centers_[i].y + d.x * sinA + d.y * cosA);
        }
        if (staged_) {
            // A resting piece has an even chance of launch on each update, which spreads the
            // starts; after kLaunchAllSeconds the draw no longer matters. Gravity then acts on
            // moving staged pieces only, from their next step.
            const bool resting = rotations_[i] == 0 && velocities_[i] == eng::Point();
            if (resting && (!randomBit() || elapsed_ > kLaunchAllSeconds)) launch(i);
            if (velocities_[i] != eng::Point()) velocities_[i] += gravity_;
        }
    }

    // The time limit is needed because unstaged pieces keep a constant velocity and may never fall
    // below the floor.
    if (finished == numTriangles_ || elapsed_ > kFadeAfterSeconds) {
        for (int i = 0; i < numTriangles_; ++i) {
            for (Color4& corner : colors_[i]) corner.a = alpha_;
        }
        // The alpha is lowered after it was written, so the first fading update still shows 255.
        // As an unsigned byte it would wrap below zero, so kRemoveAtAlpha must be at least
        // kFadeStep - 1.
        alpha_ = static_cast<std::uint8_t>(alpha_ - kFadeStep);
        if (alpha_ <= kRemoveAtAlpha) {
            // Detaching may drop the last reference, so nothing of the effect is touched after it.
            removeUpdate();
            detach();
            return;
        }
    }

    if (eng::random::lrand48() % 100 < subShatterPercent_) splitOne();
}

// Replaces one random piece by its two halves, cut from the middle corner to the midpoint of the
// opposite edge. It needs a free slot in the arrays and does nothing without one.
void ShatteredSprite::splitOne()
{
    if (numTriangles_ >= kMaxTriangles - 1 || numTriangles_ == 0) return;
    const int k = static_cast<int>(eng::random::lrand48() % numTriangles_);
    Triangle corners = vertices_[k];
    Triangle coords = texCoords_[k];
    // Corners and texture coordinates turn together, or the halves would show the wrong part of
    // the picture.
    auto rotateOnce = [&] {
        std::rotate(corners.corners, corners.corners + 1, corners.corners + 3);
        std::rotate(coords.corners, coords.corners + 1, coords.corners + 3);
    };
    // Three times in four the longest edge is halved, which keeps pieces from growing thin. Three
    // turns suffice, as each edge comes to that place once.
    if (eng::random::lrand48() % 4 != 0) {
        // Longest edge between the first and the third corner.
        for (int turn = 0; turn < 3; ++turn) {
            const float ac = squaredLength(corners.corners[0], corners.corners[2]);
            if (ac >= squaredLength(corners.corners[0], corners.corners[1]) &&
                ac >= squaredLength(corners.corners[1], corners.corners[2])) {
                break;
            }
            rotateOnce();
        }
    } else {
        for (int turn = 0; turn < 3 && eng::random::lrand48() % 3 == 0; ++turn) rotateOnce();
    }
    const eng::Point mid = (corners.corners[0] + corners.corners[2]) * 0.5f;
    const eng::Point midCoord = (coords.corners[0] + coords.corners[2]) * 0.5f;

    // Copies from the end downwards so that no entry is overwritten before it has moved. With 10
    // pieces and k = 3, entries 4 to 9 go to 5 to 10, freeing slot 4 beside the split piece.
    for (int i = numTriangles_; i > k + 1; --i) {
        vertices_[i] = vertices_[i - 1];
        texCoords_[i] = texCoords_[i - 1];
        std::copy(colors_[i - 1], colors_[i - 1] + 3, colors_[i]);
        rotations_[i] = rotations_[i - 1];
        velocities_[i] = velocities_[i - 1];
        centers_[i] = centers_[i - 1];
    }
    const int added = k + 1;
    ++numTriangles_;
    // Saved first because the loop below overwrites velocities_[k] before it computes the second
    // half's speed.
    const eng::Point oldVelocity = velocities_[k];
    vertices_[k] = Triangle{{mid, corners.corners[1], corners.corners[2]}};
    texCoords_[k] = Triangle{{midCoord, coords.corners[1], coords.corners[2]}};
    vertices_[added] = Triangle{{corners.corners[0], corners.corners[1], mid}};
    texCoords_[added] = Triangle{{coords.corners[0], coords.corners[1], midCoord}};
    std::copy(colors_[k], colors_[k] + 3, colors_[added]);
    for (int piece : {k, added}) {
        centers_[piece] = meanOf(vertices_[piece]);
        // Radial halves keep the old course with a spread of a quarter of speedVar_, so the burst
        // still points outwards; other halves get a new random velocity.
        velocities_[piece] = radial_
                                 ? eng::Point(randf(oldVelocity.x, speedVar_ / 4), randf(oldVelocity.y, speedVar_ / 4))
                                 : eng::Point(randf(0, speedVar_), randf(0, speedVar_));
        rotations_[piece] = randf(0, rotationVar_);
    }
}
