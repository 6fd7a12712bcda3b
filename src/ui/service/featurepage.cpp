/*
 * Builds two columns of buttons, each sending one diagnostics command through the page's run. The
 * first column has an ON and OFF pair for each feature code in kFeatures, and those buttons send
 * setFeature with their code and state. The second column covers weld registration, four measure
 * switches and the configuration data read. Its switch buttons send setSwitch. Switching weld
 * registration off first asks for confirmation.
 */
#include "ui/service/featurepage.h"

#include "core/service/servicecontroltexts.h"
#include "ui/common/messageboxes.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

namespace fdx {
namespace {
// Pairs a feature code with its caption in both languages, which is passed to label.
struct Feature {
    int code;
    ScreenText caption;
};
// The welder's feature codes and their captions (the welder's own texts).
constexpr Feature kFeatures[] = {
    {0, {"Kontrola napięcia zgrzewania", "Welding voltage check"}},
    {1, {"Czytaj Traceability", "Read traceability"}},
    {4, {"Wyswietlaj właściciela zgrzewarki", "Show the welder's owner"}},
    {5, {"Kontrola przerwy w obwodzie zgrzewania", "Welding circuit break check"}},
    {6, {"Test czy kształtka podłączona", "Fitting connected test"}},
    {7, {"Blokuj zgrzewanie gdy termik zadziałał", "Block welding when the thermal switch tripped"}},
    {8, {"Blokuj zgrzewanie powyżej 160mm", "Block welding above 160 mm"}},
    {9, {"Obsługa Pendrive", "Flash drive support"}},
    {11, {"Sygnalizacja dźwiękowa", "Sound signals"}},
    {12, {"Kompensacja rezystancji przewodów", "Lead resistance compensation"}},
    {13, {"Kontrola stanu termika", "Thermal switch check"}},
    {14, {"Kontrola zwarcia przewodów grzewczych", "Heating lead short-circuit check"}},
    {15, {"Kompensaca offsetu MCP3425", "MCP3425 offset compensation"}},
};
} // namespace

TFeaturePage::TFeaturePage(ServiceCommandRunner& runner, QWidget* parent) : TServicePage(runner, parent) {
    setObjectName(QStringLiteral("FeaturePage"));
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(buildFeatures());
    layout->addWidget(buildSwitches());
    layout->addStretch();
    applyLanguage(0);
}

QWidget* TFeaturePage::buildFeatures() {
    QGroupBox* box = group(txt::FeaturesGroup);
    auto* grid = new QGridLayout(box);
    int row = 0;
    for (const Feature& feature : kFeatures) {
        grid->addWidget(label(feature.caption), row, 0);
        for (const bool on : {true, false}) {
            // Object names join the code and the state: code 12 gives BFeature12On and
            // BFeature12Off.
            const QByteArray name = QStringLiteral("BFeature%1%2")
                                        .arg(feature.code)
                                        .arg(QLatin1String(on ? "On" : "Off"))
                                        .toLatin1();
            QPushButton* b = button(
                name.constData(), on ? txt::ButtonOn : txt::ButtonOff,
                [this, code = feature.code, on] { run([&] { return diagnostics().setFeature(code, on); }); });
            // ON goes in column 1 and OFF in column 2 of the feature's row.
            grid->addWidget(b, row, on ? 1 : 2);
        }
        ++row;
    }
    return box;
}

QWidget* TFeaturePage::buildSwitches() {
    auto* box = new QWidget(this);
    auto* grid = new QGridLayout(box);
    grid->setContentsMargins(0, 0, 0, 0);
    // Makes the handler for one switch and state; each row below uses it with true for its first
    // button and false for its second.
    const auto onOff = [this](MeasureSwitch which, bool on) {
        return [this, which, on] { run([&] { return diagnostics().setSwitch(which, on); }); };
    };
    int row = 0;
    grid->addWidget(label(txt::WeldRegistration), row, 0);
    grid->addWidget(button("BRegistrationOn", txt::ButtonOn,
                           [this] { run([this] { return diagnostics().setWeldRegistration(true); }); }),
                    row, 1);
    // OFF goes through weldRegistrationOff, which asks first, while ON is sent at once.
    grid->addWidget(button("BRegistrationOff", txt::ButtonOff, [this] { weldRegistrationOff(); }), row++, 2);
    // In the encryption row the switch is EncryptionOff, so the first button, named BEncryptionOff
    // with the EncryptionOff caption, sends that switch with true, and the second sends it with
    // false.
    const struct {
        const ScreenText* caption;
        MeasureSwitch which;
        const char* onName;
        const char* offName;
        const ScreenText* onText;
        const ScreenText* offText;
    } switches[] = {
        {&txt::ResistanceControl, MeasureSwitch::ResistanceControl, "BResistanceControlOn",
         "BResistanceControlOff", &txt::ButtonOn, &txt::ButtonOff},
        {&txt::Encryption, MeasureSwitch::EncryptionOff, "BEncryptionOff", "BEncryptionOn",
         &txt::EncryptionOff, &txt::EncryptionOn},
        {&txt::GpsReceiver, MeasureSwitch::GpsReceiver, "BGpsOn", "BGpsOff", &txt::ButtonOn, &txt::ButtonOff},
        {&txt::VoltageRamp, MeasureSwitch::VoltageRamp, "BRampOn", "BRampOff", &txt::ButtonOn,
         &txt::ButtonOff},
    };
    for (const auto& s : switches) {
        grid->addWidget(label(*s.caption), row, 0);
        grid->addWidget(button(s.onName, *s.onText, onOff(s.which, true)), row, 1);
        grid->addWidget(button(s.offName, *s.offText, onOff(s.which, false)), row++, 2);
    }
    grid->addWidget(button("BConfigurationData", txt::ConfigurationData,
                           [this] { run([this] { return diagnostics().readConfigurationData(); }); }),
                    row, 0, 1, 3);
    // The stretch sits below the configuration button's row, which keeps all the rows at the top.
    grid->setRowStretch(row + 1, 1);
    return box;
}

void TFeaturePage::weldRegistrationOff() {
    const QString question = QString::fromUtf8(txt::kWeldRegistrationQuestion);
    // No is the default, and any answer but Yes leaves weld registration unchanged.
    if (msg::ask(this, question, QMessageBox::Yes | QMessageBox::No, QMessageBox::No,
                 QMessageBox::Information, QString()) != QMessageBox::Yes)
        return;
    run([this] { return diagnostics().setWeldRegistration(false); });
}

} // namespace fdx
