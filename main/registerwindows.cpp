/*
 * Binds each window name to a factory that builds that window with the shared context. These are
 * the names that FirstWindowName and the registry's open look up.
 */
#include "main/registerwindows.h"

#include "accounts/changepasswordwindow.h"
#include "accounts/loginwindow.h"
#include "accounts/usermanagementwindow.h"
#include "draw/drawscreen.h"
#include "draw/media.h"
#include "roster/rosterwindow.h"
#include "settings/drawsettingswindow.h"

namespace program {

void RegisterWindows(app::Context& ctx) {
    auto& w = ctx.windows;
    // Each factory captures the context by reference, so the context must outlive every window the
    // registry builds from it.
    w.registerWindow("DrawScreen", [&ctx] { return new draw::DrawScreen(ctx); });
    w.registerWindow("RosterWindow", [&ctx] { return new roster::RosterWindow(ctx); });
    w.registerWindow("DrawSettingsWindow",
                     [&ctx] { return new settings::DrawSettingsWindow(ctx); });
    w.registerWindow("LoginWindow", [&ctx] { return new accounts::LoginWindow(ctx); });
    w.registerWindow("ChangePasswordWindow",
                     [&ctx] { return new accounts::ChangePasswordWindow(ctx); });
    w.registerWindow("UserManagementWindow",
                     [&ctx] { return new accounts::UserManagementWindow(ctx); });
}

const std::string& ProgramIcon() { return draw::media::TrayIcon(); }

}  // namespace program
