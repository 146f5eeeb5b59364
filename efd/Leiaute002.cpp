// Layout "002" (2009): the catalogue of layout "003" with the tables of its year. No C105, no contingency
// sequences (1700 and 1710) and no 1800; the shorter 0205, C120, C190, C500, D500 and 1500 (their last fields
// did not exist yet). Under each C170 the last entry under tax substitution of the item's own product (C176).
// A period without a fiscal year's configuration is not refused: block 0 then holds 0000, 0001, 0005 and
// 0990 alone. Block H writes the items chosen on the screen when its item selection is on. 0000 declares the
// profile "B"; 0015 lists the states of the notes with ST straight from the notes, 0150 the participants
// straight from their candidates (no registration is checked); 1100 writes the destination's country code;
// block 1 has data when an export has lines. The key 3 pass before 0460 registers the C320 notes only (C390
// names no observation), and the run clears keys 2, 10 and 11.
#include "efd/ExecucaoEFD.h"
#include "efd/Leiaute006.h"
#include "efd/Leiautes.h"

#include <stdexcept>

namespace efd {

namespace {

// The states of ST of the listed companies' notes of the period (entries by their entry date, exits by their
// issue date) whose category writes 0015 and the books, with an item carrying an ST rate: the state and the
// note's registration for it, one line per state and registration. The company's own state is no state of
// substitution (an entry names it as its destination).
constexpr auto Q_Registro0015DasNotas = R"SQL(
SELECT DISTINCT '0015' AS REG, n.uf_dest AS UF_ST, n.inscricao_estadual_dest AS IE_ST
  FROM KORVA_NFE.NOTA_FISCAL n
  LEFT JOIN KORVA_MAT.CATEGORIA_NOTA_ENTRADA ce
         ON n.tipo_documento = 0 AND ce.sequencial_categoria_entrada = n.categoria
  LEFT JOIN KORVA_VEN.CATEGORIA_PEDIDO cs
         ON n.tipo_documento = 1 AND cs.sequencial_categoria_pedido = n.categoria
 WHERE n.codigo_empresa IN (SELECT korva_fis.empresas_grupo(:codigo_empresa, :consolidar))
   AND n.situacao <> 'C'
   AND n.uf_dest IS NOT NULL
   AND n.uf_dest <> (SELECT e.uf FROM KORVA_FIS.EMPRESA e WHERE e.codigo_empresa = n.codigo_empresa)
   AND COALESCE(trim(n.inscricao_estadual_dest), '') <> ''
   AND ((n.tipo_documento = 0 AND ce.livro_fiscal = 1 AND ce.efd_registro0015 = 1
         AND korva_fis.efd_data_entrada_003(n.data_saida_entrada, n.data_emissao)
                 BETWEEN :data_inicial AND :data_final)
        OR (n.tipo_documento = 1 AND cs.livro_fiscal = 1 AND cs.efd_registro0015 = 1
            AND n.data_emissao BETWEEN :data_inicial AND :data_final))
   AND EXISTS (SELECT 1 FROM KORVA_NFE.ITEM_NOTA i
                WHERE i.id_nota_fiscal = n.id_nota_fiscal AND i.aliquota_icms_st > 0)
 ORDER BY 2, 3
)SQL";

// The last entry of the period (the highest note) of the listed companies, in the books and of a category
// that writes C176, with an item of the C170 item's own product (or material, for an item without product)
// carrying an ST rate. Its items of that product summed: quantity, the mean unit value and the ST base,
// truncated to three decimals.
constexpr auto Q_RegistroC176DoProduto = R"SQL(
SELECT 'C176' AS REG, u.cod_mod AS COD_MOD_ULT_E, CAST(u.numero_documento AS varchar) AS NUM_DOC_ULT_E,
       u.serie AS SER_ULT_E, to_char(u.data_saida_entrada, 'DDMMYYYY') AS DT_ULT_E,
       CAST(u.id_entidade_dest AS varchar) AS COD_PART_ULT,
       korva.fmt_decimal(u.quantidade, 3, ',', true) AS QUANT_ULT_E,
       korva.fmt_decimal(u.valor_unitario, 3, ',', true) AS VL_UNIT_ULT_E,
       korva.fmt_decimal(u.base_st, 3, ',', true) AS VL_UNIT_BC_ST,
       s.id_item_nota AS ID_ITEM_NOTA
  FROM KORVA_NFE.ITEM_NOTA s
 CROSS JOIN LATERAL (
        SELECT n.id_nota_fiscal, n.numero_documento, n.serie, n.data_saida_entrada, n.id_entidade_dest,
               CASE WHEN m.codigo IN ('01', '55') THEN m.codigo ELSE '55' END AS cod_mod,
               sum(COALESCE(i.quantidade, 0)) AS quantidade,
               sum(COALESCE(i.valor_unitario, 0)) / count(*) AS valor_unitario,
               sum(COALESCE(i.base_calculo_st, 0)) AS base_st
          FROM KORVA_NFE.NOTA_FISCAL n
          JOIN KORVA_MAT.CATEGORIA_NOTA_ENTRADA c ON c.sequencial_categoria_entrada = n.categoria
          JOIN KORVA_NFE.ITEM_NOTA i ON i.id_nota_fiscal = n.id_nota_fiscal
          LEFT JOIN KORVA_FIS.MODELO_DOCUMENTO_EFD m ON m.id_modelo_documento_efd = c.id_modelo_documento_efd
         WHERE n.tipo_documento = 0
           AND n.situacao <> 'C'
           AND c.livro_fiscal = 1
           AND c.efd_registroc176 = 1
           AND i.aliquota_icms_st > 0
           AND CASE WHEN s.codigo_produto IS NOT NULL THEN i.codigo_produto = s.codigo_produto
                    ELSE i.codigo_material = s.codigo_material END
           AND n.codigo_empresa IN (SELECT korva_fis.empresas_grupo(:codigo_empresa, :consolidar))
           AND korva_fis.efd_data_entrada_003(n.data_saida_entrada, n.data_emissao)
                   BETWEEN :data_inicial AND :data_final
         GROUP BY n.id_nota_fiscal, n.numero_documento, n.serie, n.data_saida_entrada, n.id_entidade_dest, m.codigo
         ORDER BY n.id_nota_fiscal DESC
         LIMIT 1) u
 WHERE s.id_item_nota = :ID_ITEM_NOTA
)SQL";

// 1100 with the country's own code (%1: the query of layout 003, whose id_invoice names the invoice).
constexpr auto Q_Registro1100CodigoPais = R"SQL(
SELECT x.REG, x.IND_DOC, x.NRO_DE, x.DT_DE, x.NAT_EXP, x.NRO_RE, x.DT_RE, x.CHC_EMB, x.DT_CHC, x.DT_AVB, x.TP_CHC,
       COALESCE(p.codigo_pais, ' ') AS PAIS, x.id_invoice
  FROM (%1) x
  JOIN korva_ven.invoice i ON i.id_invoice = x.id_invoice
  JOIN korva_ven.ordem_venda o ON o.id_ordem_venda = i.id_ordem_venda
  LEFT JOIN korva_fis.pais p ON p.id_pais = o.pais_destino
 ORDER BY x.id_invoice
)SQL";

// The participants straight from the candidates of layout 003's preparation (with Brazil's country code, as
// 003 declares them), without the check of their state registrations: one line per participant, its first
// candidate by origin, the texts cut to the fields' sizes. The candidates are those of the notes' participants
// (notasDoPeriodo replaced by participantesDasNotas, as layout 004's preparation reads them).
constexpr auto Q_Registro0150DasNotas = R"SQL(
SELECT DISTINCT ON (c.cod_part) '0150' AS REG, c.cod_part AS COD_PART, substr(c.nome, 1, 100) AS NOME,
       '01058' AS COD_PAIS, c.cnpj AS CNPJ, c.cpf AS CPF, c.ie AS IE, c.cod_mun AS COD_MUN, c.suframa AS SUFRAMA,
       substr(c."END", 1, 60) AS "END", substr(c.num, 1, 10) AS NUM, ' ' AS COMPL, substr(c.bairro, 1, 60) AS BAIRRO
  FROM (%1) c
 ORDER BY c.cod_part, c.origem
)SQL";

constexpr auto notasDoPeriodo = "FROM pg_temp.efd_notas_periodo n";
constexpr auto participantesDasNotas =
    "FROM korva_fis.efd_participantes_004(:codigo_empresa, :data_inicial, :data_final, :consolidar) n";

// Block H's rows of the items chosen on the screen (key 20), when the run takes the screen's choice.
constexpr auto Q_LinhasSelecionadas = R"SQL(
SELECT x.*
  FROM (%1) x
 WHERE CAST(:selecao_itens AS integer) IS DISTINCT FROM 1
    OR x.cod_item IN (SELECT caracter FROM KORVA.CLAUSULA_IN WHERE chave = 20)
)SQL";

const QString perfilDaEmpresa = QStringLiteral("COALESCE(e.perfil_efd, 'B') AS IND_PERFIL");

void camposDe2009(Leiaute& l, const char* codigo, int campos) {
    if (l.registro(QLatin1String(codigo)))
        l.registroMutavel(QLatin1String(codigo)).campos = campos;
}

} // namespace

const Leiaute& leiaute002() {
    static const Leiaute leiaute = [] {
        Leiaute l = derivaLeiaute(leiaute003(), QStringLiteral("002"), 2, EscopoEmpresas::Listadas);
        l.chavesLimpas = {2, 10, 11};

        // No fiscal year's configuration asked for: without one, block 0 stops after 0005.
        l.preparacao.removeIf([](const Passo& p) { return p.nome == QLatin1String("CONFERE_PERIODO"); });

        Registro r0000 = *l.registro(QStringLiteral("0000"));
        if (!r0000.sql.contains(perfilDaEmpresa))
            throw std::logic_error("layout 002: 0000 of layout 003 reads no company profile");
        r0000.sql.replace(perfilDaEmpresa, QStringLiteral("'B' AS IND_PERFIL"));
        r0000.consulta = QStringLiteral("Q_Registro0000PerfilB");
        l.substitui(std::move(r0000));

        Registro r0015 = *l.registro(QStringLiteral("0015"));
        r0015.sql = QString::fromUtf8(Q_Registro0015DasNotas);
        r0015.consulta = QStringLiteral("Q_Registro0015DasNotas");
        l.substitui(std::move(r0015));
        l.acao(QStringLiteral("PREPARA_0015")) = {};
        Registro r0150 = *l.registro(QStringLiteral("0150"));
        QString candidatos = sqlCandidatos0150Leiaute006();
        if (candidatos.count(QLatin1String(notasDoPeriodo)) != 1)
            throw std::logic_error("layout 002: the 0150 candidates read no single selection of notes");
        candidatos.replace(QLatin1String(notasDoPeriodo), QLatin1String(participantesDasNotas));
        r0150.sql = QString::fromUtf8(Q_Registro0150DasNotas).arg(candidatos);
        r0150.consulta = QStringLiteral("Q_Registro0150DasNotas");
        l.substitui(std::move(r0150));
        l.acao(QStringLiteral("PREPARA_0150")) = {};

        for (const char* codigo : {"C105", "1700", "1800"})
            l.remove(QLatin1String(codigo));
        camposDe2009(l, "0205", 4);
        camposDe2009(l, "C120", 5);
        camposDe2009(l, "C190", 11);
        camposDe2009(l, "C500", 25);
        camposDe2009(l, "D500", 23);
        camposDe2009(l, "1500", 25);

        l.adiciona(Registro{.codigo = QStringLiteral("C176"),
                            .campos = 9,
                            .pai = QStringLiteral("C170"),
                            .sql = QString::fromUtf8(Q_RegistroC176DoProduto),
                            .busca = Busca::PorPai,
                            .vinculo = {{QStringLiteral("ID_ITEM_NOTA"), QStringLiteral("ID_ITEM_NOTA")}},
                            .maximoPorPai = 1});

        inventarioPorLinhas(l, QStringLiteral("Q_InventarioSelecionado"), Q_LinhasSelecionadas);

        notasDoRegistro0460(l, false);
        // C390 names no observation (those of its notes are not registered for 0460).
        l.substitui(*leiaute004().registro(QStringLiteral("C390")));

        Registro r1100 = *l.registro(QStringLiteral("1100"));
        r1100.sql = QString::fromUtf8(Q_Registro1100CodigoPais).arg(r1100.sql);
        r1100.consulta = QStringLiteral("Q_Registro1100CodigoPais");
        l.substitui(std::move(r1100));
        l.bloco(QStringLiteral("1")).temMovimento = [](ExecucaoEFD& e) {
            return e.temLinhas(QStringLiteral("1100")) ? 1 : 0;
        };
        return l;
    }();
    return leiaute;
}

} // namespace efd
