// Test main for every test program that shows windows: Qt on the offscreen platform, silent sound.
#include <gtest/gtest.h>

#include <QApplication>
#include <cstdlib>

int main(int argc, char** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    // Tests find fixtures and shipped resources (images/, music/) in the source tree.
    setenv("VEXLO_SOURCE_DIR", VEXLO_SOURCE_DIR, 0);
    QApplication app(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
