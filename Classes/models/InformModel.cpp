#include "models/InformModel.h"

#include "models/Inform.h"

namespace {
InformModel* sharedModel = nullptr;
}

InformModel* InformModel::sharedInformModel()
{
    if (sharedModel == nullptr) {
        sharedModel = new InformModel();
        sharedModel->init();
    }
    return sharedModel;
}

void InformModel::purgeInformModel()
{
    if (sharedModel != nullptr) {
        sharedModel->release();
    }
}

bool InformModel::init()
{
    informList_ = eng::List::create();
    return true;
}

InformModel::~InformModel()
{
    if (sharedModel == this) {
        sharedModel = nullptr;
    }
}

void InformModel::addInform(eng::Text* title, eng::Text* desc, int type)
{
    Inform* inform = Inform::create();
    if (title != nullptr) inform->setTitle(title);
    if (desc != nullptr) inform->setDesc(desc);
    inform->setType(type);
    informList_->push(inform);
}
