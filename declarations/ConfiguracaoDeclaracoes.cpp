/*
 * Reads the state declarations' settings from one INI section into memory and hands them out
 * checked. A static table ties each item to its key, its description and its digit count, and
 * loading, lookup and refusal messages all work from it. Loading takes a snapshot, so a later edit
 * of the file shows only after another load. Missing values pass through loading without
 * complaint; they are refused only when a caller demands one, through a warning followed by an
 * exception.
 */
#include "declarations/ConfiguracaoDeclaracoes.h"

#include "platform/ui/Abort.h"
#include "platform/ui/MessageBox.h"
#include "routines/ArquivoConfiguracao.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>

namespace {

// A new enumerator needs a row here: loading reads just the keys of this table, and the lookup
// falls back to the first row for an item it does not find.
struct Definicao {
    ConfiguracaoDeclaracao item;
    const char* chave;
    const char* descricao;
    int digitos; // 0: text
};

// clang-format off
const Definicao definicoes[] = {
    {ConfiguracaoDeclaracao::SintegraShRazaoSocial, "sintegra_sh_razao_social", "razão social da software house do registro 88-SF do Sintegra", 0},
    {ConfiguracaoDeclaracao::SintegraShCnpj, "sintegra_sh_cnpj", "CNPJ da software house do registro 88-SF do Sintegra", 14},
    {ConfiguracaoDeclaracao::SintegraShCpfTecnico, "sintegra_sh_cpf_tecnico", "CPF do técnico responsável do registro 88-SF do Sintegra", 11},
    {ConfiguracaoDeclaracao::SintegraShFone, "sintegra_sh_fone", "telefone com DDD da software house do registro 88-SF do Sintegra", 11},
    {ConfiguracaoDeclaracao::SintegraShEmail, "sintegra_sh_email", "e-mail da software house do registro 88-SF do Sintegra", 0},
    {ConfiguracaoDeclaracao::DmaCnae, "dma_cnae", "CNAE da DMA", 7},
    {ConfiguracaoDeclaracao::DmaInspetoria, "dma_inspetoria", "código da inspetoria fazendária da DMA", 2},
    {ConfiguracaoDeclaracao::DmaMunicipioIbge, "dma_municipio_ibge", "município IBGE substituído na DMA", 7},
    {ConfiguracaoDeclaracao::DmaMunicipioSubstituto, "dma_municipio_substituto", "código que substitui o município IBGE na DMA", 0},
    {ConfiguracaoDeclaracao::GiaMtCnaePadrao, "gia_mt_cnae_padrao", "CNAE padrão da GIA de Mato Grosso", 7},
};
// clang-format on

const Definicao& definicao(ConfiguracaoDeclaracao item) {
    for (const Definicao& d : definicoes)
        if (d.item == item)
            return d;
    return definicoes[0]; // every item is in the table
}

QString digitos(const QString& texto) {
    QString d;
    for (QChar c : texto)
        if (c.isDigit())
            d += c;
    return d;
}

// Being noreturn, it lets the callers go on after a failed check as if the value were good.
[[noreturn]] void recusa(const QString& texto) {
    ui::messageBox(ui::MessageKind::Warning, texto);
    throw ui::Abort();
}

} // namespace

ConfiguracaoDeclaracoes ConfiguracaoDeclaracoes::carrega() {
    return carrega(caminhoArquivoConfiguracao());
}

ConfiguracaoDeclaracoes ConfiguracaoDeclaracoes::carrega(const QString& arquivo) {
    ConfiguracaoDeclaracoes c;
    // Kept before the existence test, so that a refusal can name the path even when the file is
    // not there.
    c.arquivo_ = arquivo;
    if (!QFileInfo::exists(arquivo))
        return c;
    QSettings ini(arquivo, QSettings::IniFormat);
    ini.beginGroup(QStringLiteral("declaracoes"));
    for (const Definicao& d : definicoes) {
        const QString k = QString::fromLatin1(d.chave);
        c.valores_.insert(k, ini.value(k).toString().trimmed());
    }
    return c;
}

QString ConfiguracaoDeclaracoes::chave(ConfiguracaoDeclaracao item) {
    return QString::fromLatin1(definicao(item).chave);
}

QString ConfiguracaoDeclaracoes::descricao(ConfiguracaoDeclaracao item) {
    return QString::fromUtf8(definicao(item).descricao);
}

QString ConfiguracaoDeclaracoes::valor(ConfiguracaoDeclaracao item) const {
    return valores_.value(chave(item));
}

QString ConfiguracaoDeclaracoes::exige(ConfiguracaoDeclaracao item, const QString& substituto) const {
    const Definicao& d = definicao(item);
    const QString nome = QStringLiteral("\"%1\" (%2)").arg(chave(item), descricao(item));
    const QString onde = QStringLiteral("na seção [declaracoes] do arquivo de configuração da instalação (%1)")
                             .arg(QDir::toNativeSeparators(arquivo_));
    // The substitute stands in for an empty value only; a malformed one is refused even if the
    // substitute is good.
    QString v = valor(item);
    if (v.isEmpty())
        v = substituto.trimmed();
    if (v.isEmpty())
        recusa(QStringLiteral("A configuração %1 não foi informada %2. Por favor, verifique!").arg(nome, onde));
    if (d.digitos == 0)
        return v;
    // Punctuation is dropped before counting: for a 7-digit setting "4711-3/01" gives "4711301"
    // and passes, while "4711-3" gives 5 digits and is refused.
    const QString n = digitos(v);
    if (n.size() != d.digitos)
        recusa(QStringLiteral("A configuração %1 deve ter %2 dígitos (informado: \"%3\") %4. Por favor, verifique!")
                   .arg(nome)
                   .arg(d.digitos)
                   .arg(v, onde));
    return n;
}

QString ConfiguracaoDeclaracoes::municipioDma(const QString& codigoIbge) const {
    const bool temIbge = !valor(ConfiguracaoDeclaracao::DmaMunicipioIbge).isEmpty();
    const bool temSubstituto = !valor(ConfiguracaoDeclaracao::DmaMunicipioSubstituto).isEmpty();
    if (!temIbge && !temSubstituto)
        return codigoIbge;
    // With at least one of the pair given, both are demanded before the comparison, so a
    // half-filled or malformed pair refuses whatever the company's municipality.
    const QString ibge = exige(ConfiguracaoDeclaracao::DmaMunicipioIbge);
    const QString substituto = exige(ConfiguracaoDeclaracao::DmaMunicipioSubstituto);
    // Both sides are compared as bare digits, but a code that does not match goes back exactly as
    // received. With 2927408 mapped to 123, "2927408" gives "123" and "2910800" stays.
    return digitos(codigoIbge) == ibge ? substituto : codigoIbge;
}
