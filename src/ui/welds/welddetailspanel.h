#pragma once
#include "core/gps/gpsmanager.h"
#include "ui/common/languageaware.h"
#include "ui/welds/panelcaptions.h"

#include <QWidget>
#include <array>
#include <functional>
#include <string>

class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QTabWidget;
class QToolButton;

namespace fdx {

class TGridManager;
class TWeldFilterPage;
class TWeldGpsPage;
class TWeldMeasurementsPage;
class ValueLabel;

// The weld details panel PanelZgrzewu above the weld table: page control PageControlZgrzew
// with the weld data of the selected weld (TabDaneZgrzewu), its sample series as text and
// plots (TabPomiary), its GPS data and the table's filter controls.
class TWeldDetailsPanel final : public QWidget, public LanguageAware {
    Q_OBJECT
  public:
    explicit TWeldDetailsPanel(QWidget* parent = nullptr);

    // All captions; the weld shown is shown again so its coded texts follow the language.
    void applyLanguage(int language) override;
    int language() const { return language_; }

    // Fills the panel from grid data row dataRow (grid row - 1) of the manager, DAT or XLS
    // layout. Each field is filled on its own: a field that fails is logged and the rest go on.
    // The manager must outlive the panel or be followed by clearDetails().
    void showWeld(const TGridManager& manager, int dataRow);
    // Empties every weld field (before the table is drawn again).
    void clearDetails();

    QTabWidget* pages() const { return PageControlZgrzew; }
    QWidget* weldDataPage() const { return TabDaneZgrzewu; }
    TWeldMeasurementsPage* measurementsPage() const { return TabPomiary; }
    TWeldGpsPage* gpsPage() const { return TabGPS; }
    TWeldFilterPage* filterPage() const { return TabFiltr; }

    // Edit boxes of the fields the user may correct, in view mode (white, read-only).
    QLineEdit* editOperator() const { return E1; }
    QLineEdit* editLocation() const { return E2; }
    QLineEdit* editReference() const { return E3; }
    QLineEdit* editTrace3() const { return Tr3; }
    QLineEdit* editTrace4() const { return Tr4; }
    // Diagnostic lines of the last barcode decode.
    QPlainTextEdit* memo() const { return Memo1; }
    // The GPS data of the weld shown last (for the map).
    const TGPSManager& gpsManager() const { return gps_; }

  private:
    QWidget* buildWeldGroup();
    QWidget* buildFittingGroup();
    QWidget* buildWeldingGroup();
    QWidget* buildResultGroup();
    QWidget* buildTraceabilityGroup();
    void clearWeldFields();
    // The allowed-current and resistance rows show only for a decoded barcode.
    void setBarcodeRowsVisible(bool visible);

    // One field of the selected weld: a failure is logged and leaves the other fields alone.
    void guarded(int dataRow, const std::function<void()>& fill) const;
    static void showInEdit(QLineEdit* edit, const QString& text);
    void showPlainFields(const TGridManager& manager, int dataRow);
    void showFitting(const TGridManager& manager, int dataRow);
    void showError(const TGridManager& manager, int dataRow);
    void showStatus(const TGridManager& manager, int dataRow);
    void showCodes(const TGridManager& manager, int dataRow);
    bool showSeries(const TGridManager& manager, int dataRow);
    void showSetting(const TGridManager& manager, int dataRow);
    void showBarcode(const TGridManager& manager, int dataRow);
    void showGps(const TGridManager& manager, int dataRow);

    int language_ = 0;
    const TGridManager* shownManager_ = nullptr;
    int shownRow_ = -1;
    TGPSManager gps_;
    PanelCaptions captions_;

    QTabWidget* PageControlZgrzew;
    QWidget* TabDaneZgrzewu;
    TWeldMeasurementsPage* TabPomiary;
    TWeldGpsPage* TabGPS;
    TWeldFilterPage* TabFiltr;

    ValueLabel* LNrZgrzewu;
    ValueLabel* LData;
    ValueLabel* LCzas;
    QLineEdit* E1;
    QLineEdit* E2;
    QLineEdit* E3;
    ValueLabel* LProducent;
    ValueLabel* LTypKsztaltki;
    QLabel* ImageKsztaltka;
    ValueLabel* LSrednica1;
    ValueLabel* LSrednica2;
    QLineEdit* EKKresk;
    QToolButton* SBNastawa;
    QLabel* LCaptionPrad;
    ValueLabel* LDopuszczalnyPradZgrzewania;
    ValueLabel* LRezystancja;
    ValueLabel* LNapZadane;
    ValueLabel* US;
    ValueLabel* LCzasZgrzZadany;
    ValueLabel* LCzasZgrzWykonany;
    ValueLabel* LCzasStudzZadany;
    ValueLabel* LCzasStudzWykonany;
    ValueLabel* Imin;
    ValueLabel* Imax;
    ValueLabel* LRezystancjaZgrzewu;
    ValueLabel* LTempOtoczenia;
    ValueLabel* LKodBledu;
    QLabel* LStatus;
    QComboBox* ComboStatus;
    ValueLabel* LTriak;
    std::array<ValueLabel*, 3> U{};
    std::array<ValueLabel*, 3> F{};
    QLineEdit* Tr1;
    QLineEdit* Tr2;
    QLineEdit* Tr3;
    QLineEdit* Tr4;
    QPlainTextEdit* Memo1;
};

} // namespace fdx
