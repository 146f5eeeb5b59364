// A declaration's child rows read once per period and merged with their parents by key, as the EFD engine
// reads its children: the file is the same as when the child query is opened again for every parent row.

#include "declarations/ExecucaoDeclaracao.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/ui/TestScript.h"
#include "routines/FilhosMesclados.h"
#include "tests/common/TestDatabase.h"
#include "tests/common/TestSupport.h"
#include "tests/declarations/VerificadorArquivo.h"

#include <QDate>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <stdexcept>

namespace {

// The exits of a company's month by CFOP ("10" lines), each followed by its sums per partner state ("14"
// lines, the state's GIA code and the accounting value with implied decimals): the shape of a Nova GIA
// CFOP and its interstate details.
constexpr const char* Q_CFOP = R"SQL(
SELECT '10' AS CR, korva.fmt_cfop(V.CFOP) AS CFOP, korva.fmt_implicito(sum(V.VALOR_CONTABIL), 13, 2) AS VALOR
  FROM KORVA_FIS.V_NOTA_SAIDA_ICMS V
 WHERE V.CODIGO_EMPRESA = :CODIGO_EMPRESA AND V.DATA_EMISSAO BETWEEN :DATA_INICIAL AND :DATA_FINAL
   AND V.SITUACAO_NFE NOT IN ('C', 'G')
 GROUP BY korva.fmt_cfop(V.CFOP)
 ORDER BY 2
)SQL";

// Per state of each CFOP; CHAVE_CFOP is the merge key, left out of the line.
constexpr const char* Q_Estados = R"SQL(
SELECT '14' AS CR, lpad(CAST(E.CODIGO_UF_GIA AS text), 2, '0') AS UF,
       korva.fmt_implicito(sum(V.VALOR_CONTABIL), 13, 2) AS VALOR, korva.fmt_cfop(V.CFOP) AS CHAVE_CFOP
  FROM KORVA_FIS.V_NOTA_SAIDA_ICMS V
  JOIN KORVA_MAT.ESTADO E ON E.UF = V.UF
 WHERE V.CODIGO_EMPRESA = :CODIGO_EMPRESA AND V.DATA_EMISSAO BETWEEN :DATA_INICIAL AND :DATA_FINAL
   AND V.SITUACAO_NFE NOT IN ('C', 'G')
   /*POR_CFOP*/
 GROUP BY korva.fmt_cfop(V.CFOP), E.CODIGO_UF_GIA
 ORDER BY 4, 2
)SQL";

void defineParametros(db::Query& q) {
    q.paramByName(QStringLiteral("CODIGO_EMPRESA")).setAsInteger(1);
    q.paramByName(QStringLiteral("DATA_INICIAL")).setAsDate(QDate(2023, 1, 1));
    q.paramByName(QStringLiteral("DATA_FINAL")).setAsDate(QDate(2023, 1, 31));
}

// Writes the file; mesclado: one child query for the period, else one per CFOP.
void escreve(const QString& caminho, bool mesclado) {
    db::Query cfops;
    cfops.sql().setText(QString::fromUtf8(Q_CFOP));
    defineParametros(cfops);
    db::Query estados;
    QString sql = QString::fromUtf8(Q_Estados);
    if (!mesclado)
        sql.replace(QStringLiteral("/*POR_CFOP*/"), QStringLiteral("AND korva.fmt_cfop(V.CFOP) = :CFOP"));
    estados.sql().setText(sql);
    defineParametros(estados);
    FilhosMesclados filhos(estados, {QStringLiteral("CHAVE_CFOP")});
    const declaracoes::LeiauteRegistro cr10{QStringLiteral("10"), {2, 4, 15}};
    const declaracoes::LeiauteRegistro cr14{QStringLiteral("14"), {2, 2, 15}};

    ui::TestScript script;
    script.answer(ui::ModalResult::Ok);
    declaracoes::ExecucaoDeclaracao execucao(caminho);
    ASSERT_TRUE(execucao.executa([&](ArquivoTexto& arquivo) {
        cfops.open();
        for (cfops.first(); !cfops.eof(); cfops.next()) {
            const QString cfop = cfops.fieldByName(QStringLiteral("CFOP")).asString();
            declaracoes::GravarLinhaFixa(cfops, arquivo, cr10, cfop);
            if (mesclado) {
                for (filhos.posiciona({cfop}); filhos.temLinha(); filhos.proxima())
                    declaracoes::GravarLinhaFixa(estados, arquivo, cr14, cfop);
            } else {
                estados.close();
                estados.paramByName(QStringLiteral("CFOP")).setAsString(cfop);
                estados.open();
                for (estados.first(); !estados.eof(); estados.next())
                    declaracoes::GravarLinhaFixa(estados, arquivo, cr14, cfop);
            }
        }
    }));
}

TEST(MesclagemDeclaracao, ChildrenReadOncePerPeriodGiveTheSameFileAsAQueryPerParent) {
    TestDatabase testDb;
    db::Database database(QStringLiteral("Data_Base"));
    database.adoptHandle(testDb.conn());
    QTemporaryDir dir;
    const QString porPai = dir.filePath(QStringLiteral("por_pai.txt"));
    const QString mesclado = dir.filePath(QStringLiteral("mesclado.txt"));
    escreve(porPai, false);
    escreve(mesclado, true);
    database.dropHandle();

    QFile a(porPai), b(mesclado);
    ASSERT_TRUE(a.open(QIODevice::ReadOnly));
    ASSERT_TRUE(b.open(QIODevice::ReadOnly));
    const QByteArray esperado = a.readAll();
    EXPECT_EQ(b.readAll(), esperado);
    // Several CFOPs, each with its states.
    EXPECT_GE(esperado.count("\r\n10"), 2);
    EXPECT_GE(esperado.count("\r\n14"), 4);
    VerificadorArquivo verificador(VerificadorArquivo::Forma::LarguraFixa, CodigoPagina::Windows1252);
    verificador.registro(QStringLiteral("10"), 21).registro(QStringLiteral("14"), 19);
    EXPECT_EQ(verificador.verificaArquivo(mesclado), QStringList{});
}

} // namespace

namespace {

TEST(MesclagemDeclaracao, SkipsChildrenWithoutParentGivesNullKeysNoneAndRefusesParentsOutOfOrder) {
    TestDatabase testDb;
    db::Database database(QStringLiteral("Data_Base"));
    database.adoptHandle(testDb.conn());
    db::Query filhos;
    filhos.sql().setText(QStringLiteral(
        "SELECT * FROM (VALUES ('5101', 1, 'a'), ('5101', 2, 'b'), ('5102', 1, 'órfão'), ('6101', 1, 'c'), "
        "('6101', 2, 'd'), ('6101', 2, 'e'), (NULL, 1, 'nulo')) AS f (CFOP, SEQ, TEXTO) ORDER BY 1, 2"));
    FilhosMesclados mesclados(filhos, {QStringLiteral("CFOP"), QStringLiteral("SEQ")});
    QStringList lidos;
    const QVariantList pais[] = {{QStringLiteral("5101"), 1}, {QStringLiteral("5101"), 2},
                                 {QStringLiteral("6101"), 2}, {QVariant(), 1}};
    for (const QVariantList& pai : pais) {
        QStringList deste;
        for (mesclados.posiciona(pai); mesclados.temLinha(); mesclados.proxima())
            deste << filhos.fieldByName(QStringLiteral("TEXTO")).asString();
        lidos << deste.join(QLatin1Char(','));
    }
    EXPECT_EQ(lidos, (QStringList{"a", "b", "d,e", ""}));
    EXPECT_THROW(mesclados.posiciona({QStringLiteral("5101"), 1}), std::logic_error);
    // Closed, it reads again from the start.
    mesclados.fecha();
    EXPECT_TRUE(mesclados.posiciona({QStringLiteral("5102"), 1}));
    EXPECT_EQ(filhos.fieldByName(QStringLiteral("TEXTO")).asString(), QStringLiteral("órfão"));
    mesclados.fecha();
    database.dropHandle();
}

} // namespace
