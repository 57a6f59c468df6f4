// Text with a NUL byte (a damaged or crafted record) passes every control whole: the kit keeps
// bytes with their length, so nothing after the NUL is lost on the way to the screen and back.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "platform/kit/exedit.h"
#include "platform/kit/exlabel.h"
#include "platform/kit/exmultiedit.h"
#include "platform/kit/qtext.h"
#include "tests/support/gbkbytes.h"

namespace {

using platform::gbk;

TEST(NulBytes, EveryControlGivesBackTheBytesItWasGiven) {
    const platform::Gbk name = gbk("张") + test::raw("\0") + gbk("三");
    const platform::Gbk board = gbk(" 幸运星榜单\r\n\r\n1、") + name + gbk("\r\n\r\n2、李四");
    ASSERT_EQ(name.size(), 5u);

    EXPECT_EQ(platform::gbkOf(platform::qstr(name)), name);
    EXPECT_EQ(platform::gbkOfLines(platform::qstrLines(board)), board);

    ExEdit edit;
    edit.setGbkText(name);
    EXPECT_EQ(edit.gbkText(), name);
    ExLabel label;
    label.setGbkText(board);
    EXPECT_EQ(label.gbkText(), board);
    ExMultiEdit multi;
    multi.setGbkText(board);
    EXPECT_EQ(multi.gbkText(), board);
}

}  // namespace
