// Password retrieval from the sign-in window: the account whose 旺旺名 the user gives must carry
// the user name typed in the sign-in window; then the password change window opens in reset mode
// for that account. Nothing is changed here and no password is shown.
#include "accounts/changepasswordwindow.h"
#include "accounts/loginwindow.h"
#include "accounts/userdatabase.h"
#include "ui_loginwindow.h"

namespace accounts {

using platform::gbk;
using platform::Icon;

void LoginWindow::RetrievePassword() {
    const auto handle =
        m_ctx.runtime.inputBox(this, gbk("密码重置"), gbk("请输入您账号绑定的旺旺名："));
    if (!handle || handle->empty()) return;

    UserDatabase db(m_ctx);
    const auto account = db.findByHandle(*handle);
    if (!account) {
        m_ctx.runtime.message(this, gbk("该旺旺名没有注册任何账号！"), Icon::Error);
        return;
    }
    const platform::Gbk name = db.userName(*account);
    db.close();
    if (name != ui->编辑框EX_用户名->gbkText()) {
        m_ctx.runtime.message(this, gbk("用户名输入错误，请联系管理员找回账号。"),
                              Icon::Information);
        return;
    }
    m_ctx.runtime.message(this, gbk("请重置密码，切勿随意泄漏，务必牢记！"), Icon::Information);
    if (auto* window = qobject_cast<ChangePasswordWindow*>(
            m_ctx.windows.open(QStringLiteral("ChangePasswordWindow"))))
        window->startReset(name);
}

}  // namespace accounts
