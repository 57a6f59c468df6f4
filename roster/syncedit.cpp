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

RosterWindow::RowValues RosterWindow::valuesBeforeEdit(int row, int column) const {
    if (m_selected.row == row) return m_selected;
    // A row edited without being selected first (the operator's double click always selects it):
    // the untouched field is still as it was, the edited one is derived from it by the pairing
    // rule 照片 = 姓名 + four bytes of extension.
    const Gbk name = 数据源1->cell(row, k姓名);
    const Gbk photo = 数据源1->cell(row, k照片);
    if (column == k姓名) return {row, platform::dropRightBytes(photo, 4), photo};
    if (column == k照片) return {row, name, name + platform::rightBytes(photo, 4)};
    return {row, name, photo};
}

void RosterWindow::SyncEditedCell(int a, int c) {
    auto& db = m_ctx.participants;
    const Gbk photoCell = 数据源1->cell(a, k照片);
    const Gbk ext = platform::rightBytes(photoCell, 4);
    const Gbk typed = 数据源1->cell(a, c);
    const RowValues before = valuesBeforeEdit(a, c);
    // 照片 as the edit would make it: for a new name, the name with the old extension, cut to the
    // field's width so that the picture's file name is exactly the stored 照片.
    const Gbk newPhoto = c == k姓名 ? platform::leftBytes(typed + ext, kFieldWidth) : typed;
    auto restore = [&] {
        db.go(a);
        db.setField(k姓名, before.姓名);
        db.setField(k照片, before.照片);
    };

    db.open(databasePath());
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
            db.go(a);
            if (c == k姓名) {
                if (!photoCell.empty()) files::moveFile(photoPath(photoCell), photoPath(newPhoto));
                db.setField(k照片, newPhoto);
            } else if (c == k照片) {
                // The picture is still under the 照片 it had before the edit.
                if (!before.照片.empty()) files::moveFile(photoPath(before.照片), photoPath(typed));
                db.setField(k姓名, platform::dropRightBytes(typed, 4));
            }
            message("姓名与照片名同步修改成功！", platform::Icon::Information);
        }
    }
    RefreshRoster();
}

}  // namespace roster
