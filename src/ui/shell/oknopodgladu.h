#pragma once
#include <QDialog>

class QPlainTextEdit;
class QToolButton;

namespace fdx {

// "Log": shows the event log, copies it to the clipboard or deletes it.
class TFOknoPodgladu final : public QDialog {
    Q_OBJECT
  public:
    explicit TFOknoPodgladu(QWidget* parent = nullptr);

    // Loads the file, UTF-8 text as the event log is written, into the text area; throws when it
    // cannot be read (the viewer is then not shown).
    void loadFile(const QString& path);
    // The program's log from the working folder: "Fusiondesk.log" where an older program left one,
    // else the "Events.log" this program writes; throws as loadFile.
    void loadProgramLog();
    QPlainTextEdit* memo() const { return Memo1; }

  protected:
    void showEvent(QShowEvent* event) override;

  private:
    void SpeedButton2Click();
    void SpeedButton3Click();

    QString path_;
    QPlainTextEdit* Memo1;
    QToolButton* SpeedButton1;
    QToolButton* SpeedButton2;
    QToolButton* SpeedButton3;
};

} // namespace fdx
