#pragma once

#include <QHash>
#include <QString>

// What the state declarations take from the installation rather than from the database: the [declaracoes]
// section of the installation settings file (routines/ArquivoConfiguracao.h):
//
//   [declaracoes]
//   sintegra_sh_razao_social=...    Sintegra 88-SF: the software house's legal name
//   sintegra_sh_cnpj=...            its CNPJ (14 digits)
//   sintegra_sh_cpf_tecnico=...     the responsible technician's CPF (11 digits)
//   sintegra_sh_fone=...            its phone with the area code (11 digits)
//   sintegra_sh_email=...           its e-mail
//   dma_cnae=...                    DMA: the CNAE (7 digits); when empty, the company's EMPRESA.CNAE
//   dma_inspetoria=...              DMA: the tax inspectorate's code (2 digits)
//   dma_municipio_ibge=...          DMA: a municipality remap, this IBGE code (7 digits) ...
//   dma_municipio_substituto=...    ... printed as this number instead
//   gia_mt_cnae_padrao=...          Mato Grosso Nova GIA: the CNAE of a company that has none (7 digits)
//
// A run that needs a value refuses before it creates its file when the value is missing or malformed: a
// message naming the setting, then the silent abort.
enum class ConfiguracaoDeclaracao {
    SintegraShRazaoSocial,
    SintegraShCnpj,
    SintegraShCpfTecnico,
    SintegraShFone,
    SintegraShEmail,
    DmaCnae,
    DmaInspetoria,
    DmaMunicipioIbge,
    DmaMunicipioSubstituto,
    GiaMtCnaePadrao,
};

class ConfiguracaoDeclaracoes {
public:
    // The section of the installation settings file; a missing file or section gives empty values.
    static ConfiguracaoDeclaracoes carrega();
    static ConfiguracaoDeclaracoes carrega(const QString& arquivo);

    // The key in the file ("sintegra_sh_cnpj") and what it is, as the refusal names it.
    static QString chave(ConfiguracaoDeclaracao item);
    static QString descricao(ConfiguracaoDeclaracao item);

    // The value as written, trimmed; empty when missing.
    QString valor(ConfiguracaoDeclaracao item) const;
    // The value a record prints: for the numeric settings their digits, which must be as many as the
    // record's field; the text ones trimmed. A missing value is replaced by substituto (its digits for a
    // numeric setting) when that is not empty; a value still missing or malformed refuses (message box
    // naming the setting, then ui::Abort).
    QString exige(ConfiguracaoDeclaracao item, const QString& substituto = QString()) const;
    // The DMA municipality remap: the substitute number when codigoIbge is the remapped municipality, else
    // codigoIbge. Refuses when only one of the two settings is given.
    QString municipioDma(const QString& codigoIbge) const;

private:
    QString arquivo_;
    QHash<QString, QString> valores_;
};
