/*
 * A service page for the ADC channels. Each channel row shows a raw reading, a gauge, a multiplier
 * edit, the voltage, and the running minimum, maximum and difference of the raw values and the
 * volts. readChannels sends the read command and parses the reply with the rows' ticks and
 * multipliers; show then updates only the channels that got a value and computes derived values
 * with the DAC reading from dacReading_. clockTick repeats the read while the Auto box is checked
 * and the previous read succeeded. Other buttons tick or untick channels, program or read the
 * device's channel switches, sampling time and prescaler, and set multipliers from a meter reading
 * or the ARM quantum.
 */
#include "ui/service/adcpage.h"

#include "core/app/eventlog.h"
#include "core/service/servicepagetexts.h"
#include "ui/common/messageboxes.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

namespace fdx {
namespace {
// The caption of each channel row, in row order starting at channel 1.
constexpr const char* kCaptions[] = {"UU", "UI", "UR", "Tout", "Tin", "In3", "In2", "In1"};
// The captions armPrescaler puts on the same rows; applyLanguage does not restore the first set.
constexpr const char* kArmCaptions[] = {"Ugrz", "Igrz", "Zas", "Rez", "Tot", "Twew", "TMCU", "Ref"};
// The gauges' upper bound; shown values are clamped into 0 to this.
constexpr int kGaugeMaximum = 99999;

QString threeDecimals(double value) {
    return QLocale().toString(value, 'f', 3);
}
} // namespace

TAdcPage::TAdcPage(ServiceCommandRunner& runner, QWidget* parent) : QWidget(parent), diagnostics_(runner) {
    setObjectName(QStringLiteral("AdcPage"));
    auto* grid = new QGridLayout;
    // Row 0 has twelve headings: six channel columns and six statistics columns. Their texts come
    // from applyLanguage.
    for (int column = 0; column < 12; ++column) {
        auto* heading = new QLabel(this);
        headings_.push_back(heading);
        grid->addWidget(heading, 0, column);
    }
    // Channel k takes grid row k, below the headings.
    for (int k = 1; k <= kChannelCount; ++k) {
        Channel c{};
        const auto label = [&](const QString& name) {
            auto* l = new QLabel(this);
            l->setObjectName(name);
            l->setMinimumWidth(52);
            return l;
        };
        c.caption = label(QStringLiteral("Label%1").arg(8 + k));
        c.caption->setText(QString::fromLatin1(kCaptions[k - 1]));
        c.on = new QCheckBox(QStringLiteral("ON"), this);
        c.on->setObjectName(QStringLiteral("CB%1").arg(k));
        // Every channel starts ticked.
        c.on->setChecked(true);
        c.raw = label(QStringLiteral("L%1").arg(k));
        c.gauge = new QProgressBar(this);
        c.gauge->setObjectName(QStringLiteral("CG%1").arg(k));
        c.gauge->setRange(0, kGaugeMaximum);
        c.gauge->setValue(0);
        c.gauge->setFormat(QStringLiteral("%v"));
        c.gauge->setMinimumWidth(140);
        c.multiplier =
            new QLineEdit(QString::fromLatin1(kDefaultMultipliers[static_cast<std::size_t>(k - 1)]), this);
        c.multiplier->setObjectName(QStringLiteral("M%1").arg(k));
        c.multiplier->setFixedWidth(100);
        c.volts = label(QStringLiteral("V%1").arg(k));
        const char* stats[] = {"LI", "LM", "LD", "LIV", "LMV", "LDV"};
        // The statistics columns hold the raw minimum, maximum and difference, then the same three
        // for volts, in the order showStatistics fills them.
        for (int s = 0; s < 6; ++s)
            c.statistics[static_cast<std::size_t>(s)] =
                label(QStringLiteral("%1%2").arg(QString::fromLatin1(stats[s])).arg(k));
        QWidget* row[] = {c.caption, c.on, c.raw, c.gauge, c.multiplier, c.volts};
        for (int column = 0; column < 6; ++column)
            grid->addWidget(row[column], k, column);
        for (int s = 0; s < 6; ++s)
            grid->addWidget(c.statistics[static_cast<std::size_t>(s)], k, 6 + s);
        channels_.push_back(std::move(c));
        // The statistics labels start from the empty statistics instead of being left blank.
        showStatistics(channels_.back());
    }
    grid->setColumnStretch(3, 1);

    auto* buttons = new QHBoxLayout;
    // Each button is stored with its ScreenText so applyLanguage can caption it; the handler may
    // be a member function or a lambda.
    const auto button = [&](const char* name, const ScreenText& text, auto handler) {
        auto* b = new QPushButton(this);
        b->setObjectName(QString::fromLatin1(name));
        connect(b, &QPushButton::clicked, this, handler);
        captioned_.emplace_back(b, &text);
        buttons->addWidget(b);
        return b;
    };
    button("BReadAdc", txt::AdcRead, &TAdcPage::readChannels);
    CBAuto1 = new QCheckBox(this);
    CBAuto1->setObjectName(QStringLiteral("CBAuto1"));
    buttons->addWidget(CBAuto1);
    button("BAllOn", txt::AdcAllOn, [this] {
        for (Channel& c : channels_)
            c.on->setChecked(true);
    });
    button("BAllOff", txt::AdcAllOff, [this] {
        for (Channel& c : channels_)
            c.on->setChecked(false);
    });
    // Both clear buttons reset the raw and the voltage statistics alike.
    button("BClearStatistics", txt::AdcClearRaw, &TAdcPage::clearStatistics);
    // This button uses the same handler as the previous one, so it also clears both sets of
    // statistics.
    button("BClearVoltStatistics", txt::AdcClearVolts, &TAdcPage::clearStatistics);
    button("BProgramAdc", txt::AdcProgram, &TAdcPage::programSwitches);
    button("BReadAdcSettings", txt::AdcReadSettings, &TAdcPage::readSwitches);
    buttons->addStretch();

    auto* arm = new QHBoxLayout;
    LQuantum = new QLabel(this);
    EKwantARM = new QLineEdit(QString::fromLatin1(kDefaultArmQuantum), this);
    EKwantARM->setObjectName(QStringLiteral("EKwantARM"));
    EKwantARM->setFixedWidth(110);
    arm->addWidget(LQuantum);
    arm->addWidget(EKwantARM);
    auto* prescaler = new QPushButton(this);
    prescaler->setObjectName(QStringLiteral("BArmPrescaler"));
    connect(prescaler, &QPushButton::clicked, this, &TAdcPage::armPrescaler);
    captioned_.emplace_back(prescaler, &txt::AdcPrescaler);
    arm->addWidget(prescaler);
    LSampling = new QLabel(this);
    CB_ADCSamplingTime = new QComboBox(this);
    CB_ADCSamplingTime->setObjectName(QStringLiteral("CB_ADCSamplingTime"));
    for (const char* item : kAdcSamplingTimes)
        CB_ADCSamplingTime->addItem(QString::fromLatin1(item));
    // No item is selected at first. activated fires only on a user's choice, even of the current
    // item, so filling the list sends nothing.
    CB_ADCSamplingTime->setCurrentIndex(-1);
    LPrescaler = new QLabel(this);
    CB_ADCPrescaler = new QComboBox(this);
    CB_ADCPrescaler->setObjectName(QStringLiteral("CB_ADCPrescaler"));
    // Fills the prescaler list with its named entries.
    setArm(false);
    connect(CB_ADCSamplingTime, &QComboBox::activated, this,
            [this](int index) { runCommand([&] { return diagnostics_.setAdcSamplingTime(index); }); });
    connect(CB_ADCPrescaler, &QComboBox::activated, this,
            [this](int index) { runCommand([&] { return diagnostics_.setAdcPrescaler(index); }); });
    arm->addSpacing(24);
    arm->addWidget(LSampling);
    arm->addWidget(CB_ADCSamplingTime);
    arm->addWidget(LPrescaler);
    arm->addWidget(CB_ADCPrescaler);
    arm->addStretch();

    // The meter buttons: a multiplier from what a meter shows on the channel's input.
    auto* meters = new QHBoxLayout;
    LMeter = new QLabel(this);
    meters->addWidget(LMeter);
    for (const MeterButton& meter : kMeterButtons) {
        auto* edit = new QLineEdit(this);
        edit->setObjectName(QString::fromLatin1(meter.meterEdit));
        edit->setFixedWidth(90);
        auto* b = new QPushButton(QStringLiteral("M%1").arg(meter.channel), this);
        b->setObjectName(QStringLiteral("BMeterM%1").arg(meter.channel));
        b->setToolTip(
            QStringLiteral("M%1 = %2 / L%1").arg(meter.channel).arg(QString::fromLatin1(meter.meterEdit)));
        connect(b, &QPushButton::clicked, this, [this, meter, edit] {
            Channel& c = channels_.at(static_cast<std::size_t>(meter.channel - 1));
            // meterMultiplier works from the meter edit and the channel's raw label; the result is
            // written with the meter's decimals and no group separators.
            const double multiplier = meterMultiplier(edit->text(), c.raw->text());
            QLocale locale;
            locale.setNumberOptions(QLocale::OmitGroupSeparator);
            c.multiplier->setText(locale.toString(multiplier, 'f', meter.decimals));
        });
        meters->addSpacing(12);
        meters->addWidget(new QLabel(QString::fromLatin1(meter.meterEdit), this));
        meters->addWidget(edit);
        meters->addWidget(b);
    }
    meters->addStretch();

    // The values derived from the read and the DAC.
    auto* derived = new QHBoxLayout;
    // Four values, each after a caption; derivedCaptions_ keeps the order that applyLanguage's
    // split texts follow.
    for (QLabel** value : {&Label80, &LTemp, &LTempOut, &Label114}) {
        auto* caption = new QLabel(this);
        derivedCaptions_.push_back(caption);
        *value = new QLabel(QStringLiteral("-"), this);
        (*value)->setMinimumWidth(70);
        derived->addWidget(caption);
        derived->addWidget(*value);
        derived->addSpacing(16);
    }
    Label80->setObjectName(QStringLiteral("Label80"));
    LTemp->setObjectName(QStringLiteral("LTemp"));
    LTempOut->setObjectName(QStringLiteral("LTempOut"));
    Label114->setObjectName(QStringLiteral("Label114"));
    derived->addStretch();

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(buttons);
    layout->addLayout(grid);
    layout->addLayout(derived);
    layout->addLayout(meters);
    layout->addLayout(arm);
    layout->addStretch();
    // Language 0 captions the page until another language is applied.
    applyLanguage(0);
}

void TAdcPage::applyLanguage(int language) {
    language_ = language;
    // value() gives an empty string past the end, so a text with fewer '|' parts leaves the
    // remaining headings blank.
    const QStringList headings = txt::AdcHeadings[language].split(QLatin1Char('|'));
    for (std::size_t k = 0; k < headings_.size(); ++k)
        headings_[k]->setText(headings.value(static_cast<qsizetype>(k)));
    CBAuto1->setText(txt::AdcAuto[language]);
    LQuantum->setText(txt::AdcQuantum[language]);
    LSampling->setText(txt::AdcSamplingTime[language]);
    LMeter->setText(txt::AdcMeter[language]);
    LPrescaler->setText(txt::AdcPrescalerList[language]);
    for (const auto& [button, text] : captioned_)
        button->setText((*text)[language]);
    const QStringList derived = txt::AdcDerived[language].split(QLatin1Char('|'));
    for (std::size_t k = 0; k < derivedCaptions_.size(); ++k)
        derivedCaptions_[k]->setText(derived.value(static_cast<qsizetype>(k)));
}

QString TAdcPage::armQuantum() const {
    return EKwantARM->text();
}

void TAdcPage::showDerived(const std::array<std::optional<ChannelValue>, kChannelCount>& values) {
    // Without a DAC source, a default DacReading goes into the derivation.
    const DacReading dac = dacReading_ ? dacReading_() : DacReading{};
    const DerivedValues derived = deriveValues(values, dac.position, dac.volts, dac.chosenChannel);
    const auto show = [](QLabel* label, std::optional<double> value, int decimals) {
        label->setText(value ? QLocale().toString(*value, 'f', decimals) : QStringLiteral("???"));
    };
    show(Label80, derived.channel2PerStep, 3);
    show(LTemp, derived.temperatureIn, 1);
    show(LTempOut, derived.temperatureOut, 1);
    show(Label114, derived.chosenPerStep, 3);
}

void TAdcPage::setArm(bool arm) {
    // The list is rebuilt with the same number of entries: numbers 1 to n for ARM, names
    // otherwise. It is left with no selection.
    CB_ADCPrescaler->clear();
    for (int k = 0; k < static_cast<int>(kAdcPrescalers.size()); ++k)
        CB_ADCPrescaler->addItem(arm ? QString::number(k + 1)
                                     : QString::fromLatin1(kAdcPrescalers[static_cast<std::size_t>(k)]));
    CB_ADCPrescaler->setCurrentIndex(-1);
}

void TAdcPage::runCommand(const std::function<CommandResult()>& command) {
    try {
        command();
    } catch (const std::exception& e) {
        EventLog::line(std::string(e.what()));
        msg::error(this, QString::fromUtf8(e.what()));
    }
}

void TAdcPage::readChannels() {
    // Auto reading stays off unless this read is answered and parsed, so a read that throws or
    // gets no answer stops clockTick.
    autoRead_ = false;
    CommandResult result;
    try {
        result = diagnostics_.readChannels();
    } catch (const std::exception& e) {
        EventLog::line(std::string(e.what()));
        msg::error(this, QString::fromUtf8(e.what()));
        return;
    }
    // No answer: the red terminal line; the automatic read stops until the next good one.
    if (!result.done()) return;
    std::array<bool, kChannelCount> ticked{};
    std::array<std::optional<double>, kChannelCount> multipliers;
    for (std::size_t k = 0; k < kChannelCount; ++k) {
        ticked[k] = channels_[k].on->isChecked();
        // Ticks and multipliers are read from the rows at the moment of each read, so edits take
        // effect on the next read.
        multipliers[k] = parseDecimal(channels_[k].multiplier->text());
    }
    show(parseChannelLine(result.reply, ticked, multipliers));
    autoRead_ = true;
}

void TAdcPage::clockTick() {
    if (CBAuto1->isChecked() && autoRead_) readChannels();
}

void TAdcPage::show(const std::array<std::optional<ChannelValue>, kChannelCount>& values) {
    for (std::size_t k = 0; k < kChannelCount; ++k) {
        // A channel without a value keeps its last display and statistics.
        if (!values[k]) continue;
        Channel& c = channels_[k];
        const ChannelValue& value = *values[k];
        c.raw->setText(QString::fromLatin1(value.raw));
        // The gauge moves only when the value has a gauge reading.
        if (value.gauge) c.gauge->setValue(std::clamp(*value.gauge, 0, kGaugeMaximum));
        // "ERR" is shown when the value has no voltage.
        c.volts->setText(value.volts ? threeDecimals(*value.volts) : QStringLiteral("ERR"));
        c.values.add(value);
        showStatistics(c);
    }
    // The derived values are computed on each shown read, even when some channels are missing.
    showDerived(values);
}

void TAdcPage::showStatistics(Channel& c) {
    const ChannelStatistics::Range& raw = c.values.raw();
    c.statistics[0]->setText(QString::number(raw.min));
    c.statistics[1]->setText(QString::number(raw.max));
    c.statistics[2]->setText(QString::number(raw.difference()));
    const auto volts = c.values.volts();
    // "?" is shown until a voltage has been added to the statistics.
    c.statistics[3]->setText(volts ? threeDecimals(volts->min) : QStringLiteral("?"));
    c.statistics[4]->setText(volts ? threeDecimals(volts->max) : QStringLiteral("?"));
    c.statistics[5]->setText(volts ? threeDecimals(volts->difference()) : QStringLiteral("?"));
}

void TAdcPage::clearStatistics() {
    for (Channel& c : channels_) {
        c.values.clear();
        showStatistics(c);
    }
}

void TAdcPage::programSwitches() {
    std::array<bool, kChannelCount> on{};
    for (std::size_t k = 0; k < kChannelCount; ++k)
        on[k] = channels_[k].on->isChecked();
    // on is captured by reference; runCommand calls the lambda before returning, so the array is
    // still alive.
    runCommand([&] { return diagnostics_.writeChannelSwitches(on); });
}

void TAdcPage::readSwitches() {
    runCommand([&] {
        CommandResult result;
        // The ticks change only when the switches were read; the command's result comes back
        // through the pointer.
        if (const auto on = diagnostics_.readChannelSwitches(&result))
            for (std::size_t k = 0; k < kChannelCount; ++k)
                channels_[k].on->setChecked((*on)[k]);
        return result;
    });
}

void TAdcPage::armPrescaler() {
    for (std::size_t k = 0; k < kChannelCount; ++k) {
        channels_[k].caption->setText(QString::fromLatin1(kArmCaptions[k]));
        // Every channel's multiplier becomes the quantum's text, whether or not that text is a
        // number.
        channels_[k].multiplier->setText(EKwantARM->text());
    }
}

} // namespace fdx
