// The real program: started from a copy of its folder under the offscreen platform with a home of
// its own, it says it is up once its first window is shown (the loop ends with the last window,
// so a program without one would have ended instead), and a SIGTERM ends it in order with exit
// code 0 (a fatal box would end it with -1), also one that came before it had started.
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QProcess>
#include <QTemporaryDir>
#include <cstring>
#include <filesystem>

namespace {

namespace fs = std::filesystem;

// Only keeps a broken program from hanging the suite; no verdict depends on it.
constexpr int kPatienceMs = 3 * 60 * 1000;

// build/bin/vexlo, beside this test program's folder build/tests.
fs::path builtProgram() {
    return fs::path(QCoreApplication::applicationDirPath().toStdString()) / ".." / "bin" / "vexlo";
}

// The socket the program announces its readiness on (NOTIFY_SOCKET).
class ReadySocket {
public:
    explicit ReadySocket(const fs::path& path) : m_path(path) {
        m_fd = ::socket(AF_UNIX, SOCK_DGRAM | SOCK_CLOEXEC, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        std::strncpy(address.sun_path, path.c_str(), sizeof address.sun_path - 1);
        if (m_fd >= 0 && ::bind(m_fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
            ::close(m_fd);
            m_fd = -1;
        }
    }
    ~ReadySocket() {
        if (m_fd >= 0) ::close(m_fd);
    }
    bool valid() const { return m_fd >= 0; }
    const fs::path& path() const { return m_path; }
    // The message, once the program has sent one within ms; empty otherwise.
    std::string receive(int ms) {
        pollfd p{m_fd, POLLIN, 0};
        if (::poll(&p, 1, ms) != 1) return {};
        char buffer[64] = {};
        const ssize_t n = ::recv(m_fd, buffer, sizeof buffer, 0);
        return n > 0 ? std::string(buffer, static_cast<std::size_t>(n)) : std::string();
    }

private:
    fs::path m_path;
    int m_fd = -1;
};

class Program : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(fs::exists(built)) << built << " is missing: build the target vexlo first";
        ASSERT_TRUE(temp.isValid());
        fs::create_directories(run);
        fs::create_directories(home);
        // A copy of the run folder, so the program's own files in the build are never touched.
        fs::copy_file(built, run / "vexlo");
        for (const char* folder : {"images", "music"})
            if (fs::exists(built.parent_path() / folder))
                fs::copy(built.parent_path() / folder, run / folder, fs::copy_options::recursive);
        ASSERT_TRUE(ready.valid());

        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("QT_QPA_PLATFORM", "offscreen");
        env.insert("SDL_AUDIODRIVER", "dummy");
        env.insert("HOME", QString::fromStdString(home.string()));
        env.insert("XDG_CONFIG_HOME", QString::fromStdString((home / ".config").string()));
        env.insert("XDG_RUNTIME_DIR", QString::fromStdString(root.string()));
        env.insert("NOTIFY_SOCKET", QString::fromStdString(ready.path().string()));
        program.setProcessEnvironment(env);
        program.setWorkingDirectory(QString::fromStdString(root.string()));  // not the run folder
        program.setProcessChannelMode(QProcess::MergedChannels);
    }
    void start() {
        program.start(QString::fromStdString((run / "vexlo").string()), {});
        ASSERT_TRUE(program.waitForStarted(kPatienceMs));
    }
    // Whether the program said it is up before it ended.
    bool waitUntilReady() {
        const QDeadlineTimer patience(kPatienceMs);
        while (!patience.hasExpired()) {
            if (ready.receive(50) == "READY=1") return true;
            if (program.waitForFinished(50)) return false;
        }
        return false;
    }
    // Ends in order with 0 and kept to its folders: nothing written where it was started from.
    void expectOrderlyEnd() {
        ASSERT_TRUE(program.waitForFinished(kPatienceMs)) << "did not end after SIGTERM";
        EXPECT_EQ(program.exitStatus(), QProcess::NormalExit) << "ended by the signal";
        EXPECT_EQ(program.exitCode(), 0) << program.readAll().toStdString();
        EXPECT_FALSE(fs::exists(root / "database.edb"));
        EXPECT_FALSE(fs::exists(root / "userinfo.edb"));
    }

    const fs::path built = builtProgram();
    QTemporaryDir temp;
    const fs::path root = temp.path().toStdString();
    const fs::path run = root / "run", home = root / "home";
    ReadySocket ready{root / "notify"};
    QProcess program;
};

TEST_F(Program, OpensItsFirstWindowAndEndsCleanlyOnSigterm) {
    start();
    ASSERT_TRUE(waitUntilReady()) << "ended without a window: exit " << program.exitCode() << "\n"
                                  << program.readAll().toStdString();
    program.terminate();  // SIGTERM
    expectOrderlyEnd();
}

TEST_F(Program, ASigtermThatCameBeforeItStartedEndsItInOrder) {
    // Blocked here, the signal waits in the new process for whatever it makes of it: the same as
    // one that arrives while the program is still loading.
    sigset_t term, before;
    sigemptyset(&term);
    sigaddset(&term, SIGTERM);
    ASSERT_EQ(::pthread_sigmask(SIG_BLOCK, &term, &before), 0);
    start();
    if (program.processId() > 0) ::kill(static_cast<pid_t>(program.processId()), SIGTERM);
    ::pthread_sigmask(SIG_SETMASK, &before, nullptr);
    expectOrderlyEnd();
}

}  // namespace
