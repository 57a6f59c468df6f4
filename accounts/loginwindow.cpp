// The sign-in window: its opening (sign-in folder, user database, remembered values, automatic
// sign-in), the sign-in itself, the two check boxes, the menu 设置 and the super-administrator
// route to user management. The password retrieval is in retrievepassword.cpp.
#include "accounts/loginwindow.h"

#include "accounts/icons.h"
#include "accounts/passwords.h"
#include "accounts/signinsettings.h"
#include "accounts/userdatabase.h"
#include "app/programtexts.h"
#include "platform/files.h"
#include "platform/kit/exframe.h"
#include "ui_loginwindow.h"

namespace accounts {

namespace {

using platform::gbk;
using platform::Icon;

}  // namespace

LoginWindow::LoginWindow(app::Context& ctx) : m_ctx(ctx), ui(std::make_unique<Ui::LoginWindow>()) {
    ui->setupUi(this);
    ui->图片框EX1->setPicture(userIconPng());
    ui->图片框EX2->setPicture(lockIconPng());

    connect(ui->按钮EX_登录, &QAbstractButton::clicked, this, [this] { LogIn(); });
    connect(ui->按钮EX_取消, &QAbstractButton::clicked, this,
            [this] { m_ctx.windows.close(this); });
    connect(ui->按钮EX1_找回密码, &QAbstractButton::clicked, this, [this] { RetrievePassword(); });
    connect(ui->选择框EX_记住密码, &QAbstractButton::clicked, this,
            [this] { OnRememberPasswordClicked(); });
    connect(ui->选择框EX_自动登录, &QAbstractButton::clicked, this,
            [this] { OnAutoLoginClicked(); });
    connect(ui->窗口EX1, &ExFrame::controlButton, this, &LoginWindow::OnLoginFrameButton);
}

LoginWindow::~LoginWindow() = default;

void LoginWindow::OnLoginWindowCreated() {
    // A folder that cannot be made means nothing is remembered, which the system does not report.
    (void)platform::files::createPrivateFolder(m_ctx.allUsersFolder);

    const auto database = UserDatabase::file(m_ctx);
    if (!platform::files::exists(database)) {
        const int choice =
            m_ctx.runtime.message(this, gbk("系统数据库文件不存在，是否创建初始化系统文件！"),
                                  Icon::Question, platform::Buttons::YesNo);
        if (choice != platform::answer::Yes) {
            m_ctx.runtime.message(this, gbk("系统将会退出！"), Icon::Error);
            m_ctx.windows.exitProgram(0);
            return;
        }
        if (!UserDatabase::create(m_ctx)) {
            m_ctx.runtime.message(this, gbk("未连接服务器，创建数据库失败！"), Icon::Error);
            m_ctx.windows.exitProgram(0);
            return;
        }
        m_ctx.runtime.message(this, gbk("系统数据库文件初始化成功！"), Icon::Information);
    }

    m_ctx.runtime.focus(ui->编辑框EX_用户名);
    SignInSettings config(m_ctx.allUsersFolder);
    ui->编辑框EX_用户名->setGbkText(config.read("用户名"));
    platform::files::setHiddenSystem(database);
    platform::files::setHiddenSystem(config.path());

    // Ticking the boxes here writes nothing: they only show what config.ini says.
    if (config.isOn("记住密码")) {
        const auto password = UnprotectPassword(config.read("密码"), m_ctx.allUsersFolder);
        ui->编辑框EX_密码->setGbkText(password.value_or(platform::Gbk()));
        ui->选择框EX_记住密码->setChecked(true);
    }
    if (config.isOn("自动登录")) {
        ui->选择框EX_自动登录->setChecked(true);
        LogIn();
    }
}

void LoginWindow::LogIn() {
    UserDatabase db(m_ctx);
    const platform::Gbk name = ui->编辑框EX_用户名->gbkText();
    if (name.empty()) {
        m_ctx.runtime.message(this, gbk("用户名不能为空，请输入。"), Icon::Information);
        return;
    }
    // A user database that is there but refused (damaged, or not ours to open with the program's
    // password) would otherwise look like one without accounts.
    if (!db.isOpen() && platform::files::exists(UserDatabase::file(m_ctx))) {
        m_ctx.runtime.message(this, db.opened().failure().untouchedText(), Icon::Error);
        return;
    }
    if (db.count() == 0) return;  // no accounts at all (or no database): nobody, silently

    const auto account = db.FindAccount(name);
    if (!account) {
        m_ctx.runtime.message(this, gbk("该用户名不存在，请重新输入。"), Icon::Information);
        ui->编辑框EX_用户名->setGbkText(platform::Gbk());
        return;
    }

    SignInSettings config(m_ctx.allUsersFolder);
    config.write("用户名", name);
    const platform::Gbk typed = ui->编辑框EX_密码->gbkText();
    const platform::Gbk stored = db.storedPassword(*account);
    if (!VerifyPassword(typed, stored)) {
        m_ctx.runtime.message(this, gbk("密码输入不正确，请重新输入。"), Icon::Information);
        ui->编辑框EX_密码->setGbkText(platform::Gbk());
        return;
    }

    // A password kept in plain text from before hashing is hashed at its first sign-in.
    if (!isStoredForm(stored) && db.passwordFieldFits()) {
        // Not replaced, the plain password stays valid: the sign-in goes on all the same.
        if (const auto hashed = HashPassword(typed)) (void)db.setStoredPassword(*account, *hashed);
    }
    if (ui->选择框EX_记住密码->isChecked()) {
        const platform::Gbk protectedForm = ProtectPassword(typed, m_ctx.allUsersFolder);
        if (!protectedForm.empty()) config.write("密码", protectedForm);
    }
    db.close();
    // Without a draw screen the program would end with the sign-in window: keep it then.
    if (m_ctx.windows.open(QStringLiteral("DrawScreen"))) m_ctx.windows.close(this);
}

void LoginWindow::OnRememberPasswordClicked() {
    SignInSettings(m_ctx.allUsersFolder)
        .write("记住密码",
               ui->选择框EX_记住密码->isChecked() ? platform::Gbk("1") : platform::Gbk("0"));
}

void LoginWindow::OnAutoLoginClicked() {
    SignInSettings config(m_ctx.allUsersFolder);
    if (ui->选择框EX_自动登录->isChecked()) {
        config.write("自动登录", "1");
        ui->选择框EX_记住密码->setChecked(true);
        config.write("记住密码", "1");
    } else {
        config.write("自动登录", "0");
    }
}

void LoginWindow::OpenUserManagement() {
    const platform::Gbk name = ui->编辑框EX_用户名->gbkText();
    const auto refuse = [this] {
        m_ctx.runtime.message(this, gbk("未授权，非管理员身份不允许添加用户！"), Icon::Warning);
    };
    if (name.empty() || name != m_ctx.settings.SuperAdministratorName) return refuse();

    std::optional<int> account;
    platform::Gbk stored;
    {
        UserDatabase db(m_ctx);
        if (!db.isOpen()) return refuse();
        account = db.FindAccount(name);
        if (account) stored = db.storedPassword(*account);
    }
    // While no such account exists the name alone opens it, so the first accounts can be made.
    if (account && !VerifyPassword(ui->编辑框EX_密码->gbkText(), stored)) return refuse();
    m_ctx.windows.open(QStringLiteral("UserManagementWindow"));
}

void LoginWindow::runSettingsMenuItem(int index) {
    switch (index) {
        case 0:
            m_ctx.windows.open(QStringLiteral("ChangePasswordWindow"));
            break;
        case 1:
            OpenUserManagement();
            break;
        case 2:
            m_ctx.runtime.message(this, gbk(app::kUpdateNotice), Icon::Information);
            break;
        case 3:
            m_ctx.windows.close(this);
            break;
        default:
            break;  // menu dismissed
    }
}

void LoginWindow::OnLoginFrameButton(int value) {
    if (value == ExFrame::Settings) {
        static const std::vector<platform::Gbk> items = {gbk("修改密码"), gbk("添加用户"),
                                                         gbk("检查更新"), gbk("关闭程序")};
        runSettingsMenuItem(m_ctx.runtime.popupMenu(this, items, m_ctx.runtime.pointerPos()));
    } else if (value == ExFrame::Minimise) {
        // Off the taskbar for good: nothing brings the sign-in window back.
        setShownInTaskbar(false);
    }
}

}  // namespace accounts
