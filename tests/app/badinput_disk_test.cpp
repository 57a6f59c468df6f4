// A run folder the program cannot write to, and a disk that fills up at the end of a run. The
// draw goes on as if every write had succeeded (the system reports none of these failures), the
// files it could not write stay whole as they were, no temporary file is left behind, and where
// the system asks (creating a missing database) the failure is told in a clear box.
#include <fcntl.h>
#include <linux/capability.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/statvfs.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <fstream>
#include <optional>
#include <filesystem>
#include <string>

#include "main/startprogram.h"
#include "platform/ini.h"
#include "tests/draw/engine_fixture.h"
#include "tests/support/ordinarypermissions.h"

namespace {

using namespace enginetest;
namespace fs = std::filesystem;

using test::namesIn;

using test::folderRefusesWrites;
using test::OrdinaryPermissions;

class ReadOnlyRunFolder : public DrawEngineTest {
protected:
    // Makes the run folder read-only (0555) for the test's body; false when even then this
    // process can write into it.
    bool makeReadOnly() {
        fs::permissions(h.runFolder(), fs::perms(0555));
        m_ordinary.emplace();
        return folderRefusesWrites(h.runFolder());
    }
    void TearDown() override {
        m_ordinary.reset();
        fs::permissions(h.runFolder(), fs::perms(0755));
    }
    std::optional<OrdinaryPermissions> m_ordinary;
};

TEST_F(ReadOnlyRunFolder, ARunFinishesOnScreenAndLeavesEveryFileAsItWas) {
    settings({{"一等奖", "3", "1", {}}});
    roster(3);
    h.write("中奖名单.txt", g(" 幸运星榜单\r\n\r\n一等奖\r\n\r\n1、旧人"));
    const std::string settingsBytes = h.read("setting.ini"), winners = h.read("中奖名单.txt"),
                      database = h.read("database.edb");
    const auto files = namesIn(h.runFolder());
    if (!makeReadOnly()) GTEST_SKIP() << "this process writes into a folder of mode 0555";

    open();
    // The mark cannot be written: the run stops before the winner is shown, and says so.
    h.rt().answer(platform::answer::Ok);
    drawRun(1, {2});
    EXPECT_TRUE(shown("按钮EX_开始"));
    EXPECT_EQ(text(radio(1)), " 一等奖(0/3)");
    EXPECT_EQ(text("标签EX_幸运星"), "读取中…");
    EXPECT_EQ(board(), " 幸运星榜单\r\n\r\n一等奖\r\n\r\n1、旧人");
    ASSERT_EQ(boxTexts().size(), 1u);
    EXPECT_NE(boxTexts()[0].find("无法写入文件：" + h.path("database.edb").string()),
              std::string::npos)
        << boxTexts()[0];
    h.rt().clearBoxes();

    // The settings window saves nothing and the roster adds nothing, and each says why.
    ExWindow* w = h.open("DrawSettingsWindow");
    ASSERT_NE(w, nullptr);
    h.type(w, "编辑框EX_奖项0", "特等奖");
    h.rt().answer(platform::answer::Ok);
    h.click(w, "按钮EX_保存");
    ExWindow* roster = h.open("RosterWindow");
    ASSERT_NE(roster, nullptr);
    h.type(roster, "编辑框EX_姓名", "新来的");
    h.rt().answer(platform::answer::Ok);
    h.click(roster, "按钮EX_确认添加");

    const auto left = [](std::string reason) {
        return reason + "\r\n该文件保持原样，未作任何修改。";
    };
    EXPECT_EQ(boxTexts(),
              (std::vector<std::string>{
                  left("无法写入文件：" + h.path("setting.ini").string() + "（没有访问权限）"),
                  left("无法写入数据库文件：" + h.path("database.edb").string())}));
    EXPECT_EQ(h.read("setting.ini"), settingsBytes);
    EXPECT_EQ(h.read("中奖名单.txt"), winners);
    EXPECT_TRUE(h.read("database.edb") == database);
    EXPECT_EQ(namesIn(h.runFolder()), files);
}

TEST_F(ReadOnlyRunFolder, CreatingTheMissingDatabasesFailsWithAClearBoxAndEndsTheProgram) {
    if (!makeReadOnly()) GTEST_SKIP() << "this process writes into a folder of mode 0555";

    h.rt().answer(platform::answer::Yes);
    h.rt().answer(platform::answer::Ok);
    ExWindow* login = h.open("LoginWindow");
    (void)login;
    ASSERT_EQ(h.rt().boxes().size(), 2u);
    EXPECT_EQ(platform::utf8(h.rt().boxes()[1].text), "未连接服务器，创建数据库失败！");
    EXPECT_TRUE(h.windows().exitRequested());

    h.rt().clearBoxes();
    ExWindow* roster = h.open("RosterWindow");
    ASSERT_NE(roster, nullptr);
    h.rt().answer(platform::answer::Yes);
    h.rt().answer(platform::answer::Ok);
    h.click(roster, "按钮EX_初始化");
    ASSERT_EQ(h.rt().boxes().size(), 2u);
    EXPECT_EQ(platform::utf8(h.rt().boxes()[0].text), "系统文件不存在，是否创建初始化文件！");
    EXPECT_EQ(platform::utf8(h.rt().boxes()[1].text), "连接数据库失败！");
    EXPECT_EQ(h.rt().boxes()[1].icon, platform::Icon::Error);
    EXPECT_TRUE(fs::is_empty(h.runFolder()));
}

// The run folder on a small file system of its own: a tmpfs mounted over it in a mount
// namespace of this thread alone (needs root). Where that cannot be had, a file size limit on the
// process stands in for the full disk: the write fails the same way, part way through.
class SmallDisk {
public:
    SmallDisk(const fs::path& folder, std::size_t size) : m_folder(folder) {
        m_home = ::open("/proc/thread-self/ns/mnt", O_RDONLY | O_CLOEXEC);
        if (m_home >= 0 && ::unshare(CLONE_NEWNS) == 0) {
            const std::string options = "size=" + std::to_string(size);
            m_mounted = ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0 &&
                        ::mount("vexlo-test", folder.c_str(), "tmpfs", 0, options.c_str()) == 0;
            if (!m_mounted) goHome();
        }
    }
    ~SmallDisk() {
        release();
        if (m_mounted) ::umount2(m_folder.c_str(), MNT_DETACH);
        goHome();
    }
    bool mounted() const { return m_mounted; }

    // Leaves about `room` bytes for new data.
    void leave(std::size_t room) {
        if (m_mounted) {
            struct statvfs st {};
            ASSERT_EQ(::statvfs(m_folder.c_str(), &st), 0);
            const std::size_t free = st.f_bavail * st.f_bsize;
            ASSERT_GT(free, room);
            std::ofstream filler(m_folder / "filler", std::ios::binary);
            const std::string bytes(free - room, 'f');
            filler.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
            filler.close();
            ASSERT_TRUE(filler.good());
        } else {
            m_oldSignal = std::signal(SIGXFSZ, SIG_IGN);  // a write fails instead of ending us
            ::getrlimit(RLIMIT_FSIZE, &m_oldLimit);
            rlimit limit = m_oldLimit;
            limit.rlim_cur = room;
            ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &limit), 0);
            m_limited = true;
        }
    }
    void release() {
        if (m_mounted) fs::remove(m_folder / "filler");
        if (m_limited) {
            ::setrlimit(RLIMIT_FSIZE, &m_oldLimit);
            std::signal(SIGXFSZ, m_oldSignal);
            m_limited = false;
        }
    }

private:
    void goHome() {
        if (m_home < 0) return;
        ::setns(m_home, CLONE_NEWNS);
        ::close(m_home);
        m_home = -1;
    }
    fs::path m_folder;
    int m_home = -1;
    bool m_mounted = false;
    bool m_limited = false;
    rlimit m_oldLimit{};
    void (*m_oldSignal)(int) = SIG_DFL;
};

class FullDisk : public DrawEngineTest {};

TEST_F(FullDisk, TheOldWinnersFileStaysWholeAndTheNextRunWritesEveryWinner) {
    SmallDisk disk(h.runFolder(), 1 << 20);
    RecordProperty("disk", disk.mounted() ? "tmpfs of 1 MiB" : "file size limit");
    if (!disk.mounted())
        std::printf("[ note     ] no tmpfs here: a file size limit stands in for the full disk\n");

    settings({{"一等奖", "3", "1", {}}});
    roster(3);
    // A board larger than the room left, so its new copy cannot be written.
    platform::Gbk old = g(" 幸运星榜单\r\n\r\n一等奖");
    for (int n = 1; old.size() < 96 * 1024; ++n)
        old += g(("\r\n\r\n" + std::to_string(n) + "、旧人").c_str());
    h.write("中奖名单.txt", old);
    open();
    // Changed on disk since the opening: a winner's entries are not added to it, the board the
    // draw keeps is written whole, and that does not fit.
    const platform::Gbk onDisk = old + g("\r\n\r\n手写");
    h.write("中奖名单.txt", onDisk);
    const auto files = namesIn(h.runFolder());

    disk.leave(48 * 1024);  // room for the database's journal and setting.ini, not the board
    h.rt().answer(platform::answer::Ok);
    drawRun(1, {2});
    // Not on the board, so neither shown nor counted nor marked; the operator is told.
    EXPECT_TRUE(shown("按钮EX_开始"));
    EXPECT_EQ(text("标签EX_幸运星"), "读取中…");
    ASSERT_EQ(boxTexts().size(), 1u);
    EXPECT_NE(boxTexts()[0].find("无法写入文件：" + h.path("中奖名单.txt").string()),
              std::string::npos)
        << boxTexts()[0];
    EXPECT_TRUE(test::raw(h.read("中奖名单.txt")) == onDisk) << "the old winners file is not whole";
    auto listed = namesIn(h.runFolder());
    std::erase(listed, "filler");
    EXPECT_EQ(listed, files) << "a temporary file was left behind";
    EXPECT_EQ(platform::IniFile(h.path("setting.ini")).read(g("项目0"), g("已抽名额")),
              platform::Gbk(""));
    EXPECT_FALSE(marked(2));

    // Room again: the next run's file holds the old winners and the new one.
    disk.release();
    drawRun(1, {3});
    EXPECT_EQ(test::raw(h.read("中奖名单.txt")), old + g("\r\n\r\n一等奖\r\n\r\n1、人3"));
    EXPECT_EQ(platform::IniFile(h.path("setting.ini")).read(g("项目0"), g("已抽名额")),
              platform::Gbk("1"));
}

// A file-size limit (ulimit -f) below what the first start writes: the user database cannot be
// created, and the start says so in the box of a failed creation and ends in order, where the
// signal of the limit would have ended it with no word. Run in a process of its own (the limit
// and the signal's disposition are the process's).
TEST(FileSizeLimit, TheFirstStartTellsTheFailedCreationInsteadOfDying) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const auto start = [] {
        std::signal(SIGXFSZ, SIG_DFL);
        test::Harness h;
        h.rt().answer(platform::answer::Yes);  // create the user database
        h.rt().answer(platform::answer::Ok);   // it failed
        const rlimit limit{4096, 4096};
        if (::setrlimit(RLIMIT_FSIZE, &limit) != 0) std::_Exit(20);
        const int code = program::StartProgram(h.ctx());
        std::vector<std::string> texts;
        for (const auto& box : h.rt().boxes()) texts.push_back(platform::utf8(box.text));
        const std::vector<std::string> expected{"系统数据库文件不存在，是否创建初始化系统文件！",
                                                "未连接服务器，创建数据库失败！"};
        if (texts != expected) {
            for (const auto& t : texts) std::fprintf(stderr, "box: %s\n", t.c_str());
            std::_Exit(1);
        }
        std::_Exit(code == 0 && !fs::exists(h.path("userinfo.edb")) ? 0 : 2);
    };
    EXPECT_EXIT(start(), ::testing::ExitedWithCode(0), "");
}

}  // namespace
