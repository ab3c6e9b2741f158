#include "ui/language.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace {

// A catalogue for the locale's languages from the first folder that has one; none is no fault
// (English, or a language without a translation).
void Install(const QLocale& locale, const QString& name, const QStringList& folders) {
    auto* translator = new QTranslator(QCoreApplication::instance());
    for (const QString& folder : folders)
        if (translator->load(locale, name, "_", folder)) {
            QCoreApplication::installTranslator(translator);
            return;
        }
    delete translator;
}

}  // namespace

std::string panel_text(const char* source) {
    return QCoreApplication::translate("Panel", source).toStdString();
}

void UseLanguage(const std::optional<std::string>& language) {
    if (language) QLocale::setDefault(QLocale(QString::fromStdString(*language)));
    const QLocale locale;
    Install(locale, "quorvane", {":/i18n"});
    Install(locale, "qtbase",
            {QLibraryInfo::path(QLibraryInfo::TranslationsPath),
             QCoreApplication::applicationDirPath() + "/translations"});
}
