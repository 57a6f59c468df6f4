// Files that are not what the program expects in their place: a read-only file, a folder, a FIFO,
// a link to a device, a huge settings file, and temporary files left by a killed process. Reads
// never block or flood, writes never replace what may not be replaced, and the failure says why.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "platform/files.h"
#include "platform/ini.h"
#include "platform/recorddb.h"
#include "tests/support/tempfolder.h"

namespace {

namespace files = platform::files;
namespace fs = std::filesystem;
using platform::gbk;
using test::readBytes;
using test::writeBytes;

class HostileFiles : public ::testing::Test {
protected:
    test::TempFolder m_folder;
    std::vector<std::string> names() const {
        std::vector<std::string> out;
        for (const auto& e : fs::directory_iterator(m_folder.path()))
            out.push_back(e.path().filename().string());
        std::sort(out.begin(), out.end());
        return out;
    }
};

// What stands at the target's place before a write or a read.
struct Occupant {
    const char* what;
    std::function<void(const fs::path&)> make;
    const char* reason;  // why a write failed, UTF-8
};

const Occupant kOccupants[] = {
    {"a read-only file (0444)",
     [](const fs::path& p) {
         writeBytes(p, "old");
         ::chmod(p.c_str(), 0444);
     },
     "文件为只读"},
    {"a folder", [](const fs::path& p) { fs::create_directory(p); }, "同名的文件夹占用了该文件名"},
    {"a FIFO", [](const fs::path& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0644), 0); }, "不是普通文件"},
    {"a link to /dev/zero", [](const fs::path& p) { fs::create_symlink("/dev/zero", p); },
     "不是普通文件"},
};

TEST_F(HostileFiles, AWholeFileWriteRefusesAndLeavesTheOccupantAsItWas) {
    for (const Occupant& o : kOccupants) {
        SCOPED_TRACE(o.what);
        const fs::path target = m_folder / "setting.ini";
        o.make(target);
        const auto status = fs::symlink_status(target).type();
        const auto before = names();

        const platform::Result<> written = files::writeAtomic(target, "new");
        ASSERT_FALSE(written);
        EXPECT_EQ(platform::utf8(written.failure().why), o.reason);
        EXPECT_EQ(platform::utf8(written.failure().untouchedText()),
                  "无法写入文件：" + target.string() + "（" + o.reason +
                      "）\r\n该文件保持原样，未作任何修改。");
        EXPECT_FALSE(platform::IniFile(target).write("s", "k", "v"));
        EXPECT_EQ(fs::symlink_status(target).type(), status);
        if (status == fs::file_type::regular) {
            EXPECT_EQ(readBytes(target), "old");
        }
        EXPECT_EQ(names(), before) << "a temporary file was left";
        fs::remove_all(target);
    }
}

TEST_F(HostileFiles, AReadOfANonRegularFileReturnsAtOnceAsUnreadable) {
    for (const Occupant& o : kOccupants) {
        if (std::string(o.what).find("read-only") != std::string::npos) continue;
        SCOPED_TRACE(o.what);
        const fs::path target = m_folder / "setting.ini";
        o.make(target);
        // Without a writer, opening a FIFO for reading would wait for good.
        EXPECT_FALSE(files::readRegular(target));
        EXPECT_EQ(files::readAll(target), "");
        const platform::IniFile ini(target);
        EXPECT_EQ(ini.read("s", platform::Gbk("k")), platform::Gbk(""));
        EXPECT_FALSE(ini.readable());
        fs::remove_all(target);
    }
    EXPECT_TRUE(platform::IniFile(m_folder / "missing.ini").readable());
}

TEST_F(HostileFiles, ASettingsFileBeyondItsBoundIsUnreadableButAnyOtherFileIsRead) {
    // The bound is written out here, not taken from the product: a changed bound must fail.
    constexpr std::size_t kBound = 16 * 1024 * 1024;
    const fs::path big = m_folder / "big";
    std::string bytes = "[s]\r\nk=v\r\n";
    bytes.resize(kBound, ';');
    writeBytes(big, bytes);
    EXPECT_EQ(platform::IniFile(big).read("s", platform::Gbk("k")), platform::Gbk("v"))
        << "a file of exactly the bound is read";

    bytes.push_back(';');
    writeBytes(big, bytes);
    const platform::IniFile ini(big);
    EXPECT_EQ(ini.read("s", platform::Gbk("k")), platform::Gbk(""));
    const platform::Result<> readable = ini.readable();
    ASSERT_FALSE(readable);
    EXPECT_EQ(platform::utf8(readable.failure().why), "文件过大");
    EXPECT_EQ(platform::utf8(readable.failure().what), "无法读取文件：");
    EXPECT_FALSE(platform::IniFile(big).write("s", "k", "w"));
    EXPECT_EQ(files::readAll(big).size(), bytes.size());  // the winners file has no bound
}

// A process id that is no process now: a child that has ended.
pid_t deadProcess() {
    const pid_t child = ::fork();
    if (child == 0) ::_exit(0);
    ::waitpid(child, nullptr, 0);
    return child;
}

TEST_F(HostileFiles, LeftoversOfADeadProcessGoAndEverythingElseStays) {
    const std::string dead = std::to_string(deadProcess());
    const std::string alive = std::to_string(::getppid());
    const std::vector<std::string> removed = {
        ".中奖名单.txt." + dead + ".0.tmp",
        ".setting.ini." + dead + ".17.tmp",
        ".database.edb." + dead + ".2.new",
        "..key." + dead + ".0.tmp",
    };
    const std::vector<std::string> kept = {
        ".setting.ini." + alive + ".0.tmp",  // a writer still at work
        "setting.ini",
        "中奖名单.txt." + dead + ".0.tmp",  // not hidden: not ours
        ".notes.tmp",
        ".a." + dead + ".x.tmp",
        ".a." + dead + ".0.bak",
        ".a.12b.0.tmp",
    };
    for (const auto& n : removed) writeBytes(m_folder / n.c_str(), "x");
    for (const auto& n : kept) writeBytes(m_folder / n.c_str(), "x");
    fs::create_directory(m_folder / (".dir." + dead + ".0.tmp").c_str());

    EXPECT_EQ(files::removeLeftovers(m_folder.path()), static_cast<int>(removed.size()));
    std::vector<std::string> expected = kept;
    expected.push_back(".dir." + dead + ".0.tmp");  // a folder is never ours
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(names(), expected);
}

TEST_F(HostileFiles, ANewRecordDatabaseIsReadableByItsOwnerOnly) {
    ::umask(022);
    platform::RecordFiles stores;
    const fs::path file = m_folder / "userinfo.edb";
    ASSERT_TRUE(stores.create(file, {{gbk("用户名"), 20}, {gbk("密码"), 128}}));
    struct stat st {};
    ASSERT_EQ(::stat(file.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
}

// A file-size limit (ulimit -f) smaller than a write: the write fails as on a full disk and the
// process goes on, where the default of SIGXFSZ would end it without a word. Each write runs in a
// child process of its own, with the limit and the program's start-up disposition of the signal.
TEST_F(HostileFiles, AWritePastTheFileSizeLimitFailsAsOnAFullDisk) {
    const fs::path target = m_folder.path() / "中奖名单.txt", source = m_folder.path() / "big.jpg";
    writeBytes(target, "old");
    writeBytes(source, std::string(256 * 1024, 'p'));
    const std::string big(256 * 1024, 'b');
    const struct {
        const char* what;
        std::function<platform::Result<>()> write;
    } writes[] = {
        {"writeAtomic", [&] { return files::writeAtomic(target, big); }},
        {"copyFile", [&] { return files::copyFile(source, target); }},
        {"IniFile::write",
         [&] { return platform::IniFile(target).write(gbk("抽奖"), gbk("活动语句"), gbk(big)); }},
    };
    for (const auto& w : writes) {
        SCOPED_TRACE(w.what);
        const pid_t child = ::fork();
        ASSERT_NE(child, -1);
        if (child == 0) {
            ::signal(SIGXFSZ, SIG_DFL);
            files::failWritesPastSizeLimit();
            const rlimit limit{64 * 1024, 64 * 1024};
            if (::setrlimit(RLIMIT_FSIZE, &limit) != 0) ::_exit(20);
            const platform::Result<> written = w.write();
            if (written) ::_exit(10);
            if (platform::utf8(written.failure().why) != "磁盘空间不足") ::_exit(11);
            ::_exit(0);
        }
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_FALSE(WIFSIGNALED(status)) << "ended by signal " << WTERMSIG(status);
        EXPECT_EQ(WEXITSTATUS(status), 0) << "10: the write succeeded, 11: another reason";
        EXPECT_EQ(readBytes(target), "old");
        EXPECT_EQ(names(), (std::vector<std::string>{"big.jpg", "中奖名单.txt"}));
    }
}

}  // namespace
