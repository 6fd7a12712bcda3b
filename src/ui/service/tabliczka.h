#pragma once
#include "core/print/platetemplate.h"
#include "core/service/nameplate.h"
#include "ui/common/languageaware.h"

#include <QDialog>
#include <map>
#include <vector>

class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace fdx {

class TSettings;

// The nameplate window: the welder's model, serial number and year of production chosen, the
// rating plate previewed in six labels (red while unset, green when set) and printed or shown in
// the report preview once complete.
class TFTabliczka final : public QDialog, public LanguageAware {
    Q_OBJECT
  public:
    explicit TFTabliczka(const TSettings& settings, QWidget* parent = nullptr);
    void applyLanguage(int language) override;

    QComboBox* box(NameplateModel::Box which) const { return boxes_.at(which); }
    QPushButton* key(const QString& caption) const { return keys_.at(caption); }
    // The six preview labels: type, serial, year, input current, power, output current.
    const std::vector<QLabel*>& previewLabels() const { return labels_; }
    const NameplateModel& model() const { return model_; }
    // The plate as it prints now.
    ReportTemplate plateReport() const;

  Q_SIGNALS:
    void printRequested(const ReportTemplate& report, const QString& title);
    void previewRequested(const ReportTemplate& report, const QString& title);
    // "Zamknij Fusiondesk": the program ends after the main window's usual questions.
    void quitRequested();

  protected:
    void showEvent(QShowEvent* event) override;

  private:
    void chosen(NameplateModel::Box which, int index);
    // Shows the model's state: lists, labels and their colours, keys, the CE panel and "Drukuj".
    void refresh();

    const TSettings& settings_;
    NameplateModel model_;
    int language_ = 0;
    std::map<NameplateModel::Box, QComboBox*> boxes_;
    std::map<QString, QPushButton*> keys_;
    std::vector<QLabel*> labels_;
    QGroupBox* GBSerial = nullptr;
    QGroupBox* GroupStandard = nullptr;
    QLineEdit* ESerialStdMAx = nullptr;
    QPushButton* ClearSerial = nullptr;
    QLabel* LYear = nullptr;
    QFrame* PanelCE = nullptr;
    QLabel* LNoCe = nullptr;
    QPushButton* BPrint = nullptr;
    QPushButton* BPreview = nullptr;
    QPushButton* BQuit = nullptr;
};

} // namespace fdx
