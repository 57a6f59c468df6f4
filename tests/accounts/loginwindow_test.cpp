// The sign-in window: first start, the sign-in and its messages, remembered and automatic
// sign-in, the menu 设置 with the super-administrator route, and the participant database left
// alone.
#include <QSignalSpy>
#include <QWidget>
#include <filesystem>

#include "accounts/loginwindow.h"
#include "platform/kit/excheckbox.h"
#include "platform/kit/exedit.h"
#include "tests/accounts/accountsfixture.h"

namespace accounts::testing {
namespace {

using platform::answer::No;
using platform::answer::Ok;
using platform::answer::Yes;
namespace fs = std::filesystem;

// Helpers for the sign-in window; signedIn needs both the draw screen open and the sign-in window
// gone, as a success does both.
class LoginWindow : public AccountsTest {
protected:
    ExWindow* openLogin() {
        ExWindow* w = h.open("LoginWindow");
        EXPECT_NE(w, nullptr);
        return w;
    }
    bool ticked(QWidget* w, const char* box) { return h.control<ExCheckBox>(w, box)->isChecked(); }
    bool signedIn() { return h.find("DrawScreen") != nullptr && h.find("LoginWindow") == nullptr; }
    // Types name and password and presses 登录.
    void signIn(QWidget* w, const char* name, const char* password) {
        h.type(w, "编辑框EX_用户名", name);
        h.type(w, "编辑框EX_密码", password);
        h.click(w, "按钮EX_登录");
    }
};

TEST_F(LoginWindow, FirstStartCreatesTheFolderAndAnEmptyProtectedDatabase) {
    // With no all-users folder the window offers to create it; Yes answers that question and Ok
    // the Information box that follows.
    fs::remove_all(h.allUsersFolder());
    h.rt().answer(Yes);
    h.rt().answer(Ok);
    ExWindow* w = openLogin();

    ASSERT_EQ(h.rt().boxes().size(), 2u);
    EXPECT_EQ(boxTexts()[0], "系统数据库文件不存在，是否创建初始化系统文件！");
    EXPECT_EQ(h.rt().boxes()[0].icon, platform::Icon::Question);
    EXPECT_EQ(h.rt().boxes()[0].buttons, platform::Buttons::YesNo);
    EXPECT_EQ(h.rt().boxes()[1].icon, platform::Icon::Information);

    EXPECT_TRUE(fs::is_directory(h.allUsersFolder()));
    // The created folder grants its group nothing.
    EXPECT_EQ(fs::status(h.allUsersFolder()).permissions() & fs::perms::group_all, fs::perms::none);
    // It holds password hashes: its owner alone may read it, whatever the umask.
    EXPECT_EQ(fs::status(userDb()).permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write);
    platform::RecordDatabase db(h.recordFiles());
    // Opening without the password must fail, so the database is created protected, with the same
    // password that makeUsers sets.
    EXPECT_FALSE(db.open(userDb())) << "the user database must need its password";
    ASSERT_TRUE(db.open(userDb(), "413072"));
    EXPECT_EQ(db.count(), 0);
    ASSERT_EQ(db.store()->fields().size(), 3u);
    EXPECT_EQ(db.store()->fields()[0].name, g("用户名"));
    // The 密码 field is 128 wide, the fixture's default, the width that holds a stored password
    // form.
    EXPECT_EQ(db.store()->fields()[1].width, 128);
    EXPECT_EQ(db.store()->fields()[2].name, g("旺旺名"));
    db.closeAll();

    EXPECT_EQ(text(w, "编辑框EX_用户名"), "");
    EXPECT_EQ(text(w, "编辑框EX_密码"), "");
    EXPECT_FALSE(ticked(w, "选择框EX_记住密码"));
    EXPECT_FALSE(ticked(w, "选择框EX_自动登录"));
    ASSERT_FALSE(h.rt().focusMoves().empty());
    EXPECT_EQ(h.rt().focusMoves().back(), h.control(w, "编辑框EX_用户名"));
    // A successful creation does not ask the program to exit.
    EXPECT_FALSE(h.windows().exitRequested());
}

TEST_F(LoginWindow, CreationAnsweredNoEndsTheProgramInAnOrderlyWay) {
    // No refuses the creation; Ok answers the Error box that announces the exit.
    h.rt().answer(No);
    h.rt().answer(Ok);
    h.open("LoginWindow");

    EXPECT_EQ(boxTexts(), (std::vector<std::string>{
                              "系统数据库文件不存在，是否创建初始化系统文件！", "系统将会退出！"}));
    EXPECT_EQ(lastBox().icon, platform::Icon::Error);
    EXPECT_TRUE(h.windows().exitRequested());
    EXPECT_EQ(h.windows().exitCode(), 0);
    EXPECT_FALSE(fs::exists(userDb()));
    // The window list is checked only after pump has run the pending events.
    test::Harness::pump();
    EXPECT_TRUE(h.windows().openWindows().empty());
}

// With no accounts a sign-in does nothing visible: no box, no draw screen, the name kept and not
// remembered.
TEST_F(LoginWindow, AnEmptyDatabaseSignsNobodyInSilently) {
    makeUsers({});
    ExWindow* w = openLogin();
    signIn(w, "alice", "secret");
    EXPECT_TRUE(h.rt().boxes().empty());
    EXPECT_EQ(h.find("DrawScreen"), nullptr);
    EXPECT_EQ(text(w, "编辑框EX_用户名"), "alice");
    EXPECT_EQ(conf("用户名"), platform::Gbk(""));
}

// Three failures in the order the window checks them, each with one queued Ok: an empty name keeps
// the password, an unknown name empties only the name box, a wrong password empties only the
// password box.
TEST_F(LoginWindow, TheThreeSignInMessagesAndWhatTheyEmpty) {
    makeUsers({{"alice", hashed("secret"), ""}});
    ExWindow* w = openLogin();

    h.rt().answer(Ok);
    signIn(w, "", "secret");
    EXPECT_EQ(boxTexts().back(), "用户名不能为空，请输入。");
    EXPECT_EQ(text(w, "编辑框EX_密码"), "secret");

    h.rt().answer(Ok);
    signIn(w, "bob", "secret");
    EXPECT_EQ(boxTexts().back(), "该用户名不存在，请重新输入。");
    EXPECT_EQ(text(w, "编辑框EX_用户名"), "");
    EXPECT_EQ(text(w, "编辑框EX_密码"), "secret");
    EXPECT_EQ(conf("用户名"), platform::Gbk("")) << "an unknown name is not remembered";

    h.rt().answer(Ok);
    signIn(w, "alice", "wrong");
    EXPECT_EQ(boxTexts().back(), "密码输入不正确，请重新输入。");
    EXPECT_EQ(text(w, "编辑框EX_用户名"), "alice");
    EXPECT_EQ(text(w, "编辑框EX_密码"), "");
    EXPECT_EQ(conf("用户名"), platform::Gbk("alice"))
        << "a known name is remembered even on a wrong password";

    // All three boxes share the same icon, buttons and caption.
    ASSERT_EQ(h.rt().boxes().size(), 3u);
    for (const auto& box : h.rt().boxes()) {
        EXPECT_EQ(box.icon, platform::Icon::Information);
        EXPECT_EQ(box.buttons, platform::Buttons::Ok);
        EXPECT_EQ(box.caption, g("信息："));
    }
    EXPECT_EQ(h.find("DrawScreen"), nullptr);
}

TEST_F(LoginWindow, ASuccessfulSignInOpensTheDrawScreenAndClosesTheWindow) {
    makeUsers({{"alice", hashed("secret"), ""}});
    // 记住密码 is not ticked, so the 密码 key written here must survive the sign-in.
    setConf("密码", "untouched");
    ExWindow* w = openLogin();
    signIn(w, "alice", "secret");
    EXPECT_TRUE(h.rt().boxes().empty());
    EXPECT_TRUE(signedIn());
    EXPECT_EQ(conf("用户名"), platform::Gbk("alice"));
    EXPECT_EQ(conf("密码"), platform::Gbk("untouched"))
        << "without 记住密码 the remembered password stays";
    // config.ini must end with no permissions for group or others.
    EXPECT_EQ(
        fs::status(config().path()).permissions() & (fs::perms::group_all | fs::perms::others_all),
        fs::perms::none);
}

TEST_F(LoginWindow, OnlyTheFirstOfTwoAccountsOfOneNameCanSignIn) {
    // Only the first record of a name is checked, so the second account's right password counts as
    // wrong; the one queued Ok serves that one box.
    makeUsers({{"alice", hashed("first"), ""}, {"alice", hashed("second"), ""}});
    ExWindow* w = openLogin();
    h.rt().answer(Ok);
    signIn(w, "alice", "second");
    EXPECT_EQ(boxTexts().back(), "密码输入不正确，请重新输入。");
    signIn(w, "alice", "first");
    EXPECT_TRUE(signedIn());
}

TEST_F(LoginWindow, CaseAndBlanksOfTheNameMatter) {
    makeUsers({{"Alice", hashed("secret"), ""}});
    ExWindow* w = openLogin();
    // The name is matched byte for byte: lower case, a leading or trailing blank, or a trailing
    // ideographic space all miss, each answered by its own queued Ok.
    for (const char* name : {"alice", " Alice", "Alice ", "Alice　"}) {
        h.rt().answer(Ok);
        signIn(w, name, "secret");
        EXPECT_EQ(boxTexts().back(), "该用户名不存在，请重新输入。") << name;
    }
    signIn(w, "Alice", "secret");
    EXPECT_TRUE(signedIn());
}

TEST_F(LoginWindow, APlainStoredPasswordSignsInAndIsHashedAfterwards) {
    // A plain stored password is compared as text: the wrong try leaves the record, the right one
    // signs in and rewrites it in stored form.
    makeUsers({{"alice", g("pw123"), ""}});
    ExWindow* w = openLogin();
    h.rt().answer(Ok);
    signIn(w, "alice", "pw12");
    EXPECT_EQ(users()[0][1], g("pw123")) << "a wrong password leaves the record as it was";
    signIn(w, "alice", "pw123");
    EXPECT_TRUE(signedIn());
    const platform::Gbk stored = users()[0][1];
    EXPECT_TRUE(isStoredForm(stored));
    EXPECT_TRUE(VerifyPassword(g("pw123"), stored));

    // Signing in again with the same password shows no new box; only the box of the earlier wrong
    // try remains.
    w = openLogin();  // the same password still signs in
    signIn(w, "alice", "pw123");
    EXPECT_EQ(h.rt().boxes().size(), 1u);
    EXPECT_TRUE(signedIn());
}

TEST_F(LoginWindow, APlainPasswordInANarrowFieldStaysAsItWas) {
    // In a 20-wide field the stored form would not fit, so the plain password stays while the
    // sign-in still succeeds.
    makeUsers({{"alice", g("pw123"), ""}}, 20);
    ExWindow* w = openLogin();
    signIn(w, "alice", "pw123");
    EXPECT_TRUE(signedIn());
    EXPECT_EQ(users()[0][1], g("pw123")) << "a cut digest would lock the account out";
}

TEST_F(LoginWindow, RememberedPasswordIsStoredProtectedAndFilledInNextTime) {
    makeUsers({{"alice", hashed("秘密 pw"), ""}});
    ExWindow* w = openLogin();
    // Ticking 记住密码 writes 1 at once, before any sign-in.
    h.click(w, "选择框EX_记住密码");
    EXPECT_EQ(conf("记住密码"), platform::Gbk("1"));
    signIn(w, "alice", "秘密 pw");
    ASSERT_TRUE(signedIn());
    const std::string remembered = conf("密码").bytes();
    // The remembered value carries its tag, and neither part of the password appears in it as
    // text.
    EXPECT_TRUE(remembered.starts_with("VXR1:"));
    EXPECT_EQ(remembered.find(g("秘密").view()), std::string::npos);
    EXPECT_EQ(remembered.find("pw"), std::string::npos);

    // The next opening fills name and password from config.ini and ticks 记住密码 but not 自动登录.
    w = openLogin();
    EXPECT_EQ(text(w, "编辑框EX_用户名"), "alice");
    EXPECT_EQ(text(w, "编辑框EX_密码"), "秘密 pw");
    EXPECT_TRUE(ticked(w, "选择框EX_记住密码"));
    EXPECT_FALSE(ticked(w, "选择框EX_自动登录"));

    h.click(w, "选择框EX_记住密码");  // unticked: the next opening leaves the box empty
    EXPECT_EQ(conf("记住密码"), platform::Gbk("0"));
    // The window is closed and events pumped before the next opening reads config.ini again.
    h.windows().close(w);
    test::Harness::pump();
    w = openLogin();
    EXPECT_EQ(text(w, "编辑框EX_密码"), "");
    EXPECT_FALSE(ticked(w, "选择框EX_记住密码"));
}

TEST_F(LoginWindow, AutomaticSignInTicksRememberAndUntickingWritesOnlyItsKey) {
    makeUsers({});
    ExWindow* w = openLogin();
    // Ticking 自动登录 also ticks and writes 记住密码; unticking it writes only 自动登录, leaving 记住密码 at 1.
    h.click(w, "选择框EX_自动登录");
    EXPECT_EQ(conf("自动登录"), platform::Gbk("1"));
    EXPECT_EQ(conf("记住密码"), platform::Gbk("1"));
    EXPECT_TRUE(ticked(w, "选择框EX_记住密码"));
    h.click(w, "选择框EX_自动登录");
    EXPECT_EQ(conf("自动登录"), platform::Gbk("0"));
    EXPECT_EQ(conf("记住密码"), platform::Gbk("1"));
    EXPECT_TRUE(ticked(w, "选择框EX_记住密码"));
}

TEST_F(LoginWindow, AutomaticSignInAtOpening) {
    makeUsers({{"alice", hashed("secret"), ""}});
    setConf("用户名", g("alice"));
    setConf("记住密码", "1");
    setConf("自动登录", "1");
    // With the name, both flags and a protected password in config.ini, opening alone signs in
    // with no box shown.
    setConf("密码", ProtectPassword(g("secret"), h.allUsersFolder()));
    h.open("LoginWindow");
    EXPECT_TRUE(h.rt().boxes().empty());
    EXPECT_TRUE(signedIn());
}

// Automatic sign-in that fails stays in the window with the password box empty.
struct FailedAutoCase {
    const char* name;
    // The raw 记住密码 text; rememberedPassword decides whether a protected 密码 is written at all.
    const char* remember;  // 记住密码
    bool rememberedPassword;
};
// Shown by its name in the test list.
void PrintTo(const FailedAutoCase& c, std::ostream* os) { *os << c.name; }

class AutomaticSignInFails : public LoginWindow,
                             public ::testing::WithParamInterface<FailedAutoCase> {};

TEST_P(AutomaticSignInFails, WithTheWrongPasswordMessage) {
    // The account's hash is of changed while the remembered password is secret, so with 记住密码 at 1
    // the filled password is wrong; at 0 it is not filled in and the empty password fails too.
    makeUsers({{"alice", hashed("changed"), ""}});
    setConf("用户名", g("alice"));
    setConf("记住密码", test::raw(GetParam().remember));
    setConf("自动登录", "1");
    if (GetParam().rememberedPassword)
        setConf("密码", ProtectPassword(g("secret"), h.allUsersFolder()));
    h.rt().answer(Ok);
    ExWindow* w = openLogin();
    EXPECT_EQ(boxTexts(), std::vector<std::string>{"密码输入不正确，请重新输入。"});
    EXPECT_EQ(h.find("LoginWindow"), w);
    EXPECT_EQ(h.find("DrawScreen"), nullptr);
    EXPECT_EQ(text(w, "编辑框EX_密码"), "");
    // The automatic flag stays ticked after the failure.
    EXPECT_TRUE(ticked(w, "选择框EX_自动登录"));
}

INSTANTIATE_TEST_SUITE_P(LoginWindow, AutomaticSignInFails,
                         ::testing::Values(FailedAutoCase{"PasswordNoLongerMatches", "1", true},
                                           FailedAutoCase{"PasswordNotRemembered", "0", true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(LoginWindow, ARememberedValueThatDoesNotDecryptLeavesTheBoxEmpty) {
    makeUsers({});
    setConf("记住密码", "1");
    std::string protectedForm = ProtectPassword(g("secret"), h.allUsersFolder()).bytes();
    // Turns a final 0 into 1 and anything else into 0, so the value always changes.
    protectedForm.back() = protectedForm.back() == '0' ? '1' : '0';  // damaged
    setConf("密码", platform::Gbk(protectedForm));
    ExWindow* w = openLogin();
    // The damaged value leaves the password box empty while 记住密码 stays ticked.
    EXPECT_EQ(text(w, "编辑框EX_密码"), "");
    EXPECT_TRUE(ticked(w, "选择框EX_记住密码"));
}

TEST_F(LoginWindow, ARememberedValueWithoutTheTagIsUsedAsItIs) {
    makeUsers({});
    setConf("记住密码", "1");
    // A value without the tag is taken as the password itself.
    setConf("密码", g("旧密码"));
    ExWindow* w = openLogin();
    EXPECT_EQ(text(w, "编辑框EX_密码"), "旧密码");
}

TEST_F(LoginWindow, SettingsMenuPopsUpAtThePointer) {
    makeUsers({});
    ExWindow* w = openLogin();
    h.rt().setPointer(QPoint(321, 123));
    // answerMenu queues the index picked from the next menu; index 2 is 检查更新 in the menu checked
    // below, which shows an Information box.
    h.rt().answerMenu(2);
    h.rt().answer(Ok);
    h.frameButton(w, ExFrame::Settings);
    ASSERT_EQ(h.rt().menus().size(), 1u);
    EXPECT_EQ(h.rt().menus()[0], (std::vector<platform::Gbk>{g("修改密码"), g("添加用户"),
                                                             g("检查更新"), g("关闭程序")}));
    EXPECT_EQ(h.rt().menuPoints()[0], QPoint(321, 123));
    EXPECT_EQ(lastBox().icon, platform::Icon::Information);
    EXPECT_NE(boxTexts().back().find("Vexlo"), std::string::npos);

    // Index 0 opens the password change window; index 3 then closes the sign-in window while the
    // change window stays.
    h.rt().answerMenu(0);
    h.frameButton(w, ExFrame::Settings);
    EXPECT_NE(h.find("ChangePasswordWindow"), nullptr);

    h.rt().answerMenu(3);
    h.frameButton(w, ExFrame::Settings);
    EXPECT_EQ(h.find("LoginWindow"), nullptr);
    EXPECT_NE(h.find("ChangePasswordWindow"), nullptr) << "a window of its own";
}

TEST_F(LoginWindow, CancelClosesTheLastWindowAndMinimiseTakesItOffTheTaskbar) {
    makeUsers({});
    ExWindow* w = openLogin();
    QSignalSpy lastClosed(&h.windows(), &platform::WindowRegistry::lastWindowClosed);
    // Minimise takes the window off the taskbar; cancel then closes it, and as the only window its
    // close emits lastWindowClosed once.
    h.frameButton(w, ExFrame::Minimise);
    EXPECT_FALSE(w->shownInTaskbar());
    h.click(w, "按钮EX_取消");
    test::Harness::pump();
    EXPECT_EQ(h.find("LoginWindow"), nullptr);
    EXPECT_EQ(lastClosed.count(), 1) << "closing the sign-in window alone ends the program";
}

// Menu 添加用户: who gets into user management.
// The user database: accounts without the administrator, with it, or a file that cannot be
// opened (damaged), which must not count as holding no administrator.
enum class Users { WithoutAdministrator, WithAdministrator, Unreadable };

// userName and password are typed before 添加用户, menu index 1, is picked; opens says whether user
// management should appear.
struct RouteCase {
    const char* name;
    Users users;
    const char* userName;
    const char* password;
    bool opens;
};
// Shown by its name in the test list.
void PrintTo(const RouteCase& c, std::ostream* os) { *os << c.name; }

class SuperAdministratorRoute : public LoginWindow,
                                public ::testing::WithParamInterface<RouteCase> {};

TEST_P(SuperAdministratorRoute, OpensUserManagementOnlyForTheAdministrator) {
    const RouteCase& c = GetParam();
    switch (c.users) {
        case Users::WithoutAdministrator:
            makeUsers({{"someone", hashed("x"), ""}});
            break;
        case Users::WithAdministrator:
            makeUsers({{"someone", hashed("x"), ""}, {"特权操作员", hashed("admin pw"), ""}});
            break;
        case Users::Unreadable:
            // Written raw so that opening it as a record database fails.
            h.write("userinfo.edb", "not a record database");
            break;
    }
    ExWindow* w = openLogin();
    h.type(w, "编辑框EX_用户名", c.userName);
    h.type(w, "编辑框EX_密码", c.password);
    // Only a refusal shows a box, a Warning, so an Ok is queued just then.
    if (!c.opens) h.rt().answer(Ok);
    h.rt().answerMenu(1);
    h.frameButton(w, ExFrame::Settings);
    EXPECT_EQ(h.find("UserManagementWindow") != nullptr, c.opens);
    if (!c.opens) {
        EXPECT_EQ(boxTexts(), std::vector<std::string>{"未授权，非管理员身份不允许添加用户！"});
        EXPECT_EQ(lastBox().icon, platform::Icon::Warning);
    }
    EXPECT_EQ(h.find("LoginWindow"), w) << "the route signs nobody in";
    // The route writes no name into config.ini.
    EXPECT_EQ(conf("用户名"), platform::Gbk(""));
}

// With no 特权操作员 account the name alone opens user management; once the account exists its password
// must match. A trailing blank is not trimmed, and an unreadable database refuses even the bare
// name.
INSTANTIATE_TEST_SUITE_P(
    LoginWindow, SuperAdministratorRoute,
    ::testing::Values(
        RouteCase{"AnotherName", Users::WithAdministrator, "someone", "x", false},
        RouteCase{"NameAloneWhileNoSuchAccount", Users::WithoutAdministrator, "特权操作员", "",
                  true},
        RouteCase{"RightPassword", Users::WithAdministrator, "特权操作员", "admin pw", true},
        RouteCase{"WrongPassword", Users::WithAdministrator, "特权操作员", "admin", false},
        RouteCase{"NameWithBlank", Users::WithoutAdministrator, "特权操作员 ", "", false},
        RouteCase{"NameAloneWithAnUnreadableDatabase", Users::Unreadable, "特权操作员", "", false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(LoginWindow, TheAdministratorNameComesFromTheProgramSettings) {
    makeUsers({});
    // Setting the name in the shared context before opening is enough for root, with no such
    // account, to open user management.
    h.ctx().settings.SuperAdministratorName = g("root");
    ExWindow* w = openLogin();
    h.type(w, "编辑框EX_用户名", "root");
    h.rt().answerMenu(1);
    h.frameButton(w, ExFrame::Settings);
    EXPECT_NE(h.find("UserManagementWindow"), nullptr);
}

TEST_F(LoginWindow, SignInLeavesTheParticipantDatabaseOpen) {
    // The roster is opened by the name database and its store file is database.edb; a failed and
    // then a successful sign-in both leave it open with its two records.
    h.makeRoster({{g("张三"), g(""), g("")}, {g("李四"), g(""), g("")}});
    ASSERT_TRUE(h.ctx().participants.open(h.runFolder() / "database"));
    makeUsers({{"alice", hashed("secret"), ""}});
    h.rt().answer(Ok);
    ExWindow* w = openLogin();
    signIn(w, "alice", "wrong");
    EXPECT_TRUE(h.ctx().participants.isOpen());
    EXPECT_EQ(h.ctx().participants.count(), 2);
    signIn(w, "alice", "secret");
    ASSERT_TRUE(signedIn());
    EXPECT_TRUE(h.ctx().participants.isOpen());
    EXPECT_EQ(h.ctx().participants.count(), 2);
    EXPECT_EQ(h.ctx().participants.store()->path().filename(), "database.edb");
}

}  // namespace
}  // namespace accounts::testing
