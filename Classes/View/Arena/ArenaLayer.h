#pragma once
#include <string>

#include "View/BaseLayer.h"
#include "View/SwordMenuDelegate.h"
#include "View/TitleMenuDelegate.h"
#include "engine/layout/LayerLoaderFor.h"
#include "engine/layout/MemberAssigner.h"
#include "engine/layout/NodeLoadedListener.h"
#include "engine/layout/SelectorResolver.h"

namespace eng {
class SpriteItem;
class TextLabel;
}  // namespace eng

/// The arena hub ("arenaLayer.ccbi"): the arena's stage and the time the
/// next one begins, the two featured players, the role's arena points, the
/// sign-up buttons of the famous and the gold arena (906, from level 20)
/// and their progress buttons (970). The title bar's drop-down asks for the
/// rewards (941), its left button converts points into charm (930), its
/// right one asks for the charm shop (696). It reads the arena model once,
/// at load; only a conversion refreshes the points. The answers open the
/// sign-up screen, the shop, the bracket, the opponent's detail and the
/// rules. Reference-counted; owned by the main scene while it is the
/// current screen.
class ArenaLayer : public BaseLayer,
                   public eng::MemberAssigner,
                   public eng::SelectorResolver,
                   public eng::NodeLoadedListener,
                   public SwordMenuDelegate,
                   public TitleMenuDelegate {
public:
    static constexpr int kHelpType = 14;
    static constexpr int kSignUpLevel = 20;
    /// Where the bracket and the opponent's detail sit on the running scene.
    static constexpr int kPopupZ = 974;

    static ArenaLayer* create() { return eng::make<ArenaLayer>(); }
    bool init() { return BaseLayer::init(); }
    ~ArenaLayer() override;

    bool onAssignCCBMemberVariable(eng::Object* target, const std::string& name, eng::Node* node) override;
    eng::MenuSelector onResolveCCBCCMenuItemSelector(eng::Object* target, const std::string& name) override;
    void onNodeLoaded(eng::Node* node, eng::NodeLoader* loader) override;

    /// Shows the model's state; stage 0 stops after the stage labels.
    void setupView();
    /// The famous arena's sign-up view (906), from level 20.
    void onClickFamous(eng::Object* sender);
    /// The gold arena's sign-up view (906), from level 20.
    void onClickGold(eng::Object* sender);
    /// The famous arena's knockout (970).
    void onClickFamousProgress(eng::Object* sender);
    /// The gold arena's knockout (970).
    void onClickGodProgress(eng::Object* sender);

    /// "got_arena_2001": the sign-up screen.
    void doGotArenaSignUpView(eng::Object* posted);
    /// "got79": the charm shop.
    void doGotShopList(eng::Object* posted);
    /// "got_arena_2006": the bracket popup over the running scene.
    void doGotRoundList(eng::Object* posted);
    /// "got_arena_2007" with the charm as an eng::Int: above 0 the
    /// "alert_info_131" alert and the points again, else "alert_info_132".
    void doGotConvertCharm(eng::Object* posted);
    /// "got_arena_2008": the opponent's detail popup over the running scene.
    void doGotRoundDetail(eng::Object* posted);
    /// "got_allPVP_all_rewards": the rules popup.
    void doGotArenaReward(eng::Object* posted);

    /// Any drop-down entry: the rewards (941).
    void menuDelegate(int tag) override;
    const char* textLeftMenuItemLabel() override;
    const char* textRightMenuItemLabel() override;
    int onClickHelp() override { return kHelpType; }
    /// Converts points into charm (930) when any can be, unless sliding.
    void onClickLeft() override;
    /// The charm shop's list (696), unless sliding.
    void onClickRight() override;

    // Layout members: children of this screen, owned by it.
    eng::TextLabel* _nameLabel1 = nullptr;
    eng::TextLabel* _nameLabel2 = nullptr;
    eng::TextLabel* _levelLabel1 = nullptr;
    eng::TextLabel* _levelLabel2 = nullptr;
    eng::SpriteItem* _cardAvatarItem1 = nullptr;
    eng::SpriteItem* _cardAvatarItem2 = nullptr;
    eng::TextLabel* _titleLabel1 = nullptr;
    eng::TextLabel* _titleLabel2 = nullptr;
    eng::TextLabel* _rankLabel1 = nullptr;
    eng::TextLabel* _rankLabel2 = nullptr;
    eng::TextLabel* _descLabel1 = nullptr;
    eng::TextLabel* _descLabel2 = nullptr;
    eng::TextLabel* _nowStage1TTF = nullptr;
    eng::TextLabel* _nowStage2TTF = nullptr;
    eng::TextLabel* _nextStage1TTF = nullptr;
    eng::TextLabel* _nextStage2TTF = nullptr;
    eng::TextLabel* _curPointsValueLabel = nullptr;
    eng::TextLabel* _totalPointsValueLabel = nullptr;
    eng::TextLabel* _convertPointsValueLabel = nullptr;
    eng::SpriteItem* _menuFamous = nullptr;
    eng::SpriteItem* _menuGod = nullptr;

private:
    void signUpView(int kind);
    void showPoints();

    std::string leftCaption_;
    std::string rightCaption_;
};

using ArenaLayerLoader = eng::LayerLoaderFor<ArenaLayer>;
