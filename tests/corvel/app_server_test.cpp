#include "app_fixture.h"
#include "server/test_server.h"

#include <gtest/gtest.h>

using namespace corvel;
using namespace corvel_testing;

TEST(CorvelServerStartup, AServerAddressOpensTheRegistryOnTheServer) {
    AppFixture f;
    TestServer& server = TestServer::instance();
    const QString address = server.newDatabase();
    ASSERT_FALSE(address.isEmpty()) << server.problem().toStdString();
    QString error;
    ASSERT_TRUE(createServerRegistry(
        {address, kDbPassword, kAdmin, kAdminPassword, QStringLiteral("2026"), QStringLiteral("服务器单位")},
        error))
        << error.toStdString();
    f.netSetting(QStringLiteral("Address"), address);
    f.netSetting(QStringLiteral("AddressFile"), QStringLiteral("/srv/edocs"));
    MainWindow w(f.context);
    ASSERT_TRUE(w.start());
    EXPECT_TRUE(f.prompter.messages().empty());
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Corvel2020普及版（局域网运行）"));
    EXPECT_TRUE(w.state().networkMode);
    EXPECT_TRUE(f.db.isServer());
    EXPECT_EQ(w.state().unitName, QStringLiteral("服务器单位"));
}

TEST(CorvelServerStartup, AnUnreachableServerFallsBackToTheLocalFileNamingTheServer) {
    AppFixture f;
    const QString address =
        QStringLiteral("postgresql://corvel:s3cret@/registry?host=") + f.file(QStringLiteral("no-server"));
    f.netSetting(QStringLiteral("Address"), address);
    MainWindow w(f.context);
    ASSERT_TRUE(w.start());
    ASSERT_EQ(f.prompter.messages().size(), 1u);
    EXPECT_EQ(f.prompter.messages()[0].text,
              QStringLiteral(
                  "对不起，设置路径和数据库没有找到，将选择本地默认的数据库登录。现在以单机模式进入应用程序。"
                  "\n无法连接数据库服务器：postgresql://corvel@/registry?host=") +
                  f.file(QStringLiteral("no-server")));
    EXPECT_EQ(f.prompter.messages()[0].title, QStringLiteral("信息："));
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Corvel2020普及版（单机运行）"));
    EXPECT_FALSE(f.db.isServer());
    EXPECT_EQ(f.db.path(), f.file(QStringLiteral("swdata.mdb")));
}
