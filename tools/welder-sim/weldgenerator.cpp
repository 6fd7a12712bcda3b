/*
 * Builds a sequence of stored welds from the settings. WeldGenerator holds one RandomSource, a
 * WorkClock and the current Job. Each call to next() advances the clock and starts a new job when
 * the last one has run out. It then picks a fitting, derives the set values (through a barcode for
 * automatic welds) and runs the electrical course, with any fault, through traceWeld. Finally it
 * fills the row fields from the results. Every choice draws from the same random source in call
 * order, so adding or moving a draw changes every later weld. generateWelds numbers the slots from
 * 1.
 */
#include "weldgenerator.h"

#include "fittingbarcode.h"
#include "gpsfix.h"
#include "randomsource.h"
#include "weldtrace.h"

#include "core/common/cp1250.h"

#include <QString>
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <string>

namespace fdx::sim {
namespace {
namespace chr = std::chrono;

// Held as UTF-8 and converted by cp1250() each time a name is written to a row.
constexpr std::array<const char*, 16> kOperators = {
    "Jan Kowalski",         "Piotr Wiśniewski",   "Łukasz Żółkiewski",        "Grzegorz Brzęczek",
    "Małgorzata Dąbrowska", "Tomasz Nowak",       "Krzysztof Zając",          "Paweł Wójcik",
    "Andrzej Kamiński",     "Michał Lewandowski", "Zbigniew Szymański",       "Jerzy Woźniak",
    "Sławomir Kozłowski",   "Dariusz Jankowski",  "Bartłomiej Wojciechowski", "Kazimierz Mazur"};

struct Place {
    const char* name;
    double latitude;
    double longitude;
};
// Each entry gives both the Location text and the centre that GPS fixes are scattered around.
constexpr std::array<Place, 16> kPlaces = {{
    {"Kraków ul. Długa", 50.0687, 19.9402},
    {"Gdańsk Oliwa", 54.4105, 18.5603},
    {"Łódź Widzew", 51.7577, 19.5233},
    {"Poznań Łęgi Dębińskie", 52.3897, 16.9302},
    {"Wrocław Krzyki", 51.0780, 17.0180},
    {"Bydgoszcz Fordon", 53.1470, 18.1746},
    {"Szczecin Pogodno", 53.4380, 14.5130},
    {"Rzeszów Słocina", 50.0404, 22.0622},
    {"Białystok Bojary", 53.1303, 23.1700},
    {"Zielona Góra Chynów", 51.9356, 15.5062},
    {"Częstochowa Raków", 50.7860, 19.1530},
    {"Gorzów Wlkp. Śląska", 52.7368, 15.2288},
    {"Lublin Czechów", 51.2700, 22.5450},
    {"Katowice Ligota", 50.2290, 18.9640},
    {"Warszawa Wawer", 52.1960, 21.1780},
    {"Olsztyn Jaroty", 53.7400, 20.4800},
}};

// Only the first two characters of a maker reach the fitting trace, through %.2s.
constexpr std::array<const char*, 10> kMakers = {"FRIA", "PLAS", "GFPS", "AGRU", "RADI",
                                                 "INNO", "WAVN", "KRVX", "ELOF", "PLSN"};
// Couplers are the everyday fitting; the rest by how often a site needs them.
constexpr std::array<int, 20> kTypeMix = {95, 95, 95, 95, 95, 95, 95, 98, 98, 97,
                                          97, 92, 92, 92, 93, 93, 94, 94, 96, 96};
// Indices into the standard diameters, weighted towards the common house and street sizes.
constexpr std::array<int, 15> kPipeMix = {0, 1, 2, 3, 4, 5, 5, 6, 7, 8, 8, 9, 11, 13, 16};
// Error codes for failed welds; repeated entries come up more often, as in the mixes above.
constexpr std::array<int, 15> kFaults = {1, 3, 3, 3, 4, 5, 6, 7, 7, 8, 9, 10, 16, 20, 22};
constexpr std::array<int, 12> kHdopTenths = {6, 7, 8, 9, 11, 12, 14, 17, 21, 26, 34, 48};
// Mean daily temperature of each month on Polish sites [C].
constexpr std::array<int, 12> kMonthTemperature = {-2, -1, 3, 9, 14, 17, 19, 19, 14, 9, 4, 0};

std::string cp1250(const char* utf8) {
    return toCp1250(QString::fromUtf8(utf8));
}

// Output longer than 63 characters is cut off by snprintf; the longest pattern here, fittingTrace,
// produces 26 characters.
template <typename... Args> std::string format(const char* pattern, Args... args) {
    char text[64];
    std::snprintf(text, sizeof text, pattern, args...);
    return text;
}

std::string decimal(double value) {
    // 99.94 gives "99.9", while 99.96 gives "100", not "100.0".
    return format(value < 99.95 ? "%.1f" : "%.0f", value);
}

enum class GpsSource { None, Receiver, Manual };

// Settings shared by a run of consecutive welds; weldsLeft counts down how many more belong to it.
struct Job {
    int operatorIndex = 0;
    int placeIndex = 0;
    std::string reference;
    int makerIndex = 0;
    int pipeIndex = 0;
    GpsSource gps = GpsSource::None;
    double supplyVoltage = 230;
    double supplyFrequency = 50;
    double supplySag = 4;
    int weldsLeft = 0;
};

// The welder's working days: welds through the day, none at weekends.
class WorkClock {
  public:
    explicit WorkClock(std::uint64_t seed)
        : day_(chr::sys_days{chr::year{2023} / chr::January / 2} + chr::days{static_cast<int>(seed % 365)}) {}

    // Each weld adds the drawn minutes. Once the time passes 16:30 (990 minutes), it moves to the
    // next weekday, or 2-4 days on in one case out of ten, and restarts between 7:00 and 8:00.
    // advance runs before every weld, so the first weld falls between about 7:12 and 8:10.
    void advance(RandomSource& random) {
        minute_ += random.between(12, 70);
        if (minute_ <= 16 * 60 + 30) return;
        day_ += chr::days{random.percent(10) ? random.between(2, 4) : 1};
        while (chr::weekday{day_} == chr::Saturday || chr::weekday{day_} == chr::Sunday)
            day_ += chr::days{1};
        minute_ = 7 * 60 + random.between(0, 60);
    }

    int month() const { return static_cast<int>(static_cast<unsigned>(chr::year_month_day{day_}.month())); }
    int year() const { return static_cast<int>(chr::year_month_day{day_}.year()); }
    std::string date() const {
        const chr::year_month_day ymd{day_};
        return format("%02u.%02u.%04d", static_cast<unsigned>(ymd.day()), static_cast<unsigned>(ymd.month()),
                      static_cast<int>(ymd.year()));
    }
    std::string time() const { return format("%02d:%02d", minute_ / 60, minute_ % 60); }

    // The receiver's fix time in UTC as ddmmyyhhmmss (Polish summer time is two hours ahead).
    std::string utcFixTime(int second) const {
        // The offset depends only on the month: April to October subtract 2 hours, other months 1.
        // For example, 14:05:30 in July becomes 12:05:30.
        const int offset = month() >= 4 && month() <= 10 ? 2 : 1;
        const chr::sys_seconds local = day_ + chr::minutes{minute_} + chr::seconds{second};
        const chr::sys_seconds utc = local - chr::hours{offset};
        const auto utcDay = chr::floor<chr::days>(utc);
        const chr::year_month_day ymd{utcDay};
        const chr::hh_mm_ss hms{utc - utcDay};
        return format("%02u%02u%02d%02d%02d%02d", static_cast<unsigned>(ymd.day()),
                      static_cast<unsigned>(ymd.month()), static_cast<int>(ymd.year()) % 100,
                      static_cast<int>(hms.hours().count()), static_cast<int>(hms.minutes().count()),
                      static_cast<int>(hms.seconds().count()));
    }

  private:
    chr::sys_days day_;
    int minute_ = 7 * 60;
};

// What the fitting and the operator chose before the weld started.
struct FittingChoice {
    int type = 95;
    int diameter1 = 0;
    int diameter2 = 0;
    // Either 31 × larger index + smaller index, for example indices 5 and 2 give 157, or -1 when
    // the fitting has no pair.
    int pairCode = -1; // reducers and tapping tees name both diameters by table index
    double voltage = 39.5;
    double resistance = 1;
    int fusionSeconds = 90;
    int coolingIndex = 0;
};

class WeldGenerator {
  public:
    explicit WeldGenerator(const GeneratorSettings& settings)
        : settings_(settings), random_(settings.seed), clock_(settings.seed) {}

    StoredWeld next(int slot) {
        clock_.advance(random_);
        // The post-decrement starts at 0, so the first weld starts a job. startJob sets N, and the
        // job then covers the current weld plus N more: N = 4 gives 5 welds.
        if (job_.weldsLeft-- <= 0) startJob();
        StoredWeld weld;
        WeldRow& row = weld.row;
        row.setNumber(RowField::Number, format("%04d", slot));
        row.setText(RowField::Date, clock_.date());
        row.setText(RowField::Time, clock_.time());
        row.setText(RowField::Operator, cp1250(kOperators[static_cast<std::size_t>(job_.operatorIndex)]));
        row.setText(RowField::Location, cp1250(kPlaces[static_cast<std::size_t>(job_.placeIndex)].name));
        row.setText(RowField::Reference, job_.reference);

        const bool automatic = random_.percent(78);
        const bool secondTriac = random_.percent(25);
        row.setText(RowField::Mode,
                    std::string(1, automatic ? (secondTriac ? 'a' : 'A') : (secondTriac ? 'm' : 'M')));
        // 85% of welds use the job's maker; the rest use any maker.
        const std::string maker =
            random_.percent(85) ? kMakers[static_cast<std::size_t>(job_.makerIndex)] : random_.pick(kMakers);
        row.setText(RowField::Maker, maker);

        // The month's mean plus -5..6, so July's 19 gives 14 to 25.
        const int ambient =
            kMonthTemperature[static_cast<std::size_t>(clock_.month() - 1)] + random_.between(-5, 6);
        FittingChoice fitting = chooseFitting();
        std::string barcode;
        // Automatic welds always have a barcode, and manual welds one time in five. fittingCode
        // can round the resistance, so the set values written below come after it. Only automatic
        // welds take the fusion time corrected for the ambient temperature.
        if (automatic || random_.percent(20)) {
            const FittingCode code = fittingCode(fitting);
            barcode = fittingBarcode(code);
            if (automatic) fitting.fusionSeconds = correctedFusionTime(code, ambient);
        }
        row.setNumber(RowField::FittingType, std::to_string(fitting.type));
        row.setNumber(RowField::Diameter1, std::to_string(fitting.diameter1));
        row.setNumber(RowField::Diameter2, std::to_string(fitting.diameter2));
        row.setNumber(RowField::SetVoltage, decimal(fitting.voltage));
        row.setNumber(RowField::SetWeldTime, std::to_string(fitting.fusionSeconds));
        const int cooling = kCoolingMinutes[static_cast<std::size_t>(fitting.coolingIndex)];
        row.setNumber(RowField::SetCoolTime, std::to_string(cooling));
        row.setNumber(RowField::AmbientTemp, std::to_string(ambient));
        row.setText(RowField::Barcode, barcode);

        // 91% of welds end without an error.
        const int error = random_.percent(91) ? 0 : random_.pick(kFaults);
        WeldRun run = plannedRun(fitting);
        // The fault changes the run before tracing, so the samples and measured values show it.
        const std::string resistance = applyFault(error, run);
        const WeldTrace trace = traceWeld(run, random_);
        weld.samples = trace.block();

        row.setNumber(RowField::MeanVoltage, decimal(trace.meanVoltage()));
        row.setNumber(RowField::CurrentMax, decimal(trace.maxCurrent()));
        row.setNumber(RowField::CurrentMin, decimal(trace.minCurrent()));
        row.setNumber(RowField::DoneWeldTime, std::to_string(run.doneSeconds));
        // Failed welds record no cooling; of the others, 88% cool fully and the rest stop early.
        const int cooled = error != 0 ? 0 : random_.percent(88) ? cooling : random_.between(0, cooling - 1);
        row.setNumber(RowField::DoneCoolTime, std::to_string(cooled));
        row.setNumber(RowField::Resistance, resistance);
        row.setNumber(RowField::ErrorCode, format("%02d", error));
        row.setNumber(RowField::Status, format("%05d", statusMask(error)));
        fillSupply(row, trace);
        // Error 16 puts the toroid between 95 and 110. Otherwise, with ambient 19 and 90 s of
        // fusion, it is 19 + 10 + 11 ± 3.
        const int toroid =
            error == 16 ? random_.between(95, 110)
                        : ambient + 10 + std::min(40, fitting.fusionSeconds / 8) + random_.between(-3, 3);
        row.setNumber(RowField::ToroidTemp, std::to_string(toroid));
        row.setNumber(RowField::EventRegister,
                      format("%05d", random_.percent(90) ? 0 : random_.between(1, 300)));
        fillTraceability(row, fitting, maker);
        return weld;
    }

  private:
    void startJob() {
        job_.operatorIndex = random_.between(0, static_cast<int>(kOperators.size()) - 1);
        job_.placeIndex = random_.between(0, static_cast<int>(kPlaces.size()) - 1);
        job_.makerIndex = random_.between(0, static_cast<int>(kMakers.size()) - 1);
        // Must come before reference(), whose last form names the job's pipe diameter.
        job_.pipeIndex = random_.pick(kPipeMix);
        job_.reference = reference();
        const int gps = random_.between(0, 99);
        // Draws 0-44 use a receiver (45%), 45-59 a manual entry (15%), and the rest no GPS.
        job_.gps = gps < 45 ? GpsSource::Receiver : gps < 60 ? GpsSource::Manual : GpsSource::None;
        // Three jobs in ten run on a generator, with wider voltage and frequency ranges and a
        // bigger sag.
        const bool generator = random_.percent(30);
        job_.supplyVoltage = generator ? random_.real(214, 240) : random_.real(226, 236);
        job_.supplyFrequency = generator ? random_.real(49.3, 50.7) : random_.real(49.95, 50.05);
        job_.supplySag = generator ? random_.real(5, 12) : random_.real(1.5, 4);
        job_.weldsLeft = random_.between(4, 40);
    }

    std::string reference() {
        const int year = clock_.year();
        switch (random_.between(0, 4)) {
        case 0:
            return format("ZL/%04d/%02d", random_.between(1, 2999), year % 100);
        case 1:
            // Adds a suffix letter from A to F.
            return format("GAZ-%04d-%c", random_.between(100, 9999), 'A' + random_.between(0, 5));
        case 2:
            return format("ZAM %03d/W/%04d", random_.between(1, 499), year);
        case 3:
            return cp1250("BUD/Ż/") + format("%04d", random_.between(1, 9999));
        default:
            return format("DN%d-%05d", kStandardDiameters[static_cast<std::size_t>(job_.pipeIndex)],
                          random_.between(1, 99999));
        }
    }

    FittingChoice chooseFitting() {
        FittingChoice f;
        f.type = random_.pick(kTypeMix);
        const int pipe = job_.pipeIndex;
        auto diameter = [](int index) { return kStandardDiameters[static_cast<std::size_t>(index)]; };
        switch (f.type) {
        case 92:
        case 94: { // saddles and tapping tees sit on a main of 63 mm or more
            // The main's index is at least 5 and the outlet's is always below it: pipe index 2
            // gives main 5 and outlet 0 to 4.
            const int main = std::max(pipe, 5);
            const int outlet = random_.between(0, std::min(5, main - 1));
            f.diameter1 = diameter(main);
            f.diameter2 = diameter(outlet);
            if (f.type == 94) f.pairCode = 31 * main + outlet;
            break;
        }
        case 93: {
            // The smaller side is 1 or 2 indices below the larger, and never below 0; large 3 with
            // small 1 gives pair code 94.
            const int large = std::max(pipe, 1);
            const int small = std::max(0, large - random_.between(1, 2));
            f.diameter1 = diameter(large);
            f.diameter2 = diameter(small);
            f.pairCode = 31 * large + small;
            break;
        }
        case 97:
            f.diameter1 = diameter(pipe);
            // Only pipes from index 2 up may be reduced, and then in 30% of cases.
            f.diameter2 =
                pipe >= 2 && random_.percent(30) ? diameter(pipe - random_.between(1, 2)) : f.diameter1;
            break;
        default:
            f.diameter1 = diameter(pipe);
            break;
        }
        const double heated = f.type == 92 || f.type == 94 ? 1.8 : 1.0;
        // For d1 = 110 on a saddle: 120 / 155 × 1.8 ≈ 1.39, then scaled by 0.85-1.2 and clamped to
        // 0.5-4.5.
        f.resistance = std::clamp(120.0 / (f.diameter1 + 45) * heated * random_.real(0.85, 1.2), 0.5, 4.5);
        const int voltage = random_.between(0, 99);
        // 75% of fittings use 39.5 V, 15% 40 V and 10% 42 V.
        f.voltage = voltage < 75 ? 39.5 : voltage < 90 ? 40.0 : 42.0;
        // For d1 = 110 without heating, 30 + 209 = 239 rounds down to 235, and 0-15 s are added.
        // Times of 600 s or more are cut to whole minutes, the only form the barcode's time field
        // below can carry.
        const int seconds = static_cast<int>((f.type == 92 || f.type == 94 ? 60 : 30) + f.diameter1 * 1.9);
        f.fusionSeconds = seconds / 5 * 5 + random_.between(0, 3) * 5;
        if (f.fusionSeconds >= 600) f.fusionSeconds = f.fusionSeconds / 60 * 60;
        const int d = f.diameter1;
        // Larger diameters draw higher cooling indices; anything above 250 always uses index 6.
        f.coolingIndex = d <= 40    ? random_.between(0, 1)
                         : d <= 90  ? random_.between(2, 3)
                         : d <= 160 ? random_.between(3, 4)
                         : d <= 250 ? random_.between(4, 5)
                                    : 6;
        return f;
    }

    // The fitting's barcode; its nominal values become the weld's set values.
    FittingCode fittingCode(FittingChoice& f) {
        FittingCode code;
        code.type = f.type;
        code.typeDigits = f.type;
        // Some 95 and 96 fittings carry type digits from another range, 30-59 or 60-89
        // respectively.
        if (f.type == 95 && random_.percent(25)) code.typeDigits = random_.between(30, 59);
        if (f.type == 96 && random_.percent(25)) code.typeDigits = random_.between(60, 89);
        code.controlDigits = random_.between(0, 89);
        code.cycleDigits = random_.between(0, 29);
        code.coolingIndex = f.coolingIndex;
        code.diameterDigits = f.pairCode >= 0 && code.typeDigits >= 90 ? f.pairCode : f.diameter1;
        // A 39.5 V fitting is coded as 99; the other voltages as whole volts.
        code.voltageDigits = f.voltage == 39.5 ? 99 : static_cast<int>(f.voltage);
        const int mode = random_.between(0, 9);
        // Resistances below 1.0 always use hundredths. The rounded value is written back, for
        // example 1.374 becomes 1.37, or 1.4 in tenths, so the weld's set resistance matches the
        // code.
        if (mode < 8 || f.resistance < 1.0) {
            code.modeDigit = mode == 1 ? 8 : 3;
            code.resistanceDigits = static_cast<int>(std::lround(f.resistance * 100));
            f.resistance = code.resistanceDigits / 100.0;
        } else {
            code.modeDigit = 2;
            code.resistanceDigits = static_cast<int>(std::lround(f.resistance * 10));
            f.resistance = code.resistanceDigits / 10.0;
        }
        code.toleranceDigit = random_.between(2, 5);
        // 660 s is coded as "911" (9 and the minutes), and 235 s as "235".
        code.timeDigits =
            f.fusionSeconds >= 600 ? format("9%02d", f.fusionSeconds / 60) : format("%03d", f.fusionSeconds);
        code.correctionDigits =
            random_.percent(50) ? "11" : format("%d%d", random_.between(2, 6), random_.between(2, 6));
        return code;
    }

    WeldRun plannedRun(const FittingChoice& f) {
        WeldRun run;
        run.voltage = f.voltage;
        // The measured cold resistance is 0.96 to 1.06 of the nominal value.
        run.coldResistance = f.resistance * random_.real(0.96, 1.06);
        run.setSeconds = f.fusionSeconds;
        run.doneSeconds = f.fusionSeconds;
        run.supplyVoltage = job_.supplyVoltage;
        run.supplyFrequency = job_.supplyFrequency;
        run.supplySag = job_.supplySag;
        return run;
    }

    int partOf(int seconds) {
        // From a tenth to nine tenths of the set time, never below 1: 235 s gives 23 to 211.
        return random_.between(std::max(1, seconds / 10), std::max(1, seconds * 9 / 10));
    }

    // How each fault shows in the electrical course; the result is the measured resistance.
    std::string applyFault(int error, WeldRun& run) {
        switch (error) {
        case 0:
            break;
        case 1: // open circuit: nothing flows
            run.coldResistance = 0;
            run.doneSeconds = 0;
            // Cases 1 and 9 return fixed text; the other cases format the changed cold resistance
            // at the end.
            return "99.9";
        case 6: // shorted turns in the fitting: the current jumps and the welder stops
            run.coldResistance *= 0.55;
            run.doneSeconds = random_.between(1, std::min(10, run.setSeconds));
            break;
        case 9: // shorted cables: the welder stops at once
            run.coldResistance = 0;
            run.doneSeconds = 0;
            return "0.05";
        case 4:
            run.voltage -= random_.real(3, 6);
            run.doneSeconds = partOf(run.setSeconds);
            break;
        case 5:
            run.voltage += random_.real(1.5, 3);
            run.doneSeconds = partOf(run.setSeconds);
            break;
        case 7:
            run.supplySag = random_.real(50, 80);
            run.doneSeconds = partOf(run.setSeconds);
            break;
        case 10:
            run.supplyVoltage = random_.real(175, 190);
            run.doneSeconds = partOf(run.setSeconds);
            break;
        case 22:
            run.coldResistance *= 1.6;
            run.doneSeconds = partOf(run.setSeconds);
            break;
        default:
            run.doneSeconds = partOf(run.setSeconds);
            break;
        }
        // 1.37 Ω is written as "1.37", and values of 9.995 or more with one decimal, such as
        // "12.3".
        return format(run.coldResistance < 9.995 ? "%.2f" : "%.1f", run.coldResistance);
    }

    int statusMask(int error) {
        // Bit 0 appears at random in 2% of welds; error 5 alone gives "00008".
        int mask = random_.percent(2) ? 1 : 0;
        if (error == 4) mask |= 4;
        if (error == 5) mask |= 8;
        if (error == 20) mask |= random_.percent(50) ? 16 : 8192;
        return mask;
    }

    static void fillSupply(WeldRow& row, const WeldTrace& trace) {
        // Volts are written as whole numbers and frequencies with two decimals, each as minimum,
        // maximum and mean over the series.
        const auto [vMin, vMax] = std::minmax_element(trace.supply.begin(), trace.supply.end());
        const auto [fMin, fMax] = std::minmax_element(trace.frequency.begin(), trace.frequency.end());
        double vSum = 0;
        double fSum = 0;
        for (std::size_t k = 0; k < kSamplesPerSeries; ++k) {
            vSum += trace.supply[k];
            fSum += trace.frequency[k];
        }
        row.setNumber(RowField::SupplyMin, format("%.0f", *vMin));
        row.setNumber(RowField::SupplyMax, format("%.0f", *vMax));
        row.setNumber(RowField::SupplyAvr, format("%.0f", vSum / kSamplesPerSeries));
        row.setNumber(RowField::FreqMin, format("%.2f", *fMin));
        row.setNumber(RowField::FreqMax, format("%.2f", *fMax));
        row.setNumber(RowField::FreqAvr, format("%.2f", fSum / kSamplesPerSeries));
    }

    std::string fittingTrace(const FittingChoice& f, const std::string& maker) {
        // Two maker characters, a year (this one or the last), a week from 1 to 52, the type, a
        // 3-digit diameter, then 6 and 9 random digits: 26 characters in all.
        return format("%.2s%02d%02d%02d%03d%06d%09d", maker.c_str(),
                      clock_.year() % 100 - random_.between(0, 1), random_.between(1, 52), f.type,
                      f.diameter1, random_.between(0, 999999), random_.between(0, 999999999));
    }

    std::string pipeTrace(const FittingChoice& f) {
        // A 10-character prefix, a 3-digit diameter, a 2-digit year and an 11-digit number: 26
        // characters.
        return format("PE100SDR11%03d%02d%011d", f.diameter1, clock_.year() % 100,
                      random_.between(0, 2147483646));
    }

    void fillTraceability(WeldRow& row, const FittingChoice& f, const std::string& maker) {
        // Fitting and pipe traces depend on the setting, while the GPS fields below are written
        // either way.
        if (settings_.traceability) {
            if (random_.percent(70)) row.setText(RowField::Trace1, fittingTrace(f, maker));
            if (random_.percent(50)) row.setText(RowField::Trace2, pipeTrace(f));
        }
        const bool located =
            job_.gps == GpsSource::Manual || (job_.gps == GpsSource::Receiver && random_.percent(90));
        if (!located) {
            if (settings_.traceability && random_.percent(30)) row.setText(RowField::Trace3, pipeTrace(f));
            return;
        }
        const Place& place = kPlaces[static_cast<std::size_t>(job_.placeIndex)];
        GpsFix fix;
        fix.fromReceiver = job_.gps == GpsSource::Receiver;
        fix.latitude = place.latitude + random_.real(-0.0008, 0.0008);
        fix.longitude = place.longitude + random_.real(-0.0012, 0.0012);
        const int minimum = random_.between(3, 5);
        const int precision = random_.between(0, 2);
        // Gives 3 to 21: a minimum of 4 with precision 1 gives 12. Values up to 14 can also gain
        // 64, but only when 32 was not added.
        fix.settings = minimum + 8 * precision;
        if (random_.percent(30))
            fix.settings += 32;
        else if (fix.settings <= 14 && random_.percent(25))
            fix.settings += 64;
        if (fix.fromReceiver) {
            fix.satellites = random_.percent(8) ? random_.between(2, 3) : random_.between(5, 9);
            fix.hdopTenths = random_.pick(kHdopTenths);
            // Even status flags without bit 5: a good fix with its time.
            fix.waitSeconds = random_.between(2, 95) & ~0x21;
            if (fix.waitSeconds == 0) fix.waitSeconds = 2;
            row.setText(RowField::Trace4, clock_.utcFixTime(random_.between(0, 59)));
        } else {
            // Typed in after the receiver gave up: status "no signal", no fix time.
            fix.waitSeconds = 0x0FF;
            row.setText(RowField::Trace4, "????????????");
        }
        // Trace3 holds the packed fix, replacing any pipe trace.
        row.setText(RowField::Trace3, packedGpsText(fix));
    }

    GeneratorSettings settings_;
    RandomSource random_;
    WorkClock clock_;
    Job job_;
};
} // namespace

std::vector<StoredWeld> generateWelds(int count, const GeneratorSettings& settings) {
    WeldGenerator generator(settings);
    std::vector<StoredWeld> welds;
    // A zero or negative count reserves nothing and returns an empty vector; slot numbers past
    // 9999 are written with five digits.
    welds.reserve(static_cast<std::size_t>(std::max(count, 0)));
    for (int slot = 1; slot <= count; ++slot)
        welds.push_back(generator.next(slot));
    return welds;
}

} // namespace fdx::sim
