/*
 * Builds the archive settings page. It holds a database path with a file picker, a downloads
 * checkbox and a password field, all in one column. Each time the page is shown, load copies the
 * stored path and checkbox state from the settings and empties the password and status label.
 * Saving first checks the trimmed path against the working directory and passes a non-empty
 * password to the vault. It then writes both settings keys and the configuration file, and finally
 * runs the check callback, whose success puts the archive's display name in the status label.
 */
#include "ui/archive/archivesettingspage.h"

#include "core/app/passwordvault.h"
#include "core/app/settings.h"
#include "core/archive/archiveerror.h"
#include "core/archive/archivesettings.h"
#include "core/archive/archivetexts.h"
#include "ui/common/messageboxes.h"

#include <QCheckBox>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace fdx {

// The vault is reached only through its callback, and only when a non-empty password is saved.
// check runs after each save that got as far as writing the configuration.
TArchiveSettingsPage::TArchiveSettingsPage(TSettings& settings, std::function<PasswordVault&()> vault,
                                           std::function<bool()> check, QWidget* parent)
    : QWidget(parent), settings_(settings), vault_(std::move(vault)), check_(std::move(check)) {
    locationLabel_ = new QLabel(this);
    location_ = new QLineEdit(this);
    location_->setObjectName(QStringLiteral("EditArchiwum"));
    location_->setMinimumWidth(520);
    choose_ = new QPushButton(this);
    defaultNote_ = new QLabel(this);
    downloads_ = new QCheckBox(this);
    downloads_->setObjectName(QStringLiteral("CBArchiwizujPobrania"));
    passwordLabel_ = new QLabel(this);
    password_ = new QLineEdit(this);
    password_->setObjectName(QStringLiteral("EditHasloArchiwum"));
    password_->setEchoMode(QLineEdit::Password);
    password_->setMaximumWidth(300);
    passwordNote_ = new QLabel(this);
    passwordNote_->setWordWrap(true);
    save_ = new QPushButton(this);
    save_->setObjectName(QStringLiteral("SBZapiszArchiwum"));
    state_ = new QLabel(this);
    state_->setWordWrap(true);

    auto* where = new QHBoxLayout;
    where->addWidget(location_);
    where->addWidget(choose_);
    where->addStretch();
    auto* column = new QVBoxLayout(this);
    column->addWidget(locationLabel_);
    column->addLayout(where);
    column->addWidget(defaultNote_);
    column->addSpacing(10);
    column->addWidget(downloads_);
    column->addSpacing(10);
    column->addWidget(passwordLabel_);
    column->addWidget(password_);
    column->addWidget(passwordNote_);
    column->addSpacing(10);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(save_);
    buttons->addStretch();
    column->addLayout(buttons);
    column->addWidget(state_);
    column->addStretch();

    connect(choose_, &QPushButton::clicked, this, [this] {
        // The dialog opens at the path now in the field. DontConfirmOverwrite means choosing an
        // existing database file asks no overwrite question. A cancelled dialog returns an empty
        // name and leaves the field unchanged.
        const QString file = QFileDialog::getSaveFileName(this, choose_->text(), location_->text(),
                                                          QStringLiteral("SQLite (*.sqlite *.db)"), nullptr,
                                                          QFileDialog::DontConfirmOverwrite);
        if (!file.isEmpty()) location_->setText(file);
    });
    connect(save_, &QPushButton::clicked, this, &TArchiveSettingsPage::SBSaveClick);
    // Until this call the labels and buttons have no text. The owner calls applyLanguage again
    // when the language changes.
    applyLanguage(0);
}

void TArchiveSettingsPage::applyLanguage(int language) {
    language_ = language;
    locationLabel_->setText(txt::ArchiveWhere[language]);
    defaultNote_->setText(txt::ArchiveWhereDefault[language]);
    choose_->setText(txt::ArchiveChooseFile[language]);
    downloads_->setText(txt::ArchiveEveryDownload[language]);
    passwordLabel_->setText(txt::ArchivePassword[language]);
    passwordNote_->setText(txt::ArchivePasswordNote[language]);
    save_->setText(txt::ArchiveSave[language]);
}

void TArchiveSettingsPage::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Reloading on every show throws away unsaved edits and typed passwords whenever the page
    // comes back into view.
    load();
}

void TArchiveSettingsPage::load() {
    // An absent key shows an empty field rather than any default location.
    location_->setText(settings_.valueOr(QLatin1String(kArchiveDatabaseKey), QString()));
    downloads_->setChecked(archiveDownloads(settings_));
    password_->clear();
    state_->clear();
}

// Checks run before any setting changes, so an invalid path or a refused password returns false
// with the stored settings untouched.
bool TArchiveSettingsPage::SBSaveClick() {
    const QString location = location_->text().trimmed();
    try {
        // The parsed result is not kept. Only the exception thrown for a location the archive
        // cannot use matters here.
        parseArchiveLocation(location, TSettings::GetWorkingDirectory());
        // An empty field leaves the stored password as it is, so saving other settings does not
        // require retyping it.
        if (!password_->text().isEmpty()) vault_().writePassword(password_->text());
    } catch (const std::exception& e) {
        msg::error(this, txt::ArchiveSettingsFailed[language_] + u'\n' + QString::fromUtf8(e.what()));
        return false;
    }
    // The field is cleared only once the password was stored, so after a failure the typed text
    // stays for another try.
    password_->clear();
    settings_.SetValue(QLatin1String(kArchiveDatabaseKey), location);
    settings_.SetValue(QLatin1String(kArchiveDownloadsKey),
                       downloads_->isChecked() ? QStringLiteral("1") : QStringLiteral("0"));
    // SetValue has already changed the values in memory at this point, so only writing them to
    // disk can fail here.
    try {
        settings_.ZapiszKonfiguracje();
    } catch (const std::exception& e) {
        msg::error(this, txt::ArchiveSettingsFailed[language_] + u'\n' + QString::fromUtf8(e.what()));
        return false;
    }
    // check_ reports its own failure, so on false the status stays empty. The method still returns
    // true because the settings were saved.
    if (check_()) state_->setText(txt::ArchiveReady[language_].arg(archiveLocation(settings_).displayName()));
    return true;
}

} // namespace fdx
