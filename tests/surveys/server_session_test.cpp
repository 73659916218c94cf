// A server library's connections: passwords never shown, encrypted unless asked otherwise,
// upgrades that grant what they make, a writers' lock a reader cannot take and that no stalled
// network or stop keeps, and a wait that says for whom.
#include "surveys/library_engines.h"
#include "surveys/relay.h"
#include "library/library_location.h"
#include "library/sql.h"
#include "library/store.h"

#include <gtest/gtest.h>

#include <thread>

using namespace tarvelon;
using namespace tarvelon::surveys;
using tarvelon::test::LibraryEngine;
using tarvelon::test::onServer;
using tarvelon::test::testServer;
using tarvelon::test::TestLibrary;
using namespace std::chrono_literals;

namespace {

Survey surveyOf(const std::string& readout)
{
    Survey s;
    s.client = "C";
    s.site = "S";
    s.tube = "T";
    s.readout = readout;
    s.date = "12/03/24";
    s.step = 0.5;
    s.rows = {{5, {1, 2}}, {10, {3, 4}}};
    return s;
}

int serverPort()
{
    const std::string server = testServer();
    return std::stoi(server.substr(server.rfind(':') + 1));
}

std::string adminName()
{
    return testServer().substr(13, testServer().find('@') - 13);
}

// The password file names the test server's own port; through a relay the password is given.
std::string uriFor(const std::string& user, const std::string& database, int port, const std::string& options = "")
{
    const std::string password = port == serverPort() ? "" : ":" + tarvelon::test::testServerPassword();
    return "postgresql://" + user + password + "@127.0.0.1:" + std::to_string(port) + "/" + database + options;
}

std::string textOf(sql::Database& db, const std::string& query)
{
    sql::Statement q(db, query);
    return q.step() ? q.text(0) : "(" + db.error() + ")";
}

class ServerSession : public tarvelon::test::OnServerWithPeople {
protected:
    void SetUp() override
    {
        OnServerWithPeople::SetUp();
        if (IsSkipped())
            return;
        SurveyStore owner;
        ASSERT_TRUE(owner.open(location())) << owner.error();
        ASSERT_TRUE(owner.initServerRoles()) << owner.error();
    }
    void TearDown() override
    {
        sql::setSessionLimits({});
        sql::resumeAfterStop();
        setConnectionNotice(nullptr);
    }
};

} // namespace

// One way hides a password, whatever form the connection takes.
TEST(ConnectionPassword, IsHiddenInEveryFormOfConnection)
{
    const struct {
        std::string location, shown;
        std::string secret; // what must never be seen again
    } cases[] = {
        {"host=db.firm password = SECRET dbname=tarvelon", "host=db.firm dbname=tarvelon", "SECRET"},
        {"host=db.firm password='top secret' user=ann", "host=db.firm user=ann", "secret"},
        {"host=db.firm password='it\\'s' user=ann", "host=db.firm user=ann", "it's"},
        {"host=db.firm password=a\\ b user=ann", "host=db.firm user=ann", "a\\ b"},
        {"dbname='postgresql://ann:s3cret@db.firm/x' sslmode=disable", "dbname='postgresql://ann@db.firm/x' sslmode=disable",
         "s3cret"},
        {"postgresql://ann:p%40ss@db.firm/tarvelon", "postgresql://ann@db.firm/tarvelon", "p%40ss"},
        {"postgresql://db.firm/tarvelon?pass%77ord=SECRET&sslmode=require", "postgresql://db.firm/tarvelon?sslmode=require",
         "SECRET"},
        {"postgresql://db.firm/tarvelon?password=top%20secret", "postgresql://db.firm/tarvelon", "top%20secret"},
        {"[office]\nhost=db.firm\npassword = top secret\nuser=ann\n", "[office]\nhost=db.firm\nuser=ann\n", "secret"},
        {"service=office", "service=office", ""},
        {"/home/ann/password=x/surveys.sqlite", "/home/ann/password=x/surveys.sqlite", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.location);
        bool removed = false;
        EXPECT_EQ(withoutPassword(c.location, &removed), c.shown);
        EXPECT_EQ(removed, !c.secret.empty());
        EXPECT_EQ(holdsPassword(c.location), !c.secret.empty());
        if (c.secret.empty())
            continue;
        const std::string message = withoutPasswordOf("could not connect to " + c.location + ": refused", c.location);
        EXPECT_EQ(message.find(c.secret), std::string::npos) << message;
    }
    // Decoded as well as written: a message that quotes the password decoded hides it too.
    EXPECT_EQ(withoutPasswordOf("user ann with top secret", "postgresql://h/d?password=top%20secret"),
              "user ann with ***");
}

// The relay and the Unix socket it is measured against are of POSIX systems.
#ifndef _WIN32
// Without an sslmode the connection is encrypted and the server checked: a relay that cannot
// speak TLS gets no connection. Plain text must be asked for, and is then said once a run,
// unless the connection is the computer's own Unix socket.
TEST_F(ServerSession, EncryptedUnlessPlainTextIsWrittenOut)
{
    std::vector<std::string> notices;
    setConnectionNotice([&](const std::string& text) { notices.push_back(text); });
    const std::string admin = adminName();
    {
        tarvelon::test::Relay plain(serverPort(), true);
        SurveyStore store;
        EXPECT_FALSE(store.open(uriFor(admin, database(), plain.port())));
        EXPECT_EQ(store.error().rfind("the server does not offer an encrypted connection", 0), 0u) << store.error();
        SurveyStore asked;
        EXPECT_TRUE(asked.open(uriFor(admin, database(), plain.port(), "?sslmode=prefer"))) << asked.error();
    }
    ASSERT_EQ(notices.size(), 1u);
    EXPECT_NE(notices[0].find("is not encrypted"), std::string::npos) << notices[0];
    EXPECT_EQ(notices[0].find("password"), std::string::npos);

    const std::string disabled = uriFor(admin, database(), serverPort(), "?sslmode=disable");
    for (int run = 0; run < 2; ++run) {
        SurveyStore store;
        ASSERT_TRUE(store.open(disabled)) << store.error();
    }
    EXPECT_EQ(notices.size(), 2u) << "said once a run for each connection";

    SurveyStore checked;
    ASSERT_TRUE(checked.open(location())) << checked.error();
    const char* socket = std::getenv("TARVELON_TEST_PG_SOCKET");
    ASSERT_TRUE(socket);
    SurveyStore local;
    ASSERT_TRUE(local.open("host=" + std::string(socket) + " port=" + std::to_string(serverPort()) + " user=" + admin +
                           " dbname=" + database() + " password=" + tarvelon::test::testServerPassword()))
        << local.error();
    EXPECT_EQ(notices.size(), 2u) << "a checked connection and a Unix socket are not said";
}
#endif

// Each session has the server's limits and keepalives, so a vanished program frees its lock.
TEST_F(ServerSession, EachSessionHasTheServersLimits)
{
    sql::Database db;
    ASSERT_TRUE(db.connect(location())) << db.error();
    EXPECT_EQ(textOf(db, "SHOW idle_in_transaction_session_timeout"), "30s");
    EXPECT_EQ(textOf(db, "SHOW statement_timeout"), "1min");
    EXPECT_EQ(textOf(db, "SHOW tcp_keepalives_idle"), "10");
    EXPECT_EQ(textOf(db, "SELECT ssl::text FROM pg_stat_ssl WHERE pid = pg_backend_pid()"), "true");
}

// An upgrade grants what it makes; before it, an editor or a reader is told who must open it.
TEST_F(ServerSession, UpgradeGrantsWhatItMakesAndOthersAreToldWhoMustOpenIt)
{
    const std::string editor = person("ed", "tarvelon_editor"), reader = person("re", "tarvelon_reader");
    // The library as version 4 left it, its roles granted then.
    ASSERT_TRUE(onServer("DROP TABLE alarm_events, library_lock, library_identity, sync_bases, deleted_surveys, history; "
                         "DROP FUNCTION tarvelon_stamp_alarm; "
                         "DROP FUNCTION tarvelon_row_changed, tarvelon_readings_changed, tarvelon_stamp_tube CASCADE; "
                         "DROP FUNCTION tarvelon_record, tarvelon_delete_survey, tarvelon_who, tarvelon_now; "
                         "ALTER TABLE tubes DROP COLUMN changed_at, DROP COLUMN id, DROP COLUMN fixed_end, "
                         "DROP COLUMN min_interval_days, DROP COLUMN precision_mm, DROP COLUMN rate_unit, "
                         "DROP COLUMN continued_from_id, DROP COLUMN easting, DROP COLUMN northing, "
                         "DROP COLUMN reading_interval_days; "
                         "ALTER TABLE surveys DROP COLUMN probe_serial, DROP COLUMN probe_constant; "
                         "ALTER TABLE tube_reports DROP COLUMN id, DROP COLUMN language; UPDATE library_version SET version = 4",
                         database()));
    const std::string told = "its tables are of an older version of Tarvelon Manager, and only their owner (" +
                             adminName() + ") may bring them up to date: " + adminName() +
                             " opens the library once with this version, or runs tarvelon library init";
    for (const auto& [user, access] : {std::pair{editor, SurveyStore::Access::Write}, std::pair{reader, SurveyStore::Access::Read}}) {
        SCOPED_TRACE(user);
        SurveyStore store;
        EXPECT_FALSE(store.open(uriFor(user, database(), serverPort()), access));
        EXPECT_EQ(store.error(), told);
    }
    {
        SurveyStore owner;
        ASSERT_TRUE(owner.open(location())) << owner.error();
    }
    SurveyStore edits;
    ASSERT_TRUE(edits.open(uriFor(editor, database(), serverPort()))) << edits.error();
    const AddResult added = edits.add(surveyOf("01"));
    ASSERT_EQ(added.status, AddStatus::Added) << added.error;
    TubeSettings t;
    t.alarmMm = 6.0;
    EXPECT_TRUE(edits.setTubeSettings({"C", "S", "T"}, t)) << edits.error();
    // An editor may say which probe read a survey, and nothing else of it.
    EXPECT_TRUE(edits.setProbe(added.id, "P2", 25000.0)) << edits.error();
    SurveyStore reads;
    ASSERT_TRUE(reads.open(uriFor(reader, database(), serverPort()), SurveyStore::Access::Read)) << reads.error();
    EXPECT_EQ(reads.history({"C", "S", "T"}).size(), 3u);
    EXPECT_EQ(reads.survey(added.id)->probeSerial, "P2");
}

// The writers' lock is a table's, which a reader may not lock; the former advisory lock, which
// anyone could take, no longer stops a writer.
TEST_F(ServerSession, AReaderCannotTakeTheWritersLock)
{
    const std::string reader = person("re", "tarvelon_reader"), editor = person("ed", "tarvelon_editor");
    sql::Database db;
    ASSERT_TRUE(db.connect(uriFor(reader, database(), serverPort()))) << db.error();
    {
        sql::Transaction tx(db);
        EXPECT_FALSE(tx.begun());
        EXPECT_TRUE(db.refused());
        EXPECT_EQ(db.error(), "your role on the server may only read the library; ask its administrator for tarvelon_editor");
    }
    ASSERT_TRUE(db.exec("BEGIN"));
    EXPECT_FALSE(db.exec("LOCK TABLE library_lock IN EXCLUSIVE MODE"));
    db.exec("ROLLBACK");
    ASSERT_TRUE(db.queryInt("SELECT 1 FROM (SELECT pg_advisory_lock(7461727665)) l"));
    SurveyStore store;
    ASSERT_TRUE(store.open(uriFor(editor, database(), serverPort()))) << store.error();
    store.waitWhenBusy(2s, nullptr);
    EXPECT_EQ(store.add(surveyOf("01")).status, AddStatus::Added);
}

// A writer that waits for the lock says, after a second, for which program on which computer.
TEST_F(ServerSession, ALockWaitSaysForWhom)
{
    sql::Database holder;
    ASSERT_TRUE(holder.connect(location())) << holder.error();
    std::optional<sql::Transaction> held;
    held.emplace(holder);
    ASSERT_TRUE(held->begun()) << holder.error();
    SurveyStore store;
    ASSERT_TRUE(store.open(location())) << store.error();
    std::string said;
    store.waitWhenBusy(10s, [&] { said = store.lockHolder(); });
    std::thread release([&] {
        std::this_thread::sleep_for(1800ms);
        held->commit();
    });
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(store.add(surveyOf("01")).status, AddStatus::Added);
    release.join();
    EXPECT_GE(std::chrono::steady_clock::now() - start, 1500ms);
    EXPECT_EQ(said.rfind("waiting for another program (Tarvelon Manager on ", 0), 0u) << said;
    EXPECT_NE(said.find(") since "), std::string::npos) << said;

    // A wait that gives up says who held the library, not the server's "lock timeout".
    held.emplace(holder);
    ASSERT_TRUE(held->begun()) << holder.error();
    store.waitWhenBusy(1500ms, nullptr);
    const AddResult refused = store.add(surveyOf("02"));
    EXPECT_EQ(refused.status, AddStatus::Failed);
    EXPECT_EQ(refused.error.rfind("another program (Tarvelon Manager on ", 0), 0u) << refused.error;
    EXPECT_NE(refused.error.find(") has held the library since "), std::string::npos) << refused.error;
    EXPECT_NE(refused.error.find("; nothing was changed: try again when it is done"), std::string::npos) << refused.error;
}

#ifndef _WIN32
// A network that stops passing bytes while a program holds the writers' lock: the server frees
// the lock when the session has been idle in its transaction for the limit, so others write;
// a stop ends the stalled program's wait within 2 seconds; a running statement is cancelled.
TEST_F(ServerSession, AStalledNetworkOrAStopHoldsNoLock)
{
    sql::setSessionLimits({1s, 5s});
    tarvelon::test::Relay relay(serverPort());
    sql::Database laptop;
    ASSERT_TRUE(laptop.connect(uriFor(adminName(), database(), relay.port()))) << laptop.error();
    {
        sql::Transaction tx(laptop);
        ASSERT_TRUE(tx.begun()) << laptop.error();
        relay.stall();
        SurveyStore office;
        ASSERT_TRUE(office.open(location())) << office.error();
        office.waitWhenBusy(10s, nullptr);
        const auto start = std::chrono::steady_clock::now();
        EXPECT_EQ(office.add(surveyOf("01")).status, AddStatus::Added) << office.error();
        EXPECT_LT(std::chrono::steady_clock::now() - start, 4s);

        std::thread stop([] {
            std::this_thread::sleep_for(300ms);
            sql::cancelRunningStatements();
        });
        const auto stalled = std::chrono::steady_clock::now();
        EXPECT_FALSE(laptop.exec("SELECT 1"));
        stop.join();
        EXPECT_LT(std::chrono::steady_clock::now() - stalled, 2s);
        EXPECT_EQ(laptop.error(), "stopped");
    }
    sql::resumeAfterStop();

    sql::Database busy;
    ASSERT_TRUE(busy.connect(location())) << busy.error();
    std::thread stop([] {
        std::this_thread::sleep_for(300ms);
        sql::cancelRunningStatements();
    });
    const auto start = std::chrono::steady_clock::now();
    EXPECT_FALSE(busy.exec("SELECT pg_sleep(4)"));
    stop.join();
    EXPECT_LT(std::chrono::steady_clock::now() - start, 1500ms) << "the server's cancel request stopped it";
    EXPECT_EQ(busy.error(), "stopped");
    sql::resumeAfterStop();
    EXPECT_EQ(busy.queryInt("SELECT 7"), 7) << "a cancelled statement leaves the connection usable";
}
#endif
