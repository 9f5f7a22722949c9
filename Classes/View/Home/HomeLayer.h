#pragma once
#include <string>

#include "View/BaseLayer.h"
#include "engine/layout/LayerLoaderFor.h"
#include "engine/layout/MemberAssigner.h"
#include "engine/layout/NodeLoadedListener.h"
#include "engine/layout/SelectorResolver.h"

namespace eng {
class SpriteItem;
}

/// The hub screen of the main scene ("homeLayer.ccbi"). It enters with the
/// curtain and, on the tutorial's hub steps, puts the tutorial overlay up;
/// the tutorial's presses ("guide" + step) work its technology, upgrade,
/// trade, guild, PK and tower buttons. Reference-counted; owned by the main scene while
/// it is the current screen.
class HomeLayer : public BaseLayer,
                  public eng::MemberAssigner,
                  public eng::SelectorResolver,
                  public eng::NodeLoadedListener {
public:
    static HomeLayer* create() { return eng::make<HomeLayer>(); }
    bool init() { return BaseLayer::init(); }
    ~HomeLayer() override;

    /// Localises the layout texts, starts the curtain entry, opens the
    /// tutorial overlay on its hub steps and observes the tutorial's presses.
    void onNodeLoaded(eng::Node* node, eng::NodeLoader* loader) override;
    bool onAssignCCBMemberVariable(eng::Object* target, const std::string& name, eng::Node* node) override;
    eng::MenuSelector onResolveCCBCCMenuItemSelector(eng::Object* target, const std::string& name) override;

    /// The hub's buttons the tutorial presses. A button locked at the
    /// player's highest level shows its alert and does nothing else.
    void onClickTech(eng::Object* sender);
    void onClickUpgrade(eng::Object* sender);
    void onClickTrade(eng::Object* sender);
    void onClickMusou(eng::Object* sender);
    /// Asks for the role's PK information and its opponents; their list
    /// ("got27") opens the solo PK screen.
    void onClickPk(eng::Object* sender);
    /// "got27": the solo PK screen.
    void doGotSoloList(eng::Object* sender);
    /// Forgets the role's guild and its lists, then asks again which guild
    /// the role is in; the guild button stays off while this screen lives.
    void onClickGuild(eng::Object* sender);
    /// "got25": the role's own guild.
    void doGotMyGuild(eng::Object* sender);
    /// "got20": the guild list (the role has no guild).
    void doGotGuildList(eng::Object* sender);

    eng::SpriteItem* _guildItem = nullptr;

private:
    /// False (after the alert) while `maxLevelId` is at or below `lastLocked`.
    bool unlocked(int lastLocked, const char* alertKey);
};

using HomeLayerLoader = eng::LayerLoaderFor<HomeLayer>;
