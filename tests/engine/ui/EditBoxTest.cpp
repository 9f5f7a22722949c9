/*
 * Drives an edit box on a running scene through a test harness and checks what it shows, what it
 * keeps and what it tells its delegate. The fixture registers the frame picture first, then show()
 * builds the box, hooks up the recorder and starts the scene, so a test begins with a box on
 * stage. Text then arrives from code, through typeInto() or after a tap sent through the
 * dispatcher. The recorder notes each delegate call with its frame number, which lets the tests
 * check both the order of the calls and their timing.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/draw/NineSlice.h"
#include "engine/draw/SpriteFrames.h"
#include "engine/draw/TextLabel.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneRunner.h"
#include "engine/ui/EditBox.h"
#include "support/Harness.h"
#include "support/Png.h"
#include "support/SearchPaths.h"
#include "support/TableTest.h"
#include "support/TempDir.h"
#include "support/Widgets.h"

namespace {

using eng::EditBox;
using Calls = std::vector<std::string>;

/// A screen's edit-box delegate: every call, with the frame it came in.
struct Recorder : eng::Object, eng::EditBoxDelegate {
    // Must be set before the first delegate call, because at() reads the frame number through it
    // without a null check.
    eng::test::Harness* h = nullptr;
    Calls calls;
    std::string at() const { return "@" + std::to_string(h->frameIndex()); }
    void editingBegan(EditBox*) override { calls.push_back("began" + at()); }
    void textChanged(EditBox*, const std::string& text) override { calls.push_back("changed " + text + at()); }
    void editingEnded(EditBox*) override { calls.push_back("ended" + at()); }
    void returnPressed(EditBox*) override { calls.push_back("return" + at()); }
};

class EditBoxTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The picture goes into the temporary directory, which the `paths` member has already made
        // a search path, so it is found by its bare name. The box's frame is a 30 × 30 part of
        // this 64 × 64 picture, registered under the name show() asks for.
        dir.write("ui.png", eng::test::pngBytes(64, 64));
        eng::SpriteFrames::shared().add(eng::Frame::create("ui.png", eng::Rect(0, 0, 30, 30)), "shuzikuang.png");
        recorder.h = &h;
    }

    /// The name box of the create-player screen, centred at (160, 240) of a
    /// running scene.
    EditBox* show()
    {
        EditBox* box = EditBox::create(eng::Size(100, 20), eng::NineSlice::fromFrameName("shuzikuang.png"));
        box->setFontName("FZCuYuan-M03S.ttf");
        box->setFontSize(12);
        box->setFontColor({119, 82, 49});
        box->setHintColor({119, 82, 49});
        box->setHint("zhaoyun");
        box->setMaxLength(12);
        box->setInputMode(eng::EditInputMode::SingleLine);
        box->setReturnKey(eng::EditReturnKey::Done);
        box->setDelegate(&recorder);
        box->setPosition(160, 240);
        eng::Scene* scene = eng::Scene::create();
        scene->add(box);
        eng::SceneRunner::shared().start(scene);
        h.step();
        return box;
    }

    eng::test::Harness h;
    eng::test::TempDir dir;
    // Declared after `dir` because its initializer reads dir.path(), and members are built in the
    // order they are declared.
    eng::test::ScopedSearchPaths paths{{dir.path()}};
    Recorder recorder;
};

TEST_F(EditBoxTest, IsAFrameWithALabelShowingTheTextOrTheHint)
{
    EditBox* box = show();
    EXPECT_EQ(box->contentSize(), eng::Size(100, 20));
    ASSERT_NE(box->background(), nullptr);
    EXPECT_EQ(box->background()->preferredSize(), eng::Size(100, 20));
    // The position is the box's centre: 160 − 100/2 = 110 and 240 − 20/2 = 230.
    EXPECT_EQ(box->rectInParent(), eng::Rect(110, 230, 100, 20));
    EXPECT_EQ(box->label()->text(), "zhaoyun");
    EXPECT_EQ(box->label()->fontName(), "FZCuYuan-M03S.ttf");
    box->setText("guanyu");
    EXPECT_EQ(box->text(), "guanyu");
    EXPECT_EQ(box->label()->text(), "guanyu");
    box->setText("");
    EXPECT_EQ(box->label()->text(), "zhaoyun");
    // setText() from code changes the label but tells the delegate nothing; only edits by the
    // player are reported.
    EXPECT_TRUE(recorder.calls.empty());
    EXPECT_EQ(EditBox::create(eng::Size(10, 10), nullptr)->background(), nullptr);
}

TEST_F(EditBoxTest, TypingCallsTheDelegateInOrderWithinOneFrame)
{
    EditBox* box = show();
    // Taken after show(), which steps a frame itself. typeInto() is not followed by a step, so all
    // four calls must carry this same number.
    const std::string f = "@" + std::to_string(h.frameIndex());
    eng::test::typeInto(box, "liubei");
    EXPECT_EQ(recorder.calls, (Calls{"began" + f, "changed liubei" + f, "ended" + f, "return" + f}));
    EXPECT_EQ(box->text(), "liubei");
    EXPECT_FALSE(box->isEditing());
}

TEST_F(EditBoxTest, ADelegateThatIsGoneIsNotCalled)
{
    EditBox* box = show();
    auto* screen = new Recorder();
    screen->h = &h;
    box->setDelegate(screen);
    // Gives up the only reference the test holds. The box does not keep its delegate alive, so
    // delegate() turns null here and `screen` must not be used afterwards. The typing below still
    // has to change the text and finish the edit.
    screen->release();
    EXPECT_EQ(box->delegate(), nullptr);
    eng::test::typeInto(box, "liubei");
    EXPECT_EQ(box->text(), "liubei");
    EXPECT_FALSE(box->isEditing());
    EXPECT_TRUE(recorder.calls.empty());
}

/// (name, maximum length, typed text, text kept)
struct LengthRow {
    std::string name;
    int max;
    std::string typed;
    std::string kept;
};

// Combines the fixture with the row parameter, so each row gets a fresh box and recorder.
class EditBoxLengthTest : public EditBoxTest, public ::testing::WithParamInterface<LengthRow> {};

TEST_P(EditBoxLengthTest, CutsTypedTextToTheMaximumInCharacters)
{
    EditBox* box = show();
    box->setMaxLength(GetParam().max);
    eng::test::typeInto(box, GetParam().typed);
    EXPECT_EQ(box->text(), GetParam().kept);
    ASSERT_EQ(recorder.calls.size(), 4u);
    // Compares only the part before the "@frame" suffix. "changed " is 8 bytes and kept.size()
    // counts bytes too, so the chineseCut row compares 8 + 9 = 17 bytes. Text left over after the
    // cut would slip past this prefix check, which is why text() is compared in full above.
    EXPECT_EQ(recorder.calls[1].substr(0, 8 + GetParam().kept.size()), "changed " + GetParam().kept);
}

// The limit counts characters, not bytes. In chineseCut four characters of three bytes are typed
// and a limit of 3 keeps 9 of the 12 bytes; in mixed, "ab" plus one such character makes 3
// characters in 5 bytes. A limit of 0 means no limit. The empty row still expects all four
// delegate calls.
INSTANTIATE_TEST_SUITE_P(
    Texts, EditBoxLengthTest,
    ::testing::Values(LengthRow{"asciiCut", 12, "abcdefghijklmnop", "abcdefghijkl"},
                      LengthRow{"exactLength", 12, "abcdefghijkl", "abcdefghijkl"},
                      LengthRow{"chineseCut", 3, "\xE4\xB8\x89\xE5\x9B\xBD\xE5\xBF\x97\xE6\xBC\x94",
                                "\xE4\xB8\x89\xE5\x9B\xBD\xE5\xBF\x97"},
                      LengthRow{"mixed", 3, "ab\xE4\xB8\x89\xE5\x9B\xBD", "ab\xE4\xB8\x89"},
                      LengthRow{"fourByteCharacters", 2, "\xF0\x9F\x90\x89\xF0\x9F\x90\x8E\xF0\x9F\x90\x85",
                                "\xF0\x9F\x90\x89\xF0\x9F\x90\x8E"},
                      LengthRow{"thirtyOfThirtyOne", 30, std::string(31, 'x'), std::string(30, 'x')},
                      LengthRow{"noLimit", 0, std::string(100, 'y'), std::string(100, 'y')},
                      LengthRow{"empty", 12, "", ""}),
    eng::test::RowName());

TEST_F(EditBoxTest, ATapInsideOpensTheKeyboardThroughTheDispatcher)
{
    EditBox* box = show();
    h.step(h.tap(100, 240));  // outside: the box spans x 110–210
    EXPECT_FALSE(box->isEditing());
    // The parent is the scene itself, so hiding it hides the box without touching the box's own
    // flag. A hidden ancestor must be enough to keep the tap from opening the keyboard.
    box->parent()->setVisible(false);
    h.step(h.tap(160, 240));
    EXPECT_FALSE(box->isEditing());
    box->parent()->setVisible(true);
    h.step(h.tap(160, 240));
    EXPECT_TRUE(box->isEditing());
    h.step(h.tap(200, 245));  // already open: no second began
    ASSERT_EQ(recorder.calls.size(), 1u);
    EXPECT_EQ(recorder.calls[0].substr(0, 5), "began");

    // One call is already logged, so a total of 4 means typeInto() added only changed, ended and
    // return, and did not begin a second edit.
    eng::test::typeInto(box, "caocao");  // the edit under way goes on
    EXPECT_EQ(recorder.calls.size(), 4u);
    EXPECT_EQ(box->text(), "caocao");
}

TEST_F(EditBoxTest, OneKeyboardAtATime)
{
    EditBox* first = show();
    Recorder other;
    other.h = &h;
    EditBox* second = EditBox::create(eng::Size(100, 20), nullptr);
    second->setDelegate(&other);
    first->parent()->add(second);
    first->openKeyboard();
    // Opening the second box closes the first one's edit, which its delegate hears as "ended" with
    // no "return", since nobody pressed the key. That makes two calls for the first box and a
    // single "began" for the second.
    second->openKeyboard();
    EXPECT_FALSE(first->isEditing());
    EXPECT_TRUE(second->isEditing());
    ASSERT_EQ(recorder.calls.size(), 2u);
    EXPECT_EQ(recorder.calls[1].substr(0, 5), "ended");
    EXPECT_EQ(other.calls.size(), 1u);
    second->detach();  // leaving the stage drops the edit quietly
    EXPECT_FALSE(second->isEditing());
    EXPECT_EQ(other.calls.size(), 1u);
}

}  // namespace
