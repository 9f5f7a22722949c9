// The HTTP site of the real server: the server-list page and the patch
// files, fetched with the engine's own HTTP transfer.
#include <gtest/gtest.h>

#include "ServerFixture.h"
#include "engine/http/Transfer.h"
#include "support/ZipBuilder.h"

namespace devserver::test {
namespace {

// All requests of a test go through one transfer, whose body is replaced by each answer: check
// body() before the next get.
class Http : public ServerFixture {
protected:
    // The port comes from the running server, so startServer must have succeeded before the first
    // call.
    eng::TransferResult get(const std::string& path)
    {
        transfer.setUrl("http://127.0.0.1:" + std::to_string(server->httpPort()) + path);
        transfer.setConnectTimeout(5);
        return transfer.perform();
    }

    eng::Transfer transfer;
};

TEST_F(Http, ServerListPageNamesTheGameServer)
{
    ASSERT_TRUE(startServer());
    ASSERT_TRUE(get("/ip_zv_1.html").ok());
    // The game port is read from the live server, so the expected line holds whatever port it
    // listens on.
    EXPECT_EQ(transfer.body(), "1\n1 DevServer 127.0.0.1 " + std::to_string(server->gamePort()) + " 1\n");
}

TEST_F(Http, WithoutAPatchNoUpdateIsOffered)
{
    ASSERT_TRUE(startServer());
    ASSERT_TRUE(get("/patch/version_valerun").ok());
    EXPECT_EQ(transfer.body(), "-1\n");
    // ok() is false for a 404 too, so the status is checked as well to tell a missing package from
    // a failed connection.
    eng::TransferResult package = get("/patch/patch_valerun.zip");
    EXPECT_FALSE(package.ok());
    EXPECT_EQ(package.status, 404);
}

TEST_F(Http, PatchFolderIsServedAsItStandsAtEachRequest)
{
    DevServerConfig c = config();
    c.patchDir = dir.file("patch");
    dir.write("patch/version_valerun", "3\n");
    ASSERT_TRUE(startServer(c));
    ASSERT_TRUE(get("/patch/version_valerun").ok());
    EXPECT_EQ(transfer.body(), "3\n");
    // The version file is served even while its package is absent.
    EXPECT_EQ(get("/patch/patch_valerun.zip").status, 404);

    // A package dropped in while the server runs is served at once.
    const std::string zip =
        eng::test::ZipBuilder()
            .file("patch_version.plist",
                  "<?xml version=\"1.0\"?><plist version=\"1.0\"><dict><key>patch_version</key><string>3</string>"
                  "</dict></plist>")
            .bytes();
    dir.write("patch/patch_valerun.zip", zip);
    ASSERT_TRUE(get("/patch/patch_valerun.zip").ok());
    // Comparing whole strings covers zero bytes in the archive and its exact length.
    EXPECT_EQ(transfer.body(), zip);
}

TEST_F(Http, OtherPathsAreNotFound)
{
    DevServerConfig c = config();
    c.patchDir = dir.path();
    // The file does exist in the patch folder, so its 404 comes from the name asked for, not from
    // absence.
    dir.write("secret.txt", "x");
    ASSERT_TRUE(startServer(c));
    EXPECT_EQ(get("/patch/secret.txt").status, 404);
    EXPECT_EQ(get("/patch/../state.json").status, 404);
    EXPECT_EQ(get("/").status, 404);
}

}  // namespace
}  // namespace devserver::test
