#pragma once

#include "efd/CatalogoEFD.h"

// Differences between layouts that more than one catalogue takes: each function applies one of them to a
// catalogue derived from its neighbour. A layout names those it needs in its own file; a difference only
// one layout has stays in that layout's file.
namespace efd {

// One line of `codigo` per voided number of the period (the auxiliary query `nome` running `sql`), written
// before the record's own lines and counted as them; the block `letra` has data when it has such lines.
void linhasInutilizadas(Leiaute& l, const QString& letra, const QString& codigo, const QString& nome,
                        const char* sql);
// The voided NF-e and NFC-e numbers as C100 lines and the voided CT-e numbers as D100 lines (016 and older).
void numerosInutilizados(Leiaute& l);
// No D190 under model 67 documents (016 and older).
void semD190Modelo67(Leiaute& l);
// 0210: the technical sheet's components under 0200, after 0205, with their pre-scan before 0190 (015 and
// older).
void componentes0210(Leiaute& l);
// 0220 of three fields, without COD_BARRA, for the units the company's items moved in (015 and older).
void conversoes0220SemBarra(Leiaute& l);
// 1600, card receipts per operator, in place of 1601; its pre-scan fills 1601's anchor (015 and older).
void cartoes1600(Leiaute& l);
// K230's QTD_ENC as a plain number (015 and older).
void k230QuantidadeNumero(Leiaute& l);
// No block B (the Federal District's ISS) and no C191 under C190 (012 and 010).
void semBlocoBNemC191(Leiaute& l);

// Records that the files of 013 and older (and 010) leave out although their tables have them: 0205 (the item's
// previous description), D197 with the pre-scan that declares its items, E112 and E115 under E111, and 1110
// under 1105; the export pre-scan files no 1110 participants or units then, only 1105's items.
void semDescricaoAnteriorNemDetalhesDeAjuste(Leiaute& l);

// Differences of the layouts before 2020 (013 and older, and 010): no 0002 (the establishment's class) ...
void semClasseEstabelecimento0002(Leiaute& l);
// ... and C500 ending with COD_GRUPO_TENSAO (27 fields), G130 with DT_DOC (8), G140 naming the item alone (3).
void camposAnteriores2020(Leiaute& l);
// Differences of the layouts before 2019 (012 and older, and 010), besides semBlocoBNemC191: C170 without
// VL_ABAT_NT (37 fields); 1010 ending with IND_AER (10 fields).
void c170SemAbatimento(Leiaute& l);
void registro1010DezCampos(Leiaute& l);
// Differences of the layouts before 2018 (011 and 010): D100 ending with COD_CTA (23 fields); K220 with one
// quantity (5 fields, QTD the source's quantity).
void d100SemMunicipios(Leiaute& l);
// 1100 before 2020 (013 and older, and 010): every export direct with its RE number and date; NRO_DE from the
// shared query's column `numeroDeclaracao` ("NRO_DE" as stored, "nro_de_digitos" for 011's numeric field,
// "ordem_venda" for 010 and older), the record running the query named `consulta`.
void registro1100Anterior2020(Leiaute& l, const char* numeroDeclaracao, const QString& consulta);
void k220UmaQuantidade(Leiaute& l);
// D100 before 2020 (013 and its neighbours): a model 57, 63 or 67 document's own municipalities whatever its
// situation, an exit's from the company's city to the participant's; one line per document (the greatest of
// its items' accounts where `comConta`, else none: 011).
void d100Anterior2020(Leiaute& l, bool comConta);
// D500 without the items' account (011).
void d500SemConta(Leiaute& l);

// Block E's own ICMS of the files before 2020 (013 and its neighbours 012 and 011): E110, E111 and E116 of their
// own, each layout naming the entries that go where (conditions on the entry's `origem`, Null read as 'M', and
// its history's `tipo`) and the query names the printed catalogue shows.
struct AjustesApuracao {
    const char* debitosAjustes;   // E110 VL_TOT_AJ_DEBITOS: the debit entries summed
    const char* debitosEspeciais; // E110 DEB_ESP: the entries summed
    const char* lancamentosE111;  // E111: the entries listed
    const char* descricao;        // E111 DESCR_COMPL_AJ (the entry `i`, its history `h`, `x.origem`)
    const char* origensE116;      // E116: the origins of the funds' obligations ('F', 'U'), "NULL" for none
    const char* consultaE110;
    const char* consultaE111;
    const char* consultaE116;
};
void apuracaoAnterior2020(Leiaute& l, const AjustesApuracao& a);
// E111's description of 013 and 012: a FEEF entry's own text, else its history's.
inline constexpr const char* descricaoDoFeef =
    "CASE WHEN x.origem = 'F' THEN trim(i.observacao) ELSE trim(h.descricao) END";

} // namespace efd

