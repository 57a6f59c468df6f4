#pragma once
// The password change window: sets an account's new password after checking the old one, or
// without it for the one account a retrieval from the sign-in window named (reset mode, titled
// "密码重置"). It reads the remembered user name but writes nothing to config.ini.
#include <memory>

#include "app/context.h"
#include "platform/kit/exwindow.h"

namespace Ui {
class ChangePasswordWindow;
}

namespace accounts {

class ChangePasswordWindow final : public ExWindow {
    Q_OBJECT
public:
    explicit ChangePasswordWindow(app::Context& ctx);
    ~ChangePasswordWindow() override;

    void onCreated() override { OnChangePasswordWindowCreated(); }
    Ui::ChangePasswordWindow& controls() const { return *ui; }

    void OnChangePasswordWindowCreated();
    void ChangePassword();
    void OnChangePasswordCancelClicked();

    // Reset mode for one account: title "密码重置", its name in the box, the old-password box
    // emptied; that account alone may then be given a new password without the old one.
    void startReset(const platform::Gbk& accountName);

private:
    app::Context& m_ctx;
    std::unique_ptr<Ui::ChangePasswordWindow> ui;
    platform::Gbk ResetAccountName;
};

}  // namespace accounts
