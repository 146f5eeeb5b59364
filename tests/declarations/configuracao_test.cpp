// The declarations' installation settings: what a run gets, and the refusal that names a missing value.

#include "declarations/ConfiguracaoDeclaracoes.h"
#include "platform/ui/Abort.h"
#include "platform/ui/TestScript.h"
#include "tests/common/TestSupport.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

using C = ConfiguracaoDeclaracao;

// Each test writes its own ini into the temporary directory and loads it with carrega. The static
// exige folds both outcomes, a value and a refusal, into one string, so a single table can expect
// either.
class ConfiguracaoTest : public ::testing::Test {
protected:
    // The path is the same on every call, so a second call in one test replaces the first ini. The
    // file is closed before it is loaded, so that the written bytes have left QFile's buffer.
    ConfiguracaoDeclaracoes carrega(const QByteArray& ini) {
        const QString caminho = dir.filePath(QStringLiteral("korva-apuracao.ini"));
        QFile f(caminho);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(ini);
        f.close();
        return ConfiguracaoDeclaracoes::carrega(caminho);
    }
    // The value exige() gives, or the refusal it shows ("recusa: " + text).
    static QString exige(const ConfiguracaoDeclaracoes& c, C item, const QString& substituto = QString()) {
        // The Ok is queued before the call because a refusal shows a box and then leaves by
        // ui::Abort. The first text shown becomes the result.
        ui::TestScript script;
        script.answer(ui::ModalResult::Ok);
        try {
            return c.exige(item, substituto);
        } catch (const ui::Abort&) {
            return QStringLiteral("recusa: ") + script.shown().value(0).text;
        }
    }
    QTemporaryDir dir;
};

TEST_F(ConfiguracaoTest, GivesTheValuesARecordPrintsAndRefusesWhatIsMissingOrMalformed) {
    // One ini holds the different states: a name with blanks around it, a punctuated CNPJ, a CPF
    // of 9 digits where 11 are asked, a CNAE key left empty, and no dma_inspetoria at all.
    const ConfiguracaoDeclaracoes c =
        carrega("[database]\ndsn=host=/tmp\n[declaracoes]\nsintegra_sh_razao_social=  Korva Sistemas Ltda  \n"
                "sintegra_sh_cnpj=12.345.678/0001-95\nsintegra_sh_cpf_tecnico=123.456.789\n"
                "dma_cnae=\ngia_mt_cnae_padrao=1092-9/00\n");
    // The refusals quote the path of the ini, so it is built here just as carrega builds it.
    const QString arquivo = dir.filePath(QStringLiteral("korva-apuracao.ini"));
    struct Caso {
        C item;
        // Passed to exige as the fallback. It is formatted like a configured value: "4711-3/02"
        // comes out as 4711302.
        QString substituto;
        QString esperado;
    } const casos[] = {
        {C::SintegraShRazaoSocial, {}, QStringLiteral("Korva Sistemas Ltda")},
        {C::SintegraShCnpj, {}, QStringLiteral("12345678000195")},
        {C::GiaMtCnaePadrao, {}, QStringLiteral("1092900")},
        // The DMA's CNAE falls back to the company's.
        {C::DmaCnae, QStringLiteral("4711-3/02"), QStringLiteral("4711302")},
        {C::SintegraShCpfTecnico, {},
         QStringLiteral("recusa: A configuração \"sintegra_sh_cpf_tecnico\" (CPF do técnico responsável do registro "
                        "88-SF do Sintegra) deve ter 11 dígitos (informado: \"123.456.789\") na seção [declaracoes] "
                        "do arquivo de configuração da instalação (%1). Por favor, verifique!")
             .arg(arquivo)},
        {C::DmaCnae, {},
         QStringLiteral("recusa: A configuração \"dma_cnae\" (CNAE da DMA) não foi informada na seção [declaracoes] "
                        "do arquivo de configuração da instalação (%1). Por favor, verifique!")
             .arg(arquivo)},
        {C::DmaInspetoria, {}, QStringLiteral("recusa: A configuração \"dma_inspetoria\"")},
    };
    for (const Caso& k : casos) {
        const QString obtido = exige(c, k.item, k.substituto);
        // An expectation that ends in a quotation mark is compared as a prefix. That is the
        // dma_inspetoria row, whose description and path stay unchecked.
        if (k.esperado.endsWith(u'"'))
            EXPECT_TRUE(obtido.startsWith(k.esperado)) << obtido.toStdString();
        else
            EXPECT_EQ(obtido, k.esperado);
    }
    // A file without the section, or no file at all: every value is missing.
    EXPECT_TRUE(ConfiguracaoDeclaracoes::carrega(dir.filePath(QStringLiteral("nenhum.ini")))
                    .valor(C::SintegraShCnpj)
                    .isEmpty());
}

TEST_F(ConfiguracaoTest, TheDmaMunicipalityRemapReplacesOneMunicipalityOnly) {
    // With neither remap key present, the code comes back as it went in.
    const ConfiguracaoDeclaracoes semRemapeamento = carrega("[declaracoes]\ndma_cnae=4711302\n");
    EXPECT_EQ(semRemapeamento.municipioDma(QStringLiteral("2927408")), QStringLiteral("2927408"));

    // With both keys, 2927408 becomes 3849, while 2910800, which is not the configured
    // municipality, passes unchanged.
    const ConfiguracaoDeclaracoes c =
        carrega("[declaracoes]\ndma_municipio_ibge=2927408\ndma_municipio_substituto=3849\n");
    EXPECT_EQ(c.municipioDma(QStringLiteral("2927408")), QStringLiteral("3849"));
    EXPECT_EQ(c.municipioDma(QStringLiteral("2910800")), QStringLiteral("2910800"));

    // Half a remap is refused when the code matches: the box names the absent key and the call
    // aborts, so no caller gets an empty municipality.
    const ConfiguracaoDeclaracoes metade = carrega("[declaracoes]\ndma_municipio_ibge=2927408\n");
    ui::TestScript script;
    script.answer(ui::ModalResult::Ok);
    EXPECT_THROW(metade.municipioDma(QStringLiteral("2927408")), ui::Abort);
    EXPECT_TRUE(script.shown().value(0).text.contains(QStringLiteral("\"dma_municipio_substituto\"")));
}

} // namespace
