// "Library...": the choice of library holds no password, a library that cannot be opened
// changes nothing, and a second start of the program brings the first forward.
#include "shell/remembered_choices.h"
#include "shell/running_copy.h"
#include "shell/surveys/library_dialog.h"
#include "shell/surveys/survey_library.h"
#include "shell/surveys/surveys_tree.h"
#include "shell/surveys/surveys_window.h"
#include "library/store.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QProcess>
#include <QRadioButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTimer>
#include <QUrl>

#include <gtest/gtest.h>

#include <functional>

using namespace tarvelon;

namespace {

struct PasswordCase {
    const char* typed;
    const char* kept;
    bool removed;
};

class ConnectionKept : public testing::TestWithParam<PasswordCase> {};

struct DialogCase {
    const char* what;
    std::function<void(LibraryDialog&)> fill;
    bool accepted;
    const char* location;
    bool noted;
};

class LibraryChoice : public testing::TestWithParam<DialogCase> {};

template <typename T>
T* child(QWidget& w, const char* name)
{
    T* c = w.findChild<T*>(QLatin1String(name));
    EXPECT_NE(c, nullptr) << name;
    return c;
}

// Runs `answer` on each modal box that comes up while `action` runs.
void answering(const std::function<void(QWidget*)>& answer, const std::function<void()>& action)
{
    QTimer timer;
    timer.setInterval(20);
    QObject::connect(&timer, &QTimer::timeout, [&] {
        if (QWidget* box = QApplication::activeModalWidget())
            answer(box);
    });
    timer.start();
    action();
}

} // namespace

TEST_P(ConnectionKept, WithoutItsPassword)
{
    bool removed = false;
    EXPECT_EQ(withoutPassword(QString::fromUtf8(GetParam().typed), &removed).toStdString(), GetParam().kept);
    EXPECT_EQ(removed, GetParam().removed);
}

INSTANTIATE_TEST_SUITE_P(
    Connections, ConnectionKept,
    testing::Values(
        PasswordCase{"postgresql://ann:s3cret@db.firm:5432/tarvelon?sslmode=verify-full",
                     "postgresql://ann@db.firm:5432/tarvelon?sslmode=verify-full", true},
        PasswordCase{"postgresql://ann:p@ss@db.firm/tarvelon", "postgresql://ann@db.firm/tarvelon", true},
        PasswordCase{"postgres://db.firm/tarvelon?password=x&sslmode=verify-full",
                     "postgres://db.firm/tarvelon?sslmode=verify-full", true},
        PasswordCase{"postgresql://[::1]:5432/tarvelon", "postgresql://[::1]:5432/tarvelon", false},
        PasswordCase{"service=office password='a b\\' c' sslmode=verify-full", "service=office sslmode=verify-full", true},
        PasswordCase{"host=db.firm password = x dbname=tarvelon", "host=db.firm dbname=tarvelon", true},
        PasswordCase{"service=office", "service=office", false},
        PasswordCase{"/home/ann/surveys.sqlite", "/home/ann/surveys.sqlite", false}));

TEST_P(LibraryChoice, IsAServerWithoutPasswordOrThisComputer)
{
    LibraryDialog dialog(QStringLiteral("postgresql://old.firm/tarvelon"), QStringLiteral("/data/surveys.sqlite"));
    GetParam().fill(dialog);
    dialog.accept();
    EXPECT_EQ(dialog.result() == QDialog::Accepted, GetParam().accepted);
    EXPECT_EQ(child<QLabel>(dialog, "problem")->isHidden(), GetParam().accepted);
    if (GetParam().accepted) {
        EXPECT_EQ(dialog.location().toStdString(), GetParam().location);
        EXPECT_EQ(!dialog.note().isEmpty(), GetParam().noted);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Dialog, LibraryChoice,
    testing::Values(
        DialogCase{"thisComputer", [](LibraryDialog& d) { child<QRadioButton>(d, "thisComputer")->setChecked(true); },
                   true, "", false},
        DialogCase{"fields",
                   [](LibraryDialog& d) {
                       child<QLineEdit>(d, "connection")->clear();
                       child<QLineEdit>(d, "host")->setText(QStringLiteral("db.firm"));
                       child<QSpinBox>(d, "port")->setValue(6543);
                       child<QLineEdit>(d, "database")->setText(QStringLiteral("rilievi 2025"));
                       child<QLineEdit>(d, "user")->setText(QStringLiteral("anna@firm"));
                       child<QComboBox>(d, "tlsMode")->setCurrentText(QStringLiteral("verify-ca"));
                   },
                   true, "postgresql://anna%40firm@db.firm:6543/rilievi%202025?sslmode=verify-ca", false},
        DialogCase{"lineWithPassword",
                   [](LibraryDialog& d) {
                       child<QLineEdit>(d, "connection")
                           ->setText(QStringLiteral("postgresql://anna:segreto@db.firm/tarvelon?sslmode=verify-full"));
                   },
                   true, "postgresql://anna@db.firm/tarvelon?sslmode=verify-full", true},
        DialogCase{"noHost",
                   [](LibraryDialog& d) {
                       child<QLineEdit>(d, "connection")->clear();
                       child<QLineEdit>(d, "host")->clear();
                   },
                   false, "", false},
        DialogCase{"fileForAConnection",
                   [](LibraryDialog& d) { child<QLineEdit>(d, "connection")->setText(QStringLiteral("C:/dati/x.sqlite")); },
                   false, "", false}),
    [](const testing::TestParamInfo<DialogCase>& info) { return std::string(info.param.what); });

// The firm's own authority: chosen in the box, kept in the choice as a path (forward slashes,
// which libpq reads on every system), shown again with the system's separators; a file that
// is not there is refused in the box itself.
TEST(LibraryChoice, TheAuthoritysCertificateIsKeptAsAPath)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("firm ca.crt"));
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();
    const QString typed = QDir::toNativeSeparators(file);
    const QString encoded = QString::fromLatin1(QUrl::toPercentEncoding(file, "/:"));
    const struct {
        const char* what;
        QString connection;
        QString host;
        QString location;
    } cases[] = {
        {"fields", {}, QStringLiteral("db.firm"),
         QStringLiteral("postgresql://db.firm:5432/tarvelon?sslmode=verify-full&sslrootcert=") + encoded},
        {"a URI naming another", QStringLiteral("postgresql://db.firm/tarvelon?sslrootcert=/old/ca.crt&sslmode=verify-ca"), {},
         QStringLiteral("postgresql://db.firm/tarvelon?sslmode=verify-ca&sslrootcert=") + encoded},
        {"a service", QStringLiteral("service=office"), {}, QStringLiteral("service=office sslrootcert='") + file + QLatin1Char('\'')},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        LibraryDialog dialog(QStringLiteral("postgresql://old.firm/tarvelon"), QStringLiteral("/data/surveys.sqlite"));
        child<QLineEdit>(dialog, "connection")->setText(c.connection);
        child<QLineEdit>(dialog, "host")->setText(c.host);
        child<QLineEdit>(dialog, "rootCert")->setText(typed);
        dialog.accept();
        ASSERT_EQ(dialog.result(), QDialog::Accepted) << child<QLabel>(dialog, "problem")->text().toStdString();
        EXPECT_EQ(dialog.location(), c.location);
        // Opened again, the box shows the file apart from the connection.
        LibraryDialog again(dialog.location(), QStringLiteral("/data/surveys.sqlite"));
        EXPECT_EQ(child<QLineEdit>(again, "rootCert")->text(), typed);
        EXPECT_FALSE(child<QLineEdit>(again, "connection")->text().contains(QStringLiteral("sslrootcert")));
        again.accept();
        EXPECT_EQ(again.location(), c.location);
    }

    LibraryDialog missing(QStringLiteral("postgresql://db.firm/tarvelon"), QStringLiteral("/data/surveys.sqlite"));
    const QString nowhere = QDir::toNativeSeparators(dir.filePath(QStringLiteral("gone/ca.crt")));
    child<QLineEdit>(missing, "rootCert")->setText(nowhere);
    missing.accept();
    EXPECT_NE(missing.result(), QDialog::Accepted);
    EXPECT_EQ(child<QLabel>(missing, "problem")->text(),
              QStringLiteral("The authority's certificate file %1 does not exist.").arg(nowhere));
    // Where the program looks when the box is empty is said in it.
#ifdef _WIN32
    const QString where = QStringLiteral("%APPDATA%\\postgresql\\root.crt");
#else
    const QString where = QStringLiteral("~/.postgresql/root.crt");
#endif
    EXPECT_TRUE(child<QLabel>(missing, "rootCertDefault")->text().contains(where));
    EXPECT_TRUE(child<QLineEdit>(missing, "rootCert")->placeholderText().contains(where));
}

// A server that cannot be reached: one box that says so, and the window, its library and the
// remembered choice stay as they were; a file chosen next is taken and remembered.
TEST(LibraryChoice, AServerThatCannotBeOpenedChangesNothing)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("surveys.sqlite"));
    {
        surveys::SurveyStore store;
        ASSERT_TRUE(store.open(file.toStdString()));
        surveys::Survey s{};
        s.client = "C";
        s.site = "S";
        s.tube = "T";
        s.step = 0.5;
        s.readout = "01";
        s.date = "01/04/24";
        s.time = "10:00:00";
        s.rows = {{5, {1, 2}}};
        ASSERT_EQ(store.add(s).status, surveys::AddStatus::Added);
    }
    RememberedChoices().useLibrary({});
    SurveysWindowOptions options;
    options.libraryPath = file;
    SurveysWindow window(options);
    const QString title = window.windowTitle();
    ASSERT_TRUE(window.tree()->hasReadouts());

    QStringList boxes;
    int asked = 0;
    answering(
        [&](QWidget* box) {
            if (auto* dialog = qobject_cast<LibraryDialog*>(box)) {
                // The second time round the box holds what was typed; cancelled, nothing changes.
                if (++asked == 2) {
                    EXPECT_TRUE(child<QRadioButton>(*dialog, "server")->isChecked());
                    EXPECT_EQ(child<QLineEdit>(*dialog, "connection")->text(), QStringLiteral("postgresql://127.0.0.1:1/tarvelon"));
                    dialog->reject();
                    return;
                }
                child<QRadioButton>(*dialog, "server")->setChecked(true);
                child<QLineEdit>(*dialog, "connection")->setText(QStringLiteral("postgresql://127.0.0.1:1/tarvelon"));
                dialog->accept();
            } else if (auto* message = qobject_cast<QMessageBox*>(box)) {
                boxes << message->text();
                message->accept();
            }
        },
        [&] { EXPECT_FALSE(LibraryDialog::choose(&window, [&](const QString& l) { return window.useLibrary(l); })); });
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_EQ(asked, 2);
    EXPECT_TRUE(boxes[0].contains(QStringLiteral("postgresql://127.0.0.1:1/tarvelon cannot be opened"))) << boxes[0].toStdString();
    EXPECT_TRUE(boxes[0].contains(QStringLiteral("Nothing has changed"))) << boxes[0].toStdString();
    EXPECT_TRUE(window.tree()->hasReadouts());
    EXPECT_EQ(window.windowTitle(), title);
    EXPECT_EQ(RememberedChoices().library(), QString());
    EXPECT_FALSE(window.isReadOnly());

    // The library a server would be is said in the title once one opens.
    EXPECT_EQ(window.useLibrary(dir.filePath(QStringLiteral("other.sqlite"))), QString());
    EXPECT_FALSE(window.tree()->hasReadouts());
    EXPECT_TRUE(window.windowTitle().endsWith(QStringLiteral("other.sqlite"))) << window.windowTitle().toStdString();
}

#ifndef _WIN32
// Two processes: a second start asks, and the running copy comes forward; with none running
// the second start hears nothing and takes its request back.
TEST(SecondStart, BringsTheRunningCopyForward)
{
    for (const bool running : {true, false}) {
        SCOPED_TRACE(running ? "a copy running" : "none running");
        QTemporaryDir folder;
        int forward = 0;
        std::unique_ptr<RunningCopy> copy;
        if (running)
            copy = std::make_unique<RunningCopy>(folder.path(), [&forward] { ++forward; });
        QProcess second;
        QEventLoop loop;
        QObject::connect(&second, &QProcess::finished, &loop, &QEventLoop::quit);
        second.start(QStringLiteral(TARVELON_SECOND_START), {folder.path(), QStringLiteral("1500")});
        QTimer::singleShot(10000, &loop, &QEventLoop::quit);
        loop.exec();
        ASSERT_EQ(second.state(), QProcess::NotRunning);
        EXPECT_EQ(second.exitCode(), running ? 0 : 1);
        EXPECT_EQ(forward, running ? 1 : 0);
        EXPECT_FALSE(QFile::exists(RunningCopy::requestFile(folder.path())));
    }
}
#endif
