#pragma once
// User management for the super administrator: adds an account, finds one by user name or by
// 旺旺名, and deletes one, on userinfo.edb. Who may open it is the sign-in window's business.
#include <memory>

#include "app/context.h"
#include "platform/kit/exwindow.h"

namespace Ui {
class UserManagementWindow;
}

namespace accounts {

class UserManagementWindow final : public ExWindow {
    Q_OBJECT
public:
    explicit UserManagementWindow(app::Context& ctx);
    ~UserManagementWindow() override;

    void onCreated() override { OnUserManagementCreated(); }
    Ui::UserManagementWindow& controls() const { return *ui; }

    void OnUserManagementCreated();
    // The Enter chain: user name, password, repeat, handle; Enter in the handle box adds.
    void OnUserNameEnter(int code);
    void OnPasswordEnter(int code);
    void OnPasswordAgainEnter(int code);
    void OnHandleEnter(int code);
    void AddUser();
    void FindUser();
    void DeleteUser();

private:
    void emptyAllBoxes();

    app::Context& m_ctx;
    std::unique_ptr<Ui::UserManagementWindow> ui;
};

}  // namespace accounts
