/*
 * Reads a prop from a message body in one of two layouts, owned or offer, and links it to its
 * config row by id. The id has to be read before initPropData(), which looks the row up with it.
 */
#include "models/Nanban/PropsInfo.h"

#include "models/ConfigDataModel.h"
#include "util/RecordFields.h"

bool PropsInfo::init()
{
    propsName_ = eng::Text::create();
    propsDes_ = eng::Text::create();
    image_ = eng::Text::create();
    return true;
}

bool PropsInfo::initOwnedWithData(eng::Text* body)
{
    // The order of the && chain is the wire order. The first failed read stops it, leaving earlier
    // fields already changed.
    return body != nullptr && RecordFields::i32(*body, propsId_) && RecordFields::text(*body, propsName_) &&
           RecordFields::i32(*body, currentPropsNum_);
}

bool PropsInfo::initOfferWithData(eng::Text* body)
{
    return body != nullptr && RecordFields::i32(*body, propsId_) && RecordFields::text(*body, propsName_) &&
           RecordFields::i32(*body, type_) && RecordFields::text(*body, image_) &&
           RecordFields::i32(*body, haveBuyPropsNum_) && RecordFields::i32(*body, limitNum_) &&
           RecordFields::text(*body, propsDes_) && RecordFields::i32(*body, price_);
}

bool PropsInfo::initPropData()
{
    if (NanbanPropData* row = ConfigDataModel::shareConfigDataModel()->getNanbanPropData(propsId_)) {
        nanbanPropData_ = row;
    }
    return true;
}
