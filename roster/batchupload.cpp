// Batch import: every chosen picture whose file name is not yet a 照片 of the roster becomes a
// participant named after the file, with the picture copied into photos.
#include <cstdint>
#include <unordered_set>
#include <vector>

#include "platform/files.h"
#include "roster/participantfields.h"
#include "roster/rosterwindow.h"

namespace roster {

using platform::Gbk;
using platform::gbk;
namespace files = platform::files;

void RosterWindow::BatchUploadPhotos() {
    auto& db = m_ctx.participants;
    const auto photos = photosFolder();
    if (refuseDamagedRoster()) return;
    const std::int32_t filesBefore = files::countFiles(photos);
    const auto chosen =
        m_ctx.runtime.openFiles(this, gbk("批量添加参选人"), gbk("所有图片格式文件（*.*）"));
    // The draw may have closed it while the dialog was open: reopened, or refused and told there;
    // the pictures are then still copied, as for a missing roster.
    (void)refuseDamagedRoster();

    // The 照片 of the roster, and of each record appended by this press, so that a later file of
    // the same name is present too. The records go in as one write at the end: a thousand
    // separate commits would keep the operator waiting for many seconds.
    const auto store = db.store();
    std::unordered_set<Gbk> known;
    for (int i = 1; store && i <= store->count(); ++i) known.insert(store->value(i, k照片));
    std::vector<std::vector<Gbk>> newRecords;

    std::int32_t added = 0;
    std::int32_t unsafe = 0;
    for (const auto& path : chosen) {
        const Gbk fileName = files::gbkName(path.filename());
        // The copy and the record carry the same name, cut to the field's width, so that a
        // second import of the same file finds it.
        const Gbk photo = platform::cutToWidth(fileName, kFieldWidth);
        if (!files::isPlainFileName(fileName) || !files::isPlainFileName(photo)) {
            ++unsafe;
            continue;
        }
        if (known.count(photo)) continue;
        (void)files::copyFile(path, photoPath(photo));  // a failed copy shows in the folder count
        const auto dot = platform::findFirstChar(fileName, '.');
        newRecords.push_back({dot ? fileName.substr(0, *dot) : fileName, Gbk{}, photo});
        if (store) known.insert(photo);  // without a roster nothing is stored to be found
        ++added;
    }
    if (const platform::Result<int> appended = store ? store->appendMany(newRecords) : 0;
        !appended) {
        m_ctx.runtime.message(this, appended.failure().untouchedText(), platform::Icon::Error);
        RefreshRoster();
        return;
    }
    const std::int32_t n = static_cast<std::int32_t>(chosen.size()) - unsafe;

    std::int32_t filesNow = files::countFiles(photos);
    for (int pass = 0; filesNow - filesBefore < added && pass < kUploadWaitPasses; ++pass) {
        m_ctx.runtime.styledBox(
            this,
            gbk("正在上传第") + platform::fromInt(filesNow - filesBefore) + gbk("张照片，请稍等！"),
            platform::style::Information, gbk("照片上传中…"), 1000);
        filesNow = files::countFiles(photos);
    }

    if (unsafe > 0) {
        m_ctx.runtime.message(this,
                              gbk("有") + platform::fromInt(unsafe) +
                                  gbk("张照片的文件名含有“/”或“\\”，不能用作照片名，已跳过。"),
                              platform::Icon::Information);
    }
    Gbk report = platform::fromInt(added) + gbk("张照片已上传完毕！");
    if (n - added > 0) {
        report += gbk("有") + platform::fromInt(n - added) + gbk("张照片已存在，不需重复上传。");
    }
    m_ctx.runtime.styledBox(this, report, platform::style::Information, gbk("信息:"));
    RefreshRoster();
}

}  // namespace roster
