// WindowRegistry: opening by name, bringing an open window to the front, deferred close, the end
// of the program and the exit routine.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QPointer>
#include <QSignalSpy>

#include "platform/kit/exwindow.h"
#include "platform/kit/windowregistry.h"

namespace {

// Counts onCreated calls into a counter owned by the fixture, so a test can tell a fresh creation
// from the reuse of an open window.
class CountingWindow final : public ExWindow {
public:
    // The fixed 300x200 size is checked after open to show that opening keeps the window's own
    // size.
    explicit CountingWindow(int& created) : m_created(created) { resize(300, 200); }
    void onCreated() override { ++m_created; }

private:
    // Held by reference, so the fixture's counter must outlive the window.
    int& m_created;
};

// Delivers pending deferred deletes explicitly between two event passes, so windows whose close
// schedules a delete are really gone before the test checks.
void pump() {
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
}

class WindowRegistry : public ::testing::Test {
protected:
    void SetUp() override {
        // The factory for "A" counts into created[0] and the one for "B" into created[1], since
        // name[0] - 'A' maps them to 0 and 1.
        for (const char* name : {"A", "B"})
            registry.registerWindow(
                name, [this, name] { return new CountingWindow(created[name[0] - 'A']); });
    }
    void TearDown() override {
        // Closes whatever is still open and pumps, so no window outlives the test.
        for (ExWindow* w : registry.openWindows()) w->close();
        pump();
    }
    platform::WindowRegistry registry;
    int created[2] = {0, 0};
};

TEST_F(WindowRegistry, OpenCreatesShowsAndRunsCreatedOnce) {
    ExWindow* a = registry.open("A");
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->objectName(), "A");
    EXPECT_TRUE(a->isVisible());
    EXPECT_EQ(a->size(), QSize(300, 200));
    EXPECT_EQ(created[0], 1);
    EXPECT_EQ(registry.find("A"), a);
    // A name that was never registered opens nothing.
    EXPECT_EQ(registry.open("Unknown"), nullptr);
}

TEST_F(WindowRegistry, OpeningAnOpenWindowRestoresItWithoutASecondCreated) {
    ExWindow* a = registry.open("A");
    a->showMinimized();
    ASSERT_TRUE(a->isMinimized());
    // Opening an open window returns the same pointer and undoes the minimize; created stays at 1.
    EXPECT_EQ(registry.open("A"), a);
    EXPECT_FALSE(a->isMinimized());
    EXPECT_TRUE(a->isVisible());
    EXPECT_EQ(created[0], 1);
}

TEST_F(WindowRegistry, CloseTakesEffectAfterTheHandlerAndLastWindowEndsTheProgram) {
    QSignalSpy last(&registry, &platform::WindowRegistry::lastWindowClosed);
    QPointer<ExWindow> a = registry.open("A");
    QPointer<ExWindow> b = registry.open("B");

    registry.close(a);  // as a handler would: the window is still there while it runs
    EXPECT_TRUE(a && a->isVisible());
    pump();
    EXPECT_TRUE(a.isNull());
    EXPECT_EQ(registry.find("A"), nullptr);
    EXPECT_EQ(last.count(), 0);  // B keeps the program running

    registry.close(b);
    pump();
    EXPECT_TRUE(b.isNull());
    EXPECT_EQ(last.count(), 1);
}

TEST_F(WindowRegistry, ReopeningAClosedWindowBeforeItIsDeletedCreatesItAfresh) {
    ExWindow* first = registry.open("A");
    first->close();  // closed, its delete still pending
    // The window whose delete is still pending is not handed back: a new one is created, so
    // created becomes 2.
    ExWindow* second = registry.open("A");
    EXPECT_NE(second, first);
    EXPECT_EQ(created[0], 2);
    pump();
    // Once the old window's delete has run, the name still resolves to the new window.
    EXPECT_EQ(registry.find("A"), second);
}

TEST_F(WindowRegistry, OrderlyExitClosesEveryWindowAndRunsTheExitRoutineOnce) {
    int routineRuns = 0;
    registry.setExitRoutine([&] { ++routineRuns; });
    QSignalSpy last(&registry, &platform::WindowRegistry::lastWindowClosed);
    QPointer<ExWindow> a = registry.open("A");
    QPointer<ExWindow> b = registry.open("B");

    // The exit routine runs at once, before any pump, and the exit code is kept.
    registry.exitProgram(0);
    EXPECT_TRUE(registry.exitRequested());
    EXPECT_EQ(registry.exitCode(), 0);
    EXPECT_EQ(routineRuns, 1);
    pump();
    EXPECT_TRUE(a.isNull());
    EXPECT_TRUE(b.isNull());
    EXPECT_EQ(last.count(), 1);
    // The routine has already run, so a second call leaves the count at 1.
    registry.runExitRoutine();
    EXPECT_EQ(routineRuns, 1);
}

}  // namespace
