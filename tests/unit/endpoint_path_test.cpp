// Where the widget, the "exit" copy and a plug-in look for the message endpoint: the
// same rule in every environment, and never a folder another user could hold.
#include "nubelo_plugin.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

namespace {

// Xdg is the state of XDG_RUNTIME_DIR, Thing is what occupies a candidate folder, and Expect is
// which candidate the call should return.
enum class Xdg { Unset, Empty, Relative, Missing, Folder };
enum class Thing { None, OwnFolder, LooseFolder, Link, File, OtherUsersFolder };
enum class Expect { Xdg, Session, Private, Nothing };

struct Case {
    const char *name;
    Xdg xdg;
    Thing session;       // at <session root>/<uid>
    Thing privateDir;    // at $HOME/.cache/nubelo-<host>
    // A nonzero value makes the call act as the widget, which may create or tighten the private
    // folder. Zero acts as a sender, which only looks.
    int create;
    Expect expect;
};

// Giving a folder to another user takes chown, which needs root, so such cases are skipped
// otherwise.
bool needsRoot(const Case &c)
{
    return c.session == Thing::OtherUsersFolder || c.privateDir == Thing::OtherUsersFolder;
}

std::string hostName()
{
    // The buffer is zeroed and one byte is held back, so the name stays terminated even if
    // gethostname cuts it short.
    char host[72] = {};
    gethostname(host, sizeof host - 1);
    return host;
}

mode_t modeOf(const QByteArray &path)
{
    // lstat reports a link's own mode rather than its target's, and only the permission bits are
    // kept; a failed call gives 0.
    struct stat st {};
    lstat(path.constData(), &st);
    return st.st_mode & 07777;
}

class EndpointPath : public ::testing::Test {
protected:
    void SetUp() override
    {
        // hadXdg_ tells an unset variable from an empty one, so TearDown can restore exactly what
        // was there.
        savedXdg_ = qgetenv("XDG_RUNTIME_DIR");
        savedHome_ = qgetenv("HOME");
        hadXdg_ = qEnvironmentVariableIsSet("XDG_RUNTIME_DIR");
    }
    void TearDown() override
    {
        if (hadXdg_)
            qputenv("XDG_RUNTIME_DIR", savedXdg_);
        else
            qunsetenv("XDG_RUNTIME_DIR");
        qputenv("HOME", savedHome_);
    }

    // Puts what the case describes at path (a folder path).
    static void make(Thing thing, const QByteArray &path, const QByteArray &elsewhere)
    {
        // The parent folders are made first, then the leaf is created as the Thing requires.
        QDir().mkpath(QFile::decodeName(path.left(path.lastIndexOf('/'))));
        switch (thing) {
        case Thing::None:
            break;
        case Thing::OwnFolder:
        case Thing::LooseFolder:
        case Thing::OtherUsersFolder:
            // Every folder starts at 0700. A loose folder is then widened to 0755, and another
            // user's folder is given to uid 65534.
            ASSERT_EQ(mkdir(path.constData(), 0700), 0);
            if (thing == Thing::LooseFolder) {
                ASSERT_EQ(chmod(path.constData(), 0755), 0);
            }
            if (thing == Thing::OtherUsersFolder) {
                ASSERT_EQ(chown(path.constData(), 65534, 65534), 0);
            }
            break;
        case Thing::Link:   // to a folder of the user that would otherwise do
            // The link points to a 0700 folder of the current user, so only the fact that it is a
            // link can cause a refusal.
            ASSERT_EQ(mkdir(elsewhere.constData(), 0700), 0);
            ASSERT_EQ(symlink(elsewhere.constData(), path.constData()), 0);
            break;
        case Thing::File: {
            QFile f(QFile::decodeName(path));
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            break;
        }
        }
    }

    QByteArray savedXdg_, savedHome_;
    bool hadXdg_ = false;
};

TEST_F(EndpointPath, EachEnvironmentFindsItsFolderOrNone)
{
    // The order of preference is an absolute, existing XDG runtime folder, then <session
    // root>/<uid>, then the private cache folder. A session folder that is a link or belongs to
    // another user gives way to the private folder. Only the widget creates the private folder or
    // closes it to 0700. A link, a plain file or another user's folder in that place fails for
    // both the widget and a sender.
    const Case cases[] = {
        {"runtime folder first", Xdg::Folder, Thing::OwnFolder, Thing::OwnFolder, 0, Expect::Xdg},
        {"empty runtime variable counts as unset", Xdg::Empty, Thing::OwnFolder, Thing::None, 0, Expect::Session},
        {"relative runtime variable is ignored", Xdg::Relative, Thing::OwnFolder, Thing::None, 0, Expect::Session},
        {"runtime variable naming no folder", Xdg::Missing, Thing::OwnFolder, Thing::None, 0, Expect::Session},
        {"session folder without the variable", Xdg::Unset, Thing::OwnFolder, Thing::None, 0, Expect::Session},
        {"session folder that is a link", Xdg::Unset, Thing::Link, Thing::None, 1, Expect::Private},
        {"session folder of another user", Xdg::Unset, Thing::OtherUsersFolder, Thing::None, 1, Expect::Private},
        {"sender creates no private folder", Xdg::Unset, Thing::None, Thing::None, 0, Expect::Nothing},
        {"widget creates the private folder", Xdg::Unset, Thing::None, Thing::None, 1, Expect::Private},
        {"sender finds the private folder", Xdg::Unset, Thing::None, Thing::OwnFolder, 0, Expect::Private},
        {"sender refuses a folder others may enter", Xdg::Unset, Thing::None, Thing::LooseFolder, 0, Expect::Nothing},
        {"widget closes its folder to others", Xdg::Unset, Thing::None, Thing::LooseFolder, 1, Expect::Private},
        {"private folder that is a link", Xdg::Unset, Thing::None, Thing::Link, 1, Expect::Nothing},
        {"plain file in the private folder's place", Xdg::Unset, Thing::None, Thing::File, 1, Expect::Nothing},
        {"private folder of another user", Xdg::Unset, Thing::None, Thing::OtherUsersFolder, 1, Expect::Nothing},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        if (needsRoot(c) && geteuid() != 0)
            continue;   // only root can give a folder to another user
        // Each case gets a fresh root, so no folder carries over between cases.
        QTemporaryDir root;
        const QByteArray base = QFile::encodeName(root.path());
        const QByteArray xdg = base + "/xdg";
        const QByteArray sessionRoot = base + "/session";
        const QByteArray session = sessionRoot + '/' + QByteArray::number(geteuid());
        const QByteArray home = base + "/home";
        const QByteArray privateDir = home + "/.cache/nubelo-" + QByteArray::fromStdString(hostName());
        ASSERT_EQ(mkdir(xdg.constData(), 0700), 0);
        QDir().mkpath(QFile::decodeName(sessionRoot));
        QDir().mkpath(QFile::decodeName(home));
        make(c.session, session, base + "/elsewhere-session");
        make(c.privateDir, privateDir, base + "/elsewhere-private");
        qputenv("HOME", home);
        switch (c.xdg) {
        case Xdg::Unset: qunsetenv("XDG_RUNTIME_DIR"); break;
        case Xdg::Empty: qputenv("XDG_RUNTIME_DIR", ""); break;
        case Xdg::Relative: qputenv("XDG_RUNTIME_DIR", "xdg"); break;
        case Xdg::Missing: qputenv("XDG_RUNTIME_DIR", base + "/gone"); break;
        case Xdg::Folder: qputenv("XDG_RUNTIME_DIR", xdg); break;
        }
        // A relative "xdg" would resolve here to a real 0700 folder, so the Session result proves
        // the relative value is ignored rather than resolved.
        ASSERT_EQ(chdir(base.constData()), 0);   // where a relative name would point

        // The buffer is the size of a socket address path, the limit the call must respect.
        char path[sizeof(sockaddr_un::sun_path)] = {};
        const int rc = nubelo_endpoint_path_in(sessionRoot.constData(), path, sizeof path, c.create);
        switch (c.expect) {
        case Expect::Xdg: EXPECT_EQ(QByteArray(path), xdg + "/TfmWeather"); break;
        case Expect::Session: EXPECT_EQ(QByteArray(path), session + "/TfmWeather"); break;
        case Expect::Private:
            EXPECT_EQ(QByteArray(path), privateDir + "/TfmWeather");
            // The mode check covers the case where the widget closed a loose folder.
            EXPECT_EQ(modeOf(privateDir), 0700u);
            break;
        // For failures only the return code is defined; what the buffer holds is not checked.
        case Expect::Nothing: EXPECT_NE(rc, 0) << path; break;
        }
        if (c.expect != Expect::Nothing) {
            EXPECT_EQ(rc, 0);
        }
    }
}

// A home so deep that the socket's name would not fit into an address.
TEST_F(EndpointPath, NameTooLongForASocketAddressIsNoPath)
{
    QTemporaryDir root;
    // A 100-character folder name under the temporary root makes
    // <home>/.cache/nubelo-<host>/TfmWeather too long for the buffer. With XDG unset and a session
    // root that does not exist, that path is the only candidate.
    const QByteArray home = QFile::encodeName(root.path()) + '/' + QByteArray(100, 'h');
    ASSERT_TRUE(QDir().mkpath(QFile::decodeName(home)));
    qunsetenv("XDG_RUNTIME_DIR");
    qputenv("HOME", home);
    char path[sizeof(sockaddr_un::sun_path)] = {};
    EXPECT_NE(nubelo_endpoint_path_in("/nonexistent-session-root", path, sizeof path, 1), 0);
}

}
