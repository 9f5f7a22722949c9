#include "models/MainGameModel.h"

MainGameModel* MainGameModel::sharedMainGameModel()
{
    static MainGameModel* model = [] {
        auto* created = new MainGameModel();
        created->init();
        return created;
    }();
    return model;
}
