#include "platform/ui/Language.h"

#include <QCoreApplication>
#include <QEvent>
#include <QLibraryInfo>
#include <QTranslator>
#include <functional>
#include <stdexcept>

namespace ui {

Language languageFromNumber(int number) {
    switch (number) {
    case int(Language::Spanish):
        return Language::Spanish;
    case int(Language::English):
        return Language::English;
    default:
        return Language::Portuguese;
    }
}

LanguageDispatcher::LanguageDispatcher(QObject* parent) : QObject(parent) {}

LanguageDispatcher::~LanguageDispatcher() {
    // Qt must keep no pointer to a translator of a module that is about to be unloaded.
    for (const std::unique_ptr<QTranslator>& t : {std::cref(translator_), std::cref(qtTranslator_)})
        if (t)
            QCoreApplication::removeTranslator(t.get());
}

namespace {

// Qt's catalogue of the language, or nullptr (English, or the catalogue is not installed).
std::unique_ptr<QTranslator> qtCatalogue(Language language) {
    const char* name = language == Language::Portuguese ? "qtbase_pt_BR"
                       : language == Language::Spanish  ? "qtbase_es"
                                                        : nullptr;
    if (!name)
        return nullptr;
    auto catalogue = std::make_unique<QTranslator>();
    if (!catalogue->load(QLatin1String(name), QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        qWarning("Qt's catalogue %s is not installed: Qt's own texts stay in English", name);
        return nullptr;
    }
    return catalogue;
}

} // namespace

void LanguageDispatcher::setLanguage(Language language) {
    std::unique_ptr<QTranslator> next;
    if (language != Language::Portuguese) {
        next = std::make_unique<QTranslator>();
        const QString file = language == Language::Spanish ? QStringLiteral(":/i18n/korva_es.qm")
                                                           : QStringLiteral(":/i18n/korva_en.qm");
        if (!next->load(file))
            throw std::runtime_error("Cannot load the translation " + file.toStdString());
    }
    std::unique_ptr<QTranslator> nextQt = qtCatalogue(language);
    for (const std::unique_ptr<QTranslator>& t : {std::cref(translator_), std::cref(qtTranslator_)})
        if (t)
            QCoreApplication::removeTranslator(t.get());
    translator_ = std::move(next);
    qtTranslator_ = std::move(nextQt);
    // The module's catalogue is installed last, so that it is searched first.
    for (const std::unique_ptr<QTranslator>& t : {std::cref(qtTranslator_), std::cref(translator_)})
        if (t)
            QCoreApplication::installTranslator(t.get());
    language_ = language;
    // Qt posts the language change to the windows; deliver it now so that the screens are re-translated
    // when this returns.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LanguageChange);
}

} // namespace ui
