#pragma once
#include "core/service/servicecommand.h"

#include <QString>

namespace fdx {

// The cloud client window's line to the welder's modem: the text (Windows-1250) and CR LF through
// the data port switch, logged as sent text, as one welder job. What the modem answers comes back
// through the panel's monitor.
CommandResult sendCloudLine(ServiceCommandRunner& runner, const QString& text);

} // namespace fdx
