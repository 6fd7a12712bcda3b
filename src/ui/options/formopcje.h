#pragma once
#include "ui/common/languageaware.h"

#include <QDialog>
#include <functional>
#include <memory>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QStackedWidget;
class QTextEdit;
class QToolButton;
class QTreeWidget;

namespace fdx {

class PasswordVault;
class TSettings;

// The options: the welding protocol's look (contractor data and logo, subtitle, fonts, shown
// parts, orientation), the web-service login and the update switch. Every control writes its
// key into a working copy of the settings at once; only Save puts the copy into the program's
// settings and the file, Cancel drops it.
class TFormOpcje final : public QDialog, public LanguageAware {
    Q_OBJECT
  public:
    TFormOpcje(TSettings& settings, PasswordVault& vault, QWidget* parent = nullptr);
    ~TFormOpcje() override;
    void applyLanguage(int language) override;

    // Builds the protocol from the working copy (the protocol's preview serves it); without one
    // the preview buttons stay disabled.
    void setPreviewCommand(std::function<void(const TSettings& working)> preview);

    // The working copy while the dialog is open.
    const TSettings* working() const { return working_.get(); }

    void FormShow();
    void SBSaveClick();
    void SBSaveCloseClick();
    void SBCancelClick();
    void WybierzLogoClick();
    void ImageAktualizacjaClick();
    void BEnterPassordClick();
    // The Weldnet picture: log in with the stored login and password and show the web page.
    void ImageWeldhubClick();

  Q_SIGNALS:
    void weldnetLoginRequested();

  protected:
    void showEvent(QShowEvent* event) override;
    // A click on the update switch's picture toggles it.
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    QWidget* buildContractorPage();
    QWidget* buildProtocolPage();
    QWidget* buildWeldnetPage();
    QWidget* buildUpdatesPage();
    void writeBool(const QString& key, bool value);
    // The stored integer of key, or fallback; the key is written with the value used.
    int storedInt(const QString& key, int fallback);
    bool storedBool(const QString& key, bool fallback) const;
    void fontSizeChanged(QComboBox* combo, QTextEdit* editor, const QString& key);
    void writeEditors();
    void applySwitch();
    void showLogo(const QString& fileName);

    TSettings& settings_;
    PasswordVault& vault_;
    std::unique_ptr<TSettings> working_;
    std::function<void(const TSettings&)> preview_;
    int language_ = 0;
    int updateTag_ = 0;

    QTreeWidget* Tree;
    QStackedWidget* PageControl;
    QPushButton* SBSaveClose;
    QPushButton* SBSave;
    QPushButton* SBCancel;
    QLabel* LContractor;
    QTextEdit* EdytorDaneFirmy;
    QLabel* LCompanyFont;
    QComboBox* CompanyFontSize;
    QLabel* Logo;
    QPushButton* SBChooseLogoPicture;
    QCheckBox* StretchLogo;
    QPushButton* SBPreview;
    QLabel* LOrientation;
    QRadioButton* RadioButtonPionowa;
    QRadioButton* RadioButtonPozioma;
    QLabel* LSubtitle;
    QTextEdit* EditorSubtitle;
    QLabel* LSubtitleFont;
    QComboBox* SubtitleFontSize;
    QCheckBox* CheckBoxShowSubtitle;
    QCheckBox* CheckBoxShowLineNumbering;
    QCheckBox* CheckBoxReportSummary;
    QLabel* LWeldsFont;
    QComboBox* WeldsTableFontSize;
    QPushButton* SBPreview2;
    QLabel* LLogin;
    QLineEdit* EditLogin;
    QLabel* LPassword;
    QLineEdit* EditPassword;
    QPushButton* BEnterPassord;
    QCheckBox* CheckShowChars;
    QLabel* LPasswordKept;
    QPushButton* OpenRegistrationPage;
    QLabel* LRegistrationInfo;
    QPushButton* ButtonResetPassword;
    QToolButton* ImageWeldhub;
    QLabel* LPasswordResetInfo;
    QLabel* ImageAktualizacja;
    QLabel* LabelAktualizacja;
    QLabel* LUpdateInfo;
};

} // namespace fdx
