#pragma once
#include <cstdint>
#include <string>

#include "View/AlertBoxDelegate.h"
#include "engine/layout/LayerLoaderFor.h"
#include "engine/layout/MemberAssigner.h"
#include "engine/layout/NodeLoadedListener.h"
#include "engine/layout/SelectorResolver.h"
#include "engine/scene/Layer.h"
#include "engine/ui/EditBox.h"

namespace eng {
class Menu;
class Sprite;
class TextLabel;
}  // namespace eng

/// The create-player screen, read from "createPlayerLayer.ccbi": one of two
/// avatars and a name (typed, up to 12 characters; the server's suggestion;
/// or a random one from the server, command 34), then, once confirmed, the
/// create request (command 30). Its answer (30 or 58) carries the new role,
/// with which the client asks to enter the game (command 3). The name being
/// edited is the login account's suggested name, which follows every edit.
/// Reference-counted; owned by the create-player scene. Main thread only.
class CreatePlayerLayer : public eng::Layer,
                          public eng::MemberAssigner,
                          public eng::SelectorResolver,
                          public eng::NodeLoadedListener,
                          public eng::EditBoxDelegate,
                          public AlertBoxDelegate {
public:
    static constexpr int kNameMaxLength = 12;
    static constexpr eng::Rgb kNameColor{119, 82, 49};

    static CreatePlayerLayer* create() { return eng::make<CreatePlayerLayer>(); }
    bool init() { return eng::Layer::init(); }
    ~CreatePlayerLayer() override;

    /// The create request: `str userId | u8 avatar | str name | u8 avatar`.
    static std::string createBody(const std::string& userId, int avatarId, const std::string& name);

    void onClickCreate(eng::Object* sender);
    void onClickRandom(eng::Object* sender);
    void onClickReturn(eng::Object* sender);
    void onClickAvatar1(eng::Object* sender);
    void onClickAvatar2(eng::Object* sender);
    /// OK of the confirmation: the create request.
    void onClickAlertOK() override;

    /// Answers: the new role ("cmd30", "cmd58") and a random name ("cmd34").
    void doCreatePlayer(eng::Object* body);
    void doRandomName(eng::Object* body);

    void textChanged(eng::EditBox* box, const std::string& text) override;
    void editingEnded(eng::EditBox* box) override;

    bool onAssignCCBMemberVariable(eng::Object* target, const std::string& name, eng::Node* node) override;
    eng::MenuSelector onResolveCCBCCMenuItemSelector(eng::Object* target, const std::string& name) override;
    void onNodeLoaded(eng::Node* node, eng::NodeLoader* loader) override;

    eng::EditBox* getNameBox() const { return nameBox_; }
    int getAvatarId() const { return avatarId_; }
    /// The name the create request would send.
    std::string currentName() const;

    eng::Node* _editPlaceholder = nullptr;
    eng::Menu* _avatarMenu1 = nullptr;
    eng::Menu* _avatarMenu2 = nullptr;
    eng::Sprite* _chooseFrame1 = nullptr;
    eng::Sprite* _chooseFrame2 = nullptr;
    eng::TextLabel* _label044 = nullptr;
    eng::Menu* _randomMenu = nullptr;
    eng::TextLabel* _name = nullptr;

private:
    void chooseAvatar(int id);
    void keepName(const std::string& name);

    eng::EditBox* nameBox_ = nullptr;  // child of _editPlaceholder
    std::uint8_t avatarId_ = 1;
};

using CreatePlayerLayerLoader = eng::LayerLoaderFor<CreatePlayerLayer>;
