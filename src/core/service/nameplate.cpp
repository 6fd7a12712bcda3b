/*
 * Holds the state of the nameplate window: six list boxes grouped by tag into three model families
 * and the year, a serial number typed from keypad keys, and six preview labels derived from them.
 * choose() checks an item against items(), clears the boxes of other tags, and rebuilds the type
 * and the power, input and output labels from the rating table. Choosing the year changes nothing
 * else. The keypad works only once a family is chosen, and that family decides which keys it
 * accepts and how long the serial may grow. complete() holds only when no label still contains the
 * unset text.
 */
#include "core/service/nameplate.h"

#include <stdexcept>

namespace fdx {
namespace {
// One row per power rating. setPowerLabels() looks the row up by its power text and shows both
// currents with "A AC" appended.
struct Rating {
    const char* power;
    const char* outputCurrent;
    const char* inputCurrent;
};
constexpr Rating kRatings[] = {{"400", "1-6", "3"},    {"800", "1-40", "5"},   {"1200", "1-60", "10"},
                               {"1800", "1-60", "16"}, {"2000", "1-60", "16"}, {"2300", "1-60", "16"},
                               {"3000", "1-60", "18"}};
// Each first-family model with its power. Every power here has a row in kRatings, so a listed
// model always gets full power labels. items() lists the models in this order.
constexpr std::pair<const char*, const char*> kStandardModels[] = {
    {"QV90STD", "1200"},  {"QV160STD", "2000"}, {"QV90MAX", "1200"}, {"QV160MAX", "1800"},
    {"QV250MAX", "2000"}, {"QV315MAX", "2300"}, {"QV400MAX", "3000"}};

// Matches the exact power text by a linear search. It gives nullptr for a power without a row,
// which leaves the power labels unset.
const Rating* rating(const QString& power) {
    for (const Rating& r : kRatings)
        if (power == QLatin1String(r.power)) return &r;
    return nullptr;
}

QString unset() {
    return QString::fromLatin1(NameplateModel::kUnset);
}
} // namespace

QStringList NameplateModel::items(Box box) {
    QStringList list;
    switch (box) {
    case Box::StandardModel:
        for (const auto& [model, power] : kStandardModels)
            list << QString::fromLatin1(model);
        return list;
    case Box::Qv401Prefix:
        return {QStringLiteral("/"), QStringLiteral("E"), QStringLiteral("SE")};
    case Box::Qv401Power:
        return {QStringLiteral("400"), QStringLiteral("800"), QStringLiteral("1200"), QStringLiteral("2000"),
                QStringLiteral("3000")};
    case Box::OrveltaPower:
        return {QStringLiteral("800"), QStringLiteral("1200"), QStringLiteral("2000"),
                QStringLiteral("3000")};
    case Box::OrveltaSuffix:
        return {QStringLiteral("E"), QStringLiteral("S")};
    // The range is inclusive: kFirstYear to kLastYear gives 54 entries, with "1998" first.
    case Box::Year:
        for (int year = kFirstYear; year <= kLastYear; ++year)
            list << QString::number(year);
        return list;
    }
    // Reached only for a Box value outside the enum. The list is then empty, so choose() rejects
    // every item for it.
    return list;
}

QStringList NameplateModel::keys() {
    return {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"),  QStringLiteral("4"),
            QStringLiteral("5"), QStringLiteral("6"), QStringLiteral("7"),  QStringLiteral("8"),
            QStringLiteral("9"), QStringLiteral("0"), QStringLiteral("00"), QStringLiteral("/"),
            QStringLiteral("A"), QStringLiteral("U"), QStringLiteral("EA"), QStringLiteral("EU")};
}

// Any key not named here counts as a digit, an unknown caption included, and is enabled whenever
// the keypad is.
NameplateModel::KeyGroup NameplateModel::keyGroup(const QString& key) {
    if (key == QLatin1String("A")) return KeyGroup::Qv401Only;
    if (key == QLatin1String("U") || key == QLatin1String("EA") || key == QLatin1String("EU"))
        return KeyGroup::OrveltaOnly;
    if (key == QLatin1String("/")) return KeyGroup::Qv401AndOrvelta;
    return KeyGroup::Digits;
}

std::optional<QString> NameplateModel::standardPower(const QString& model) {
    for (const auto& [name, power] : kStandardModels)
        if (model == QLatin1String(name)) return QString::fromLatin1(power);
    return std::nullopt;
}

// Boxes with equal tags belong to one family and keep each other's choices in choose(). Year
// leaves the switch and gets 103.
int NameplateModel::tag(Box box) {
    switch (box) {
    case Box::StandardModel:
        return 100;
    case Box::Qv401Prefix:
    case Box::Qv401Power:
        return 101;
    case Box::OrveltaPower:
    case Box::OrveltaSuffix:
        return 102;
    case Box::Year:
        break;
    }
    return 103;
}

// Labels become the unset text rather than empty, so labelUnset() and complete() treat them as
// missing.
void NameplateModel::reset() {
    family_ = Family::None;
    for (auto& choice : chosen_)
        choice.reset();
    serial_.clear();
    type_ = year_ = inputCurrent_ = power_ = outputCurrent_ = unset();
    yearValue_.reset();
}

QString NameplateModel::boxText(Box box) const {
    return chosen_[static_cast<int>(box)].value_or(unset());
}

void NameplateModel::choose(Box box, const QString& item) {
    // The check runs before any state changes, so a rejected item leaves the model as it was.
    if (!items(box).contains(item)) throw std::invalid_argument("no such item: " + item.toStdString());
    chosen_[static_cast<int>(box)] = item;
    // The year stands apart from the model: it sets only the year label and the value behind the
    // CE-mark checks.
    if (box == Box::Year) {
        year_ = item;
        yearValue_ = item.toInt();
        return;
    }
    // A model choice empties the other families' lists and the year: the year comes after it.
    for (int k = 0; k < 6; ++k)
        if (tag(static_cast<Box>(k)) != tag(box)) chosen_[k].reset();
    year_ = unset();
    yearValue_.reset();
    serial_.clear();
    switch (box) {
    case Box::StandardModel:
        family_ = Family::Standard;
        type_ = item;
        // The model's power drives the three rating labels: "QV160MAX" gives "1800W", "16A AC" and
        // "1-60A AC".
        setPowerLabels(standardPower(item).value_or(unset()));
        return;
    case Box::Qv401Prefix:
    case Box::Qv401Power:
        family_ = Family::Qv401;
        // Built from both boxes of the family, so with only the prefix "E" chosen the type is
        // "QV401 E XXXXXXX". That still counts as unset until the power is chosen.
        type_ = QStringLiteral("QV401 ") + boxText(Box::Qv401Prefix) + ' ' + boxText(Box::Qv401Power);
        // Only a power choice updates the power labels; a prefix choice leaves them as they were.
        if (box == Box::Qv401Power) setPowerLabels(item);
        return;
    case Box::OrveltaPower:
    case Box::OrveltaSuffix:
        family_ = Family::Orvelta;
        type_ = QStringLiteral("ORVELTA ") + boxText(Box::OrveltaPower) + ' ' + boxText(Box::OrveltaSuffix);
        if (box == Box::OrveltaPower) setPowerLabels(item);
        return;
    case Box::Year:
        return;
    }
}

// For "1200" the labels become "1200W", input "10A AC" and output "1-60A AC". A power without a
// row sets all three to the unset text.
void NameplateModel::setPowerLabels(const QString& power) {
    const Rating* r = rating(power);
    power_ = r ? power + QStringLiteral("W") : unset();
    inputCurrent_ = r ? QString::fromLatin1(r->inputCurrent) + QStringLiteral("A AC") : unset();
    outputCurrent_ = r ? QString::fromLatin1(r->outputCurrent) + QStringLiteral("A AC") : unset();
}

bool NameplateModel::keyEnabled(const QString& key) const {
    // Every key is off until a family is chosen. "/" is on for the QV 401 and ORVELTA families but
    // not for the first.
    if (!serialEnabled()) return false;
    switch (keyGroup(key)) {
    case KeyGroup::Digits:
        return true;
    case KeyGroup::Qv401Only:
        return family_ == Family::Qv401;
    case KeyGroup::OrveltaOnly:
        return family_ == Family::Orvelta;
    case KeyGroup::Qv401AndOrvelta:
        break;
    }
    return family_ == Family::Qv401 || family_ == Family::Orvelta;
}

void NameplateModel::pressKey(const QString& key) {
    // A key's whole caption must fit. With the first family's limit of 6 and serial "12345", "00"
    // would make 7, so it is ignored rather than cut.
    if (!keyEnabled(key) || serial_.size() + key.size() > serialLimit()) return;
    serial_ += key;
}

void NameplateModel::clearSerial() {
    serial_.clear();
}

bool NameplateModel::complete() const {
    // The serial is checked through serialLabel(), so an empty serial makes the plate incomplete.
    for (const QString& label : {type(), serialLabel(), year(), inputCurrent(), power(), outputCurrent()})
        if (labelUnset(label)) return false;
    return true;
}

} // namespace fdx
