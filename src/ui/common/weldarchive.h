#pragma once
#include <QString>

namespace fdx {

// What the welder commands ask of the weld archive (the archive commands answer).
class WeldArchive {
  public:
    virtual ~WeldArchive() = default;
    // A download filled the table with the welder's welds; complete is false when it ended early.
    virtual void downloadFinished(const QString& welderType, const QString& welderSerial, bool complete) = 0;

    enum class EraseAdvice {
        Proceed,       // erase (after archiving what was missing, when the user wanted that)
        DownloadFirst, // the table does not hold the welder's welds: download (and so archive) them first
        Stop,
    };
    // Before the welder's memory is erased: says how many of its welds the archive lacks.
    virtual EraseAdvice beforeErase(const QString& welderType, const QString& welderSerial) = 0;
};

} // namespace fdx
