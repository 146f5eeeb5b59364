// The layout 017 run from its screen: a whole file, its repeatability, the merged against the per-parent
// fetch, and the failures that must leave no file.
#include "tests/efd/EfdFixture.h"

#include "efd/ExecucaoEFD.h"
#include "efd/Leiautes.h"
#include "routines/ArquivoTexto.h"

#include <QDirIterator>

namespace {

const QString concluido = QStringLiteral("Processamento Concluído!");
const QString erro = QStringLiteral("Erro ao tentar gerar o arquivo!");

// Blocks whose records come with their own issues: until then their frame declares data it does not hold.
const QStringList semRegistrosAinda = {
};

QStringList problemasConhecidosFora(QStringList problemas) {
    for (const QString& p : semRegistrosAinda)
        for (qsizetype i = problemas.size() - 1; i >= 0; --i)
            if (problemas[i].contains(p))
                problemas.removeAt(i);
    return problemas;
}

TEST_F(EfdTest, APeriodWithoutDocumentsGivesACompleteFile) {
    const int id = periodo(QDate(2023, 4, 1));
    // Nor any CIAP instalment.
    sql(QStringLiteral("DELETE FROM korva_fis.conta_corrente_ciap WHERE data_referencia >= DATE '2023-04-01'"));
    const Resultado r = gera(id, caminho());
    EXPECT_FALSE(r.lancou);
    EXPECT_TRUE(r.gerado);
    EXPECT_EQ(r.mensagens, QStringList({concluido}));
    EXPECT_EQ(problemasConhecidosFora(verificaArquivoEFD(r.arquivo, LayoutEFD::carrega("017"))), QStringList());

    const QStringList l = linhas(r.arquivo);
    ASSERT_GE(l.size(), 30);
    EXPECT_TRUE(l[0].startsWith(QStringLiteral("|0000|017|0|01042023|30042023|")));
    for (const char* frame : {"|B001|1|", "|B990|2|", "|C001|1|", "|C990|2|", "|D001|1|", "|D990|2|",
                              "|E001|0|", "|G001|1|", "|G990|2|", "|H001|1|", "|H990|2|", "|K001|1|",
                              "|K990|2|", "|1001|0|", "|9001|0|"})
        EXPECT_TRUE(l.contains(QString::fromLatin1(frame))) << frame;
    EXPECT_EQ(l.last(), QStringLiteral("|9999|%1|").arg(l.size()));
    // 9900 lines: the registered codes in byte order, then 9900, 9990 and 9999; none for a count of 0.
    QStringList codigos9900;
    for (const QString& linha : l)
        if (linha.startsWith(QLatin1String("|9900|")))
            codigos9900 << linha.section(QLatin1Char('|'), 2, 2);
    ASSERT_GE(codigos9900.size(), 3);
    const QStringList registrados = codigos9900.mid(0, codigos9900.size() - 3);
    QStringList ordenados = registrados;
    std::sort(ordenados.begin(), ordenados.end(),
              [](const QString& a, const QString& b) { return a.toLatin1() < b.toLatin1(); });
    EXPECT_EQ(registrados, ordenados);
    EXPECT_EQ(codigos9900.mid(codigos9900.size() - 3), QStringList({"9900", "9990", "9999"}));
    EXPECT_FALSE(codigos9900.contains(QStringLiteral("0015"))); // no ST registration in another state
    EXPECT_EQ(r.contadores.value(QStringLiteral("0000")), 1);
}

TEST_F(EfdTest, TwoRunsAndBothFetchesGiveTheSameBytes) {
    const Resultado primeiro = gera(1, caminho(QStringLiteral("a.txt")));
    ASSERT_TRUE(primeiro.gerado) << primeiro.mensagens.join(QLatin1Char('\n')).toStdString();
    const Resultado segundo = gera(1, caminho(QStringLiteral("b.txt")));
    const Resultado porPai = gera(1, caminho(QStringLiteral("c.txt")), true);
    EXPECT_FALSE(primeiro.arquivo.isEmpty());
    EXPECT_EQ(primeiro.arquivo, segundo.arquivo);
    EXPECT_EQ(primeiro.arquivo, porPai.arquivo);
    EXPECT_EQ(problemasConhecidosFora(verificaArquivoEFD(primeiro.arquivo, LayoutEFD::carrega("017"))),
              QStringList());
    // January's block 0 declares its participants, units, items and operation natures.
    const QStringList l = linhas(primeiro.arquivo);
    for (const char* registro : {"|0150|", "|0190|", "|0200|", "|0400|"})
        EXPECT_TRUE(std::any_of(l.begin(), l.end(), [&](const QString& linha) {
            return linha.startsWith(QString::fromLatin1(registro));
        })) << registro;
}

TEST_F(EfdTest, AFailedRunLeavesNoFileAndSaysSo) {
    struct Caso {
        const char* nome;
        std::function<void()> prepara;
        QString path;
        QStringList mensagens;
        const efd::Leiaute* leiaute = nullptr;
    };
    // Layout 017 with a record of block C whose query fails on the server, after blocks 0 and B were written.
    efd::Leiaute comFalha = efd::leiaute017();
    comFalha.substitui(efd::Registro{.codigo = QStringLiteral("C100"), .campos = 2,
                                     .sql = QStringLiteral("SELECT 'C100', 1 / (SELECT count(*) - count(*) FROM KORVA_FIS.EMPRESA)"),
                                     .consulta = QStringLiteral("Q_Falha")});
    const QString semConfiguracao = QStringLiteral(
        "Não existe Configuração do Exercício cadastrada para o Ano relativo ao período selecionado! ");
    const QList<Caso> casos = {
        {"unwritable path", [] {}, pasta.filePath(QStringLiteral("nao/existe/efd.txt")), {erro}},
        {"failure mid-run", [] {}, caminho(QStringLiteral("meio.txt")), {erro}, &comFalha},
        {"period without its company's city",
         [this] { sql(QStringLiteral("UPDATE korva_fis.empresa SET cep = NULL WHERE codigo_empresa = 1")); },
         caminho(QStringLiteral("sem_cidade.txt")),
         {semConfiguracao, erro}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        QFile antigo(c.path);
        const bool temAntigo = antigo.open(QIODevice::WriteOnly);
        if (temAntigo) {
            antigo.write("arquivo anterior\r\n");
            antigo.close();
        }
        c.prepara();
        const Resultado r = gera(1, c.path, false, c.leiaute);
        EXPECT_TRUE(r.lancou);
        EXPECT_FALSE(r.gerado);
        EXPECT_EQ(r.mensagens, c.mensagens);
        EXPECT_EQ(le(c.path), temAntigo ? QByteArray("arquivo anterior\r\n") : QByteArray());
        // Nothing of the run stays: no temporary file, no key-list row.
        QStringList restos;
        for (QDirIterator it(pasta.path(), QDir::Files, QDirIterator::Subdirectories); it.hasNext();)
            restos << it.next();
        restos.removeAll(c.path);
        restos.removeIf([](const QString& p) { return !p.contains(QLatin1String(".txt.")) && !p.contains(QLatin1String("qt_temp")); });
        EXPECT_EQ(restos, QStringList());
        EXPECT_EQ(valor(QStringLiteral("SELECT count(*) FROM korva.clausula_in")), QStringLiteral("0"));
    }
}

// A block removed from the catalogue, or whose gate the run leaves closed, writes no line and block 9 counts
// nothing of it; the rest of the file is the one of the full catalogue. An open gate changes nothing.
TEST_F(EfdTest, ABlockRemovedOrGatedOffIsNeitherWrittenNorCounted) {
    const Resultado completo = gera(1, caminho(QStringLiteral("completo.txt")));
    ASSERT_TRUE(completo.gerado) << completo.mensagens.join(QLatin1Char('\n')).toStdString();
    const auto pedeBlocoK = [](efd::ExecucaoEFD& e) { return e.valor(QStringLiteral("gera_bloco_k")).toInt() == 1; };
    efd::Leiaute kAberto = efd::derivaLeiaute(efd::leiaute017(), QStringLiteral("017"), 17, true);
    kAberto.bloco(QStringLiteral("K")).condicao = pedeBlocoK;
    efd::Leiaute kFechado = kAberto;
    kFechado.bloco(QStringLiteral("K")).condicao = [=](efd::ExecucaoEFD& e) { return !pedeBlocoK(e); };
    efd::Leiaute semB = efd::derivaLeiaute(efd::leiaute017(), QStringLiteral("017"), 17, true);
    semB.removeBloco(QStringLiteral("B"));

    EXPECT_EQ(gera(1, caminho(QStringLiteral("aberto.txt")), false, &kAberto).arquivo, completo.arquivo);
    // Block 9 aside, the lines of the full file less the block's.
    const auto semBloco9 = [](QStringList l) {
        l.removeIf([](const QString& linha) { return linha.startsWith(QLatin1String("|9")); });
        return l;
    };
    const struct {
        const efd::Leiaute* leiaute;
        char bloco;
    } casos[] = {{&kFechado, 'K'}, {&semB, 'B'}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.bloco);
        const QString prefixo = QStringLiteral("|%1").arg(QLatin1Char(c.bloco));
        QStringList esperadas = semBloco9(linhas(completo.arquivo));
        ASSERT_TRUE(std::any_of(esperadas.cbegin(), esperadas.cend(),
                                [&](const QString& l) { return l.startsWith(prefixo + QLatin1String("001|")); }));
        esperadas.removeIf([&](const QString& l) { return l.startsWith(prefixo); });
        const Resultado r = gera(1, caminho(QStringLiteral("sem%1.txt").arg(QLatin1Char(c.bloco))), false, c.leiaute);
        ASSERT_TRUE(r.gerado) << r.mensagens.join(QLatin1Char('\n')).toStdString();
        EXPECT_EQ(semBloco9(linhas(r.arquivo)), esperadas);
        for (const QString& l : doRegistro(linhas(r.arquivo), QStringLiteral("9900")))
            EXPECT_FALSE(l.startsWith(QLatin1String("|9900|") + QLatin1Char(c.bloco))) << l.toStdString();
        // Counts and frames hold: the checker misses only the block the table has.
        EXPECT_EQ(verificaArquivoEFD(r.arquivo, LayoutEFD::carrega("017")),
                  QStringList(QStringLiteral("falta o registro ") + QLatin1Char(c.bloco) + QStringLiteral("001")));
    }
}

} // namespace

namespace {

// A link at the chosen path: the run stops before it writes, the file the link points to keeps its bytes
// and the link stays a link; the error names the reason.
TEST_F(EfdTest, ALinkAtThePathIsRefusedAndTheFileItPointsToStaysAsItWas) {
    const QString vitima = caminho(QStringLiteral("de_outro.txt"));
    {
        QFile f(vitima);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("dados de outro\r\n");
    }
    const QString link = caminho(QStringLiteral("efd.txt"));
    ASSERT_TRUE(QFile::link(vitima, link));
    const Resultado r = gera(1, link);
    EXPECT_TRUE(r.lancou);
    EXPECT_FALSE(r.gerado);
    EXPECT_EQ(r.mensagens, QStringList{erro});
    EXPECT_EQ(le(vitima), QByteArray("dados de outro\r\n"));
    EXPECT_TRUE(QFileInfo(link).isSymLink());
    EXPECT_EQ(QDir(pasta.path()).entryList(QDir::Files | QDir::Hidden | QDir::System),
              (QStringList{QStringLiteral("de_outro.txt"), QStringLiteral("efd.txt")}));
}

// A layout whose companies are those listed under key 1 writes the file of the group when the group is listed,
// and the file of the company alone when it alone is.
TEST_F(EfdTest, TheListedCompaniesScopeTakesExactlyTheCompaniesOfKey1) {
    const efd::Leiaute listadas =
        efd::derivaLeiaute(efd::leiaute017(), QStringLiteral("017"), 17, efd::EscopoEmpresas::Listadas);
    const efd::Leiaute sozinha =
        efd::derivaLeiaute(efd::leiaute017(), QStringLiteral("017"), 17, efd::EscopoEmpresas::Empresa);
    const QByteArray grupo = gera(1, caminho(QStringLiteral("grupo.txt"))).arquivo;
    const QByteArray empresa = gera(1, caminho(QStringLiteral("empresa.txt")), false, &sozinha).arquivo;
    ASSERT_FALSE(grupo.isEmpty());
    ASSERT_NE(grupo, empresa);
    sql(QStringLiteral("INSERT INTO korva.clausula_in (chave, numero) VALUES (1, 1), (1, 2)"));
    EXPECT_EQ(gera(1, caminho(QStringLiteral("listadas12.txt")), false, &listadas).arquivo, grupo);
    sql(QStringLiteral("DELETE FROM korva.clausula_in WHERE chave = 1 AND numero = 2"));
    EXPECT_EQ(gera(1, caminho(QStringLiteral("listadas1.txt")), false, &listadas).arquivo, empresa);
}

// A line the run builds itself goes through the record writer's cleaning: the same values give the line
// GravarRegistro writes from a query (tests/routines/gravar_registro_test.cpp).
TEST(ExecucaoEFD, ABuiltLineIsWrittenAsAQuerysLine) {
    QTemporaryDir dir;
    const QString caminho = dir.filePath(QStringLiteral("linha.txt"));
    {
        ArquivoTexto arquivo(caminho);
        efd::ExecucaoEFD execucao(efd::leiaute017(), nullptr, arquivo, {});
        execucao.escreveLinha(QStringLiteral("G110"), {QStringLiteral(" A "), QStringLiteral("   "), QStringLiteral("a|b"),
                                                       QStringLiteral("\r\nx\ty\n"), QStringLiteral("|c|")});
        EXPECT_EQ(execucao.contador(QStringLiteral("G110")), 1);
        arquivo.commit();
    }
    EXPECT_EQ(le(caminho), QByteArray("|A||a b|x y|c|\r\n"));
}

} // namespace
