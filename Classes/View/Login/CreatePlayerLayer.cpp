/*
 * Lets the player pick an avatar and a name, and turns a confirmed choice into a new role. The
 * name is kept in the account, not in this layer: typing and the random answer both write it
 * through keepName, and currentName reads it back. The create button checks the name and asks for
 * confirmation, OK sends the request, and the answer leads to the request to start the game.
 * Without an account the name stays empty, so creation stops at the first check.
 */
#include "View/Login/CreatePlayerLayer.h"

#include "engine/core/Log.h"
#include "engine/core/Notifications.h"
#include "engine/core/Text.h"
#include "engine/draw/NineSlice.h"
#include "engine/draw/Sprite.h"
#include "engine/draw/SpriteFrames.h"
#include "engine/draw/TextLabel.h"
#include "engine/files/Files.h"
#include "engine/layout/MemberBinder.h"
#include "engine/scene/SceneRunner.h"
#include "engine/ui/Menu.h"
#include "models/ConfigDataModel.h"
#include "models/MainGameModel.h"
#include "models/Player.h"
#include "models/User.h"
#include "net/ObserveCommand.h"
#include "net/SocketClient.h"
#include "scenes/BaseController.h"
#include "scenes/ClearController.h"
#include "util/AudioUtil.h"
#include "util/CcbLoaderUtil.h"
#include "util/GameConstants.h"
#include "util/ParseUtil.h"

namespace {

const char* const kBoxPicture = "shuzikuang.png";
constexpr eng::Size kBoxSize{100, 20};
constexpr float kBoxFontSize = 12;

User* account()
{
    return MainGameModel::sharedMainGameModel()->getUser();
}

// A frame from an already loaded sheet is preferred to a loose file. If neither is found the
// result is null, and the edit box is created with no background.
eng::NineSlice* boxBackground()
{
    if (eng::SpriteFrames::shared().find(kBoxPicture) != nullptr) return eng::NineSlice::fromFrameName(kBoxPicture);
    if (eng::Files::shared().exists(kBoxPicture)) return eng::NineSlice::create(kBoxPicture);
    return nullptr;
}

}  // namespace

CreatePlayerLayer::~CreatePlayerLayer()
{
    // The command answers observed in onNodeLoaded must not reach a destroyed layer.
    eng::Notifications::shared().forgetAll(this);
}

std::string CreatePlayerLayer::createBody(const std::string& userId, int avatarId, const std::string& name)
{
    // The fields carry no names, so their order is the format. For avatar 2, the byte 2 follows
    // the user id and comes again after the name.
    std::string body;
    ParseUtil::writeString(body, userId);
    ParseUtil::writeByte(body, avatarId);
    ParseUtil::writeString(body, name);
    ParseUtil::writeByte(body, avatarId);
    return body;
}

bool CreatePlayerLayer::onAssignCCBMemberVariable(eng::Object* target, const std::string& name, eng::Node* node)
{
    eng::MemberBinder bind(this, target, name, node);
    return bind("_editPlaceholder", _editPlaceholder) || bind("_avatarMenu1", _avatarMenu1) ||
           bind("_avatarMenu2", _avatarMenu2) || bind("_chooseFrame1", _chooseFrame1) ||
           bind("_chooseFrame2", _chooseFrame2) || bind("_label044", _label044) || bind("_randomMenu", _randomMenu) ||
           bind("_name", _name);
}

eng::MenuSelector CreatePlayerLayer::onResolveCCBCCMenuItemSelector(eng::Object* target, const std::string& name)
{
    return eng::selectorFor(this, target, name,
                            {{"onClickCreate", &CreatePlayerLayer::onClickCreate},
                             {"onClickRandom", &CreatePlayerLayer::onClickRandom},
                             {"onClickReturn", &CreatePlayerLayer::onClickReturn},
                             {"onClickAvatar1", &CreatePlayerLayer::onClickAvatar1},
                             {"onClickAvatar2", &CreatePlayerLayer::onClickAvatar2}});
}

void CreatePlayerLayer::onNodeLoaded(eng::Node*, eng::NodeLoader*)
{
    CcbLoaderUtil::parseText(this);
    setTouchEnabled(true);
    // Goes through the click handler so that the visible frame and the stored avatar agree from
    // the start.
    onClickAvatar1(nullptr);
    AudioUtil::sharedAudioUtil()->resumeBGM();

    nameBox_ = eng::EditBox::create(kBoxSize, boxBackground());
    nameBox_->setFontName(kFontName);
    nameBox_->setFontSize(kBoxFontSize);
    nameBox_->setFontColor(kNameColor);
    nameBox_->setHintColor(kNameColor);
    User* user = account();
    // The suggestion is shown as a hint, not as text, yet it counts as the chosen name:
    // currentName reads the account, so a player who types nothing can still create the role with
    // it.
    nameBox_->setHint(user != nullptr && user->getRecommondPlayerName() != nullptr
                          ? user->getRecommondPlayerName()->str()
                          : std::string());
    nameBox_->setMaxLength(kNameMaxLength);
    nameBox_->setInputMode(eng::EditInputMode::SingleLine);
    nameBox_->setReturnKey(eng::EditReturnKey::Done);
    nameBox_->setDelegate(this);
    // The parent owns the box in both cases and nameBox_ is a plain pointer to it, so the box must
    // stay attached while this layer uses it.
    if (_editPlaceholder != nullptr) {
        _editPlaceholder->add(nameBox_);
    } else {
        add(nameBox_);
    }

    observeCommand(this, kCmdCreatePlayer, &CreatePlayerLayer::doCreatePlayer);
    observeCommand(this, kCmdRandomName, &CreatePlayerLayer::doRandomName);
    // Both create answers have the same handler, so a role is read and entered the same way
    // whichever command brings it.
    observeCommand(this, kCmdCreatePlayerAgain, &CreatePlayerLayer::doCreatePlayer);
}

std::string CreatePlayerLayer::currentName() const
{
    User* user = account();
    // A missing account and a missing name both give an empty string, which onClickCreate refuses.
    return user != nullptr && user->getRecommondPlayerName() != nullptr ? user->getRecommondPlayerName()->str()
                                                                        : std::string();
}

void CreatePlayerLayer::keepName(const std::string& name)
{
    // Without an account the edit is not kept anywhere else.
    if (User* user = account()) user->setRecommondPlayerName(eng::Text::create(name));
}

void CreatePlayerLayer::textChanged(eng::EditBox*, const std::string& text)
{
    // Stores each change at once, including an emptied box: the earlier suggestion is then gone
    // and onClickCreate refuses the empty name.
    keepName(text);
}

void CreatePlayerLayer::editingEnded(eng::EditBox* box)
{
    if (box != nullptr) keepName(box->text());
}

void CreatePlayerLayer::chooseAvatar(int id)
{
    // Exactly one frame is visible for ids 1 and 2, the values the two click handlers pass.
    // Another id would hide both, and one above 255 would not fit the stored byte.
    if (_chooseFrame1 != nullptr) _chooseFrame1->setVisible(id == 1);
    if (_chooseFrame2 != nullptr) _chooseFrame2->setVisible(id == 2);
    avatarId_ = static_cast<std::uint8_t>(id);
}

void CreatePlayerLayer::onClickAvatar1(eng::Object*)
{
    chooseAvatar(1);
}

void CreatePlayerLayer::onClickAvatar2(eng::Object*)
{
    chooseAvatar(2);
}

void CreatePlayerLayer::onClickRandom(eng::Object*)
{
    // The request has an empty body; the name comes back later in doRandomName.
    SocketClient::shareSocketClient()->sendData(kCmdRandomName, std::string());
}

void CreatePlayerLayer::onClickCreate(eng::Object*)
{
    BaseController* scene = BaseController::running();
    if (scene == nullptr) return;
    if (currentName().empty()) {
        scene->showAlertBox(ConfigDataModel::shareConfigDataModel()->getText(kAlertInfo106).c_str(), nullptr);
        return;
    }
    // Nothing is sent yet. The layer passes itself as the delegate, and the request waits for
    // onClickAlertOK.
    scene->showAlertBox(ConfigDataModel::shareConfigDataModel()->getText(kAlertInfo14).c_str(), 2, this);
}

void CreatePlayerLayer::onClickAlertOK()
{
    User* user = account();
    const std::string userId = user != nullptr && user->getUserId() != nullptr ? user->getUserId()->str() : "";
    // Name and avatar are read now, not when the create button was pressed, so the request carries
    // their latest values. A missing user id is sent as an empty string.
    SocketClient::shareSocketClient()->sendData(kCmdCreatePlayer, createBody(userId, avatarId_, currentName()));
}

void CreatePlayerLayer::onClickReturn(eng::Object*)
{
    MainGameModel::sharedMainGameModel()->setIsFirst(true);
    eng::SceneRunner::shared().replaceWithFade(ClearController::kFadeSeconds,
                                               ClearController::createWithTargetController(SceneTarget::kTitle));
}

void CreatePlayerLayer::doRandomName(eng::Object* object)
{
    auto* body = dynamic_cast<eng::Text*>(object);
    std::string name;
    // An answer of another type or one that cannot be read leaves both the box and the stored name
    // unchanged.
    if (body == nullptr || !ParseUtil::readString(*body, name)) return;
    if (nameBox_ != nullptr) nameBox_->setText(name);
    // Stored directly, so the account follows even if setting the text in code does not report a
    // change.
    keepName(name);
}

void CreatePlayerLayer::doCreatePlayer(eng::Object* object)
{
    auto* body = dynamic_cast<eng::Text*>(object);
    if (body == nullptr) return;
    // The role lives only for this call: its id is needed for the next request, and the object
    // itself is not handed on.
    eng::Ref<Player> role(Player::create());
    // A record that cannot be read completely stops here, so no start request goes out with an id
    // from a partly filled role.
    if (!role->initWithBaseData(body)) {
        eng::log("CreatePlayerLayer: created role's record cut short; the game is not entered");
        return;
    }
    std::string request;
    ParseUtil::writeString(request, role->getPlayerId() != nullptr ? role->getPlayerId()->str() : "");
    SocketClient::shareSocketClient()->sendData(kCmdGameStart, request);
    MainGameModel::sharedMainGameModel()->setIsNewPlayer(true);
}
