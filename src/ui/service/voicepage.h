#pragma once
#include "core/service/voiceupload.h"
#include "ui/service/servicepage.h"

#include <QString>
#include <memory>

class QAudioOutput;
class QLabel;
class QMediaPlayer;
class QPushButton;
class QTableWidget;
class QTextEdit;

namespace fdx {

// The "Komunikaty głosowe" page: the grid of the voice messages in the working folder's "sounds"
// folder, the header check of the chosen file, playing it on the sound device and uploading it
// as a voice message of the welder. The upload keeps the window working: its button aborts it.
class TVoicePage final : public TServicePage {
    Q_OBJECT
  public:
    TVoicePage(ServiceCommandRunner& runner, WelderJobs& jobs, QWidget* parent = nullptr);
    ~TVoicePage() override;
    void applyLanguage(int language) override;

    // The folder the grid is filled from (the working folder's "sounds" unless a test says).
    void setSoundsFolder(const QString& folder) { folder_ = folder; }
    // "Odświerz": reads the folder again.
    void refresh();
    // "Zaprogramuj" while idle; while uploading ("Przerwij") it asks the upload to stop.
    void programOrAbort();
    bool uploading() const { return uploading_; }
    // The system has a sound output to play a message on.
    static bool soundDevicePresent();

  private:
    void showRow(int row);
    void play();
    void program(int row);
    QString filePath(int row) const;

    VoiceUpload upload_;
    QString folder_;
    bool uploading_ = false;
    bool abortRequested_ = false;
    QTableWidget* SBKomunikaty;
    QLabel* PNrKomunikatu;
    QLabel* PNazwaPliku;
    QLabel* PKomunikat;
    QTextEdit* REInfo;
    QPushButton* BOdswiez;
    QPushButton* BOdtworz;
    QPushButton* BZaprogramuj;
    QMediaPlayer* player_ = nullptr;
    QAudioOutput* audio_ = nullptr;
};

} // namespace fdx
