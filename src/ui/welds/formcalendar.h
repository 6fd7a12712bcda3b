#pragma once
#include "ui/common/languageaware.h"

#include <QDialog>

class QCalendarWidget;
class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;

namespace fdx {

// Picks the start and end dates of the weld table's date filter ("dd-mm-yyyy" labels).
class TFormCalendar final : public QDialog, public LanguageAware {
    Q_OBJECT
  public:
    explicit TFormCalendar(QWidget* parent = nullptr);
    void applyLanguage(int language) override;

    int tag() const { return tag_; } // 1 after Accept, 0 after Cancel
    QString startText() const;
    QString endText() const;

    // One side of the dialog: group box, date label, month and year lists, calendar.
    struct Side {
        QGroupBox* box;
        QLabel* dateLabel;
        QLabel* monthLabel;
        QLabel* yearLabel;
        QComboBox* months;
        QComboBox* years;
        QCalendarWidget* calendar;
    };
    const Side& startSide() const { return start_; }
    const Side& endSide() const { return end_; }
    QPushButton* acceptButton() const { return SBAkceptuj; }

    static QString dateText(const QDate& date);

  protected:
    void showEvent(QShowEvent* event) override;

  private:
    Side makeSide(const char* calendarName, const char* labelName);
    void connectSide(Side& side);
    void monthChosen(Side& side, int index);
    // Takes the year typed or picked; false (with the message) when the date would be invalid.
    bool yearChosen(Side& side, const QString& text);
    void syncLists(Side& side);

    int language_ = 0;
    int tag_ = 0;
    Side start_;
    Side end_;
    QPushButton* SBAkceptuj;
    QPushButton* SBAnuluj;
};

} // namespace fdx
