// The real program: started from a copy of its folder under the offscreen platform with a home of
// its own, it keeps running with its first window open (the loop ends with the last window, so a
// program without one would have ended), and a SIGTERM ends it in order with exit code 0 (a fatal
// box would end it with -1).
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <filesystem>

namespace {

namespace fs = std::filesystem;

// build/bin/vexlo, beside this test program's folder build/tests.
fs::path builtProgram() {
    return fs::path(QCoreApplication::applicationDirPath().toStdString()) / ".." / "bin" / "vexlo";
}

TEST(Program, OpensItsFirstWindowAndEndsCleanlyOnSigterm) {
    const fs::path built = builtProgram();
    ASSERT_TRUE(fs::exists(built)) << built << " is missing: build the target vexlo first";
    QTemporaryDir temp;
    ASSERT_TRUE(temp.isValid());
    const fs::path root = temp.path().toStdString();
    const fs::path run = root / "run", home = root / "home";
    fs::create_directories(run);
    fs::create_directories(home);
    // A copy of the run folder, so the program's own files in the build are never touched.
    fs::copy_file(built, run / "vexlo");
    for (const char* folder : {"images", "music"})
        if (fs::exists(built.parent_path() / folder))
            fs::copy(built.parent_path() / folder, run / folder, fs::copy_options::recursive);

    QProcess program;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("QT_QPA_PLATFORM", "offscreen");
    env.insert("SDL_AUDIODRIVER", "dummy");
    env.insert("HOME", QString::fromStdString(home.string()));
    env.insert("XDG_CONFIG_HOME", QString::fromStdString((home / ".config").string()));
    env.insert("XDG_RUNTIME_DIR", QString::fromStdString(root.string()));
    program.setProcessEnvironment(env);
    program.setWorkingDirectory(QString::fromStdString(root.string()));  // not the run folder
    program.setProcessChannelMode(QProcess::MergedChannels);
    program.start(QString::fromStdString((run / "vexlo").string()), {});
    ASSERT_TRUE(program.waitForStarted(5000));

    EXPECT_FALSE(program.waitForFinished(1500))
        << "ended without a window: exit " << program.exitCode() << "\n"
        << program.readAll().toStdString();
    program.terminate();  // SIGTERM
    ASSERT_TRUE(program.waitForFinished(5000)) << "did not end within 5 s of SIGTERM";
    EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(program.exitCode(), 0) << program.readAll().toStdString();
    // It kept to its folders: nothing was written where it was started from.
    EXPECT_FALSE(fs::exists(root / "database.edb"));
    EXPECT_FALSE(fs::exists(root / "userinfo.edb"));
}

}  // namespace
