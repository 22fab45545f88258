/*
 * Tests the issuing and checking of codes directly on an AccountStore, without HTTP. init runs
 * before each test and each data row and builds a new database and store, so no code or count of
 * tries carries over. A typical test issues a code, perhaps moves the clock or spends some tries,
 * then looks at what consumeCode answers: Accepted, Wrong, or Missing when no usable code is left.
 */
#include "account_store.h"
#include "schema.h"
#include "secrets.h"

#include <QTemporaryDir>
#include <QTest>

using namespace quorvel::backend;

// The e-mailed codes: ten minutes, one use, a few tries. Time comes from a
// clock the test moves, so nothing sleeps.
class OneTimeCodesTest : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    std::unique_ptr<Database> m_db;
    // Built on *m_db, so it is declared after it and destroyed before it.
    std::unique_ptr<AccountStore> m_store;
    // The store's clock reads this through a lambda, so adding to it moves time for codes already
    // issued. It is not set back between tests, which does no harm because they depend on elapsed
    // time alone.
    std::int64_t m_now = 1'700'000'000;

    // Gives a wrong guess in the right form, six digits, so it fails on its value and not on its
    // shape.
    static std::string otherThan(const std::string &code)
    {
        return code == "000000" ? "000001" : "000000";
    }

private slots:
    void initTestCase() { QVERIFY(initSecrets()); }

    void init()
    {
        // The old store goes before the database it was built on is replaced.
        m_store.reset();
        // The row tag and the function name make a separate file for each run, such as "at
        // oncelifetime.sqlite3". Tests without rows have no tag and use the function name alone.
        m_db =
            std::make_unique<Database>(m_dir
                                           .filePath(QString::fromLatin1(QTest::currentDataTag()) +
                                                     QTest::currentTestFunction() + ".sqlite3")
                                           .toStdString());
        const auto guard = m_db->lock();
        createSchema(*m_db);
        m_store = std::make_unique<AccountStore>(*m_db, [this] { return m_now; });
    }

    void codeIsSixDigits()
    {
        const std::string code = m_store->issueCode("a@example.com");
        // Leading zeros must be kept: 42 has to come out as "000042".
        QCOMPARE(code.size(), std::size_t(6));
        QVERIFY(code.find_first_not_of("0123456789") == std::string::npos);
    }

    void lifetime_data()
    {
        QTest::addColumn<int>("elapsed");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("at once") << 0 << true;
        QTest::newRow("one second before ten minutes") << 599 << true;
        // The limit is exclusive: 599 seconds after issue the code still works, at 600 it does
        // not.
        QTest::newRow("at ten minutes") << 600 << false;
        QTest::newRow("an hour later") << 3600 << false;
    }
    void lifetime()
    {
        QFETCH(int, elapsed);
        QFETCH(bool, accepted);
        const std::string code = m_store->issueCode("a@example.com");
        m_now += elapsed;
        QCOMPARE(m_store->consumeCode("a@example.com", code) == CodeCheck::Accepted, accepted);
    }

    void singleUse()
    {
        const std::string code = m_store->issueCode("a@example.com");
        // The address differs in case from the one the code was issued for, and must still match.
        QCOMPARE(m_store->consumeCode("A@Example.com", code), CodeCheck::Accepted);
        QCOMPARE(m_store->consumeCode("a@example.com", code), CodeCheck::Missing);
    }

    void triesRunOut()
    {
        const std::string code = m_store->issueCode("a@example.com");
        for (int i = 0; i < AccountStore::codeTries; ++i)
            QCOMPARE(m_store->consumeCode("a@example.com", otherThan(code)), CodeCheck::Wrong);
        // Even the right code is refused once the tries are spent, and the answer is Missing
        // rather than Wrong.
        QCOMPARE(m_store->consumeCode("a@example.com", code), CodeCheck::Missing);
    }

    void triesLeftStillAccept()
    {
        const std::string code = m_store->issueCode("a@example.com");
        // One try fewer than allowed, which leaves exactly one for the right code.
        for (int i = 0; i < AccountStore::codeTries - 1; ++i)
            QCOMPARE(m_store->consumeCode("a@example.com", otherThan(code)), CodeCheck::Wrong);
        QCOMPARE(m_store->consumeCode("a@example.com", code), CodeCheck::Accepted);
    }

    void newCodeReplacesOld()
    {
        const std::string first = m_store->issueCode("a@example.com");
        std::string second = m_store->issueCode("a@example.com");
        // Two codes can be equal by chance, and then the first would be accepted below, so it
        // draws again until they differ.
        while (second == first)
            second = m_store->issueCode("a@example.com");
        // Wrong, not Missing: the address still has a live code, the second one. This failed try
        // must not use that one up.
        QCOMPARE(m_store->consumeCode("a@example.com", first), CodeCheck::Wrong);
        QCOMPARE(m_store->consumeCode("a@example.com", second), CodeCheck::Accepted);
    }

    void codeBelongsToItsAddress()
    {
        const std::string code = m_store->issueCode("a@example.com");
        // Trying the code under another address must neither work nor spend it for its owner.
        QCOMPARE(m_store->consumeCode("b@example.com", code), CodeCheck::Missing);
        QCOMPARE(m_store->consumeCode("a@example.com", code), CodeCheck::Accepted);
    }

    void codeIsNotStoredInClear()
    {
        const std::string code = m_store->issueCode("a@example.com");
        const auto guard = m_db->lock();
        // In SQLite a blob never equals a text value, so the cast also finds the code's characters
        // stored as a blob. Both uses of ?1 share the single bind.
        auto query = m_db->prepare(
            "SELECT count(*) FROM codes WHERE digest = ?1 OR CAST(digest AS TEXT) = ?1");
        query.bind(1, code);
        // count(*) gives one row even when nothing matches, so a failed step means that the query
        // itself went wrong.
        QVERIFY(query.step());
        QCOMPARE(query.integer(0), 0);
    }
};

QTEST_GUILESS_MAIN(OneTimeCodesTest)
#include "tst_one_time_codes.moc"
