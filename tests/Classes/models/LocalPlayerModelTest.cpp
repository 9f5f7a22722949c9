/*
 * Drives the list of roles that have played on this device through adding, saving and loading. A
 * role is made the session's current player and added; saving writes the list as JSON text under
 * one settings key, and a newly built model reads that text back. Adding keeps the order of entry,
 * while loading sorts by level, highest first. The tests share the settings key and the shared
 * model, so many of them write the text first and only then ask for the model.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/storage/Settings.h"
#include "models/CardData.h"
#include "models/ConfigDataModel.h"
#include "models/GuideModel.h"
#include "models/LocalPlayer.h"
#include "models/LocalPlayerModel.h"
#include "models/MainGameModel.h"
#include "models/Player.h"
#include "support/TableTest.h"
#include "support/game/GameSession.h"

namespace {

class LocalPlayerModelTest : public ::testing::Test {
protected:
    // A saved entry takes its login type, uid and server from the session rather than from the
    // player, so these must be set before a role is added.
    void SetUp() override
    {
        MainGameModel* session = MainGameModel::sharedMainGameModel();
        session->saveLoginData(0, "mac-1", "");
        session->getServer()->setServerId(7);
        session->getServer()->setServerName(eng::Text::create("Luoyang"));
    }
    // Also makes the player the session's current one, replacing the role before.
    Player* role(const std::string& id, int level, int avatar = 1)
    {
        Player* p = Player::create();
        p->setPlayerId(eng::Text::create(id));
        p->setPlayerName(eng::Text::create("name-" + id));
        p->setLevel(level);
        p->setAvatarId(avatar);
        MainGameModel::sharedMainGameModel()->setPlayer(p);
        return p;
    }
    // Asking for the shared model builds it if it was purged, and building loads the saved text;
    // after a purge this therefore reads what was stored.
    std::vector<std::string> ids()
    {
        std::vector<std::string> out;
        for (eng::Object* o : *LocalPlayerModel::sharedLocalPlayerModel()->getLocalPlayerList()) {
            out.push_back(static_cast<LocalPlayer*>(o)->getPlayerId()->str());
        }
        return out;
    }
    // Writes under the same key as saveLocalPlayerList(), which lets a test supply text the model
    // would not write itself.
    void saved(const std::string& text) { eng::Settings::shared().setString("local_player_list_2", text); }
    LocalPlayer* at(std::size_t i)
    {
        return LocalPlayerModel::sharedLocalPlayerModel()->getLocalPlayerList()->at<LocalPlayer>(i);
    }

    eng::test::GameSession game;
};

TEST_F(LocalPlayerModelTest, ARoundTripKeepsEveryFieldAndSortsByLevel)
{
    LocalPlayerModel* model = LocalPlayerModel::sharedLocalPlayerModel();
    for (auto [id, level] : std::vector<std::pair<const char*, int>>{{"a", 5}, {"b", 30}, {"c", 12}}) {
        model->addLocalPlayer(role(id, level, 2));
    }
    model->saveLocalPlayerList();
    // Saving does not sort: the list in memory keeps the order of entry.
    EXPECT_EQ(ids(), (std::vector<std::string>{"a", "b", "c"}));
    eng::Settings::shared().reload();
    // With the old model gone, the ids below can only come from the settings. The levels 30, 12
    // and 5 put b before c before a.
    LocalPlayerModel::purgeLocalPlayerModel();
    EXPECT_EQ(ids(), (std::vector<std::string>{"b", "c", "a"}));
    LocalPlayer* b = at(0);
    EXPECT_EQ(b->getLoginType(), 0);
    EXPECT_EQ(b->getUid()->str(), "mac-1");
    EXPECT_EQ(b->getPlayerName()->str(), "name-b");
    // Without a card the head is the avatar id negated: avatar 2 is saved as -2.
    EXPECT_EQ(b->getHeadPic(), -2);
    EXPECT_EQ(b->getPlayerLevel(), 30);
    EXPECT_EQ(b->getServerId(), 7);
    EXPECT_EQ(b->getServerName()->str(), "Luoyang");
    EXPECT_EQ(b->getSdkNickname()->str(), "");
}

// Pins the exact text, since lists already saved must stay readable: members in alphabetical
// order, no spaces, and the Chinese name as plain characters instead of escapes.
TEST_F(LocalPlayerModelTest, TheSavedFormIsOneCompactJsonArray)
{
    LocalPlayerModel* model = LocalPlayerModel::sharedLocalPlayerModel();
    Player* p = role("p1", 3, 1);
    p->setPlayerName(eng::Text::create("刘备"));
    model->addLocalPlayer(p);
    model->saveLocalPlayerList();
    EXPECT_EQ(eng::Settings::shared().getString("local_player_list_2"),
              "[{\"headPic\":-1,\"loginType\":0,\"playerId\":\"p1\",\"playerLevel\":3,\"playerName\":\"刘备\","
              "\"sdkNickname\":\"\",\"serverId\":7,\"serverName\":\"Luoyang\",\"uid\":\"mac-1\"}]");
}

// The older entry of the same id is taken out and the new one goes to the end, so a, b, a leaves
// b, a with the later level 51.
TEST_F(LocalPlayerModelTest, ARoleEnteringTwiceIsListedOnceAndLast)
{
    LocalPlayerModel* model = LocalPlayerModel::sharedLocalPlayerModel();
    model->addLocalPlayer(role("a", 50));
    model->addLocalPlayer(role("b", 10));
    model->addLocalPlayer(role("a", 51));
    EXPECT_EQ(ids(), (std::vector<std::string>{"b", "a"}));
    EXPECT_EQ(at(1)->getPlayerLevel(), 51);
}

TEST_F(LocalPlayerModelTest, TheHeadIsTheReinforcementCardOnceTheTutorialPassedStep70)
{
    LocalPlayerModel* model = LocalPlayerModel::sharedLocalPlayerModel();
    Player* p = role("p1", 3, 2);
    GuideModel::sharedGuideModel()->setGuideTag(70);
    model->addLocalPlayer(p);
    EXPECT_EQ(at(0)->getHeadPic(), -2);
    Card* card = Card::create();
    card->init4MusouCard(1002, 1);
    p->setReinforceCard(card);
    // Adding the same role again replaces its entry, so index 0 is the current one throughout.
    model->addLocalPlayer(p);
    EXPECT_EQ(at(0)->getHeadPic(), card->getCardData()->getCardRes());
    Card* unknown = Card::create();
    unknown->init4MusouCard(99999, 1);
    p->setReinforceCard(unknown);
    model->addLocalPlayer(p);
    // Card 99999 has no configuration row to take a picture from, so the head is 0 and not the
    // avatar.
    EXPECT_EQ(at(0)->getHeadPic(), 0);
    // One step below the limit the card is ignored, although it is still set, and the avatar
    // counts again.
    GuideModel::sharedGuideModel()->setGuideTag(69);
    model->addLocalPlayer(p);
    EXPECT_EQ(at(0)->getHeadPic(), -2);
}

// Columns: name, the saved text, the role ids loaded (in order).
struct SavedCase {
    const char* name;
    const char* text;
    std::vector<std::string> ids;
};

class LocalPlayerLoadTest : public LocalPlayerModelTest, public ::testing::WithParamInterface<SavedCase> {};

TEST_P(LocalPlayerLoadTest, LoadsWhatItCanAndNeverFails)
{
    saved(GetParam().text);
    LocalPlayerModel::sharedLocalPlayerModel()->loadLocalPlayerList();
    EXPECT_EQ(ids(), GetParam().ids);
}

// A text that is no array yields an empty list, and so does one cut short, even if an entry had
// begun. Inside an array only the objects count. An object with a member of the wrong type is
// kept: the id 7 is no string and reads as empty, and the level 1e30, too large for an int, does
// not cost b its entry.
INSTANTIATE_TEST_SUITE_P(
    Texts, LocalPlayerLoadTest,
    ::testing::Values(
        SavedCase{"absent", "", {}}, SavedCase{"empty_array", "[]", {}}, SavedCase{"not_json", "{{not json", {}},
        SavedCase{"truncated", "[{\"playerId\":\"a\"", {}}, SavedCase{"object_root", "{\"playerId\":\"a\"}", {}},
        SavedCase{"number_root", "42", {}},
        SavedCase{"entries_that_are_not_objects_are_skipped", "[1,\"x\",null,{\"playerId\":\"a\"},[]]", {"a"}},
        SavedCase{"members_of_the_wrong_type_read_as_missing",
                  "[{\"playerId\":7,\"playerLevel\":\"high\"},{\"playerId\":\"b\",\"playerLevel\":1e30}]",
                  {"", "b"}},
        SavedCase{
            "deeply_nested",
            "[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]",
            {}}),
    eng::test::RowName());

TEST_F(LocalPlayerModelTest, AnEntryWithoutServerNameKeepsItsServerId)
{
    saved("[{\"playerId\":\"a\",\"serverId\":4,\"playerLevel\":9}]");
    LocalPlayerModel::sharedLocalPlayerModel()->loadLocalPlayerList();
    ASSERT_EQ(ids(), (std::vector<std::string>{"a"}));
    EXPECT_EQ(at(0)->getServerId(), 4);
    EXPECT_EQ(at(0)->getServerName()->str(), "");
    EXPECT_EQ(at(0)->getPlayerLevel(), 9);
}

// The unreadable text gives an empty list and does not block the next save. The second load
// replaces the list in memory, otherwise a would appear twice.
TEST_F(LocalPlayerModelTest, ASaveOverwritesAnUnreadableText)
{
    saved("garbage");
    LocalPlayerModel* model = LocalPlayerModel::sharedLocalPlayerModel();
    model->loadLocalPlayerList();
    model->addLocalPlayer(role("a", 1));
    model->saveLocalPlayerList();
    model->loadLocalPlayerList();
    EXPECT_EQ(ids(), (std::vector<std::string>{"a"}));
}

TEST_F(LocalPlayerModelTest, TheNickNameAndUidStartEmpty)
{
    EXPECT_EQ(LocalPlayerModel::sharedLocalPlayerModel()->getPlayerNickName()->str(), "");
    EXPECT_EQ(LocalPlayerModel::sharedLocalPlayerModel()->getPlayerUid()->str(), "");
}

}  // namespace
