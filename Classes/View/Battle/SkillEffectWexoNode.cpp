/*
 * Plays one skill animation from packed sprite sheets, selected by id at run time. init makes an
 * empty sprite; initWithId then sets the id, loads the sheets, caches the animation and sets
 * position and scale, and the playing methods depend on that. The stem from sheetStem names the
 * sheet and its texture and is also the animation's cache key. show plays on the sprite at once,
 * genAction hands the same animation out as a step, and genDelayTime gives a step that waits
 * slightly longer than the full animation.
 */
#include "View/Battle/SkillEffectWexoNode.h"

#include <algorithm>
#include <cstdio>
#include <vector>

#include "engine/actions/OnTarget.h"
#include "engine/actions/Wait.h"
#include "engine/core/List.h"
#include "engine/draw/Animations.h"
#include "engine/draw/FrameAnimation.h"
#include "engine/draw/PlayFrames.h"
#include "engine/draw/Sprite.h"
#include "engine/draw/SpriteFrames.h"
#include "engine/draw/Textures.h"
#include "models/DeviceModel.h"
#include "util/PictureUtil.h"

namespace {
// Ids that share a row have the same frame count and sprite offset but load their own sheets.
struct SheetArt {
    std::vector<int> ids;
    int frames;
    eng::Point offset;
};

const std::vector<SheetArt>& sheetArt()
{
    static const std::vector<SheetArt> table = {
        {{1}, 10, {0, 0}},
        {{2}, 12, {6, 25}},
        {{3}, 17, {0, 17}},
        {{4}, 14, {9, 10}},
        {{5}, 28, {0, 25}},
        {{6, 8, 20, 22, 24, 103}, 23, {0, 0}},
        {{7}, 23, {0, 5}},
        {{9, 226}, 20, {0, 0}},
        {{10}, 8, {-30, -8}},
        {{11}, 20, {-1, 0}},
        {{12}, 16, {13, 40}},
        {{13}, 7, {0, 10}},
        {{14}, 20, {0, 5}},
        {{15}, 24, {0, 0}},
        {{16}, 23, {0, 3}},
        {{17}, 23, {0, 1}},
        {{18}, 24, {2, -6}},
        {{19, 25}, 19, {0, 0}},
        {{21, 23}, 23, {0, -10}},
        {{26, 27, 225}, 17, {0, 0}},
        {{28}, 16, {0, -14}},
        {{29}, 38, {0, 0}},
        {{30}, 13, {0, 0}},
        {{31}, 29, {0, 10}},
        {{32}, 13, {0, 15}},
        {{33}, 29, {0, 20}},
        {{34}, 26, {0, 5}},
        {{35}, 16, {0, 15}},
        {{36}, 11, {0, 30}},
        {{70, 71, 73}, 43, {0, 0}},
        {{72}, 42, {0, 0}},
        {{101}, 20, {0, 45}},
        {{102}, 33, {3, -10}},
        {{104}, 14, {28, 16}},
        {{105}, 18, {0, 15}},
        {{106}, 14, {0, 20}},
        {{107}, 22, {8, 20}},
        {{108, 209, 210, 211, 213, 215, 216, 219, 220, 222, 223}, 16, {0, 0}},
        {{109}, 15, {0, 0}},
        {{110}, 33, {0, 0}},
        {{111}, 16, {11, -8}},
        {{112}, 18, {-2, 50}},
        {{113, 117}, 11, {0, 0}},
        {{114}, 17, {23, 40}},
        {{115}, 12, {0, 0}},
        {{116}, 19, {18, 0}},
        {{118}, 22, {2, 40}},
        {{201, 208}, 25, {0, 40}},
        {{202}, 21, {0, 40}},
        {{203}, 27, {0, 40}},
        {{204}, 28, {0, 40}},
        {{205}, 54, {0, 40}},
        {{206}, 31, {0, 40}},
        {{207}, 29, {0, 40}},
        {{212, 214, 217, 218, 221, 224}, 18, {0, 0}},
    };
    return table;
}

// Returns null for an id that no row lists, such as 74; frameCount then gives 0 and offset the
// origin.
const SheetArt* artOf(int id)
{
    const std::vector<SheetArt>& table = sheetArt();
    auto found = std::find_if(table.begin(), table.end(), [id](const SheetArt& art) {
        return std::find(art.ids.begin(), art.ids.end(), id) != art.ids.end();
    });
    return found == table.end() ? nullptr : &*found;
}

/// The ids drawn at half the frame rate and scaled up most.
bool isLarge(int id)
{
    // Covers 70 to 75 and everything from 200 up; 101 to 199 is a separate, middle group in
    // initWithId.
    return (id >= 70 && id <= 75) || id > 199;
}

constexpr float kFast = 1.0f / 30;
constexpr float kSlow = 1.0f / 15;
constexpr float kAfterSeconds = 0.1f;
}  // namespace

int SkillEffectWexoNode::frameCount(int id)
{
    const SheetArt* art = artOf(id);
    return art == nullptr ? 0 : art->frames;
}

eng::Point SkillEffectWexoNode::offset(int id)
{
    const SheetArt* art = artOf(id);
    return art == nullptr ? eng::Point{0, 0} : art->offset;
}

bool SkillEffectWexoNode::init()
{
    sprite_ = addEmptySprite(eng::Point{0, 0});
    return true;
}

void SkillEffectWexoNode::initWithId(int id)
{
    setresId(id);
    // The id must be set by now, because the sheet names and the cache key come from it.
    preloadAnimationSkRes();
    sprite_->setPosition(offset(id));
    const bool hd = DeviceModel::sharedDeviceModel()->getIsHDRes();
    float scale = 1;
    // Scales with HD resources and without: id 5 gets 1 and 1, id 105 gets 1 and 2, id 203 gets 2
    // and 4.
    if (hd) {
        if (isLarge(id)) scale = 2;
    } else if (isLarge(id)) {
        scale = 4;
    } else if (id >= 101 && id <= 199) {
        scale = 2;
    }
    sprite_->setScale(scale);
}

std::string SkillEffectWexoNode::sheetStem() const
{
    char stem[24];
    std::snprintf(stem, sizeof stem, "skres_%02d", getresId());
    return stem;
}

bool SkillEffectWexoNode::hasSecondSheet() const
{
    const int id = getresId();
    return (id >= 70 && id <= 73) || id == 203;
}

bool SkillEffectWexoNode::isSlow() const
{
    return isLarge(getresId());
}

void SkillEffectWexoNode::preloadAnimationSkRes()
{
    const std::string stem = sheetStem();
    eng::SpriteFrames& frames = eng::SpriteFrames::shared();
    (void)frames.addSheet(stem + ".plist");
    // The digit follows the stem directly, so id 70 reads skres_702.plist. The sheets are added
    // before the loop below looks their frames up by name.
    if (hasSecondSheet()) (void)frames.addSheet(stem + "2.plist");
    eng::Animations& cache = eng::Animations::shared();
    if (cache.find(stem) != nullptr) return;
    eng::FrameAnimation* animation = eng::FrameAnimation::create();
    for (int frame = 1; frame <= frameCount(getresId()); ++frame) {
        // A frame that is not found is skipped, so the animation is then shorter than frameCount
        // says.
        if (eng::Frame* picture = frames.find(frameFile(getresId(), frame))) animation->addFrame(picture);
    }
    animation->setDelay(isSlow() ? kSlow : kFast);
    animation->setLoops(1);
    animation->setRestoreOriginalFrame(false);
    cache.add(animation, stem);
}

eng::Action* SkillEffectWexoNode::genActionNew() const
{
    return play(sheetStem());
}

void SkillEffectWexoNode::show()
{
    // Loads again in case clear has removed the animation; without it play would return a zero
    // wait.
    preloadAnimationSkRes();
    sprite_->run(genActionNew());
    sprite_->setVisible(true);
}

void SkillEffectWexoNode::hide()
{
    sprite_->setVisible(false);
}

eng::List* SkillEffectWexoNode::genAction()
{
    eng::List* steps = eng::List::create();
    steps->push(aim(sprite_, genActionNew()));
    return steps;
}

eng::List* SkillEffectWexoNode::genDelayTime() const
{
    // The rates are the inverse of kSlow and kFast and must change with them. Id 5 waits 28/30 +
    // 0.1, about 1.03 s; id 203 waits 27/15 + 0.1 = 1.9 s.
    const float perSecond = isSlow() ? 15.0f : 30.0f;
    const float seconds = static_cast<float>(frameCount(getresId())) / perSecond + kAfterSeconds;
    eng::List* steps = eng::List::create();
    steps->push(aim(sprite_, eng::Wait::create(seconds)));
    return steps;
}

void SkillEffectWexoNode::clear()
{
    // The sprite gets another picture first, so that it no longer shows a frame of the sheet
    // removed below.
    PictureUtil::showFrame(sprite_, "no.png");
    const int id = getresId();
    // Other ids, such as 1 to 36, keep their sheet and animation cached for the next use.
    if (!((id >= 70 && id <= 75) || id >= 100)) return;
    const std::string stem = sheetStem();
    eng::Animations::shared().remove(stem);
    eng::SpriteFrames::shared().removeSheet(stem + ".plist");
    eng::Textures::shared().drop(stem + ".png");
    if (DeviceModel::sharedDeviceModel()->getIsHDRes() && hasSecondSheet()) {
        eng::SpriteFrames::shared().removeSheet(stem + "2.plist");
        eng::Textures::shared().drop(stem + "2.png");
    }
}
