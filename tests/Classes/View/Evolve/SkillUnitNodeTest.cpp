// The skill slot row read from its shipped layout: the note of each slot
// state, the empty slot, and the grey of a skill not yet open.
#include <gtest/gtest.h>

#include <string>

#include "View/Evolve/SkillUnitNode.h"
#include "engine/draw/Sprite.h"
#include "engine/draw/TextLabel.h"
#include "engine/layout/LayoutReader.h"
#include "models/CardSkillData.h"
#include "models/Evolve/SkillData.h"
#include "support/Harness.h"
#include "support/game/GameTestEnv.h"
#include "util/GameConstants.h"
#include "util/ScreenText.h"

namespace {

// Reads the row from its ccbi layout for each test, puts it into a state through its init and grey
// calls and checks the label texts and colours. Both tests work on the one row that SetUp leaves
// behind, so whatever a call sets stays until a later call overwrites it.
class SkillUnitNodeTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        row = eng::LayoutReader().readAs<SkillUnitNode>("skillUnitNode.ccbi");
        ASSERT_NE(row, nullptr);
        keep = row;
        // A null part ends SetUp, and gtest then skips the test body, so the tests use these
        // pointers unchecked.
        ASSERT_NE(row->_nameLabel, nullptr);
        ASSERT_NE(row->_descLabel, nullptr);
        ASSERT_NE(row->_noteLabel, nullptr);
        ASSERT_NE(row->_bg, nullptr);
        ASSERT_NE(row->getSelected(), nullptr);
        EXPECT_EQ(row->getNameLabel(), row->_nameLabel);
    }

    eng::test::Harness h;
    eng::test::GameTestEnv env;
    SkillUnitNode* row = nullptr;
    eng::Ref<eng::Node> keep;
};

TEST_F(SkillUnitNodeTest, EachStateHasItsNote)
{
    // Indexed by state. States 4 and 5 share a note, as do 6 and 7; state 0 expects an empty label
    // and skips the text lookup.
    const char* const notes[] = {"",           kTextInfo103, kTextInfo110, kTextInfo159,
                                 kTextInfo160, kTextInfo160, kTextInfo104, kTextInfo104};
    SkillData* data = SkillData::create();
    data->setSkillName(eng::Text::create("Charge"));
    data->setSkillDesc(eng::Text::create("Hits twice"));
    CardSkillData* entry = CardSkillData::create();
    entry->setSkillData(data);
    for (int state = 0; state < 8; ++state) {
        ASSERT_TRUE(row->initWithSkillData(entry, state));
        EXPECT_EQ(row->_nameLabel->text(), "Charge");
        EXPECT_EQ(row->_descLabel->text(), "Hits twice");
        EXPECT_EQ(row->_noteLabel->text(), state == 0 ? std::string() : ScreenText::text(notes[state])) << state;
    }
    // The row still shows state 7, so the empty slot has to clear "Hits twice" as well as set its
    // own texts.
    ASSERT_TRUE(row->initWithNewSkill());
    EXPECT_EQ(row->_nameLabel->text(), ScreenText::text(kTextInfo109));
    EXPECT_EQ(row->_descLabel->text(), "");
    EXPECT_EQ(row->_noteLabel->text(), ScreenText::text(kTextInfo105));
}

TEST_F(SkillUnitNodeTest, GreyForASkillNotYetOpenAndBackAgain)
{
    row->setLockGray(true);
    EXPECT_EQ(row->_nameLabel->color(), (eng::Rgb{121, 121, 121}));
    EXPECT_EQ(row->_descLabel->color(), (eng::Rgb{121, 121, 121}));
    // The two labels share one grey but return to different colours.
    row->setLockGray(false);
    EXPECT_EQ(row->_nameLabel->color(), (eng::Rgb{99, 65, 33}));
    EXPECT_EQ(row->_descLabel->color(), (eng::Rgb{144, 111, 65}));
}

}  // namespace
