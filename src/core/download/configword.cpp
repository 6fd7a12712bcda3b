/*
 * Sends TZVZR and stores the numeric reply in a ConfigurationWord, marking the word unread instead
 * of throwing on any failure.
 */
#include "core/download/configword.h"

#include "core/common/textutil.h"

namespace fdx {
namespace {
constexpr std::chrono::milliseconds kDrainLimit{600};
constexpr std::size_t kDrainBlock = 300;
} // namespace

void readConfigurationWord(LinkChannel& channel, ConfigurationWord& word) {
    try {
        channel.drainFor(kDrainLimit, kDrainBlock);
        channel.sendCommand(cmd::TZVZR);
        channel.readReplyLine();
        const auto value = toInteger(channel.lastReply());
        if (!value) {
            word.unread = 1;
            // The old value stays; only the flag changes.
            return;
        }
        word.value = *value;
        word.unread = 0;
    } catch (...) {
        word.unread = 1;
    }
}

} // namespace fdx
