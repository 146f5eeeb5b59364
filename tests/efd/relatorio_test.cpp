// The generator's inconsistency report: the pre-checks' keys, the question after the file, the lines each
// problem gives, the group footers, the demo's report printed to PDF, and a failing report after a whole file.
#include "tests/efd/EfdFixture.h"

#include "efd/ExecucaoEFD.h"
#include "efd/Leiautes.h"
#include "efd/RelatorioInscricaoEFD.h"
#include "framework/U_Preview.h"
#include "platform/db/Query.h"
#include "platform/report/Report.h"
#include "platform/ui/ModalResult.h"

#include <QProcess>

namespace {

// These texts are compared whole and in order with the messages a run shows, so a change of
// wording or accent in the screens fails the tests here.
const QString pergunta = QStringLiteral("O arquivo foi gerado com algumas Inconsistências! Deseja visualizá-las ?");
const QString concluido = QStringLiteral("Processamento Concluído!");
const QString erro = QStringLiteral("Erro ao tentar gerar o arquivo!");

// Fixture for the report's tests. `executa` drives the whole screen with scripted answers, while
// `linhasDoRelatorio` opens the report's statement alone, so a test can check the lines without
// generating a file.
class Relatorio : public EfdTest {
protected:
    // SemPergunta queues no answer for the question, leaving just the Ok of the final message in
    // the script.
    enum class Resposta { SemPergunta, Nao, Sim };
    // What a run leaves behind. `textoPdf` is filled solely under Resposta::Sim, because the
    // report is printed from inside the preview's scripted answer; otherwise it stays empty.
    struct Execucao {
        bool lancou = false;
        bool gerado = false;
        QStringList mensagens;
        QByteArray arquivo;
        QString textoPdf;
    };

    // The report's pages as text (printed to PDF, read back with pdftotext).
    QString textoDoPdf(report::Report& r) {
        // The name is the same on every call, so the previous PDF is removed first. Otherwise a
        // print that wrote nothing would be read back as the earlier report.
        const QString pdf = pasta.filePath(QStringLiteral("inconsistencias.pdf"));
        QFile::remove(pdf);
        r.printToPdf(pdf);
        QProcess p;
        // With -layout the columns of a printed row stay on one text line, which keeps a footer's
        // label and its count together; the final "-" sends the text to standard output. If
        // pdftotext can't be started, the result is an empty string.
        p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
        p.waitForFinished(30000);
        // Ligatures the font draws ("fi") read back as their letters.
        return QString::fromUtf8(p.readAllStandardOutput()).normalized(QString::NormalizationForm_KC);
    }

    // Runs the layout 017 screen of a period of company 1, answering the question as `resposta` says (the
    // preview, when shown, is printed to PDF and closed); `falha` replaces the report's statement.
    Execucao executa(int id, Resposta resposta, const QString& falha = QString()) {
        // Both dates come back in one string, such as "2023-06-01 2023-06-30", and are split at
        // the blank: section 0 is the start, section 1 the end.
        const QString datas = valor(QStringLiteral("SELECT concat(data_inicial, ' ', data_final) FROM "
                                                   "korva_fis.apuracao_icms WHERE id_apuracao_icms = %1")
                                        .arg(id));
        TF_ExportacaoEFD312 tela(nullptr, 1, id, 0, QDate::fromString(datas.section(' ', 0, 0), Qt::ISODate),
                                 QDate::fromString(datas.section(' ', 1, 1), Qt::ISODate), caminho(), QVariant());
        // Only the report's own statement is replaced, and before the click, so the file is still
        // produced by the normal statements and the failure comes from the report.
        if (!falha.isEmpty())
            tela.Q_Inscricao->sql().setText(falha);
        Execucao e;
        // Declared after `tela` and `e`, which the preview's answer captures by reference, so it
        // is destroyed before both.
        ui::TestScript script;
        // Answers are queued in the order the dialogs are expected: Yes to the question, Cancel to
        // close the preview, then the Ok added below for the closing message.
        if (resposta == Resposta::Sim) {
            script.answer(ui::ModalResult::Yes);
            script.answer(
                [&](QWidget* w) {
                    // The report is printed only if the widget on show is the preview that
                    // F_Preview holds. With another dialog in its place `textoPdf` stays empty,
                    // and the test that reads it fails.
                    if (qobject_cast<TF_Preview*>(w) && F_Preview.get() == w)
                        e.textoPdf = textoDoPdf(*tela.RB_Inscricao);
                },
                ui::ModalResult::Cancel);
        } else if (resposta == Resposta::Nao) {
            script.answer(ui::ModalResult::No);
        }
        // Needed for each kind of answer, since a run ends in a message whether it succeeds or
        // fails.
        script.answer(ui::ModalResult::Ok);
        try {
            tela.B_ImprimeClick(nullptr);
        } catch (...) {
            // The exception stops here so that the messages, the flag and the file can still be
            // examined after a failed run.
            e.lancou = true;
        }
        // Screens such as the preview are skipped, so a run answered Yes gives the same two
        // messages as one answered No.
        for (const ui::TestScript::Shown& s : script.shown())
            if (!s.isScreen)
                e.mensagens << s.text;
        EXPECT_TRUE(script.failures().isEmpty()) << script.failures().join(QLatin1Char('\n')).toStdString();
        EXPECT_FALSE(F_Preview.get()) << "the preview is released";
        e.gerado = tela.arquivoGerado();
        e.arquivo = le(caminho());
        return e;
    }

    // Opens the report's statement for company 1 with the constants of layout 017. The text is set
    // before the parameters are bound, and `open` comes last. The caller keeps `q`, which must
    // outlive whatever reads from it.
    void abre(db::Query& q, const QDate& de, const QDate& ate) {
        q.sql().setText(efd::sqlInscricao());
        q.paramByName(QStringLiteral("codigo_empresa")).setAsInteger(1);
        q.paramByName(QStringLiteral("data_inicial")).setAsDate(de);
        q.paramByName(QStringLiteral("data_final")).setAsDate(ate);
        efd::ligaConstantes(q, efd::leiaute017());
        q.open();
    }

    // Q_Inscricao's lines for company 1 and a period: "title|codigo|nome|detalhe|contador".
    QStringList linhasDoRelatorio(const QDate& de, const QDate& ate) {
        db::Query q;
        abre(q, de, ate);
        QStringList l;
        // The five fields always give four bars, so a missing detail shows as two bars together,
        // as in "Agência 811||1".
        for (; !q.eof(); q.next())
            l << QStringList({q.fieldByName(QStringLiteral("relatorio")).asString(),
                              q.fieldByName(QStringLiteral("codigo")).asString(),
                              q.fieldByName(QStringLiteral("nome")).asString(),
                              q.fieldByName(QStringLiteral("rg_inscricao")).asString(),
                              q.fieldByName(QStringLiteral("contador")).asString()})
                     .join(QLatin1Char('|'));
        return l;
    }

    // Card receipts of company 1 on `quando` (ids from `id`): one through an intermediary that is no entity
    // paid twice, one denied of normal emission, one without intermediary.
    void cartoes(int id, const QString& quando) {
        // With id 801 this makes receipts 801 to 803 and payments 801 to 804. Payments 801 and 802
        // both belong to receipt 801, which must still give one line with count 1. Calls in the
        // same database need ids far enough apart.
        sql(QStringLiteral(
                "INSERT INTO korva_pdv.cartao_operadora (id_cartao_operadora, id_entidade) VALUES (%1, 1);"
                "INSERT INTO korva_pdv.cupom (id_cupom, codigo_empresa, data_emissao, situacao, tipo_emissao_nfce, "
                "sequencial_categoria_pedido) VALUES (%1, 1, DATE '%2', 'A', 1, %1), "
                "(%1 + 1, 1, DATE '%2', 'D', 1, %1), (%1 + 2, 1, DATE '%2', 'A', 1, %1 + 1);"
                "INSERT INTO korva_pdv.cupom_recebimento (id_cupom_recebimento, id_cupom, forma_pagamento, "
                "id_cartao_operadora, cnpj_intermediador, valor) VALUES (%1, %1, '04', %1, '11.444.777/0001-61', 10), "
                "(%1 + 1, %1, '04', %1, '11.444.777/0001-61', 5), (%1 + 2, %1 + 1, '04', %1, '11.444.777/0001-61', 10), "
                "(%1 + 3, %1 + 2, '04', %1, NULL, 10)")
                .arg(id)
                .arg(quando));
    }
    // A receipt of company 1 in a new agency on `quando`.
    void agencia(int id, const QString& cnpj, const QString& quando) {
        // Two movements are made per agency, for example 812 and 1812, and must still give one
        // line. ON CONFLICT lets the helper be called repeatedly, as the row for history 88 is
        // shared. A null `cnpj` becomes an unquoted SQL NULL, any other value a quoted literal.
        sql(QStringLiteral(
                "INSERT INTO korva_fin.agencia (id_agencia, codigo_agencia, nome, cnpj) VALUES (%1, %1, 'Agência %1', %2);"
                "INSERT INTO korva_fis.empresa_historico_bancario_efd VALUES (1, 88) ON CONFLICT DO NOTHING;"
                "UPDATE korva_fis.empresa SET gerar_registro_1601 = 1 WHERE codigo_empresa = 1;"
                "INSERT INTO korva_fin.movimento_bancario (id_movimento_bancario, codigo_empresa, data_movimento, "
                "origem, tipo, codigo_historico, id_agencia, valor_bruto) "
                "VALUES (%1, 1, DATE '%3', 'R', 'C', 88, %1, 100), (%1 + 1000, 1, DATE '%3', 'R', 'C', 88, %1, 50)")
                .arg(id)
                .arg(cnpj.isNull() ? QStringLiteral("NULL") : QStringLiteral("'%1'").arg(cnpj), quando));
    }
};

} // namespace

// An exact list of one message also proves that the question was not shown.
TEST_F(Relatorio, WithoutProblemsNoQuestionIsAsked) {
    const Execucao e = executa(periodo(QDate(2023, 6, 1)), Resposta::SemPergunta);
    EXPECT_FALSE(e.lancou);
    EXPECT_TRUE(e.gerado);
    EXPECT_EQ(e.mensagens, QStringList({concluido}));
}

// The cases run one after another on the same data, so each has its own month and ids; rows left
// by an earlier case fall outside the later periods.
TEST_F(Relatorio, CardOrAgencyProblemsAloneStillAskAndNoShowsNothing) {
    // `linhas` also decides the dialog: an empty list means that no question is expected.
    struct Caso {
        const char* nome;
        QDate mes;
        std::function<void()> prepara;
        QStringList linhas;
    };
    // The blanks before a bar are part of the group's title, two for the missing CNPJ and one for
    // the invalid one, and must be kept.
    const Caso casos[] = {
        {"a card sale through an intermediary that is no entity, on the last day of the month",
         QDate(2023, 6, 1), [this] { cartoes(801, QStringLiteral("2023-06-30")); },
         {"CNPJ do Intermediador sem Cadastro de Entidade|801|11.444.777/0001-61|801|1"}},
        {"a denied receipt of normal emission and a sale of the next month are left out", QDate(2023, 7, 1),
         [this] {
             // The three receipts start on 1 August, one day after the period ends. The denied
             // one, 822, is then moved to 10 July, so July holds a receipt that must be ignored
             // for its status, and 821 is ignored for its date.
             cartoes(821, QStringLiteral("2023-08-01"));
             sql(QStringLiteral("UPDATE korva_pdv.cupom SET data_emissao = DATE '2023-07-10' "
                                  "WHERE id_cupom = 822"));
         },
         {}},
        {"an agency without CNPJ", QDate(2023, 9, 1),
         [this] { agencia(811, QString(), QStringLiteral("2023-09-15")); },
         {"Agência do Intermediador sem Cadastro de CNPJ  |811|Agência 811||1"}},
        {"an agency with an invalid CNPJ, and a valid one left out", QDate(2023, 10, 1),
         [this] {
             // The two numbers differ only in the last check digit, so it is the check-digit test
             // that separates them.
             agencia(812, QStringLiteral("11.444.777/0001-62"), QStringLiteral("2023-10-15"));
             agencia(813, QStringLiteral("11.444.777/0001-61"), QStringLiteral("2023-10-15"));
         },
         {"Agência do Intermediador com CNPJ inválido |812|Agência 812|11.444.777/0001-62|1"}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        const int id = periodo(c.mes);
        c.prepara();
        // The last day is found by going one month on and one day back: 2023-06-01 becomes
        // 2023-07-01, then 2023-06-30. This works for any month length.
        EXPECT_EQ(linhasDoRelatorio(c.mes, c.mes.addMonths(1).addDays(-1)), c.linhas);
        // Answering No must still end with the file produced and the normal closing message.
        const Execucao e = executa(id, c.linhas.isEmpty() ? Resposta::SemPergunta : Resposta::Nao);
        EXPECT_TRUE(e.gerado);
        EXPECT_EQ(e.mensagens, c.linhas.isEmpty() ? QStringList({concluido}) : QStringList({pergunta, concluido}));
    }
}

TEST_F(Relatorio, AProblemNamedTwiceIsListedOnceAndTheFooterSumsTheCounts) {
    // The demo's March entry: supplier 977 refused, material 9770001 without NCM, an entry with a rate
    // differential and no adjustment code; each named twice.
    const QString entrada = valor(QStringLiteral(
        "SELECT sequencial_nota_entrada FROM korva_mat.nota_entrada WHERE codigo_fornecedor = 977"));
    // Stops here because an empty number would leave a hole in the INSERT below.
    ASSERT_FALSE(entrada.isEmpty());
    // The keys are written by hand because this test opens the statement without running the
    // generator, which normally fills them.
    sql(QStringLiteral("INSERT INTO korva.clausula_in (chave, caracter, numero) VALUES (7, 'I', 977), (7, 'I', 977), "
                       "(8, 'I', 9770001), (16, NULL, %1), (16, NULL, %1)")
            .arg(entrada));
    // Key 9 finds its item by description, not by number, so this text must equal the one in the
    // demo data.
    sql(QStringLiteral("INSERT INTO korva.clausula_in (chave, caracter) VALUES (9, 'Insumo sem classificação fiscal')"));
    const QDate de(2023, 3, 1);
    const QDate ate(2023, 3, 31);
    const QString ie = valor(QStringLiteral("SELECT rg_inscricao FROM korva_ven.entidade WHERE id_entidade = 977"));
    // The first two lines come from the demo's own March movements; the other three depend on the
    // keys inserted above.
    const QStringList esperadas = {
        QStringLiteral("Agência do Intermediador sem Cadastro de CNPJ  |3412|Agência Centro||1"),
        QStringLiteral("CNPJ do Intermediador sem Cadastro de Entidade|990001|%1|977|1")
            .arg(valor(QStringLiteral("SELECT cnpj_intermediador FROM korva_pdv.cupom_recebimento "
                                      "WHERE id_cupom = 990001"))),
        QStringLiteral("Inconsistências Inscrição Estadual|977|Fornecedor Inscrição Recusada Ltda|%1|1").arg(ie),
        // The material through key 8 and its item through key 9: one line counted twice.
        QStringLiteral("Inconsistências NCM|9770001|Insumo sem classificação fiscal||2"),
        QStringLiteral("Notas de Entrada com Diferencial de Alíquota aonde na Categoria não está Parametrizado o "
                       "Código de Ajuste|7701|1|977|1"),
    };
    EXPECT_EQ(linhasDoRelatorio(de, ate), esperadas);

    // Each group's footer counts `contador`, not lines: the NCM group has one line and counts 2.
    db::Query q;
    // The report reads its rows from `q`, so `q` is declared first and is destroyed after the
    // report.
    abre(q, de, ate);
    std::unique_ptr<report::Report> r(efd::criaRelatorioInscricao(nullptr, &q));
    const QString texto = textoDoPdf(*r);
    QStringList rodapes;
    for (const QString& linha : texto.split(QLatin1Char('\n')))
        if (linha.contains(QStringLiteral("Numero de inconsistências encontradas: ")))
            rodapes << linha.trimmed();
    // One footer per group, in the order of the lines above; the fourth is the NCM group.
    EXPECT_EQ(rodapes, QStringList({"Numero de inconsistências encontradas: 1", "Numero de inconsistências encontradas: 1",
                                    "Numero de inconsistências encontradas: 1", "Numero de inconsistências encontradas: 2",
                                    "Numero de inconsistências encontradas: 1"}))
        << texto.toStdString();
}

// No key is inserted here: the run itself must fill them, and they remain in the table to be
// queried afterwards.
TEST_F(Relatorio, TheDemoMonthFillsItsKeysAndItsReportShowsEveryGroup) {
    const Execucao e = executa(3, Resposta::Sim);
    EXPECT_FALSE(e.lancou);
    EXPECT_TRUE(e.gerado);
    EXPECT_EQ(e.mensagens, QStringList({pergunta, concluido}));
    // The pre-checks: the entry once per qualifying item, the fiscal-printer sale once.
    EXPECT_EQ(valor(QStringLiteral("SELECT string_agg(CAST(n.nota_entrada AS text), ',') FROM korva.clausula_in c "
                                   "JOIN korva_mat.nota_entrada n ON n.sequencial_nota_entrada = c.numero WHERE c.chave = 16")),
              QStringLiteral("7701"));
    // string_agg joins whatever it finds, so a sale filed twice would read "4410,4410" and fail.
    EXPECT_EQ(valor(QStringLiteral("SELECT string_agg(CAST(n.nota_saida AS text), ',') FROM korva.clausula_in c "
                                   "JOIN korva_mat.nota_saida n ON n.sequencial_nota_saida = c.numero WHERE c.chave = 12")),
              QStringLiteral("4410"));

    // Without text each check below would fail and hide the real cause.
    ASSERT_FALSE(e.textoPdf.isEmpty()) << "the preview's report printed to PDF";
    for (const char* texto :
         {"Inconsistências Inscrição Estadual", "Fornecedor Inscrição Recusada Ltda", "Inconsistências NCM",
          "Insumo sem classificação fiscal",
          "Notas de Saída do Tipo ECF com Série não Parametrizada no Cadastro de Equipamento ECF", "4410",
          "Notas de Entrada com Diferencial de Alíquota aonde na Categoria não está Parametrizado o Código de Ajuste",
          "CNPJ do Intermediador sem Cadastro de Entidade", "Agência do Intermediador sem Cadastro de CNPJ",
          "Agência Centro", "Número Nota Saída", "Categoria Entrada", "Cupom"})
        EXPECT_TRUE(e.textoPdf.contains(QString::fromUtf8(texto))) << texto;
    // Six groups, one footer each: the five of the previous test and the printer's notes, whose
    // key 12 that test did not insert.
    EXPECT_EQ(e.textoPdf.count(QStringLiteral("Numero de inconsistências encontradas: ")), 6) << e.textoPdf.toStdString();
}

// Layout 006 (and 005) looks for the report's four groups but declares items without NCM in 0200 with their
// substitute code, filing none of them: the demo's March lists its refused registrations and its printer's
// note without equipment, and no item without NCM.
TEST_F(Relatorio, TheReportOf006ListsRegistrationsAndPrinterNotesButNoItemWithoutNcm) {
    // This run files the keys that the statement below reads, so it must come first and succeed.
    const Resultado r = gera(3, caminho(), false, &efd::leiaute006());
    ASSERT_TRUE(r.gerado) << r.mensagens.join(QLatin1Char('\n')).toStdString();
    db::Query q;
    q.sql().setText(efd::sqlInscricao());
    q.paramByName(QStringLiteral("codigo_empresa")).setAsInteger(1);
    q.paramByName(QStringLiteral("data_inicial")).setAsDate(QDate(2023, 3, 1));
    q.paramByName(QStringLiteral("data_final")).setAsDate(QDate(2023, 3, 31));
    // The constants must be those of the layout that ran, which is why `abre`, tied to 017, is not
    // used.
    efd::ligaConstantes(q, efd::leiaute006());
    q.open();
    // Titles are collected once each, in order of first appearance, so the number of lines in a
    // group does not matter.
    QStringList grupos;
    for (; !q.eof(); q.next())
        if (!grupos.contains(q.fieldByName(QStringLiteral("relatorio")).asString()))
            grupos << q.fieldByName(QStringLiteral("relatorio")).asString();
    // Comparing the whole list proves the absence of the NCM group, and of any other, as well as
    // the presence of these two.
    EXPECT_EQ(grupos, QStringList({QStringLiteral("Inconsistências Inscrição Estadual"),
                                   QStringLiteral("Notas de Saída do Tipo ECF com Série não Parametrizada no "
                                                  "Cadastro de Equipamento ECF")}));
}

// The division by zero makes the report's query fail once the file has been written. The error
// message then takes the place of the closing one, and the exception leaves the click handler.
TEST_F(Relatorio, AFailingReportAfterTheFileKeepsTheWholeFileAndSaysSo) {
    const Execucao e = executa(3, Resposta::SemPergunta, QStringLiteral("SELECT 1 / 0 AS relatorio"));
    EXPECT_TRUE(e.lancou);
    EXPECT_TRUE(e.gerado) << "the file is whole and counted as produced";
    EXPECT_EQ(e.mensagens, QStringList({erro}));
    const QStringList l = linhas(e.arquivo);
    // `last` needs at least one line.
    ASSERT_FALSE(l.isEmpty());
    // Record 9999 closes the file with the total of its lines, itself included: a file of 120
    // lines ends in |9999|120|. A file cut short would not match.
    EXPECT_EQ(l.last(), QStringLiteral("|9999|%1|").arg(l.size()));
}
