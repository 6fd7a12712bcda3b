#pragma once
#include "core/service/servicecommand.h"

#include <QString>
#include <array>
#include <optional>
#include <string>

namespace fdx {

// The relay commands, each switched on or off.
enum class Relay {
    Triac,      // "Z" 0x01 / 0x00
    Power,      // "V6" 0x0F
    PidDisplay, // "V6Z"
};

// The switches of the measuring stage, each on or off (short reply wait).
enum class MeasureSwitch {
    ResistanceRelay,   // "V6" 0x05
    OhmsGain,          // "V6" 0x08
    TransmitMcp3425,   // "V6" 0x0A (1 start, 0 stop)
    UnlockMcp3425,     // "V6" 0x0B (1 "Odblokuj", 0 "Blokuj")
    EncryptionOff,     // "V6" 0x11 (1 for "Encryption OFF")
    GpsReceiver,       // "V6" 0x12
    VoltageRamp,       // "V6" 0x14
    DoubleTriacBoard,  // "V6" 0x1D
    ResistanceControl, // "V0" (position 4: 0)
};

// The twin-triac board's triac choice ("V6" 0x18).
enum class TriacChoice { Automatic = 0, Triac1 = 1, Triac2 = 2, Report = 255 };

// The PID regulator's settings: the six two-digit texts (whole and hundredths of P, I and D), the
// scaling divisor and the angle step.
struct PidSettings {
    std::array<QString, 6> digits; // EPc, EPd, EIc, EId, EDc, EDd
    int divisor = 5000;
    int angleStep = 15;
};

// The remote weld start: voltage in whole volts and tenths, welding and cooling time in s.
struct RemoteStart {
    int volts = 40;
    int tenths = 0;
    int weldSeconds = 400;
    int coolSeconds = 0;
};

// The commands of the diagnostics and calibration pages. Each is one welder job; values outside
// their ranges throw std::out_of_range before anything is sent.
class DiagnosticsExchange {
  public:
    explicit DiagnosticsExchange(ServiceCommandRunner& runner) : runner_(runner) {}

    // "I": all pending input discarded, the line within 600 ms of quiet (red line on silence);
    // the line is logged.
    CommandResult readChannels();
    // "P": the eight channel switches (255 on, 0 off), the multi-line read.
    CommandResult writeChannelSwitches(const std::array<bool, 8>& on);
    // "Q": the first eight bytes of the answer are the switches (0xFF on); nothing when silent or
    // the answer is shorter.
    std::optional<std::array<bool, 8>> readChannelSwitches(CommandResult* result = nullptr);

    // "X": the firing value; purge first unless the track bar sends it as it moves.
    CommandResult setFiring(unsigned value, bool purge = true);
    // "x": the drive per mille; "S" at position 5 unless the console output is on.
    CommandResult setPerMille(unsigned value, bool consoleOutput);
    // "V6" 0x16: the pulse generator value.
    CommandResult setGenerator(unsigned value);

    CommandResult setRelay(Relay relay, bool on);
    CommandResult setSwitch(MeasureSwitch which, bool on);
    CommandResult setMcpGain(int index);         // "V6" 0x06, 0 to 3 (x1, x2, x4, x8)
    CommandResult startResistanceCalibration();  // "V6" 0x07
    CommandResult setAveragedScans(int scans);   // "V6" 0x09, 1 to 10
    CommandResult setMuxDelay(int microseconds); // "V5" 0x04, 0 to 255; no answer awaited
    // "V6" 0x0D: the DAC value.
    CommandResult setDac(unsigned value);
    // "V6" 0x0E: routing 1 ("DAC1 na OPAMP1 IN+") or 2 (both OPAMP2 routings), on or off.
    CommandResult setDacRouting(int routing, bool on);
    // "V6" 0x17: the sampling time's or the prescaler's index; the other stays 0xFF.
    CommandResult setAdcSamplingTime(int index);
    CommandResult setAdcPrescaler(int index);
    CommandResult readConfigurationData(); // "V6" 0x04
    // "V4": a feature of the "Zaawansowane" page on or off.
    CommandResult setFeature(int code, bool on);
    // "V57": weld registration on (0) or off (1).
    CommandResult setWeldRegistration(bool on);
    // "V5": 1 "Rozpocznij kalibrację", 2 "Uruchom podgląd rejestrów".
    CommandResult startRegisterPreview(int mode);
    // "V5" 0x03: no answer is awaited.
    CommandResult startWeld(const RemoteStart& start);
    // "V9W": the PID settings; the ARM form adds the angle step's high byte at position 20.
    CommandResult writePid(const PidSettings& pid, bool arm);
    // "V9R": the answer parsed into pid (the fields it has); ARM asks with "r" at position 4.
    CommandResult readPid(PidSettings& pid, bool arm);
    // "V8": the lines until 600 ms of quiet.
    CommandResult readPrescalers();
    // "V2": four frames ("U", "I", "Z", "F") for the weld number 0 to 9999.
    CommandResult readMeasurementData(int weld);
    // The twin-triac board.
    CommandResult chooseTriac(TriacChoice choice);          // "V6" 0x18
    CommandResult switchTriacRelay(int triac);              // "V6" 0x19, 1 or 2
    CommandResult setAlwaysOvervoltage(int triac, bool on); // "V6" 0x1A
    CommandResult resetDoubleTriacBoard();                  // "V6" 0x1B
    CommandResult resetWelder();                            // "V6" 0x1C

  private:
    ServiceCommandRunner& runner_;
};

// The PID answer parsed into pid: on ARM the two characters after "Kp=", "Ki=", "Kd=" and the
// two three places further, the four after "PID_Sensivity=" and the three after
// "CURR_TRIAC_ANGLE_STEP="; on AVR two characters each from the reply's characters 6, 8, 10,
// 12, 14 and 16 (counted from 1), five from 18 and two from 23. A field that is not there or
// not a number leaves its value. Returns whether every field was found.
bool parsePidReply(const std::string& reply, bool arm, PidSettings& pid);

} // namespace fdx
