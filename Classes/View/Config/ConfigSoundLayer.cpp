/*
 * Keeps three switches whose on or off state is the visibility of a check mark. Loading sets the
 * marks from the saved settings; a click reads its mark, flips it, saves the new value and then
 * applies it to the audio or the frame rate. Turning low power on also runs the two off steps that
 * the music and effects clicks use, so those marks and settings change with it.
 */
#include "View/Config/ConfigSoundLayer.h"

#include "View/ScreenTitle.h"
#include "engine/core/Log.h"
#include "engine/draw/Sprite.h"
#include "engine/layout/MemberBinder.h"
#include "engine/scene/SceneRunner.h"
#include "engine/storage/Settings.h"
#include "models/ConfigDataModel.h"
#include "models/MainGameModel.h"
#include "util/AudioConstants.h"
#include "util/AudioUtil.h"
#include "util/CcbLoaderUtil.h"
#include "util/GameConstants.h"

namespace {
constexpr double kNormalFrame = 1.0 / 60;
constexpr double kLowPowerFrame = 1.0 / 30;

bool shown(const eng::Node* mark)
{
    // A mark the layout did not bind counts as off, so a click on its switch always takes the
    // turning-on path.
    return mark != nullptr && mark->isVisible();
}

void show(eng::Node* mark, bool on)
{
    if (mark != nullptr) mark->setVisible(on);
}

void save(const char* key, bool value)
{
    eng::Settings& settings = eng::Settings::shared();
    settings.setBool(key, value);
    // A failed flush is only logged; the mark and the sound still change for this run.
    if (!settings.flush()) eng::log("ConfigSoundLayer: %s not saved", key);
}
}  // namespace

bool ConfigSoundLayer::onAssignCCBMemberVariable(eng::Object* target, const std::string& name, eng::Node* node)
{
    eng::MemberBinder bind(this, target, name, node);
    return bind("_musicSelected", _musicSelected) || bind("_soundSelected", _soundSelected) ||
           bind("_greenModeSelected", _greenModeSelected);
}

eng::MenuSelector ConfigSoundLayer::onResolveCCBCCMenuItemSelector(eng::Object* target, const std::string& name)
{
    return eng::selectorFor(this, target, name,
                            {{"onClickMusic", &ConfigSoundLayer::onClickMusic},
                             {"onClickSoundEffect", &ConfigSoundLayer::onClickSoundEffect},
                             {"onClickGreenMode", &ConfigSoundLayer::onClickGreenMode}});
}

void ConfigSoundLayer::onNodeLoaded(eng::Node*, eng::NodeLoader*)
{
    CcbLoaderUtil::parseText(this);
    setTouchEnabled(true);
    ScreenTitle::setUp(this, ConfigDataModel::shareConfigDataModel()->getText(kTitleSound), "ConfigLayer",
                       "configLayer.ccbi");
    eng::Settings& settings = eng::Settings::shared();
    // Without a saved value, music and effects start on and low power starts off.
    show(_musicSelected, settings.getBool(kBgmSelected, true));
    show(_soundSelected, settings.getBool(kSoundEffectSelected, true));
    show(_greenModeSelected, settings.getBool(kGreenModeSelected, false));
    setTouchEnabled(false);
    loadLayerWithAction();
}

void ConfigSoundLayer::musicOff()
{
    show(_musicSelected, false);
    save(kBgmSelected, false);
    AudioUtil::sharedAudioUtil()->stopBGM();
}

void ConfigSoundLayer::effectsOff()
{
    show(_soundSelected, false);
    save(kSoundEffectSelected, false);
    AudioUtil::sharedAudioUtil()->setIsEffectOpen(false);
}

void ConfigSoundLayer::onClickMusic(eng::Object*)
{
    // The mark is the state being flipped, so it is read before anything changes.
    if (shown(_musicSelected)) {
        musicOff();
        return;
    }
    show(_musicSelected, true);
    save(kBgmSelected, true);
    AudioUtil::sharedAudioUtil()->playCurBGM();
}

void ConfigSoundLayer::onClickSoundEffect(eng::Object*)
{
    if (shown(_soundSelected)) {
        effectsOff();
        return;
    }
    show(_soundSelected, true);
    save(kSoundEffectSelected, true);
    AudioUtil::sharedAudioUtil()->setIsEffectOpen(true);
}

void ConfigSoundLayer::onClickGreenMode(eng::Object*)
{
    MainGameModel* session = MainGameModel::sharedMainGameModel();
    if (shown(_greenModeSelected)) {
        show(_greenModeSelected, false);
        save(kGreenModeSelected, false);
        session->setIsGreenMode(false);
        eng::SceneRunner::shared().setFrameInterval(kNormalFrame);
        return;
    }
    show(_greenModeSelected, true);
    save(kGreenModeSelected, true);
    session->setIsGreenMode(true);
    eng::SceneRunner::shared().setFrameInterval(kLowPowerFrame);
    // Both are switched off and saved as off without keeping their earlier values, so turning low
    // power off later cannot bring them back.
    musicOff();
    effectsOff();
}
