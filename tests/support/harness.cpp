/*
 * Builds the harness and carries out its actions on the program's windows. The constructor makes
 * the run and sign-in folders, builds the context from the members, turns any unanswered box into
 * a test failure and registers every window. Each action finds a control by name, acts on it with
 * Qt calls or synthetic events, then calls pump so that posted events and deferred closes have run
 * before the test looks. The destructor closes windows before the participant database, and the
 * temporary folder outlasts both because of member order.
 */
#include "tests/support/harness.h"

#include <algorithm>
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QBuffer>
#include <QEnterEvent>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTest>
#include <cstdlib>

#include "main/registerwindows.h"
#include "platform/files.h"
#include "platform/kit/excheckbox.h"
#include "platform/kit/exbutton.h"
#include "platform/kit/exedit.h"
#include "platform/kit/exframe.h"
#include "platform/kit/exlabel.h"
#include "platform/kit/exmultiedit.h"
#include "platform/kit/expicture.h"
#include "platform/kit/exradio.h"
#include "platform/kit/qtext.h"

namespace test {

namespace {

// The Qt key of a key code as the program knows it (Enter = 13, letters and digits as ASCII).
int qtKey(int code) {
    // Only the six special codes are mapped; any other code passes through, which works for
    // capital letters and digits because Qt's key values for them equal their ASCII codes.
    switch (code) {
        case 8:
            return Qt::Key_Backspace;
        case 9:
            return Qt::Key_Tab;
        case 13:
            return Qt::Key_Return;
        case 27:
            return Qt::Key_Escape;
        case 32:
            return Qt::Key_Space;
        case 46:
            return Qt::Key_Delete;
        default:
            return code;
    }
}

}  // namespace

// m_runFolder and m_allUsers can be set from m_root here only because m_root is declared before
// them in the class.
Harness::Harness() : m_runFolder(m_root.path() / "run"), m_allUsers(m_root.path() / "allusers") {
    fs::create_directories(m_runFolder);
    fs::create_directories(m_allUsers);
    app::ProgramSettings settings;
    settings.UserDatabasePassword = "413072";
    settings.SuperAdministratorName = platform::gbk("特权操作员");
    // The context is made after the folders exist and before the windows are registered, because
    // RegisterWindows takes it.
    m_ctx = std::make_unique<app::Context>(app::Context{
        m_runtime, m_windows, m_files, m_participants, m_state, m_runFolder, m_allUsers, settings});
    // ADD_FAILURE records the failure but does not end the test, so the program goes on after an
    // unexpected box.
    m_runtime.onUnexpected = [](const platform::Gbk& what) {
        ADD_FAILURE() << "box without a queued answer (or fatal error): " << platform::utf8(what);
    };
    program::RegisterWindows(*m_ctx);
}

// Windows are closed through the registry and the queue is pumped first, so their deferred deletes
// run while the databases are still open.
Harness::~Harness() {
    for (ExWindow* window : m_windows.openWindows()) m_windows.close(window);
    pump();
    // Anything the registry could not close goes now, before the databases it may use.
    for (ExWindow* window : m_windows.openWindows()) delete window;
    pump();
    m_participants.closeAll();
}

ExWindow* Harness::open(const QString& name) {
    // A QPointer is used so that a window that closes itself while events are pumped comes back as
    // nullptr and not as a dangling pointer.
    QPointer<ExWindow> window = m_windows.open(name);
    pump();
    return window.data();
}

void Harness::pump() {
    // Three rounds, so that events posted while handling the previous round are handled as well.
    // DeferredDelete is sent explicitly because processEvents alone leaves deleteLater requests
    // queued outside an event loop.
    for (int i = 0; i < 3; ++i) {
        // Photos decoded on worker threads are shown before the test looks at the screen.
        for (QWidget* widget : QApplication::allWidgets())
            if (auto* picture = qobject_cast<ExPicture*>(widget)) picture->finishPendingPicture();
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

QWidget* Harness::control(QWidget* window, const char* name) const {
    // A missing window or control adds a failure but returns nullptr, so the action that asked
    // simply does nothing.
    if (!window) {
        ADD_FAILURE() << "no window to find control " << name << " in";
        return nullptr;
    }
    auto* found = window->findChild<QWidget*>(QString::fromUtf8(name));
    if (!found)
        ADD_FAILURE() << "no control " << name << " in " << window->objectName().toStdString();
    return found;
}

void Harness::click(QWidget* window, const char* name) {
    if (auto* button = control<QAbstractButton>(window, name)) {
        button->click();  // does nothing on a disabled button, as the pointer would
    } else if (QWidget* other =
                   window ? window->findChild<QWidget*>(QString::fromUtf8(name)) : nullptr) {
        // Widgets that are not buttons, such as labels and pictures, get a real mouse click, and
        // only when enabled, to match what a disabled control does under the pointer.
        if (other->isEnabled()) QTest::mouseClick(other, Qt::LeftButton);
    }
    pump();
}

void Harness::press(QWidget* window, const char* name) {
    QWidget* c = control(window, name);
    // The queue is still pumped when the control is missing or disabled, so every action leaves
    // the event queue in the same state.
    if (!c || !c->isEnabled()) return pump();
    QTest::mousePress(c, Qt::LeftButton);
    pump();
}

void Harness::enter(QWidget* window, const char* name) {
    QWidget* c = control(window, name);
    if (!c) return;
    // The pointer enters at (1,1) in the control's own coordinates; the global position is mapped
    // from that point.
    QPointF inside(1, 1);
    QEnterEvent event(inside, inside, c->mapToGlobal(inside));
    QCoreApplication::sendEvent(c, &event);
    pump();
}

void Harness::leave(QWidget* window, const char* name) {
    QWidget* c = control(window, name);
    if (!c) return;
    QEvent event(QEvent::Leave);
    QCoreApplication::sendEvent(c, &event);
    pump();
}

void Harness::type(QWidget* window, const char* name, const std::string& utf8) {
    QWidget* c = control(window, name);
    if (!c) return;
    const QString text = QString::fromStdString(utf8);
    // The multi-line kit edit is tested first and is given GBK text; plain Qt edits take the UTF-8
    // text directly.
    if (auto* multi = qobject_cast<ExMultiEdit*>(c))
        multi->setGbkText(platform::gbkOf(text));
    else if (auto* line = qobject_cast<QLineEdit*>(c))
        line->setText(text);
    else if (auto* plain = qobject_cast<QPlainTextEdit*>(c))
        plain->setPlainText(text);
    else
        ADD_FAILURE() << "control " << name << " takes no typed text";
    pump();
}

void Harness::key(QWidget* window, const char* name, int code) {
    QWidget* c = control(window, name);
    if (!c) return;
    const int k = qtKey(code);
    // Enter carries "\r" and printable ASCII carries its own character; for example, code 65 gives
    // key 65 with text "A", and code 8 gives Backspace with no text.
    const QString text = code == 13                   ? QStringLiteral("\r")
                         : (code >= 32 && code < 127) ? QString(QChar(code))
                                                      : QString();
    QKeyEvent press(QEvent::KeyPress, k, Qt::NoModifier, text);
    QCoreApplication::sendEvent(c, &press);
    QKeyEvent release(QEvent::KeyRelease, k, Qt::NoModifier, text);
    QCoreApplication::sendEvent(c, &release);
    pump();
}

void Harness::frameButton(QWidget* window, int value) {
    // Only the first ExFrame found among the window's children is pressed.
    auto* frame = window ? window->findChild<ExFrame*>() : nullptr;
    if (!frame) {
        ADD_FAILURE() << "window has no frame";
        return;
    }
    frame->pressButton(value);
    pump();
}

platform::Gbk Harness::text(QWidget* window, const char* name) const {
    QWidget* c = control(window, name);
    if (!c) return {};
    // The kit classes are tried before the plain Qt classes, so a kit control that also derives
    // from one of them gives its own GBK text and not a conversion.
    if (auto* w = qobject_cast<ExLabel*>(c)) return w->gbkText();
    if (auto* w = qobject_cast<ExButton*>(c)) return w->gbkText();
    if (auto* w = qobject_cast<ExCheckBox*>(c)) return w->gbkText();
    if (auto* w = qobject_cast<ExRadio*>(c)) return w->gbkText();
    if (auto* w = qobject_cast<ExEdit*>(c)) return w->gbkText();
    if (auto* w = qobject_cast<ExMultiEdit*>(c)) return w->gbkText();
    if (auto* w = qobject_cast<ExFrame*>(c)) return w->title();
    if (auto* w = qobject_cast<QLineEdit*>(c)) return platform::gbkOf(w->text());
    if (auto* w = qobject_cast<QAbstractButton*>(c)) return platform::gbkOf(w->text());
    if (auto* w = qobject_cast<QLabel*>(c)) return platform::gbkOf(w->text());
    ADD_FAILURE() << "control " << name << " has no text";
    return {};
}

std::string Harness::textUtf8(QWidget* window, const char* name) const {
    return platform::utf8(text(window, name));
}

bool Harness::shown(QWidget* window, const char* name) const {
    QWidget* c = control(window, name);
    // isHidden looks at the control's own flag, so a control inside a window that is not on screen
    // still counts as shown.
    return c && !c->isHidden();
}

void Harness::advance(std::int64_t ms) {
    // Timer ticks fire on virtual time only; events they post are handled by the pump that
    // follows.
    m_runtime.virtualClock().advance(ms);
    pump();
}

std::string Harness::read(const char* utf8Name) const {
    return platform::files::readAll(path(utf8Name));
}

void Harness::write(const char* utf8Name, std::string_view bytes) const {
    // Missing parent folders are made first, so a name such as "photos/a.jpg" can be written into
    // a fresh run folder.
    fs::create_directories(path(utf8Name).parent_path());
    if (!platform::files::writeAtomic(path(utf8Name), bytes))
        ADD_FAILURE() << "cannot write " << utf8Name;
}

void Harness::makeRoster(const std::vector<std::vector<platform::Gbk>>& records) {
    const fs::path file = m_runFolder / "database.edb";
    // The file is created with its three 20-wide fields only when missing, so repeated calls
    // append to the same roster.
    if (!fs::exists(file)) {
        const std::vector<platform::FieldDef> fields{
            {platform::gbk("姓名"), 20}, {platform::gbk("备注"), 20}, {platform::gbk("照片"), 20}};
        if (const platform::Result<> made = m_files.create(file, fields); !made) {
            ADD_FAILURE() << "cannot create the roster: " << made.failure().text();
            return;
        }
    }
    const auto store = m_files.acquire(file);
    if (!store) {
        ADD_FAILURE() << "cannot open the roster: " << store.failure().text();
        return;
    }
    for (const auto& record : records)
        if (!(*store)->append(record)) ADD_FAILURE() << "cannot append a roster record";
}

void Harness::putPhoto(const char* utf8Name, const std::string& bytes) const {
    const fs::path folder = m_runFolder / "photos";
    fs::create_directories(folder);
    if (!platform::files::writeAtomic(folder / utf8Name, bytes))
        ADD_FAILURE() << "cannot write photo " << utf8Name;
}

std::string makeJpeg(int width, int height, unsigned rgb) {
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(QColor::fromRgb(rgb));
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    // If encoding fails, the buffer stays empty and an empty string is returned.
    image.save(&buffer, "JPEG");
    return buffer.data().toStdString();
}

std::vector<std::string> namesIn(const fs::path& folder) {
    // directory_iterator throws when the folder does not exist.
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    // The names are sorted so a comparison does not depend on the order the directory lists them
    // in.
    std::sort(names.begin(), names.end());
    return names;
}

}  // namespace test
