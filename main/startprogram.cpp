#include "main/startprogram.h"

#include <QApplication>

#include "app/runfolder.h"
#include "main/globals.h"
#include "platform/files.h"
#include "platform/kit/exwindow.h"
#include "platform/recorddb.h"

namespace program {

QString FirstWindowName(const platform::WindowRegistry& windows) {
    return windows.isRegistered(QStringLiteral("LoginWindow")) ? QStringLiteral("LoginWindow")
                                                               : QStringLiteral("DrawScreen");
}

int StartProgram(app::Context& ctx) {
    // A small file-size limit makes a write fail as on a full disk, told in a box, instead of
    // ending the program without a word.
    platform::files::failWritesPastSizeLimit();
    // A process killed while it wrote a file leaves its temporary copy (of the winners file, of
    // setting.ini, of a new database, of the remembered password's key): ours go before anything
    // is read. How many does not matter.
    (void)platform::files::removeLeftovers(ctx.runFolder);
    (void)platform::files::removeLeftovers(ctx.allUsersFolder);
    // A journal left by a kill during a change is rolled back now, even when this run never
    // touches the database: the file alone then holds every committed change and nothing else.
    // One that cannot be recovered yet is met again when the database is opened, and told then:
    // silent here by rule.
    (void)platform::RecordFiles::recover(app::runfolder::participantDatabase(ctx));
    (void)platform::RecordFiles::recover(app::runfolder::userDatabase(ctx));
    AllocateGlobals(ctx.state);
    app::DrawState& state = ctx.state;
    ctx.windows.setExitRoutine([&state] { FreeGlobals(state); });

    // Hidden and tool windows count as windows of the program: the registry, not Qt, says when
    // the last one is gone.
    QApplication::setQuitOnLastWindowClosed(false);
    QMetaObject::Connection quitOnLast = QObject::connect(
        &ctx.windows, &platform::WindowRegistry::lastWindowClosed, qApp, &QCoreApplication::quit);

    if (!ctx.windows.open(FirstWindowName(ctx.windows))) {
        QObject::disconnect(quitOnLast);
        ctx.runtime.fatal(platform::gbk("载入启动窗口失败"));
    }

    // A loop entered with no window left (or an exit already asked for) would never end.
    if (!ctx.windows.openWindows().empty() && !ctx.windows.exitRequested()) QApplication::exec();
    QObject::disconnect(quitOnLast);

    ctx.windows.runExitRoutine();
    return 0;
}

}  // namespace program
