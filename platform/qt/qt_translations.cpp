#include "platform/qt/qt_translations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>
#include <memory>

namespace varokin {

QString QtTranslationName(UiScript script) {
    return script == UiScript::Traditional ? QStringLiteral("qtbase_zh_TW")
                                           : QStringLiteral("qtbase_zh_CN");
}

bool InstallQtTranslations(UiScript script) {
    QLocale::setDefault(
        script == UiScript::Traditional
            ? QLocale(QLocale::Chinese, QLocale::TraditionalHanScript, QLocale::Taiwan)
            : QLocale(QLocale::Chinese, QLocale::SimplifiedHanScript, QLocale::China));
    // Translators belong to the application, which keeps a list of them; one of ours is in that
    // list at a time, replaced when the script changes.
    static std::unique_ptr<QTranslator> installed;
    auto translator = std::make_unique<QTranslator>();
    if (!translator->load(QtTranslationName(script),
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        return false;
    if (installed)
        QCoreApplication::removeTranslator(installed.get());
    if (!QCoreApplication::installTranslator(translator.get()))
        return false;
    installed = std::move(translator);
    return true;
}

} // namespace varokin
