/*
 * Builds the edit boxes of the team screens in two steps: shapeOf picks size, hint and keyboard
 * for the use, and create applies them along with the settings that are the same for each field. A
 * new use needs its enum value and its own case in shapeOf.
 */
#include "View/FiveMonster/FiveTeamBox.h"

#include "engine/draw/NineSlice.h"
#include "util/GameConstants.h"
#include "util/ScreenText.h"

namespace {

constexpr float kFontSize = 12;
constexpr eng::Rgb kBlack{0, 0, 0};

struct Shape {
    eng::Size size;
    const char* hintKey;
    eng::EditInputMode keyboard;
};

Shape shapeOf(FiveTeamBox::Use use)
{
    switch (use) {
        case FiveTeamBox::Use::TeamName:
            return {eng::Size(220, 24), kEditBoxInfo10, eng::EditInputMode::Any};
        case FiveTeamBox::Use::NewKey:
            return {eng::Size(120, 20), kEditBoxInfo11, eng::EditInputMode::PhoneNumber};
        case FiveTeamBox::Use::TeamId:
            return {eng::Size(160, 24), kEditBoxInfo12, eng::EditInputMode::Any};
        case FiveTeamBox::Use::JoinKey:
            // Leaves the switch for the return below it, which also serves as the fallback for a
            // value without a case. A new use that is forgotten here would thus look like the join
            // key field.
            break;
    }
    return {eng::Size(160, 24), kEditBoxInfo7, eng::EditInputMode::Any};
}

}  // namespace

eng::EditBox* FiveTeamBox::create(Use use, eng::EditBoxDelegate* delegate)
{
    const Shape shape = shapeOf(use);
    eng::EditBox* box = eng::EditBox::create(shape.size, eng::NineSlice::fromFrameName("shuzikuang.png"));
    box->setFontName(kFontName);
    box->setFontSize(kFontSize);
    box->setFontColor(kBlack);
    box->setHintColor(kBlack);
    box->setHint(ScreenText::text(shape.hintKey));
    box->setMaxLength(kMaxLength);
    box->setInputMode(shape.keyboard);
    box->setReturnKey(eng::EditReturnKey::Done);
    box->setDelegate(delegate);
    return box;
}
