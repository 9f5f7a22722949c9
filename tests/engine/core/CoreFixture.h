#pragma once
#include <gtest/gtest.h>

#include "engine/core/AutoreleasePool.h"
#include "engine/core/Clock.h"
#include "engine/core/MainThread.h"
#include "engine/core/Notifications.h"
#include "engine/core/Scheduler.h"

/// Fresh clock, scheduler and notification centre per test; frames are the
/// core part of a frame (main-thread queue, scheduler, autorelease drain).
class CoreFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        eng::MainThread::adoptCurrentThread();
        eng::Clock::shared().reset();
        eng::Scheduler::shared().reset();
        eng::Notifications::shared().reset();
    }
    void TearDown() override
    {
        eng::Scheduler::shared().reset();
        eng::Notifications::shared().reset();
        eng::AutoreleasePool::shared().drain();
    }
    void step(int frames = 1)
    {
        for (int i = 0; i < frames; ++i) {
            std::int64_t dt = eng::Clock::shared().beginFrame();
            eng::MainThread::drain();
            eng::Scheduler::shared().tick(dt);
            eng::AutoreleasePool::shared().drain();
        }
    }
};
