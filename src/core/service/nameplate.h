#pragma once
#include <QString>
#include <QStringList>
#include <optional>

namespace fdx {

// The nameplate window's choices and the six preview labels they give. Three model families:
// the first (tag 100) a model of its own ("QV90STD" ...), the second "QV 401" (tag 101) a prefix
// and a power, the third "ORVELTA" (tag 102) a power and a suffix; then the year of production
// (tag 103) and the serial number typed on the window's keypad.
class NameplateModel {
  public:
    // What an unset label or an empty list shows.
    static constexpr const char* kUnset = "XXXXXXX";
    static constexpr int kFirstYear = 1998;
    static constexpr int kLastYear = 2051;
    // The CE mark is printed from this year of production on.
    static constexpr int kCeMarkFrom = 2004;

    enum class Family { None, Standard, Qv401, Orvelta };
    // The window's lists by their tag.
    enum class Box { StandardModel, Qv401Prefix, Qv401Power, OrveltaPower, OrveltaSuffix, Year };
    // Keypad keys by their tag: 1 "A", 2 "U", "EA", "EU", 3 "/"; the digits have none.
    enum class KeyGroup { Digits, Qv401Only, OrveltaOnly, Qv401AndOrvelta };

    static QStringList items(Box box);
    static QStringList keys(); // "1" ... "9", "0", "00", "/", "A", "U", "EA", "EU"
    static KeyGroup keyGroup(const QString& key);
    // The power of a first-family model, or nothing.
    static std::optional<QString> standardPower(const QString& model);

    NameplateModel() { reset(); }
    // As the window is shown: every label unset, every list empty, the keypad off.
    void reset();
    // A choice in a list; an item the list does not have throws std::invalid_argument.
    void choose(Box box, const QString& item);
    // A keypad key: its caption is added when the serial number then stays within its limit.
    void pressKey(const QString& key);
    void clearSerial();

    // What a list shows (kUnset when nothing is chosen).
    QString boxText(Box box) const;
    Family family() const { return family_; }
    bool serialEnabled() const { return family_ != Family::None; }
    int serialLimit() const { return family_ == Family::Standard ? 6 : 14; }
    bool keyEnabled(const QString& key) const;
    const QString& serial() const { return serial_; }

    // The six preview labels.
    QString type() const { return type_; }
    QString serialLabel() const { return serial_.isEmpty() ? QString::fromLatin1(kUnset) : serial_; }
    QString year() const { return year_; }
    QString inputCurrent() const { return inputCurrent_; }
    QString power() const { return power_; }
    QString outputCurrent() const { return outputCurrent_; }
    // Whether a label is still unset (shown red); the plate prints only when none is.
    static bool labelUnset(const QString& label) { return label.contains(QLatin1String(kUnset)); }
    bool complete() const;
    // The year is before the CE mark (its panel shows; the plate prints without the mark).
    bool beforeCeMark() const { return yearValue_ && *yearValue_ < kCeMarkFrom; }
    bool ceMark() const { return yearValue_ && *yearValue_ >= kCeMarkFrom; }

  private:
    void setPowerLabels(const QString& power);
    static int tag(Box box);

    Family family_ = Family::None;
    std::optional<QString> chosen_[6];
    QString serial_;
    QString type_, year_, inputCurrent_, power_, outputCurrent_;
    std::optional<int> yearValue_;
};

} // namespace fdx
