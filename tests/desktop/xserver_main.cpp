// Test main of the desktop tests: the windows run on a real X server with a window manager, as an
// operator's desktop has them. It starts Xvfb and openbox on a display of their own and stops them
// at the end; when they cannot be brought up after a few tries, every test is skipped with the
// reason.
//
// Many of these processes run at once under ctest. Xvfb therefore picks its own free display and
// tells it through -displayfd once it accepts clients, so no two processes can share a server, and
// the window manager is checked on that server only. openbox announces itself before it has
// finished starting, and a window mapped in between is never managed: it is ready once it manages
// a window of ours.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>
#include <xcb/xcb.h>

#include <QApplication>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "tests/desktop/xserver.h"

namespace {

// Starts a program; keepFd stays open in it, every other descriptor of ours closes at exec. The
// child dies with us, so a test killed by its time-out leaves no server behind.
pid_t spawn(std::vector<std::string> args, int keepFd = -1) {
    const pid_t parent = getpid();
    const pid_t pid = fork();
    if (pid != 0) return pid;
    prctl(PR_SET_PDEATHSIG, SIGTERM);
    if (getppid() != parent) _exit(127);
    if (keepFd >= 0) fcntl(keepFd, F_SETFD, 0);
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    execvp(argv[0], argv.data());
    _exit(127);
}

bool running(pid_t pid) { return pid > 0 && waitpid(pid, nullptr, WNOHANG) == 0; }

void stop(pid_t& pid) {
    if (pid <= 0) return;
    kill(pid, SIGTERM);
    waitpid(pid, nullptr, 0);
    pid = 0;
}

bool succeeds(const std::string& command) { return system(command.c_str()) == 0; }

// The display number Xvfb wrote once it was ready, or "" when it died or stayed silent.
std::string readDisplay(int fd) {
    std::string number;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(15);
    while (std::chrono::steady_clock::now() < deadline) {
        pollfd p{fd, POLLIN, 0};
        if (poll(&p, 1, 200) <= 0) continue;
        char c = 0;
        if (read(fd, &c, 1) != 1) return "";
        if (c == '\n') return number;
        number += c;
    }
    return "";
}

// True once the window manager of that display manages a newly mapped window, as it shows by
// giving the window its WM_STATE. The probe is mapped afresh every second: a map request that
// came while the window manager was still starting is lost.
bool managesNewWindows(const std::string& display) {
    xcb_connection_t* c = xcb_connect(display.c_str(), nullptr);
    if (xcb_connection_has_error(c)) {
        xcb_disconnect(c);
        return false;
    }
    const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(c)).data;
    const xcb_window_t probe = xcb_generate_id(c);
    xcb_create_window(c, XCB_COPY_FROM_PARENT, probe, screen->root, 0, 0, 10, 10, 0,
                      XCB_WINDOW_CLASS_INPUT_OUTPUT, screen->root_visual, 0, nullptr);
    const char* name = "WM_STATE";
    std::unique_ptr<xcb_intern_atom_reply_t, decltype(&std::free)> wmState(
        xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, std::strlen(name), name), nullptr),
        &std::free);
    bool managed = false;
    for (int tenth = 0; wmState && tenth < 150 && !managed; ++tenth) {
        if (tenth % 10 == 0) {
            xcb_unmap_window(c, probe);
            xcb_map_window(c, probe);
            xcb_flush(c);
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        std::unique_ptr<xcb_get_property_reply_t, decltype(&std::free)> state(
            xcb_get_property_reply(
                c, xcb_get_property(c, 0, probe, wmState->atom, wmState->atom, 0, 2), nullptr),
            &std::free);
        managed = state && xcb_get_property_value_length(state.get()) > 0;
    }
    xcb_destroy_window(c, probe);
    xcb_flush(c);
    xcb_disconnect(c);
    return managed;
}

struct Desktop {
    pid_t xvfb = 0;
    pid_t wm = 0;

    // Empty when a server of ours accepts clients and our window manager runs on it.
    std::string bringUp() {
        int fds[2];
        if (pipe2(fds, O_CLOEXEC) != 0) return "no pipe for Xvfb's display number";
        xvfb = spawn({"Xvfb", "-displayfd", std::to_string(fds[1]), "-screen", "0", "1920x1080x24",
                      "-nolisten", "tcp"},
                     fds[1]);
        close(fds[1]);
        const std::string number = readDisplay(fds[0]);
        close(fds[0]);
        if (number.empty()) return "Xvfb did not start (is it installed?)";
        const std::string name = ":" + number;
        const std::string xprop = "xprop -display " + name + " -root";
        if (!succeeds(xprop + " >/dev/null 2>&1")) return "no client could connect to Xvfb " + name;
        setenv("DISPLAY", name.c_str(), 1);
        wm = spawn({"openbox", "--sm-disable"});
        // The window manager is there once it has announced itself on the root window; the server
        // is ours alone, so the one announced is the one started here if it still runs.
        const std::string announced =
            xprop + " _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q window";
        bool ready = false;
        for (int i = 0; i < 150 && running(wm) && !ready; ++i) {
            ready = succeeds(announced);
            if (!ready) std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
        if (!ready || !running(wm)) return "openbox (the window manager) did not start on " + name;
        if (!managesNewWindows(name) || !running(wm))
            return "openbox (the window manager) did not manage a new window on " + name;
        if (!succeeds("xdotool version >/dev/null 2>&1")) return "xdotool is not installed";
        return "";
    }

    void tearDown() {
        stop(wm);
        stop(xvfb);
    }
};

}  // namespace

std::string test::xServerProblem = "the X server was not started";

int main(int argc, char** argv) {
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    setenv("VEXLO_SOURCE_DIR", VEXLO_SOURCE_DIR, 0);
    bool listing = false;
    for (int i = 1; i < argc; ++i)
        listing = listing || std::string(argv[i]).starts_with("--gtest_list");

    Desktop desktop;
    if (listing) {
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
    } else {
        for (int attempt = 0; attempt < 3; ++attempt) {
            test::xServerProblem = desktop.bringUp();
            if (test::xServerProblem.empty()) break;
            desktop.tearDown();
        }
        setenv("QT_QPA_PLATFORM", test::xServerProblem.empty() ? "xcb" : "offscreen", 1);
    }
    int result = 0;
    {
        QApplication app(argc, argv);
        QApplication::setQuitOnLastWindowClosed(false);
        ::testing::InitGoogleTest(&argc, argv);
        result = RUN_ALL_TESTS();
    }
    desktop.tearDown();
    return result;
}
