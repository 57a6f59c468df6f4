// The in-place edit of a grid cell: 姓名 and 照片 are kept in step with each other and with the
// picture file in photos; a refused edit gives the participant back its previous 姓名 and 照片.
#include "platform/files.h"
#include "platform/kit/datasource.h"
#include "roster/participantfields.h"
#include "roster/rosterwindow.h"
#include "ui_rosterwindow.h"

namespace roster {

using platform::Gbk;
using platform::gbk;
namespace files = platform::files;

void RosterWindow::SyncEditedCell(int a, int c, const std::vector<Gbk>& before, bool written) {
    auto& db = m_ctx.participants;
    if (!written) {
        // The database did not take the edit: nothing changed, and the operator is told so.
        m_ctx.runtime.message(
            this,
            files::untouchedText(gbk("无法写入数据库文件：") + files::gbkName(databasePath())),
            platform::Icon::Error);
        RefreshRoster();
        return;
    }
    // The row as the grid found it before writing the edit: the operator may have left the
    // editor for another row, so neither the selection nor the pairing rule can tell it.
    const auto previous = [&](int field) {
        return static_cast<std::size_t>(field) <= before.size() ? before[field - 1] : Gbk{};
    };
    const Gbk oldName = previous(k姓名), oldPhoto = previous(k照片);
    const Gbk ext = platform::rightBytes(数据源1->cell(a, k照片), 4);
    const Gbk typed = 数据源1->cell(a, c);
    // 照片 as the edit would make it: for a new name, the name with the old extension, cut to the
    // field's width so that the picture's file name is exactly the stored 照片.
    const Gbk newPhoto = c == k姓名 ? platform::cutToWidth(typed + ext, kFieldWidth) : typed;
    auto restore = [&] { restoreRow(a, oldName, oldPhoto); };
    // Usually open already. Silent by rule: a damaged file was refused and told when the window
    // opened it, and the writes below then fail and say so.
    (void)openRoster();
    if (typed.empty()) {
        if (c != k备注) restore();
        message("姓名和照片名不能为空！", platform::Icon::Information);
    } else if (c != k备注 &&
               (!files::isPlainFileName(typed) || !files::isPlainFileName(newPhoto))) {
        restore();
        refuseUnsafeFileName(files::isPlainFileName(typed) ? newPhoto : typed);
    } else {
        int count = 0;
        const int total = db.count();
        for (int i = 1; i <= total && count < 2; ++i) {
            db.go(i);
            if (db.field(c) == typed) ++count;
        }
        if (count >= 2) {
            if (c != k备注) restore();
            m_ctx.runtime.message(this, gbk("“") + typed + gbk("”已经存在，请另取名！"),
                                  platform::Icon::Information);
        } else if (count == 1) {
            if (c == k备注 || carryEditToPicture(a, c, oldName, oldPhoto, newPhoto))
                message("姓名与照片名同步修改成功！", platform::Icon::Information);
        }
    }
    RefreshRoster();
}

void RosterWindow::restoreRow(int a, const Gbk& name, const Gbk& photo) {
    auto& db = m_ctx.participants;
    db.go(a);
    platform::Result<> restored = db.setField(k姓名, name);
    if (restored) restored = db.setField(k照片, photo);
    if (!restored) reportDatabaseFailure(restored.failure());
}

bool RosterWindow::carryEditToPicture(int a, int c, const Gbk& oldName, const Gbk& oldPhoto,
                                      const Gbk& newPhoto) {
    auto& db = m_ctx.participants;
    const auto from = photoPath(oldPhoto), to = photoPath(newPhoto);
    // The picture is still under the 照片 the row had before the edit. With no picture there the
    // field is written all the same; one that cannot take its new name (a picture of that name
    // already there, a read-only folder) undoes the edit, so the record never names a picture
    // that is not its own.
    const bool moving = !oldPhoto.empty() && oldPhoto != newPhoto && files::exists(from);
    if (platform::Result<> moved = moving ? files::moveFile(from, to) : platform::Result<>();
        !moved) {
        const Gbk why = moved.failure().why;
        restoreRow(a, oldName, oldPhoto);
        m_ctx.runtime.message(this,
                              gbk("姓名与照片名同步修改失败，姓名和照片名已恢复为修改前的内容。\r\n"
                                  "无法将照片文件：") +
                                  files::gbkName(from) + gbk("\r\n改名为：") + files::gbkName(to) +
                                  gbk("（") + why + gbk("）"),
                              platform::Icon::Error);
        return false;
    }
    db.go(a);
    const platform::Result<> paired =
        c == k姓名 ? db.setField(k照片, newPhoto)
                   : db.setField(k姓名, platform::dropRightBytes(newPhoto, 4));
    if (paired) return true;
    // The record keeps its old 照片: the picture goes back under that name. The database has just
    // failed a write, so a failed restore (of the picture or the fields) adds nothing to the box
    // below: silent by rule.
    if (moving) (void)files::moveFile(to, from);
    db.go(a);
    (void)db.setField(k姓名, oldName);
    (void)db.setField(k照片, oldPhoto);
    m_ctx.runtime.message(this, paired.failure().untouchedText(), platform::Icon::Error);
    return false;
}

}  // namespace roster
