#include "efd/RelatorioInscricaoEFD.h"

#include "efd/C_ExportacaoEFD.h"
#include "efd/ExecucaoEFD.h"
#include "platform/db/Query.h"
#include "platform/report/Report.h"
#include "platform/ui/MessageBox.h"

#include <QScopeGuard>
#include <memory>

namespace efd {

namespace {

// Exit documents of record C400 of the company group issued in the period whose series is the note series
// of no fiscal-printer equipment: key 12, one row per document.
constexpr auto Q_ValidaRegistroC400 = R"SQL(
INSERT INTO KORVA.CLAUSULA_IN (CHAVE, NUMERO)
SELECT 12, ns.sequencial_nota_saida
  FROM KORVA_MAT.NOTA_SAIDA ns
  JOIN KORVA_NFE.NOTA_FISCAL nf ON nf.id_nota_fiscal = ns.id_nota_fiscal
  JOIN KORVA_VEN.CATEGORIA_PEDIDO cat ON cat.sequencial_categoria_pedido = ns.sequencial_categoria_pedido
  JOIN KORVA_FIS.MODELO_DOCUMENTO_EFD mdl ON mdl.id_modelo_documento_efd = cat.id_modelo_documento_efd
 WHERE mdl.registro_efd = 'C400'
   AND ns.codigo_empresa IN (SELECT korva_fis.empresas_grupo(:codigo_empresa, :consolidar))
   AND ns.data_emissao BETWEEN :data_inicial AND :data_final
   AND nf.situacao IN ('A', 'C', 'G')
   AND NOT EXISTS (SELECT 1 FROM KORVA_FIN.PDV p WHERE p.serie_nota = ns.serie)
)SQL";

// Not-cancelled entry items of the record (%1) of the company group, by entry date, of companies that
// write its adjustment record (flag column %2), with a rate differential and a book observation, when
// neither the item nor the entry category has a DIFAL adjustment code: key 16, one row per item. Read from
// the run's items of the period (korva_fis.efd_le_notas_periodo), joined by key to the few book rows the
// test needs: the whole entry book view costs far more and is planned for a handful of rows.
constexpr auto Q_ValidaRegistroX197 = R"SQL(
INSERT INTO KORVA.CLAUSULA_IN (CHAVE, NUMERO)
SELECT 16, n.sequencial_nota
  FROM pg_temp.efd_notas_periodo n
  JOIN KORVA_NFE.ITEM_NOTA it ON it.id_item_nota = n.id_item_nota
  JOIN KORVA_FIS.EMPRESA e ON e.codigo_empresa = n.codigo_empresa
  JOIN KORVA_MAT.CATEGORIA_NOTA_ENTRADA cat ON cat.sequencial_categoria_entrada = n.categoria
 WHERE n.operacao = 'E'
   AND n.codigo_empresa IN (SELECT korva_fis.empresas_grupo(:codigo_empresa, :consolidar))
   AND n.data_movimento BETWEEN :data_inicial AND :data_final
   AND n.registro_efd = '%1'
   AND e.%2 = 1
   AND n.cod_sit <> '02'
   AND it.diferencial_aliquota_icms > 0
   AND EXISTS (SELECT 1 FROM KORVA_FIS.OBSERVACAO_LIVRO o WHERE o.id_nota_fiscal = n.id_nota_fiscal)
   AND (NULLIF(trim(it.cod_ajuste_difal), '') IS NULL OR CAST(:versao_leiaute AS integer) < 16)
   AND NULLIF(trim(cat.codigo_ajuste_dif_aliquota), '') IS NULL
)SQL";

// The frame of the report's statement with the searches every generator's run fills in the same way: refused
// registrations (key 7), registered items without NCM (key 8) and fiscal-printer notes whose series no
// equipment knows (key 12). %1 takes the generator's own searches (each one opening with UNION ALL), %2 the
// order of the lines; identical lines are counted.
constexpr auto Q_Inscricao = R"SQL(
SELECT r.relatorio, r.coluna_codigo, r.coluna_nome, r.coluna_detalhe, r.coluna_uf,
       r.codigo, r.nome, r.rg_inscricao, r.uf, CAST(count(*) AS integer) AS contador
  FROM (SELECT CAST('Inconsistências Inscrição Estadual' AS varchar(200)) AS relatorio,
               CAST('Código' AS varchar(40)) AS coluna_codigo, CAST('Nome' AS varchar(40)) AS coluna_nome,
               CAST('Inscrição' AS varchar(40)) AS coluna_detalhe, CAST('UF' AS varchar(40)) AS coluna_uf,
               CAST(e.codigo_entidade AS numeric) AS codigo, CAST(e.nome AS varchar(200)) AS nome,
               CAST(e.rg_inscricao AS varchar(40)) AS rg_inscricao, CAST(e.uf AS varchar(2)) AS uf
          FROM KORVA_VEN.ENTIDADE e
         WHERE e.id_entidade IN (SELECT NUMERO FROM KORVA.CLAUSULA_IN WHERE CHAVE = 7)
        UNION ALL
        SELECT 'Inconsistências NCM', 'Código', 'Nome', ' ', ' ', m.codigo_material, m.nome, NULL, ' '
          FROM KORVA_MAT.MATERIAL m
         WHERE m.codigo_material IN (SELECT NUMERO FROM KORVA.CLAUSULA_IN WHERE CHAVE = 8)
        UNION ALL
        SELECT 'Notas de Saída do Tipo ECF com Série não Parametrizada no Cadastro de Equipamento ECF',
               'Número Nota Saída', 'Serie Nota ', ' ', ' ', ns.nota_saida, ns.serie, NULL, ' '
          FROM KORVA_MAT.NOTA_SAIDA ns
         WHERE ns.sequencial_nota_saida IN (SELECT NUMERO FROM KORVA.CLAUSULA_IN WHERE CHAVE = 12)
%1) r
 GROUP BY r.relatorio, r.coluna_codigo, r.coluna_nome, r.coluna_detalhe, r.coluna_uf, r.codigo, r.nome,
          r.rg_inscricao, r.uf
 ORDER BY %2
)SQL";

// The file's own searches: items without NCM of the period's entries that write record 0200 (key 9), entries
// with a rate differential and no adjustment code (key 16), card receipts through an intermediary that is no
// entity (its CNPJ as the payment names it, as record 1601 reads it; the coupon's order category beside it)
// and bank agencies without a valid CNPJ.
constexpr auto Q_InscricaoBuscasEFD = R"SQL(
        UNION ALL
        SELECT DISTINCT 'Inconsistências NCM', 'Código', 'Nome', ' ', ' ', it.codigo_material, it.descricao, NULL, ' '
          FROM KORVA_NFE.ITEM_NOTA it
          JOIN KORVA_NFE.NOTA_FISCAL nf ON nf.id_nota_fiscal = it.id_nota_fiscal
          JOIN KORVA_MAT.NOTA_ENTRADA ne ON ne.id_nota_fiscal = nf.id_nota_fiscal
          JOIN KORVA_MAT.CATEGORIA_NOTA_ENTRADA cat ON cat.sequencial_categoria_entrada = ne.sequencial_categoria_entrada
         WHERE nf.tipo_documento = 0
           AND ne.codigo_empresa IN (SELECT korva_fis.empresas_grupo(:codigo_empresa, :consolidar))
           AND korva_fis.efd_data_maior(ne.data_entrada, nf.data_emissao) BETWEEN :data_inicial AND :data_final
           AND cat.efd_registro0200 = 1
           AND it.descricao IN (SELECT CARACTER FROM KORVA.CLAUSULA_IN WHERE CHAVE = 9)
           AND COALESCE(translate(it.ncm, ' .', ''), '') = ''
        UNION ALL
        SELECT 'Notas de Entrada com Diferencial de Alíquota aonde na Categoria não está Parametrizado o Código de Ajuste',
               'Nota Entrada', 'Serie Nota', 'Categoria Entrada', ' ', ne.nota_entrada, ne.serie,
               CAST(ne.sequencial_categoria_entrada AS varchar), ' '
          FROM KORVA_MAT.NOTA_ENTRADA ne
         WHERE ne.sequencial_nota_entrada IN (SELECT NUMERO FROM KORVA.CLAUSULA_IN WHERE CHAVE = 16)
           AND CAST(:versao_leiaute AS integer) >= 11
        UNION ALL
        SELECT DISTINCT 'CNPJ do Intermediador sem Cadastro de Entidade', 'Cupom', 'CNPJ', 'Categoria Saída', ' ',
               c.id_cupom, rc.cnpj_intermediador, CAST(c.sequencial_categoria_pedido AS varchar), ' '
          FROM KORVA_PDV.CUPOM c
          JOIN KORVA_PDV.CUPOM_RECEBIMENTO rc ON rc.id_cupom = c.id_cupom
          JOIN KORVA_PDV.CARTAO_OPERADORA o ON o.id_cartao_operadora = rc.id_cartao_operadora
         WHERE c.codigo_empresa IN (SELECT korva_fis.empresas_grupo(:codigo_empresa, :consolidar))
           AND c.data_emissao >= :data_inicial
           AND c.data_emissao < CAST(:data_final AS date) + 1
           AND (c.situacao = 'A' OR (c.situacao = 'D' AND COALESCE(c.tipo_emissao_nfce, 1) <> 1))
           AND NULLIF(korva.so_numero(rc.cnpj_intermediador), '') IS NOT NULL
           AND CAST(:versao_leiaute AS integer) >= 16
           AND NOT EXISTS (SELECT 1 FROM KORVA_VEN.ENTIDADE x
                            WHERE korva.so_numero(x.cpf_cnpj) = korva.so_numero(rc.cnpj_intermediador))
        UNION ALL
        SELECT CASE WHEN v.cnpj_valido = 'N' THEN 'Agência do Intermediador com CNPJ inválido '
                    ELSE 'Agência do Intermediador sem Cadastro de CNPJ  ' END,
               'Código', 'Nome', CASE WHEN v.cnpj_valido = 'N' THEN 'CNPJ' END, ' ',
               CAST(NULLIF(korva.so_numero(a.codigo_agencia), '') AS numeric), a.nome, a.cnpj, ' '
          FROM KORVA_FIN.AGENCIA a
         CROSS JOIN LATERAL (SELECT korva_mat.cnpj(NULLIF(trim(a.cnpj), '')) AS cnpj_valido) v
         WHERE a.id_agencia IN (SELECT m.id_agencia
                                  FROM KORVA_FIN.MOVIMENTO_BANCARIO m
                                  JOIN KORVA_FIS.EMPRESA emp ON emp.codigo_empresa = m.codigo_empresa
                                  JOIN KORVA_FIS.EMPRESA_HISTORICO_BANCARIO_EFD h
                                    ON h.codigo_empresa = m.codigo_empresa
                                   AND h.codigo_historico = m.codigo_historico
                                 WHERE m.codigo_empresa IN (SELECT korva_fis.empresas_grupo(:codigo_empresa, :consolidar))
                                   AND emp.gerar_registro_1601 = 1
                                   AND m.origem = 'R'
                                   AND m.tipo = 'C'
                                   AND m.data_movimento BETWEEN :data_inicial AND :data_final)
           AND (v.cnpj_valido IS NULL OR v.cnpj_valido = 'N')
           AND CAST(:versao_leiaute AS integer) >= 17
)SQL";

const QString pergunta = QStringLiteral("O arquivo foi gerado com algumas Inconsistências! Deseja visualizá-las ?");
const QString rotuloTotal = QStringLiteral("Numero de inconsistências encontradas: ");

// Column lefts and widths of the captions and the lines, in millimetres (band 190 mm).
struct Coluna {
    const char* campoTitulo;
    const char* campoLinha;
    double left;
    double width;
};
constexpr Coluna colunas[] = {
    {"coluna_codigo", "codigo", 0, 38},
    {"coluna_nome", "nome", 40, 98},
    {"coluna_detalhe", "rg_inscricao", 140, 38},
    {"coluna_uf", "uf", 180, 10},
};

void executaPreChecagem(ExecucaoEFD& e, const QString& nome, const QString& sql) {
    db::Query& q = e.auxiliar(nome, sql);
    e.ligaValores(q);
    q.execSql();
}

} // namespace

void adicionaPreChecagens017(Leiaute& l) {
    l.acao(QStringLiteral("PRE_RELATORIO")) = [](ExecucaoEFD& e) {
        executaPreChecagem(e, QStringLiteral("Q_ValidaRegistroC400"), QString::fromUtf8(Q_ValidaRegistroC400));
        // The adjustments of C100 are checked from layout 011 on, those of D100 from 014 on.
        const int versao = e.leiaute().constantes.value(QStringLiteral("versao_leiaute")).toInt();
        if (versao >= 11)
            executaPreChecagem(e, QStringLiteral("Q_ValidaRegistroC197"),
                               QString::fromUtf8(Q_ValidaRegistroX197)
                                   .arg(QStringLiteral("C100"), QStringLiteral("gerar_registro_c197")));
        if (versao >= 14)
            executaPreChecagem(e, QStringLiteral("Q_ValidaRegistroD197"),
                               QString::fromUtf8(Q_ValidaRegistroX197)
                                   .arg(QStringLiteral("D100"), QStringLiteral("gerar_registro_d197")));
    };
}

QString sqlInscricao(const char* buscasProprias, const char* ordem) {
    // One pass over both markers, so that a search's own text is never read as one.
    return QString::fromUtf8(Q_Inscricao).arg(QString::fromUtf8(buscasProprias), QString::fromUtf8(ordem));
}

QString sqlInscricao() {
    return sqlInscricao(Q_InscricaoBuscasEFD, "r.relatorio, r.codigo, r.nome");
}

report::Report* criaRelatorioInscricao(QObject* dono, db::Dataset* dados) {
    auto* r = new report::Report(dono);
    r->setObjectName(QStringLiteral("RB_Inscricao"));
    r->setTitle(QStringLiteral("Inconsistências"));
    r->setDataset(dados);
    const double largura = r->bandWidth();

    // The group's sum of `contador`: reset by the header, added by each line once it is printed.
    auto soma = std::make_shared<long long>(0);

    report::Group& grupo = r->addGroup(QStringLiteral("ppGroup1"));
    grupo.setFieldName(QStringLiteral("relatorio"));
    report::Band& cabecalho = grupo.header();
    cabecalho.setHeight(16);
    auto* titulo = cabecalho.addDataField(QStringLiteral("ppDBTextRelatorio"), QStringLiteral("relatorio"), 0, 1,
                                          largura);
    titulo->setAlignment(report::Align::Right);
    titulo->setBold(true);
    // The longest title takes the band's whole width at this size.
    titulo->setFontSize(8);
    for (const Coluna& c : colunas) {
        auto* legenda = cabecalho.addDataField(QStringLiteral("ppDBText_%1").arg(QLatin1String(c.campoTitulo)),
                                               QLatin1String(c.campoTitulo), c.left, 8, c.width);
        legenda->setBold(true);
    }
    cabecalho.addLine(QStringLiteral("ppLineCabecalho"), 0, 14, largura);
    cabecalho.setBeforePrint([soma](report::Band&, bool&) { *soma = 0; });

    report::Band& detalhe = r->addBand(report::BandKind::Detail, QStringLiteral("ppDetailBand1"));
    detalhe.setHeight(5);
    for (const Coluna& c : colunas)
        detalhe.addDataField(QStringLiteral("ppDBText_%1").arg(QLatin1String(c.campoLinha)),
                             QLatin1String(c.campoLinha), c.left, 0.5, c.width);
    detalhe.setAfterPrint([soma, dados](report::Band&) {
        *soma += dados->fieldByName(QStringLiteral("contador")).asInteger();
    });

    report::Band& rodape = grupo.footer();
    rodape.setHeight(10);
    rodape.addLine(QStringLiteral("ppLineRodape1"), 0, 1, largura);
    auto* total = rodape.addLabel(QStringLiteral("ppLabelTotal"), rotuloTotal, 0, 2.5);
    total->setWidth(largura);
    total->setBold(true);
    rodape.addLine(QStringLiteral("ppLineRodape2"), 0, 8, largura);
    rodape.setBeforePrint([soma, total](report::Band&, bool&) {
        total->setText(rotuloTotal + QString::number(*soma));
    });
    return r;
}

void ofereceRelatorioInscricao(TF_ExportacaoEFD& tela) {
    ofereceRelatorioInscricao(tela, pergunta);
}

void ofereceRelatorioInscricao(TF_ExportacaoEFD& tela, const QString& perguntaDaTela) {
    db::Query& q = *tela.Q_Inscricao;
    q.close();
    q.paramByName(QStringLiteral("codigo_empresa")).setAsInteger(tela.v_CodigoEmpresa);
    q.paramByName(QStringLiteral("data_inicial")).setAsDate(tela.v_DataInicial);
    q.paramByName(QStringLiteral("data_final")).setAsDate(tela.v_DataFinal);
    // The layout's scope and version, as its run binds them.
    ligaConstantes(q, tela.leiaute());
    q.open();
    const auto fecha = qScopeGuard([&q] { q.close(); });
    if (q.isEmpty())
        return;
    if (ui::messageBox(ui::MessageKind::Information, perguntaDaTela, ui::Button::Yes | ui::Button::No) !=
        ui::resultOf(ui::Button::Yes))
        return;
    tela.RB_Inscricao->reset();
    tela.Preview(&tela, tela.RB_Inscricao);
}

} // namespace efd
