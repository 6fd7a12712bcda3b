/*
 * Switches Qt's translator, the default locale and every open window's locale together when the
 * interface language changes.
 */
#include "ui/common/qtlanguage.h"

#include "core/app/screentext.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QWidget>

namespace fdx {

QtLanguage::~QtLanguage() {
    if (installed_) QCoreApplication::removeTranslator(&translator_);
}

void QtLanguage::apply(int language) {
    // current_ starts at -1, so the first call always applies; calling again with the same
    // language does nothing.
    if (language == current_) return;
    current_ = language;
    // Any language other than kPolish is treated as English (United Kingdom).
    const QLocale locale(language == kPolish ? QLocale::Polish : QLocale::English,
                         language == kPolish ? QLocale::Poland : QLocale::UnitedKingdom);
    if (installed_) {
        QCoreApplication::removeTranslator(&translator_);
        installed_ = false;
    }
    // Only Polish installs a translator. If its file fails to load, none is installed and Qt's
    // built-in English texts show.
    if (language == kPolish && translator_.load(locale, QStringLiteral("qtbase"), QStringLiteral("_"),
                                                QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        installed_ = QCoreApplication::installTranslator(&translator_);
    // Windows made from now on take the default; those that exist are told.
    QLocale::setDefault(locale);
    for (QWidget* window : QApplication::topLevelWidgets())
        window->setLocale(locale);
}

} // namespace fdx
