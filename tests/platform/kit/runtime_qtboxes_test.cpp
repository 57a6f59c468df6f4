// QtRuntime's boxes and dialogs on the offscreen platform, driven as an operator would: the
// answer codes of every button set, the styled box that closes itself with its countdown title,
// the input box, the file dialog's filter, the tray's event codes, and boxes kept on the screen.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QFileDialog>
#include <QInputDialog>
#include <QMessageBox>
#include <QScreen>
#include <QTemporaryDir>
#include <QTimer>
#include <cstdlib>
#include <functional>
#include <vector>

#include "platform/kit/exwindow.h"
#include "platform/kit/qtext.h"
#include "platform/runtime/filefilter.h"
#include "platform/runtime/qtruntime.h"
#include "platform/runtime/qttray.h"
#include "platform/runtime/styledbox.h"

namespace {

using platform::Buttons;
using platform::gbk;
using platform::Icon;

// Runs action on the modal dialog of type D once it is up (polling: exec() shows it first).
template <class D>
void whenShown(std::function<void(D*)> action) {
    // QtRuntime's boxes are modal and return only once answered, so each test first arms
    // whenShown: a 5 ms poll that waits for the active modal widget to be a dialog of the expected
    // type, then reads what it shows and answers it. The runtime call then returns and its result
    // is checked. Helpers with no window (countdownTitle, nameFilters, eventCode) are checked
    // directly. The placement tests open every kind of box from placedBoxes over an owner window
    // and compare its frame with the screen. The poll timer has no parent, and deleteLater frees
    // it after its first match.
    auto* poll = new QTimer;
    QObject::connect(poll, &QTimer::timeout, [poll, action] {
        // The cast gives null while no modal dialog is up or another type is, so polling goes on.
        if (auto* dialog = qobject_cast<D*>(QApplication::activeModalWidget())) {
            // Stopped before the action runs, so a second timeout during the action cannot act on
            // the same dialog again.
            poll->stop();
            poll->deleteLater();
            action(dialog);
        }
    });
    poll->start(5);
}

TEST(QtRuntime, MessageBoxReturnsTheCodeOfTheButtonPressed) {
    struct Case {
        Buttons buttons;
        // NoButton means the box is rejected, as Escape does: Ok alone then answers 0, OkCancel
        // answers 1 as Cancel does, YesNo answers 6 as No does.
        QMessageBox::StandardButton press;  // NoButton: closed with Escape
        int code;
        const char* captions;  // the buttons as the operator reads them
    };
    const Case cases[] = {
        {Buttons::Ok, QMessageBox::Ok, 0, "确定"},
        {Buttons::Ok, QMessageBox::NoButton, 0, "确定"},
        {Buttons::OkCancel, QMessageBox::Ok, 0, "确定 取消"},
        {Buttons::OkCancel, QMessageBox::Cancel, 1, "确定 取消"},
        {Buttons::OkCancel, QMessageBox::NoButton, 1, "确定 取消"},
        {Buttons::RetryCancel, QMessageBox::Retry, 3, "重试 取消"},
        {Buttons::RetryCancel, QMessageBox::Cancel, 1, "重试 取消"},
        {Buttons::YesNo, QMessageBox::Yes, 5, "是 否"},
        {Buttons::YesNo, QMessageBox::No, 6, "是 否"},
        {Buttons::YesNo, QMessageBox::NoButton, 6, "是 否"},
    };
    platform::QtRuntime rt;
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << static_cast<int>(c.buttons) << " " << c.press);
        QString title, text;
        QStringList captions;
        whenShown<QMessageBox>([&](QMessageBox* box) {
            title = box->windowTitle();
            text = box->text();
            // Captions are gathered in one fixed order, so the joined string does not depend on
            // how the style lays the buttons out.
            for (QMessageBox::StandardButton b :
                 {QMessageBox::Ok, QMessageBox::Retry, QMessageBox::Yes, QMessageBox::No,
                  QMessageBox::Cancel})
                if (box->button(b)) captions << box->button(b)->text();
            if (c.press == QMessageBox::NoButton)
                box->reject();
            else
                box->button(c.press)->click();
        });
        // \r\n in the text shows as \n, and the title is the runtime's own, not one passed in.
        EXPECT_EQ(rt.message(nullptr, gbk("第一行\r\n第二行"), Icon::Question, c.buttons), c.code);
        EXPECT_EQ(title, QStringLiteral("信息："));
        EXPECT_EQ(text, QStringLiteral("第一行\n第二行"));
        EXPECT_EQ(captions.join(' '), QString::fromUtf8(c.captions));
    }
}

TEST(QtRuntime, StyledBoxClosesItselfAndCountsDownInItsTitle) {
    platform::QtRuntime rt;
    QString titleShown;
    bool hasIcon = false;
    // The action only reads the box and does not answer it.
    whenShown<QMessageBox>([&](QMessageBox* box) {
        titleShown = box->windowTitle();
        hasIcon = box->icon() == QMessageBox::Information;
    });
    // Nobody answers the box: the call returns only because the box closed itself.
    rt.styledBox(nullptr, gbk("正在上传第1张照片，请稍等！"), platform::style::Information,
                 gbk("照片上传中…"), 300);
    EXPECT_EQ(titleShown, QStringLiteral("照片上传中…  (1秒)"));
    EXPECT_TRUE(hasIcon);
}

TEST(QtRuntime, StyledBoxCountdownTitle) {
    struct Case {
        int msLeft;
        const char* title;
    };
    // The title gets two spaces and the seconds left, rounded up: 1 ms and 1000 ms give 1, 1001 ms
    // gives 2, 3000 ms gives 3.
    const Case cases[] = {{1000, "信息:  (1秒)"},
                          {1, "信息:  (1秒)"},
                          {1001, "信息:  (2秒)"},
                          {3000, "信息:  (3秒)"}};
    for (const Case& c : cases)
        EXPECT_EQ(platform::StyledBox::countdownTitle(QStringLiteral("信息:"), c.msLeft),
                  QString::fromUtf8(c.title));
}

TEST(QtRuntime, StyledBoxWithoutAutoCloseWaitsForOk) {
    platform::QtRuntime rt;
    QString title;
    whenShown<QMessageBox>([&](QMessageBox* box) {
        title = box->windowTitle();
        box->button(QMessageBox::Ok)->click();
    });
    // No time is given, so the box stays until Ok is clicked, and the title passed is shown
    // unchanged.
    rt.styledBox(nullptr, gbk("说明"), platform::style::None, gbk("说明："));
    EXPECT_EQ(title, QStringLiteral("说明："));
}

TEST(QtRuntime, InputBoxGivesTheTypedTextOrNothing) {
    platform::QtRuntime rt;
    whenShown<QInputDialog>([](QInputDialog* d) {
        // The expected value is gbkOf of the same text, so the box's answer must come back through
        // that same conversion.
        d->setTextValue(QStringLiteral("旺旺名𠀀"));  // a character GBK lacks survives
        d->accept();
    });
    EXPECT_EQ(rt.inputBox(nullptr, gbk("密码重置"), gbk("请输入旺旺名：")),
              platform::gbkOf(QStringLiteral("旺旺名𠀀")));
    whenShown<QInputDialog>([](QInputDialog* d) {
        d->setTextValue(QStringLiteral("x"));
        // A rejected box gives nullopt even with text typed in it.
        d->reject();
    });
    EXPECT_EQ(rt.inputBox(nullptr, gbk("密码重置"), gbk("请输入旺旺名：")), std::nullopt);
}

TEST(QtRuntime, FileDialogLetsEveryFileBeChosenUnderADescription) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // Empty files are enough: the dialog only needs names to select.
    for (const char* name : {"张三.jpg", "noextension"}) {
        QFile f(dir.filePath(QString::fromUtf8(name)));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    platform::QtRuntime rt;
    QStringList shownFilters;
    auto choose = [&](const char* name) {
        whenShown<QFileDialog>([&dir, &shownFilters, name](QFileDialog* d) {
            shownFilters = d->nameFilters();
            d->setDirectory(dir.path());
            d->selectFile(QString::fromUtf8(name));
            // The slot is called by name, so the dialog ends as its Open button ends it.
            QMetaObject::invokeMethod(d, "accept");  // as the Open button does
        });
    };
    choose("noextension");
    auto file = rt.openFile(nullptr, gbk("图片文件(*.*)"));
    ASSERT_TRUE(file.has_value());
    EXPECT_EQ(*file, std::filesystem::path(dir.filePath("noextension").toStdString()));
    // A filter without | is kept whole as the description and " (*)" is added, so every file can
    // be chosen, one without an extension too.
    EXPECT_EQ(shownFilters, QStringList{QStringLiteral("图片文件(*.*) (*)")});

    choose("张三.jpg");
    auto files = rt.openFiles(nullptr, gbk("批量添加参选人"), gbk("所有图片格式文件（*.*）"));
    ASSERT_EQ(files.size(), 1u);
    // Only the file name is compared: selectFile picked one file in the temporary directory.
    EXPECT_EQ(files[0].filename(), std::filesystem::path("张三.jpg"));

    whenShown<QFileDialog>([](QFileDialog* d) { d->reject(); });
    // A rejected dialog gives an empty list, not an error.
    EXPECT_TRUE(rt.openFiles(nullptr, gbk("批量添加参选人"), gbk("x")).empty());
}

TEST(QtRuntime, NameFiltersFromFilterText) {
    struct Case {
        const char* filter;
        QStringList expected;
    };
    const Case cases[] = {
        {"图片文件(*.*)", {QStringLiteral("图片文件(*.*) (*)")}},
        {"所有图片格式文件（*.*）", {QStringLiteral("所有图片格式文件（*.*） (*)")}},
        {"图片|*.jpg;*.png|全部|*.*",
         {QStringLiteral("图片 (*.jpg *.png)"), QStringLiteral("全部 (*)")}},
        {"", {QStringLiteral("* (*)")}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.filter);
        EXPECT_EQ(platform::nameFilters(gbk(c.filter)), c.expected);
    }
}

TEST(QtRuntime, TrayActivationsBecomeTheProgramsEventCodes) {
    using R = QSystemTrayIcon::ActivationReason;
    EXPECT_EQ(platform::QtTray::eventCode(R::Trigger), 1);
    EXPECT_EQ(platform::QtTray::eventCode(R::DoubleClick), 2);
    EXPECT_EQ(platform::QtTray::eventCode(R::Context), 3);
    // A reason with no code of its own gives 0.
    EXPECT_EQ(platform::QtTray::eventCode(R::MiddleClick), 0);
}

TEST(QtRuntime, ShutdownAnswersEveryBoxAtOnce) {
    platform::QtRuntime rt;
    // After this no box is shown, and no whenShown is armed here: each call must return on its
    // own, with the answer of closing the box unanswered: 6 for YesNo, 1 for OkCancel, nullopt for
    // input, -1 for a popup menu.
    rt.beginShutdown();
    EXPECT_EQ(rt.message(nullptr, gbk("q"), Icon::Question, Buttons::YesNo), 6);
    EXPECT_EQ(rt.message(nullptr, gbk("q"), Icon::Question, Buttons::OkCancel), 1);
    EXPECT_EQ(rt.inputBox(nullptr, gbk("t"), gbk("p")), std::nullopt);
    EXPECT_EQ(rt.popupMenu(nullptr, {gbk("a")}, {0, 0}), -1);
    // The styled box returns without waiting, with no time given.
    rt.styledBox(nullptr, gbk("x"), 0, gbk("t"));
}

// A name that looks like markup is shown as it was typed, in every kind of message box.
TEST(QtRuntime, MessageTextIsShownAsWritten) {
    platform::QtRuntime rt;
    const std::function<void()> shows[] = {
        [&] { rt.message(nullptr, gbk("“<b>李四</b>”已经存在，请另取名！"), Icon::Warning); },
        [&] {
            rt.styledBox(nullptr, gbk("<b>李四</b>"), platform::style::Information, gbk("信息"));
        },
    };
    for (const auto& show : shows) {
        // Starts as AutoText, so a box that never showed fails the check.
        Qt::TextFormat format = Qt::AutoText;
        whenShown<QMessageBox>([&](QMessageBox* box) {
            format = box->textFormat();
            box->button(QMessageBox::Ok)->click();
        });
        show();
        // Plain text: the markup shows as typed, not as bold.
        EXPECT_EQ(format, Qt::PlainText);
    }
}

// Every kind of box the runtime places: a message, an input box, a styled box.
struct PlacedBox {
    const char* kind;
    std::function<void(platform::QtRuntime&, QWidget*)> open;
};

// One lambda per kind of box; results are ignored, as the tests only look at where each box
// stands.
std::vector<PlacedBox> placedBoxes() {
    return {
        {"message",
         [](platform::QtRuntime& rt, QWidget* owner) {
             rt.message(owner, gbk("“李四”已经存在，请另取名！"), platform::Icon::Warning,
                        platform::Buttons::OkCancel);
         }},
        {"input",
         [](platform::QtRuntime& rt, QWidget* owner) {
             (void)rt.inputBox(owner, gbk("密码重置"), gbk("请输入旺旺名："));
         }},
        {"styled",
         [](platform::QtRuntime& rt, QWidget* owner) {
             rt.styledBox(owner, gbk("正在上传第1张照片，请稍等！"), platform::style::Information,
                          gbk("照片上传中…"));
         }},
    };
}

// The box's frame as it is first shown, then closed.
QRect shownBox(platform::QtRuntime& rt, const PlacedBox& box, QWidget* owner) {
    QRect shown;
    // Armed before open, because open does not return until the box is rejected.
    whenShown<QDialog>([&](QDialog* d) {
        shown = d->frameGeometry();
        d->reject();
    });
    // Blocks until the poll has read the frame and rejected the box.
    box.open(rt, owner);
    return shown;
}

TEST(BoxPlacement, ABoxOverAWindowAtTheScreensCornerLiesInsideTheScreen) {
    const QRect screen = QApplication::primaryScreen()->availableGeometry();
    // The 200×100 owner put flush in three corners: QRect's bottomRight is inclusive, so
    // subtracting (199, 99) puts the owner's last pixel on the screen's last pixel.
    const QPoint corners[] = {screen.topLeft(), screen.bottomRight() - QPoint(199, 99),
                              screen.topRight() - QPoint(199, 0)};
    platform::QtRuntime rt;
    for (const PlacedBox& box : placedBoxes()) {
        for (QPoint corner : corners) {
            SCOPED_TRACE(::testing::Message()
                         << box.kind << " over a window at " << corner.x() << "," << corner.y());
            ExWindow owner;
            owner.setAttribute(Qt::WA_DeleteOnClose, false);
            owner.setGeometry(QRect(corner, QSize(200, 100)));
            owner.show();
            const QRect shown = shownBox(rt, box, &owner);
            // An invalid rectangle means the box never showed.
            ASSERT_TRUE(shown.isValid());
            // The whole frame, title bar included, must lie within the available area, even where
            // centring over the owner would push it past an edge.
            EXPECT_TRUE(screen.contains(shown))
                << shown.x() << "," << shown.y() << " " << shown.width() << "x" << shown.height();
        }
    }
}

// The first-start question is asked before the sign-in window is shown: the box stands in the
// middle of the screen, not where a desktop theme or a window manager would put a window of no
// given place (a corner, on many desktops), and so does a box that has no owner at all.
TEST(BoxPlacement, ABoxWhoseOwnerIsNotShownYetIsCentredOnTheScreen) {
    const QRect screen = QApplication::primaryScreen()->availableGeometry();
    platform::QtRuntime rt;
    for (const bool hasOwner : {true, false}) {
        for (const PlacedBox& box : placedBoxes()) {
            SCOPED_TRACE(::testing::Message()
                         << box.kind << (hasOwner ? " of a hidden window" : " without owner"));
            // The owner gets a geometry at the screen's corner but is never shown, so centring on
            // it would not put the box in the middle of the screen.
            ExWindow owner;
            owner.setAttribute(Qt::WA_DeleteOnClose, false);
            owner.setGeometry(QRect(screen.topLeft(), QSize(200, 100)));
            QRect shown;
            bool placedByProgram = false;
            whenShown<QDialog>([&](QDialog* d) {
                shown = d->frameGeometry();
                // WA_Moved is set when the program gave the box its position rather than leaving
                // it to the window manager.
                placedByProgram = d->testAttribute(Qt::WA_Moved);
                d->reject();
            });
            box.open(rt, hasOwner ? &owner : nullptr);
            ASSERT_TRUE(shown.isValid());
            EXPECT_TRUE(placedByProgram);
            // One pixel each way allows for halving an odd size.
            const QPoint off = shown.center() - screen.center();
            EXPECT_LE(std::abs(off.x()), 1) << shown.x() << "," << shown.y();
            EXPECT_LE(std::abs(off.y()), 1) << shown.x() << "," << shown.y();
            // Opening a box over an owner must not show the owner.
            EXPECT_FALSE(owner.isVisible());
        }
    }
}

}  // namespace
