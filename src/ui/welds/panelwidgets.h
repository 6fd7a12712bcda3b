#pragma once
#include <QColor>
#include <QFont>
#include <QLabel>

class QGridLayout;
class QGroupBox;
class QLineEdit;
class QWidget;

namespace fdx {

// Building blocks shared by the pages of the weld details panel, so every page has the same
// compact look.

// The panel's compact font (the panel shares the window with thousands of table rows); sizes
// of the panel's controls are measured in it.
QFont panelFont();
QFont panelFont(bool bold);

// A label that shows a weld value (selectable, so it can be copied). Its size hint is the room
// reserved for it, not its text, so the panel keeps its shape from weld to weld.
class ValueLabel final : public QLabel {
  public:
    explicit ValueLabel(const char* name);
    void reserve(const QString& widest);
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

  private:
    int reserved_ = 0;
};

ValueLabel* valueLabel(const char* name);
// An edit box in view mode (white, read-only), wide enough for a field of the given length.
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
