#pragma once

#include <QObject>
#include <memory>

class QTranslator;

namespace ui {

// The user-interface languages, numbered as the session's "LANGUAGE" parameter numbers them.
// Portuguese is the design language: the source texts of every tr() are Portuguese.
enum class Language : int { Portuguese = 1, Spanish = 2, English = 3 };

// 1, 2 or 3; any other number is Portuguese.
Language languageFromNumber(int number);

// The language dispatcher of the module. Switching the language installs the module's translator for it
// (removing the previous one; Portuguese needs none) and re-translates every open screen before it
// returns.
//
// How screens re-translate: through QEvent::LanguageChange, Qt's own mechanism. A screen sets its
// captions, hints and prompts with tr() in one function, calls it when built, and calls it again from
// changeEvent() when the event's type is QEvent::LanguageChange. No registration is needed: every widget
// of the module (top-level or owned by the module application's hidden parent widget) receives the
// event. Message-box captions and button texts are looked up when a box opens, so they follow too.
// Business messages are not passed through tr() and stay as written.
//
// Qt's own texts (the print and file dialogs, the standard buttons) follow the language too: the
// dispatcher installs Qt's catalogue of it from the Qt installation (qtbase_pt_BR, qtbase_es; English is
// Qt's own). Without that catalogue installed they stay in English.
class LanguageDispatcher : public QObject {
    Q_OBJECT
public:
    explicit LanguageDispatcher(QObject* parent = nullptr);
    ~LanguageDispatcher() override;

    Language language() const { return language_; }
    void setLanguage(Language language);
    void setLanguage(int number) { setLanguage(languageFromNumber(number)); }

private:
    Language language_ = Language::Portuguese;
    std::unique_ptr<QTranslator> translator_;
    std::unique_ptr<QTranslator> qtTranslator_;
};

} // namespace ui
