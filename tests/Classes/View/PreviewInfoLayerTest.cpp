// The preview popup's help page: the title bar's help button shows it; a
// long text grows the panel, a page without a record stays empty; a touch
// closes it.
#include <gtest/gtest.h>

#include "View/Shop/PreviewInfoLayer.h"
#include "engine/draw/NineSlice.h"
#include "engine/draw/TextLabel.h"
#include "engine/layout/LayoutReader.h"
#include "engine/scene/ColorLayer.h"
#include "engine/scene/SceneRunner.h"
#include "models/ConfigDataModel.h"
#include "models/Guide/HelpData.h"
#include "scenes/BaseController.h"
#include "support/game/GameSession.h"

namespace {

class PreviewInfoLayerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        scene = eng::make<BaseController>();
        eng::SceneRunner::shared().start(scene);
        game.harness().step();
        preview = eng::LayoutReader().readAs<PreviewInfoLayer>("previewInfoLayer.ccbi");
        ASSERT_NE(preview, nullptr);
        scene->add(preview, 1001, 1001);
    }

    eng::test::GameSession game;
    BaseController* scene = nullptr;
    PreviewInfoLayer* preview = nullptr;
};

TEST_F(PreviewInfoLayerTest, AHelpPageWithoutARecordStaysEmptyAndOpens)
{
    const float before = preview->_typeNode2->positionY();
    preview->initWithHelpType(11);
    EXPECT_TRUE(preview->_typeNode2->isVisible());
    EXPECT_FALSE(preview->_typeNode1->isVisible());
    EXPECT_EQ(preview->_titleLabel2->text(), "");
    EXPECT_EQ(preview->_infoLabel2->text(), "");
    EXPECT_FLOAT_EQ(preview->_typeNode2->positionY(), before);
    game.harness().advance(0.2);
    EXPECT_EQ(preview->_mask->opacity(), 160);
    EXPECT_FLOAT_EQ(preview->_mainNode->scale(), 1);
    EXPECT_TRUE(preview->isTouchEnabled());
}

TEST_F(PreviewInfoLayerTest, ALongHelpTextGrowsThePanelAndATouchClosesThePopup)
{
    HelpData* help = HelpData::create();
    help->setId(4);
    help->setTitle(eng::Text::create("Cards"));
    std::string lines;
    for (int k = 0; k < 20; ++k) lines += "line\\n";
    help->setDesc(eng::Text::create(lines));
    ConfigDataModel::shareConfigDataModel()->getHelpDataDict()->set(4, help);
    const float before = preview->_typeNode2->positionY();
    preview->initWithHelpType(4);
    EXPECT_EQ(preview->_titleLabel2->text(), "Cards");
    EXPECT_EQ(preview->_infoLabel2->text().find("\\n"), std::string::npos);
    const float height = preview->_infoLabel2->contentSize().height;
    ASSERT_GT(height, PreviewInfoLayer::kHelpBodyHeight);
    const int excess = static_cast<int>(height - PreviewInfoLayer::kHelpBodyHeight);
    EXPECT_FLOAT_EQ(preview->_typeNode2->positionY(), before + static_cast<float>(excess / 2));
    EXPECT_EQ(preview->_bg->contentSize(), eng::Size(260, static_cast<float>(excess) + 210));
    game.harness().advance(0.2);
    game.harness().step(game.harness().tap(20, 20));
    game.harness().advance(0.2);
    EXPECT_EQ(scene->childByTag(1001), nullptr);
}

}  // namespace
