// Test main of the desktop tests: the windows run on a real X server with a window manager, as an
// operator's desktop has them. It starts Xvfb and openbox on a free display of its own and stops
// them at the end; when they cannot start, every test is skipped with the reason.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QApplication>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>

#include "tests/desktop/xserver.h"

namespace {

pid_t spawn(std::vector<std::string> args) {
    const pid_t pid = fork();
    if (pid != 0) return pid;
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    execvp(argv[0], argv.data());
    _exit(127);
}

bool running(pid_t pid) { return pid > 0 && waitpid(pid, nullptr, WNOHANG) == 0; }

void stop(pid_t pid) {
    if (pid <= 0) return;
    kill(pid, SIGTERM);
    waitpid(pid, nullptr, 0);
}

}  // namespace

std::string test::xServerProblem = "the X server was not started";

int main(int argc, char** argv) {
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    setenv("VEXLO_SOURCE_DIR", VEXLO_SOURCE_DIR, 0);
    bool listing = false;
    for (int i = 1; i < argc; ++i)
        listing = listing || std::string(argv[i]).starts_with("--gtest_list");

    pid_t xvfb = 0, wm = 0;
    if (listing) {
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
    } else {
        // A display number nobody holds: its lock file is missing.
        int display = 60 + static_cast<int>(getpid() % 200);
        while (std::filesystem::exists("/tmp/.X" + std::to_string(display) + "-lock")) ++display;
        const std::string name = ":" + std::to_string(display);
        const std::string socket = "/tmp/.X11-unix/X" + std::to_string(display);
        xvfb = spawn({"Xvfb", name, "-screen", "0", "1920x1080x24", "-nolisten", "tcp"});
        for (int i = 0; i < 100 && running(xvfb) && !std::filesystem::exists(socket); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        if (running(xvfb) && std::filesystem::exists(socket)) {
            setenv("DISPLAY", name.c_str(), 1);
            setenv("QT_QPA_PLATFORM", "xcb", 1);
            wm = spawn({"openbox", "--sm-disable"});
            // The window manager is there once it has announced itself on the root window.
            for (int i = 0; i < 100 && running(wm); ++i) {
                if (system("xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q window") ==
                    0)
                    break;
                std::this_thread::sleep_for(std::chrono::milliseconds(100));
            }
            if (!running(wm))
                test::xServerProblem = "openbox (the window manager) did not start";
            else if (system("xdotool version >/dev/null 2>&1") != 0)
                test::xServerProblem = "xdotool is not installed";
            else
                test::xServerProblem.clear();
        } else {
            test::xServerProblem = "Xvfb could not start on display " + name;
            setenv("QT_QPA_PLATFORM", "offscreen", 1);
        }
    }
    int result = 0;
    {
        QApplication app(argc, argv);
        QApplication::setQuitOnLastWindowClosed(false);
        ::testing::InitGoogleTest(&argc, argv);
        result = RUN_ALL_TESTS();
    }
    stop(wm);
    stop(xvfb);
    return result;
}
