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
#include <QFile>
#include <QHash>
#include <QLabel>
#include <QRegularExpression>
#include <QXmlStreamReader>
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

// The messages of a Linguist file: "context | source" and the translation, empty where it is unfinished or
// missing. Entries whose source text left the code are not listed.
QHash<QString, QString> mensagens(const QString& arquivo) {
    QFile f(arquivo);
    if (!f.open(QIODevice::ReadOnly)) {
        ADD_FAILURE() << "cannot read " << arquivo.toStdString();
        return {};
    }
    QHash<QString, QString> lidas;
    QXmlStreamReader xml(&f);
    QString contexto;
    QString fonte;
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        if (xml.name() == QLatin1String("name")) {
            contexto = xml.readElementText();
        } else if (xml.name() == QLatin1String("source")) {
            fonte = xml.readElementText();
        } else if (xml.name() == QLatin1String("translation")) {
            const QString tipo = xml.attributes().value(QLatin1String("type")).toString();
            const QString texto = xml.readElementText();
            if (tipo != QLatin1String("vanished") && tipo != QLatin1String("obsolete"))
                lidas.insert(contexto + QStringLiteral(" | ") + fonte, tipo.isEmpty() ? texto : QString());
        }
    }
    EXPECT_FALSE(xml.hasError()) << arquivo.toStdString() << ": " << xml.errorString().toStdString();
    return lidas;
}

QStringList marcadores(const QString& texto) {
    static const QRegularExpression marcador(QStringLiteral("%[0-9]+"));
    QStringList achados;
    for (const QRegularExpressionMatch& m : marcador.globalMatch(texto))
        achados << m.captured();
    achados.sort();
    return achados;
}

} // namespace

// Every text the module's sources hand to tr() or mark for translation (extracted from them at build time)
// has a finished Spanish and English translation that keeps its %1 markers: a caption added without its
// translations would show in Portuguese whatever the language.
TEST(Language, TheCataloguesTranslateEveryTextOfTheModule) {
    const QHash<QString, QString> textos = mensagens(QStringLiteral(KORVA_TEXTOS_TS));
    ASSERT_FALSE(textos.isEmpty());
    for (const char* lingua : {"es", "en"}) {
        SCOPED_TRACE(lingua);
        const QHash<QString, QString> catalogo =
            mensagens(QStringLiteral(KORVA_CATALOGOS "/korva_%1.ts").arg(QLatin1String(lingua)));
        QStringList faltam;
        QStringList marcadoresPerdidos;
        for (auto t = textos.cbegin(); t != textos.cend(); ++t) {
            const QString traducao = catalogo.value(t.key());
            const QString fonte = t.key().section(QStringLiteral(" | "), 1);
            if (traducao.isEmpty())
                faltam << t.key();
            else if (marcadores(traducao) != marcadores(fonte))
                marcadoresPerdidos << t.key() + QStringLiteral(" -> ") + traducao;
        }
        faltam.sort();
        marcadoresPerdidos.sort();
        EXPECT_EQ(faltam, QStringList());
        EXPECT_EQ(marcadoresPerdidos, QStringList());
    }
}

// An English "translation" that repeats the Portuguese text is a caption left Portuguese ("&Grava"), unless
// each of its words is an acronym or a code (ICMS, CFOP, 1) or a word English shares.
TEST(Language, EnglishNeverRepeatsAPortugueseCaption) {
    const QHash<QString, QString> textos = mensagens(QStringLiteral(KORVA_TEXTOS_TS));
    const QHash<QString, QString> ingles = mensagens(QStringLiteral(KORVA_CATALOGOS "/korva_en.ts"));
    const QStringList comuns = {QStringLiteral("Sel."),     QStringLiteral("Item"),
                                QStringLiteral("Subtotal"), QStringLiteral("Normal"),
                                QStringLiteral("Sintegra"), QStringLiteral("Zoom"),
                                QStringLiteral("Total")};
    static const QRegularExpression sigla(QStringLiteral("^[^a-z]*$"));
    QStringList repetidas;
    for (auto t = textos.cbegin(); t != textos.cend(); ++t) {
        const QString fonte = t.key().section(QStringLiteral(" | "), 1);
        if (ingles.value(t.key()) != fonte)
            continue;
        const QStringList palavras =
            QString(fonte).remove(QLatin1Char('&')).split(QLatin1Char(' '), Qt::SkipEmptyParts);
        for (const QString& p : palavras)
            if (!sigla.match(p).hasMatch() && !comuns.contains(p)) {
                repetidas << t.key();
                break;
            }
    }
    repetidas.sort();
    EXPECT_EQ(repetidas, QStringList());
}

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
