#pragma once
#include "core/link/commport.h"
#include "core/service/nmeasentence.h"
#include "core/service/serviceterminal.h"

#include <QDateTime>
#include <QString>
#include <array>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace fdx {

// The sentence sets by tag, as their radio buttons choose them.
enum GpsSentenceSet : int {
    kGpsColdStart = 0,
    kGpsTimeAndDate = 1,
    kGpsMediumSignal = 2,
    kGpsGoodSignal = 3,
    kGpsDateOnly = 4
};
inline constexpr int kGpsSetCount = 5;

inline constexpr const char* kParamUtcTime = "param_utc_time";
inline constexpr const char* kParamLat = "param_lat";
inline constexpr const char* kParamNs = "param_ns";
inline constexpr const char* kParamLon = "param_lon";
inline constexpr const char* kParamEw = "param_ew";

// The simulator's parameter fields (in Warsaw by default), each with the changed mark its edit
// sets, and the map the placeholders are filled from: rebuilt from the fields when it is empty or
// when a field changed since the last build.
class GpsParameters {
  public:
    GpsParameters();
    // The field's new text; the field is marked changed. An unknown name adds a field.
    void set(const std::string& name, const QString& text);
    QString value(const std::string& name) const;
    void markChanged(const std::string& name);
    const GpsParameterMap& map();

  private:
    struct Field {
        std::string name;
        QString text;
        bool changed = false;
    };
    Field* find(const std::string& name);
    std::vector<Field> fields_;
    GpsParameterMap map_;
};

// The set as designed: one sentence a line, the last one its "$COMMENT" line.
QString designedGpsSet(int tag);
// "hhmmss" of the time.
QString utcTimeField(const QTime& time);

// The GPS simulator: a serial port of its own (not the welder link's) at 9600 baud, to which one
// burst of the chosen sentence set goes each second while it runs, the time and position filled
// in from the parameter fields. Its lines go to the service panel's terminal. The owner's timer
// calls tick() every second while running() is true.
class TGPSSim {
  public:
    static constexpr int kBaudRate = 9600;

    struct Tick {
        // "Aktualizuj" wrote this time into param_utc_time.
        std::optional<QString> utcTime;
        // A whole burst went out.
        bool sent = false;
        // A write failed ("Port COM write fail!"); the next tick tries again.
        bool writeFailed = false;
    };

    explicit TGPSSim(TerminalLog& terminal);

    // "GPS port open": the simulator runs from now on, whether the port opens or not (each tick
    // of a closed port says "Port closed!"). A bare device name (ttyUSB0) means one in /dev.
    void open(const std::string& portName);
    // "GPS port close": the simulator stops and its port closes.
    void close();
    bool running() const { return running_; }
    bool isOpen() const { return port_.GetConnected(); }

    GpsParameters& parameters() { return parameters_; }
    // "Aktualizuj": each tick writes the current UTC time into param_utc_time.
    void setUtcUpdate(bool on) { utcUpdate_ = on; }
    bool utcUpdate() const { return utcUpdate_; }
    // A set's text, one sentence a line (the user may edit it).
    void setSentences(int tag, const QString& text);
    const QString& sentences(int tag) const;
    // The chosen set, or none (no burst then).
    void choose(std::optional<int> tag) { chosen_ = tag; }
    std::optional<int> chosen() const { return chosen_; }
    // "Auto Clear Screen": clearScreen runs before each burst.
    void setAutoClear(bool on) { autoClear_ = on; }
    void setClearScreen(std::function<void()> clearScreen) { clearScreen_ = std::move(clearScreen); }
    // The clock "Aktualizuj" reads (tests set their own).
    void setClock(std::function<QDateTime()> clock) { clock_ = std::move(clock); }

    // One second of the simulator.
    Tick tick();
    // The lines of the chosen set as they go out now (without CR LF).
    std::vector<std::string> burst();

  private:
    TerminalLog& terminal_;
    TCommPort port_;
    GpsParameters parameters_;
    std::array<QString, kGpsSetCount> sets_;
    std::optional<int> chosen_;
    bool running_ = false;
    bool utcUpdate_ = false;
    bool autoClear_ = false;
    std::function<void()> clearScreen_;
    std::function<QDateTime()> clock_;
};

} // namespace fdx
