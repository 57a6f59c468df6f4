// Creating the participant database when it is missing, and resetting the roster to the demo
// roster with its pictures and an empty lucky-star board.
#include <vector>

#include "platform/files.h"
#include "roster/demoroster.h"
#include "roster/participantfields.h"
#include "roster/rosterwindow.h"
#include "ui_rosterwindow.h"

namespace roster {

using platform::Gbk;
using platform::gbk;
namespace files = platform::files;

void RosterWindow::InitialiseRoster() {
    ui->编辑框EX_姓名->setGbkText(Gbk{});
    const auto file = databasePath();
    if (!files::exists(file)) {
        const int answer =
            m_ctx.runtime.message(this, gbk("系统文件不存在，是否创建初始化文件！"),
                                  platform::Icon::Question, platform::Buttons::YesNo);
        if (answer != platform::answer::Yes) {
            message("系统将会退出！", platform::Icon::Error);
            m_ctx.windows.exitProgram(0);
            return;
        }
        if (!m_ctx.recordFiles.create(file, participantFields())) {
            message("连接数据库失败！", platform::Icon::Error);
            m_ctx.windows.exitProgram(0);
            return;
        }
        message("参选人数据库已创建并连接成功！", platform::Icon::Information);
        files::setHiddenSystem(file);
    }

    // A damaged roster is told and left as it is, with the pictures and the winners file.
    if (refuseDamagedRoster()) return;
    auto& db = m_ctx.participants;
    std::vector<std::vector<Gbk>> demo;
    for (const auto& p : DemoRoster()) demo.push_back({gbk(p.姓名), gbk(p.备注), gbk(p.照片)});
    platform::Result<> reset = db.removeAll();
    if (reset) reset = db.appendMany(demo);
    if (!reset) {
        reportDatabaseFailure(reset.failure());
        RefreshRoster();
        return;
    }

    // The folder must be there before the copies, or a first start would lose every picture.
    // A folder or picture that cannot be made leaves a record without its picture, which the
    // grid shows; the roster itself is whole.
    const auto photos = photosFolder();
    // Silent by rule: the grid shows the records without their pictures.
    if (!files::exists(photos)) (void)files::createFolder(photos);
    const auto images = app::runfolder::imagesFolder(m_ctx);
    for (const auto& p : DemoRoster()) {
        // Silent by rule, as above: a picture missing from the grid is the sign.
        (void)files::copyFile(files::inFolder(images, gbk(p.照片)), photoPath(gbk(p.照片)));
    }
    RefreshRoster();

    const auto winners = app::runfolder::winnersFile(m_ctx);
    if (const platform::Result<> written = files::writeAtomic(winners, gbk(" 幸运星榜单").view());
        !written)
        m_ctx.runtime.message(this, written.failure().untouchedText(), platform::Icon::Error);
}

}  // namespace roster
