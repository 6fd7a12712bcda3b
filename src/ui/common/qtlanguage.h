#pragma once
#include <QTranslator>

namespace fdx {

// Qt's own texts (standard buttons, file and print dialogs) and its locale (calendar month and
// day names) in the interface language: Polish loads Qt's Polish translation, English uses Qt's
// built-in texts. Switched live with the PL/EN buttons.
class QtLanguage {
  public:
    QtLanguage() = default;
    QtLanguage(const QtLanguage&) = delete;
    QtLanguage& operator=(const QtLanguage&) = delete;
    ~QtLanguage();

    void apply(int language);

  private:
    QTranslator translator_;
    bool installed_ = false;
    int current_ = -1;
};

} // namespace fdx
