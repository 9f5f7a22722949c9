// Where the title scene and the patch screen fetch from: the host, and the
// addresses a server laid out differently gives each file.
#include <gtest/gtest.h>

#include "util/GameConstants.h"
#include "util/UpdateServer.h"

namespace {

class UpdateServerTest : public ::testing::Test {
protected:
    void TearDown() override
    {
        for (const char* path : {kServerListPath, kVersionFilePath, kPatchPackagePath})
            UpdateServer::setAddress(path, "");
        UpdateServer::setHost(UpdateServer::kDefaultHost);
    }
};

TEST_F(UpdateServerTest, EveryPathLiesOnTheHostUntilGivenItsOwnAddress)
{
    EXPECT_EQ(UpdateServer::address(kServerListPath), std::string(UpdateServer::kDefaultHost) + kServerListPath);
    UpdateServer::setHost("http://127.0.0.1:8080");
    EXPECT_EQ(UpdateServer::host(), "http://127.0.0.1:8080/");
    EXPECT_EQ(UpdateServer::address(kVersionFilePath), "http://127.0.0.1:8080/patch/version_valerun");

    UpdateServer::setAddress(kPatchPackagePath, "https://cdn.example.org/p/latest.zip");
    EXPECT_EQ(UpdateServer::address(kPatchPackagePath), "https://cdn.example.org/p/latest.zip");
    EXPECT_EQ(UpdateServer::address(kVersionFilePath), "http://127.0.0.1:8080/patch/version_valerun");
    // The own address holds whatever the host becomes.
    UpdateServer::setHost("http://10.0.0.2/");
    EXPECT_EQ(UpdateServer::address(kPatchPackagePath), "https://cdn.example.org/p/latest.zip");

    UpdateServer::setAddress(kPatchPackagePath, "");
    EXPECT_EQ(UpdateServer::address(kPatchPackagePath), "http://10.0.0.2/patch/patch_valerun.zip");
}

}  // namespace
