/*
 * Starts the main window against a registry on a test database server and checks three outcomes. A
 * reachable server opens its registry in network mode. An unreachable one falls back to the local
 * file, with a message that names the address without its password. A server whose connection
 * limit is used up ends start-up with a warning instead of falling back. makeServerRegistry asks
 * the shared TestServer for a new database and builds a registry in it, and the two server tests
 * use the address it returns.
 */
#include "app_fixture.h"
#include "server/test_server.h"
#include "support/log_capture.h"

#include <gtest/gtest.h>

using namespace corvel;
using namespace corvel_testing;

namespace {

// A new registry on the test server, at the address given back.
void makeServerRegistry(QString& address) {
    TestServer& server = TestServer::instance();
    address = server.newDatabase();
    // An empty address means the server gave none; problem() is streamed after it so the failure
    // says why.
    ASSERT_FALSE(address.isEmpty()) << server.problem().toStdString();
    QString error;
    // The unit name given here is what the first test reads back from the window state, which
    // shows that the server's registry was the one opened.
    ASSERT_TRUE(createServerRegistry(
        {address, kDbPassword, kAdmin, kAdminPassword, QStringLiteral("2026"), QStringLiteral("服务器单位")},
        error))
        << error.toStdString();
}

} // namespace

TEST(CorvelServerStartup, AServerAddressOpensTheRegistryOnTheServer) {
    AppFixture f;
    QString address;
    // An ASSERT inside the helper only returns from the helper, so this wrapper is what stops the
    // test when the registry could not be made.
    ASSERT_NO_FATAL_FAILURE(makeServerRegistry(address));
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
    // host= names a socket directory inside the fixture's folder where no server listens, so the
    // connection must fail.
    const QString address =
        QStringLiteral("postgresql://corvel:s3cret@/registry?host=") + f.file(QStringLiteral("no-server"));
    f.netSetting(QStringLiteral("Address"), address);
    MainWindow w(f.context);
    ASSERT_TRUE(w.start());
    ASSERT_EQ(f.prompter.messages().size(), 1u);
    // The expected text has ":s3cret" removed from the address, so the password never reaches the
    // user.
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

// All of the server's connections for this clerk are in use: start-up says so, asks for no password, does
// not put the local file in the registry's place, and shows and logs the address without its password.
TEST(CorvelServerStartup, AServerWithoutAFreeConnectionIsReportedAsSuchNeverAsAPassword) {
    AppFixture f;
    QString address;
    ASSERT_NO_FATAL_FAILURE(makeServerRegistry(address));
    const QString clerk =
        QStringLiteral("clerk_") + address.section(QLatin1Char('/'), 3).section(QLatin1Char('?'), 0, 0);
    RegistryDb admin;
    ASSERT_TRUE(admin.open(address, kDbPassword));
    // With a limit of 1, a single open session by this role uses up every connection the role may
    // have.
    ASSERT_TRUE(admin.execute(QStringLiteral("create role %1 login connection limit 1").arg(clerk)));
    QString clerkAddress = address;
    clerkAddress.replace(QStringLiteral("postgres@"), clerk + QStringLiteral(":pa?ss@"));
    // QString::replace changes its object, so the copy keeps clerkAddress intact; shown is the
    // same address with ":pa?ss" removed.
    const QString shown = QString(clerkAddress).replace(QStringLiteral(":pa?ss@"), QStringLiteral("@"));
    RegistryDb first;
    // The password travels inside the address, so none is passed separately; this connection stays
    // open until the test ends so that the window's own attempt hits the limit.
    ASSERT_TRUE(first.open(clerkAddress, QString())) << first.lastMessage().toStdString();

    RegistryDb second;
    // Confirms the limit is in force before the window tries, so a failure below is not caused by
    // a missing limit.
    EXPECT_FALSE(second.open(clerkAddress, QString()));
    EXPECT_EQ(second.lastError(), DbError::NoFreeConnection) << second.lastMessage().toStdString();

    f.netSetting(QStringLiteral("Address"), clerkAddress);
    // Capture begins before the window is made so that the start-up warnings are recorded.
    testing_support::LogCapture log("corvel.db");
    MainWindow w(f.context);
    EXPECT_FALSE(w.start());
    // calls() records every prompter interaction, so exactly one means the warning alone and no
    // password dialog.
    ASSERT_EQ(f.prompter.calls().size(), 1u) << "no password asked";
    EXPECT_EQ(f.prompter.messages()[0].text,
              QStringLiteral("数据库服务器“%1”没有空闲的连接（已达到服务器允许的连接数）。"
                             "请稍后再启动程序，或请管理员提高服务器的连接数上限。")
                  .arg(shown));
    EXPECT_EQ(f.prompter.messages()[0].icon, common::MessageIcon::Warning);
    EXPECT_FALSE(f.db.isOpen());
    EXPECT_EQ(f.control.exits, std::vector<int>{1});
    ASSERT_FALSE(log.warnings().isEmpty());
    EXPECT_TRUE(log.warnings().join(QLatin1Char('\n')).contains(QStringLiteral("too many connections")));
    EXPECT_FALSE(log.warnings().join(QLatin1Char('\n')).contains(QStringLiteral("pa?ss")));
}
