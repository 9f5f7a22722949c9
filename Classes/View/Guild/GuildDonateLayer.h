#pragma once
#include <string>

#include "View/AlertBoxDelegate.h"
#include "View/Guild/GuildGrowthScreen.h"
#include "engine/layout/LayerLoaderFor.h"
#include "engine/layout/MemberAssigner.h"
#include "engine/layout/SelectorResolver.h"
#include "engine/ui/EditBox.h"

namespace eng {
class ProgressBar;
class TextLabel;
}  // namespace eng

/// The guild donation ("guildDonateLayer.ccbi"), an own-guild content
/// screen: the guild's figures, its experience bar, the two donation kinds
/// (left title button kind 2, right kind 1) with the amount box and a live
/// preview of what the amount brings (request 336), and the scale-up
/// (request 344). Only an amount of decimal digits from 1 to 2,147,483,647
/// reaches the confirmation. Reference-counted; owned by the main scene
/// while it is the current screen.
class GuildDonateLayer : public GuildGrowthScreen,
                         public eng::MemberAssigner,
                         public eng::SelectorResolver,
                         public eng::EditBoxDelegate,
                         public AlertBoxDelegate {
public:
    /// The bar under `_expBar`.
    static constexpr int kBarTag = 334;
    static constexpr float kBoxWidth = 160;
    /// The highest scale level.
    static constexpr int kTopScale = 10;
    /// What the pending confirmation is for.
    static constexpr int kActionNone = 0;
    static constexpr int kActionScaleUp = 3;

    static GuildDonateLayer* create() { return eng::make<GuildDonateLayer>(); }
    bool init() { return GuildGrowthScreen::init(); }
    ~GuildDonateLayer() override;

    void onNodeLoaded(eng::Node* node, eng::NodeLoader* loader) override;
    bool onAssignCCBMemberVariable(eng::Object* target, const std::string& name, eng::Node* node) override;
    eng::MenuSelector onResolveCCBCCMenuItemSelector(eng::Object* target, const std::string& name) override;
    void textChanged(eng::EditBox* box, const std::string& text) override;
    void editingEnded(eng::EditBox* box) override;

    /// Left title button: donation kind 2.
    void onClickLeft() override;
    /// Right title button: donation kind 1.
    void onClickRight() override;
    const char* textLeftMenuItemLabel() override;
    const char* textRightMenuItemLabel() override;
    void onClickAlertOK() override;
    /// The confirmation declined: nothing is pending.
    void onClickAlertCancel() override { action_ = kActionNone; }

    /// "onClickOK": asks to confirm the amount typed (nothing for an amount
    /// that is not 1 to 2,147,483,647 in digits).
    void onClickOK(eng::Object* sender);
    /// "onClickCancel": closes the input panel, shows the bar again.
    void onClickCancel(eng::Object* sender);
    /// "onClickUpdate": asks to confirm the scale-up ("alert_info_56" at the top scale).
    void onClickUpdate(eng::Object* sender);
    /// Answer 336.
    void doDonated(eng::Object* answer);
    /// Answer 344.
    void doScaledUp(eng::Object* answer);

    virtual const std::string& getSearchID() const { return searchID_; }
    virtual void setSearchID(const std::string& value) { searchID_ = value; }
    /// The donation kind chosen (1 or 2; 0 before a choice).
    int getKind() const { return kind_; }
    /// What the pending confirmation is for: a kind, kActionScaleUp or kActionNone.
    int getAction() const { return action_; }
    /// The amount box; null before a kind was chosen.
    eng::EditBox* getInput() const { return input_; }
    /// The experience bar; null before the layout has loaded.
    eng::ProgressBar* getBar() const { return bar_; }

    eng::TextLabel* getGuildNameLabel() const { return _guildNameLabel; }
    eng::TextLabel* getLeaderNameLabel() const { return _leaderNameLabel; }
    eng::TextLabel* getMoneyLabel() const { return _moneyLabel; }
    eng::TextLabel* getLevelLabel() const { return _levelLabel; }
    eng::TextLabel* getModelLabel() const { return _modelLabel; }
    eng::TextLabel* getMemberLabel() const { return _memberLabel; }

    eng::TextLabel* _guildNameLabel = nullptr;
    eng::TextLabel* _leaderNameLabel = nullptr;
    eng::TextLabel* _moneyLabel = nullptr;
    eng::TextLabel* _levelLabel = nullptr;
    eng::TextLabel* _modelLabel = nullptr;
    eng::TextLabel* _memberLabel = nullptr;
    eng::Node* _expBar = nullptr;
    eng::Node* _inputNode = nullptr;
    eng::Node* _posNode = nullptr;
    eng::TextLabel* _title = nullptr;
    eng::TextLabel* _expBarLabel = nullptr;
    eng::TextLabel* _pResLabel = nullptr;
    eng::TextLabel* _pExpLabel = nullptr;
    eng::TextLabel* _pLvLabel = nullptr;
    eng::TextLabel* _pWWLabel = nullptr;
    eng::TextLabel* _pGXLabel = nullptr;
    eng::Node* _headPlaceholder = nullptr;

protected:
    int ownTab() const override { return kTabDonate; }

private:
    void chooseKind(int kind);
    /// The guild's six labels.
    void showGuild();
    /// The preview of the amount typed.
    void loadInfo();
    /// The experience bar.
    void loadInfo2();

    std::string searchID_;
    int kind_ = 0;
    int action_ = kActionNone;
    std::string leftCaption_;
    std::string rightCaption_;
    eng::EditBox* input_ = nullptr;
    eng::ProgressBar* bar_ = nullptr;
};

using GuildDonateLayerLoader = eng::LayerLoaderFor<GuildDonateLayer>;
