// The board box given its owner's text again after bytes were added at its end: it shows what a
// box given the whole text afresh would show (its last part, from a line start), and gives every
// byte back, however the text grew.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/kit/exmultiedit.h"
#include "platform/kit/qtext.h"

namespace {

using platform::Gbk;

// What a box shows of `text` when given it afresh.
QString freshlyShown(const Gbk& text) {
    ExMultiEdit fresh;
    fresh.setGbkText(std::make_shared<const Gbk>(text));
    return fresh.toPlainText();
}

Gbk lines(int from, int to) {
    std::string text;
    for (int n = from; n <= to; ++n) text += "\r\n\r\n" + std::to_string(n) + " winner";
    return Gbk(text);
}

struct GrowCase {
    const char* name;
    Gbk start;
    std::vector<Gbk> additions;
};

TEST(ExMultiEdit, ATextThatGrewAtItsEndShowsAsIfGivenAfresh) {
    const GrowCase cases[] = {
        {"Small", Gbk(std::string(" title")), {lines(1, 1), lines(2, 3)}},
        // Past the shown size, and on until the shown part is trimmed again.
        {"Large", lines(1, 20000), {lines(20001, 20010), lines(20011, 60000), lines(60001, 60002)}},
        // A line break cut in two by an addition.
        {"SplitLineBreak", Gbk(std::string("a\r")), {Gbk(std::string("\nb")), lines(1, 2)}},
    };
    for (const GrowCase& c : cases) {
        auto text = std::make_shared<Gbk>(c.start);
        ExMultiEdit box;
        box.setGbkText(std::shared_ptr<const Gbk>(text));
        for (const Gbk& more : c.additions) {
            *text += more;
            box.setGbkText(std::shared_ptr<const Gbk>(text));
            EXPECT_EQ(box.gbkText(), *text) << c.name;
        }
        const QString shown = box.toPlainText();
        const QString fresh = freshlyShown(*text);
        // The box may show more of the text than a fresh one, never less, and the same end.
        EXPECT_TRUE(shown.endsWith(fresh)) << c.name;
        EXPECT_LE(shown.size(), 2 * static_cast<qsizetype>(ExMultiEdit::kMaxShownBytes)) << c.name;
        EXPECT_EQ(shown, platform::qstrLines(Gbk(std::string(text->view().substr(
                             text->size() - platform::gbkOfLines(shown).size())))))
            << c.name;
    }
}

}  // namespace
