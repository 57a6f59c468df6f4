/*
 * Each dialog call records what was shown, then takes the front of its own first-in-first-out
 * queue of scripted answers. When that queue is empty, it reports through onUnexpected and falls
 * back to a default: the first button, no text or file, an empty list or -1. Trays point back at
 * the runtime so tray() can follow which one is still up. Random numbers also share the runtime's
 * state: queued values first, then its generator.
 */
#include "tests/support/scriptedruntime.h"

#include <QWidget>
#include <algorithm>

// The doubles stand in for the platform's interfaces and speak their types.
using namespace platform;

namespace test {

// The tray icon of the tests: remembers its handler and tells the runtime when it is gone.
class ScriptedRuntime::ScriptTray final : public Tray {
public:
    // The tray keeps a reference to the runtime, so the runtime has to outlive every tray it hands
    // out.
    ScriptTray(ScriptedRuntime& rt, std::function<void(int)> onEvent)
        : m_rt(rt), m_onEvent(std::move(onEvent)) {}
    ~ScriptTray() override {
        // A tray that createTray has already replaced does not clear the pointer to the newer
        // tray.
        if (m_rt.m_tray == this) m_rt.m_tray = nullptr;
    }
    void fire(int code) override {
        // A tray created with an empty handler ignores events.
        if (m_onEvent) m_onEvent(code);
    }

private:
    ScriptedRuntime& m_rt;
    std::function<void(int)> m_onEvent;
};

namespace {

// Picks the default answer for a box with nothing queued: YesNo gives Yes, RetryCancel gives
// Retry, and Ok and OkCancel give Ok.
int firstButton(Buttons buttons) {
    switch (buttons) {
        case Buttons::YesNo:
            return answer::Yes;
        case Buttons::RetryCancel:
            return answer::Retry;
        case Buttons::Ok:
        case Buttons::OkCancel:
            break;
    }
    return answer::Ok;
}

Gbk joined(const std::vector<Gbk>& items) {
    Gbk out;
    // The separator goes only before the second and later items, so {"A","B","C"} gives "A, B, C"
    // and an empty list gives an empty text.
    for (const Gbk& item : items) out += (out.empty() ? Gbk() : Gbk(", ")) + item;
    return out;
}

}  // namespace

ScriptedRuntime::ScriptedRuntime() = default;

void ScriptedRuntime::answer(int code) {
    // A fixed code is wrapped as an answerer that ignores the box, so both overloads share one
    // queue and are used in the order they were queued.
    m_answers.push_back([code](const Box&) { return code; });
}

void ScriptedRuntime::answer(Answerer answerer) { m_answers.push_back(std::move(answerer)); }

void ScriptedRuntime::answerInput(std::optional<Gbk> text) { m_inputs.push_back(std::move(text)); }

void ScriptedRuntime::answerFile(std::optional<std::filesystem::path> file) {
    m_files.push_back(std::move(file));
}

void ScriptedRuntime::answerFiles(std::vector<std::filesystem::path> files) {
    m_multiFiles.push_back(std::move(files));
}

void ScriptedRuntime::answerMenu(int index) { m_menuAnswers.push_back(index); }

bool ScriptedRuntime::allAnswersUsed() const {
    // The random queue counts too, so a queued random value that was never drawn makes this false.
    return m_answers.empty() && m_inputs.empty() && m_files.empty() && m_multiFiles.empty() &&
           m_menuAnswers.empty() && m_randomQueue.empty();
}

Tray* ScriptedRuntime::tray() const { return m_tray; }

void ScriptedRuntime::queueRandom(int value) { m_randomQueue.push_back(value); }

int ScriptedRuntime::nextAnswer(const Box& box) {
    if (m_answers.empty()) {
        if (onUnexpected) onUnexpected(box.text);
        return firstButton(box.buttons);
    }
    // Taken off the queue before it runs: boxes shown from inside the answer take the next ones.
    Answerer answerer = std::move(m_answers.front());
    m_answers.pop_front();
    return answerer(box);
}

int ScriptedRuntime::messageBox(QWidget*, const Gbk& text, Icon icon, Buttons buttons,
                                const Gbk& caption) {
    // The fields in order are text, caption, icon, buttons, not styled, style 0 and no auto-close.
    Box box{text, caption, icon, buttons, false, 0, 0};
    m_boxes.push_back(box);
    return nextAnswer(box);
}

void ScriptedRuntime::styledBox(QWidget*, const Gbk& text, int style, const Gbk& title,
                                int autoCloseMs) {
    // A styled box takes nothing from the answer queue. It gets the Information icon only when its
    // style is style::Information.
    Box box{text,        title, style == style::Information ? Icon::Information : Icon::None,
            Buttons::Ok, true,  style,
            autoCloseMs};
    m_boxes.push_back(box);
    // A box that closes itself stays up for its time, and the clocks run meanwhile.
    if (autoCloseMs > 0) m_clock.advance(autoCloseMs);
}

std::optional<Gbk> ScriptedRuntime::inputBox(QWidget*, const Gbk& title, const Gbk& prompt) {
    // The prompt is stored as the text and the title as the caption.
    m_inputBoxes.push_back(Box{prompt, title, Icon::None, Buttons::OkCancel, false, 0, 0});
    if (m_inputs.empty()) {
        if (onUnexpected) onUnexpected(gbk("输入框：") + prompt);
        return std::nullopt;
    }
    // A queued std::nullopt is returned as it is, which scripts a cancelled box without a call to
    // onUnexpected.
    std::optional<Gbk> text = std::move(m_inputs.front());
    m_inputs.pop_front();
    return text;
}

std::optional<std::filesystem::path> ScriptedRuntime::openFile(QWidget*, const Gbk& filter) {
    m_dialogs.push_back(filter);
    if (m_files.empty()) {
        if (onUnexpected) onUnexpected(gbk("打开文件：") + filter);
        return std::nullopt;
    }
    std::optional<std::filesystem::path> file = std::move(m_files.front());
    m_files.pop_front();
    return file;
}

std::vector<std::filesystem::path> ScriptedRuntime::openFiles(QWidget*, const Gbk& title,
                                                              const Gbk& filter) {
    // A multi-selection dialog adds two entries, the title and then the filter.
    m_dialogs.push_back(title);
    m_dialogs.push_back(filter);
    if (m_multiFiles.empty()) {
        if (onUnexpected) onUnexpected(gbk("打开文件：") + title);
        return {};
    }
    std::vector<std::filesystem::path> files = std::move(m_multiFiles.front());
    m_multiFiles.pop_front();
    return files;
}

int ScriptedRuntime::popupMenu(QWidget*, const std::vector<Gbk>& items, QPoint at) {
    m_menus.push_back(items);
    m_menuPoints.push_back(at);
    if (m_menuAnswers.empty()) {
        if (onUnexpected) onUnexpected(gbk("菜单：") + joined(items));
        return -1;
    }
    // The queued index is returned without checking it against the number of items.
    int index = m_menuAnswers.front();
    m_menuAnswers.pop_front();
    return index;
}

int ScriptedRuntime::trayMenu(QWidget* owner, const std::vector<Gbk>& items) {
    // The menu opens at the position set by setPointer, which starts at (100, 100).
    return popupMenu(owner, items, m_pointer);
}

std::unique_ptr<Tray> ScriptedRuntime::createTray(QWidget*, std::string_view iconBytes,
                                                  std::function<void(int code)> onEvent) {
    auto tray = std::make_unique<ScriptTray>(*this, std::move(onEvent));
    // Each new tray becomes the current one, and the caller owns it.
    m_tray = tray.get();
    m_trayIcon = std::string(iconBytes);
    return tray;
}

void ScriptedRuntime::focus(QWidget* control) {
    // A null control is still recorded as a focus move.
    m_focus.emplace_back(control);
    if (control) control->setFocus(Qt::OtherFocusReason);
}

void ScriptedRuntime::fatal(const Gbk& text) {
    m_fatal = true;
    // The flag and the box are set before the throw, so a test that catches FatalError can still
    // inspect them.
    m_boxes.push_back(Box{text, Gbk(), Icon::Error, Buttons::Ok, false, 0, 0});
    if (onUnexpected) onUnexpected(text);
    throw FatalError{text};
}

int ScriptedRuntime::ScriptRandom::between(int lo, int hi) {
    // An empty range returns lo without taking a queued value.
    if (hi < lo) return lo;
    if (!m_rt.m_randomQueue.empty()) {
        int value = m_rt.m_randomQueue.front();
        m_rt.m_randomQueue.pop_front();
        // A queued value outside the range is clamped, so 15 queued for between(1, 10) gives 10.
        return std::clamp(value, lo, hi);
    }
    // The generator starts from seed 12345 unless seedRandom sets another one.
    return std::uniform_int_distribution<int>(lo, hi)(m_rt.m_engine);
}

}  // namespace test
