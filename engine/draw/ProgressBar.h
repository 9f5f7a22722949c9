#pragma once
#include "engine/actions/PercentTarget.h"
#include "engine/draw/Drawable.h"
#include "engine/draw/Sprite.h"
#include "engine/scene/Node.h"

namespace eng {

/// How a progress bar uncovers its sprite.
enum class ProgressKind { Radial, Bar };

/// A progress timer: shows part of a sprite by a percentage, radially or as
/// a bar. A bar grows from its midpoint (unit coordinates of the sprite)
/// along the axes its change rate selects: rate 1 on an axis uncovers that
/// axis with the percentage, rate 0 shows it whole; so midpoint (0, 0.5)
/// and rate (1, 0) fill from left to right, (0.5, 1) and (0, 1) uncover
/// from the top down. The shown part is kept as a record (shownRect).
/// Percentages are clamped to 0-100; PercentTo and PercentFromTo drive it.
/// Its content size is the sprite's; anchor at the centre. The sprite is
/// retained, not a child (it may be a render target's). Reference-counted;
/// owned by its parent.
class ProgressBar : public Node, public Drawable, public PercentTarget {
public:
    /// Null when `sprite` is null. Radial, midpoint (0.5, 0.5), rate
    /// (1, 1), 0 %.
    static ProgressBar* create(Sprite* sprite) { return make<ProgressBar>(sprite); }
    bool init(Sprite* sprite);

    Sprite* sprite() const { return sprite_.get(); }
    /// Null is ignored.
    void setSprite(Sprite* sprite);
    ProgressKind kind() const { return kind_; }
    void setKind(ProgressKind kind) { kind_ = kind; }
    /// Clamped to 0-1 on each axis.
    Point midpoint() const { return midpoint_; }
    void setMidpoint(Point midpoint);
    Point barChangeRate() const { return rate_; }
    void setBarChangeRate(Point rate);
    bool isReversed() const { return reversed_; }
    void setReversed(bool reversed) { reversed_ = reversed; }

    float percent() const override { return percent_; }
    void setPercent(float percent) override;

    /// The part of the sprite a bar shows, in unit coordinates (the whole
    /// sprite for a radial one).
    Rect shownFraction() const;
    /// The same in this node's space (points).
    Rect shownRect() const;

    void paint() override;
    std::string describe() const override;

private:
    Ref<Sprite> sprite_;
    ProgressKind kind_ = ProgressKind::Radial;
    Point midpoint_{0.5f, 0.5f};
    Point rate_{1, 1};
    bool reversed_ = false;
    float percent_ = 0;
};

}  // namespace eng
