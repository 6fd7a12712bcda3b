#pragma once
#include "ui/common/languageaware.h"

#include <QDialog>

class QLabel;
class QPlainTextEdit;
class QPushButton;

namespace fdx {

// The search window: the running search log (never cleared, earlier searches stay) and Abort.
class TWyszukaj final : public QDialog, public LanguageAware {
    Q_OBJECT
  public:
    explicit TWyszukaj(QWidget* parent = nullptr);
    void applyLanguage(int language) override;

    void addLine(const QString& line);
    bool abortRequested() const { return abort_; }
    void clearAbort() { abort_ = false; }
    QPlainTextEdit* memo() const { return Memo1; }
    QPushButton* abortButton() const { return SBPrzerwij; }

  private:
    void SBPrzerwijClick();

    bool abort_ = false;
    QPlainTextEdit* Memo1;
    QPushButton* SBPrzerwij;
};

} // namespace fdx
