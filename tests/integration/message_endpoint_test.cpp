// The widget's message endpoint against real local processes: copies that compete
// for the name, things that are not ours at the name, other users, and senders that
// hold connections, never read, or send thousands of messages at once.
#include "app/messages.h"
#include "platform/message_endpoint.h"
#include "support/proc_status.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>

#include <functional>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

constexpr uint32_t kTestMessage = WM_WEATHERPROGRESS;

// Stands for the widget: records every message; costUs stands for the work the
// widget does for one (a redraw).
class Recorder : public QObject {
public:
    std::vector<uint32_t> wParams;   // of kTestMessage, in order of arrival
    int others = 0;
    int costUs = 0;

protected:
    bool event(QEvent *e) override
    {
        if (e->type() < QEvent::User)
            return QObject::event(e);
        if (static_cast<uint32_t>(e->type()) == kTestMessage)
            wParams.push_back(static_cast<WindowMessageEvent *>(e)->wParam);
        else
            ++others;
        QElapsedTimer t;
        t.start();
        while (t.nsecsElapsed() < costUs * 1000LL) {
        }
        return true;
    }
};

struct Outcome {
    int code = -1;   // -1: did not end in time
    QByteArray out;
};

// One run of the endpoint client, as a process of its own.
class Client {
public:
    explicit Client(const QStringList &args, std::function<void()> asUser = {})
    {
        if (asUser)
            p_.setChildProcessModifier(asUser);
        p_.start(QStringLiteral(NUBELO_ENDPOINT_CLIENT), args);
        p_.waitForStarted();
    }
    ~Client()
    {
        if (p_.state() != QProcess::NotRunning) {
            p_.kill();
            p_.waitForFinished();
        }
    }
    bool running() const { return p_.state() != QProcess::NotRunning; }
    Outcome outcome()
    {
        Outcome o;
        if (!running() && p_.exitStatus() == QProcess::NormalExit)
            o.code = p_.exitCode();
        o.out = p_.readAllStandardOutput();
        return o;
    }
    QProcess &process() { return p_; }

private:
    QProcess p_;
};

// The event loop keeps running (the endpoint lives in this process) until done().
bool SpinUntil(const std::function<bool()> &done, int timeoutMs)
{
    QElapsedTimer t;
    t.start();
    while (!done()) {
        if (t.elapsed() > timeoutMs)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        usleep(1000);
    }
    return true;
}

Outcome RunClient(const QStringList &args, std::function<void()> asUser = {}, int timeoutMs = 15000)
{
    Client c(args, std::move(asUser));
    SpinUntil([&] { return !c.running(); }, timeoutMs);
    return c.outcome();
}

Outcome Send(uint32_t wParam)
{
    return RunClient({"send", QString::number(kTestMessage), QString::number(wParam)});
}

void AsNobody()
{
    if (setgid(65534) != 0 || setuid(65534) != 0)
        _exit(99);
}

// A socket file at path that nobody listens on, as a copy that died leaves it.
void LeaveDeadSocket(const QByteArray &path)
{
    const int fd = socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un addr{};
    addr.sun_family = AF_UNIX;
    std::strncpy(addr.sun_path, path.constData(), sizeof addr.sun_path - 1);
    ASSERT_EQ(bind(fd, reinterpret_cast<sockaddr *>(&addr), sizeof addr), 0);
    close(fd);
}

class Endpoint : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        static int argc = 1;
        static char arg0[] = "message_endpoint_test";
        static char *argv[] = {arg0, nullptr};
        static QCoreApplication app(argc, argv);
    }
    void SetUp() override
    {
        saved_ = qgetenv("XDG_RUNTIME_DIR");
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime.path()));
    }
    void TearDown() override { qputenv("XDG_RUNTIME_DIR", saved_); }
    QByteArray path() const { return QFile::encodeName(runtime.path()) + "/TfmWeather"; }
    bool exists() const
    {
        struct stat st;
        return lstat(path().constData(), &st) == 0;
    }

    QTemporaryDir runtime;
    QByteArray saved_;
};

TEST_F(Endpoint, SecondCopyLeavesTheNameToTheFirstAndTakesItOverOnceItEnds)
{
    Recorder first, second, third;
    auto a = std::make_unique<MessageEndpoint>(&first);
    ASSERT_TRUE(a->listen());
    auto b = std::make_unique<MessageEndpoint>(&second);
    EXPECT_FALSE(b->listen());
    EXPECT_EQ(Send(1).code, 0);

    b.reset();   // the second copy ends first: the first stays reachable
    EXPECT_TRUE(exists());
    EXPECT_EQ(Send(2).code, 0);

    auto c = std::make_unique<MessageEndpoint>(&third);
    EXPECT_FALSE(c->listen());
    a.reset();   // the first ends: the waiting copy takes the name over
    ASSERT_TRUE(SpinUntil([&] { return c->isListening(); }, 3000));
    EXPECT_EQ(Send(3).code, 0);

    EXPECT_EQ(first.wParams, (std::vector<uint32_t>{1, 2}));
    EXPECT_TRUE(second.wParams.empty());
    EXPECT_EQ(third.wParams, (std::vector<uint32_t>{3}));
}

TEST_F(Endpoint, SocketLeftByACopyThatDiedIsReplaced)
{
    LeaveDeadSocket(path());
    Recorder r;
    MessageEndpoint e(&r);
    ASSERT_TRUE(e.listen());
    EXPECT_EQ(Send(7).code, 0);
    EXPECT_EQ(r.wParams, (std::vector<uint32_t>{7}));
}

TEST_F(Endpoint, WhatIsNotOurSocketAtTheNameIsNeitherRemovedNorSentTo)
{
    struct Case {
        const char *name;
        std::function<void(const QByteArray &)> make;
        bool needsRoot;
    };
    const Case cases[] = {
        {"plain file", [](const QByteArray &p) {
             QFile f(QFile::decodeName(p));
             ASSERT_TRUE(f.open(QIODevice::WriteOnly));
             f.write("keep me\n");
         }, false},
        {"folder", [](const QByteArray &p) { ASSERT_EQ(mkdir(p.constData(), 0700), 0); }, false},
        {"named pipe", [](const QByteArray &p) { ASSERT_EQ(mkfifo(p.constData(), 0600), 0); }, false},
        {"link to a file", [](const QByteArray &p) {
             QFile f(QFile::decodeName(p + ".target"));
             ASSERT_TRUE(f.open(QIODevice::WriteOnly));
             ASSERT_EQ(symlink((p + ".target").constData(), p.constData()), 0);
         }, false},
        {"socket of another user", [](const QByteArray &p) {
             LeaveDeadSocket(p);
             ASSERT_EQ(chown(p.constData(), 65534, 65534), 0);
         }, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        if (c.needsRoot && geteuid() != 0)
            continue;   // only root can hand a file to another user
        c.make(path());
        struct stat before {};
        ASSERT_EQ(lstat(path().constData(), &before), 0);
        Recorder r;
        MessageEndpoint e(&r);
        EXPECT_FALSE(e.listen());
        EXPECT_EQ(Send(1).code, 1) << "a sender must not take it for the widget";
        struct stat after {};
        ASSERT_EQ(lstat(path().constData(), &after), 0) << "it was removed";
        EXPECT_EQ(after.st_ino, before.st_ino);
        EXPECT_EQ(after.st_mode, before.st_mode);
        EXPECT_EQ(after.st_uid, before.st_uid);
        if (c.name == std::string("plain file")) {
            QFile f(QFile::decodeName(path()));
            ASSERT_TRUE(f.open(QIODevice::ReadOnly));
            EXPECT_EQ(f.readAll(), QByteArray("keep me\n"));
        }
        // Once it is gone, the widget listens there after all.
        if (S_ISDIR(after.st_mode))
            rmdir(path().constData());
        else
            unlink(path().constData());
        EXPECT_TRUE(SpinUntil([&] { return e.isListening(); }, 3000));
        EXPECT_EQ(Send(2).code, 0);
        EXPECT_EQ(r.wParams, (std::vector<uint32_t>{2}));
    }
}

TEST_F(Endpoint, AnotherUsersProcessIsRefusedEvenWhereItCanReachTheSocket)
{
    if (geteuid() != 0)
        GTEST_SKIP() << "needs root to run a process as another user";
    ASSERT_EQ(chmod(QFile::encodeName(runtime.path()).constData(), 0755), 0);
    Recorder r;
    MessageEndpoint e(&r);
    ASSERT_TRUE(e.listen());
    ASSERT_EQ(chmod(path().constData(), 0666), 0);   // only the peer check stands in the way
    const Outcome o = RunClient({"raw", QFile::decodeName(path()), QString::number(WM_REMOTECLOSE)}, AsNobody);
    EXPECT_EQ(o.code, 1) << o.out.constData();
    EXPECT_EQ(r.others, 0);
    EXPECT_EQ(Send(4).code, 0);   // and the widget's own user still gets through
}

TEST_F(Endpoint, SenderDoesNotDeliverToAListenerOfAnotherUser)
{
    if (geteuid() != 0)
        GTEST_SKIP() << "needs root to run a process as another user";
    ASSERT_EQ(chmod(QFile::encodeName(runtime.path()).constData(), 0777), 0);
    Client impostor({"serve", QFile::decodeName(path()), "1.5"}, AsNobody);
    ASSERT_TRUE(impostor.process().waitForReadyRead(3000));
    // Even a socket file that looks like ours must not fool the sender.
    ASSERT_EQ(chown(path().constData(), geteuid(), getegid()), 0);
    EXPECT_EQ(Send(5).code, 1);
    ASSERT_TRUE(impostor.process().waitForFinished(5000));
    EXPECT_TRUE(impostor.outcome().out.contains("received 0"));
}

TEST_F(Endpoint, SocketFileRemovedWhileRunningIsPutBack)
{
    Recorder r;
    MessageEndpoint e(&r);
    ASSERT_TRUE(e.listen());
    ASSERT_EQ(unlink(path().constData()), 0);
    ASSERT_TRUE(SpinUntil([&] { return exists(); }, 3000));
    EXPECT_EQ(Send(6).code, 0);
    EXPECT_EQ(r.wParams, (std::vector<uint32_t>{6}));
}

// With every file descriptor in use a new connection cannot be accepted; the
// endpoint must wait for one to be freed, not close itself.
TEST_F(Endpoint, RunningOutOfDescriptorsLeavesTheEndpointInPlace)
{
    if (sanitized_build::kSanitized)
        GTEST_SKIP() << "the sanitizers' run-time needs free descriptors of its own (it probes memory "
                        "through a pipe): with none left, each of its checks fails by itself";
    Recorder r;
    MessageEndpoint e(&r);
    ASSERT_TRUE(e.listen());
    Client late({"--after", "300", "send", QString::number(kTestMessage), "11"});
    std::vector<int> fillers;
    rlimit saved{};
    getrlimit(RLIMIT_NOFILE, &saved);
    rlimit low = saved;
    low.rlim_cur = std::min<rlim_t>(saved.rlim_cur, 4096);
    setrlimit(RLIMIT_NOFILE, &low);
    for (int fd; (fd = dup(0)) >= 0;)
        fillers.push_back(fd);
    SpinUntil([] { return false; }, 800);   // the sender connects meanwhile
    for (const int fd : fillers)
        close(fd);
    setrlimit(RLIMIT_NOFILE, &saved);
    ASSERT_TRUE(SpinUntil([&] { return !late.running(); }, 5000));
    EXPECT_EQ(late.outcome().code, 0);
    EXPECT_EQ(r.wParams, (std::vector<uint32_t>{11}));
    EXPECT_TRUE(exists());
}

TEST_F(Endpoint, MessageOfASenderThatClosesAtOnceIsStillHandled)
{
    Recorder r;
    MessageEndpoint e(&r);
    ASSERT_TRUE(e.listen());
    EXPECT_EQ(RunClient({"post", QString::number(kTestMessage), "8"}).code, 0);
    EXPECT_TRUE(SpinUntil([&] { return !r.wParams.empty(); }, 2000));
    EXPECT_EQ(r.wParams, (std::vector<uint32_t>{8}));
}

TEST_F(Endpoint, HeldConnectionsAreCappedAndDroppedWhileNewSendersGetThrough)
{
    Recorder r;
    MessageEndpoint e(&r, nullptr, EndpointLimits{4, 1500, 16});
    ASSERT_TRUE(e.listen());
    int most = 0;
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, [&] { most = std::max(most, e.connectionCount()); });
    watch.start(1);
    Client hold({"hold", "10", "5"});
    SpinUntil([] { return false; }, 500);   // the held ones have been quiet for a while
    EXPECT_EQ(Send(9).code, 0) << "a new sender must find room";
    ASSERT_TRUE(SpinUntil([&] { return !hold.running(); }, 8000));
    const Outcome held = hold.outcome();
    EXPECT_EQ(held.code, 0) << held.out.constData();
    EXPECT_LE(most, 4);
    EXPECT_EQ(r.wParams, (std::vector<uint32_t>{9}));
}

// Three hostile senders at once, in a process limited to the usual 1,024 files of a
// desktop session: 1,100 held connections, one sending a gigabyte without reading a
// single answer, one sending 2,000 messages in one go.
TEST_F(Endpoint, FloodNeitherFreezesNorGrowsTheWidgetAndLeavesTheEndpointUsable)
{
    rlimit saved{};
    getrlimit(RLIMIT_NOFILE, &saved);
    rlimit session = saved;
    session.rlim_cur = std::min<rlim_t>(1024, saved.rlim_max);
    setrlimit(RLIMIT_NOFILE, &session);

    Recorder r;
    r.costUs = 200;
    MessageEndpoint e(&r);
    ASSERT_TRUE(e.listen());
    ASSERT_EQ(Send(0).code, 0);   // everything is loaded and warm
    r.wParams.clear();
    const long baseKb = proc_status::FieldKb("VmRSS");

    QElapsedTimer sinceTick;
    qint64 longestGap = 0;
    long peakKb = baseKb;
    int ticks = 0;
    QTimer tick;
    QObject::connect(&tick, &QTimer::timeout, [&] {
        longestGap = std::max(longestGap, sinceTick.restart());
        if (++ticks % 10 == 0)
            peakKb = std::max(peakKb, proc_status::FieldKb("VmRSS"));
    });
    tick.start(5);
    sinceTick.start();

    Client hold({"hold", "1100", "15"});
    Client blast({"blast", QString::number(1LL << 30), "15"});
    Client burst({"burst", "2000", QString::number(kTestMessage), "15"});
    ASSERT_TRUE(SpinUntil([&] { return !hold.running() && !blast.running() && !burst.running(); }, 20000));
    tick.stop();

    const Outcome h = hold.outcome(), b = blast.outcome(), u = burst.outcome();
    EXPECT_EQ(h.code, 0) << "held connections must be closed: " << h.out.constData();
    EXPECT_EQ(b.code, 0) << "a sender that never reads must be dropped: " << b.out.constData();
    EXPECT_EQ(u.code, 0) << "every message of the burst is answered: " << u.out.constData();
    std::vector<uint32_t> inOrder(2000);
    for (uint32_t i = 0; i < inOrder.size(); ++i)
        inOrder[i] = i;
    EXPECT_EQ(r.wParams, inOrder);
    EXPECT_LT(longestGap, 100) << "the event loop stood still for " << longestGap << " ms";
    if (proc_status::kResidentSizeIsMeaningful) {
        EXPECT_LT(peakKb - baseKb, 4096) << "grew from " << baseKb << " kB to " << peakKb << " kB";
    }
    EXPECT_EQ(Send(1).code, 0) << "the endpoint must still be there";
    setrlimit(RLIMIT_NOFILE, &saved);
}

}
