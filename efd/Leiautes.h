#pragma once

#include "efd/CatalogoEFD.h"

// The layout catalogues. Layout "017" is the root: leiaute017() assembles it once from the blocks, each
// block in its own file (Bloco0.cpp, BlocoB.cpp, ...), so that blocks are written side by side. Another
// layout is built from its parent's catalogue plus the differences its own file lists (substitui, remove,
// adiciona): never a copy of an unchanged record.
namespace efd {

const Leiaute& leiaute017();
// Layout "016": 017 less the records 017 added (Leiaute016.cpp).
const Leiaute& leiaute016();
// Layout "015": 016 with its own records (0210, the three-field 0220, the 33-field C500, 1600 in place of
// 1601) and without E530, K260 and K265 (Leiaute015.cpp); the company alone where 016 takes its group.
const Leiaute& leiaute015();
// Layout "014": 015 without K290 to K302, its C170 rounding an entry item's PIS and COFINS (Leiaute014.cpp).
const Leiaute& leiaute014();
// Layout "013": 014 without 0002, with the shorter C500, G130, G140 and 1010 (Leiaute013.cpp).
const Leiaute& leiaute013();
// Layout "012": 013 without block B and C191, with the shorter C170 and 1010 (Leiaute012.cpp).
const Leiaute& leiaute012();
// Layout "011": 012 with the shorter D100 and K220 (Leiaute011.cpp).
const Leiaute& leiaute011();
// Layout "010": 014 without block B and the records of 2016 to 2020, its DIFAL assessment per assessment row
// (Leiaute010.cpp).
const Leiaute& leiaute010();
// Layout "009": 010 without C101, C800 to C890, D101, E300 to E316, 1600 and 0210; block K and 0210 only when
// the period asks for block K (Leiaute009.cpp, BlocoK009.h).
const Leiaute& leiaute009();
// Layout "008": 009 without block K and 0210, H010 of 10 fields without stock of others (Leiaute008.cpp).
const Leiaute& leiaute008();
// Layout "007": 008 with the NFC-e written as NF-e, adjustment codes built from the state, E116 and the IPI
// records always (Leiaute007.cpp).
const Leiaute& leiaute007();
// Layout "006": 007 with the selections of 2012's second half (Leiaute006.cpp): the activity indicator "0",
// 0015 and 0150 from the documents' participants, the narrower fiscal-printer and import fields, the CT-e key
// computed from the freight bill, 1400 for Mato Grosso, no E113.
const Leiaute& leiaute006();
// Layout "005": 006 with the first half of 2012 (Leiaute005.cpp): no D195, 1010, H020, 1390 or 1391, H005 of
// 3 fields, the view's payment and freight indicators, the four-row E111 codes.
const Leiaute& leiaute005();
// Layout "004": 005 for the companies listed on the screen (key 1), with its own 0000, 0005 and 0100 (the
// fiscal year's configuration), C400 pre-check, consumer sale notes (C300 to C390), block D from the
// notes and their categories' flags (Leiaute004BlocoD.cpp) and block E by the notes' states without E116 and
// E250 (Leiaute004.cpp).
const Leiaute& leiaute004();
// Layout "003": 004 without block G, the fixed-asset, CF-e and fiscal-printer records and 1400, with 0220
// under 0200 and 0460 from the texts of the entries and of the consumer sale notes (Leiaute003.cpp).
const Leiaute& leiaute003();
// Layout "002": 003 without C105, 1700, 1710 and 1800, with the shorter records of 2009, C176 under C170, no
// fiscal-year check and block 1 of the exports alone (Leiaute002.cpp).
const Leiaute& leiaute002();

// The companies a layout's queries take (the constant consolidar, korva_fis.empresas_grupo's second argument):
// the company alone, every company of its CNPJ, or the companies listed under key 1 of KORVA.CLAUSULA_IN
// (filled by the screen from its list of companies before the run).
enum class EscopoEmpresas { Empresa = 0, GrupoCnpj = 1, Listadas = 2 };

// A copy of the parent's catalogue under another code, with the constants its queries test: COD_VER,
// versao_leiaute and the company scope (consolidar).
Leiaute derivaLeiaute(const Leiaute& pai, const QString& codigo, int versao, EscopoEmpresas escopo);
inline Leiaute derivaLeiaute(const Leiaute& pai, const QString& codigo, int versao, bool consolidaGrupo) {
    return derivaLeiaute(pai, codigo, versao, consolidaGrupo ? EscopoEmpresas::GrupoCnpj : EscopoEmpresas::Empresa);
}

// Key 3 filled just before 0460 (Leiaute003.cpp) with the consumer sale notes of the C320 lines and, with
// comC390, of the C390 lines, whose texts 0460 lists.
void notasDoRegistro0460(Leiaute& l, bool comC390);

// The parts of layout 017, in file order; each adds its records and steps to l.
void adicionaPreparacao017(Leiaute& l);
void adicionaBloco0(Leiaute& l);
void adicionaBlocoB(Leiaute& l);
void adicionaBlocoC(Leiaute& l);
void adicionaBlocoD(Leiaute& l);
void adicionaBlocoE(Leiaute& l);
void adicionaBlocoG(Leiaute& l);
void adicionaBlocoH(Leiaute& l);
void adicionaBlocoK(Leiaute& l);
void adicionaBloco1(Leiaute& l);

// The candidate rows of the 0015 and 0150 preparations (one row per state or participant, checked and copied
// into the scratch tables that 0015 and 0150 read), run as the auxiliary query `nome`. The 0015 rows have the
// columns uf_st, id_st, tipo_dest, id_entidade_dest and origem; the 0150 rows cod_part, nome, cod_pais, cnpj,
// cpf, ie, cod_mun, suframa, END, num, bairro, tipo, origem, uf, id_entidade and codigo_cliente.
void candidatos0015(Leiaute& l, const QString& nome, const QString& sql);
void candidatos0150(Leiaute& l, const QString& nome, const QString& sql);
// The line of E110 from its query's figures V (BlocoE.cpp), for a layout's own E110 computing them otherwise.
const char* sqlLinhaE110();
// The line of E520 from its query's figures V (columns sd_ant, deb, cred, od, oc, sc, sd), for a layout's own
// E520.
const char* sqlLinhaE520();
// G110 (BlocoG.cpp) with the exits of its share from `saidas`: one row of vl_trib_exp (taxed and exported) and
// vl_total (all exits), for a layout that reads its exits otherwise.
QString sqlG110(const QString& saidas);
// 1700 (Bloco1.cpp) over the notes `notas` lists (a query of id_nota_fiscal), for a layout that reads its notes
// otherwise.
QString sqlRegistro1700(const QString& notas);
// 1710 (Bloco1.cpp) with the cancelled contingency documents `canceladas` lists (a query of their numbers n)
// besides the voided numbers.
QString sqlRegistro1710(const QString& canceladas);
// Layout 017's candidate rows of 0150 (Bloco0.cpp), for a layout's own projection over them.
QString sqlCandidatos0150();

// Block H's pre-scan (the anchor PRE_H) computing the inventory from the rows of the query `linhas`, run as
// the auxiliary query `nome`: %1 in it stands for the rows block H reads by itself, one per warehouse's stock
// of an item or stored row, with the columns cod_item, descricao, unid, tipo_material, codigo_material,
// quantidade, valor_unitario, valor_item, ind_prop and cod_part.
void inventarioPorLinhas(Leiaute& l, const QString& nome, const char* linhas);
// Block H's own rows (the %1 of inventarioPorLinhas), for a screen that lists the items the run would write.
QString sqlLinhasInventario();

} // namespace efd
