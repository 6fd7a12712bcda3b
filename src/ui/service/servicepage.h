#pragma once
#include "core/app/screentext.h"
#include "core/service/diagnosticsexchange.h"
#include "ui/common/languageaware.h"

#include <QWidget>
#include <functional>
#include <optional>
#include <vector>

class QAbstractButton;
class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace fdx {

// What the service pages that drive the welder's stages share: the diagnostics commands, a
// command run that shows what went wrong, the numeric fields read with a message naming the field,
// and controls whose captions follow the interface language.
class TServicePage : public QWidget, public LanguageAware {
    Q_OBJECT
  public:
    TServicePage(ServiceCommandRunner& runner, QWidget* parent);
    void applyLanguage(int language) override;

  Q_SIGNALS:
    // The serial port failed during a command: the welder search starts again.
    void portLost();

  protected:
    // Runs a command; a value it refuses or a port error shows its message. Nothing then.
    std::optional<CommandResult> run(const std::function<CommandResult()>& command);
    // The whole number of the edit within minimum to maximum; nothing, after a message naming the
    // field, when it holds none or one out of range. Nothing is sent then.
    std::optional<int> number(QLineEdit* edit, const ScreenText& field, int minimum, int maximum);
    // The same for a field whose name is its own caption (a maker's text in both languages).
    std::optional<int> number(QLineEdit* edit, const QString& field, int minimum, int maximum);

    // A button whose caption follows the language; the handler, when given, runs on a click.
    QPushButton* button(const char* name, const ScreenText& text, std::function<void()> handler);
    QCheckBox* checkBox(const char* name, const ScreenText& text);
    QLabel* label(const ScreenText& text);
    QGroupBox* group(const ScreenText& text);
    QLineEdit* edit(const char* name, const char* text, int width = 70);
    // A caption that follows the language.
    void caption(QObject* control, const ScreenText& text);
    int language() const { return language_; }
    DiagnosticsExchange& diagnostics() { return diagnostics_; }

  private:
    DiagnosticsExchange diagnostics_;
    int language_ = 0;
    std::vector<std::pair<QObject*, const ScreenText*>> captioned_;
};

} // namespace fdx
