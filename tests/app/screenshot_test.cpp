// The screenshot tool renders every registered window of the program to a PNG with Chinese text,
// from an empty run folder and from one prepared for a draw.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>
#include <filesystem>
#include <set>

#include "tests/support/harness.h"

namespace {

namespace fs = std::filesystem;

fs::path tool() {
    return fs::path(QCoreApplication::applicationDirPath().toStdString()) / ".." / "tools" /
           "screenshot";
}

// Distinct colours in a grid of samples: a blank or failed render has one or two.
int colours(const QImage& image) {
    std::set<QRgb> seen;
    for (int y = 0; y < image.height(); y += 7)
        for (int x = 0; x < image.width(); x += 7) seen.insert(image.pixel(x, y));
    return static_cast<int>(seen.size());
}

QImage shoot(const QStringList& args, const QString& out) {
    QProcess p;
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(QString::fromStdString(tool().string()), args + QStringList{"--out", out});
    EXPECT_TRUE(p.waitForFinished(5 * 60 * 1000));  // only a safety net: a loaded machine is slow
    EXPECT_EQ(p.exitCode(), 0) << p.readAll().toStdString();
    return QImage(out);
}

TEST(Screenshot, RendersEveryRegisteredWindow) {
    ASSERT_TRUE(fs::exists(tool())) << tool() << " is missing: build the target screenshot";
    QTemporaryDir temp;
    ASSERT_TRUE(temp.isValid());
    const QString run = temp.filePath("run");
    ASSERT_TRUE(QDir().mkpath(run));
    test::Harness h;  // for the list of registered windows only
    int rendered = 0;
    for (const char* name : {"LoginWindow", "DrawScreen", "RosterWindow", "DrawSettingsWindow",
                             "ChangePasswordWindow", "UserManagementWindow"}) {
        if (!h.windows().isRegistered(name)) continue;
        SCOPED_TRACE(name);
        const QImage image = shoot({"--window", name, "--run", run}, temp.filePath(name));
        ASSERT_FALSE(image.isNull());
        EXPECT_GE(image.width(), 200);
        EXPECT_GT(colours(image), 8);
        ++rendered;
    }
    EXPECT_GE(rendered, 1);
    EXPECT_TRUE(QDir(run).isEmpty()) << "the tool wrote into the given run folder";
}

TEST(Screenshot, DrivesTheDrawScreenAtTheSizeAsked) {
    ASSERT_TRUE(fs::exists(tool()));
    QTemporaryDir temp;
    const QString run = temp.filePath("run");
    ASSERT_TRUE(QDir().mkpath(run));
    const QImage idle = shoot({"--window", "DrawScreen", "--run", run, "--size", "1100x640"},
                              temp.filePath("idle.png"));
    const QImage revealing = shoot(
        {"--window", "DrawScreen", "--run", run, "--state", "revealing", "--size", "1100x640"},
        temp.filePath("revealing.png"));
    ASSERT_FALSE(revealing.isNull());
    EXPECT_EQ(revealing.size(), QSize(1100, 640));
    EXPECT_EQ(idle.size(), revealing.size());
    EXPECT_NE(idle, revealing);  // a winner on the screen
}

TEST(Screenshot, DrawsARunOfTheItemAndSizeAskedToItsEnd) {
    ASSERT_TRUE(fs::exists(tool()));
    QTemporaryDir temp;
    const QString run = temp.filePath("run");
    ASSERT_TRUE(QDir().mkpath(run));
    const QStringList big{"--window", "DrawScreen", "--run", run, "--item", "5", "--winners", "12"};
    const QImage first = shoot(big + QStringList{"--state", "revealing"}, temp.filePath("a.png"));
    const QImage last = shoot(big + QStringList{"--state", "finished"}, temp.filePath("b.png"));
    ASSERT_FALSE(last.isNull());
    EXPECT_EQ(last.size(), first.size());
    // The winners panel (the right quarter) fills with the run's names.
    const QRect panel(first.width() * 3 / 4, 0, first.width() / 4, first.height());
    EXPECT_NE(first.copy(panel), last.copy(panel));

    QProcess p;
    p.start(QString::fromStdString(tool().string()),
            {"--window", "DrawScreen", "--run", run, "--item", "6", "--out", temp.filePath("c")});
    ASSERT_TRUE(p.waitForFinished(60 * 1000));
    EXPECT_EQ(p.exitCode(), 2) << "prize items are 1 to 5";
}

}  // namespace
