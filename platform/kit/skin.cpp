/*
 * Builds the kit's style sheet from a shared part plus the plain or the festive part, and puts it
 * on a window between two comment marks, so that applying a skin again replaces only that block
 * and keeps the window's own sheet after it. The same mark technique, with marks of its own, lets
 * sizeIndicator add or drop a per-control rule that enlarges check box and radio indicators when
 * the font is large. The family list and font() give every kit font the same Chinese-capable
 * fallbacks.
 */
#include "platform/kit/skin.h"

#include <QFontInfo>
#include <QWidget>

namespace platform::skin {

namespace {

// The marks are CSS comments, so the style engine ignores them, while withoutPart finds them to
// cut out the block they enclose; the begin mark must stand before the end mark for the cut to
// happen.
const QString kBegin = QStringLiteral("/*kit-skin*/");
const QString kEnd = QStringLiteral("/*end-kit-skin*/");

// Shared by both skins: only kit classes are named, so a message box owned by a window keeps the
// runtime's own look.
const char* const kCommon = R"(
ExEdit { background: #ffffff; color: #3b2a22; border: 1px solid #d3bb96; border-radius: 4px;
         padding: 1px 5px; selection-background-color: #c81e25; selection-color: #fff6d8; }
ExEdit:focus { border: 1px solid #c81e25; }
ExEdit:disabled { background: #efe9e1; color: #9a8f84; }
ExGrid { background: #ffffff; alternate-background-color: #fdf4e6; color: #3b2a22;
         gridline-color: #eddcc2; border: 1px solid #d3bb96; border-radius: 4px;
         selection-background-color: #c81e25; selection-color: #fff6d8; }
ExGrid QHeaderView::section { background: qlineargradient(x1:0, y1:0, x2:0, y2:1,
         stop:0 #c81e25, stop:1 #95111a); color: #ffe79a; font-weight: bold; padding: 4px 6px;
         border: none; border-right: 1px solid #7d0d14; border-bottom: 1px solid #e0b13f; }
ExGrid QTableCornerButton::section { background: #95111a; border: none; }
ExGrid QLineEdit { border: 2px solid #e0b13f; padding: 0 3px; }
ExGrid::item { padding-left: 6px; }
ExGrid QScrollBar:vertical { background: #f6eee3; width: 12px; margin: 0; border: none; }
ExGrid QScrollBar:horizontal { background: #f6eee3; height: 12px; margin: 0; border: none; }
ExGrid QScrollBar::handle { background: #d9b98a; border-radius: 4px; margin: 2px; }
ExGrid QScrollBar::handle:hover { background: #c81e25; }
ExGrid QScrollBar::handle:vertical { min-height: 30px; }
ExGrid QScrollBar::handle:horizontal { min-width: 30px; }
ExGrid QScrollBar::add-line, ExGrid QScrollBar::sub-line { width: 0; height: 0; }
ExGrid QScrollBar::add-page, ExGrid QScrollBar::sub-page { background: none; }
ExTabBox::pane { border: 1px solid #d3bb96; border-radius: 4px; top: -1px; background: #ffffff; }
ExTabBox QTabBar::tab { background: #f3e6d3; color: #6b4a36; border: 1px solid #d3bb96;
         border-bottom: none; padding: 5px 14px; margin-right: 2px;
         border-top-left-radius: 5px; border-top-right-radius: 5px; }
ExTabBox QTabBar::tab:selected { background: qlineargradient(x1:0, y1:0, x2:0, y2:1,
         stop:0 #d2282f, stop:1 #a3101a); color: #ffe79a; font-weight: bold; }
ExTabBox QTabBar::tab:hover:!selected { background: #fbeede; }
)";

// Rules of the plain skin, appended after kCommon; they cover the controls whose look differs
// between skins: labels, check boxes, radios, buttons, group boxes and multi-line edits.
const char* const kPlain = R"(
ExLabel { color: #3b2a22; }
ExCheckBox, ExRadio { color: #3b2a22; spacing: 6px; }
ExCheckBox:disabled, ExRadio:disabled { color: #a3978b; }
ExButton { background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #d9363d, stop:1 #a8151d);
           color: #fff3d0; border: 1px solid #8a0f16; border-bottom: 2px solid #d9a531;
           border-radius: 6px; padding: 2px 4px; font-weight: bold; }
ExButton:hover { background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #e84a50,
           stop:1 #b81f27); border-color: #e0b13f; }
ExButton:pressed { background: #8e1018; padding-top: 3px; }
ExButton:disabled { background: #ddd3c8; color: #9a8f84; border-color: #c9bcad; }
ExGroupBox { background: rgba(255, 255, 255, 170); border: 1px solid #e2c894;
             border-radius: 8px; margin-top: 14px; color: #a3101a; font-weight: bold; }
ExGroupBox::title { subcontrol-origin: margin; subcontrol-position: top left; left: 12px;
             padding: 1px 8px; color: #a3101a; background: #fff3d0; border: 1px solid #e2c894;
             border-radius: 4px; }
ExCheckBox::indicator, ExRadio::indicator { width: 13px; height: 13px; background: #ffffff;
             border: 1px solid #c9a45c; }
ExCheckBox::indicator { border-radius: 3px; }
ExRadio::indicator { border-radius: 7px; }
ExCheckBox::indicator:hover, ExRadio::indicator:hover { border-color: #c81e25; }
ExCheckBox::indicator:checked { background: qradialgradient(cx:0.5, cy:0.5, radius:0.7,
             fx:0.5, fy:0.5, stop:0 #d9363d, stop:0.55 #c81e25, stop:0.6 #ffffff);
             border-color: #a3101a; }
ExRadio::indicator:checked { background: qradialgradient(cx:0.5, cy:0.5, radius:0.5,
             fx:0.5, fy:0.5, stop:0 #d9363d, stop:0.5 #c81e25, stop:0.6 #ffffff);
             border-color: #a3101a; }
ExCheckBox::indicator:disabled, ExRadio::indicator:disabled { background: #efe9e1;
             border-color: #d3c7b8; }
ExMultiEdit { background: #ffffff; color: #3b2a22; border: 1px solid #d3bb96; border-radius: 4px; }
)";

// Rules of the festive skin; it styles the same selectors as kPlain plus the scroll bars of
// ExMultiEdit, and because apply replaces the whole marked block, no rule of the other skin stays
// behind.
const char* const kFestive = R"(
ExLabel { color: #ffe79a; }
ExCheckBox, ExRadio { color: #ffe9b0; spacing: 6px; font-weight: bold; }
ExCheckBox:disabled, ExRadio:disabled { color: #c98f7c; }
ExButton { background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #ffe08a, stop:1 #e0a82e);
           color: #7a0a10; border: 1px solid #9c6d12; border-radius: 6px; padding: 2px 4px;
           font-weight: bold; }
ExButton:hover { background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #fff0b8,
           stop:1 #f0bd45); }
ExButton:pressed { background: #d29a22; }
ExButton:disabled { background: #b9837a; color: #7d4a44; border-color: #8e5a52; }
ExGroupBox { background: rgba(80, 0, 6, 90); border: 1px solid #d9a531; border-radius: 8px;
             margin-top: 14px; color: #ffe79a; font-weight: bold; }
ExGroupBox::title { subcontrol-origin: margin; subcontrol-position: top left; left: 12px;
             padding: 1px 8px; color: #6e060b; background: #f2c14e; border-radius: 4px; }
ExCheckBox::indicator, ExRadio::indicator { width: 14px; height: 14px;
             background: rgba(60, 0, 4, 140); border: 2px solid #f2c14e; }
ExCheckBox::indicator { border-radius: 3px; }
ExRadio::indicator { border-radius: 9px; }
ExCheckBox::indicator:hover, ExRadio::indicator:hover { border-color: #ffe79a; }
ExCheckBox::indicator:checked { background: qradialgradient(cx:0.5, cy:0.5, radius:0.7,
             fx:0.5, fy:0.5, stop:0 #fff0b8, stop:0.5 #f2c14e, stop:0.56 rgba(60, 0, 4, 140)); }
ExRadio::indicator:checked { background: qradialgradient(cx:0.5, cy:0.5, radius:0.5,
             fx:0.5, fy:0.5, stop:0 #fff0b8, stop:0.5 #f2c14e, stop:0.6 rgba(60, 0, 4, 140)); }
ExCheckBox::indicator:disabled, ExRadio::indicator:disabled { border-color: #b9837a; }
ExMultiEdit { background: #5a0409; color: #ffe9b0; border: 1px solid #d9a531;
              border-radius: 6px; padding: 4px; selection-background-color: #f2c14e;
              selection-color: #6e060b; }
ExMultiEdit QScrollBar:vertical { background: #4a0307; width: 10px; margin: 0; border: none; }
ExMultiEdit QScrollBar::handle:vertical { background: #d9a531; border-radius: 4px; margin: 2px;
              min-height: 24px; }
ExMultiEdit QScrollBar::add-line, ExMultiEdit QScrollBar::sub-line { width: 0; height: 0; }
ExMultiEdit QScrollBar::add-page, ExMultiEdit QScrollBar::sub-page { background: none; }
)";

}  // namespace

QStringList fontFamilies() {
    // Noto Sans CJK SC first: it has a real bold for Chinese, so the draw screen's names come
    // out even in weight whatever their script.
    return {QStringLiteral("Noto Sans CJK SC"),
            QStringLiteral("WenQuanYi Micro Hei"),
            QStringLiteral("Source Han Sans SC"),
            QStringLiteral("Microsoft YaHei"),
            QStringLiteral("SimHei"),
            QStringLiteral("Sans Serif")};
}

// The families are given as a list, so a character missing from the first installed family can
// come from the next; PreferAntialias asks for smoothed glyphs where the font engine offers them.
QFont font(qreal pointSize, bool bold) {
    QFont f;
    f.setFamilies(fontFamilies());
    f.setPointSizeF(pointSize);
    f.setBold(bold);
    f.setStyleStrategy(QFont::PreferAntialias);
    return f;
}

// Only the name "festive", in any letter case, selects the festive skin; every other value gives
// the plain one.
bool isFestive(const QString& skin) { return skin.compare(u"festive", Qt::CaseInsensitive) == 0; }

// Built afresh on each call: the shared rules followed by those of the chosen skin.
QString styleSheet(const QString& skin) {
    return QString::fromUtf8(kCommon) + QString::fromUtf8(isFestive(skin) ? kFestive : kPlain);
}

namespace {

// The widget's own style sheet without the part between the two marks.
QString withoutPart(const QWidget* widget, const QString& begin, const QString& end) {
    QString own = widget->styleSheet();
    // When either mark is missing, or the end mark comes first, the sheet is returned unchanged.
    const qsizetype b = own.indexOf(begin);
    const qsizetype e = own.indexOf(end);
    // Cuts from the begin mark through the last character of the end mark: with the begin mark at
    // 0 and the end mark at 40, its 16 characters make the cut 56 long. Only the first occurrence
    // of each mark counts, so one block is removed.
    if (b >= 0 && e > b) own.remove(b, e + end.size() - b);
    return own;
}

}  // namespace

// The skin's block goes first, marked, followed by the window's own sheet with any earlier block
// removed, so calling apply again, with either skin, replaces the block instead of stacking a
// second one. A null window is ignored.
void apply(QWidget* window, const QString& skin) {
    if (!window) return;
    window->setStyleSheet(kBegin + styleSheet(skin) + kEnd + withoutPart(window, kBegin, kEnd));
}

void sizeIndicator(QWidget* control, const QString& selector, bool round) {
    // Marks of their own, distinct from the skin's, so this rule and a skin block are found and
    // cut independently.
    static const QString begin = QStringLiteral("/*kit-indicator*/");
    static const QString end = QStringLiteral("/*end-kit-indicator*/");
    constexpr int kSkinSide = 14;  // the skins' indicator, right for fonts up to about 14 pt
    // Three quarters of the font's pixel size: a 24 px font gives 18 px, a 16 px font gives 12 px.
    const int side = QFontInfo(control->font()).pixelSize() * 3 / 4;
    // The control's sheet without the rule an earlier call added, so the rule never piles up and a
    // font that shrinks again drops it.
    const QString own = withoutPart(control, begin, end);
    QString sheet = own;
    // A rule is added only above the skins' 14 px: for side 18 the radius is 11 when round (18 / 2
    // + 2), and 3 otherwise, the box corner the skins use.
    if (side > kSkinSide)
        sheet += begin +
                 QStringLiteral("%1::indicator { width: %2px; height: %2px; border-radius: %3px; }")
                     .arg(selector)
                     .arg(side)
                     .arg(round ? side / 2 + 2 : 3) +
                 end;
    // Setting an equal sheet would polish the control again for nothing (and loop on FontChange).
    if (sheet != control->styleSheet()) control->setStyleSheet(sheet);
}

}  // namespace platform::skin
