// The hand-off form of the screens entered through GerenciarExportacaoEFD, driven with a small screen of that
// kind: created with the starting screen as owner, filled with the period and shown, or filled and run at
// once; its refusals show their own message alone, its failures the run's failure message.
#include "tests/efd/EfdFixture.h"

#include "efd/AdaptadorEFD.h"
#include "efd/Leiautes.h"
#include "platform/db/Query.h"
#include "platform/ui/Abort.h"
#include "platform/ui/MessageBox.h"

#include <QFile>

namespace {

const QDate inicio(2023, 1, 1);
const QDate fim(2023, 1, 31);
const QString recusa = QStringLiteral("Período não permitido nesta versão.");

// A screen of that kind: taking only its owner, finding its period row by company and dates, refusing a
// period before 2023 as a layout's date window does, and writing layout 017's file.
class TelaGerenciada : public TF_ExportacaoEFD {
public:
    explicit TelaGerenciada(QWidget* AOwner) : TF_ExportacaoEFD(configuracao(), AOwner) {}

    void preencheExportacaoEFD(int CodigoEmpresa, const QDate& dataInicial, const QDate& dataFinal,
                               const QString& caminhoArquivo) override {
        TF_ExportacaoEFD::preencheExportacaoEFD(CodigoEmpresa, dataInicial, dataFinal, caminhoArquivo);
        db::Query q;
        q.sql().setText(QStringLiteral("SELECT id_apuracao_icms FROM korva_fis.apuracao_icms WHERE codigo_empresa = "
                                       ":e AND data_inicial = :i AND data_final = :f"));
        q.paramByName(QStringLiteral("e")).setAsInteger(CodigoEmpresa);
        q.paramByName(QStringLiteral("i")).setAsDate(dataInicial);
        q.paramByName(QStringLiteral("f")).setAsDate(dataFinal);
        q.open();
        v_idApuracaoIcms = q.isEmpty() ? 0 : q.field(0).asInteger();
    }

protected:
    void verificaParametros() override {
        if (v_DataInicial < QDate(2023, 1, 1)) {
            ui::messageBox(ui::MessageKind::Warning, recusa);
            throw ui::Abort();
        }
    }
    void aposArquivo() override {}

private:
    static const efd::ConfiguracaoTela& configuracao() {
        static const efd::ConfiguracaoTela c{.titulo = QStringLiteral("Tela de teste"), .catalogo = &efd::leiaute017};
        return c;
    }
};

class GerenciarEFD : public EfdTest {
protected:
    efd::AdaptadorGerenciarEFD<TelaGerenciada> adaptador;
    QWidget detalhe;

    geracao::ParametrosGeracao parametros(bool modal, const QDate& de, const QString& arquivo) {
        geracao::ParametrosGeracao p;
        p.tela = &detalhe;
        p.codigoEmpresa = 1;
        p.idApuracao = 777;
        p.dataInicial = de;
        p.dataFinal = de.addMonths(1).addDays(-1);
        p.caminhoArquivo = QStringLiteral("  ") + arquivo + QStringLiteral(" ");
        p.contaContabil = 9001;
        p.modal = modal;
        return p;
    }
};

} // namespace

TEST_F(GerenciarEFD, ModalTheScreenIsFilledAndShownWithTheStartingScreenAsOwner) {
    ui::TestScript script;
    script.answer(
        [&](QWidget* w) {
            auto* t = qobject_cast<TF_ExportacaoEFD*>(w);
            ASSERT_NE(t, nullptr);
            EXPECT_EQ(t->parentWidget(), &detalhe);
            EXPECT_EQ(t->v_CodigoEmpresa, 1);
            EXPECT_EQ(t->v_DataInicial, inicio);
            EXPECT_EQ(t->v_DataFinal, fim);
            EXPECT_EQ(t->v_caminhoArquivo, caminho());
            EXPECT_EQ(t->v_idApuracaoIcms, 1) << "found by company and dates, not handed over";
            t->B_Imprime->click();
        },
        ui::ModalResult::Cancel);
    script.answer(ui::ModalResult::Ok);
    const geracao::ResultadoGeracao r = adaptador.gera(parametros(true, inicio, caminho()));
    EXPECT_TRUE(r.arquivoGerado);
    EXPECT_TRUE(r.contaContabil.isNull()) << "such a screen chooses no account";
    // The screen (a screen shows no text of its own), then the run's message.
    EXPECT_EQ(textosMostrados(script), QStringList({QString(), QStringLiteral("Processamento Concluído!")}));
    EXPECT_TRUE(QFile::exists(caminho()));
}

// Run at once: a produced file, a refusal that shows only its own message and leaves the file at the path
// alone, a failure that shows the run's failure message; the refusal and the failure pass on to the button.
TEST_F(GerenciarEFD, AtOnceTheRunsRefusalShowsItsOwnMessageAloneAndAFailureSaysSo) {
    struct Caso {
        const char* nome;
        QDate de;
        QString arquivo;
        enum { Gerado, Recusado, Falhou } fim;
        QStringList mensagens;
    };
    const QString antigo = caminho(QStringLiteral("antigo.txt"));
    const Caso casos[] = {
        {"produced", inicio, caminho(), Caso::Gerado, {QStringLiteral("Processamento Concluído!")}},
        {"refused by the date window", QDate(2022, 12, 1), antigo, Caso::Recusado, {recusa}},
        {"failed: no such folder", inicio, caminho(QStringLiteral("nao/existe.txt")), Caso::Falhou,
         {QStringLiteral("Erro ao tentar gerar o arquivo!")}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        QFile velho(antigo);
        ASSERT_TRUE(velho.open(QIODevice::WriteOnly));
        velho.write("antes");
        velho.close();
        ui::TestScript script;
        script.answer(ui::ModalResult::Ok);
        bool gerado = false;
        bool abortou = false;
        bool lancou = false;
        try {
            gerado = adaptador.gera(parametros(false, c.de, c.arquivo)).arquivoGerado;
        } catch (const ui::Abort&) {
            abortou = true;
        } catch (...) {
            lancou = true;
        }
        EXPECT_EQ(gerado, c.fim == Caso::Gerado);
        EXPECT_EQ(abortou, c.fim == Caso::Recusado);
        EXPECT_EQ(lancou, c.fim == Caso::Falhou);
        EXPECT_EQ(textosMostrados(script), c.mensagens);
        QFile depois(antigo);
        ASSERT_TRUE(depois.open(QIODevice::ReadOnly));
        EXPECT_EQ(depois.readAll(), QByteArray("antes"));
    }
    EXPECT_TRUE(QFile::exists(caminho()));
}
