#pragma once
#include "core/app/screentext.h"

#include <QWidget>
#include <functional>
#include <memory>

class QPushButton;
class QTextEdit;

namespace fdx {

class MarkerUpload;
class TSettings;

// "Test AWS": uploads the marker data lines of RichEditJSON as a map marker file of the account
// that WeldnetLogin names. The result line goes to the panel's terminal and the event log.
class TMarkerUploadPage final : public QWidget {
    Q_OBJECT
  public:
    using Log = std::function<void(const QString& line)>;
    using Secret = std::function<QString()>;
    using Language = std::function<int()>;
    // secret: the storage account's secret, read when an upload starts; language: the panel's,
    // the one the result line is written in.
    TMarkerUploadPage(TSettings& settings, Secret secret, Log log, Language language,
                      QWidget* parent = nullptr);
    ~TMarkerUploadPage() override;

    QTextEdit* RichEditJSON() const { return RichEditJSON_; }
    void TestAwsClick();

  Q_SIGNALS:
    // The upload ended with this log line.
    void uploadEnded(bool ok, const QString& line);

  private:
    void ended(bool ok, const LocalText& line);

    TSettings& settings_;
    Secret secret_;
    Log log_;
    Language language_;
    // The storage client lives for one upload.
    std::unique_ptr<MarkerUpload> upload_;
    QTextEdit* RichEditJSON_;
    QPushButton* ButtonTestAws;
};

} // namespace fdx
