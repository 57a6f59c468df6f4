#pragma once
// The sign-in window, the program's first window: makes sure the sign-in folder and the user
// database exist, fills in the remembered name and password, signs users in (or automatically),
// and leads to the password change, the password retrieval and user management. The draw screen
// it opens and the two account windows are windows of their own.
#include <memory>

#include "app/context.h"
#include "platform/kit/exwindow.h"

namespace Ui {
class LoginWindow;
}

namespace accounts {

class LoginWindow final : public ExWindow {
    Q_OBJECT
public:
    explicit LoginWindow(app::Context& ctx);
    ~LoginWindow() override;

    void onCreated() override { OnLoginWindowCreated(); }
    Ui::LoginWindow& controls() const { return *ui; }

    void OnLoginWindowCreated();
    void LogIn();
    void OnRememberPasswordClicked();
    void OnAutoLoginClicked();
    void OpenUserManagement();
    // Password retrieval through the account's 旺旺名 (retrievepassword.cpp).
    void RetrievePassword();

private:
    void OnLoginFrameButton(int value);
    // The menu 设置: 修改密码, 添加用户, 检查更新, 关闭程序.
    void runSettingsMenuItem(int index);

    app::Context& m_ctx;
    std::unique_ptr<Ui::LoginWindow> ui;
};

}  // namespace accounts
