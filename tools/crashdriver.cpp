// Drives the real windows of the program without a person, as fast as it can, so that the crash
// test can kill it at any moment and look at what it left on disk.
//
//   crashdriver setup --run DIR --allusers DIR
//       first start: user database, the super administrator's account, sign-in, demo roster,
//       prize items (settings version A); ends with exit code 0.
//   crashdriver run --run DIR --allusers DIR --scratch DIR --seed N [--phase FILE]
//                   [--die-at STEP --die-after N]
//       signs in, then loops forever: one draw run of the first incomplete prize item (restart
//       when all are complete), a save of the settings (versions A and B in turn, draw modes 2
//       and 1), a batch import of three new pictures, every sixth round a new account and every
//       fourth a reset of the settings to their defaults followed by a restart. With --die-at the
//       driver kills itself right after the Nth time the draw engine reports that step (a write of
//       a winner's or a restart's records, see DrawEngine::setStepHook).
//   crashdriver start --run DIR --allusers DIR
//       the program's start as after a kill: the start-up, the sign-in and the draw screen's
//       opening, then an orderly exit; ends with exit code 0.
//
// The context is put together as the program's entry does (real windows, real files, the same
// run and sign-in folders) with the scripted runtime, whose virtual clock lets the reveals come
// without waiting. --phase names a small file mapped into memory where the driver notes what it
// is doing, so the killer can tell what it interrupted. A box nobody expected is written to stderr
// with "UNEXPECTED" and answered with its first button.
#include <fcntl.h>
#include <signal.h>
#include <sys/mman.h>
#include <unistd.h>

#include <QAbstractButton>
#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <QTimer>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include "app/context.h"
#include "main/globals.h"
#include "app/programsettings.h"
#include "main/registerwindows.h"
#include "main/startprogram.h"
#include "draw/drawscreen.h"
#include "platform/files.h"
#include "platform/kit/exframe.h"
#include "platform/kit/exlabel.h"
#include "platform/kit/exwindow.h"
#include "platform/recorddb.h"
#include "tests/support/scriptedruntime.h"
#include "tests/support/crashphase.h"
#include "tests/support/harness.h"

namespace {

namespace fs = std::filesystem;
using platform::gbk;
using test::CrashPhase;

const char* const kAdmin = "特权操作员";
const char* const kPassword = "晚会2024";
const char* const kEightyPercent = "80%参选人均已中奖，候参选人太少，请添加参选人或者重新开始！";

struct Options {
    std::string mode;
    fs::path run, allUsers, scratch, phase;
    unsigned seed = 1;
    std::string dieAt;
    int dieAfter = 1;
};

// Where the driver is, in a shared mapping that survives the kill.
class PhaseNote {
public:
    explicit PhaseNote(const fs::path& file) {
        if (file.empty()) return;
        int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
        if (fd < 0) return;
        if (::ftruncate(fd, sizeof(test::CrashNote)) == 0) {
            void* p =
                ::mmap(nullptr, sizeof(test::CrashNote), PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
            if (p != MAP_FAILED) m_note = static_cast<test::CrashNote*>(p);
        }
        ::close(fd);
    }
    void set(CrashPhase phase) {
        if (m_note) m_note->phase = static_cast<std::uint32_t>(phase);
    }
    void round(std::uint64_t n) {
        if (m_note) m_note->rounds = n;
    }
    // Set from a reset of the settings to their defaults until a restart is done: meanwhile the
    // counts may be below the board's winners on purpose.
    void countsReset(bool on) {
        if (m_note) m_note->countsReset = on ? 1 : 0;
    }

private:
    test::CrashNote* m_note = nullptr;
};

class Driver {
public:
    Driver(const Options& options)
        : m_options(options),
          m_ctx{m_runtime, m_windows,   m_files,          m_participants,
                m_state,   options.run, options.allUsers, app::ProgramSettings::load(options.run)},
          m_phase(options.phase) {
        m_runtime.seedRandom(options.seed);
        m_runtime.onUnexpected = [this](const platform::Gbk& what) {
            // Once a kill lands between a reset of the counts and the restart after it, the
            // marks can cover everyone and a run halts: the driver restarts, as an operator would.
            if (what == gbk(kEightyPercent)) {
                m_halted = true;
                return;
            }
            std::cerr << "UNEXPECTED box: " << platform::utf8(what) << std::endl;
        };
        program::RegisterWindows(m_ctx);
        program::AllocateGlobals(m_state);
        QApplication::setQuitOnLastWindowClosed(false);
    }

    int setup();
    [[noreturn]] void run();
    int start();

private:
    static void pump() {
        for (int i = 0; i < 2; ++i) {
            QCoreApplication::processEvents();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
    }
    QWidget* control(QWidget* window, const char* name) {
        QWidget* c = window ? window->findChild<QWidget*>(QString::fromUtf8(name)) : nullptr;
        if (!c) fail(std::string("no control ") + name);
        return c;
    }
    void click(QWidget* window, const char* name) {
        if (auto* b = qobject_cast<QAbstractButton*>(control(window, name))) b->click();
        pump();
    }
    void type(QWidget* window, const char* name, const std::string& utf8) {
        if (auto* e = qobject_cast<QLineEdit*>(control(window, name)))
            e->setText(QString::fromStdString(utf8));
        pump();
    }
    bool shown(QWidget* window, const char* name) { return !control(window, name)->isHidden(); }
    ExWindow* open(const char* name) {
        ExWindow* w = m_windows.open(QString::fromUtf8(name));
        pump();
        if (!w) fail(std::string("cannot open ") + name);
        return w;
    }
    void close(ExWindow* w) {
        m_windows.close(w);
        pump();
    }
    [[noreturn]] static void fail(const std::string& what) {
        std::cerr << "crashdriver: " << what << std::endl;
        std::_Exit(3);
    }

    void signIn();
    void addAccount(const std::string& name, const std::string& handle);
    void saveSettings(bool versionB);
    void drawRun();
    void batchImport(std::uint64_t round);
    void restart();
    void resetDefaults();

    Options m_options;
    test::ScriptedRuntime m_runtime;
    platform::WindowRegistry m_windows;
    platform::RecordFiles m_files;
    platform::RecordDatabase m_participants{m_files};
    app::DrawState m_state;
    app::Context m_ctx;
    PhaseNote m_phase;
    draw::DrawScreen* m_screen = nullptr;
    bool m_halted = false;
};

void Driver::signIn() {
    m_phase.set(CrashPhase::SignIn);
    ExWindow* login = open("LoginWindow");
    type(login, "编辑框EX_用户名", kAdmin);
    type(login, "编辑框EX_密码", kPassword);
    click(login, "按钮EX_登录");
    m_screen = qobject_cast<draw::DrawScreen*>(m_windows.find(QStringLiteral("DrawScreen")));
    if (!m_screen) fail("the sign-in did not open the draw screen");
    if (!m_options.dieAt.empty())
        m_screen->engine().setStepHook([this, seen = 0](std::string_view step) mutable {
            if (step == m_options.dieAt && ++seen == m_options.dieAfter) ::raise(SIGKILL);
        });
}

void Driver::addAccount(const std::string& name, const std::string& handle) {
    m_phase.set(CrashPhase::AddAccount);
    ExWindow* users = open("UserManagementWindow");
    type(users, "编辑框EX_用户名", name);
    type(users, "编辑框EX_口令", kPassword);
    type(users, "编辑框EX_复核口令", kPassword);
    type(users, "编辑框EX_旺旺", handle);
    m_runtime.answer(platform::answer::Yes);  // added: leave the window
    click(users, "按钮EX_确认添加");
}

void Driver::saveSettings(bool versionB) {
    m_phase.set(CrashPhase::SettingsSave);
    const test::SettingsVersion& v = test::settingsVersion(versionB);
    ExWindow* w = open("DrawSettingsWindow");
    for (int row = 0; row < app::kPrizeItemCount; ++row) {
        const std::string n = std::to_string(row);
        type(w, ("编辑框EX_奖项" + n).c_str(), v.items[row].name);
        type(w, ("编辑框EX_名额" + n).c_str(), v.items[row].quota);
        type(w, ("编辑框EX_单次名额" + n).c_str(), v.items[row].perRun);
        type(w, ("编辑框EX_奖品" + n).c_str(), v.items[row].prize);
    }
    click(w, v.modeRadio);
    click(w, v.formRadio);
    click(w, v.speedRadio);
    type(w, "编辑框EX_活动语句", v.slogan);
    click(w, "按钮EX_保存");
    close(w);
}

void Driver::drawRun() {
    int item = 0;
    for (int n = 1; n <= app::kPrizeItemCount && item == 0; ++n)
        if (!m_state.item(n).complete()) item = n;
    if (item == 0) {
        restart();
        return;
    }
    m_phase.set(CrashPhase::Rolling);
    click(m_screen, ("单选框EX" + std::to_string(item)).c_str());
    click(m_screen, "按钮EX_开始");
    for (int i = 0; i < 100 && !shown(m_screen, "按钮EX_暂停"); ++i)
        m_runtime.virtualClock().advance(50);
    if (!shown(m_screen, "按钮EX_暂停")) fail("the pause button never came");
    click(m_screen, "按钮EX_暂停");
    for (int i = 0; i < 200 && !shown(m_screen, "按钮EX_开始") && !m_halted; ++i) {
        const app::PrizeItem& prize = m_state.item(item);
        const bool ending = m_state.RevealStep == 1 && (m_state.RunCounter + 1 == prize.单次名额 ||
                                                        prize.已抽名额 + 1 == prize.名额);
        m_phase.set(ending ? CrashPhase::EndOfRun : CrashPhase::Reveal);
        m_runtime.virtualClock().advance(1000);
    }
    if (m_halted) {
        m_halted = false;
        restart();
    }
    if (!shown(m_screen, "按钮EX_开始")) fail("the run never ended");
}

void Driver::restart() {
    m_phase.set(CrashPhase::Restart);
    if (QWidget* label = control(m_screen, "标签EX_重新开始"))
        QTest::mousePress(label, Qt::LeftButton);
    pump();
    m_phase.countsReset(false);
}

void Driver::resetDefaults() {
    m_phase.set(CrashPhase::ResetDefaults);
    m_phase.countsReset(true);
    ExWindow* w = open("DrawSettingsWindow");
    click(w, "按钮EX_重置默认");
    close(w);
}

void Driver::batchImport(std::uint64_t round) {
    m_phase.set(CrashPhase::BatchImport);
    static const std::string picture = test::makeJpeg(24, 24, 0xcc3344);
    std::vector<fs::path> chosen;
    for (int k = 0; k < 3; ++k) {
        const fs::path file =
            m_options.scratch / ("imp" + std::to_string(m_options.seed) + "_" +
                                 std::to_string(round) + "_" + std::to_string(k) + ".jpg");
        if (!platform::files::writeAtomic(file, picture)) fail("cannot write " + file.string());
        chosen.push_back(file);
    }
    if (round > 0)
        chosen.push_back(m_options.scratch /
                         ("imp" + std::to_string(m_options.seed) + "_0_0.jpg"));  // already present
    ExWindow* roster = open("RosterWindow");
    m_runtime.answerFiles(chosen);
    click(roster, "按钮EX_批量上传");
    close(roster);
    for (const fs::path& file : chosen) fs::remove(file);
}

int Driver::setup() {
    m_phase.set(CrashPhase::Setup);
    m_runtime.answer(platform::answer::Yes);  // create the user database
    m_runtime.answer(platform::answer::Ok);   // created
    ExWindow* login = open("LoginWindow");
    // The super administrator's first account: while it does not exist, its name alone opens
    // user management from the sign-in window's menu.
    type(login, "编辑框EX_用户名", kAdmin);
    m_runtime.answerMenu(1);
    if (auto* frame = login->findChild<ExFrame*>()) frame->pressButton(ExFrame::Settings);
    pump();
    if (!m_windows.find(QStringLiteral("UserManagementWindow")))
        fail("user management did not open");
    addAccount(kAdmin, "admin");
    pump();
    type(login, "编辑框EX_密码", kPassword);
    click(login, "按钮EX_登录");
    m_screen = qobject_cast<draw::DrawScreen*>(m_windows.find(QStringLiteral("DrawScreen")));
    if (!m_screen) fail("the sign-in did not open the draw screen");

    ExWindow* roster = open("RosterWindow");
    m_runtime.answer(platform::answer::Yes);  // create the participant database
    m_runtime.answer(platform::answer::Ok);   // created
    click(roster, "按钮EX_初始化");
    close(roster);
    saveSettings(false);
    if (!m_runtime.allAnswersUsed()) fail("a queued answer was not used");
    m_windows.exitProgram(0);
    pump();
    return 0;
}

void Driver::run() {
    signIn();
    for (std::uint64_t round = 0;; ++round) {
        m_phase.round(round);
        drawRun();
        saveSettings(round % 2 == 0);
        batchImport(round);
        if (round % 6 == 2)
            addAccount("u" + std::to_string(m_options.seed) + "_" + std::to_string(round), "x");
        if (round % 4 == 3) {
            resetDefaults();
            restart();
        }
        m_runtime.clearBoxes();
        m_runtime.recordedSound().clear();
    }
}

int Driver::start() {
    m_phase.set(CrashPhase::Start);
    QTimer::singleShot(0, [this] {
        signIn();
        m_windows.exitProgram(0);
    });
    return program::StartProgram(m_ctx);
}

int usage() {
    std::cerr << "usage: crashdriver setup|run|start --run DIR --allusers DIR [--scratch DIR] "
                 "[--seed N] [--phase FILE]\n";
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    QApplication application(argc, argv);
    Options o;
    if (argc < 2) return usage();
    o.mode = argv[1];
    for (int i = 2; i + 1 < argc; i += 2) {
        const std::string key = argv[i];
        const char* value = argv[i + 1];
        if (key == "--run")
            o.run = value;
        else if (key == "--allusers")
            o.allUsers = value;
        else if (key == "--scratch")
            o.scratch = value;
        else if (key == "--phase")
            o.phase = value;
        else if (key == "--seed")
            o.seed = static_cast<unsigned>(std::stoul(value));
        else if (key == "--die-at")
            o.dieAt = value;
        else if (key == "--die-after")
            o.dieAfter = std::stoi(value);
        else
            return usage();
    }
    if (o.run.empty() || o.allUsers.empty()) return usage();
    if (o.mode == "run" && o.scratch.empty()) return usage();
    std::error_code ignored;
    fs::current_path(o.run, ignored);

    Driver driver(o);
    if (o.mode == "setup") return driver.setup();
    if (o.mode == "run") driver.run();
    if (o.mode == "start") return driver.start();
    return usage();
}
