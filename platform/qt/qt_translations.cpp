#include "platform/qt/qt_translations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>
#include <memory>

namespace varokin {
namespace {

// Qt 6 asks for the file type names of the file dialog ("Folder", "Drive", "%1 File") under
// the context QAbstractFileIconProvider; its translation files still hold them under
// QFileDialog. This translator asks the loaded one there.
class FileTypeNames : public QTranslator {
public:
    explicit FileTypeNames(const QTranslator& qt) : m_qt(qt) {}
    bool isEmpty() const override { return false; }
    QString translate(const char* context, const char* sourceText, const char* disambiguation,
                      int n) const override {
        if (qstrcmp(context, "QAbstractFileIconProvider") != 0)
            return {};
        return m_qt.translate("QFileDialog", sourceText, disambiguation, n);
    }

private:
    const QTranslator& m_qt;
};

} // namespace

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
    static std::unique_ptr<QTranslator> fileTypes;
    auto translator = std::make_unique<QTranslator>();
    if (!translator->load(QtTranslationName(script),
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        return false;
    if (fileTypes)
        QCoreApplication::removeTranslator(fileTypes.get());
    fileTypes.reset();
    if (installed)
        QCoreApplication::removeTranslator(installed.get());
    if (!QCoreApplication::installTranslator(translator.get()))
        return false;
    installed = std::move(translator);
    fileTypes = std::make_unique<FileTypeNames>(*installed);
    QCoreApplication::installTranslator(fileTypes.get());
    return true;
}

} // namespace varokin
