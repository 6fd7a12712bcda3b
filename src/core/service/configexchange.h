#pragma once
#include "core/download/configword.h"
#include "core/link/welderjobs.h"
#include "core/service/configlists.h"
#include "core/service/servicechannel.h"
#include "core/service/servicejob.h"

#include <QDate>
#include <QString>
#include <QTime>
#include <array>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace fdx {

struct ServiceResult {
    ServiceOutcome outcome = ServiceOutcome::Done;
    // NotResponding and Refused: the list and the entry (from 0) concerned; entry -1 names the
    // whole list (a list read that got no line).
    std::optional<ConfigList> list;
    int entry = -1;
    TextFault fault = TextFault::TooLong; // Refused
    bool writing = false;                 // the command wrote to the welder (else it read)
    std::string detail;                   // PortLost: the port's error text
    bool done() const { return outcome == ServiceOutcome::Done; }
};

// "Zgrzewarka nie odpowiada!" / "Welder is not responding!", followed, when the result names an
// entry, by the entry not confirmed (and that the later ones were not sent) or not read.
QString notRespondingText(const ServiceResult& result, int language);

// What entering the "Dane właściciela i konfiguracja zgrzewarki" tab shows.
struct ConfigurationPage {
    bool configurationAvailable = false; // the group "Konfiguracja Zgrzewarki" is enabled
    bool traceability = false;           // CBCzytajTraceability ticked (bit 1)
    bool ownerWelcome = false;           // RadioButton1 (bit 4), else RadioButton2
    std::vector<QString> owner;          // the two owner lines, as far as read
    std::vector<QString> inventory;      // the inventory number, when read
};

// The welder's date and time for "Ustaw datę", as the six edits hold them.
struct WelderClock {
    int day = 1;
    int month = 1;
    int year = 2000;
    int hour = 0;
    int minute = 0;
    int second = 0;
};
// The fourteen digit values of the "U" frame, day tens first; std::out_of_range when a field
// has more digits than its place (day, month, hour, minute, second 0..99, year 0..9999).
std::array<std::uint8_t, 14> clockDigits(const WelderClock& clock);
// The clock fields as "Aktualizuj zegar" writes them into the six edits: year with four digits,
// month and day with a leading zero below 10, hour, minute and second without.
struct ClockFields {
    QString day, month, year, hour, minute, second;
};
ClockFields clockFields(const QDate& date, const QTime& time);

// The commands of the two configuration tabs and the welder's language and clock. Each command
// is one welder job: with another job running it returns Busy and sends nothing. Every answer is
// examined: a list write stops at the first entry the welder does not confirm and names it; the
// tab's owner and inventory reads stop at the first request left unanswered.
class ConfigurationExchange {
  public:
    // The list reads let the windows paint through the channel's pumpEvents.
    ConfigurationExchange(ServiceChannel& channel, WelderJobs& jobs);

    // Writes every entry of the list (the texts in entry order, as many as the list has): first
    // the texts are checked (Refused names the first the welder cannot take), then each entry
    // goes out in its own frame with the short reply wait; the owner lines go as "VLW" (no
    // reply; 600 ms pause) and "VMW" written byte by byte.
    ServiceResult writeList(ConfigList list, std::span<const QString> texts);
    // Reads the list into entries (resized to the list's count): the 20-character fields of the
    // operator, location and reference lists as the welder sent them, trailing spaces included;
    // the owner lines and the inventory number as the whole reply to VLR, VMR, VNR. Entries not
    // read stay as they were.
    ServiceResult readList(ConfigList list, std::vector<QString>& entries);

    // Entering the tab: the configuration word (TZVZR; the word keeps its old value and is marked
    // unread when the welder gives none), then the owner lines and the inventory number.
    ServiceResult readConfigurationPage(ConfigurationWord& word, ConfigurationPage& page);
    // "Odczytuj kody Traceability": bit 1 set (on) or cleared, bits 0 to 15 sent with "VZW". The
    // word takes the new bit only when the welder confirms it.
    ServiceResult setTraceability(ConfigurationWord& word, bool on);
    // The welcome screen: bit 4 set (owner details) or cleared, bits 0 to 7 sent with "VZW". The
    // word takes the new bit only when the welder confirms it.
    ServiceResult setWelcomeScreen(ConfigurationWord& word, bool ownerDetails);
    // "V5" 0x05 with the language index 0 to 3; no reply is awaited. False when busy.
    // ECommError passes to the caller.
    bool setWelderLanguage(int index);
    // "U" with the date and time digits after all pending input is discarded; the single-line
    // reply wait; the first four characters of the answer, when digits, are logged as a number.
    // ECommError and std::out_of_range (see clockDigits) pass to the caller.
    ServiceResult setWelderClock(const WelderClock& clock);

  private:
    // Runs one command as a welder job; the monitor starts again when it ends. A port error
    // becomes PortLost unless it is to reach the caller.
    template <typename Command> ServiceResult asJob(Command&& command, bool portErrorPasses = false);
    ServiceResult writeEntries(ConfigList list, std::span<const QString> texts);
    ServiceResult writeOwner(std::span<const QString> texts);
    ServiceResult readEntries(ConfigList list, std::vector<QString>& entries);
    ServiceResult readWholeReplies(ConfigList list, std::vector<QString>& entries);
    ServiceResult writeConfigurationWord(ConfigurationWord& word, long long value, bool highByte);

    ServiceChannel& channel_;
    WelderJobs& jobs_;
};

} // namespace fdx
