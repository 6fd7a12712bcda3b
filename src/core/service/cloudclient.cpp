/*
 * Sends one text line to the welder's modem as a single runner job. The channel gets the text's
 * Windows-1250 bytes, and the terminal logs the same text as sent.
 */
#include "core/service/cloudclient.h"

#include "core/common/cp1250.h"

namespace fdx {

CommandResult sendCloudLine(ServiceCommandRunner& runner, const QString& text) {
    return runner.runSeveral(
        [&] {
            ServiceChannel& channel = runner.channel();
            channel.sendRaw(toCp1250(text));
            channel.terminal().sent(text);
            return CommandResult{};
        },
        false);
}

} // namespace fdx
