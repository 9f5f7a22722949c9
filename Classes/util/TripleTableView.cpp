#include "util/TripleTableView.h"

#include "View/BaseLayer.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/Sequence.h"
#include "engine/actions/Wait.h"

void TripleTableView::loadLayerWithAction()
{
    run(eng::Sequence::create(
        {eng::Wait::create(kMoveSeconds), eng::CallFunc::create(this, &TripleTableView::loadDone)}));
}

void TripleTableView::releaseLayerWithAction()
{
    setTouchEnabled(false);
}

void TripleTableView::loadDone()
{
    setTouchEnabled(true);
    if (auto* screen = dynamic_cast<BaseLayer*>(parent())) screen->moveDone();
}
