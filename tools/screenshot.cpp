// Renders one window of the program to a PNG without a display, so anyone can look at every window.
//
//   build/tools/screenshot --window DrawScreen --run build/bin --out drawscreen.png
//       [--size 1280x720] [--state idle|rolling|revealing|board|finished] [--allusers DIR]
//       [--prepare] [--press CONTROL]... [--message TEXT] [--item 1-5] [--winners N]
//
// Windows: LoginWindow DrawScreen RosterWindow DrawSettingsWindow ChangePasswordWindow
// UserManagementWindow. All of them at once:
//   for w in LoginWindow DrawScreen RosterWindow DrawSettingsWindow ChangePasswordWindow
//            UserManagementWindow; do build/tools/screenshot --window $w --run build/bin
//            --out $w.png; done
//
// --prepare gives a copy without a roster or settings a small roster and the default settings
// also in the idle state; --press clicks or presses a control by name after the window opened
// (for example --press 按钮EX_初始化 to show the demo roster), in the order given. --message shows
// a real message box with that text (a warning) over the window and renders the box instead.
//
// The window runs as in the tests: Qt's offscreen platform (unless QT_QPA_PLATFORM says otherwise),
// the scripted runtime with its virtual clock, and a temporary copy of the run folder (and of the
// sign-in folder), so the given folders are never written. Every box is answered with its first
// button and reported on stderr. The states drive the draw screen: rolling = the first prize item
// chosen and started, revealing = paused and the first winner shown, board = then the lucky-star
// board shown with 查看榜单, finished = the run drawn to its end and congratulated; for them a
// copy without a roster or settings gets a small roster and the default settings. --item draws
// that prize item instead of the first; --winners N gives a prepared copy N winners a run for it
// and a roster of three-character names large enough for them (a big run on the winners panel).
#include <QAbstractButton>
#include <QApplication>
#include <QPixmap>
#include <QStringList>
#include <QTimer>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <string>
#include <algorithm>

#include "app/drawsettingsfile.h"
#include "main/registerwindows.h"
#include "platform/files.h"
#include "platform/kit/exwindow.h"
#include "platform/kit/qtext.h"
#include "platform/runtime/desktoplook.h"
#include "platform/runtime/qtruntime.h"
#include "settings/drawsettingsdefaults.h"
#include "tests/support/harness.h"

namespace {

namespace fs = std::filesystem;

struct Options {
    QString window;
    fs::path run, allUsers, out;
    QSize size;
    QString state = QStringLiteral("idle");
    bool prepare = false;
    QStringList presses;
    QString message;
    int item = 1;
    int winners = 0;  // per run, for a prepared copy; 0 keeps the defaults
};

int usage(const char* why) {
    std::cerr << "screenshot: " << why << "\n"
              << "usage: screenshot --window NAME --run DIR --out FILE.png [--size WxH]\n"
              << "                  [--state idle|rolling|revealing|board|finished]\n"
              << "                  [--allusers DIR] [--prepare] [--press CONTROL]...\n"
              << "                  [--message TEXT] [--item 1-5] [--winners N]\n";
    return 2;
}

// Copies a folder's contents into another, leaving out the program files themselves.
void copyFolder(const fs::path& from, const fs::path& to) {
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(from, ec)) {
        const fs::path name = entry.path().filename();
        if (name == "vexlo" || name == "screenshot") continue;
        fs::copy(entry.path(), to / name,
                 fs::copy_options::recursive | fs::copy_options::overwrite_existing, ec);
        if (ec)
            std::cerr << "screenshot: cannot copy " << entry.path() << ": " << ec.message() << "\n";
    }
}

// count different three-character names, as most of a hall's are.
std::vector<platform::Gbk> threeCharacterNames(int count) {
    const QString surnames = QStringLiteral("王李张刘陈杨黄赵吴周徐孙马朱胡郭何高林罗");
    const QString given = QStringLiteral("伟芳娜敏静丽强磊军洋勇艳杰娟涛明超秀霞平刚桂英华");
    std::vector<platform::Gbk> out;
    for (int i = 0; i < count; ++i) {
        QString name = surnames[i % surnames.size()];
        const qsizetype first = (i / surnames.size() + 3 * i) % given.size();
        name += given[first];
        name += given[(first + 1 + i % (given.size() - 1)) % given.size()];  // never the same
        out.push_back(platform::gbkOf(name));
    }
    return out;
}

// What a draw needs when the copied run folder lacks it: a few participants, default settings.
void prepareDraw(test::Harness& h, const Options& o) {
    if (!fs::exists(h.path("database.edb"))) {
        std::vector<std::vector<platform::Gbk>> roster;
        if (o.winners > 0) {
            // More than the winners, so that the 80% rule does not halt the run.
            for (const platform::Gbk& name : threeCharacterNames(std::max(30, 2 * o.winners)))
                roster.push_back({name, platform::gbk("来宾"), {}});
        } else {
            for (const char* name :
                 {"张三", "李四", "王五", "赵六", "钱七", "孙八", "周九", "吴十"})
                roster.push_back({platform::gbk(name), platform::gbk("来宾"), {}});
        }
        h.makeRoster(roster);
    }
    app::DrawSettingsFile file(h.ctx());
    if (!fs::exists(file.path())) {
        app::DrawSettings defaults;
        for (int n = 0; n < app::kPrizeItemCount; ++n) {
            const settings::ItemDefaults& d = settings::kDefaultItems[n];
            defaults.items[n] = {platform::gbk(d.name),
                                 platform::gbk(d.quota),
                                 platform::gbk(d.perRun),
                                 {},
                                 platform::gbk(d.prize)};
        }
        if (o.winners > 0) {
            app::PrizeItemSettings& it = defaults.items[o.item - 1];
            const std::string n = std::to_string(o.winners);
            it.perRun = platform::gbk(n.c_str());
            if (std::stoi(platform::utf8(it.quota)) < o.winners) it.quota = it.perRun;
        }
        defaults.options = {app::drawmodetext::PerItem, app::drawformtext::ByName,
                            app::drawspeedtext::Normal, platform::gbk(settings::kDefaultSlogan)};
        if (!file.saveForm(defaults))
            std::cerr << "screenshot: cannot write " << file.path() << "\n";
    }
}

// The message box the program's runtime shows over the window, rendered once it is up.
QPixmap messageBoxShot(QWidget* window, const QString& text) {
    platform::QtRuntime runtime;
    QPixmap shot;
    QTimer::singleShot(300, [&] {
        if (QWidget* box = QApplication::activeModalWidget()) {
            shot = box->grab();
            box->close();
        }
    });
    runtime.message(window, platform::gbkOf(text), platform::Icon::Warning, platform::Buttons::Ok);
    return shot;
}

bool parse(int argc, char** argv, Options& o, std::string& error) {
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--prepare") {
            o.prepare = true;
            continue;
        }
        if (i + 1 >= argc) {
            error = "missing value after " + arg;
            return false;
        }
        const char* value = argv[++i];
        if (arg == "--window") {
            o.window = QString::fromUtf8(value);
        } else if (arg == "--run") {
            o.run = value;
        } else if (arg == "--allusers") {
            o.allUsers = value;
        } else if (arg == "--out") {
            o.out = value;
        } else if (arg == "--message") {
            o.message = QString::fromUtf8(value);
        } else if (arg == "--press") {
            o.presses << QString::fromUtf8(value);
        } else if (arg == "--item") {
            o.item = std::atoi(value);
            if (o.item < 1 || o.item > app::kPrizeItemCount) {
                error = "item is 1 to 5";
                return false;
            }
        } else if (arg == "--winners") {
            o.winners = std::atoi(value);
            if (o.winners < 1) {
                error = "winners is a number above 0";
                return false;
            }
        } else if (arg == "--state") {
            o.state = QString::fromUtf8(value);
        } else if (arg == "--size") {
            int w = 0, h = 0;
            if (std::sscanf(value, "%dx%d", &w, &h) != 2 || w <= 0 || h <= 0) {
                error = "size is WIDTHxHEIGHT";
                return false;
            }
            o.size = QSize(w, h);
        } else {
            error = "unknown argument " + arg;
            return false;
        }
    }
    if (o.window.isEmpty() || o.run.empty() || o.out.empty()) {
        error = "--window, --run and --out are needed";
        return false;
    }
    if (o.state != "idle" && o.state != "rolling" && o.state != "revealing" && o.state != "board" &&
        o.state != "finished") {
        error = "state is idle, rolling, revealing, board or finished";
        return false;
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    QApplication app(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
    platform::applyDesktopLook(app, program::ProgramIcon());

    Options o;
    std::string error;
    if (!parse(argc, argv, o, error)) return usage(error.c_str());
    if (!fs::is_directory(o.run)) return usage("the run folder does not exist");

    int result = 0;
    {
        test::Harness h;
        h.rt().onUnexpected = [](const platform::Gbk& what) {
            std::cerr << "screenshot: box answered with its first button: " << platform::utf8(what)
                      << "\n";
        };
        if (!h.windows().isRegistered(o.window)) {
            std::cerr << "screenshot: no window " << o.window.toStdString() << "\n";
            return 1;
        }
        copyFolder(o.run, h.runFolder());
        if (!o.allUsers.empty()) copyFolder(o.allUsers, h.allUsersFolder());
        if (o.state != "idle" || o.prepare) prepareDraw(h, o);

        ExWindow* window = h.open(o.window);
        if (!window) {
            std::cerr << "screenshot: " << o.window.toStdString() << " did not stay open\n";
            return 1;
        }
        if (o.size.isValid()) window->resize(o.size);
        test::Harness::pump();
        for (const QString& name : o.presses) {
            const QByteArray utf8 = name.toUtf8();
            if (qobject_cast<QAbstractButton*>(h.control(window, utf8.constData())))
                h.click(window, utf8.constData());
            else
                h.press(window, utf8.constData());
        }
        if (o.state != "idle") {
            const std::string radio = "单选框EX" + std::to_string(o.item);
            h.click(window, radio.c_str());
            h.click(window, "按钮EX_开始");
            h.advance(2000);
            if (o.state != "rolling") {
                h.click(window, "按钮EX_暂停");
                h.advance(4500);
            }
            // A winner every five seconds until the start button is back (a bound for a run
            // that never ends, with its quota already drawn).
            for (int i = 0; o.state == "finished" && !h.shown(window, "按钮EX_开始") && i < 1000;
                 ++i)
                h.advance(1000);
            if (o.state == "board") {
                h.enter(window, "标签EX_查看榜单");
                h.press(window, "标签EX_查看榜单");
            }
        }
        h.advance(1000);  // the slogan on its way, pictures decoded
        QPixmap shot = window->grab();
        if (!o.message.isEmpty()) shot = messageBoxShot(window, o.message);
        if (!shot.save(QString::fromStdString(o.out.string()), "PNG")) {
            std::cerr << "screenshot: cannot write " << o.out << "\n";
            result = 1;
        } else {
            std::cout << o.out.string() << " " << shot.width() << "x" << shot.height() << "\n";
        }
    }
    return result;
}
