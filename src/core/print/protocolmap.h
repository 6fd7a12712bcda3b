#pragma once
#include <QByteArray>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace fdx {

class TGridManager;
class TSettings;
struct ReportTemplate;

// The protocol's map attachment: "Page2" in landscape (objects ending in "H") or "Page3" in
// portrait ("V"), as the setting MapOrientation chooses ("1" vertical, anything else horizontal).
enum class MapOrientation { Horizontal = 0, Vertical = 1 };
MapOrientation mapOrientation(const TSettings& settings);
void setMapOrientation(TSettings& settings, MapOrientation orientation);

// The welds of the protocol's map: the pooled welds that the protocol holds, in pool order. The
// protocol holds the data rows first..last (from 1, as the text report counts them) when given,
// else every row the table shows.
std::vector<int> protocolMapWelds(const TGridManager& manager, std::optional<std::pair<int, int>> rows);

// Height over width of the map picture on the attachment page of that orientation; the map is
// drawn in that shape so that it fills the picture.
double mapPictureRatio(MapOrientation orientation);

class ProtocolMapError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// Shows the attachment page of the orientation with the picture (JPEG bytes) and hides the other.
// A template without the map pages' objects throws ProtocolMapError.
void applyProtocolMap(ReportTemplate& report, MapOrientation orientation, const QByteArray& picture);

} // namespace fdx
