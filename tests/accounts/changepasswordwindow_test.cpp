// The password change window: opening, the failures in their order, a successful change in normal
// and reset mode, cancel, and the retrieval through the 旺旺名 that leads to reset mode.
#include "accounts/changepasswordwindow.h"
#include "platform/kit/exframe.h"
#include "tests/accounts/accountsfixture.h"

namespace accounts::testing {
namespace {

using platform::answer::No;
using platform::answer::Ok;
using platform::answer::Retry;
using platform::answer::Yes;

// Helpers that open the window and type into or read back its four edit boxes by the control names
// its form uses.
class ChangePasswordWindow : public AccountsTest {
protected:
    ::accounts::ChangePasswordWindow* openChange() {
        // EXPECT rather than ASSERT, so the test goes on and the caller receives the null pointer.
        auto* w = h.open<::accounts::ChangePasswordWindow>("ChangePasswordWindow");
        EXPECT_NE(w, nullptr);
        return w;
    }
    // The boxes in the window's order: user name, old password, new password, repeat.
    void fill(QWidget* w, const char* name, const char* old, const char* fresh,
              const char* repeat) {
        h.type(w, "编辑框EX_用户名", name);
        h.type(w, "编辑框EX_密码", old);
        h.type(w, "编辑框EX_新密码", fresh);
        h.type(w, "编辑框EX_复核密码", repeat);
    }
    // Read back in the same order as fill, so a result compares directly with what was typed.
    std::vector<std::string> boxesOf(QWidget* w) {
        return {text(w, "编辑框EX_用户名"), text(w, "编辑框EX_密码"), text(w, "编辑框EX_新密码"),
                text(w, "编辑框EX_复核密码")};
    }
    // The frame title tells the modes apart: 修改密码 for a normal change, 密码重置 for reset mode.
    std::string frameTitle(QWidget* w) {
        return platform::utf8(h.control<ExFrame>(w, "窗口EX1")->title());
    }
};

TEST_F(ChangePasswordWindow, OpeningFillsTheRememberedNameAndFocusesIt) {
    makeUsers({});
    // The remembered name is the 用户名 key of config.ini's 用户信息 section, written before the window
    // opens.
    setConf("用户名", g("老王"));
    ::accounts::ChangePasswordWindow* w = openChange();
    EXPECT_EQ(text(w, "编辑框EX_用户名"), "老王");
    EXPECT_EQ(frameTitle(w), "修改密码");
    EXPECT_EQ(h.rt().focusMoves().back(), h.control(w, "编辑框EX_用户名"));
}

// One refused confirmation: what is typed, the single box expected with its icon and buttons, and
// what the four boxes hold afterwards.
struct FailureCase {
    const char* name;
    std::vector<std::string> typed;  // user name, old, new, repeat
    const char* message;
    platform::Icon icon;
    platform::Buttons buttons;
    // Only the boxes the message concerns are emptied; the rest keep what was typed.
    std::vector<std::string> after;
};
// Shown by its name in the test list.
void PrintTo(const FailureCase& c, std::ostream* os) { *os << c.name; }

class ChangePasswordFailure : public ChangePasswordWindow,
                              public ::testing::WithParamInterface<FailureCase> {};

TEST_P(ChangePasswordFailure, ShowsItsMessageAndEmptiesOnlyItsBoxes) {
    const FailureCase& c = GetParam();
    makeUsers({{"alice", hashed("old"), "ww"}});
    const auto before = users();
    ::accounts::ChangePasswordWindow* w = openChange();
    fill(w, c.typed[0].c_str(), c.typed[1].c_str(), c.typed[2].c_str(), c.typed[3].c_str());
    // A RetryCancel box is answered Retry and an Ok box Ok, so each case queues just the answer
    // its one box takes.
    h.rt().answer(c.buttons == platform::Buttons::RetryCancel ? Retry : Ok);
    h.click(w, "按钮EX_确认");

    // ASSERT on the whole list: exactly one box, or the later checks would compare against the
    // wrong box.
    ASSERT_EQ(boxTexts(), std::vector<std::string>{c.message});
    EXPECT_EQ(lastBox().icon, c.icon);
    EXPECT_EQ(lastBox().buttons, c.buttons);
    EXPECT_EQ(boxesOf(w), c.after);
    // A refusal leaves every record of userinfo.edb as it was.
    EXPECT_EQ(users(), before);
    EXPECT_EQ(h.find("ChangePasswordWindow"), w);
}

using I = platform::Icon;
using B = platform::Buttons;
// The cases follow the order of the checks. NoSuchUser types a password that would be right for
// alice, so the name is checked first; WrongOldPassword differs only in letter case;
// NewPasswordsDiffer adds a trailing blank to the repeat, which is compared exactly, so both new
// boxes are emptied.
INSTANTIATE_TEST_SUITE_P(
    ChangePasswordWindow, ChangePasswordFailure,
    ::testing::Values(FailureCase{"EmptyUserName",
                                  {"", "old", "n", "n"},
                                  "请输入用户名！",
                                  I::None,
                                  B::Ok,
                                  {"", "old", "n", "n"}},
                      FailureCase{"NoSuchUser",
                                  {"bob", "old", "n", "n"},
                                  "该用户不存在！",
                                  I::Error,
                                  B::RetryCancel,
                                  {"", "old", "n", "n"}},
                      FailureCase{"WrongOldPassword",
                                  {"alice", "olD", "n", "n"},
                                  "用户原始密码输入错误！",
                                  I::Error,
                                  B::RetryCancel,
                                  {"alice", "", "n", "n"}},
                      FailureCase{"NewPasswordsDiffer",
                                  {"alice", "old", "n", "n "},
                                  "两次输入新密码不一致且不能为空，请重新输入！",
                                  I::Information,
                                  B::Ok,
                                  {"alice", "old", "", ""}},
                      FailureCase{"NewPasswordEmpty",
                                  {"alice", "old", "", ""},
                                  "两次输入新密码不一致且不能为空，请重新输入！",
                                  I::Information,
                                  B::Ok,
                                  {"alice", "old", "", ""}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ChangePasswordWindow, WithNoAccountsTheNameIsNotFoundOnce) {
    makeUsers({});
    ::accounts::ChangePasswordWindow* w = openChange();
    // The old password is empty too, yet only the unknown-name box appears: the name is checked
    // before the password.
    fill(w, "alice", "", "n", "n");
    h.rt().answer(Retry);
    h.click(w, "按钮EX_确认");
    EXPECT_EQ(boxTexts(), std::vector<std::string>{"该用户不存在！"});
}

TEST_F(ChangePasswordWindow, ASuccessfulChangeStoresTheHashAndBringsTheSignInWindowBack) {
    // Two accounts share the name, the first hashed and the second plain, so the checks below can
    // tell which record the change wrote.
    makeUsers({{"alice", hashed("first"), ""}, {"alice", g("plain"), ""}});
    setConf("用户名", g("alice"));
    ::accounts::ChangePasswordWindow* w = openChange();
    fill(w, "alice", "first", "新的", "新的");
    h.rt().answer(Ok);
    h.click(w, "按钮EX_确认");
    EXPECT_EQ(boxTexts(), std::vector<std::string>{"用户密码修改成功！"});
    EXPECT_EQ(lastBox().icon, platform::Icon::Information);
    EXPECT_EQ(h.find("ChangePasswordWindow"), nullptr);
    EXPECT_NE(h.find("LoginWindow"), nullptr);

    const auto records = users();
    // isStoredForm tells the stored digest form from a plain password; the new one must verify and
    // the old one no longer.
    EXPECT_TRUE(isStoredForm(records[0][1]));
    EXPECT_TRUE(VerifyPassword(g("新的"), records[0][1]));
    EXPECT_FALSE(VerifyPassword(g("first"), records[0][1]));
    EXPECT_EQ(records[1][1], g("plain")) << "the first account of the name is the one changed";
    // config.ini holds no 密码 after the change.
    EXPECT_EQ(conf("密码"), platform::Gbk(""));
}

// An old password stored as plain text is accepted, and the new one afterwards verifies against
// the record.
TEST_F(ChangePasswordWindow, APlainStoredOldPasswordIsAccepted) {
    makeUsers({{"alice", g("plain"), ""}});
    ::accounts::ChangePasswordWindow* w = openChange();
    fill(w, "alice", "plain", "n", "n");
    h.rt().answer(Ok);
    h.click(w, "按钮EX_确认");
    EXPECT_EQ(boxTexts(), std::vector<std::string>{"用户密码修改成功！"});
    EXPECT_TRUE(VerifyPassword("n", users()[0][1]));
}

// End to end: the sign-in window the change brings back refuses the old password and lets the new
// one through to the draw screen.
TEST_F(ChangePasswordWindow, ChangedPasswordSignsInAndTheOldOneNoLonger) {
    makeUsers({{"alice", hashed("old"), ""}});
    ::accounts::ChangePasswordWindow* w = openChange();
    fill(w, "alice", "old", "new", "new");
    h.rt().answer(Ok);
    h.click(w, "按钮EX_确认");
    ExWindow* login = h.find("LoginWindow");
    ASSERT_NE(login, nullptr);
    h.type(login, "编辑框EX_用户名", "alice");
    h.type(login, "编辑框EX_密码", "old");
    h.rt().answer(Ok);
    h.click(login, "按钮EX_登录");
    EXPECT_EQ(boxTexts().back(), "密码输入不正确，请重新输入。");
    // The wrong try leaves the sign-in window open, so the second try types into the same
    // controls; a success shows no box, so no answer is queued.
    h.type(login, "编辑框EX_密码", "new");
    h.click(login, "按钮EX_登录");
    EXPECT_NE(h.find("DrawScreen"), nullptr);
}

TEST_F(ChangePasswordWindow, ANarrowPasswordFieldKeepsTheOldPassword) {
    // A 20-wide 密码 field, against the fixture's default of 128, cannot hold the new stored form.
    makeUsers({{"alice", g("plain"), ""}}, 20);
    ::accounts::ChangePasswordWindow* w = openChange();
    fill(w, "alice", "plain", "n", "n");
    h.rt().answer(Ok);
    h.click(w, "按钮EX_确认");
    // The change is refused with one Error box, the plain password stays and the window stays
    // open.
    ASSERT_EQ(h.rt().boxes().size(), 1u);
    EXPECT_EQ(lastBox().icon, platform::Icon::Error);
    EXPECT_EQ(users()[0][1], g("plain"));
    EXPECT_EQ(h.find("ChangePasswordWindow"), w);
}

// A No keeps the window and every typed box untouched; only Yes closes it.
TEST_F(ChangePasswordWindow, CancelAsksAndOnlyYesCloses) {
    makeUsers({});
    ::accounts::ChangePasswordWindow* w = openChange();
    fill(w, "a", "b", "c", "d");
    h.rt().answer(No);
    h.click(w, "按钮EX_取消");
    EXPECT_EQ(boxTexts(), std::vector<std::string>{"是否退出密码修改界面？"});
    EXPECT_EQ(lastBox().icon, platform::Icon::Question);
    EXPECT_EQ(lastBox().buttons, platform::Buttons::YesNo);
    EXPECT_EQ(boxesOf(w), (std::vector<std::string>{"a", "b", "c", "d"}));
    h.rt().answer(Yes);
    h.click(w, "按钮EX_取消");
    EXPECT_EQ(h.find("ChangePasswordWindow"), nullptr);
}

// The change works on userinfo.edb alone; the participant database opened in the shared context
// stays open with its one record.
TEST_F(ChangePasswordWindow, ChangingThePasswordLeavesTheParticipantDatabaseOpen) {
    h.makeRoster({{g("张三"), g(""), g("")}});
    ASSERT_TRUE(h.ctx().participants.open(h.runFolder() / "database"));
    makeUsers({{"alice", hashed("old"), ""}});
    ::accounts::ChangePasswordWindow* w = openChange();
    fill(w, "alice", "old", "n", "n");
    h.rt().answer(Ok);
    h.click(w, "按钮EX_确认");
    EXPECT_TRUE(h.ctx().participants.isOpen());
    EXPECT_EQ(h.ctx().participants.count(), 1);
}

// Password retrieval from the sign-in window.
class RetrievePassword : public ChangePasswordWindow {
protected:
    void SetUp() override {
        // Three accounts, two sharing the handle ww2, so retrieval can be checked against the
        // first holder of a handle.
        makeUsers({{"alice", hashed("a-old"), "ww1"},
                   {"bob", hashed("b-old"), "ww2"},
                   {"carol", hashed("c-old"), "ww2"}});
        login = h.open("LoginWindow");
        ASSERT_NE(login, nullptr);
    }
    void retrieve(const char* typedName, std::optional<const char*> handle) {
        h.type(login, "编辑框EX_用户名", typedName);
        // answerInput queues the reply to the prompt that 找回密码 shows for the 旺旺名; nullopt stands
        // for a cancelled prompt.
        h.rt().answerInput(handle ? std::optional<platform::Gbk>(g(*handle)) : std::nullopt);
        h.click(login, "按钮EX1_找回密码");
    }
    ExWindow* login = nullptr;
};

TEST_F(RetrievePassword, FoundOpensResetModeWithoutTheOldPassword) {
    h.rt().answer(Ok);
    // bob is the first account with ww2, so reset mode opens on him with the old-password box
    // empty.
    retrieve("bob", "ww2");
    EXPECT_EQ(boxTexts(), std::vector<std::string>{"请重置密码，切勿随意泄漏，务必牢记！"});
    auto* w = qobject_cast<::accounts::ChangePasswordWindow*>(h.find("ChangePasswordWindow"));
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(frameTitle(w), "密码重置");
    EXPECT_EQ(text(w, "编辑框EX_用户名"), "bob");
    EXPECT_EQ(text(w, "编辑框EX_密码"), "");

    h.type(w, "编辑框EX_新密码", "fresh");
    h.type(w, "编辑框EX_复核密码", "fresh");
    h.rt().answer(Ok);
    h.click(w, "按钮EX_确认");
    EXPECT_EQ(boxTexts().back(), "用户密码修改成功！");
    // Only bob's record, the second, changes; carol's third record keeps its old password.
    EXPECT_TRUE(VerifyPassword("fresh", users()[1][1]));
    EXPECT_TRUE(VerifyPassword("c-old", users()[2][1]));
}

TEST_F(RetrievePassword, ResetModeIsOnlyForTheAccountItNamed) {
    h.rt().answer(Ok);
    retrieve("alice", "ww1");
    ExWindow* w = h.find("ChangePasswordWindow");
    ASSERT_NE(w, nullptr);
    // Reset mode was opened for alice; typing bob into it brings back the old-password check,
    // which the empty old password fails.
    fill(w, "bob", "", "fresh", "fresh");
    h.rt().answer(Retry);
    h.click(w, "按钮EX_确认");
    EXPECT_EQ(boxTexts().back(), "用户原始密码输入错误！");
    EXPECT_TRUE(VerifyPassword("b-old", users()[1][1]));
}

TEST_F(RetrievePassword, OnlyTheFirstAccountOfAHandleCounts) {
    h.rt().answer(Ok);
    // carol also holds ww2 but bob comes first, so retrieval for carol is refused as a wrong user
    // name.
    retrieve("carol", "ww2");
    EXPECT_EQ(boxTexts(), std::vector<std::string>{"用户名输入错误，请联系管理员找回账号。"});
    EXPECT_EQ(h.find("ChangePasswordWindow"), nullptr);
}

TEST_F(RetrievePassword, WrongOrEmptyUserNameIsRefused) {
    // The typed name must equal the first ww2 account exactly: an empty name, a change of case or
    // another account's name are each refused with the same Information box.
    for (const char* typed : {"", "Bob", "alice"}) {
        h.rt().clearBoxes();
        h.rt().answer(Ok);
        retrieve(typed, "ww2");
        EXPECT_EQ(boxTexts(), std::vector<std::string>{"用户名输入错误，请联系管理员找回账号。"})
            << typed;
        EXPECT_EQ(lastBox().icon, platform::Icon::Information);
    }
    EXPECT_EQ(h.find("ChangePasswordWindow"), nullptr);
    // The name box keeps the last name typed.
    EXPECT_EQ(text(login, "编辑框EX_用户名"), "alice");
}

TEST_F(RetrievePassword, AnUnknownHandleIsReportedOnce) {
    h.rt().answer(Ok);
    // A handle no account holds gives a single Error box and opens no window.
    retrieve("alice", "ww3");
    ASSERT_EQ(h.rt().boxes().size(), 1u);
    EXPECT_EQ(lastBox().icon, platform::Icon::Error);
    EXPECT_EQ(h.find("ChangePasswordWindow"), nullptr);
}

TEST_F(RetrievePassword, CancelledOrEmptyAnswerDoesNothing) {
    // Neither a cancelled prompt nor an empty answer shows a box; allAnswersUsed confirms both
    // queued replies were taken, so each press did ask.
    retrieve("alice", std::nullopt);
    retrieve("alice", "");
    EXPECT_TRUE(h.rt().boxes().empty());
    EXPECT_EQ(h.find("ChangePasswordWindow"), nullptr);
    EXPECT_TRUE(h.rt().allAnswersUsed());
}

}  // namespace
}  // namespace accounts::testing
