/*
 * Implements the runtime's user-facing calls on Qt widgets: message, styled and input boxes, file
 * dialogs, popup and tray menus, and tray creation. It also owns the clock, sound and random
 * sources, which it hands out by reference. Every box and file dialog is made without a parent,
 * skinned, placed over its owner's window and then run modally. Once beginShutdown sets the
 * closing flag, each dialog or menu call returns at once with the answer that stands for leaving,
 * and fatal exits without showing anything.
 */
#include "platform/runtime/qtruntime.h"

#include <QApplication>
#include <QCursor>
#include <QFileDialog>
#include <QInputDialog>
#include <QMenu>
#include <QMessageBox>
#include <QPointer>
#include <QSystemTrayIcon>
#include <QWidget>
#include <cstdlib>
#include <utility>

#include "platform/kit/qtext.h"
#include "platform/runtime/boxskin.h"
#include "platform/runtime/filefilter.h"
#include "platform/runtime/qttray.h"
#include "platform/runtime/realclock.h"
#include "platform/runtime/sdlsound.h"
#include "platform/runtime/styledbox.h"
#include "platform/runtime/systemrandom.h"

namespace platform {

struct QtRuntime::Impl {
    RealClock clock;
    SdlSound sound;
    SystemRandom random;
    QString programTitle;
    // Only beginShutdown sets this flag, and nothing here clears it again.
    bool closing = false;
};

QtRuntime::QtRuntime(QString programTitle) : m(std::make_unique<Impl>()) {
    m->programTitle = std::move(programTitle);
}
QtRuntime::~QtRuntime() = default;

namespace {

// Error maps to Critical; None and any unlisted value give NoIcon.
QMessageBox::Icon qtIcon(Icon icon) {
    switch (icon) {
        case Icon::Information:
            return QMessageBox::Information;
        case Icon::Question:
            return QMessageBox::Question;
        case Icon::Warning:
            return QMessageBox::Warning;
        case Icon::Error:
            return QMessageBox::Critical;
        case Icon::None:
            break;
    }
    return QMessageBox::NoIcon;
}

struct ButtonSet {
    QMessageBox::StandardButtons buttons;
    // This is the button that Esc and closing the window choose.
    QMessageBox::StandardButton escape;
};

// Ok, and any unlisted value, give a lone Ok button.
ButtonSet qtButtons(Buttons buttons) {
    switch (buttons) {
        case Buttons::OkCancel:
            return {QMessageBox::Ok | QMessageBox::Cancel, QMessageBox::Cancel};
        case Buttons::YesNo:
            return {QMessageBox::Yes | QMessageBox::No, QMessageBox::No};
        case Buttons::RetryCancel:
            return {QMessageBox::Retry | QMessageBox::Cancel, QMessageBox::Cancel};
        case Buttons::Ok:
            break;
    }
    return {QMessageBox::Ok, QMessageBox::Ok};
}

int answerOf(QMessageBox::StandardButton button, Buttons buttons) {
    switch (button) {
        case QMessageBox::Ok:
            return answer::Ok;
        case QMessageBox::Cancel:
            return answer::Cancel;
        case QMessageBox::Retry:
            return answer::Retry;
        case QMessageBox::Yes:
            return answer::Yes;
        case QMessageBox::No:
            return answer::No;
        default:
            break;
    }
    // Closed some other way: the button that stands for leaving the box.
    return buttons == Buttons::YesNo ? answer::No
           : buttons == Buttons::Ok  ? answer::Ok
                                     : answer::Cancel;
}

// encodeName gives the name's bytes in the local 8-bit encoding, so the resulting path names the
// same file on disk.
std::filesystem::path nativePath(const QString& file) {
    return std::filesystem::path(QFile::encodeName(file).toStdString());
}

// Returns the index of the chosen item in items, or -1 when the menu is dismissed. Actions are
// compared rather than texts, so items with equal texts still give their own index.
int runMenu(const std::vector<Gbk>& items, QPoint at) {
    QMenu menu;
    applyBoxSkin(&menu);
    std::vector<QAction*> actions;
    for (const Gbk& item : items) actions.push_back(menu.addAction(qstr(item)));
    QAction* chosen = menu.exec(at);
    for (std::size_t i = 0; i < actions.size(); ++i)
        if (actions[i] == chosen) return static_cast<int>(i);
    return -1;
}

}  // namespace

int QtRuntime::messageBox(QWidget* owner, const Gbk& text, Icon icon, Buttons buttons,
                          const Gbk& caption) {
    // Answers as if the box had been left: NoButton falls through to the leaving answer, such as
    // No for YesNo.
    if (m->closing) return answerOf(QMessageBox::NoButton, buttons);
    QMessageBox box;
    applyBoxSkin(&box);
    box.setWindowTitle(qstr(caption));
    box.setText(qstrLines(text));
    box.setIcon(qtIcon(icon));
    ButtonSet set = qtButtons(buttons);
    box.setStandardButtons(set.buttons);
    // Button names are set after setStandardButtons, once the buttons exist.
    nameButtons(&box);
    // Esc picks the same button that answerOf falls back to.
    box.setEscapeButton(set.escape);
    // The box is placed after its text and buttons are set, so its size is measured on the final
    // content.
    placeOverOwner(&box, owner);
    box.exec();
    // When no standard button was clicked, standardButton gives NoButton, and answerOf picks the
    // leaving answer.
    return answerOf(box.standardButton(box.clickedButton()), buttons);
}

void QtRuntime::styledBox(QWidget* owner, const Gbk& text, int style, const Gbk& title,
                          int autoCloseMs) {
    if (m->closing) return;
    StyledBox box(text, style, title, autoCloseMs);
    placeOverOwner(&box, owner);
    box.exec();
}

std::optional<Gbk> QtRuntime::inputBox(QWidget* owner, const Gbk& title, const Gbk& prompt) {
    if (m->closing) return std::nullopt;
    QInputDialog dialog;
    applyBoxSkin(&dialog);
    dialog.setInputMode(QInputDialog::TextInput);
    dialog.setOkButtonText(QStringLiteral("确定"));
    dialog.setCancelButtonText(QStringLiteral("取消"));
    dialog.setWindowTitle(qstr(title));
    dialog.setLabelText(qstrLines(prompt));
    dialog.setTextValue(QString());
    placeOverOwner(&dialog, owner);
    if (dialog.exec() != QDialog::Accepted) return std::nullopt;
    // An accepted empty entry gives empty text, which differs from the nullopt that a cancel
    // gives.
    return gbkOf(dialog.textValue());
}

namespace {

QStringList runFileDialog(QWidget* owner, const QString& title, const Gbk& filter,
                          QFileDialog::FileMode mode) {
    // The dialog has no parent, like every box here, so the owner's style sheet does not reach it;
    // the owner only positions it.
    QFileDialog dialog(nullptr, title);
    applyBoxSkin(&dialog);
    // Qt's own dialog, so it wears the same skin as every other box.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    // The filter list shows only the descriptions, without their pattern lists.
    dialog.setOption(QFileDialog::HideNameFilterDetails);
    dialog.setFileMode(mode);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setNameFilters(nameFilters(filter));
    placeOverOwner(&dialog, owner);
    // A cancelled dialog gives an empty list, which both callers read as no choice.
    if (dialog.exec() != QDialog::Accepted) return {};
    return dialog.selectedFiles();
}

}  // namespace

std::optional<std::filesystem::path> QtRuntime::openFile(QWidget* owner, const Gbk& filter) {
    if (m->closing) return std::nullopt;
    // Only an existing file can be accepted, and the first selected file is taken.
    QStringList files = runFileDialog(owner, QString(), filter, QFileDialog::ExistingFile);
    if (files.isEmpty()) return std::nullopt;
    return nativePath(files.front());
}

std::vector<std::filesystem::path> QtRuntime::openFiles(QWidget* owner, const Gbk& title,
                                                        const Gbk& filter) {
    std::vector<std::filesystem::path> out;
    if (m->closing) return out;
    for (const QString& file :
         runFileDialog(owner, qstr(title), filter, QFileDialog::ExistingFiles))
        out.push_back(nativePath(file));
    return out;
}

// The owner is unused; the menu opens at the given point.
int QtRuntime::popupMenu(QWidget*, const std::vector<Gbk>& items, QPoint at) {
    if (m->closing) return -1;
    return runMenu(items, at);
}

int QtRuntime::trayMenu(QWidget* owner, const std::vector<Gbk>& items) {
    if (m->closing) return -1;
    // The owner comes to the foreground first, so the menu closes when the pointer leaves it.
    if (owner) {
        QWidget* window = owner->window();
        window->raise();
        window->activateWindow();
    }
    return runMenu(items, QCursor::pos());
}

QPoint QtRuntime::pointerPos() const { return QCursor::pos(); }

bool QtRuntime::hasSystemTray() const { return QSystemTrayIcon::isSystemTrayAvailable(); }

// The owner is unused; the tray gets only the icon and the event callback.
std::unique_ptr<Tray> QtRuntime::createTray(QWidget*, std::string_view iconBytes,
                                            std::function<void(int code)> onEvent) {
    return std::make_unique<QtTray>(iconBytes, std::move(onEvent));
}

void QtRuntime::focus(QWidget* control) {
    if (control) control->setFocus(Qt::OtherFocusReason);
}

void QtRuntime::fatal(const Gbk& text) {
    // During shutdown the process exits at once, without showing a box.
    if (m->closing) std::_Exit(-1);
    QMessageBox box;
    applyBoxSkin(&box);
    // The caption is the program title given at construction.
    box.setWindowTitle(m->programTitle);
    box.setIcon(QMessageBox::Critical);
    box.setText(qstrLines(text));
    box.setStandardButtons(QMessageBox::Ok);
    nameButtons(&box);
    box.exec();
    // No exit routine and no cleanup: the process ends here with -1.
    std::_Exit(-1);
}

// The switch is one-way: every later dialog, menu or fatal call sees it.
void QtRuntime::beginShutdown() { m->closing = true; }
bool QtRuntime::shuttingDown() const { return m->closing; }

Sound& QtRuntime::sound() { return m->sound; }
Clock& QtRuntime::clock() { return m->clock; }
Random& QtRuntime::random() { return m->random; }

}  // namespace platform
