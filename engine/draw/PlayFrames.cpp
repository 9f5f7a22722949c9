/*
 * Turns elapsed time into a frame index and shows that frame on the target sprite. init() copies
 * what it needs from the animation, startWithTarget() finds the sprite and remembers its frame,
 * and step() or update() lead to showAt(), which touches the sprite only when the index changes.
 * stop() may put the remembered frame back and then lets go of the sprite.
 */
#include "engine/draw/PlayFrames.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Text.h"
#include "engine/draw/Sprite.h"

namespace eng {

bool PlayFrames::init(FrameAnimation* animation)
{
    if (animation == nullptr) return false;
    animation_ = animation;
    frames_ = animation->frames();
    double loopSeconds = static_cast<double>(animation->delay()) * static_cast<double>(frames_.size());
    loop_ = loopSeconds <= 0 ? 0 : std::llround(loopSeconds * 1e6);
    loops_ = animation->loops();
    restore_ = animation->restoresOriginalFrame();
    return true;
}

Action::Micros PlayFrames::durationMicros() const
{
    if (loops_ == FrameAnimation::kForever) return kForeverMicros;
    // Dividing first avoids overflow in the product below; a total too long to represent counts as
    // endless.
    if (loop_ > 0 && static_cast<Micros>(loops_) > kForeverMicros / loop_) return kForeverMicros;
    return loop_ * static_cast<Micros>(loops_);
}

std::size_t PlayFrames::frameIndexAt(Micros elapsed) const
{
    const std::size_t n = frames_.size();
    if (n == 0) return 0;
    Micros total = durationMicros();
    // A zero-length loop goes straight to the last frame, which also keeps the modulo below from
    // dividing by zero.
    if (loop_ == 0 || (total != kForeverMicros && elapsed >= total)) return n - 1;
    Micros inLoop = elapsed % loop_;
    // Frame i shows once inLoop / loop × n ≥ i, in integers.
    auto index = static_cast<std::size_t>((static_cast<long double>(inLoop) * static_cast<long double>(n)) /
                                          static_cast<long double>(loop_));
    return std::min(index, n - 1);
}

void PlayFrames::startWithTarget(Node* target)
{
    IntervalAction::startWithTarget(target);
    sprite_ = dynamic_cast<Sprite*>(target);
    if (sprite_ == nullptr) log("PlayFrames: the target is not a sprite; nothing plays");
    original_ = sprite_ != nullptr ? sprite_->frame() : nullptr;
    // Forces the first showAt() to set its frame even when the index equals the one left from an
    // earlier run.
    showing_ = false;
}

void PlayFrames::step(Micros dt)
{
    elapsed_ += dt;
    showAt(elapsed_);
}

void PlayFrames::update(float t)
{
    Micros total = durationMicros();
    // An endless action has no total for a progress of 0-1 to scale, so only step() moves it.
    if (total == kForeverMicros) return;
    showAt(std::llround(std::clamp(static_cast<double>(t), 0.0, 1.0) * static_cast<double>(total)));
}

void PlayFrames::showAt(Micros elapsed)
{
    if (sprite_ == nullptr || frames_.empty()) return;
    std::size_t index = frameIndexAt(elapsed);
    if (showing_ && index == shown_) return;
    showing_ = true;
    shown_ = index;
    sprite_->setFrame(frames_[index].get());
}

void PlayFrames::stop()
{
    if (restore_ && sprite_ != nullptr && original_) sprite_->setFrame(original_.get());
    sprite_ = nullptr;
    original_ = nullptr;
    IntervalAction::stop();
}

PlayFrames* PlayFrames::copy(bool backwards) const
{
    // create() reads the animation as it is now, so the values this action took when it was made
    // are written over them afterwards.
    PlayFrames* c = create(animation_.get());
    if (c == nullptr) return nullptr;
    c->frames_ = frames_;
    if (backwards) std::reverse(c->frames_.begin(), c->frames_.end());
    c->loop_ = loop_;
    c->loops_ = loops_;
    c->restore_ = restore_;
    return c;
}

Action* PlayFrames::clone() const
{
    return copy(false);
}

Action* PlayFrames::reversed() const
{
    return copy(true);
}

std::string PlayFrames::params() const
{
    std::string out = formatString("frames=%zu loop=%gs", frames_.size(), static_cast<double>(loop_) / 1e6);
    out += loops_ == FrameAnimation::kForever ? std::string(" loops=forever") : formatString(" loops=%u", loops_);
    if (restore_) out += " restores";
    return out;
}

}  // namespace eng
