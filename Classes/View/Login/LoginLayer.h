#pragma once
#include <string>

#include "View/AlertBoxDelegate.h"
#include "engine/core/List.h"
#include "engine/layout/LayerLoaderFor.h"
#include "engine/layout/MemberAssigner.h"
#include "engine/layout/NodeLoadedListener.h"
#include "engine/layout/SelectorResolver.h"
#include "engine/scene/Layer.h"
#include "engine/ui/TableView.h"

namespace eng {
class Menu;
class MenuItem;
class TextLabel;
}  // namespace eng

/// The login screen, read from "loginLayer.ccbi": the chosen server, the
/// roles saved on this device (two per row, this server's first), the
/// channel-account and device logins (command 2) and the way back to the
/// title scene. A login request that was dropped, that failed, or whose
/// wait gave up makes the login buttons usable again. Reference-counted;
/// owned by the login scene. Main thread only.
class LoginLayer : public eng::Layer,
                   public eng::MemberAssigner,
                   public eng::SelectorResolver,
                   public eng::NodeLoadedListener,
                   public eng::TableViewDataSource,
                   public eng::TableViewDelegate,
                   public AlertBoxDelegate {
public:
    /// Login types of command 2.
    static constexpr int kDeviceLogin = 0;
    static constexpr int kChannelLogin = 30;
    static constexpr int kTableTag = 195;
    static constexpr int kRowTag = 123;
    static constexpr int kAlertLowVersion = 1;
    static constexpr float kNicknameDelay = 0.1f;

    static LoginLayer* create() { return eng::make<LoginLayer>(); }
    bool init() { return eng::Layer::init(); }
    ~LoginLayer() override;

    /// The device-login request: `str mac | u8 0 | str mac | str "" | str mac
    /// | i32 1 | str "" | i32 serverId`.
    static std::string deviceLoginBody(const std::string& mac, int serverId);
    /// The channel-login request: `str mac | u8 30 | str uid | str token |
    /// str productCode | str channelId | str mac | i32 1 | str userName |
    /// i32 serverId`, the name "none" when it is empty.
    static std::string channelLoginBody(const std::string& mac, const std::string& uid, const std::string& token,
                                        const std::string& productCode, const std::string& channelId,
                                        const std::string& userName, int serverId);

    void onClickLogin(eng::Object* sender);
    void onClickIdsLogin(eng::Object* sender);
    void onClickIdsView(eng::Object* sender);
    void onClickReturn(eng::Object* sender);
    void onClickShowSdk(eng::Object* sender);
    void onClickWeibo(eng::Object* sender);
    void onClickTcWeibo(eng::Object* sender);
    void onClickFb(eng::Object* sender);
    void onClickTwitter(eng::Object* sender);

    /// "ljLogin": the channel account's name shows 0.1 s later.
    void doLJLogin(eng::Object* unused);
    void showNickname(float dt);
    /// "lowversion": the alert that leads to the update page.
    void doLowVersion(eng::Object* unused);
    /// "got1006": a saved role was deleted.
    void doDeletePlayer(eng::Object* unused);
    /// "cmd2" (after the session model) and "timeout": a login that did not
    /// lead on leaves the buttons usable again.
    void doLoginAnswer(eng::Object* body);
    void doTimeout(eng::Object* unused);

    void onClickAlertOK() override;

    int numberOfCellsInTableView(eng::TableView* table) override;
    eng::Size cellSizeForTable(eng::TableView* table) override;
    eng::TableCell* tableCellAtIndex(eng::TableView* table, int idx) override;

    bool onAssignCCBMemberVariable(eng::Object* target, const std::string& name, eng::Node* node) override;
    eng::MenuSelector onResolveCCBCCMenuItemSelector(eng::Object* target, const std::string& name) override;
    void onNodeLoaded(eng::Node* node, eng::NodeLoader* loader) override;

    /// The saved roles in the order shown.
    eng::List* getPlayerArr() const { return playerArr_.get(); }
    eng::TableView* getTableView() const { return tableView_; }
    bool isLoginSent() const { return loginSent_; }
    bool isShowSdk() const { return showSdk_; }

    eng::Menu* _macMenu = nullptr;
    eng::Menu* _snsMenu = nullptr;
    eng::Menu* _idsMenu = nullptr;
    eng::TextLabel* _serverNameLabel = nullptr;
    eng::MenuItem* _uuidMenuItem = nullptr;
    eng::TextLabel* _uudiLabel = nullptr;
    eng::MenuItem* _idsMenuItem = nullptr;
    eng::TextLabel* _idsLabel = nullptr;
    eng::Node* _contentNodeDefault = nullptr;
    eng::Node* _contentNodeIds = nullptr;
    eng::TextLabel* _nicknameTextLabel = nullptr;
    eng::TextLabel* _idsNicknameLabel = nullptr;
    eng::TextLabel* _idsAccountLabel = nullptr;
    eng::TextLabel* _helpDesc = nullptr;

private:
    void orderPlayers();
    void loginButtonsUsable();
    /// After a send: a request that did not go out gives the buttons back.
    void checkSent();

    eng::TableView* tableView_ = nullptr;  // child
    eng::Ref<eng::List> playerArr_;
    bool loginSent_ = false;
    int alertMode_ = 0;
    bool showSdk_ = false;
};

using LoginLayerLoader = eng::LayerLoaderFor<LoginLayer>;
