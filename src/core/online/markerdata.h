#pragma once
#include <QString>
#include <QStringList>
#include <span>

namespace fdx {

class TGridManager;

// The marker data of the welds marked for the map: a JSON object with one member per pooled weld
// in pool order, named by its record index ("*" after the most recently marked one), holding its
// export-role fields, "lat", "lon" and "sig". Built line by line with indentation; the service
// gets the lines trimmed and joined.
class MarkerData {
  public:
    // The welds of the manager's pool.
    static MarkerData fromPool(const TGridManager& manager);
    // The given records in the given order (the protocol's map holds the pooled welds it shows).
    static MarkerData fromRecords(const TGridManager& manager, std::span<const int> records);

    const QStringList& lines() const { return lines_; }
    // The one-line form sent to the service: "{}" for an empty pool.
    QString sent() const;
    // Characters of the indented lines; shown as "Total chars: " and the count.
    int totalChars() const;
    QString totalCharsText() const;

  private:
    QStringList lines_;
};

} // namespace fdx
