/*
 * Handles changing an account's password. On creation the name box is filled from config.ini's
 * remembered name and focused. ChangePassword checks, in this order, the name, that the account
 * exists, the old password, and that the two new passwords match, then stores a freshly salted
 * hash. The old-password check is skipped only for the account whose name startReset recorded. On
 * success the database is closed, the sign-in window opens and this window closes.
 */
#include "accounts/changepasswordwindow.h"

#include "accounts/passwords.h"
#include "accounts/signinsettings.h"
#include "accounts/userdatabase.h"
#include "platform/kit/exframe.h"
#include "ui_changepasswordwindow.h"

namespace accounts {

using platform::gbk;
using platform::Icon;

ChangePasswordWindow::ChangePasswordWindow(app::Context& ctx)
    : m_ctx(ctx), ui(std::make_unique<Ui::ChangePasswordWindow>()) {
    ui->setupUi(this);
    connect(ui->按钮EX_确认, &QAbstractButton::clicked, this, [this] { ChangePassword(); });
    connect(ui->按钮EX_取消, &QAbstractButton::clicked, this,
            [this] { OnChangePasswordCancelClicked(); });
}

ChangePasswordWindow::~ChangePasswordWindow() = default;

void ChangePasswordWindow::OnChangePasswordWindowCreated() {
    ui->编辑框EX_用户名->setGbkText(SignInSettings(m_ctx.allUsersFolder).read("用户名"));
    m_ctx.runtime.focus(ui->编辑框EX_用户名);
}

void ChangePasswordWindow::startReset(const platform::Gbk& accountName) {
    ui->窗口EX1->setTitle(gbk("密码重置"));
    setWindowTitle(QStringLiteral("密码重置"));
    ui->编辑框EX_用户名->setGbkText(accountName);
    ui->编辑框EX_密码->setGbkText(platform::Gbk());
    // Checked in ChangePassword against the account's stored user name, not the box, so typing
    // another name into the box brings the old-password check back.
    ResetAccountName = accountName;
}

void ChangePasswordWindow::ChangePassword() {
    UserDatabase db(m_ctx);
    const platform::Gbk name = ui->编辑框EX_用户名->gbkText();
    if (name.empty()) {
        m_ctx.runtime.message(this, gbk("请输入用户名！"), Icon::None);
        return;
    }
    const auto account = db.FindAccount(name);
    if (!account) {
        m_ctx.runtime.message(this, gbk("该用户不存在！"), Icon::Error,
                              platform::Buttons::RetryCancel);
        // The Retry/Cancel answer is not read: either way the name box is emptied for a new try.
        ui->编辑框EX_用户名->setGbkText(platform::Gbk());
        return;
    }
    // Only the account a retrieval named skips the old password.
    const bool reset = !ResetAccountName.empty() && db.userName(*account) == ResetAccountName;
    // VerifyPassword accepts both the hashed stored form and a plain value kept from before
    // hashing.
    if (!reset && !VerifyPassword(ui->编辑框EX_密码->gbkText(), db.storedPassword(*account))) {
        m_ctx.runtime.message(this, gbk("用户原始密码输入错误！"), Icon::Error,
                              platform::Buttons::RetryCancel);
        ui->编辑框EX_密码->setGbkText(platform::Gbk());
        return;
    }
    const platform::Gbk newPassword = ui->编辑框EX_新密码->gbkText();
    // Two empty boxes match but are still refused, so an account can never be given an empty
    // password here.
    if (newPassword.empty() || newPassword != ui->编辑框EX_复核密码->gbkText()) {
        m_ctx.runtime.message(this, gbk("两次输入新密码不一致且不能为空，请重新输入！"),
                              Icon::Information);
        ui->编辑框EX_新密码->setGbkText(platform::Gbk());
        ui->编辑框EX_复核密码->setGbkText(platform::Gbk());
        return;
    }
    // A cut digest would lock the account out: a too narrow 密码 field is refused instead.
    const auto hashed = HashPassword(newPassword);
    // setStoredPassword refuses without writing when the 密码 field is narrower than the 102-byte
    // stored form, so an old 20-byte field ends here with the password unchanged.
    if (!hashed || !db.setStoredPassword(*account, *hashed)) {
        m_ctx.runtime.message(this, gbk("用户数据库无法写入，密码未修改！"), Icon::Error);
        return;
    }
    // Closed before the sign-in window opens, as its creation may sign in at once through a
    // UserDatabase of its own.
    db.close();
    m_ctx.runtime.message(this, gbk("用户密码修改成功！"), Icon::Information);
    m_ctx.windows.open(QStringLiteral("LoginWindow"));
    m_ctx.windows.close(this);
}

void ChangePasswordWindow::OnChangePasswordCancelClicked() {
    // Only Yes closes; No keeps the window and what was typed.
    if (m_ctx.runtime.message(this, gbk("是否退出密码修改界面？"), Icon::Question,
                              platform::Buttons::YesNo) == platform::answer::Yes)
        m_ctx.windows.close(this);
}

}  // namespace accounts
