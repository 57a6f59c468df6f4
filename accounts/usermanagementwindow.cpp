/*
 * Runs the super administrator's account window: four edit boxes (user name, password, repeat,
 * handle) and three buttons wired to add, find and delete. Each action opens its own UserDatabase
 * on userinfo.edb and lets it close at scope end, so no handle outlives a click. Enter moves focus
 * down the boxes and, in the handle box, adds the account. Delete runs a find first, so the boxes
 * show the account before the question is asked.
 */
#include "accounts/usermanagementwindow.h"

#include "accounts/passwords.h"
#include "accounts/userdatabase.h"
#include "platform/kit/exedit.h"
#include "ui_usermanagementwindow.h"

namespace accounts {

using platform::gbk;
using platform::Icon;

// Enter in each box is routed to its handler through ExEdit::keyPressed; the buttons call the
// actions directly.
UserManagementWindow::UserManagementWindow(app::Context& ctx)
    : m_ctx(ctx), ui(std::make_unique<Ui::UserManagementWindow>()) {
    ui->setupUi(this);
    connect(ui->编辑框EX_用户名, &ExEdit::keyPressed, this, &UserManagementWindow::OnUserNameEnter);
    connect(ui->编辑框EX_口令, &ExEdit::keyPressed, this, &UserManagementWindow::OnPasswordEnter);
    connect(ui->编辑框EX_复核口令, &ExEdit::keyPressed, this,
            &UserManagementWindow::OnPasswordAgainEnter);
    connect(ui->编辑框EX_旺旺, &ExEdit::keyPressed, this, &UserManagementWindow::OnHandleEnter);
    connect(ui->按钮EX_确认添加, &QAbstractButton::clicked, this, [this] { AddUser(); });
    connect(ui->按钮EX_查找, &QAbstractButton::clicked, this, [this] { FindUser(); });
    connect(ui->按钮EX_删除, &QAbstractButton::clicked, this, [this] { DeleteUser(); });
}

UserManagementWindow::~UserManagementWindow() = default;

void UserManagementWindow::OnUserManagementCreated() { m_ctx.runtime.focus(ui->编辑框EX_用户名); }

void UserManagementWindow::OnUserNameEnter(int code) {
    if (code == ExEdit::kEnter) m_ctx.runtime.focus(ui->编辑框EX_口令);
}

void UserManagementWindow::OnPasswordEnter(int code) {
    if (code == ExEdit::kEnter) m_ctx.runtime.focus(ui->编辑框EX_复核口令);
}

void UserManagementWindow::OnPasswordAgainEnter(int code) {
    if (code == ExEdit::kEnter) m_ctx.runtime.focus(ui->编辑框EX_旺旺);
}

// Any key but Enter is ignored; after the add, whatever its outcome, focus goes back to the
// user-name box.
void UserManagementWindow::OnHandleEnter(int code) {
    if (code != ExEdit::kEnter) return;
    AddUser();
    m_ctx.runtime.focus(ui->编辑框EX_用户名);
}

void UserManagementWindow::emptyAllBoxes() {
    for (ExEdit* box :
         {ui->编辑框EX_用户名, ui->编辑框EX_口令, ui->编辑框EX_复核口令, ui->编辑框EX_旺旺})
        box->setGbkText(platform::Gbk());
}

void UserManagementWindow::AddUser() {
    UserDatabase db(m_ctx);
    const platform::Gbk name = ui->编辑框EX_用户名->gbkText();
    const platform::Gbk password = ui->编辑框EX_口令->gbkText();
    const platform::Gbk repeat = ui->编辑框EX_复核口令->gbkText();

    // A name already taken is refused first; the answer to the OK/Cancel box is not read, so
    // either button just returns.
    if (db.FindAccount(platform::trimBlanks(name))) {
        m_ctx.runtime.message(this, gbk("该用户名已经存在，请重新命名！"), Icon::Information,
                              platform::Buttons::OkCancel);
        return;
    }
    if (platform::trimBlanks(name).empty()) {
        m_ctx.runtime.message(this, gbk("用户名不能为空！"), Icon::Warning);
        return;
    }
    if (platform::trimBlanks(password).empty()) {
        m_ctx.runtime.message(this, gbk("密码不能为空！"), Icon::Warning);
        return;
    }
    // The trimmed repeat must be non-empty, but the two entries are compared byte for byte
    // untrimmed: "ab" and "ab " differ and both boxes are cleared.
    if (platform::trimBlanks(repeat).empty() || password != repeat) {
        ui->编辑框EX_口令->setGbkText(platform::Gbk());
        ui->编辑框EX_复核口令->setGbkText(platform::Gbk());
        m_ctx.runtime.message(this,
                              gbk("口令与复核口令必须要一致且不能为空，请重新输入口令和复核口令！"),
                              Icon::Warning);
        return;
    }

    // The name is stored as typed; the checks above only looked at its trimmed text.
    const auto hashed = HashPassword(password);
    // A hashing failure and a refused write get the same message; the handle is stored as typed
    // and may be empty.
    if (!hashed || !db.add(name, *hashed, ui->编辑框EX_旺旺->gbkText())) {
        m_ctx.runtime.message(this, gbk("用户数据库无法写入，用户未添加！"), Icon::Error);
        return;
    }
    // Closes the handle before the modal question and before the window may be closed.
    db.close();
    const int choice =
        m_ctx.runtime.message(this, gbk("用户添加成功！ 选择“是”退出窗口，选择“否”继续添加。"),
                              Icon::Information, platform::Buttons::YesNo);
    if (choice == platform::answer::Yes) {
        m_ctx.windows.close(this);
    } else {
        emptyAllBoxes();
        m_ctx.runtime.focus(ui->编辑框EX_用户名);
    }
}

void UserManagementWindow::FindUser() {
    UserDatabase db(m_ctx);
    const platform::Gbk name = ui->编辑框EX_用户名->gbkText();
    const platform::Gbk handle = ui->编辑框EX_旺旺->gbkText();
    // An empty name box searches by handle and fills in the user name; otherwise the name,
    // untrimmed, is searched and its handle shown.
    if (name.empty()) {
        if (handle.empty()) {
            m_ctx.runtime.message(this, gbk("用户名和旺旺不能同时为空！"), Icon::Information);
            return;
        }
        const auto account = db.findByHandle(handle);
        if (!account) {
            m_ctx.runtime.message(this, gbk("该旺旺没有注册任何用户！"), Icon::Warning);
            return;
        }
        ui->编辑框EX_用户名->setGbkText(db.userName(*account));
    } else {
        const auto account = db.FindAccount(name);
        if (!account) {
            m_ctx.runtime.message(this, gbk("该用户名不存在！"), Icon::Warning);
            return;
        }
        ui->编辑框EX_旺旺->setGbkText(db.handle(*account));
    }
    // A find never shows a password: the two password boxes are emptied.
    ui->编辑框EX_口令->setGbkText(platform::Gbk());
    ui->编辑框EX_复核口令->setGbkText(platform::Gbk());
}

void UserManagementWindow::DeleteUser() {
    // FindUser's database is already closed when it returns, before this one opens; its fill-in
    // means a handle alone is enough to find the account to delete.
    FindUser();
    UserDatabase db(m_ctx);
    if (const auto account = db.FindAccount(ui->编辑框EX_用户名->gbkText())) {
        if (m_ctx.runtime.message(this, gbk("清空列表，是否同时删除该用户？"), Icon::Question,
                                  platform::Buttons::YesNo) == platform::answer::Yes &&
            !db.remove(*account)) {
            m_ctx.runtime.message(this, gbk("用户数据库无法写入，用户未删除！"), Icon::Error);
        }
    }
    // The boxes are emptied whether the account was found, kept or deleted.
    emptyAllBoxes();
}

}  // namespace accounts
