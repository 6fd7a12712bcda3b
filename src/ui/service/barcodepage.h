#pragma once
#include "core/service/identityexchange.h"
#include "ui/common/languageaware.h"

#include <QWidget>
#include <array>

class QComboBox;
class QPushButton;

namespace fdx {

// The "Barcodes" page: six service codes of 24 digits, each sent by its button as if the welder's
// scanner had read it. The codes are the welder's and are typed in; a code sent stays in its list.
class TBarcodePage final : public QWidget, public LanguageAware {
    Q_OBJECT
  public:
    explicit TBarcodePage(ServiceCommandRunner& runner, QWidget* parent = nullptr);
    void applyLanguage(int language) override;
    // The button of code k (0 to 5): a text that is not 24 digits gets a message and nothing goes.
    void sendCode(int k);

  Q_SIGNALS:
    void portLost();

  private:
    IdentityExchange identity_;
    int language_ = 0;
    std::array<QComboBox*, 6> codes_{};
    std::array<QPushButton*, 6> buttons_{};
};

} // namespace fdx
