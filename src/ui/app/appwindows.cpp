/*
 * Builds the application's windows and wires them together at start-up. The main form is made
 * first because every dialog takes it as parent. Then the dialogs that follow the language
 * register with it. The connection controller, weld table view and download commands come last,
 * each taking references to windows made before it.
 */
#include "ui/app/appwindows.h"

#include "ui/app/mainform.h"
#include "ui/app/oknopodgladu.h"
#include "ui/download/downloadcommands.h"
#include "ui/download/downloaddialogs.h"
#include "ui/download/formcalendar.h"
#include "ui/link/connectioncontroller.h"
#include "ui/link/wyszukaj.h"
#include "ui/welds/weldtableview.h"

#include <QProgressBar>

namespace fdx {

AppWindows::AppWindows(const QString& iniPath, const QString& fileToOpen)
    : mainForm_(std::make_unique<TMForm>(iniPath, fileToOpen, link_)),
      calendar_(std::make_unique<TFormCalendar>(mainForm_.get())),
      logViewer_(std::make_unique<TFOknoPodgladu>(mainForm_.get())),
      startDialog_(std::make_unique<TFormStartPobierania>(mainForm_.get())),
      search_(std::make_unique<TWyszukaj>(mainForm_.get())),
      progress_(std::make_unique<TFPobieranieDanych>(mainForm_.get())) {
    // Only these four dialogs register, so a language change reaches them; the log viewer is not
    // among them.
    for (LanguageAware* window : std::initializer_list<LanguageAware*>{calendar_.get(), startDialog_.get(),
                                                                       search_.get(), progress_.get()})
        mainForm_->addLanguageAware(window);
    QObject::connect(mainForm_.get(), &TMForm::languageChanged,
                     [this](int language) { qtLanguage_.apply(language); });
    // Closing the progress window hides the main form's progress bar; the lambda holds the form's
    // raw pointer.
    progress_->setOnClose([form = mainForm_.get()] { form->progressBar()->hide(); });
    // Created after the search and progress windows because it takes references to both.
    connection_ = new ConnectionController(*mainForm_, link_, *search_, *progress_);
    table_ = new TWeldTableView(*mainForm_, mainForm_->gridManager(), mainForm_->filterLists(),
                                *mainForm_->panelZgrzewu(), *calendar_);
    QObject::connect(mainForm_.get(), &TMForm::languageSwitched, table_, &TWeldTableView::languageChanged);
    // Created last because it needs both the connection controller and the table view.
    downloads_ = new TDownloadCommands(*mainForm_, link_, *connection_, *table_, *startDialog_, *progress_);
}

AppWindows::~AppWindows() = default;

} // namespace fdx
