// The DIEF of the Pará demo company: the structure of its file, the fields the mends decide, the header the
// screen proposes, the CFOP check of Anexo II, the runs that must store and stamp nothing, and the Anexo III
// dialog.

#include "assessment/U_ApuracaoIcmsIPIDetalhe.h"
#include "declarations/AdaptadorDeclaracao.h"
#include "declarations/U_ExportacaoDIEF.h"
#include "declarations/U_ExportarDIEFDetImpostosDevidos.h"
#include "platform/db/Database.h"
#include "platform/db/FormatSettings.h"
#include "platform/db/Query.h"
#include "platform/ui/Abort.h"
#include "platform/ui/Buttons.h"
#include "platform/ui/Choices.h"
#include "platform/ui/DataSource.h"
#include "platform/ui/Edits.h"
#include "platform/ui/TestScript.h"
#include "routines/GeradorArquivo.h"
#include "routines/Rotinas.h"
#include "tests/assessment/AssessmentFixture.h"
#include "tests/common/LeArquivo.h"
#include "tests/common/PgHelpers.h"
#include "tests/common/TestDatabase.h"
#include "tests/common/TestSupport.h"
#include "tests/declarations/DeclaracaoTeste.h"
#include "tests/declarations/VerificadorArquivo.h"

#include <QDir>
#include <QFile>
#include <QScopeGuard>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

// Ids of the demo company's periods. The last two digits are the month, which tela() relies on:
// 2402 % 100 is 2, February.
constexpr int Fevereiro = 2402;
constexpr int Janeiro = 2401;

// An amount of the file ("00000000-12345" is −123.45) in cents.
qint64 centavos(const QString& campo) {
    // The minus sign stands after the filling zeros, so the text cannot be converted whole. In
    // "00000000-12345" it is at position 8, and the digits after it give -12345 cents.
    const int menos = int(campo.indexOf(u'-'));
    return menos < 0 ? campo.toLongLong() : -campo.mid(menos + 1).toLongLong();
}

// The amounts of a balance line (after its 4-character type): all but the last, and the last (the total).
QList<qint64> montantes(const QString& linha) {
    // Amounts are 14 characters wide, starting at position 4. A line of 60 characters gives 4 of
    // them and one of 158 gives 11; a remainder shorter than 14 is dropped, since the width check
    // reports it.
    QList<qint64> l;
    for (int p = 4; p + 14 <= linha.size(); p += 14)
        l << centavos(linha.mid(p, 14));
    return l;
}

// Every line's width (the balance lines of ten expense and three stock codes), CR LF after every line, the
// Anexo III flag of 88-10 against the 88-21 lines, the 8813 total equal to its amounts and the 8814 and 8815
// totals equal to their amounts without stock code 3.
VerificadorArquivo verificadorDief() {
    VerificadorArquivo v(VerificadorArquivo::Forma::LarguraFixa, CodigoPagina::Windows1252, true, 4);
    // Widths include the 4 characters of the type. The lines made of amounts alone follow from
    // their count: 8813 is 4 + 11 * 14 = 158, 8818 is 4 + 10 * 14 = 144, 8819 is 4 + 17 * 14 = 242
    // and 8820 is 4 + 9 * 14 = 130. The last three counts match the rows of the summaries on the
    // assessment tab.
    const std::pair<const char*, int> larguras[] = {{"8810", 687}, {"8811", 78},  {"8812", 46},
                                                    {"8813", 158}, {"8814", 60},  {"8815", 60},
                                                    {"8818", 144}, {"8819", 242}, {"8820", 130},
                                                    {"8821", 56},  {"8823", 57}};
    for (const auto& [tipo, largura] : larguras)
        v.registro(QLatin1String(tipo), largura);
    // A rule returns its complaints, and an empty list means the file keeps it. This one needs the
    // whole file, because the flag in the header line depends on lines written later.
    v.regra(QStringLiteral("Anexo III"), [](const VerificadorArquivo::Linhas& l) {
        const int i = int(l.tipo.indexOf(QStringLiteral("8810")));
        // Also keeps l.texto[i] below from being read with index -1 when the line is absent.
        if (i < 0 || l.conta(QStringLiteral("8810")) != 1)
            return QStringList{QStringLiteral("uma linha 88-10 esperada")};
        // The flag is "1" when the file has no 88-21 line and "0" when it has at least one.
        const QChar esperado = l.conta(QStringLiteral("8821")) == 0 ? u'1' : u'0';
        return l.texto[i].mid(524, 1) == esperado
                   ? QStringList()
                   : QStringList{QStringLiteral("88-10 Anexo III \"%1\" com %2 linhas 88-21")
                                     .arg(l.texto[i].mid(524, 1))
                                     .arg(l.conta(QStringLiteral("8821")))};
    });
    // Works in whole cents, so the sums compare exactly without rounding.
    v.regra(QStringLiteral("totais"), [](const VerificadorArquivo::Linhas& l) {
        QStringList falhas;
        for (int i = 0; i < l.texto.size(); ++i) {
            const QString& tipo = l.tipo[i];
            if (tipo != QLatin1String("8813") && tipo != QLatin1String("8814") && tipo != QLatin1String("8815"))
                continue;
            const QList<qint64> m = montantes(l.texto[i]);
            qint64 soma = 0;
            // The bound c + 1 leaves the total itself out of the sum. Index 2 is stock code 3:
            // with 7000000, 3000000 and 700000 the total expected is 10000000, not 10700000.
            for (int c = 0; c + 1 < m.size(); ++c)
                if (tipo == QLatin1String("8813") || c != 2) // stock code 3 stays out of the stock totals
                    soma += m[c];
            // The empty case is tested first because last() needs an element. In the message
            // value() is used instead, which gives 0 for an index out of range.
            if (m.isEmpty() || soma != m.last())
                falhas << QStringLiteral("%1: total %2, os montantes somam %3").arg(tipo).arg(m.value(m.size() - 1)).arg(soma);
        }
        return falhas;
    });
    return v;
}

// A test prepares the period by SQL, opens the export screen with tela(), presses the generate
// button with gera(), then reads the file and the stamp. The assessment screen is bypassed by
// apuraEFecha, so the figures are fixed numbers that the expected lines can be worked out from.
class DiefTest : public DeclaracaoArquivoTeste {
protected:
    DiefTest() : DeclaracaoArquivoTeste("DIEF.txt") {}

    // The period assessed (its figures and one "outros débitos" item) and closed.
    void apuraEFecha(int periodo) {
        // The figures agree with each other and with the item inserted next: 5321.40 of outputs +
        // 50.00 of other debits + 12.50 of reversed credits = 5383.90, and less 2100.15 of credits
        // that leaves 3283.75 to pay. Changing one means changing the others and the lines
        // expected by the tests.
        sql(QStringLiteral("UPDATE korva_fis.apuracao_icms SET valor_saida = 5321.40, valor_entrada = 2100.15, "
                           "estorno_credito = 12.5, estorno_debito = 0, total_debito = 5383.9, "
                           "total_credito = 2100.15, saldo_devedor = 3283.75, deducao = 0, "
                           "imposto_recolher = 3283.75, saldo_credor_transportar = 0, "
                           "saldo_credor_periodo_anterior = 0, usuario_apuracao = 'FISCAL', "
                           "data_apuracao = TIMESTAMP '2023-03-05 09:00:00' WHERE id_apuracao_icms = %1")
                .arg(periodo));
        // Takes the lowest ordinary debit history: not a reversal, and not outside the assessment,
        // where a NULL extra_apuracao counts as 0.
        sql(QStringLiteral("INSERT INTO korva_fis.apuracao_icms_item (id_apuracao_icms, id_historico_icms, valor) "
                           "SELECT %1, min(id_historico_icms), 50 FROM korva_fis.historico_icms "
                           "WHERE tipo = 'D' AND estorno = 0 AND COALESCE(extra_apuracao, 0) = 0")
                .arg(periodo));
        sql(QStringLiteral("UPDATE korva_fis.apuracao_icms SET data_fechamento = TIMESTAMP '2023-03-06 10:00:00', "
                           "usuario_fechamento = 'FISCAL' WHERE id_apuracao_icms = %1")
                .arg(periodo));
    }

    // The screen is neither executed nor made modal: the parameters are handed over and FormShow
    // is called directly, in that order, so the tests find the datasets open and the header
    // proposed. The caller owns the result and may alter it before gera().
    std::unique_ptr<TF_ExportacaoDIEF> tela(int periodo, const QString& arquivo = QString()) {
        auto t = std::make_unique<TF_ExportacaoDIEF>();
        geracao::ParametrosGeracao p;
        p.codigoEmpresa = 25;
        p.idApuracao = periodo;
        // The month comes from the id and the last day from the first: 2402 gives 2023-02-01, then
        // one month on and one day back, 2023-02-28.
        p.dataInicial = QDate(2023, periodo % 100, 1);
        p.dataFinal = p.dataInicial.addMonths(1).addDays(-1);
        // The blank in front is deliberate. The tests look for the file at the path without it, so
        // the screen has to trim what it receives.
        p.caminhoArquivo = QStringLiteral(" ") + (arquivo.isEmpty() ? caminho() : arquivo);
        p.ufEmpresa = QStringLiteral("PA");
        t->recebeParametros(p);
        t->FormShow(t.get());
        return t;
    }

    // Runs the generate button; the texts shown, and the title of the last box.
    QStringList gera(TF_ExportacaoDIEF& t, QString* titulo = nullptr) { return clicaGerar(t, 3, titulo); }
    // concat_ws skips a NULL user, so a period without a stamp reads "f|f" with two parts, and a
    // stamped one reads "user|t|t".
    QString carimbo(int periodo) {
        return valor(QStringLiteral("SELECT concat_ws('|', usuario_geracao_dief, data_geracao_dief IS NOT NULL, "
                                    "arquivo_dief IS NOT NULL) FROM korva_fis.apuracao_icms "
                                    "WHERE id_apuracao_icms = %1")
                         .arg(periodo));
    }
};

// The full path in the month that carries the previous year's balances: the file is checked as a
// whole, compared with the copy in the database, and then read line by line.
TEST_F(DiefTest, FebruaryFileIsSoundAndIsStoredWithItsStamp) {
    apuraEFecha(Fevereiro);
    // The reimbursement is NULL here, and the 88-21 line expected below prints it as fourteen
    // zeros.
    sql(QStringLiteral("INSERT INTO korva_fis.dief_anexo_iii VALUES (nextval('korva_fis.sq_dief_anexo_iii'), %1, 2, "
                       "150.25, NULL, 150.25)")
            .arg(Fevereiro));
    auto t = tela(Fevereiro);
    EXPECT_TRUE(t->pgcImpostos->isTabVisible(t->pgcImpostos->indexOf(t->tbsAnoAnterior)));
    // Asks for the previous year's data. The choice is stored with the period and is the last "1"
    // of the header read back below.
    t->cbxGeraDados->setChecked(true);
    // Ten expense codes and three stock codes, which with one total each make the 11 amounts of
    // 8813 and the 4 of 8814 and 8815.
    EXPECT_EQ(t->Q_Despesas->recordCount(), 10);
    EXPECT_EQ(t->Q_Estoque->recordCount(), 3);

    QString titulo;
    EXPECT_EQ(gera(*t, &titulo), QStringList{QStringLiteral("Arquivo DIEF gerado com sucesso!")});
    EXPECT_EQ(titulo, QStringLiteral("Exportação DIEF"));
    // Read once, so that the structure check and the comparison with the stored copy see the same
    // bytes.
    const QByteArray bytes = le(caminho());
    EXPECT_EQ(verificadorDief().verifica(bytes), QStringList());
    // The stored file travels as hexadecimal text and is decoded here, which makes the comparison
    // exact to the byte, line ends and accents included.
    EXPECT_EQ(QByteArray::fromHex(valor(QStringLiteral("SELECT encode(arquivo_dief, 'hex') FROM "
                                                       "korva_fis.apuracao_icms WHERE id_apuracao_icms = %1")
                                            .arg(Fevereiro))
                                      .toLatin1()),
              bytes);
    // The user in the stamp is the one of the database session.
    EXPECT_EQ(carimbo(Fevereiro), valor(QStringLiteral("SELECT session_user")) + QStringLiteral("|t|t"));

    // 88-10: registration and CNPJ as digits (the CNPJ is stored punctuated), the phones, the accountant
    // proposed from the exercise configuration (CPF of 11 digits after three blanks), the stored header.
    const QString l10 = doTipo(QStringLiteral("8810")).value(0);
    EXPECT_EQ(l10.left(13), QStringLiteral("8810102202301"));
    // The registration is filled with zeros on the left to 9 digits and the CNPJ has 14, which
    // together make the 23 characters read from position 14.
    EXPECT_EQ(l10.mid(14, 23), valor("SELECT lpad(korva.so_numero(inscricao_estadual), 9, '0') || "
                                     "korva.so_numero(cgc) FROM korva_fis.empresa WHERE codigo_empresa = 25"));
    // Here the area code and the number are set to the right of their 5 and 10 characters. The
    // phone after the accountant's name, at 595, has the same widths but is set to the left.
    EXPECT_EQ(l10.mid(446, 15), QStringLiteral("   91  30000025"));
    // The last of these four characters, at position 524, is the Anexo III flag: "0", because the
    // row inserted above yields an 88-21 line.
    EXPECT_EQ(l10.mid(521, 4), QStringLiteral("0100"));
    EXPECT_EQ(l10.mid(535, 60).trimmed(), QStringLiteral("Contador Demonstração PA"));
    EXPECT_EQ(l10.mid(595, 15), QStringLiteral("91   32000025  "));
    // The field has 14 characters, so the 11 digits of a CPF are preceded by three blanks.
    EXPECT_EQ(l10.mid(670, 14), QStringLiteral("   ") + valor("SELECT korva.so_numero(contador_cpf) FROM "
                                                             "korva_fis.configuracao_exercicio WHERE codigo_empresa = 25"));
    // Generating also writes the header to the period. The first four values are the defaults the
    // screen proposes when nothing was ever stored.
    EXPECT_EQ(valor(QStringLiteral("SELECT concat_ws('|', tipo_declaracao_dief, tipo_tributacao_imposto_dief, "
                                   "forma_tributacao_imposto_dief, tipo_contribuinte_dief, gera_dados_ano_anterior) "
                                   "FROM korva_fis.apuracao_icms WHERE id_apuracao_icms = %1")
                        .arg(Fevereiro)),
              QStringLiteral("01|0|1|0|1"));

    // The previous year from the head office and the branch: stock code 3 in its place, out of the totals.
    EXPECT_EQ(montantes(doTipo(QStringLiteral("8814")).value(0)),
              (QList<qint64>{7000000, 3000000, 700000, 10000000}));
    // The final stock obeys the same rule: 7800000 + 2500000 = 10300000, with the 850000 of stock
    // code 3 shown but not added.
    EXPECT_EQ(montantes(doTipo(QStringLiteral("8815")).value(0)),
              (QList<qint64>{7800000, 2500000, 850000, 10300000}));
    EXPECT_EQ(montantes(doTipo(QStringLiteral("8813")).value(0)).last(), 12768150);

    // The assessment, the Anexo III row and the documents of Anexo II.
    EXPECT_EQ(doTipo(QStringLiteral("8818")),
              QStringList{QStringLiteral("8818") + "00000000532140" + "00000000005000" + QString(28, u'0') +
                          "00000000005000" + "00000000001250" + QString(14, u'0') + "00000000001250" +
                          QString(14, u'0') + "00000000538390"});
    // After the type come month and year, the revenue code, and then value, reimbursement and
    // total in cents: 150.25 is written as 00000000015025.
    EXPECT_EQ(doTipo(QStringLiteral("8821")),
              QStringList{QStringLiteral("8821" "022023" "1325" "00000000015025" "00000000000000" "00000000015025")});
    EXPECT_EQ(doTipo(QStringLiteral("8823")).size(), 3);
    EXPECT_TRUE(doTipo(QStringLiteral("8823")).value(0).startsWith(QStringLiteral("8823121")));
}

// The tab "Apuração do ICMS": each summary lists its fixed rows at 0 among the period's figures, by order.
TEST_F(DiefTest, TheAssessmentTabListsTheFixedRowsAmongThePeriodsFigures) {
    apuraEFecha(Fevereiro);
    auto t = tela(Fevereiro);
    // Walks the dataset from its first row and makes one text per row, so order, wording and
    // amount are compared together. A NULL amount is written as "null", which keeps it distinct
    // from the 0.00 expected of the fixed rows.
    const auto linhasDe = [](db::Query* q) {
        QStringList r;
        for (q->first(); !q->eof(); q->next())
            r << QStringLiteral("%1|%2|%3")
                     .arg(q->fieldByName(QStringLiteral("ORDEM")).asString(),
                          q->fieldByName(QStringLiteral("DISCRIMINACAO")).asString(),
                          q->fieldByName(QStringLiteral("VALOR")).isNull()
                              ? QStringLiteral("null")
                              : QString::number(q->fieldByName(QStringLiteral("VALOR")).asFloat(), 'f', 2));
        return r;
    };
    // The amounts other than zero come from apuraEFecha. Its single item of 50.00 appears twice
    // among the debits, in the total of row 2 and in "Outros Débitos" of row 6, and the 12.50
    // likewise in rows 7 and 9. Rows with an empty description belong to the list as well.
    const struct {
        const char* resumo;
        db::Query* q;
        QStringList esperadas;
    } casos[] = {
        {"débitos", t->Q_88_Subtipo18_B,
         {"1|Por Saídas e/ou Prestação|5321.40", "2|Outros Débitos - Total|50.00",
          "3|  Saldo Credor Transferido entre Estabelecimento do mesmo Grupo|0.00",
          "4|  Saldo Credores Transferido para outro Estabelecimento|0.00", "5||0.00", "6|  Outros Débitos|50.00",
          "7|Estornos de Créditos - Total|12.50", "8|  Transferência de Crédito Cheque Moradia|0.00",
          "9|  Outros Estornos de Créditos|12.50", "10||5383.90"}},
        {"créditos", t->Q_88_Subtipo19_B,
         {"1|Por Entradas e/ou Aquisições|2100.15", "2|Estorno de Débitos|0.00", "3|Outros Crédito - Total|0.00",
          "4|  Crédito Presumido - Total|0.00", "5|    Incentivo Fiscal|0.00",
          "6|    Outros Créditos Presumidos|0.00", "7|  Crédito do Ativo Imobilizado|0.00",
          "8|  Crédito Cheque Moradia (Cheque)|0.00", "9|Crédito Transferido por Cheque Moradia (NF)|0.00",
          "10|  Crédito Homologado por Antecipação na Saída|0.00",
          "11|  Crédito pelo Recolhimento do ICMS Antecipado Especial|0.00", "12||0.00",
          "13|  Saldo Credor Recebido por Transf. entre Estabelecimentos do mesmo Grupo|0.00",
          "14|  Saldo Credor Recebido por Transferência de outros Estabelecimentos|0.00",
          "15|  Outros Créditos|0.00", "16|Saldo Credor do Periodo Anterior|0.00", "17|TOTAL|2100.15"}},
        {"apuração", t->Q_88_Subtipo20_B,
         {"1|Saldo Devedor|3283.75", "2|Deduções|0.00", "3|  Incentivo Fiscal a Projetos Culturais|0.00", "4||0.00",
          "5|  Outras Deduções|0.00", "6|Subtotal|3283.75", "7|Lei 6.489/2002|0.00", "8|ICMS a Recolher|3283.75",
          "9|Saldo Credor a Transferir|0.00"}},
    };
    for (const auto& c : casos)
        EXPECT_EQ(linhasDe(c.q), c.esperadas) << c.resumo;
}

// The header the screen proposes: defaults when no period anywhere has one, the newest generated header of the
// company's group otherwise (also over the current period's own older values), and the accountant of the
// exercise configuration only when the proposal has none.
TEST_F(DiefTest, HeaderProposal) {
    // In the last case periods 2401 and 2403 both carry a generating user, and 2403 wins as the
    // newer one although it lies after the period opened. The values of 2402 itself, which has no
    // such user, lose to it.
    const struct {
        const char* caso;
        const char* preparo;
        const char* esperado; // tipo|tributação|forma|contribuinte|troca|contador
    } casos[] = {
        {"nothing ever stored", "", "01|0|1|0|0|Contador Demonstração PA"},
        {"another company's header only: no defaults, the accountant proposed",
         "UPDATE korva_fis.apuracao_icms SET tipo_declaracao_dief = '02', tipo_tributacao_imposto_dief = 3, "
         "forma_tributacao_imposto_dief = 2, tipo_contribuinte_dief = 1, nome_contador_dief = 'Outro' "
         "WHERE id_apuracao_icms = 2201",
         "|||||Contador Demonstração PA"},
        {"the newest generated period of the group",
         "UPDATE korva_fis.apuracao_icms SET tipo_declaracao_dief = '03', tipo_tributacao_imposto_dief = 2, "
         "forma_tributacao_imposto_dief = 2, tipo_contribuinte_dief = 3, troca_municipio_dief = 1, "
         "nome_contador_dief = 'Contadora Antiga', usuario_geracao_dief = 'FISCAL' WHERE id_apuracao_icms = 2401; "
         "UPDATE korva_fis.apuracao_icms SET tipo_declaracao_dief = '02', tipo_tributacao_imposto_dief = 4, "
         "forma_tributacao_imposto_dief = 1, tipo_contribuinte_dief = 2, troca_municipio_dief = 0, "
         "nome_contador_dief = 'Contadora Nova', usuario_geracao_dief = 'FISCAL' WHERE id_apuracao_icms = 2403; "
         "UPDATE korva_fis.apuracao_icms SET tipo_declaracao_dief = '01', nome_contador_dief = 'Própria' "
         "WHERE id_apuracao_icms = 2402",
         "02|4|1|2|0|Contadora Nova"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        // Each case runs inside a transaction that is rolled back, so one case's headers cannot
        // feed the next proposal. The screen must therefore read through the connection that sql()
        // uses, or it would not see the uncommitted rows.
        sql(QStringLiteral("BEGIN"));
        if (*c.preparo)
            sql(QString::fromUtf8(c.preparo));
        {
            // The inner block destroys the screen, with its open datasets, before the ROLLBACK.
            auto t = tela(Fevereiro);
            QStringList v;
            // The order of these names is the order of the parts in esperado.
            for (const char* campo : {"TIPO_DECLARACAO_DIEF", "TIPO_TRIBUTACAO_IMPOSTO_DIEF",
                                      "FORMA_TRIBUTACAO_IMPOSTO_DIEF", "TIPO_CONTRIBUINTE_DIEF",
                                      "TROCA_MUNICIPIO_DIEF", "NOME_CONTADOR_DIEF"})
                v << t->Q_Dief->fieldByName(QLatin1String(campo)).asString();
            EXPECT_EQ(v.join(u'|'), QString::fromUtf8(c.esperado));
            // The edit must show what the dataset proposes, not merely hold it.
            EXPECT_EQ(t->dbeContador->text(), t->Q_Dief->fieldByName(QStringLiteral("NOME_CONTADOR_DIEF")).asString());
        }
        sql(QStringLiteral("ROLLBACK"));
    }
}

// January: the tab "Ano Anterior" hidden and zero lines 8813 to 8815; a period never assessed has no 88-18 to
// 88-20 and, without Anexo III rows, "1" in the flag of 88-10.
TEST_F(DiefTest, OutsideFebruaryTheBalancesAreZeroLines) {
    // January is only closed here, without the figures apuraEFecha would write, which gives a
    // closed period that was never assessed.
    sql(QStringLiteral("UPDATE korva_fis.apuracao_icms SET data_fechamento = TIMESTAMP '2023-02-06 10:00:00', "
                       "usuario_fechamento = 'FISCAL' WHERE id_apuracao_icms = %1")
            .arg(Janeiro));
    auto t = tela(Janeiro);
    EXPECT_FALSE(t->pgcImpostos->isTabVisible(t->pgcImpostos->indexOf(t->tbsAnoAnterior)));
    EXPECT_EQ(gera(*t), QStringList{QStringLiteral("Arquivo DIEF gerado com sucesso!")});
    // Zero lines pass the same rules as real ones: their amounts add up to their total of 0, and
    // with no 88-21 line the flag has to be "1".
    EXPECT_EQ(verificadorDief().verifica(le(caminho())), QStringList());
    // 154 zeros are 11 amounts of 14 characters; the 56 of the stock lines are 4 amounts. The
    // lines are present at their full width rather than left out.
    EXPECT_EQ(doTipo(QStringLiteral("8813")), QStringList{QStringLiteral("8813") + QString(154, u'0')});
    EXPECT_EQ(doTipo(QStringLiteral("8814")), QStringList{QStringLiteral("8814") + QString(56, u'0')});
    EXPECT_EQ(doTipo(QStringLiteral("8815")), QStringList{QStringLiteral("8815") + QString(56, u'0')});
    for (const char* tipo : {"8818", "8819", "8820", "8821"})
        EXPECT_TRUE(doTipo(QLatin1String(tipo)).isEmpty()) << tipo;
}

// CFOPs of Anexo II without "Operação ST DIEF": the message lists them, no file, no stamp; the header is stored.
TEST_F(DiefTest, CfopCheckListsTheCodesAndLeavesNoFile) {
    apuraEFecha(Fevereiro);
    // Both codes occur among the period's Anexo II documents, and the message has to list both of
    // them, separated by a comma, instead of stopping at the first.
    sql(QStringLiteral("UPDATE korva_mat.natureza_operacao SET operacao_st_dief = NULL "
                       "WHERE codigo_natureza_operacao IN ('2403', '5101')"));
    auto t = tela(Fevereiro);
    EXPECT_EQ(gera(*t), QStringList{QStringLiteral(
                            "Atenção! Encontramos CFOPs no registros do tipo 88 - Subtipo 23 - Anexo II com o campo "
                            "\"Operação ST DIEF\" sem preenchimento! Por favor, verifique os códigos (2403,5101)")});
    EXPECT_FALSE(QFile::exists(caminho()));
    EXPECT_EQ(carimbo(Fevereiro), QStringLiteral("f|f"));
    // The proposed type 01 is in the row although the run was refused: the header is kept on its
    // own, apart from the file and the stamp.
    EXPECT_EQ(valor(QStringLiteral("SELECT tipo_declaracao_dief FROM korva_fis.apuracao_icms WHERE "
                                   "id_apuracao_icms = %1")
                        .arg(Fevereiro)),
              QStringLiteral("01"));
}

// A run that fails stores and stamps nothing, leaves an older file as it was and never reports success.
TEST_F(DiefTest, FailedRunsStoreAndStampNothing) {
    apuraEFecha(Fevereiro);
    // The folder is never created, so the file cannot be opened for writing there.
    const QString semPasta = dir.filePath(QStringLiteral("nao-existe/DIEF.txt"));
    // Two ways to fail: while the lines are built, and when the file is written. preparo alters
    // the opened screen, arquivo is the target, and motivo is a text the message must contain.
    const struct {
        const char* caso;
        std::function<void(TF_ExportacaoDIEF&)> preparo;
        QString arquivo;
        const char* motivo;
    } casos[] = {
        {"a line 88-23 that has not its width",
         [](TF_ExportacaoDIEF& t) {
             // The replacement gives one row whose parts join to "88231", 5 characters instead of
             // the 57 of an 88-23 line.
             t.Q_88_Subtipo23_A2->sql().setText(QStringLiteral("SELECT '88' AS V_TIPO, '231' AS V_SUBTIPO"));
         },
         caminho(), "Registro 88-23"},
        {"a folder that does not exist", [](TF_ExportacaoDIEF&) {}, semPasta, ""},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        // No header stored yet, so that the screen proposes the defaults again.
        sql(QStringLiteral("UPDATE korva_fis.apuracao_icms SET tipo_declaracao_dief = NULL, nome_contador_dief = NULL "
                           "WHERE id_apuracao_icms = %1")
                .arg(Fevereiro));
        // Stands for the result of an earlier run and must survive with its content. It is written
        // again for each case and closed before the screen runs.
        QFile anterior(caminho());
        ASSERT_TRUE(anterior.open(QIODevice::WriteOnly));
        anterior.write("ANTERIOR\r\n");
        anterior.close();
        auto t = tela(Fevereiro, c.arquivo);
        // Done after FormShow and before the button, so that opening the screen does not undo the
        // altered query.
        c.preparo(*t);
        const QStringList textos = gera(*t);
        // Exactly one text: a success message after the failure would make two. It is an ASSERT
        // because textos[0] is read next.
        ASSERT_EQ(textos.size(), 1) << textos.join(u'|').toStdString();
        EXPECT_TRUE(textos[0].startsWith(QStringLiteral("Houve uma falha na geração do Arquivo DIEF: ")))
            << textos[0].toStdString();
        EXPECT_TRUE(textos[0].contains(QLatin1String(c.motivo))) << textos[0].toStdString();
        EXPECT_EQ(le(caminho()), QByteArray("ANTERIOR\r\n"));
        EXPECT_FALSE(QFile::exists(semPasta));
        // Nothing but the older file may remain in the folder, so a partial or temporary file left
        // behind by the failed run is caught too.
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("DIEF.txt")});
        EXPECT_EQ(carimbo(Fevereiro), QStringLiteral("f|f"));
    }
}

// The Anexo III dialog: defaults of a new row, the total, the revenue lookup that keeps id, code and description
// together, the duplicate check (the row itself excluded) and the refusals of the save.
TEST_F(DiefTest, AnexoIIIDialog) {
    // The row that the cases find already stored: id 900, revenue code 1120, 10.00 without
    // reimbursement. Its fixed id is what lets the clean-up at the end of the loop spare it.
    sql(QStringLiteral("INSERT INTO korva_fis.dief_anexo_iii VALUES (900, %1, 1, 10, 0, 10)").arg(Fevereiro));
    // The total is the value less the reimbursement: 100,00 and 30,00 are stored with 70.00.
    // Amounts are typed with a decimal comma, so "80,5" becomes 80.50. A nullptr means the field
    // is not touched at all.
    const struct {
        const char* caso;
        bool altera;        // change the stored row (code 1120) instead of adding one
        const char* codigo; // typed into "Receita" (empty: cleared)
        const char* valor;
        const char* ressarcimento;
        QStringList mensagens; // shown
        const char* gravado;   // the period's rows afterwards: code:value:reimbursement:total
    } casos[] = {
        {"value and reimbursement", false, "1325", "100,00", "30,00", {},
         "1120:10.00:0.00:10.00,1325:100.00:30.00:70.00"},
        {"reimbursement left empty is 0", false, "1341", "80,5", nullptr, {},
         "1120:10.00:0.00:10.00,1341:80.50:0.00:80.50"},
        {"a code the table does not hold clears the revenue: the save is refused", false, "9999", "10", nullptr,
         {"Informe o Campo Receita! "}, "1120:10.00:0.00:10.00"},
        {"a code already in the period", false, "1120", "10", nullptr,
         {"Código da Receita, já informado no Anexo III !", "Informe o Campo Receita! "}, "1120:10.00:0.00:10.00"},
        {"no revenue", false, "", "10", nullptr, {"Informe o Campo Receita! "}, "1120:10.00:0.00:10.00"},
        {"no value", false, "1406", nullptr, nullptr,
         {"Código da Receita e Valor, campos Obrigatório informar no Anexo III !"}, "1120:10.00:0.00:10.00"},
        {"the stored row keeps its own code", true, "1120", "12,00", nullptr, {}, "1120:12.00:0.00:12.00"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        {
            auto t = tela(Fevereiro);
            db::Query& q = *t->Q_AnexoIII;
            // Filled inside the dialog's callback and compared after it has closed.
            QStringList novos;
            ui::TestScript script;
            // The callback works on the dialog while it is open, and the dialog is then closed
            // with Cancel. Whatever was stored was therefore stored by B_Grava, not by the way of
            // closing.
            script.answer(
                [&](QWidget* tela) {
                    auto* d = qobject_cast<TF_ExportarDIEFDetImpostosDevidos*>(tela);
                    ASSERT_NE(d, nullptr);
                    // Read before anything is typed, so these are the defaults of a new row: the
                    // reference 02/2023, reimbursement 0, the period's id and no revenue.
                    if (!c.altera)
                        novos << QStringLiteral("%1|%2|%3|%4")
                                     .arg(q.fieldByName(QStringLiteral("REFERENCIA")).asString(),
                                          q.fieldByName(QStringLiteral("RESSARCIMENTO")).asString(),
                                          q.fieldByName(QStringLiteral("ID_APURACAO_ICMS")).asString(),
                                          d->dbeReceita->text());
                    // Imitates a user filling one field: clear it, type, and leave it. The exit
                    // handler is passed in and called directly, so nothing depends on the focus
                    // really moving.
                    const auto digita = [&](ui::DBEdit* e, const char* texto, const std::function<void()>& saida) {
                        if (!texto)
                            return;
                        e->clear();
                        QTest::keyClicks(e, QString::fromUtf8(texto));
                        // Brings the typed text into the record before the exit handler runs,
                        // since the handler is called here without the focus change that would
                        // otherwise come first.
                        ui::DataSource::updateRecord(&q);
                        // An abort ends the handling of this field alone, and the remaining fields
                        // and the save still follow. That is how the duplicate code gives two
                        // messages: 1120 is refused on leaving the field, and the save then finds
                        // no revenue.
                        try {
                            saida();
                        } catch (const ui::Abort&) {
                        }
                    };
                    digita(d->dbeReceita, c.codigo, [&] { d->dbeReceitaExit(); });
                    digita(d->dbeValor, c.valor, [&] { d->dbeValorExit(); });
                    digita(d->dbeRessarcimento, c.ressarcimento, [&] { d->dbeRessarcimentoExit(); });
                    d->B_Grava->click();
                    // A refused save leaves the row in insertion or edition. It is cancelled so
                    // that no pending row is left when the dialog closes.
                    if (q.state() != db::DatasetState::Browse)
                        q.cancel();
                },
                ui::ModalResult::Cancel);
            // Answers for message boxes. The duplicate case needs the most, two; the others show
            // one or none.
            for (int i = 0; i < 2; ++i)
                script.answer(ui::ModalResult::Ok);
            if (c.altera)
                t->btnAlteraAnexoIII->click();
            else
                t->btnIncluirAnexoIII->click();
            QStringList textos;
            // The script records the dialog itself as well, so screens are skipped and the message
            // texts remain.
            for (const auto& s : script.shown())
                if (!s.isScreen)
                    textos << s.text;
            EXPECT_EQ(textos, c.mensagens);
            if (!c.altera) {
                // The revenue is empty at the end because a new row starts without a code.
                EXPECT_EQ(novos, QStringList{QStringLiteral("02/2023|0|%1|").arg(Fevereiro)});
            }
        }
        // Ordered by revenue code, so the result does not depend on the order of insertion. As
        // concat_ws drops NULLs, the 0.00 in the expected text also proves that an untouched
        // reimbursement was stored as 0 and not as NULL.
        EXPECT_EQ(valor(QStringLiteral("SELECT string_agg(concat_ws(':', o.codigo, d.valor, d.ressarcimento, "
                                       "d.valor_total), ',' ORDER BY o.codigo) FROM korva_fis.dief_anexo_iii d JOIN "
                                       "korva_fis.dief_outras_obrigacoes o USING (id_dief_outras_obrigacoes) "
                                       "WHERE d.id_apuracao_icms = %1")
                            .arg(Fevereiro)),
                  QString::fromUtf8(c.gravado));
        // Puts the table back to the single row 900 with 10, 0 and 10 before the next case. The
        // UPDATE needs no condition because the DELETE has left no other row.
        sql(QStringLiteral("DELETE FROM korva_fis.dief_anexo_iii WHERE id_dief_anexo_iii <> 900; UPDATE "
                           "korva_fis.dief_anexo_iii SET valor = 10, ressarcimento = 0, valor_total = 10"));
    }
}

// Run from the period's tab, the DIEF stores its stamp and the detail screen's row shows it as held: leaving
// the period asks nothing, and cancelling an edit of the row keeps the stamp the database holds.
TEST_F(DiefTest, ARunFromThePeriodsTabRefreshesTheRowItStampedWithoutChangingIt) {
    apuraEFecha(Fevereiro);
    // The detail screen finds the DIEF by name in this registry, which outlives the test. The
    // guard on the next line empties it on every way out, including the early return of a failed
    // ASSERT.
    declaracoes::registraGeradores(geracao::registroGeradores());
    const auto limpa = qScopeGuard([] { geracao::registroGeradores().limpa(); });
    ListaDemo l;
    l.lista.cmbEmpresa->setKeyValue(25);
    TF_ApuracaoIcmsIPIDetalhe& d = l.em(Fevereiro);
    d.FormShow(&d);
    // The tab's own edit decides where the file goes.
    d.findChild<ui::Edit*>(QStringLiteral("edtSalvarEmDIEF"))->setText(caminho());
    {
        ui::TestScript script;
        // The first answer drives the export screen that the tab opens: it presses the generate
        // button and closes with Cancel. The second confirms the success box. So the box is the
        // second text shown, index 1.
        script.answer([](QWidget* w) { static_cast<TF_ExportacaoDIEF*>(w)->B_Visualiza->click(); },
                      ui::ModalResult::Cancel);
        script.answer(ui::ModalResult::Ok);
        d.GerarArquivoClick(QStringLiteral("DIEF"));
        EXPECT_EQ(textosMostrados(script).value(1), QStringLiteral("Arquivo DIEF gerado com sucesso!"));
    }
    // The stamp as the database holds it after the run, against which the screen's row is compared
    // twice.
    const QString guardado =
        valor(QStringLiteral("SELECT concat_ws('|', usuario_geracao_dief, data_geracao_dief) "
                             "FROM korva_fis.apuracao_icms WHERE id_apuracao_icms = %1")
                  .arg(Fevereiro));
    // Builds the same text from the detail screen's dataset. The seconds are the last part, so the
    // two agree only if the stamp has no fraction of a second.
    const auto naTela = [&d] {
        return db::valueToText(d.MainTable->fieldByName(QStringLiteral("USUARIO_GERACAO_DIEF")).value()) +
               u'|' +
               d.MainTable->fieldByName(QStringLiteral("DATA_GERACAO_DIEF"))
                   .asDateTime()
                   .toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    };
    // Makes sure there is a stamp at all; otherwise the comparisons below could agree on its
    // absence.
    ASSERT_TRUE(guardado.startsWith(TestDatabase::person() + u'|')) << guardado.toStdString();
    EXPECT_EQ(naTela(), guardado);
    // The row was refreshed with the stamp without counting as modified, which is what would make
    // the screen ask about saving.
    EXPECT_FALSE(RegistroModificado(d.MainTable));
    {
        // Leaving the period: nothing to save.
        ui::TestScript script;
        // No answer is queued, since closing must go through without showing a box.
        EXPECT_TRUE(d.FormClose());
        EXPECT_EQ(script.shown().size(), 0);
    }
    // An edit of the row cancelled: the stamp stays.
    d.MainTable->edit();
    // A different field is changed, so that the cancel has something to undo. It returns the row
    // to the values held before the edit, and the stamp must be among those, not just in the
    // values on display.
    d.MainTable->fieldByName(QStringLiteral("NOME_CONTADOR_DIEF")).setAsString(QStringLiteral("outro"));
    d.MainTable->cancel();
    EXPECT_EQ(naTela(), guardado);
}

} // namespace
