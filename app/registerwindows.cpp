/*
 * Registers each window factory with the registry by name; every lambda captures the context by
 * reference, so the context must outlive the registry's use of them. The draw screen is always
 * registered; roster, settings and accounts are compiled in only when __has_include finds their
 * headers.
 */
#include "app/registerwindows.h"

#include "draw/drawscreen.h"
#if __has_include("roster/rosterwindow.h")
#include "roster/rosterwindow.h"
#define VEXLO_HAS_ROSTER 1
#endif
#if __has_include("settings/drawsettingswindow.h")
#include "settings/drawsettingswindow.h"
#define VEXLO_HAS_SETTINGS 1
#endif
#if __has_include("accounts/loginwindow.h")
#include "accounts/changepasswordwindow.h"
#include "accounts/loginwindow.h"
#include "accounts/usermanagementwindow.h"
#define VEXLO_HAS_ACCOUNTS 1
#endif

namespace app {

void RegisterWindows(Context& ctx) {
    auto& w = ctx.windows;
    w.registerWindow("DrawScreen", [&ctx] { return new draw::DrawScreen(ctx); });
#ifdef VEXLO_HAS_ROSTER
    w.registerWindow("RosterWindow", [&ctx] { return new roster::RosterWindow(ctx); });
#endif
#ifdef VEXLO_HAS_SETTINGS
    w.registerWindow("DrawSettingsWindow", [&ctx] { return new settings::DrawSettingsWindow(ctx); });
#endif
#ifdef VEXLO_HAS_ACCOUNTS
    w.registerWindow("LoginWindow", [&ctx] { return new accounts::LoginWindow(ctx); });
    w.registerWindow("ChangePasswordWindow", [&ctx] { return new accounts::ChangePasswordWindow(ctx); });
    w.registerWindow("UserManagementWindow", [&ctx] { return new accounts::UserManagementWindow(ctx); });
#endif
}

}  // namespace app
