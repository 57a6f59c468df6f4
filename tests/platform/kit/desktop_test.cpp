// How the program sits on a desktop: Qt's standard dialogs and menus in Chinese, the program's icon
// on every window, texts shown literally and indicators that grow with their font.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QBuffer>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QImage>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QStyleOptionButton>
#include <QTranslator>
#include <memory>

#include "platform/kit/excheckbox.h"
#include "platform/kit/exbutton.h"
#include "platform/kit/exradio.h"
#include "platform/kit/exwindow.h"
#include "platform/runtime/desktoplook.h"

namespace {

using platform::gbk;

// The program's look put on for one test, and taken off again for the others.
class DesktopLook : public ::testing::Test {
protected:
    void SetUp() override {
        QImage image(32, 32, QImage::Format_ARGB32);
        image.fill(QColor(0xc8, 0x1e, 0x25));
        QBuffer buffer(&icon);
        buffer.open(QIODevice::WriteOnly);
        image.save(&buffer, "PNG");
        font = QApplication::font();
        platform::applyDesktopLook(*qApp, std::string_view(icon.constData(), icon.size()));
    }
    void TearDown() override {
        for (QTranslator* t : qApp->findChildren<QTranslator*>()) {
            QApplication::removeTranslator(t);
            delete t;
        }
        QApplication::setWindowIcon(QIcon());
        QApplication::setFont(font);
    }
    QByteArray icon;
    QFont font;
};

TEST_F(DesktopLook, StandardDialogsAndMenusSpeakChinese) {
    QFileDialog dialog(nullptr, QString());
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    auto* buttons = dialog.findChild<QDialogButtonBox*>();
    ASSERT_NE(buttons, nullptr);
    QStringList captions;
    for (QAbstractButton* b : buttons->buttons()) captions << b->text().remove(QLatin1Char('&'));
    captions.sort();
    EXPECT_EQ(captions.join(QLatin1Char(' ')), QString::fromUtf8("取消 打开(O)"));

    QLineEdit edit;
    std::unique_ptr<QMenu> menu(edit.createStandardContextMenu());
    QStringList items;
    for (QAction* a : menu->actions())
        if (!a->isSeparator())
            items << a->text().section(QLatin1Char('('), 0, 0).section(QLatin1Char('\t'), 0, 0);
    EXPECT_EQ(items.join(QLatin1Char(' ')),
              QString::fromUtf8("撤消 重做 剪切 复制 粘贴 删除 全选"));
}

TEST_F(DesktopLook, EveryWindowShowsTheProgramsIcon) {
    ExWindow window;
    window.setAttribute(Qt::WA_DeleteOnClose, false);
    window.show();
    const QImage shown = window.windowIcon().pixmap(32, 32).toImage();
    ASSERT_FALSE(shown.isNull());
    EXPECT_EQ(shown.pixelColor(16, 16), QColor(0xc8, 0x1e, 0x25));
}

// An "&" in a prize's name or description is shown as it is: no underline, no Alt shortcut.
TEST(KitText, AmpersandIsShownLiterally) {
    const platform::Gbk name = gbk("M&M礼包 && 100%");
    ExButton button;
    ExRadio radio;
    ExCheckBox check;
    for (QAbstractButton* control :
         std::initializer_list<QAbstractButton*>{&button, &radio, &check}) {
        SCOPED_TRACE(control->metaObject()->className());
        if (auto* b = qobject_cast<ExButton*>(control)) b->setGbkText(name);
        if (auto* r = qobject_cast<ExRadio*>(control)) r->setGbkText(name);
        if (auto* c = qobject_cast<ExCheckBox*>(control)) c->setGbkText(name);
        EXPECT_TRUE(control->shortcut().isEmpty());
        // What the style draws: its mnemonic marks taken out, the text as given remains.
        QString drawn = control->text();
        drawn.replace(QStringLiteral("&&"), QStringLiteral("\x01"));
        EXPECT_FALSE(drawn.contains(QLatin1Char('&'))) << "a lone & would underline";
        EXPECT_EQ(drawn.replace(QStringLiteral("\x01"), QStringLiteral("&")),
                  QString::fromUtf8("M&M礼包 && 100%"));
    }
    EXPECT_EQ(button.gbkText(), name);
    EXPECT_EQ(radio.gbkText(), name);
    EXPECT_EQ(check.gbkText(), name);
}

// On a maximised draw screen the prize list's font doubles: its circles and boxes double too.
TEST(KitIndicators, FollowTheFont) {
    ExRadio radio;
    ExCheckBox check;
    for (QAbstractButton* control : std::initializer_list<QAbstractButton*>{&radio, &check}) {
        SCOPED_TRACE(control->metaObject()->className());
        control->setText(QStringLiteral("特等奖"));
        control->resize(400, 80);
        auto indicator = [control] {
            QStyleOptionButton opt;
            opt.initFrom(control);
            opt.text = control->text();
            const bool isRadio = qobject_cast<QRadioButton*>(control);
            return control->style()
                ->subElementRect(
                    isRadio ? QStyle::SE_RadioButtonIndicator : QStyle::SE_CheckBoxIndicator, &opt,
                    control)
                .height();
        };
        QFont f = control->font();
        f.setPointSize(14);
        control->setFont(f);
        const int small = indicator();
        f.setPointSize(28);
        control->setFont(f);
        EXPECT_GE(indicator(), small * 17 / 10);
    }
}

}  // namespace
