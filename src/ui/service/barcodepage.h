#pragma once
#include "core/service/identityexchange.h"
#include "ui/common/languageaware.h"

#include <QWidget>
#include <array>

class QComboBox;
class TSettings;
class QPushButton;

namespace fdx {

// The "Barcodes" page: six service codes of 24 digits, each sent by its button as if the welder's
// scanner had read it. The codes are the welder's and are typed in; a code sent goes to the top of
// its list, which the settings keep between runs (ServiceBarcode1 to ServiceBarcode6).
class TBarcodePage final : public QWidget, public LanguageAware {
    Q_OBJECT
  public:
    TBarcodePage(ServiceCommandRunner& runner, TSettings& settings, QWidget* parent = nullptr);
    void applyLanguage(int language) override;
    // The button of code k (0 to 5): a text that is not 24 digits gets a message and nothing goes.
    void sendCode(int k);

  Q_SIGNALS:
    void portLost();

  private:
    void remember(int k, const QString& code);

    IdentityExchange identity_;
    TSettings& settings_;
    int language_ = 0;
    std::array<QComboBox*, 6> codes_{};
    std::array<QPushButton*, 6> buttons_{};
};

} // namespace fdx
