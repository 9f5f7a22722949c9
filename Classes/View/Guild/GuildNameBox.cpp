/*
 * Builds one text field with a fixed look, hint and length limit, leaving only the width and the
 * delegate to the caller.
 */
#include "View/Guild/GuildNameBox.h"

#include "engine/draw/NineSlice.h"
#include "models/ConfigDataModel.h"
#include "util/GameConstants.h"

namespace {
constexpr float kHeight = 24;
constexpr float kFontSize = 12;
constexpr eng::Rgb kBlack{0, 0, 0};
}  // namespace

eng::EditBox* GuildNameBox::create(float width, eng::EditBoxDelegate* delegate)
{
    // A nine-slice frame stretches to the width asked for without distorting its corners.
    eng::EditBox* box =
        eng::EditBox::create(eng::Size(width, kHeight), eng::NineSlice::fromFrameName("shuzikuang.png"));
    box->setFontName(kFontName);
    box->setFontSize(kFontSize);
    box->setFontColor(kBlack);
    box->setHintColor(kBlack);
    box->setHint(ConfigDataModel::shareConfigDataModel()->getText(kEditBoxInfo2));
    box->setMaxLength(kMaxLength);
    box->setReturnKey(eng::EditReturnKey::Done);
    box->setDelegate(delegate);
    return box;
}
