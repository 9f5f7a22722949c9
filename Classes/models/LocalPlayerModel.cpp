/*
 * Keeps the device's list of roles in memory and moves it to and from one JSON text in the
 * settings. Creating the model loads the list. After that, addLocalPlayer changes memory only, so
 * a caller must follow it with saveLocalPlayerList for the role to outlast the process. Loading
 * sorts by level while adding appends, so the order is by level again only after the next load.
 */
#include "models/LocalPlayerModel.h"

#include <json/reader.h>
#include <json/value.h>
#include <json/writer.h>

#include <algorithm>
#include <climits>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/storage/Settings.h"
#include "models/CardData.h"
#include "models/GuideModel.h"
#include "models/LocalPlayer.h"
#include "models/MainGameModel.h"
#include "models/ModelRegistry.h"
#include "models/Player.h"
#include "util/GameConstants.h"
#include "util/TextValue.h"

namespace {

LocalPlayerModel* instance = nullptr;

// From this tutorial step on, a role with a reinforcement card shows that
// card's head.
constexpr int kCardHeadGuideTag = 70;

// Expects a JSON object, as the loader checks first. Fractions are cut toward zero, so 7.9 gives
// 7; a number outside the int range, such as 3000000000, gives 0 because the cast would be
// undefined there.
int intMember(const Json::Value& entry, const char* name)
{
    const Json::Value& value = entry[name];
    if (value.isInt()) return value.asInt();
    if (value.isDouble()) {
        const double d = value.asDouble();
        if (d >= INT_MIN && d <= INT_MAX) return static_cast<int>(d);
    }
    return 0;
}

// Only a JSON string is taken over; a number such as 12 gives an empty text, not "12".
eng::Text* textMember(const Json::Value& entry, const char* name)
{
    const Json::Value& value = entry[name];
    return eng::Text::create(value.isString() ? value.asString() : std::string());
}

}  // namespace

LocalPlayerModel* LocalPlayerModel::sharedLocalPlayerModel()
{
    if (instance == nullptr) {
        instance = new LocalPlayerModel();
        instance->init();
        ModelRegistry::shared().enlist("LocalPlayerModel", ModelRegistry::Lifetime::Process,
                                       &LocalPlayerModel::purgeLocalPlayerModel);
    }
    return instance;
}

void LocalPlayerModel::purgeLocalPlayerModel()
{
    ModelRegistry::retire(instance);
}

bool LocalPlayerModel::init()
{
    localPlayerList_ = eng::List::create();
    playerNickName_ = eng::Text::create();
    playerUid_ = eng::Text::create();
    loadLocalPlayerList();
    return true;
}

LocalPlayerModel::~LocalPlayerModel()
{
    // Only the shared model clears the pointer; destroying another instance leaves the shared one
    // reachable.
    if (instance == this) instance = nullptr;
}

void LocalPlayerModel::loadLocalPlayerList()
{
    // Cleared before the checks below, so an empty or unreadable text does not leave the earlier
    // roles in place.
    localPlayerList_->clear();
    const std::string saved = eng::Settings::shared().getString(kLocalPlayerList);
    if (saved.empty()) return;

    Json::Value root;
    std::string errors;
    bool parsed = false;
    // The JSON reader can throw as well as return false, for example on nesting beyond its stack
    // limit; both end in the same branch below.
    try {
        Json::CharReaderBuilder builder;
        std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
        parsed = reader->parse(saved.data(), saved.data() + saved.size(), &root, &errors);
    } catch (const std::exception&) {
        parsed = false;
    }
    if (!parsed || !root.isArray()) {
        eng::log("LocalPlayerModel: saved role list unreadable, starting empty");
        return;
    }
    std::vector<LocalPlayer*> entries;
    for (const Json::Value& entry : root) {
        if (!entry.isObject()) continue;
        LocalPlayer* role = LocalPlayer::create();
        role->setLoginType(intMember(entry, "loginType"));
        role->setUid(textMember(entry, "uid"));
        role->setPlayerId(textMember(entry, "playerId"));
        role->setPlayerName(textMember(entry, "playerName"));
        role->setHeadPic(intMember(entry, "headPic"));
        role->setPlayerLevel(intMember(entry, "playerLevel"));
        role->setServerId(intMember(entry, "serverId"));
        role->setServerName(textMember(entry, "serverName"));
        role->setSdkNickname(textMember(entry, "sdkNickname"));
        entries.push_back(role);
    }
    // The stable sort keeps the saved order among equal levels: levels 5, 9, 5 become 9, then the
    // first 5, then the second.
    std::stable_sort(entries.begin(), entries.end(),
                     [](LocalPlayer* a, LocalPlayer* b) { return a->getPlayerLevel() > b->getPlayerLevel(); });
    for (LocalPlayer* role : entries) localPlayerList_->push(role);
}

void LocalPlayerModel::addLocalPlayer(Player* player)
{
    if (player == nullptr) return;
    MainGameModel* session = MainGameModel::sharedMainGameModel();
    LocalPlayer* entry = LocalPlayer::create();
    entry->setLoginType(session->getLoginType());
    entry->setUid(eng::Text::create(TextValue::of(session->getApiUId())));
    entry->setPlayerId(eng::Text::create(TextValue::of(player->getPlayerId())));
    entry->setPlayerName(eng::Text::create(TextValue::of(player->getPlayerName())));
    Card* reinforce = player->getReinforceCard();
    // Both conditions are needed for a card head: at guide tag 69, or at 70 without a
    // reinforcement card, the avatar is stored instead, so avatar 3 becomes -3. A card without
    // data stores 0 and does not fall back to the avatar.
    if (GuideModel::sharedGuideModel()->getGuideTag() >= kCardHeadGuideTag && reinforce != nullptr) {
        CardData* data = reinforce->getCardData();
        entry->setHeadPic(data != nullptr ? data->getCardRes() : 0);
    } else {
        entry->setHeadPic(-player->getAvatarId());
    }
    entry->setPlayerLevel(player->getLevel());
    // Without a chosen server the entry keeps server id 0 and the text made in its init().
    if (Server* server = session->getServer()) {
        entry->setServerId(server->getServerId());
        entry->setServerName(eng::Text::create(TextValue::of(server->getServerName())));
    }
    // The match is on the player id alone. The search stops at the first hit, because removing an
    // element shifts the ones behind it, and it runs before the push so that the new entry cannot
    // match itself.
    for (std::size_t i = 0; i < localPlayerList_->size(); ++i) {
        auto* old = localPlayerList_->at<LocalPlayer>(i);
        if (old != nullptr && TextValue::of(old->getPlayerId()) == TextValue::of(entry->getPlayerId())) {
            localPlayerList_->removeAt(i);
            break;
        }
    }
    localPlayerList_->push(entry);
}

void LocalPlayerModel::saveLocalPlayerList()
{
    Json::Value root(Json::arrayValue);
    for (eng::Object* object : *localPlayerList_) {
        auto* role = dynamic_cast<LocalPlayer*>(object);
        if (role == nullptr) continue;
        Json::Value entry(Json::objectValue);
        entry["loginType"] = role->getLoginType();
        entry["uid"] = TextValue::of(role->getUid());
        entry["playerId"] = TextValue::of(role->getPlayerId());
        entry["playerName"] = TextValue::of(role->getPlayerName());
        entry["headPic"] = role->getHeadPic();
        entry["playerLevel"] = role->getPlayerLevel();
        entry["serverId"] = role->getServerId();
        entry["serverName"] = TextValue::of(role->getServerName());
        entry["sdkNickname"] = TextValue::of(role->getSdkNickname());
        root.append(entry);
    }
    Json::StreamWriterBuilder writer;
    writer["indentation"] = "";
    writer["emitUTF8"] = true;
    eng::Settings& settings = eng::Settings::shared();
    settings.setString(kLocalPlayerList, Json::writeString(writer, root));
    if (!settings.flush()) eng::log("LocalPlayerModel: saved role list not written");
}
