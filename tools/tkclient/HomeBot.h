#pragma once
#include <string>

#include "HubRoad.h"

namespace tkclient {

class Trace;

/// Goes round the hub like a player, through the real touch dispatcher: it
/// reads the bars, the locked buttons and the offers, taps a locked button
/// and confirms its alert; opens the settings, the sound screen (music off,
/// then on), the card catalogue (108) and a lit card's detail; changes the
/// reinforcement card from the top bar's head (105); opens the level-up
/// workbench from the hub's button and returns, ending on the hub. Owned by
/// the bot; main thread.
class HomeBot : public HubRoad {
public:
    HomeBot(Trace& trace, Fingers fingers);

    void afterFrame() override;
    std::string waitingFor() const override;
    std::string doneText() const override;
    bool expectsAlert() const override;

private:
    enum class Step {
        Hub,
        Locked,
        Settings,
        SettingsList,
        Sound,
        MusicOff,
        MusicOn,
        SettingsAgain,
        Catalogue,
        Detail,
        DetailClosed,
        BackToHub,
        Reinforce,
        ReinforceAsk,
        ReinforceChoose,
        ReinforceChosen,
        Workbench,
        WorkbenchBack,
        Done
    };

    void stepHub();
    void stepLocked();
    void stepSettings();
    void stepSettingsList(const char* key, const std::string& what, Step next);
    void stepSound();
    void stepMusic(bool on, Step next);
    void stepCatalogue();
    void stepDetail();
    void stepDetailClosed();
    void stepBackToHub();
    void stepReinforce();
    void stepReinforceAsk();
    void stepReinforceChoose();
    void stepReinforceChosen();
    void stepWorkbench();
    void stepWorkbenchBack();
    void enter(Step step);
    /// Taps the title bar's Return.
    bool tapReturn();
    void traceHub();

    Trace& trace_;
    Step step_ = Step::Hub;
    std::string reinforceBefore_;
};

}  // namespace tkclient
