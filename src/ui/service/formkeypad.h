#pragma once
#include "core/service/keypadexchange.h"
#include "ui/common/languageaware.h"

#include <QDialog>
#include <vector>

class QGroupBox;
class QPushButton;

namespace fdx {

// The remote keypad: the keys of two welder front panels, each press one keypad frame with the
// key's code (its tag). A yellow tool window shown beside the service panel.
class TFormKeypad final : public QDialog, public LanguageAware {
    Q_OBJECT
  public:
    TFormKeypad(ServiceCommandRunner& runner, QWidget* parent = nullptr);
    void applyLanguage(int language) override;

    // Sends one key frame and waits for the answer; works whether the window is shown or not.
    void WyslijKodKlawisza(int code);
    // The key buttons of both panels, each with its code as the property "tag".
    const std::vector<QPushButton*>& keys() const { return keys_; }

  Q_SIGNALS:
    // "Otwórz panel serwisowy".
    void openServicePanel();

  private:
    QGroupBox* buildPanel(const char* name, const std::vector<std::pair<const char*, int>>& keys,
                          int columns);

    KeypadExchange keypad_;
    int language_ = 0;
    QGroupBox* FirstPanel = nullptr;
    QGroupBox* SecondPanel = nullptr;
    QPushButton* OpenPanel = nullptr;
    std::vector<QPushButton*> keys_;
};

} // namespace fdx
