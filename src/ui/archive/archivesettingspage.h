#pragma once
#include "ui/common/languageaware.h"

#include <QWidget>
#include <functional>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace fdx {

class PasswordVault;
class TSettings;

// The archive window's settings page: where the archive is (ArchiveDatabase), whether downloads
// go into it (ArchiveDownloads), and the server's password, which goes into the system keyring.
// Save writes the settings file and opens the archive once to show that it can be used.
class TArchiveSettingsPage final : public QWidget, public LanguageAware {
    Q_OBJECT
  public:
    // check: opens the archive of the settings; false when it cannot be used (already told).
    TArchiveSettingsPage(TSettings& settings, std::function<PasswordVault&()> vault,
                         std::function<bool()> check, QWidget* parent = nullptr);
    void applyLanguage(int language) override;

    // Shows what the settings hold.
    void load();
    // False (nothing changed, the reason shown) for an address the archive cannot use or a
    // password the keyring refused.
    bool SBSaveClick();

    QLineEdit* locationEdit() const { return location_; }
    QCheckBox* downloadsBox() const { return downloads_; }
    QLineEdit* passwordEdit() const { return password_; }
    QLabel* stateLabel() const { return state_; }

  protected:
    void showEvent(QShowEvent* event) override;

  private:
    TSettings& settings_;
    std::function<PasswordVault&()> vault_;
    std::function<bool()> check_;
    int language_ = 0;
    QLabel* locationLabel_;
    QLineEdit* location_;
    QLabel* defaultNote_;
    QPushButton* choose_;
    QCheckBox* downloads_;
    QLabel* passwordLabel_;
    QLineEdit* password_;
    QLabel* passwordNote_;
    QPushButton* save_;
    QLabel* state_;
};

} // namespace fdx
