#pragma once
#include <QColor>

class QGridLayout;
class QGroupBox;
class QLabel;
class QLineEdit;
class QWidget;

namespace fdx {

// Building blocks shared by the pages of the weld details panel, so every page has the same
// compact look.

// A label that shows a weld value (selectable, so it can be copied).
QLabel* valueLabel(const char* name);
// An edit box in view mode (white, read-only), wide enough for the given number of characters.
QLineEdit* viewEdit(const char* name, int characters);
// A group box holding a caption/value grid with the panel's tight spacing.
QGroupBox* panelGroup(QGridLayout*& grid);
void setTextColour(QWidget* widget, const QColor& colour);
// Background fill of a label; an invalid colour returns it to the page's own background.
void setBackground(QWidget* widget, const QColor& colour);

inline const QColor kTextBlack(0, 0, 0);
inline const QColor kTextRed(255, 0, 0);
inline const QColor kTextGreen(0, 128, 0);

} // namespace fdx
