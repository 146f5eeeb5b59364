#include "declarations/AdaptadorDeclaracao.h"

#include "declarations/U_ExportacaoDIEF.h"
#include "declarations/U_ExportacaoDIME.h"
#include "declarations/U_ExportacaoDMA.h"
#include "declarations/U_ExportacaoNovaGIA.h"
#include "declarations/U_ExportacaoPGVAT.h"
#include "declarations/U_ExportacaoSintegra.h"

#include "platform/db/Query.h"

namespace declaracoes {

void TelaDeclaracao::recebeParametros(const geracao::ParametrosGeracao& parametros) {
    v_empresa = parametros.codigoEmpresa;
    v_data_inicial = parametros.dataInicial;
    v_data_final = parametros.dataFinal;
    v_arquivo = parametros.caminhoArquivo.trimmed();
    v_uf_empresa = parametros.ufEmpresa;
}

db::Query* TelaDeclaracao::novaQuery(QObject* dono, const char* nome, const char* sql) {
    auto* q = new db::Query(dono);
    q->setObjectName(QLatin1String(nome));
    q->sql().setText(QString::fromUtf8(sql));
    return q;
}

void TelaDeclaracao::defineEmpresaEPeriodo(db::Query* q) const {
    q->close();
    db::Params& p = q->params();
    if (p.find(QStringLiteral("CODIGO_EMPRESA")))
        p.byName(QStringLiteral("CODIGO_EMPRESA")).setAsFloat(v_empresa);
    if (p.find(QStringLiteral("DATA_INICIAL")))
        p.byName(QStringLiteral("DATA_INICIAL")).setAsDate(v_data_inicial);
    if (p.find(QStringLiteral("DATA_FINAL")))
        p.byName(QStringLiteral("DATA_FINAL")).setAsDate(v_data_final);
}

bool TelaDeclaracao::executa(ExecucaoDeclaracao& execucao, const ExecucaoDeclaracao::Corpo& corpo) {
    try {
        const bool gerado = execucao.executa(corpo);
        arquivoGerado_ = arquivoGerado_ || gerado;
        return gerado;
    } catch (...) {
        arquivoGerado_ = arquivoGerado_ || execucao.arquivoGerado();
        throw;
    }
}

// Each declaration adds its line here.
void registraGeradores(geracao::RegistroGeradores& registro) {
    registraDeclaracao<TF_ExportacaoSintegra>(registro, geracao::TipoArquivo::SINTEGRA);
    // The Nova GIA of the older layouts and of VERSAO_PREF "0210".
    registraDeclaracao<TF_ExportacaoNovaGIA>(registro, geracao::TipoArquivo::GIA);
    registraDeclaracao<TF_ExportacaoNovaGIA0210>(registro, geracao::TipoArquivo::GIA, QStringLiteral("0210"));
    // The DIME of Santa Catarina; its tab shows only for companies of that state.
    registraDeclaracao<TF_ExportacaoDIME>(registro, geracao::TipoArquivo::DIME);
    // The DMA of Bahia, written at once by its button.
    registraDeclaracao<TF_ExportacaoDMA>(registro, geracao::TipoArquivo::DMA);
    // The PGVAT credit file of layout "01".
    registraDeclaracao<TF_ExportacaoPGVAT>(registro, geracao::TipoArquivo::PGVAT, QStringLiteral("01"));
    // The DIEF of Pará, shown modally; it stores its file and stamps the period row itself.
    registraDeclaracao<TF_ExportacaoDIEF>(registro, geracao::TipoArquivo::DIEF);
}

} // namespace declaracoes
