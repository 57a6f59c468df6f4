#pragma once
// Everything a handler asks of the desktop beyond its own window's controls: message boxes, the
// kit's styled message box, the input box, file dialogs, pop-up menus, the pointer, the tray,
// sound, clocks, random numbers, the focus command and the fatal error box. Handlers never call Qt
// dialogs directly, so tests answer them from a script (ScriptedRuntime) and run in virtual time.
// Texts in and out are GBK.
#include <QPoint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "platform/kit/clock.h"
#include "platform/runtime/random.h"
#include "platform/runtime/sound.h"
#include "platform/runtime/tray.h"
#include "platform/text.h"

class QWidget;

namespace platform {

enum class Icon { None, Information, Question, Warning, Error };
enum class Buttons { Ok, OkCancel, YesNo, RetryCancel };

// Message box results.
namespace answer {
constexpr int Ok = 0;
constexpr int Cancel = 1;
constexpr int Retry = 3;
constexpr int Yes = 5;
constexpr int No = 6;
}  // namespace answer

// Styles of the kit's styled message box.
namespace style {
constexpr int None = 0;
constexpr int Information = 64;
}  // namespace style

class Runtime {
public:
    virtual ~Runtime() = default;

    // Modal message box; returns answer::Ok, Cancel, Retry, Yes or No.
    virtual int messageBox(QWidget* owner, const Gbk& text, Icon icon, Buttons buttons,
                           const Gbk& caption) = 0;
    // The same with the default caption "信息：".
    int message(QWidget* owner, const Gbk& text, Icon icon, Buttons buttons = Buttons::Ok);

    // The kit's styled message box (one OK button). autoCloseMs > 0: the title shows the seconds
    // left ("title  (1秒)") and the box closes itself. Returns when the box has closed.
    virtual void styledBox(QWidget* owner, const Gbk& text, int style, const Gbk& title,
                           int autoCloseMs = 0) = 0;
    // Modal input box: one line of plain text; nullopt when cancelled.
    virtual std::optional<Gbk> inputBox(QWidget* owner, const Gbk& title, const Gbk& prompt) = 0;
    // Open-file dialog: the full path of the chosen file, nullopt when cancelled.
    virtual std::optional<std::filesystem::path> openFile(QWidget* owner, const Gbk& filter) = 0;
    // Multi-selection dialog: the chosen paths in order, empty when cancelled.
    virtual std::vector<std::filesystem::path> openFiles(QWidget* owner, const Gbk& title,
                                                         const Gbk& filter) = 0;
    // Pop-up menu with its top-left corner at a screen point; the chosen item's index, or -1.
    virtual int popupMenu(QWidget* owner, const std::vector<Gbk>& items, QPoint at) = 0;
    // The same menu as the tray icon's menu (brings the owner to the foreground, at the pointer).
    virtual int trayMenu(QWidget* owner, const std::vector<Gbk>& items) = 0;
    // The pointer's position in screen pixels.
    virtual QPoint pointerPos() const = 0;

    // Whether the desktop has a system tray at all.
    virtual bool hasSystemTray() const = 0;
    // Puts up a tray icon for a window from the bytes of an icon file (no tooltip).
    virtual std::unique_ptr<Tray> createTray(QWidget* owner, std::string_view iconBytes,
                                             std::function<void(int code)> onEvent) = 0;

    // The kit's focus command: moves the keyboard focus to a control.
    virtual void focus(QWidget* control) = 0;
    // The platform's error box, then the process ends with exit code -1 without the exit routine.
    [[noreturn]] virtual void fatal(const Gbk& text) = 0;

    virtual Sound& sound() = 0;
    virtual Clock& clock() = 0;
    virtual Random& random() = 0;
};

}  // namespace platform
