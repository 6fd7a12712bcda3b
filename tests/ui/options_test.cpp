/*
 * Tests the options dialog TFormOpcje against a real settings file. SetUp writes a small ini into
 * a temporary folder, points the event log and HOME there, reads the ini into TSettings, wraps it
 * in a SettingsPasswordVault and builds the dialog in English. The dialog edits working(), a copy,
 * and only Save and Save-and-close write through. stored() rereads the file to show what reached
 * disk.
 */
#include "core/app/eventlog.h"
#include "core/app/passwordvault.h"
#include "core/app/settings.h"
#include "support/modalanswerer.h"
#include "ui/options/formopcje.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTextEdit>
#include <QTreeWidget>
#include <gtest/gtest.h>

using namespace fdx;

namespace {
constexpr const char* kSecret = "Tajne Hasło 1";

class OptionsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        EventLog::setFolder(dir.path());
        // The working folder (where the logo is copied) under this test's own home.
        home_ = qgetenv("HOME");
        qputenv("HOME", dir.path().toUtf8());
        QFile file(ini());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(
            "[Settings]\r\nLanguage=1\r\nLogoFilename=/nowhere/logo.png\r\nWeldnetLogin=jan@example.com\r\n");
        file.close();
        settings = std::make_unique<TSettings>(ini());
        // Returns true only when the file was read; the tests need its Language, logo and login.
        ASSERT_TRUE(settings->OdczytajKonfiguracje());
        vault = std::make_unique<SettingsPasswordVault>(*settings);
        dialog = std::make_unique<TFormOpcje>(*settings, *vault);
        dialog->applyLanguage(1);
    }
    void TearDown() override {
        // The dialog goes before HOME and the log folder are restored.
        dialog.reset();
        qputenv("HOME", home_);
        EventLog::setFolder({});
    }
    void show() {
        dialog->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog.get()));
    }
    QByteArray iniBytes() const {
        QFile file(ini());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    QString ini() const { return dir.filePath("FusiondeskX.INI"); }
    template <typename T> T* child(const char* name) {
        return dialog->findChild<T*>(QString::fromLatin1(name));
    }
    QString stored(const char* key) const {
        TSettings fresh(ini());
        fresh.OdczytajKonfiguracje();
        return fresh.valueOr(QString::fromLatin1(key), QStringLiteral("<none>"));
    }

    QTemporaryDir dir;
    QByteArray home_;
    std::unique_ptr<TSettings> settings;
    std::unique_ptr<SettingsPasswordVault> vault;
    std::unique_ptr<TFormOpcje> dialog;
};
} // namespace

TEST_F(OptionsTest, CancelLeavesTheSettingsAsTheyWereButTheCopiedLogoStays) {
    const QByteArray before = iniBytes();
    QImage picture(40, 20, QImage::Format_RGB32);
    picture.fill(Qt::red);
    const QString logo = dir.filePath("firm.png");
    ASSERT_TRUE(picture.save(logo));
    show();
    child<QComboBox>("CompanyFontSize")->setCurrentText("13");
    child<QCheckBox>("CheckBoxShowSubtitle")->click();
    child<QRadioButton>("RadioButtonPozioma")->click();
    child<QLineEdit>("EditLogin")->setText("other");
    // Toggles the update switch in the working copy only; Cancel below must drop it with the rest.
    dialog->ImageAktualizacjaClick();
    {
        test::ModalAnswerer answers(QMessageBox::Ok);
        // files is the answer given to the file dialog. No message texts means the logo was taken
        // without an error box.
        answers.files = QStringList{logo};
        dialog->WybierzLogoClick();
        EXPECT_TRUE(answers.texts.isEmpty()) << answers.texts.join('|').toStdString();
    }
    // The chosen picture is copied into the working folder at once, and the working copy points at
    // the copy. The horizontal radio button stores "True" for landscape.
    const QString copy = TSettings::GetWorkingDirectory() + "firm.png";
    ASSERT_EQ(dialog->working()->valueOr("LogoFilename", {}), copy);
    EXPECT_EQ(dialog->working()->valueOr("ReportPageLandscape", {}), "True");
    EXPECT_EQ(dialog->working()->valueOr("CompanyNameFontSize", {}), "13");

    // Cancel leaves the file byte for byte and the dialog's settings object unchanged. The copied
    // picture is not removed.
    child<QPushButton>("SBCancel")->click();
    EXPECT_EQ(iniBytes(), before);
    EXPECT_EQ(settings->valueOr("LogoFilename", {}), "/nowhere/logo.png");
    EXPECT_EQ(settings->valueOr("WeldnetLogin", {}), "jan@example.com");
    EXPECT_TRUE(QFile::exists(copy)) << "the copied picture stays in the working folder";
}

TEST_F(OptionsTest, TheUpdateSwitchIsSavedAsItsLabelSays) {
    show();
    auto* label = child<QLabel>("LabelAktualizacja");
    // The ini has no Autoupdate key, so the switch starts disabled.
    EXPECT_EQ(label->text(), "Automatic update disabled");
    // A click on the picture toggles it.
    QTest::mouseClick(child<QLabel>("ImageAktualizacja"), Qt::LeftButton);
    EXPECT_EQ(label->text(), "Automatic update enabled");
    dialog->ImageAktualizacjaClick();
    EXPECT_EQ(label->text(), "Automatic update disabled");
    child<QPushButton>("SBSave")->click();
    // The switch is stored as lower-case "false" and "true", unlike the "True" and "False" of the
    // page orientation.
    EXPECT_EQ(stored("Autoupdate"), "false");
    dialog->ImageAktualizacjaClick();
    child<QPushButton>("SBSaveClose")->click();
    EXPECT_EQ(stored("Autoupdate"), "true");
    EXPECT_FALSE(dialog->isVisible());
    // The Polish label reads "enabled" because the last save stored true.
    dialog->applyLanguage(0);
    show();
    EXPECT_EQ(child<QLabel>("LabelAktualizacja")->text(),
              QString::fromUtf8("Automatyczna aktualizacja włączona"));
}

TEST_F(OptionsTest, ThePasswordIsKeptEncipheredShownMaskedAndNeverInTheClear) {
    show();
    auto* password = child<QLineEdit>("EditPassword");
    EXPECT_FALSE(password->isEnabled());
    dialog->BEnterPassordClick();
    EXPECT_TRUE(password->isEnabled());
    password->setText(QString::fromUtf8(kSecret));
    child<QPushButton>("SBSaveClose")->click();

    const QByteArray ini = iniBytes();
    EXPECT_FALSE(ini.contains("Tajne")) << ini.toStdString();
    // Only 136 enciphered characters are stored. The clear text appears neither in the ini nor in
    // the event log, and the file loses group and other read permissions.
    EXPECT_EQ(stored("WeldnetPassword").size(), 136);
    EXPECT_EQ(QFile(this->ini()).permissions() & (QFileDevice::ReadGroup | QFileDevice::ReadOther), 0)
        << "a settings file holding a password is its owner's alone";
    QFile log(EventLog::path());
    // The log may not exist yet; if it does, it must open so that it can be searched.
    ASSERT_TRUE(!log.exists() || log.open(QIODevice::ReadOnly));
    EXPECT_FALSE(log.readAll().contains("Tajne"));

    // Shown again: masked, disabled, the stored password.
    show();
    // The stored password is deciphered back for display, but stays masked and read-only until
    // Enter password is pressed.
    EXPECT_EQ(password->text(), QString::fromUtf8(kSecret));
    EXPECT_EQ(password->echoMode(), QLineEdit::Password);
    EXPECT_FALSE(password->isEnabled());
    EXPECT_FALSE(child<QCheckBox>("CheckShowChars")->isEnabled());
    // "Enter password" empties it; saving the empty field stores an empty password.
    dialog->BEnterPassordClick();
    EXPECT_TRUE(password->text().isEmpty());
    child<QPushButton>("SBSave")->click();
    EXPECT_EQ(stored("WeldnetPassword"), "");
}

TEST_F(OptionsTest, StoredLooksFillTheControlsAndJunkFallsBack) {
    // Values set before show() fill the controls. Junk "CompanyNameFontSize" falls back to 11 and
    // writes 11 into the working copy. "maybe" keeps the checked default. The <br/> tags show as
    // line breaks, the trailing one giving no empty line.
    settings->SetValue("WeldsEditorFontSize", "12");
    settings->SetValue("CompanyNameFontSize", "junk");
    settings->SetValue("ShowLineNumbering", "False");
    settings->SetValue("ShowReportSummary", "maybe");
    settings->SetValue("ReportPageLandscape", "True");
    settings->SetValue("CompanyData", "Firma Sp. z o.o.<br/>ul. Długa 1<br/>");
    show();
    EXPECT_EQ(child<QComboBox>("WeldsTableFontSize")->currentText(), "12");
    EXPECT_EQ(child<QComboBox>("CompanyFontSize")->currentText(), "11");
    EXPECT_EQ(dialog->working()->valueOr("CompanyNameFontSize", {}), "11");
    EXPECT_FALSE(child<QCheckBox>("CheckBoxShowLineNumbering")->isChecked());
    EXPECT_TRUE(child<QCheckBox>("CheckBoxReportSummary")->isChecked())
        << "an unreadable value keeps the default";
    EXPECT_TRUE(child<QRadioButton>("RadioButtonPozioma")->isChecked());
    EXPECT_EQ(child<QTextEdit>("EdytorDaneFirmy")->toPlainText(),
              QString::fromUtf8("Firma Sp. z o.o.\nul. Długa 1"));

    // A weld table font size that is not a number puts 9 back.
    child<QComboBox>("WeldsTableFontSize")->setCurrentText("x");
    // A font size that is not a number puts 9 back, both in the box and in the working copy.
    EXPECT_EQ(child<QComboBox>("WeldsTableFontSize")->currentText(), "9");
    EXPECT_EQ(dialog->working()->valueOr("WeldsEditorFontSize", {}), "9");
    child<QRadioButton>("RadioButtonPionowa")->click();
    child<QPushButton>("SBSave")->click();
    // The vertical radio button stores "False". The company text is saved back with its <br/> tags
    // as it was read.
    EXPECT_EQ(stored("ReportPageLandscape"), "False");
    EXPECT_EQ(stored("CompanyData"), QString::fromUtf8("Firma Sp. z o.o.<br/>ul. Długa 1<br/>"));
}
