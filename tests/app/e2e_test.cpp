// The whole program end to end as an operator meets it, in this process: the real runtime
// (platform::QtRuntime with its real clock, Qt's boxes and menus, SDL sound), every window, a
// temporary run folder with the shipped pictures and music, and StartProgram's own message loop.
// First start: the user database is created, the super administrator's first account is made
// through user management, the operator signs in, initialises the demo roster, sets the prize
// items and draws the first item to its quota with Start and Pause while the reveals come in real
// time. A second start finds everything again, and Restart clears it. The modal boxes and menus
// of the real runtime are answered from a timer that looks for the active modal or pop-up widget.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QLineEdit>
#include <QMenu>
#include <QDialog>
#include <QMessageBox>
#include <QTest>
#include <QThread>
#include <QTimer>
#include <cstdlib>
#include <deque>
#include <filesystem>
#include <functional>
#include <set>

#include "app/context.h"
#include "app/programsettings.h"
#include "main/registerwindows.h"
#include "main/startprogram.h"
#include "platform/files.h"
#include "platform/kit/excheckbox.h"
#include "platform/kit/exframe.h"
#include "platform/kit/exlabel.h"
#include "platform/kit/exmultiedit.h"
#include "platform/kit/exradio.h"
#include "platform/kit/exwindow.h"
#include "platform/recorddb.h"
#include "platform/runtime/qtruntime.h"

namespace {

namespace fs = std::filesystem;
using platform::gbk;

fs::path sourceDir() {
    if (const char* dir = std::getenv("VEXLO_SOURCE_DIR")) return dir;
    return fs::path(__FILE__).parent_path().parent_path().parent_path();
}

// Answers the real runtime's modal boxes and pop-up menus in the order the test expects them. A
// box that does not match the next expectation fails the test and is left by its escape button.
class Operator : public QObject {
public:
    Operator() {
        connect(&m_timer, &QTimer::timeout, this, &Operator::look);
        m_timer.start(25);
    }
    ~Operator() override {
        for (const auto& e : m_boxes) ADD_FAILURE() << "box never shown: " << e.text;
        for (const auto& e : m_menus) ADD_FAILURE() << "menu never shown for: " << e;
    }
    void expectBox(std::string utf8Part, QMessageBox::StandardButton button) {
        m_boxes.push_back({std::move(utf8Part), button});
    }
    void chooseMenu(std::string utf8Item) { m_menus.push_back(std::move(utf8Item)); }
    bool idle() const { return m_boxes.empty() && m_menus.empty(); }
    bool menusChosen() const { return m_menus.empty(); }

private:
    struct Expected {
        std::string text;
        QMessageBox::StandardButton button;
    };

    void look() {
        if (auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())) {
            const std::string want = m_menus.empty() ? std::string() : m_menus.front();
            for (QAction* action : menu->actions()) {
                if (!want.empty() && action->text().toStdString() == want) {
                    m_menus.pop_front();
                    menu->setActiveAction(action);
                    QTest::keyClick(menu, Qt::Key_Return);
                    return;
                }
            }
            ADD_FAILURE() << "unexpected menu (wanted \"" << want << "\")";
            menu->close();
            return;
        }
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box) {
            // Under load the desktop may not have activated the box yet.
            for (QWidget* w : QApplication::topLevelWidgets())
                if (auto* b = qobject_cast<QMessageBox*>(w); b && b->isVisible()) box = b;
        }
        if (!box || !box->isVisible()) return;
        const std::string text = box->text().toStdString();
        if (m_boxes.empty() || text.find(m_boxes.front().text) == std::string::npos) {
            ADD_FAILURE() << "unexpected box: " << text
                          << (m_boxes.empty() ? "" : " (wanted " + m_boxes.front().text + ")");
            if (QAbstractButton* leave = box->escapeButton()) leave->click();
            return;
        }
        QAbstractButton* button = box->button(m_boxes.front().button);
        m_boxes.pop_front();
        if (button) {
            button->click();
        } else {
            ADD_FAILURE() << "box without the expected button: " << text;
            box->reject();
        }
    }

    QTimer m_timer;
    std::deque<Expected> m_boxes;
    std::deque<std::string> m_menus;
};

// A dialog is up, whether or not the (offscreen, loaded) desktop has made it active yet.
bool dialogOpen() {
    if (QApplication::activeModalWidget()) return true;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (qobject_cast<QDialog*>(w) && w->isVisible()) return true;
    return false;
}

// One run of the program: a fresh runtime, registry, databases and draw state over the same
// folders, started as the program's entry starts it. The scenario runs from the message loop once
// the first window is up and no box is open.
class ProgramRun {
public:
    ProgramRun(const fs::path& run, const fs::path& allUsers)
        : m_ctx{m_runtime, m_windows, m_files,  m_participants,
                m_state,   run,       allUsers, app::ProgramSettings::load(run)} {
        program::RegisterWindows(m_ctx);
    }
    ~ProgramRun() { m_participants.closeAll(); }

    app::Context& ctx() { return m_ctx; }

    // StartProgram's result; the scenario must end the program, else it is ended for it.
    int start(const std::function<void()>& scenario) {
        bool started = false;
        int quietPolls = 0;
        QTimer poll;
        QObject::connect(&poll, &QTimer::timeout, [&] {
            // Only from the program's own loop, never from inside a box's loop: a box that was just
            // answered still runs its loop for a moment, hidden, so the desktop must stay quiet for
            // two polls in a row.
            if (started) return;
            const bool quiet = QThread::currentThread()->loopLevel() == 1 && !dialogOpen() &&
                               !m_windows.openWindows().empty();
            quietPolls = quiet ? quietPolls + 1 : 0;
            if (quietPolls < 2) return;
            started = true;
            poll.stop();
            scenario();
            if (!m_windows.openWindows().empty() && !m_windows.exitRequested()) {
                ADD_FAILURE() << "the scenario left the program running";
                m_windows.exitProgram(0);
            }
        });
        poll.start(20);
        const int result = program::StartProgram(m_ctx);
        EXPECT_TRUE(started) << "the program never reached its message loop";
        return result;
    }

private:
    platform::QtRuntime m_runtime;
    platform::WindowRegistry m_windows;
    platform::RecordFiles m_files;
    platform::RecordDatabase m_participants{m_files};
    app::DrawState m_state;
    app::Context m_ctx;
};

class EndToEnd : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "vexlo-e2e-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        m_root = pattern;
        m_run = m_root / "run";
        m_allUsers = m_root / "allusers";
        fs::create_directories(m_run);
        for (const char* folder : {"images", "music"}) {
            const fs::path from = sourceDir() / "resources" / folder;
            ASSERT_TRUE(fs::exists(from)) << from;
            fs::copy(from, m_run / folder, fs::copy_options::recursive);
        }
    }
    void TearDown() override {
        std::error_code ignored;
        if (!HasFailure()) fs::remove_all(m_root, ignored);
    }

    ExWindow* window(app::Context& ctx, const char* name) {
        return ctx.windows.find(QString::fromUtf8(name));
    }
    template <class C = QWidget>
    C* control(QWidget* window, const char* name) {
        C* c = window ? window->findChild<C*>(QString::fromUtf8(name)) : nullptr;
        if (!c) ADD_FAILURE() << "no control " << name;
        return c;
    }
    void click(QWidget* window, const char* name) {
        if (auto* b = control<QAbstractButton>(window, name)) b->click();
    }
    void type(QWidget* window, const char* name, const char* utf8) {
        if (auto* e = control<QLineEdit>(window, name)) e->setText(QString::fromUtf8(utf8));
    }
    void menu(QWidget* window, const char* item) {
        m_operator.chooseMenu(item);
        // The menu runs its own loop: the choice has been made and handled when this returns.
        if (auto* frame = window->findChild<ExFrame*>()) frame->pressButton(ExFrame::Settings);
        EXPECT_TRUE(m_operator.menusChosen()) << "the menu was not shown";
    }
    // The operator ends the program from the draw screen's menu.
    void quit(app::Context& ctx, QWidget* screen) {
        menu(screen, "退出系统");
        EXPECT_TRUE(ready([&] { return ctx.windows.openWindows().empty(); }));
    }
    // Waits for what the real clock brings; the bound only keeps a broken run from hanging.
    template <class Condition>
    static bool ready(Condition condition) {
        return QTest::qWaitFor(condition, 3 * 60 * 1000);
    }
    bool shown(QWidget* window, const char* name) {
        QWidget* c = control(window, name);
        return c && !c->isHidden();
    }
    std::string labelText(QWidget* window, const char* name) {
        auto* label = control<ExLabel>(window, name);
        return label ? platform::utf8(label->gbkText()) : std::string();
    }
    std::string file(const char* utf8Name) {
        return platform::utf8(platform::Gbk(platform::files::readAll(m_run / utf8Name)));
    }
    // Name and drawn mark of every participant, in record order.
    std::vector<std::pair<std::string, bool>> roster() {
        platform::RecordFiles files;
        std::vector<std::pair<std::string, bool>> out;
        auto store = files.acquire(m_run / "database.edb").valueOr(nullptr);
        EXPECT_TRUE(store) << "database.edb does not open";
        for (int i = 1; store && i <= store->count(); ++i)
            out.emplace_back(platform::utf8(store->value(i, 1)), store->marked(i));
        return out;
    }
    std::set<std::string> marked() {
        std::set<std::string> names;
        for (const auto& [name, mark] : roster())
            if (mark) names.insert(name);
        return names;
    }

    // One run of item 1 by Start and Pause, in real time: the winners panel at its end. The
    // reveals' timing is the virtual clock's tests' to check; here only what they show counts.
    std::string drawRun(QWidget* screen) {
        click(screen, "按钮EX_开始");
        EXPECT_FALSE(shown(screen, "按钮EX_开始"));
        EXPECT_TRUE(ready([&] { return shown(screen, "按钮EX_暂停"); }));
        click(screen, "按钮EX_暂停");
        EXPECT_TRUE(ready([&] { return shown(screen, "标签EX_中奖名单"); }));
        EXPECT_TRUE(ready([&] { return shown(screen, "按钮EX_开始"); }));
        return labelText(screen, "标签EX_中奖名单");
    }

    fs::path m_root, m_run, m_allUsers;
    Operator m_operator;
};

// setting.ini as the settings window's save writes it into a run folder that had none.
const char* const kSettings =
    "[项目0]\r\n项目名称=特等奖\r\n名额=3\r\n单次名额=2\r\n奖品=笔记本电脑1台\r\n"
    "[项目1]\r\n项目名称=一等奖\r\n名额=4\r\n单次名额=2\r\n奖品=小米平板电脑1台\r\n"
    "[项目2]\r\n项目名称=二等奖\r\n名额=8\r\n单次名额=3\r\n奖品=时尚万向轮旅行箱1只\r\n"
    "[项目3]\r\n项目名称=三等奖\r\n名额=12\r\n单次名额=4\r\n奖品=精美床上用品4件套\r\n"
    "[项目4]\r\n项目名称=鼓励奖\r\n名额=20\r\n单次名额=5\r\n奖品=超市商场购物券100元\r\n"
    "[抽奖]\r\n抽奖方式=2\r\n抽奖形式=1\r\n抽奖速度=50\r\n活动语句=Vexlo年会抽奖\r\n";

TEST_F(EndToEnd, FirstStartToAFirstDrawThenAgainAfterARestartOfTheProgram) {
    const char* const password = "年会2024";
    std::string first, second, third;

    {
        ProgramRun program(m_run, m_allUsers);
        app::Context& ctx = program.ctx();
        m_operator.expectBox("系统数据库文件不存在，是否创建初始化系统文件！", QMessageBox::Yes);
        m_operator.expectBox("系统数据库文件初始化成功！", QMessageBox::Ok);
        const int result = program.start([&] {
            ExWindow* login = window(ctx, "LoginWindow");
            ASSERT_TRUE(login);
            EXPECT_TRUE(fs::exists(m_run / "userinfo.edb"));
            EXPECT_TRUE(fs::is_directory(m_allUsers));

            // No super administrator yet: the name alone opens user management.
            type(login, "编辑框EX_用户名", "特权操作员");
            menu(login, "添加用户");
            ExWindow* users = window(ctx, "UserManagementWindow");
            ASSERT_TRUE(users) << "user management did not open";
            type(users, "编辑框EX_用户名", "特权操作员");
            type(users, "编辑框EX_口令", password);
            type(users, "编辑框EX_复核口令", password);
            type(users, "编辑框EX_旺旺", "vexlo_admin");
            m_operator.expectBox("用户添加成功！", QMessageBox::Yes);
            click(users, "按钮EX_确认添加");
            ASSERT_TRUE(ready([&] { return !window(ctx, "UserManagementWindow"); }));

            type(login, "编辑框EX_密码", password);
            click(login, "按钮EX_登录");
            ASSERT_TRUE(ready([&] { return !window(ctx, "LoginWindow"); }));
            ExWindow* screen = window(ctx, "DrawScreen");
            ASSERT_TRUE(screen) << "the sign-in did not open the draw screen";

            // The demo roster, from the draw screen's menu.
            menu(screen, "添加参选人");
            ExWindow* rosterWindow = window(ctx, "RosterWindow");
            ASSERT_TRUE(rosterWindow);
            m_operator.expectBox("系统文件不存在，是否创建初始化文件！", QMessageBox::Yes);
            m_operator.expectBox("参选人数据库已创建并连接成功！", QMessageBox::Ok);
            click(rosterWindow, "按钮EX_初始化");
            EXPECT_EQ(roster().size(), 15u);
            EXPECT_EQ(platform::files::countFiles(m_run / "photos"), 15);
            EXPECT_EQ(platform::files::readAll(m_run / "photos" / "麦芽熊.jpg"),
                      platform::files::readAll(m_run / "images" / "麦芽熊.jpg"));
            EXPECT_EQ(file("中奖名单.txt"), " 幸运星榜单");

            // The prize items: the roster's save-and-leave opens the settings window.
            click(rosterWindow, "按钮EX_保存退出");
            ExWindow* settings = nullptr;
            ASSERT_TRUE(ready([&] {
                settings = window(ctx, "DrawSettingsWindow");
                return settings && !window(ctx, "RosterWindow");
            }));
            const char* items[5][4] = {{"特等奖", "3", "2", "笔记本电脑1台"},
                                       {"一等奖", "4", "2", "小米平板电脑1台"},
                                       {"二等奖", "8", "3", "时尚万向轮旅行箱1只"},
                                       {"三等奖", "12", "4", "精美床上用品4件套"},
                                       {"鼓励奖", "20", "5", "超市商场购物券100元"}};
            for (int row = 0; row < 5; ++row) {
                const std::string n = std::to_string(row);
                type(settings, ("编辑框EX_奖项" + n).c_str(), items[row][0]);
                type(settings, ("编辑框EX_名额" + n).c_str(), items[row][1]);
                type(settings, ("编辑框EX_单次名额" + n).c_str(), items[row][2]);
                type(settings, ("编辑框EX_奖品" + n).c_str(), items[row][3]);
            }
            click(settings, "单选框EX_全部奖项");
            click(settings, "单选框EX_姓名");
            click(settings, "单选框EX_较快");
            type(settings, "编辑框EX_活动语句", "Vexlo年会抽奖");
            click(settings, "按钮EX_保存");
            EXPECT_EQ(file("setting.ini"), kSettings);
            EXPECT_EQ(platform::utf8(control<ExRadio>(screen, "单选框EX1")->gbkText()),
                      " 特等奖(0/3)");
            click(settings, "按钮EX_返回");
            ASSERT_TRUE(ready([&] { return !window(ctx, "DrawSettingsWindow"); }));

            // Item 1 to its quota of 3 in runs of 2.
            click(screen, "单选框EX1");
            const std::string p1 = drawRun(screen);
            EXPECT_FALSE(control<ExCheckBox>(screen, "选择框EX1")->isChecked());
            const std::string p2 = drawRun(screen);
            EXPECT_TRUE(control<ExCheckBox>(screen, "选择框EX1")->isChecked());
            EXPECT_EQ(platform::utf8(control<ExRadio>(screen, "单选框EX1")->gbkText()),
                      " 特等奖(3/3)");

            // The winners from the panels: two in the first run, one in the second.
            const std::string head = "本次中奖名单\r\n\r\n", gap = "\r\n\r\n";
            ASSERT_TRUE(p1.starts_with(head)) << p1;
            const std::size_t a = head.size(), b = p1.find(gap, a), c = p1.find(gap, b + 4);
            ASSERT_NE(c, std::string::npos) << p1;
            first = p1.substr(a, b - a);
            second = p1.substr(b + 4, c - b - 4);
            EXPECT_EQ(p1, head + first + gap + second + gap + "   恭喜" + second + "荣获特等奖。");
            ASSERT_TRUE(p2.starts_with(head)) << p2;
            third = p2.substr(head.size(), p2.find(gap, head.size()) - head.size());
            EXPECT_EQ(p2, head + third + gap + "   恭喜" + third + "荣获特等奖。");

            m_operator.expectBox("该奖项已抽奖完毕！", QMessageBox::Ok);
            click(screen, "按钮EX_开始");

            quit(ctx, screen);
        });
        EXPECT_EQ(result, 0);
        EXPECT_TRUE(m_operator.idle());
    }
    if (HasFatalFailure()) return;

    // What the evening left on disk.
    const std::string board = " 幸运星榜单\r\n\r\n特等奖\r\n\r\n1、" + first + "\r\n\r\n2、" +
                              second + "\r\n\r\n3、" + third;
    EXPECT_EQ(file("中奖名单.txt"), board);
    std::string counted = kSettings;
    const std::string prize = "奖品=笔记本电脑1台\r\n";
    counted.insert(counted.find(prize) + prize.size(), "已抽名额=3\r\n");
    EXPECT_EQ(file("setting.ini"), counted);
    EXPECT_EQ(marked(), (std::set<std::string>{first, second, third}));
    EXPECT_EQ(std::set<std::string>({first, second, third}).size(), 3u) << "a repeated winner";

    // The next start finds the account, the counts and the board; Restart clears them.
    {
        ProgramRun program(m_run, m_allUsers);
        app::Context& ctx = program.ctx();
        const int result = program.start([&] {
            ExWindow* login = window(ctx, "LoginWindow");
            ASSERT_TRUE(login);
            EXPECT_EQ(control<QLineEdit>(login, "编辑框EX_用户名")->text().toStdString(),
                      "特权操作员");
            type(login, "编辑框EX_密码", password);
            click(login, "按钮EX_登录");
            ExWindow* screen = nullptr;
            ASSERT_TRUE(ready([&] {
                screen = window(ctx, "DrawScreen");
                return screen && !window(ctx, "LoginWindow");
            }));
            EXPECT_EQ(platform::utf8(control<ExMultiEdit>(screen, "编辑框EX_榜单")->gbkText()),
                      board);
            EXPECT_EQ(platform::utf8(control<ExRadio>(screen, "单选框EX1")->gbkText()),
                      " 特等奖(3/3)");
            EXPECT_EQ(labelText(screen, "标签EX_活动语"), "Vexlo年会抽奖");

            if (auto* restart = control<ExLabel>(screen, "标签EX_重新开始"))
                QTest::mousePress(restart, Qt::LeftButton);
            // The item's count on the screen is the restart's last step.
            EXPECT_TRUE(ready([&] {
                return platform::utf8(control<ExRadio>(screen, "单选框EX1")->gbkText()) ==
                       " 特等奖(0/3)";
            }));
            EXPECT_EQ(file("中奖名单.txt"), " 幸运星榜单");
            EXPECT_EQ(file("setting.ini"), kSettings);
            EXPECT_EQ(platform::utf8(control<ExRadio>(screen, "单选框EX1")->gbkText()),
                      " 特等奖(0/3)");
            quit(ctx, screen);
        });
        EXPECT_EQ(result, 0);
    }
    EXPECT_TRUE(marked().empty());
    EXPECT_TRUE(m_operator.idle());
}

}  // namespace
