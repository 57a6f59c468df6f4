// Batch import of pictures named after their participants.
#include <functional>

#include "rosterfixture.h"

namespace rostertest {
namespace {

// Fixture for the batch import: its helpers script the multi-file dialog's answer, press the batch
// button and read back the report box that the press ends with.
class RosterBatchImport : public RosterFixture {
protected:
    // The files must be queued before the click, because the click opens the dialog at once. An
    // empty vector plays the part of a cancelled dialog.
    void import(std::vector<fs::path> files) {
        h.rt().answerFiles(std::move(files));
        h.click(w, "按钮EX_批量上传");
    }
    // The styled boxes of the last press: progress boxes, then the report.
    std::vector<test::ScriptedRuntime::Box> styledBoxes() {
        // Only styled boxes are kept, so plain message boxes answered through answer() never count
        // towards the number of progress boxes.
        std::vector<test::ScriptedRuntime::Box> out;
        for (const auto& b : h.rt().boxes())
            if (b.styled) out.push_back(b);
        return out;
    }
    // The report is always the last styled box. Its autoCloseMs of 0 sets it apart from the
    // progress boxes, which carry 1000.
    void expectReport(const std::string& text) {
        const auto boxes = styledBoxes();
        ASSERT_FALSE(boxes.empty());
        EXPECT_EQ(platform::utf8(boxes.back().text), text);
        EXPECT_EQ(platform::utf8(boxes.back().caption), "信息:");
        EXPECT_EQ(boxes.back().style, platform::style::Information);
        EXPECT_EQ(boxes.back().autoCloseMs, 0);
    }
};

// The first press copies two new files (2 uploaded). The second press of the same files finds both
// present (0 uploaded, 2 present) and adds no record.
TEST_F(RosterBatchImport, NewFilesThenTheSameAgain) {
    roster({});
    // A file in photos makes the folder exist, so the copies succeed. The test at the
    // failed-copies case leaves it out and every copy fails.
    h.putPhoto(".keep", "");  // the photos folder exists
    openWindow();
    const fs::path a = picture("张三.jpg", 0x102030), b = picture("李四.png", 0x405060);
    import({a, b});
    const std::vector<Rec> two{{"张三", "", "张三.jpg"}, {"李四", "", "李四.png"}};
    EXPECT_EQ(records(), two);
    EXPECT_EQ(photoBytes("张三.jpg"), platform::files::readAll(a));
    EXPECT_EQ(photoBytes("李四.png"), platform::files::readAll(b));
    // Both copies landed, so the wait showed no progress box and the report is the only styled
    // box.
    ASSERT_EQ(styledBoxes().size(), 1u);  // no progress box
    expectReport("2张照片已上传完毕！");
    const auto& dialogs = h.rt().dialogs();
    // Each open of the dialog records its title and then its filter, so the last two entries
    // belong to this press.
    ASSERT_GE(dialogs.size(), 2u);
    EXPECT_EQ(platform::utf8(dialogs[dialogs.size() - 2]), "批量添加参选人");
    EXPECT_EQ(platform::utf8(dialogs.back()), "所有图片格式文件（*.*）");
    EXPECT_EQ(grid()->model()->rowCount(), 2);

    // The second press's box count must start from zero, or the first report would still be
    // counted.
    h.rt().clearBoxes();
    import({a, b});
    EXPECT_EQ(records(), two);
    ASSERT_EQ(styledBoxes().size(), 1u);
    expectReport("0张照片已上传完毕！有2张照片已存在，不需重复上传。");
    // The handler closes the participant database again before it returns.
    EXPECT_FALSE(h.ctx().participants.isOpen());
}

// The name is the text before the first dot: "a.b.jpg" gives "a", and "noext", which has no dot,
// keeps its whole name. 张三.jpg is new even though a 张三 record exists, because presence goes by the
// picture's file name (张三.png here), not by the name. So 3 are uploaded.
TEST_F(RosterBatchImport, NameIsTheFileNameUpToItsFirstDot) {
    roster({{"张三", "", "张三.png"}});
    h.putPhoto("张三.png", test::makeJpeg(8, 8));
    openWindow();
    import({picture("a.b.jpg"), picture("noext"), picture("张三.jpg")});
    EXPECT_EQ(records(), (std::vector<Rec>{{"张三", "", "张三.png"},
                                           {"a", "", "a.b.jpg"},
                                           {"noext", "", "noext"},
                                           {"张三", "", "张三.jpg"}}));
    expectReport("3张照片已上传完毕！");
}

// The two 王五.jpg files come from different folders. The first is copied, and the second then finds
// its file name present. x.jpg matches the drawn record's picture. That gives 1 uploaded and 2
// present, and the stored bytes are the first file's.
TEST_F(RosterBatchImport, SecondFileOfOneNameAndADrawnParticipantsPictureArePresent) {
    roster({{"钱八", "", "x.jpg", true}});
    h.putPhoto("x.jpg", test::makeJpeg(8, 8));
    openWindow();
    const fs::path first = picture("王五.jpg", 0x111111, "one");
    const fs::path second = picture("王五.jpg", 0xeeeeee, "two");
    import({first, second, picture("x.jpg")});
    EXPECT_EQ(records(), (std::vector<Rec>{{"钱八", "", "x.jpg", true}, {"王五", "", "王五.jpg"}}));
    EXPECT_EQ(photoBytes("王五.jpg"), platform::files::readAll(first));
    expectReport("1张照片已上传完毕！有2张照片已存在，不需重复上传。");
}

// No photos folder exists, so every copy fails. The wait runs all of its passes and still reports
// both files and adds both records.
TEST_F(RosterBatchImport, FailedCopiesEndTheWaitAtItsBound) {
    roster({});
    openWindow();  // no photos folder: every copy fails
    import({picture("张三.jpg"), picture("李四.jpg")});
    const auto boxes = styledBoxes();
    // One progress box per wait pass plus the final report. With 2 passes, for example, that is 3
    // boxes.
    ASSERT_EQ(boxes.size(), static_cast<std::size_t>(roster::RosterWindow::kUploadWaitPasses) + 1);
    for (std::size_t i = 0; i + 1 < boxes.size(); ++i) {
        // No copy ever lands, so the number in the progress text stays 0 on every pass.
        EXPECT_EQ(platform::utf8(boxes[i].text), "正在上传第0张照片，请稍等！");
        EXPECT_EQ(platform::utf8(boxes[i].caption), "照片上传中…");
        EXPECT_EQ(boxes[i].style, platform::style::Information);
        EXPECT_EQ(boxes[i].autoCloseMs, 1000);
    }
    expectReport("2张照片已上传完毕！");
    EXPECT_EQ(records().size(), 2u);
}

// The dialog returns no files, so nothing is added, yet the report is still shown with a count of
// 0.
TEST_F(RosterBatchImport, CancelledDialogReportsNothingUploaded) {
    roster({});
    openWindow();
    import({});
    EXPECT_TRUE(records().empty());
    expectReport("0张照片已上传完毕！");
}

// The name before the dot is 22 bytes and is cut to 20, giving ABCDEFGHIJKLMNOPQRST. That cut text
// serves as the name, as the 照片 and as the copied file's name, with no extension.
TEST_F(RosterBatchImport, LongFileNameIsCopiedUnderTheStoredName) {
    roster({});
    h.putPhoto(".keep", "");
    openWindow();
    const fs::path file = picture("ABCDEFGHIJKLMNOPQRSTUV.jpg");  // 26 bytes
    import({file});
    EXPECT_EQ(records(), (std::vector<Rec>{{"ABCDEFGHIJKLMNOPQRST", "", "ABCDEFGHIJKLMNOPQRST"}}));
    EXPECT_TRUE(hasPhoto("ABCDEFGHIJKLMNOPQRST"));
    h.rt().clearBoxes();
    import({file});  // found again: no second record, no wait
    EXPECT_EQ(records().size(), 1u);
    ASSERT_EQ(styledBoxes().size(), 1u);
    expectReport("0张照片已上传完毕！有1张照片已存在，不需重复上传。");
}

TEST_F(RosterBatchImport, FileNameWithABackslashIsSkipped) {
    roster({});
    h.putPhoto(".keep", "");
    openWindow();
    // A single Ok is queued for the one box the skipped name raises. allAnswersUsed then confirms
    // that exactly that box was shown.
    h.rt().answer(platform::answer::Ok);
    import({picture("a\\b.jpg"), picture("张三.jpg")});
    EXPECT_EQ(records(), (std::vector<Rec>{{"张三", "", "张三.jpg"}}));
    EXPECT_FALSE(hasPhoto("a\\b.jpg"));
    EXPECT_TRUE(h.rt().allAnswersUsed());
    expectReport("1张照片已上传完毕！");
}

// The scripted runtime, with a hook that runs while the multi-selection dialog is open (as the
// draw screen's clocks run on the same thread while it is).
class DialogHookRuntime final : public platform::Runtime {
public:
    // The wrapper forwards every call to the scripted runtime. openFiles alone runs the hook,
    // after the scripted answer is taken and before it is returned, so the hook acts while the
    // caller waits on the dialog.
    DialogHookRuntime(test::ScriptedRuntime& rt, std::function<void()> whileOpen)
        : m_rt(rt), m_whileOpen(std::move(whileOpen)) {}
    std::vector<fs::path> openFiles(QWidget* owner, const Gbk& title, const Gbk& filter) override {
        auto files = m_rt.openFiles(owner, title, filter);
        m_whileOpen();
        return files;
    }
    int messageBox(QWidget* o, const Gbk& t, platform::Icon i, platform::Buttons b,
                   const Gbk& c) override {
        return m_rt.messageBox(o, t, i, b, c);
    }
    void styledBox(QWidget* o, const Gbk& t, int s, const Gbk& ti, int ms) override {
        m_rt.styledBox(o, t, s, ti, ms);
    }
    std::optional<Gbk> inputBox(QWidget* o, const Gbk& t, const Gbk& p) override {
        return m_rt.inputBox(o, t, p);
    }
    std::optional<fs::path> openFile(QWidget* o, const Gbk& f) override {
        return m_rt.openFile(o, f);
    }
    int popupMenu(QWidget* o, const std::vector<Gbk>& i, QPoint at) override {
        return m_rt.popupMenu(o, i, at);
    }
    int trayMenu(QWidget* o, const std::vector<Gbk>& i) override { return m_rt.trayMenu(o, i); }
    QPoint pointerPos() const override { return m_rt.pointerPos(); }
    bool hasSystemTray() const override { return m_rt.hasSystemTray(); }
    std::unique_ptr<platform::Tray> createTray(QWidget* o, std::string_view icon,
                                               std::function<void(int)> onEvent) override {
        return m_rt.createTray(o, icon, std::move(onEvent));
    }
    void focus(QWidget* c) override { m_rt.focus(c); }
    [[noreturn]] void fatal(const Gbk& t) override { m_rt.fatal(t); }
    platform::Sound& sound() override { return m_rt.sound(); }
    platform::Clock& clock() override { return m_rt.clock(); }
    platform::Random& random() override { return m_rt.random(); }

private:
    // Boxes and dialogs are recorded in the referenced scripted runtime, so tests read them
    // through h.rt(). That runtime must outlive the wrapper.
    test::ScriptedRuntime& m_rt;
    std::function<void()> m_whileOpen;
};

// The window is built by hand so that it can run on the wrapper runtime. The hook closes the
// database mid-import, yet 李四 must still be added and 张三 found present.
TEST_F(RosterBatchImport, KeepsItsRecordsWhenTheDrawClosedTheRosterMeanwhile) {
    roster({{"张三", "", "张三.jpg"}});
    h.putPhoto("张三.jpg", test::makeJpeg(8, 8));
    // The draw's 80% halt closes the participant database while the dialog is open.
    DialogHookRuntime runtime(h.rt(), [this] { h.ctx().participants.close(); });
    // The context shares the harness's participant database, so the hook closes the very database
    // the window uses.
    app::Context ctx{runtime,   h.windows(),   h.recordFiles(),    h.ctx().participants,
                     h.state(), h.runFolder(), h.allUsersFolder(), h.ctx().settings};
    roster::RosterWindow window(ctx);
    // The window is created without the harness, so onCreated must run before the upload handler
    // is called directly.
    window.onCreated();
    h.rt().answerFiles({picture("张三.jpg"), picture("李四.jpg")});
    window.BatchUploadPhotos();
    EXPECT_EQ(records(), (std::vector<Rec>{{"张三", "", "张三.jpg"}, {"李四", "", "李四.jpg"}}));
    EXPECT_EQ(platform::utf8(h.rt().boxes().back().text),
              "1张照片已上传完毕！有1张照片已存在，不需重复上传。");
    EXPECT_FALSE(h.ctx().participants.isOpen());
}

}  // namespace
}  // namespace rostertest
