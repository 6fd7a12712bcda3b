/*
 * Asks the save question only when the document holds unsaved changes; any answer other than Yes
 * or No, including the Cancel default, stops the command.
 */
#include "ui/common/unsavedchanges.h"

#include "core/app/apptexts.h"
#include "ui/common/messageboxes.h"

namespace fdx {

bool unsavedChangesSettled(QWidget* parent, TableDocument& document, int language) {
    if (!document.unsavedChanges()) return true;
    switch (msg::ask(parent, txt::SaveChangesQuestion[language],
                     QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, QMessageBox::Cancel)) {
    case QMessageBox::Yes:
        // The edits go only once they are saved.
        return document.runSaveAs();
    case QMessageBox::No:
        return true;
    default:
        return false;
    }
}

} // namespace fdx
