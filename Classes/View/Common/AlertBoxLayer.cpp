/*
 * Turns a message key into the box's stored text, reading null as an empty key.
 */
#include "View/Common/AlertBoxLayer.h"

#include "models/ConfigDataModel.h"

void AlertBoxLayer::showInfo(const char* text)
{
    info_ = ConfigDataModel::shareConfigDataModel()->getAlertInfo(text != nullptr ? text : "");
}
