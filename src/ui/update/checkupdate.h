#pragma once
#include "core/app/screentext.h"
#include "core/update/fusiondeskmanifest.h"
#include "ui/common/languageaware.h"
#include "ui/common/mainwindowviews.h"

#include <QWidget>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

class QLabel;
class QProgressBar;
class QPushButton;
class QStackedWidget;
class QToolButton;

namespace fdx {

class TSettings;
class UpdateDownload;
class UpdateInstaller;

// The update window: checks the service's manifest, offers a newer version, downloads its archive
// into the program's folder in the background, and on a later check installs it, then confirms the
// installed version and deletes the archive. One page at a time tells where the update stands.
// Transfers run on the main thread's event loop, so the window and the program stay responsive.
class TCheckUpdate final : public QWidget, public LanguageAware {
    Q_OBJECT
  public:
    // Ends this program and starts the given executable in its place.
    using Restarter = std::function<void(const QString& executable)>;

    TCheckUpdate(TSettings& settings, QWidget* parent);
    ~TCheckUpdate() override;

    // The folder of the executable and the downloaded archive; the program's own by default.
    void setProgramFolder(const QString& folder) { programFolder_ = folder; }
    const QString& programFolder() const { return programFolder_; }
    void setRestarter(Restarter restarter) { restarter_ = std::move(restarter); }
    // How long a host may stay silent before the check or the download fails.
    void setSilenceLimit(int milliseconds);

    // At start: the window shows itself only for a newer version or a downloaded archive.
    void automaticCheck();
    void Sprawdaktualizaje1Click();
    void ImagePobierzClick();
    void SBAbortDownloadClick();
    void ButtonRestartApplicationClick();
    // SBNowaWersja: the window as it stands.
    void showWindow();
    void applyLanguage(int language) override;

    QWidget* currentPage() const;
    bool downloading() const;

  Q_SIGNALS:
    // What the main window's new-version button should show.
    void newVersionSignal(NewVersionSignal signal);

  protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

  private:
    enum class Transfer { None, Manifest, Archive };

    void buildPages();
    QWidget* addPage(const char* name);
    void startCheck();
    void reveal();
    void select(QWidget* page);
    UpdateInstaller installer() const;
    QByteArray publicKey() const;
    void manifestArrived(const QByteArray& body);
    void offerDownload();
    void askToInstall();
    void confirmInstalled();
    void transferFailed(const LocalText& error);
    // Shows the page with the failed action and its reason under the page's own text.
    void failed(QWidget* page, const LocalText& reason);
    void showReason();
    void archiveArrived();
    void archiveAborted();
    void downloadProgress(qint64 received);
    // Shown or blinking by the window's visibility while the archive downloads.
    void signalDownload();
    void restart();
    QString versionLine() const;

    TSettings& settings_;
    QString programFolder_;
    Restarter restarter_;
    std::unique_ptr<UpdateDownload> download_;
    Transfer transfer_ = Transfer::None;
    qint64 received_ = 0;
    int language_ = 0;
    FusiondeskManifest manifest_;

    QStackedWidget* PageControl;
    QWidget* TabSheetSprawdz;
    QWidget* TabSheetPobierzTeraz;
    QWidget* TabSheetPobieranie;
    QWidget* TabSheetPobrano;
    QWidget* TabSheetAktualna;
    QWidget* TabSheetError;
    QWidget* TabSheetCancelled;
    QWidget* TabSheetFileCorrupted;
    QWidget* TabSheetInstalowanie;
    QWidget* TabSheetBrakZip;
    QWidget* TabSheetSystemInstallation;
    QToolButton* ImagePobierz;
    QPushButton* LDownload;
    QProgressBar* ProgressBar;
    QPushButton* SBAbortDownload;
    QPushButton* SBCloseWindow;
    QPushButton* ButtonRestartApplication;
    QPushButton* ButtonRetryDownload;
    // Every page's label or button with its text, set again when the language changes.
    std::vector<std::pair<QWidget*, const ScreenText*>> texts_;
    std::vector<QLabel*> versionLines_;
    // The last failure's action and reason, on the pages that report failures.
    LocalText reason_;
    std::vector<QLabel*> reasonLines_;
    QLabel* LFolderNotWritable;
};

} // namespace fdx
