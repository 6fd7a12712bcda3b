/*
 * Provides helpers that build the details panel's widgets with one 8-point font and fixed colours.
 * ValueLabel reserves a width measured for the widest text it expects, so the layout does not
 * shift as values change. viewEdit sizes read-only fields by a count of digit widths, and
 * panelGroup returns both a box and its grid. The colour helpers change palette roles, not style
 * sheets.
 */
#include "ui/welds/panelwidgets.h"

#include <QApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>

namespace fdx {

QFont panelFont() {
    QFont font = QApplication::font();
    // Keeps the application font's family and settings but fixes the size at 8 points.
    font.setPointSizeF(8);
    return font;
}

QFont panelFont(bool bold) {
    QFont font = panelFont();
    font.setBold(bold);
    return font;
}

ValueLabel::ValueLabel(const char* name) {
    setObjectName(QString::fromLatin1(name));
    setTextInteractionFlags(Qt::TextSelectableByMouse);
}

void ValueLabel::reserve(const QString& widest) {
    const QMargins margins = contentsMargins();
    QFont measured = panelFont();
    measured.setBold(font().bold());
    // The width is measured in the panel font with the label's own boldness, plus both margins and
    // 2 pixels. For example, a 40-pixel text with zero margins reserves 42.
    reserved_ = QFontMetrics(measured).horizontalAdvance(widest) + margins.left() + margins.right() + 2;
    // updateGeometry makes the layout ask for the size hints again.
    updateGeometry();
}

QSize ValueLabel::sizeHint() const {
    // The width is fixed to the reserved value, while the height follows the label's own hint.
    return {reserved_, QLabel::sizeHint().height()};
}

QSize ValueLabel::minimumSizeHint() const {
    return {reserved_, QLabel::minimumSizeHint().height()};
}

ValueLabel* valueLabel(const char* name) {
    return new ValueLabel(name);
}

QLineEdit* viewEdit(const char* name, int characters) {
    auto* edit = new QLineEdit;
    edit->setObjectName(QString::fromLatin1(name));
    edit->setReadOnly(true);
    QPalette palette = edit->palette();
    palette.setColor(QPalette::Base, Qt::white);
    edit->setPalette(palette);
    // Field texts are mostly digits and capitals, about as wide as a digit.
    edit->setMinimumWidth(QFontMetrics(panelFont()).horizontalAdvance(QString(characters, QLatin1Char('0'))) +
                          12);
    return edit;
}

// grid is an out-parameter: the caller gets the box back and fills the grid.
QGroupBox* panelGroup(QGridLayout*& grid) {
    auto* box = new QGroupBox;
    grid = new QGridLayout(box);
    grid->setContentsMargins(4, 2, 4, 3);
    grid->setHorizontalSpacing(4);
    grid->setVerticalSpacing(2);
    return box;
}

void setTextColour(QWidget* widget, const QColor& colour) {
    QPalette palette = widget->palette();
    palette.setColor(QPalette::WindowText, colour);
    palette.setColor(QPalette::Text, colour);
    widget->setPalette(palette);
}

void setBackground(QWidget* widget, const QColor& colour) {
    // An invalid colour turns auto-fill off, so the widget goes back to showing its parent's
    // background.
    widget->setAutoFillBackground(colour.isValid());
    if (!colour.isValid()) return;
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Window, colour);
    widget->setPalette(palette);
}

} // namespace fdx
