#include "engine/scene/Scene.h"

#include "engine/scene/SceneRunner.h"

namespace eng {

bool Scene::init()
{
    if (!Node::init()) return false;
    setIgnoreAnchorForPosition(true);
    setContentSize(SceneRunner::shared().windowSize());
    return true;
}

// Reported where the base part runs: first on the way in, last on the way out.

void Scene::onEnter()
{
    Node::onEnter();
    SceneRunner::shared().noteSceneEvent(*this, SceneEvent::Enter);
}

void Scene::onEnterFinished()
{
    Node::onEnterFinished();
    SceneRunner::shared().noteSceneEvent(*this, SceneEvent::EnterFinished);
}

void Scene::onExitStart()
{
    SceneRunner::shared().noteSceneEvent(*this, SceneEvent::ExitStart);
    Node::onExitStart();
}

void Scene::onExit()
{
    SceneRunner::shared().noteSceneEvent(*this, SceneEvent::Exit);
    Node::onExit();
}

void Scene::cleanup()
{
    SceneRunner::shared().noteSceneEvent(*this, SceneEvent::Cleanup);
    Node::cleanup();
}

}  // namespace eng
