#pragma once
#include "core/service/servicecommand.h"

#include <QString>
#include <optional>
#include <span>
#include <string_view>

namespace fdx {

// The welder model names of the model list, in the order the welder knows them by: the position
// goes with the name.
inline constexpr std::string_view kWelderModels[] = {"n/d",
                                                     "QV 90 STD",
                                                     "QV 160 STD",
                                                     "QV 250 MAX",
                                                     "QV 400 MAX",
                                                     "QV 401 SE 800",
                                                     "QV 401 SE 1200",
                                                     "QV 401 SE 2000",
                                                     "QV 401 SE 3000",
                                                     "ORVELTA 800S",
                                                     "ORVELTA 1200S",
                                                     "ORVELTA 2000S",
                                                     "ORVELTA 3000S",
                                                     "QV90MAX",
                                                     "QV160MAX",
                                                     "QV315MAX",
                                                     ""};
inline constexpr int kWelderModelCount = static_cast<int>(std::size(kWelderModels));
// The position of a model name in the list (exact text), or nothing.
std::optional<int> welderModelIndex(std::string_view name);

// The longest serial number the welder takes.
inline constexpr int kSerialNumberLimit = 15;
// The longest calibration period, in months.
inline constexpr int kCalibrationPeriodLimit = 99;

// A date of the service dates, as its three edits hold it; 00.00.0000 is "none".
struct ServiceDate {
    int day = 0;
    int month = 0;
    int year = 0;
};
// Its eight digit values: day tens and units, month tens and units, the year's four digits;
// std::out_of_range when a field has more digits than its place.
std::array<std::uint8_t, 8> dateDigits(const ServiceDate& date);

// What makes a welder this welder: its model name, serial number, edition, service dates and
// counters, and the questions of its identity. Each command is one welder job.
class IdentityExchange {
  public:
    explicit IdentityExchange(ServiceCommandRunner& runner) : runner_(runner) {}

    CommandResult presenceCheck();  // "A"
    CommandResult typeCheck();      // "B"
    CommandResult identification(); // "4"
    // "F": the first four characters of the answer, when digits, are logged as the number.
    CommandResult weldCount();
    // "N": the model name of the list position (0 to 16) from position 3, the position at 25.
    // std::out_of_range for another position. A lost port is PortLost.
    CommandResult setModel(int index);
    // "VH": the serial number (at most 15 characters of 0x20..0x7D) from position 4. A lost
    // port is PortLost. std::invalid_argument for a text the welder cannot take.
    CommandResult setSerialNumber(const QString& serial);
    CommandResult setEdition(bool max);                        // "VXP" for MAX, "VXE" for STD
    CommandResult zeroCounters();                              // "VJ"
    CommandResult setCalibrationDate(const ServiceDate& date); // "VI"
    CommandResult setSaleDates(const ServiceDate& sale, const ServiceDate& firstWeld); // "VK"
    // "V5" 0x06 with the period in months (1 to 99); no answer is awaited.
    CommandResult setCalibrationPeriod(int months);
    // A service barcode as if scanned: the text, CR LF, then a line within 600 ms of quiet.
    CommandResult sendBarcode(const QString& code);

  private:
    ServiceCommandRunner& runner_;
};

// Why the welder cannot take this serial number, as a message for the user, or nothing.
std::optional<QString> serialNumberFault(const QString& serial, int language);

} // namespace fdx
