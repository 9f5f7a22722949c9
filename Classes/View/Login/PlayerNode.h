#pragma once
#include <string>

#include "View/AlertBoxDelegate.h"
#include "engine/layout/MemberAssigner.h"
#include "engine/layout/NodeLoadedListener.h"
#include "engine/layout/NodeLoaderFor.h"
#include "engine/layout/SelectorResolver.h"
#include "engine/scene/Node.h"

namespace eng {
class Sprite;
class TextLabel;
}  // namespace eng
class LocalPlayer;

/// One saved role on the login screen, read from "playerNode.ccbi": its
/// head, name and server; its delete button asks first and then removes the
/// role from the saved list and posts "got1006". Reference-counted; owned
/// by its row.
class PlayerNode : public eng::Node,
                   public eng::MemberAssigner,
                   public eng::SelectorResolver,
                   public eng::NodeLoadedListener,
                   public AlertBoxDelegate {
public:
    /// Server label colours: another server's role, and this server's by type.
    static constexpr eng::Rgb kOtherServerColor{193, 203, 198};

    static PlayerNode* create() { return eng::make<PlayerNode>(); }
    bool init() { return eng::Node::init(); }

    /// Shows `player` (not retained: the saved list keeps it).
    void initWithLocalPlayer(LocalPlayer* player);
    /// The delete button: the login scene's two-button alert.
    void onClickDelete(eng::Object* sender);
    /// OK of that alert: the role leaves the saved list.
    void onClickAlertOK() override;

    bool onAssignCCBMemberVariable(eng::Object* target, const std::string& name, eng::Node* node) override;
    eng::MenuSelector onResolveCCBCCMenuItemSelector(eng::Object* target, const std::string& name) override;
    void onNodeLoaded(eng::Node* node, eng::NodeLoader* loader) override;

    virtual LocalPlayer* getLocalPlayer() const { return localPlayer_; }
    virtual void setLocalPlayer(LocalPlayer* value) { localPlayer_ = value; }

    eng::Node* _headPlaceholder = nullptr;
    eng::Sprite* _frame = nullptr;
    eng::Sprite* _logoPic = nullptr;
    eng::TextLabel* _playerNameLabel = nullptr;
    eng::TextLabel* _serverNameLabel = nullptr;
    eng::TextLabel* _idsNicknameLabel = nullptr;

private:
    LocalPlayer* localPlayer_ = nullptr;
};

using PlayerNodeLoader = eng::NodeLoaderFor<PlayerNode>;
