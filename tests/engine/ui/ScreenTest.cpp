// A small screen built by hand from sprites, labels and menus, driven
// through the real touch dispatcher as a player would tap it.
#include <gtest/gtest.h>

#include "engine/draw/Sprite.h"
#include "engine/draw/SpriteFrames.h"
#include "engine/draw/TextLabel.h"
#include "engine/input/Touch.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneRunner.h"
#include "engine/ui/LabelItem.h"
#include "engine/ui/Menu.h"
#include "engine/ui/PictureItem.h"
#include "support/Harness.h"
#include "support/Png.h"
#include "support/SearchPaths.h"
#include "support/TempDir.h"
#include "support/TreeDump.h"

namespace {

using eng::Point;
using Log = std::vector<std::string>;

/// The shop screen: a background, a title, a panel holding two buttons.
struct ShopLayer : eng::Layer {
    Log log;
    eng::TextLabel* title = nullptr;
    eng::PictureItem* buy = nullptr;
    eng::PictureItem* sell = nullptr;

    // Fails when the background picture cannot be loaded, so the fixture must have written bg.png
    // before a shop is made. The test checks the pointer from make() for that reason.
    bool init()
    {
        if (!Layer::init()) return false;
        eng::Sprite* bg = eng::Sprite::create("bg.png");
        if (bg == nullptr) return false;
        bg->setPosition(160, 240);
        add(bg, -1);
        title = eng::TextLabel::create("Shop", "FZCuYuan-M03S.ttf", 16);
        title->setPosition(160, 440);
        add(title);
        // The panel's offset and scale apply to everything inside it. The centre of "buy" lands at
        // 60 + 100 × 0.5 = 110 and 100 + 100 × 0.5 = 150, and that of "sell" at (210, 150).
        eng::Node* panel = eng::Node::create();
        panel->setPosition(60, 100);
        panel->setScale(0.5f);
        add(panel);
        buy = eng::PictureItem::create("btn.png", "btn_on.png", this, &ShopLayer::onClickBuy);
        sell = eng::PictureItem::create("btn.png", "btn_on.png", this, &ShopLayer::onClickSell);
        buy->setPosition(100, 100);
        sell->setPosition(300, 100);
        buy->setTag(1);
        sell->setTag(2);
        panel->add(eng::Menu::create(buy, sell));
        return true;
    }
    void onClickBuy(eng::Object* sender)
    {
        log.push_back("buy " + std::to_string(static_cast<eng::Node*>(sender)->tag()));
    }
    void onClickSell(eng::Object* sender)
    {
        log.push_back("sell " + std::to_string(static_cast<eng::Node*>(sender)->tag()));
        title->setText("Sold");
    }
};

/// An alert in the manner of the game's: it swallows every touch at −149,
/// its OK button's menu sits at −150 (a dialog whose menu shares its own
/// priority is made by passing the same number twice).
struct AlertLayer : eng::Layer {
    // Borrowed from the test, not owned: the log must outlive the alert, since the OK handler
    // writes through it.
    Log* log = nullptr;
    std::string name;
    // The short form gives the usual alert priorities. The long one lets a test choose the name
    // and both numbers, which decide whether the box or its menu is asked first.
    bool init(Log* l) { return init(l, "alert", -149, -150); }
    bool init(Log* l, std::string n, int boxPriority, int menuPriority)
    {
        if (!Layer::init()) return false;
        log = l;
        name = std::move(n);
        // Needs the frame from the sheet the fixture loads; without it init() gives up before the
        // button is built.
        eng::Sprite* box = eng::Sprite::fromFrameName("alert_bg.png");
        if (box == nullptr) return false;
        box->setPosition(160, 240);
        add(box);
        auto* ok =
            eng::LabelItem::create(eng::TextLabel::create("OK", "FZCuYuan-M03S.ttf", 14), this, &AlertLayer::onClickOK);
        ok->setPosition(160, 200);
        eng::Menu* menu = eng::Menu::create(ok);
        menu->setPriority(menuPriority);
        add(menu);
        setTouchMode(eng::TouchMode::OneByOne);
        setTouchPriority(boxPriority);
        setSwallowsTouches(true);
        setTouchEnabled(true);
        return true;
    }
    // Claims every touch that gets this far. Together with swallowing, this keeps handlers with
    // higher priority numbers, such as the shop's menu, from seeing it.
    bool ccTouchBegan(eng::Touch*) override { return true; }
    void onClickOK(eng::Object*)
    {
        // The log entry is written before detach(), because leaving the parent may drop the last
        // reference to this layer, and `name` and `log` are its members.
        log->push_back(name + " ok");
        detach();
    }
};

class ScreenTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        dir.write("bg.png", eng::test::pngBytes(320, 480));
        dir.write("btn.png", eng::test::pngBytes(120, 60));
        dir.write("btn_on.png", eng::test::pngBytes(120, 60));
        dir.write("alertBox.png", eng::test::pngBytes(256, 256));
        // Describes one frame, the 240 × 160 corner of the 256 × 256 picture, under the name
        // AlertLayer asks for. The picture and the plist are both written before addSheet() looks
        // for them through the search path.
        dir.write("alertBox.plist",
                  "<plist version=\"1.0\"><dict><key>frames</key><dict><key>alert_bg.png</key><dict>"
                  "<key>frame</key><string>{{0,0},{240,160}}</string></dict></dict></dict></plist>");
        ASSERT_TRUE(eng::SpriteFrames::shared().addSheet("alertBox.plist"));
    }
    eng::test::Harness h;
    eng::test::TempDir dir;
    eng::test::ScopedSearchPaths paths{{dir.path()}};
};

TEST_F(ScreenTest, TappingItsButtonsRunsTheirHandlers)
{
    eng::Scene* scene = eng::Scene::create();
    auto* shop = eng::make<ShopLayer>();
    ASSERT_NE(shop, nullptr);
    scene->add(shop);
    eng::SceneRunner::shared().start(scene);
    h.step(1);

    // The panel halves the 120 × 60 buttons: "sell" covers (180..240, 135..165).
    EXPECT_EQ(eng::test::worldRectOf(shop->sell), eng::Rect(180, 135, 60, 30));
    h.step(h.tapNode(shop->buy));
    h.step(h.tap(239, 164));
    h.step(h.tap(241, 150));  // beside the button
    EXPECT_EQ(shop->log, (Log{"buy 1", "sell 2"}));
    EXPECT_EQ(shop->title->text(), "Sold");

    // An alert over the screen takes every touch until its OK closes it.
    Log alertLog;
    // Passes 1001 as both z-order and tag: the first puts the alert above the shop, the second
    // lets childByTag() below check that it has gone.
    scene->add(eng::make<AlertLayer>(&alertLog), 1001, 1001);
    // The button lies around (110, 150), away from the alert's OK at (160, 200). The alert's menu
    // leaves the touch, the alert layer swallows it, and the shop's log stays at two entries.
    h.step(h.tapNode(shop->buy));
    EXPECT_EQ(shop->log.size(), 2u);
    h.step(h.tap(160, 200));
    EXPECT_EQ(alertLog, (Log{"alert ok"}));
    EXPECT_EQ(scene->childByTag(1001), nullptr);
    // The same tap works again, which shows that the closed alert no longer takes touches.
    h.step(h.tapNode(shop->buy));
    EXPECT_EQ(shop->log, (Log{"buy 1", "sell 2", "buy 1"}));

    std::string tree = eng::test::dumpTree(scene);
    EXPECT_NE(tree.find("Sprite tag=-1 z=-1 pos=(160,240) size=(320x480) anchor=(0.5,0.5) frame=bg.png"),
              std::string::npos)
        << tree;
    EXPECT_NE(tree.find("text=\"Sold\""), std::string::npos);
    EXPECT_NE(tree.find("PictureItem"), std::string::npos);
}

TEST_F(ScreenTest, StackedAlertsAnswerFromTheTopAndAChoiceDialogsMenuComesFirst)
{
    eng::Scene* scene = eng::Scene::create();
    auto* shop = eng::make<ShopLayer>();
    scene->add(shop);
    eng::SceneRunner::shared().start(scene);
    Log log;
    scene->add(eng::make<AlertLayer>(&log, std::string("first"), -149, -150), 1001, 1001);
    scene->add(eng::make<AlertLayer>(&log, std::string("second"), -149, -150), 1001, 1001);
    // Both OK buttons lie at the same point and their menus share −150, so the menu registered
    // last gets the first tap. That closes "second", and the same tap then reaches "first".
    h.step(h.tap(160, 200));
    h.step(h.tap(160, 200));
    EXPECT_EQ(log, (Log{"second ok", "first ok"}));

    // A choice dialog claims every touch at −146 and its menu has −146 too.
    scene->add(eng::make<AlertLayer>(&log, std::string("choice"), -146, -146));
    h.step(h.tapNode(shop->buy));  // swallowed by the dialog
    h.step(h.tap(160, 200));
    EXPECT_EQ(log, (Log{"second ok", "first ok", "choice ok"}));
    EXPECT_TRUE(shop->log.empty());
}

}  // namespace
