/*
 * Requests the equipment and fragment lists from the server and holds the answers in two lists for
 * the equipment screens. Each answer refills its list, then posts a notification. The stored type
 * decides the route: for the star-up entry the equipment answer triggers the fragment request, and
 * the post waits for that second answer. The type is read when an answer arrives, so it must be
 * set before then.
 */
#include "models/PropModel.h"

#include <string>

#include "engine/core/Notifications.h"
#include "models/ModelPosts.h"
#include "models/ModelRegistry.h"
#include "models/Prop/EquipSplit.h"
#include "net/ObserveCommand.h"
#include "net/SocketClient.h"
#include "util/ReadList.h"
#include "util/RequestBody.h"

namespace {
PropModel* instance = nullptr;

/// Replaces `list` with the records of `object`'s list; a cut keeps the
/// records before it (readList logs it).
template <typename Record>
void replaceWith(eng::List& list, eng::Object* object, const char* what)
{
    list.clear();
    // A null or non-text object leaves the list empty, yet the callers still go on to post or
    // request.
    if (auto* body = dynamic_cast<eng::Text*>(object)) (void)readRecordList<Record>(*body, what, list);
}
}  // namespace

PropModel* PropModel::sharedPropModel()
{
    if (instance == nullptr) {
        instance = new PropModel();
        instance->init();
        ModelRegistry::shared().enlist("PropModel", ModelRegistry::Lifetime::Session, &PropModel::purgePropModel);
    }
    return instance;
}

void PropModel::purgePropModel()
{
    ModelRegistry::retire(instance);
}

bool PropModel::init()
{
    myEquipList_ = eng::List::create();
    myEquipSplitList_ = eng::List::create();
    observeCommand(this, kCmdEquipList, &PropModel::doEquipList);
    observeCommand(this, kCmdEquipSplitList, &PropModel::doEquipSplitList);
    return true;
}

PropModel::~PropModel()
{
    eng::Notifications::shared().forgetAll(this);
    // Clearing the pointer lets sharedPropModel() build a new object; the comparison keeps another
    // instance's destruction from dropping the current one.
    if (instance == this) instance = nullptr;
}

void PropModel::equipList() const
{
    std::string body = RequestBody::withPlayerId();
    SocketClient::shareSocketClient()->sendData(kCmdEquipList, body);
}

void PropModel::equipSplitList() const
{
    std::string body = RequestBody::withPlayerId();
    SocketClient::shareSocketClient()->sendData(kCmdEquipSplitList, body);
}

void PropModel::doEquipList(eng::Object* body)
{
    replaceWith<Equip>(*myEquipList_, body, "PropModel equipment");
    // The star-up screen needs the fragments as well: it opens on their answer.
    if (type_ == kTypeStarUp) {
        equipSplitList();
        return;
    }
    eng::Notifications::shared().post(kPostEquipList);
}

void PropModel::doEquipSplitList(eng::Object* body)
{
    replaceWith<EquipSplit>(*myEquipSplitList_, body, "PropModel fragments");
    // For star-up this is the post that doEquipList() held back.
    eng::Notifications::shared().post(type_ == kTypeStarUp ? kPostEquipList : kPostEquipSplitList);
}

void PropModel::cleanPropSplit()
{
    // In place: the fragment screens hold this same list.
    for (std::size_t i = myEquipSplitList_->size(); i-- > 0;) {
        if (myEquipSplitList_->at<EquipSplit>(i)->getCount() <= 0) myEquipSplitList_->removeAt(i);
    }
}
