#include "ServerScratch.h"
#include "store/Database.h"
#include "store/StoredNames.h"
#include "store/TableNames.h"

#include <QSqlQuery>
#include <QTest>

/// What only a server does: the faults of reaching it, and table names that keep their
/// letter case. Skipped without the tests' server (QS_TEST_DATABASE_URL).
class TstDatabaseServer final : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init();
    void settingIsParsed_data();
    void settingIsParsed();
    void refusedServerIsNamedAndNothingWritten_data();
    void refusedServerIsNamedAndNothingWritten();
    void userWithoutRightsIsRefusedBeforeWriting();
    void tableNamesKeepTheirCase();
    void nameTooLongForTheServerIsRefused();
};

void TstDatabaseServer::init()
{
    if (!ServerScratch::testServer() && QByteArray(QTest::currentTestFunction()) != "settingIsParsed")
        QSKIP("no test server: QS_TEST_DATABASE_URL is not set");
}

void TstDatabaseServer::settingIsParsed_data()
{
    QTest::addColumn<QString>("url");
    QTest::addColumn<QString>("shown"); // empty: refused
    QTest::addColumn<QString>("user");
    QTest::addColumn<QString>("password");
    QTest::newRow("host and name") << QStringLiteral("postgresql://teacher@school-server/qingsui")
                                   << QStringLiteral("school-server:5432/qingsui") << QStringLiteral("teacher") << QString();
    QTest::newRow("port and password") << QStringLiteral("postgres://t:s%40cret@10.0.0.5:6543/qs")
                                       << QStringLiteral("10.0.0.5:6543/qs") << QStringLiteral("t") << QStringLiteral("s@cret");
    QTest::newRow("no database") << QStringLiteral("postgresql://teacher@school-server/") << QString() << QString() << QString();
    QTest::newRow("no host") << QStringLiteral("postgresql:///qingsui") << QString() << QString() << QString();
    QTest::newRow("a file") << QStringLiteral("/home/teacher/Record.mdb") << QString() << QString() << QString();
    QTest::newRow("another engine") << QStringLiteral("mysql://teacher@school-server/qingsui") << QString() << QString()
                                    << QString();
}

void TstDatabaseServer::settingIsParsed()
{
    QFETCH(QString, url);
    QFETCH(QString, shown);
    QFETCH(QString, user);
    QFETCH(QString, password);
    QString error;
    const std::optional<DatabaseUrl> parsed = DatabaseUrl::parse(url, &error);
    QCOMPARE(parsed.has_value(), !shown.isEmpty());
    if (!parsed) {
        QVERIFY2(error.startsWith(QStringLiteral("数据库设置“%1”无法使用：").arg(url)), qPrintable(error));
        return;
    }
    QCOMPARE(parsed->shown(), shown);
    QCOMPARE(parsed->user, user);
    QCOMPARE(parsed->password, password);
    QVERIFY(!parsed->shown().contains(password.isEmpty() ? QStringLiteral("\x01") : password));
}

void TstDatabaseServer::refusedServerIsNamedAndNothingWritten_data()
{
    QTest::addColumn<QString>("fault");
    QTest::addColumn<QString>("cause");
    QTest::newRow("unreachable") << QStringLiteral("port") << QStringLiteral("连接不上服务器");
    QTest::newRow("wrong password") << QStringLiteral("password") << QStringLiteral("拒绝了用户“qs_test”的登录");
    QTest::newRow("no such database") << QStringLiteral("database") << QStringLiteral("服务器上没有数据库“qs_none”");
}

void TstDatabaseServer::refusedServerIsNamedAndNothingWritten()
{
    QFETCH(QString, fault);
    QFETCH(QString, cause);
    DatabaseUrl server = *ServerScratch::testServer();
    if (fault == QLatin1String("port"))
        server.port = 1;
    else if (fault == QLatin1String("password"))
        server.password = QStringLiteral("wrong");
    else
        server.name = QStringLiteral("qs_none");
    Database db(QStringLiteral("tst_server_refused"));
    const Result opened = db.openServer(server);
    QVERIFY(!opened.ok);
    QVERIFY2(opened.error.startsWith(QStringLiteral("无法连接数据库服务器“%1”：").arg(server.shown())), qPrintable(opened.error));
    QVERIFY2(opened.error.contains(cause), qPrintable(opened.error));
    QVERIFY(opened.error.contains(QStringLiteral("程序没有改动任何数据")));
    QVERIFY(!db.isOpen());
}

void TstDatabaseServer::userWithoutRightsIsRefusedBeforeWriting()
{
    ServerScratch scratch;
    QVERIFY2(scratch.isValid(), qPrintable(scratch.error()));
    const QString role = scratch.url().name + QStringLiteral("_r");
    QCOMPARE(scratch.administer(QStringLiteral("CREATE ROLE %1 LOGIN PASSWORD 'r'").arg(role)), QString());
    DatabaseUrl reader = scratch.url();
    reader.user = role;
    reader.password = QStringLiteral("r");
    {
        Database db(QStringLiteral("tst_server_reader"));
        const Result opened = db.openServer(reader);
        QVERIFY(!opened.ok);
        QVERIFY2(opened.error.startsWith(QStringLiteral("数据库服务器“%1”不允许用户“%2”建立数据表").arg(reader.shown(), role)),
            qPrintable(opened.error));
    }
    // The owner's tables exist; the reader may not change them.
    {
        Database owner(QStringLiteral("tst_server_owner"));
        QVERIFY(owner.openServer(scratch.url()));
        QCOMPARE(scratch.administer(QStringLiteral("GRANT CREATE ON SCHEMA public TO %1").arg(role)), QString());
        Database db(QStringLiteral("tst_server_reader"));
        const Result opened = db.openServer(reader);
        QVERIFY(!opened.ok);
        QVERIFY2(opened.error.contains(QStringLiteral("读写数据表")), qPrintable(opened.error));
        QCOMPARE(owner.tables().size(), 2);
    }
    QCOMPARE(scratch.administer(QStringLiteral("REVOKE CREATE ON SCHEMA public FROM %1; DROP ROLE %1").arg(role)), QString());
}

void TstDatabaseServer::tableNamesKeepTheirCase()
{
    ServerScratch scratch;
    QVERIFY2(scratch.isValid(), qPrintable(scratch.error()));
    Database db(QStringLiteral("tst_server_case"));
    QVERIFY(db.openServer(scratch.url()));
    QVERIFY(db.execute(Sql::createClassTable(QStringLiteral("ClassA"))));
    // The engine takes only the stored spelling; the login finds it from any other.
    QVERIFY(db.tableExists(QStringLiteral("ClassA")));
    QVERIFY(!db.tableExists(QStringLiteral("classa")));
    QCOMPARE(StoredNames::tableSpelling(db, QStringLiteral("CLASSA")), std::optional(QStringLiteral("ClassA")));
    QCOMPARE(StoredNames::tableSpelling(db, QStringLiteral("ClassA")), std::optional(QStringLiteral("ClassA")));
    QCOMPARE(StoredNames::tableSpelling(db, QStringLiteral("ClassB")), std::nullopt);
}

void TstDatabaseServer::nameTooLongForTheServerIsRefused()
{
    ServerScratch scratch;
    QVERIFY2(scratch.isValid(), qPrintable(scratch.error()));
    Database db(QStringLiteral("tst_server_long"));
    QVERIFY(db.openServer(scratch.url()));
    // 21 characters fit; the server would cut 22 short, and two such names could meet.
    const QString fits = QString(17, QChar(u'班')) + QStringLiteral("课堂提问");
    const QString cut = QString(18, QChar(u'班')) + QStringLiteral("课堂提问");
    QVERIFY(db.execute(Sql::createQuestioningTableFresh(fits)));
    const Result refused = db.execute(Sql::createQuestioningTableFresh(cut));
    QVERIFY(!refused.ok);
    QVERIFY2(refused.error.startsWith(QStringLiteral("名称“%1”太长").arg(cut)), qPrintable(refused.error));
    QVERIFY(!db.tableExists(cut.left(21)));
    QCOMPARE(db.tables().size(), 3);
}

QTEST_GUILESS_MAIN(TstDatabaseServer)
#include "TstDatabaseServer.moc"
