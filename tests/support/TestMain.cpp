// Entry point of every test program: the test thread is the main thread,
// the engine's log is kept in memory only (TK_LOG_ECHO=1 prints it too), and
// the writable path is a private temporary folder, so no test writes into
// the user's data folder.
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/core/Log.h"
#include "engine/core/MainThread.h"
#include "engine/files/Files.h"
#include "support/TempDir.h"

int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    eng::MainThread::adoptCurrentThread();
    const char* echo = std::getenv("TK_LOG_ECHO");
    eng::Log::shared().setEcho(echo != nullptr && echo[0] == '1');
    eng::test::TempDir writable;
    eng::Files::shared().setWritablePath(writable.path());
    return RUN_ALL_TESTS();
}
