#pragma once
#include "engine/core/List.h"
#include "engine/core/Object.h"
#include "engine/core/Text.h"

class Player;

/// The roles remembered on this device, kept as one JSON text under the
/// saved setting "local_player_list_2". A process-wide singleton
/// (reference-counted, created on first use, which loads the list; kept
/// through logouts). Main thread only.
class LocalPlayerModel : public eng::Object {
public:
    static LocalPlayerModel* sharedLocalPlayerModel();
    /// Tests only: drops the singleton; the next use loads the list again.
    static void purgeLocalPlayerModel();
    bool init();
    ~LocalPlayerModel() override;

    /// Rebuilds the list from the saved text, highest level first. A text
    /// that is not a JSON array gives an empty list; an element that is not
    /// an object is skipped, and a member missing or of another type reads
    /// as 0 or an empty text.
    void loadLocalPlayerList();
    /// Adds the role with the session's login and server, replacing its
    /// earlier entry; the new entry goes last.
    void addLocalPlayer(Player* player);
    /// Writes the whole list in its current order and flushes the settings.
    void saveLocalPlayerList();

    virtual eng::List* getLocalPlayerList() const { return localPlayerList_.get(); }
    virtual void setLocalPlayerList(eng::List* value) { localPlayerList_ = value; }
    virtual eng::Text* getPlayerNickName() const { return playerNickName_.get(); }
    virtual void setPlayerNickName(eng::Text* value) { playerNickName_ = value; }
    virtual eng::Text* getPlayerUid() const { return playerUid_.get(); }
    virtual void setPlayerUid(eng::Text* value) { playerUid_ = value; }

private:
    eng::Ref<eng::List> localPlayerList_;
    eng::Ref<eng::Text> playerNickName_;
    eng::Ref<eng::Text> playerUid_;
};
