// User management: the add checks in their order, add then No or Yes, find by user name and by
// 旺旺名, delete, the Enter chain, and a deleted account's afterlife.
#include "accounts/usermanagementwindow.h"
#include "platform/kit/exedit.h"
#include "tests/accounts/accountsfixture.h"

namespace accounts::testing {
namespace {

using platform::answer::Cancel;
using platform::answer::No;
using platform::answer::Ok;
using platform::answer::Yes;

// openManagement opens the window through the harness h. fill types the four boxes in the order
// name, password, repeat, handle, and boxesOf reads them back in that order.
class UserManagementWindow : public AccountsTest {
protected:
    ExWindow* openManagement() {
        ExWindow* w = h.open("UserManagementWindow");
        EXPECT_NE(w, nullptr);
        return w;
    }
    void fill(QWidget* w, const char* name, const char* password, const char* repeat,
              const char* handle) {
        h.type(w, "编辑框EX_用户名", name);
        h.type(w, "编辑框EX_口令", password);
        h.type(w, "编辑框EX_复核口令", repeat);
        h.type(w, "编辑框EX_旺旺", handle);
    }
    std::vector<std::string> boxesOf(QWidget* w) {
        return {text(w, "编辑框EX_用户名"), text(w, "编辑框EX_口令"), text(w, "编辑框EX_复核口令"),
                text(w, "编辑框EX_旺旺")};
    }
    // Returns the newest focus move the runtime recorded, so it assumes at least one has been
    // recorded.
    QWidget* focused() { return h.rt().focusMoves().back(); }
    const std::vector<std::string> kEmpty{"", "", "", ""};
};

// One refused add: the four typed values, plus the message, icon and buttons of the single box
// expected. The four box texts afterwards are also given.
struct RefusedAdd {
    const char* name;
    std::vector<std::string> typed;  // user name, password, repeat, handle
    const char* message;
    platform::Icon icon;
    platform::Buttons buttons;
    std::vector<std::string> after;
};
// Shown by its name in the test list.
void PrintTo(const RefusedAdd& c, std::ostream* os) { *os << c.name; }

class UserManagementRefusedAdd : public UserManagementWindow,
                                 public ::testing::WithParamInterface<RefusedAdd> {};

// With the one account "abc" present, each case must show exactly its box under the shared
// caption. The boxes must be left as listed, and no record may be added.
TEST_P(UserManagementRefusedAdd, ShowsItsWarningAndAddsNothing) {
    const RefusedAdd& c = GetParam();
    makeUsers({{"abc", hashed("pw"), ""}});
    ExWindow* w = openManagement();
    fill(w, c.typed[0].c_str(), c.typed[1].c_str(), c.typed[2].c_str(), c.typed[3].c_str());
    // The queued answer fits the box: Cancel for the OkCancel duplicate warning, Ok for the
    // others.
    h.rt().answer(c.buttons == platform::Buttons::OkCancel ? Cancel : Ok);
    h.click(w, "按钮EX_确认添加");
    ASSERT_EQ(boxTexts(), std::vector<std::string>{c.message});
    EXPECT_EQ(lastBox().icon, c.icon);
    EXPECT_EQ(lastBox().buttons, c.buttons);
    EXPECT_EQ(lastBox().caption, g("信息："));
    EXPECT_EQ(boxesOf(w), c.after);
    EXPECT_EQ(users().size(), 1u);
}

using I = platform::Icon;
using B = platform::Buttons;
const char* const kExists = "该用户名已经存在，请重新命名！";
const char* const kMismatch = "口令与复核口令必须要一致且不能为空，请重新输入口令和复核口令！";
// The duplicate check trims ASCII and full-width spaces and runs before the password checks, since
// the full-width case has empty passwords. The name checks come next, then the password checks.
// Only the repeat mismatches clear both password boxes. Each instance is named by its name field.
INSTANTIATE_TEST_SUITE_P(UserManagementWindow, UserManagementRefusedAdd,
                         ::testing::Values(RefusedAdd{"TrailingSpaceDuplicate",
                                                      {"abc ", "x", "x", ""},
                                                      kExists,
                                                      I::Information,
                                                      B::OkCancel,
                                                      {"abc ", "x", "x", ""}},
                                           RefusedAdd{"FullWidthSpaceDuplicate",
                                                      {"　abc", "", "", ""},
                                                      kExists,
                                                      I::Information,
                                                      B::OkCancel,
                                                      {"　abc", "", "", ""}},
                                           RefusedAdd{"EmptyName",
                                                      {"", "x", "x", "h"},
                                                      "用户名不能为空！",
                                                      I::Warning,
                                                      B::Ok,
                                                      {"", "x", "x", "h"}},
                                           RefusedAdd{"BlankName",
                                                      {" 　 ", "x", "x", ""},
                                                      "用户名不能为空！",
                                                      I::Warning,
                                                      B::Ok,
                                                      {" 　 ", "x", "x", ""}},
                                           RefusedAdd{"BlankPassword",
                                                      {"new", "   ", "   ", ""},
                                                      "密码不能为空！",
                                                      I::Warning,
                                                      B::Ok,
                                                      {"new", "   ", "   ", ""}},
                                           RefusedAdd{"RepeatWithTrailingSpace",
                                                      {"new", "abc", "abc ", "h"},
                                                      kMismatch,
                                                      I::Warning,
                                                      B::Ok,
                                                      {"new", "", "", "h"}},
                                           RefusedAdd{"RepeatEmpty",
                                                      {"new", "abc", "", "h"},
                                                      kMismatch,
                                                      I::Warning,
                                                      B::Ok,
                                                      {"new", "", "", "h"}}),
                         [](const auto& info) { return std::string(info.param.name); });

// After a successful add answered No, a Yes/No information box is shown. The boxes empty, focus
// returns to the name box and the window stays open. The record keeps the leading space and
// handle, and holds the password hashed.
TEST_F(UserManagementWindow, AddThenNoEmptiesTheBoxesAndKeepsTheWindow) {
    makeUsers({});
    ExWindow* w = openManagement();
    fill(w, " 新用户", "p w", "p w", "旺1");
    h.rt().answer(No);
    h.click(w, "按钮EX_确认添加");
    EXPECT_EQ(boxTexts(),
              std::vector<std::string>{"用户添加成功！ 选择“是”退出窗口，选择“否”继续添加。"});
    EXPECT_EQ(lastBox().icon, platform::Icon::Information);
    EXPECT_EQ(lastBox().buttons, platform::Buttons::YesNo);
    EXPECT_EQ(boxesOf(w), kEmpty);
    EXPECT_EQ(focused(), h.control(w, "编辑框EX_用户名"));
    EXPECT_EQ(h.find("UserManagementWindow"), w);

    const auto records = users();
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0][0], g(" 新用户")) << "stored as typed";
    EXPECT_TRUE(isStoredForm(records[0][1]));
    EXPECT_TRUE(VerifyPassword(g("p w"), records[0][1]));
    EXPECT_EQ(records[0][2], g("旺1"));
}

// Yes closes the window, and an empty handle is stored as an empty value.
TEST_F(UserManagementWindow, AddThenYesClosesTheWindow) {
    makeUsers({});
    ExWindow* w = openManagement();
    fill(w, "alice", "pw", "pw", "");
    h.rt().answer(Yes);
    h.click(w, "按钮EX_确认添加");
    EXPECT_EQ(h.find("UserManagementWindow"), nullptr);
    ASSERT_EQ(users().size(), 1u);
    EXPECT_EQ(users()[0][2], platform::Gbk(""));
}

// Typing the administrator name and choosing menu entry 1 from the Settings frame button opens
// user management. The account added there signs in at once, opening DrawScreen and closing the
// login window.
TEST_F(UserManagementWindow, TheFirstAccountCanSignInAfterTheAdministratorAddedIt) {
    makeUsers({});
    ExWindow* login = h.open("LoginWindow");
    h.type(login, "编辑框EX_用户名", "特权操作员");
    h.rt().answerMenu(1);
    h.frameButton(login, ExFrame::Settings);
    ExWindow* w = h.find("UserManagementWindow");
    ASSERT_NE(w, nullptr);
    fill(w, "operator", "draw!", "draw!", "");
    h.rt().answer(Yes);
    h.click(w, "按钮EX_确认添加");
    h.type(login, "编辑框EX_用户名", "operator");
    h.type(login, "编辑框EX_密码", "draw!");
    h.click(login, "按钮EX_登录");
    EXPECT_NE(h.find("DrawScreen"), nullptr);
    EXPECT_EQ(h.find("LoginWindow"), nullptr);
}

// Finding a known name shows no box, fills in the handle and clears both password boxes. A
// trailing space makes the name unknown, unlike the trimmed duplicate check on add, and then the
// boxes stay as typed.
TEST_F(UserManagementWindow, FindByNameShowsTheHandleAndNeverAPassword) {
    makeUsers({{"alice", hashed("pw"), "ww-a"}});
    ExWindow* w = openManagement();
    fill(w, "alice", "typed", "typed", "");
    h.click(w, "按钮EX_查找");
    EXPECT_TRUE(h.rt().boxes().empty());
    EXPECT_EQ(boxesOf(w), (std::vector<std::string>{"alice", "", "", "ww-a"}));

    fill(w, "alice ", "typed", "typed", "x");
    h.rt().answer(Ok);
    h.click(w, "按钮EX_查找");
    EXPECT_EQ(boxTexts(), std::vector<std::string>{"该用户名不存在！"});
    EXPECT_EQ(lastBox().icon, platform::Icon::Warning);
    EXPECT_EQ(boxesOf(w), (std::vector<std::string>{"alice ", "typed", "typed", "x"}));
}

// With the name empty, Find searches by handle and shows the first matching record, alice before
// bob. An unknown handle warns and leaves the boxes. Both empty gives an Information box.
TEST_F(UserManagementWindow, FindByHandleShowsTheFirstAccountOfIt) {
    makeUsers({{"alice", hashed("pw"), "ww"}, {"bob", hashed("pw"), "ww"}});
    ExWindow* w = openManagement();
    fill(w, "", "typed", "", "ww");
    h.click(w, "按钮EX_查找");
    EXPECT_TRUE(h.rt().boxes().empty());
    EXPECT_EQ(boxesOf(w), (std::vector<std::string>{"alice", "", "", "ww"}));

    fill(w, "", "typed", "", "nobody");
    h.rt().answer(Ok);
    h.click(w, "按钮EX_查找");
    ASSERT_EQ(h.rt().boxes().size(), 1u);
    EXPECT_EQ(lastBox().icon, platform::Icon::Warning);
    EXPECT_EQ(boxesOf(w), (std::vector<std::string>{"", "typed", "", "nobody"}));

    fill(w, "", "", "", "");
    h.rt().answer(Ok);
    h.click(w, "按钮EX_查找");
    EXPECT_EQ(boxTexts().back(), "用户名和旺旺不能同时为空！");
    EXPECT_EQ(lastBox().icon, platform::Icon::Information);
}

// Deleting by handle asks a Yes/No question. Yes removes only bob, keeps the other records in
// their order and empties the boxes.
TEST_F(UserManagementWindow, DeleteByHandleAnsweredYesRemovesTheAccount) {
    makeUsers(
        {{"alice", hashed("a"), "wa"}, {"bob", hashed("b"), "wb"}, {"carol", hashed("c"), ""}});
    ExWindow* w = openManagement();
    fill(w, "", "", "", "wb");
    h.rt().answer(Yes);
    h.click(w, "按钮EX_删除");
    EXPECT_EQ(boxTexts(), std::vector<std::string>{"清空列表，是否同时删除该用户？"});
    EXPECT_EQ(lastBox().icon, platform::Icon::Question);
    EXPECT_EQ(lastBox().buttons, platform::Buttons::YesNo);
    EXPECT_EQ(boxesOf(w), kEmpty);
    const auto records = users();
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[0][0], platform::Gbk("alice"));
    EXPECT_EQ(records[1][0], platform::Gbk("carol"));
}

// No keeps the record but still empties every box.
TEST_F(UserManagementWindow, DeleteAnsweredNoKeepsTheAccountAndEmptiesTheBoxes) {
    makeUsers({{"alice", hashed("a"), "wa"}});
    ExWindow* w = openManagement();
    fill(w, "alice", "x", "y", "");
    h.rt().answer(No);
    h.click(w, "按钮EX_删除");
    EXPECT_EQ(users().size(), 1u);
    EXPECT_EQ(boxesOf(w), kEmpty);
}

// A name is given here, so the handle "wa" that matches alice is not used. Only the not-found box
// appears, with no question, and the boxes are emptied.
TEST_F(UserManagementWindow, DeleteOfAnUnknownNameAsksNothing) {
    makeUsers({{"alice", hashed("a"), "wa"}});
    ExWindow* w = openManagement();
    fill(w, "zed", "x", "y", "wa");
    h.rt().answer(Ok);
    h.click(w, "按钮EX_删除");
    EXPECT_EQ(boxTexts(), std::vector<std::string>{"该用户名不存在！"});
    EXPECT_EQ(boxesOf(w), kEmpty);
    EXPECT_EQ(users().size(), 1u);
}

// After the delete, signing in with the old password reports the name as unknown. Adding the name
// again appends a new record at the end with the new password.
TEST_F(UserManagementWindow, ADeletedAccountCannotSignInAndItsNameCanBeAddedAgain) {
    makeUsers({{"alice", hashed("a"), ""}, {"bob", hashed("b"), ""}});
    ExWindow* w = openManagement();
    fill(w, "alice", "", "", "");
    h.rt().answer(Yes);
    h.click(w, "按钮EX_删除");

    ExWindow* login = h.open("LoginWindow");
    h.type(login, "编辑框EX_用户名", "alice");
    h.type(login, "编辑框EX_密码", "a");
    h.rt().answer(Ok);
    h.click(login, "按钮EX_登录");
    EXPECT_EQ(boxTexts().back(), "该用户名不存在，请重新输入。");

    fill(w, "alice", "new", "new", "");
    h.rt().answer(No);
    h.click(w, "按钮EX_确认添加");
    EXPECT_EQ(boxTexts().back(), "用户添加成功！ 选择“是”退出窗口，选择“否”继续添加。");
    const auto records = users();
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[1][0], platform::Gbk("alice"));
    EXPECT_TRUE(VerifyPassword("new", records[1][1]));
}

// Key 65 types a letter and keeps focus. Key 13 moves focus from name to password to repeat to
// handle, and in the handle box it runs the add. Focus then returns to the name box whether the
// add was refused or made.
TEST_F(UserManagementWindow, EnterMovesThroughTheBoxesAndAddsFromTheHandleBox) {
    makeUsers({});
    ExWindow* w = openManagement();
    EXPECT_EQ(focused(), h.control(w, "编辑框EX_用户名"));
    h.key(w, "编辑框EX_用户名", 65);
    EXPECT_EQ(focused(), h.control(w, "编辑框EX_用户名")) << "only Enter moves on";
    EXPECT_EQ(text(w, "编辑框EX_用户名"), "A");
    // Clears the typed letter so the first add from the handle box has an empty name.
    h.type(w, "编辑框EX_用户名", "");
    h.key(w, "编辑框EX_用户名", 13);
    EXPECT_EQ(focused(), h.control(w, "编辑框EX_口令"));
    h.key(w, "编辑框EX_口令", 13);
    EXPECT_EQ(focused(), h.control(w, "编辑框EX_复核口令"));
    h.key(w, "编辑框EX_复核口令", 13);
    EXPECT_EQ(focused(), h.control(w, "编辑框EX_旺旺"));

    h.rt().answer(Ok);  // nothing typed: the name check fails, the focus still goes back
    h.key(w, "编辑框EX_旺旺", 13);
    EXPECT_EQ(boxTexts().back(), "用户名不能为空！");
    EXPECT_EQ(focused(), h.control(w, "编辑框EX_用户名"));

    fill(w, "eve", "pw", "pw", "");
    h.rt().answer(No);
    h.key(w, "编辑框EX_旺旺", 13);
    EXPECT_EQ(users().size(), 1u);
    EXPECT_EQ(focused(), h.control(w, "编辑框EX_用户名"));
}

// The 20 passed to makeUsers sets a password column narrower than the stored form, which is always
// longer than 20 bytes. The add shows one Error box, stores nothing and leaves the boxes as typed.
TEST_F(UserManagementWindow, ANarrowPasswordFieldRefusesTheAddRatherThanCutTheDigest) {
    makeUsers({}, 20);
    ExWindow* w = openManagement();
    fill(w, "alice", "pw", "pw", "");
    h.rt().answer(Ok);
    h.click(w, "按钮EX_确认添加");
    ASSERT_EQ(h.rt().boxes().size(), 1u);
    EXPECT_EQ(lastBox().icon, platform::Icon::Error);
    EXPECT_TRUE(users().empty());
    EXPECT_EQ(boxesOf(w), (std::vector<std::string>{"alice", "pw", "pw", ""}));
}

// The participant database is opened before the account table is made. An add, a find and a delete
// must leave it open with its one participant, while the table ends with one record, since bob was
// added and alice deleted.
TEST_F(UserManagementWindow, ItsHandlersLeaveTheParticipantDatabaseOpen) {
    h.makeRoster({{g("张三"), g(""), g("")}});
    ASSERT_TRUE(h.ctx().participants.open(h.runFolder() / "database"));
    makeUsers({{"alice", hashed("a"), ""}});
    ExWindow* w = openManagement();
    fill(w, "bob", "pw", "pw", "");
    h.rt().answer(No);
    h.click(w, "按钮EX_确认添加");
    fill(w, "alice", "", "", "");
    h.click(w, "按钮EX_查找");
    h.rt().answer(Yes);
    h.click(w, "按钮EX_删除");
    EXPECT_TRUE(h.ctx().participants.isOpen());
    EXPECT_EQ(h.ctx().participants.count(), 1);
    EXPECT_EQ(users().size(), 1u);
}

}  // namespace
}  // namespace accounts::testing
