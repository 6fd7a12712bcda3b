/*
 * Builds the service frames from a command's text template and payload helpers, and runs a command
 * as a welder job. run() builds the frame once and passes it to exchange() inside runSeveral().
 * exchange() sends the frame through the ServiceChannel with the command's drain and transmit
 * choices and awaits the reply its wait names. The helpers throw on values or positions that do
 * not fit, so a bad payload fails before anything is sent.
 */
#include "core/service/servicecommand.h"

#include <algorithm>
#include <stdexcept>

namespace fdx {

LinkFrame serviceFrame(const ServiceCommand& command) {
    constexpr std::size_t kTemplateSize = kLinkFrameSize - 2;
    // The text must begin with "TZ" and fit the bytes before CR LF; shorter text is padded with
    // spaces.
    if (command.text.size() > kTemplateSize || !command.text.starts_with("TZ"))
        throw std::invalid_argument("service command template: " + std::string(command.name));
    LinkFrame frame{};
    std::fill(frame.begin(), frame.begin() + kTemplateSize, static_cast<std::uint8_t>(' '));
    std::copy(command.text.begin(), command.text.end(), frame.begin());
    // The last two bytes are always CR LF, whatever the template.
    frame[28] = '\r';
    frame[29] = '\n';
    return frame;
}

void putWord(LinkFrame& frame, std::size_t position, unsigned value) {
    if (value > 0xFFFF) throw std::out_of_range("value does not fit 16 bits: " + std::to_string(value));
    // 0x1234 gives the bytes 0x12 then 0x34; putBytes() then checks the position.
    putBytes(frame, position,
             std::string{static_cast<char>((value >> 8) & 0xFF), static_cast<char>(value & 0xFF)});
}

void putBytes(LinkFrame& frame, std::size_t position, std::string_view bytes) {
    // An empty string at kFrameCrcAt passes; any byte that would land at kFrameCrcAt or later
    // throws.
    if (position < kFrameBodyBegin || position + bytes.size() > kFrameCrcAt)
        throw std::length_error("payload does not fit the frame body");
    std::copy(bytes.begin(), bytes.end(), frame.begin() + static_cast<std::ptrdiff_t>(position));
}

void checkRange(std::string_view name, long long value, long long low, long long high) {
    // Both bounds are inclusive.
    if (value < low || value > high)
        throw std::out_of_range(std::string(name) + " " + std::to_string(value) + " outside " +
                                std::to_string(low) + ".." + std::to_string(high));
}

void putDigitValues(std::uint8_t* out, std::string_view name, int value, int places) {
    int top = 1;
    for (int k = 0; k < places; ++k)
        top *= 10;
    // Four places allow 0 to 9999. Zero places accept only 0 and write nothing.
    if (value < 0 || value >= top)
        throw std::out_of_range(std::string(name) + " " + std::to_string(value) + " does not fit " +
                                std::to_string(places) + " digits");
    // Filled from the last place backwards: 305 in 4 places writes 0, 3, 0, 5.
    for (int k = places - 1; k >= 0; --k) {
        out[k] = static_cast<std::uint8_t>(value % 10);
        value /= 10;
    }
}

ServiceCommandRunner::ServiceCommandRunner(ServiceChannel& channel, WelderJobs& jobs)
    : channel_(channel), jobs_(jobs) {}

CommandResult ServiceCommandRunner::run(const ServiceCommand& command, const Payload& payload,
                                        bool portErrorPasses) {
    // The frame is built before the job: a payload that does not fit sends nothing.
    LinkFrame frame = serviceFrame(command);
    // The payload may throw here, outside any job.
    if (payload) payload(frame);
    // exchange() rebuilds the template, and its payload overwrites it with this prebuilt frame, so
    // the observer sees the same bytes.
    return runSeveral([&] { return exchange(command, [&](LinkFrame& f) { f = frame; }); }, portErrorPasses);
}

CommandResult ServiceCommandRunner::exchange(const ServiceCommand& command, const Payload& payload) {
    LinkFrame frame = serviceFrame(command);
    if (payload) payload(frame);
    if (observer_) observer_(frame);
    // Stopped before sending; awaitRelayReply() starts it again only when a line comes.
    if (command.wait == ReplyWait::Relay) channel_.timer2().setEnabled(false);
    // Cleared so that a command with no wait, or one that gets no answer, reports an empty reply.
    channel_.lastReply().clear();
    channel_.send(frame, command.drain, command.transmit);
    bool answered = true;
    switch (command.wait) {
    case ReplyWait::None:
        break;
    case ReplyWait::Short:
        answered = channel_.awaitShortReply();
        break;
    case ReplyWait::SingleLine:
        answered = channel_.awaitSingleLine();
        break;
    case ReplyWait::Relay:
        answered = channel_.awaitRelayReply();
        break;
    case ReplyWait::MultiLine:
        // Each line overwrites the last reply, so the result carries the final line received.
        answered = channel_.readLines([this](const std::string& line) { channel_.lastReply() = line; });
        break;
    case ReplyWait::LfLines:
        answered = channel_.readLfLines();
        break;
    }
    CommandResult result;
    result.reply = channel_.lastReply();
    if (!answered) result.outcome = ServiceOutcome::NotResponding;
    return result;
}

} // namespace fdx
