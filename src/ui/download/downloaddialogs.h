#pragma once
#include "ui/common/languageaware.h"

#include <QDialog>
#include <QTimer>
#include <chrono>
#include <functional>

class QCheckBox;
class QLabel;
class QPushButton;

namespace fdx {

// Asks whether the table download fetches the measurement samples too.
class TFormStartPobierania final : public QDialog, public LanguageAware {
    Q_OBJECT
  public:
    explicit TFormStartPobierania(QWidget* parent = nullptr);
    void applyLanguage(int language) override;
    // Shows the dialog modally with the box as the last download left it; true for Start.
    bool ask(bool& loadMeasurements);
    int tag() const { return tag_; }
    QCheckBox* measurementsBox() const { return CBPobierzPomiary; }
    QPushButton* startButton() const { return Button1; }

  private:
    int tag_ = 0; // 1 Start, 2 Anuluj
    QCheckBox* CBPobierzPomiary;
    QPushButton* Button1;
    QPushButton* BitBtn1;
};

// The progress window of long welder jobs: a text panel and Cancel, which the running job polls.
class TFPobieranieDanych final : public QDialog, public LanguageAware {
    Q_OBJECT
  public:
    explicit TFPobieranieDanych(QWidget* parent = nullptr);
    void applyLanguage(int language) override { language_ = language; }

    // Shows the window (not modal) with "Pobieranie danych..." and clears the Cancel tag.
    void start();
    void setText(const QString& text);
    QString text() const;
    // Red while the welder does not answer, yellow otherwise.
    void setAlarm(bool alarm);
    // "Welder is not responding!" in red for two seconds, then yellow again and closed; returns
    // at once. A job started meanwhile takes the window over.
    void flashNotResponding();
    bool alarmShown() const { return alarmTimer_.isActive(); }
    bool cancelled() const { return cancelTag_ == 1; }
    QPushButton* cancelButton() const { return Button; }
    // Called when the window closes (the main window hides its progress bar).
    void setOnClose(std::function<void()> onClose) { onClose_ = std::move(onClose); }

  protected:
    void hideEvent(QHideEvent* event) override;
    // Esc does not close the window: the job it belongs to does.
    void keyPressEvent(QKeyEvent* event) override;

  private:
    static constexpr std::chrono::milliseconds kAlarmTime{2000};

    int language_ = 0;
    int cancelTag_ = 0;
    QTimer alarmTimer_;
    QLabel* Panel1;
    QPushButton* Button;
    std::function<void()> onClose_;
};

} // namespace fdx
