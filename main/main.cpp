// The program: the termination signals caught first, Qt started, the run folder (the program's own
// folder) made the current directory, the real runtime, the record databases and the draw state put
// together into the context, every window registered, then StartProgram.
#include <QApplication>
#include <QTimer>
#include <filesystem>

#include "app/context.h"
#include "app/programsettings.h"
#include "app/programtexts.h"
#include "main/readiness.h"
#include "main/registerwindows.h"
#include "main/startprogram.h"
#include "main/terminationsignal.h"
#include "platform/files.h"
#include "platform/recorddb.h"
#include "platform/runtime/desktoplook.h"
#include "platform/runtime/qtruntime.h"

int main(int argc, char** argv) {
    // A session ending while the program starts still gets the orderly exit.
    program::TerminationSignal::catchEarly();
    QApplication application(argc, argv);
    platform::applyDesktopLook(application, program::ProgramIcon());

    const std::filesystem::path runFolder = platform::files::programFolder();
    std::error_code ignored;
    std::filesystem::current_path(runFolder, ignored);

    platform::QtRuntime runtime(QString::fromUtf8(app::kProgramTitle));
    platform::WindowRegistry windows;
    platform::RecordFiles recordFiles;
    platform::RecordDatabase participants(recordFiles);
    app::DrawState state;
    app::Context ctx{runtime,
                     windows,
                     recordFiles,
                     participants,
                     state,
                     runFolder,
                     platform::files::allUsersFolder(app::kSettingsFolderName),
                     app::ProgramSettings::load(runFolder)};
    program::RegisterWindows(ctx);
    // A session that ends the program ends it in order: windows closed, exit routine run.
    program::TerminationSignal termination([&] {
        runtime.beginShutdown();
        windows.exitProgram(0);
    });
    // The first turn of the event loop comes once the first window is shown.
    QTimer::singleShot(0, &program::AnnounceReadiness);
    return program::StartProgram(ctx);
}
