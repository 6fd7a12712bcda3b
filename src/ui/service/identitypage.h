#pragma once
#include "core/app/screentext.h"
#include "core/service/identityexchange.h"
#include "ui/common/languageaware.h"

#include <QWidget>
#include <functional>
#include <optional>
#include <vector>

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace fdx {

// What "Ustawienia serwisowe" gives a new welder: its model name, serial number, calibration,
// sale and first-weld dates, calibration period, and the service questions and settings (presence,
// type, identification, number of welds, STD or MAX, counters). The clock row of the page goes
// between the serial number and the calibration date.
class TIdentityPage final : public QWidget, public LanguageAware {
    Q_OBJECT
  public:
    TIdentityPage(ServiceCommandRunner& runner, QWidget* clockRow, QWidget* parent = nullptr);
    void applyLanguage(int language) override;

    void setModel();             // "USTAW" beside "1. Nazwa"
    void setSerialNumber();      // "USTAW" beside "2. Nr Seryjny"
    void setCalibrationDate();   // "Wyslij" beside "4. Data kalibracji"
    void setSaleDates();         // "Wyslij" beside "5." and "6."
    void setCalibrationPeriod(); // "Ustaw" beside "7.Okres kalibracji"

  Q_SIGNALS:
    // The serial port failed during the model name or the serial number.
    void portLost();

  private:
    struct DateEdits {
        QLineEdit* day;
        QLineEdit* month;
        QLineEdit* year;
    };
    DateEdits dateRow(const char* day, const char* month, const char* year, const char* dayText,
                      const char* monthText, const char* yearText);
    // The date of the edits; nothing, after the message naming the field, when one holds no number.
    std::optional<ServiceDate> readDate(const DateEdits& edits, const QLabel* item);
    // Runs a command; a port error or a value the command refuses shows its message.
    void run(const std::function<CommandResult()>& command);

    IdentityExchange identity_;
    int language_ = 0;
    QGroupBox* GroupNewWelder = nullptr;
    QGroupBox* GroupService = nullptr;
    QLabel* LNote = nullptr;
    std::vector<QLabel*> items_; // 1, 2, 4, 5, 6, 7
    QComboBox* CBNazwaZgrzewarki = nullptr;
    QLineEdit* Edit25 = nullptr;
    DateEdits calibration_{}, sale_{}, firstWeld_{};
    QLineEdit* EOkresKal = nullptr;
    QLabel* LMonths = nullptr;
    // Buttons whose captions follow the language, with their texts.
    std::vector<std::pair<QPushButton*, const ScreenText*>> captioned_;
};

} // namespace fdx
