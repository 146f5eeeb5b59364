#include "platform/ui/Language.h"

#include <QCoreApplication>
#include <QEvent>
#include <QTranslator>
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
    if (translator_)
        QCoreApplication::removeTranslator(translator_.get());
}

void LanguageDispatcher::setLanguage(Language language) {
    std::unique_ptr<QTranslator> next;
    if (language != Language::Portuguese) {
        next = std::make_unique<QTranslator>();
        const QString file = language == Language::Spanish ? QStringLiteral(":/i18n/korva_es.qm")
                                                           : QStringLiteral(":/i18n/korva_en.qm");
        if (!next->load(file))
            throw std::runtime_error("Cannot load the translation " + file.toStdString());
    }
    if (translator_)
        QCoreApplication::removeTranslator(translator_.get());
    translator_ = std::move(next);
    if (translator_)
        QCoreApplication::installTranslator(translator_.get());
    language_ = language;
    // Qt posts the language change to the windows; deliver it now so that the screens are re-translated
    // when this returns.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LanguageChange);
}

} // namespace ui
