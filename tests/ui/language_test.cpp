#include "platform/db/Dataset.h"
#include "platform/db/DbError.h"
#include "platform/ui/Edits.h"
#include "platform/ui/GridView.h"
#include "platform/ui/Language.h"
#include "platform/ui/ModuleApplication.h"
#include "tests/common/TestSupport.h"

#include <QCoreApplication>
#include <QDialog>
#include <QEvent>
#include <QLabel>
#include <gtest/gtest.h>

namespace {

// An open screen that re-translates its captions on QEvent::LanguageChange, as the module's screens do.
class TranslatedScreen : public QDialog {
public:
    explicit TranslatedScreen(QWidget* parent) : QDialog(parent), caption(new QLabel(this)) { retranslate(); }
    QLabel* caption;

protected:
    void changeEvent(QEvent* event) override {
        QDialog::changeEvent(event);
        if (event->type() == QEvent::LanguageChange)
            retranslate();
    }

private:
    void retranslate() {
        setWindowTitle(QCoreApplication::translate("ui::MessageBox", "Informação"));
        caption->setText(QCoreApplication::translate("ui::MessageBox", "Confirmação"));
    }
};

} // namespace

TEST(Language, SwitchingReTranslatesOpenScreensAndUnknownIsPortuguese) {
    struct Step {
        int number;
        ui::Language language;
        QString title;
        QString caption;
    };
    const Step steps[] = {
        {2, ui::Language::Spanish, "Información", "Confirmación"},
        {3, ui::Language::English, "Information", "Confirmation"},
        {99, ui::Language::Portuguese, "Informação", "Confirmação"},
        {2, ui::Language::Spanish, "Información", "Confirmación"},
        {0, ui::Language::Portuguese, "Informação", "Confirmação"},
        {1, ui::Language::Portuguese, "Informação", "Confirmação"},
    };
    ui::ModuleApplication app;
    auto* open = new TranslatedScreen(app.owner());
    open->show();
    auto* hidden = new TranslatedScreen(app.owner());
    for (const Step& step : steps) {
        SCOPED_TRACE(step.number);
        app.languageDispatcher().setLanguage(step.number);
        EXPECT_EQ(app.languageDispatcher().language(), step.language);
        EXPECT_EQ(open->windowTitle(), step.title);
        EXPECT_EQ(open->caption->text(), step.caption);
        EXPECT_EQ(hidden->caption->text(), step.caption);
    }
}

// Qt's own texts (here the print dialog's) follow the chosen language, and go with the dispatcher.
TEST(Language, QtsOwnTextsFollowTheLanguage) {
    const char* contexto = "QPrintDialog";
    const char* texto = "&Options >>";
    {
        ui::ModuleApplication app;
        const std::pair<int, QString> casos[] = {
            {1, "&Opções >>"}, {2, "&Opciones >>"}, {3, "&Options >>"}, {1, "&Opções >>"}};
        for (const auto& [numero, esperado] : casos) {
            app.languageDispatcher().setLanguage(numero);
            EXPECT_EQ(QCoreApplication::translate(contexto, texto), esperado) << numero;
        }
    }
    EXPECT_EQ(QCoreApplication::translate(contexto, texto), "&Options >>")
        << "the catalogue stayed installed";
}

// The platform's own texts are Portuguese and follow the language like the screens' captions: the refusal
// of a date that does not exist (typed into a date box or stored into a date field) and a grid's empty text.
TEST(Language, ThePlatformsOwnTextsFollowTheLanguage) {
    ui::ModuleApplication app;
    const struct {
        int language;
        QString date;
        QString empty;
    } cases[] = {
        {1, "'31/02/2023' não é uma data válida", "<Nenhum dado para exibir>"},
        {2, "'31/02/2023' no es una fecha válida", "<No hay datos para mostrar>"},
        {3, "'31/02/2023' is not a valid date", "<No data to display>"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.language);
        app.languageDispatcher().setLanguage(c.language);
        ui::DateEdit box;
        box.setText(QStringLiteral("31/02/2023"));
        try {
            box.commitPending();
            ADD_FAILURE() << "the box took a date that does not exist";
        } catch (const std::exception& e) {
            EXPECT_EQ(QString::fromStdString(e.what()), c.date);
        }
        db::Dataset rows;
        rows.addField(QStringLiteral("DATA"), db::FieldCategory::Date);
        rows.open();
        rows.append();
        try {
            rows.fieldByName(QStringLiteral("DATA")).setAsString(QStringLiteral("31/02/2023"));
            ADD_FAILURE() << "the field took a date that does not exist";
        } catch (const db::DbError& e) {
            EXPECT_EQ(e.serverText(), c.date);
        }
        EXPECT_EQ(ui::GridTableView::emptyText(), c.empty);
    }
}
