// The library on a PostgreSQL server: who may do what, what a failed connection says, and a
// colleague's change heard. Each test has a database of its own on the test server.
#include "surveys/library_engines.h"
#include "library/library_location.h"
#include "library/store.h"

#include <gtest/gtest.h>

#include <thread>

using namespace tarvelon;
using namespace tarvelon::surveys;
using tarvelon::test::LibraryEngine;
using tarvelon::test::onServer;
using tarvelon::test::testServer;
using tarvelon::test::TestLibrary;

namespace {

Survey surveyOf(const std::string& tube, const std::string& readout)
{
    Survey s;
    s.client = "C";
    s.site = "S";
    s.tube = tube;
    s.readout = readout;
    s.date = "12/03/24";
    s.step = 0.5;
    s.rows = {{5, {1, 2}}, {10, {3, 4}}};
    return s;
}

// The test server's URI for `user` (with `password` when given) on `database`, with `options`.
std::string uriFor(const std::string& user, const std::string& password, const std::string& host,
                   const std::string& database, const std::string& options = "")
{
    const std::string server = testServer();
    const std::string port = server.substr(server.rfind(':') + 1);
    return "postgresql://" + user + (password.empty() ? "" : ":" + password) + "@" + host + ":" + port + "/" +
           database + options;
}

class Server : public tarvelon::test::OnServerWithPeople {
protected:
    void TearDown() override { setPasswordPrompt(nullptr); }
};

// Each role sees what it was granted and may do only that, whatever the program sends: the
// server refuses the rest and the refusal is said in plain words.
TEST_F(Server, EachRoleMayDoWhatItWasGrantedAndTheServerRefusesTheRest)
{
    SurveyStore owner;
    ASSERT_TRUE(owner.open(location())) << owner.error();
    ASSERT_TRUE(owner.initServerRoles()) << owner.error();
    ASSERT_TRUE(owner.initServerRoles()) << "a second init changes nothing: " << owner.error();
    EXPECT_EQ(owner.rights(), SurveyStore::Rights::Manage);
    const AddResult kept = owner.add(surveyOf("T", "01"));
    ASSERT_EQ(kept.status, AddStatus::Added) << kept.error;
    const std::string readOnly =
        "your role on the server may only read the library; ask its administrator for tarvelon_editor";
    const struct {
        const char* role;
        SurveyStore::Rights rights;
        std::string writeError; // empty: writes are kept
    } cases[] = {
        {"tarvelon_reader", SurveyStore::Rights::Read, readOnly},
        {"tarvelon_editor", SurveyStore::Rights::Edit, ""},
        {"tarvelon_manager", SurveyStore::Rights::Manage, ""},
    };
    int n = 0;
    size_t surveys = 1;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.role);
        const std::string user = person("p" + std::to_string(++n), c.role);
        SurveyStore store;
        ASSERT_TRUE(store.open(uriFor(user, "", "127.0.0.1", database()))) << store.error();
        EXPECT_EQ(store.rights(), c.rights);
        EXPECT_EQ(store.list().size(), surveys);
        const AddResult added = store.add(surveyOf("T", "1" + std::to_string(n)));
        EXPECT_EQ(added.status, c.writeError.empty() ? AddStatus::Added : AddStatus::Failed);
        EXPECT_EQ(added.error, c.writeError);
        TubeSettings t;
        t.baseId = kept.id;
        EXPECT_EQ(store.setTubeSettings({"C", "S", "T"}, t), c.writeError.empty());
        EXPECT_EQ(store.setCorrections(kept.id, {}), c.writeError.empty());
        if (!c.writeError.empty()) {
            EXPECT_EQ(store.error(), c.writeError);
        }
        surveys += c.writeError.empty() ? 1 : 0;
    }
    EXPECT_EQ(owner.list().size(), 3u);
}

// A connection that cannot be made, or made safely, says why in one line; one that can be
// checked against the test server's certificate authority opens.
TEST_F(Server, EachFailedConnectionSaysWhyInOneLine)
{
    const std::string ca = std::getenv("TARVELON_TEST_PG_CA");
    const std::string checked = "?sslmode=verify-full&sslrootcert=" + ca;
    const std::string admin = testServer().substr(13, testServer().find('@') - 13);
    const std::string nobody = person("nobody", "");
    {
        SurveyStore owner;
        ASSERT_TRUE(owner.open(location())) << owner.error();
    }
    const struct {
        const char* what;
        std::string location;
        std::string error; // how it starts; empty: it opens
    } cases[] = {
        {"TLS checked against the authority, by address", uriFor(admin, "", "127.0.0.1", database(), checked), ""},
        {"TLS checked against the authority, by name", uriFor(admin, "", "localhost", database(), checked), ""},
        {"a name the certificate does not hold",
         uriFor(admin, "", "tarvelon.invalid", database(), checked + "&hostaddr=127.0.0.1"),
         "the server's certificate is for another name ("},
        {"another authority", uriFor(admin, "", "localhost", database(), "?sslmode=verify-full&sslrootcert=/etc/ssl/certs/ca-certificates.crt"),
         "the authority's certificate file /etc/ssl/certs/ca-certificates.crt is not the authority that signed the "
         "server's certificate"},
        {"no authority's file", uriFor(admin, "", "localhost", database(), "?sslmode=verify-full&sslrootcert=/nowhere/root.crt"),
         "the authority's certificate file /nowhere/root.crt does not exist"},
        {"no server there", "postgresql://" + admin + "@127.0.0.1:1/" + database(), "the server cannot be reached"},
        {"a wrong password", uriFor(admin, "wrong", "127.0.0.1", database(), checked),
         "the server refused the user name or password"},
        {"a role without rights", uriFor(nobody, "", "127.0.0.1", database(), checked),
         "your role on the server may not read the library; ask its administrator for tarvelon_reader"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        SurveyStore store;
        EXPECT_EQ(store.open(c.location), c.error.empty());
        EXPECT_EQ(store.error().rfind(c.error, 0), 0u) << store.error();
        EXPECT_EQ(store.error().find('\n'), std::string::npos) << store.error();
        EXPECT_EQ(store.error().find("wrong"), std::string::npos) << "no password is ever said";
    }
}

// A library's location as it is shown: never with a password.
TEST(LibraryLocation, IsShownWithoutItsPassword)
{
    const struct {
        std::string location, shown;
    } cases[] = {
        {"postgresql://ann:s3cret@host:5432/db?sslmode=require&password=x", "postgresql://ann@host:5432/db?sslmode=require"},
        {"postgres://ann@host/db?password=x&sslmode=verify-full", "postgres://ann@host/db?sslmode=verify-full"},
        {"postgresql://host/db", "postgresql://host/db"},
        {"service=office password=s3cret user=ann", "service=office user=ann"},
        {"/home/ann/password=x/surveys.sqlite", "/home/ann/password=x/surveys.sqlite"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(withoutPassword(c.location), c.shown) << c.location;
}

// A password the password file lacks is asked once a run, with the server named without it.
TEST_F(Server, PasswordIsAskedOnceARunAndNeverShown)
{
    const std::string noFile = location() + "?passfile=/nonexistent";
    std::vector<std::string> asked;
    setPasswordPrompt([&](const std::string& shown) -> std::optional<std::string> {
        asked.push_back(shown);
        return tarvelon::test::testServerPassword();
    });
    for (int run = 0; run < 2; ++run) {
        SurveyStore store;
        ASSERT_TRUE(store.open(noFile)) << store.error();
    }
    EXPECT_EQ(asked, std::vector<std::string>{noFile});
    setPasswordPrompt([](const std::string&) { return std::nullopt; });
    SurveyStore refused;
    EXPECT_FALSE(refused.open(uriFor("nobody_asked", "", "127.0.0.1", database(), "?passfile=/nonexistent")));
    EXPECT_EQ(refused.error(), "the server asks for a password and none was given");
}

// A colleague's survey, settings or correction is heard by an open library within 2 seconds.
TEST_F(Server, ColleaguesChangesAreHeardWithinTwoSeconds)
{
    SurveyStore mine, colleagues;
    ASSERT_TRUE(mine.open(location())) << mine.error();
    ASSERT_TRUE(colleagues.open(location())) << colleagues.error();
    ASSERT_GE(mine.notificationSocket(), 0);
    const auto heard = [&] {
        std::vector<std::string> news;
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(2);
        while (news.empty() && std::chrono::steady_clock::now() < until) {
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
            news = mine.takeNotifications();
        }
        return news;
    };
    const std::int64_t id = colleagues.add(surveyOf("T7", "01")).id;
    EXPECT_EQ(heard(), std::vector<std::string>{"C\tS\tT7"});
    ASSERT_TRUE(colleagues.setTubeSettings({"C", "S", "T8"}, TubeSettings{}));
    EXPECT_EQ(heard(), std::vector<std::string>{"C\tS\tT8"});
    ASSERT_TRUE(colleagues.setCorrections(id, {{CorrectionKind::Bias, 1, 2.0, "entered", "2024-03-02T10:00:00Z", true}}));
    EXPECT_EQ(heard(), std::vector<std::string>{"C\tS\tT7"});
    EXPECT_TRUE(heard().empty()) << "nothing more was changed";

    tarvelon::test::TempDir dir;
    SurveyStore file;
    ASSERT_TRUE(file.open(dir.file("surveys.sqlite")));
    EXPECT_EQ(file.notificationSocket(), -1);
    EXPECT_EQ(file.rights(), SurveyStore::Rights::Manage);
}

} // namespace
