#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

// The structural checker of EFD ICMS/IPI files, fed by the settled layout tables (tests/efd/layouts, one
// CSV per layout code). Every EFD test runs it on the files it produces:
//
//     const LayoutEFD layout = LayoutEFD::carrega("017");
//     EXPECT_EQ(verificaArquivoEFD(bytes, layout), QStringList());
//
// It checks: Windows-1252 text with '|' framing and CR LF; known records with their field counts; N fields
// (digits, one decimal comma with at most the declared decimals, size in digits), dates (DT_ fields and the
// 0000 period), C sizes, exact sizes; required and empty fields (the general flag, by IND_OPER where the
// table has entry and exit flags; documents of COD_SIT 02 to 08 need only their identification, NFC-e
// (model 65) leaves COD_PART empty, and C100's CHV_NFE is required only for models 55 and 65); the order of
// the blocks, each from X001 to X990; the hierarchy (a record right under its parent, "1" and "1:1"
// occurrences; no children under a C100 or D100 of COD_SIT 02 to 05); the X001 indicators; the counts of
// every X990, 9900, 9990 and 9999; and that every COD_PART, COD_ITEM (COD_ITEM_IPM of 1400 too), UNID
// (UNID_INV, UNID_CONV), COD_NAT, COD_INF, COD_OBS and COD_CCUS used is declared in block 0 before its use,
// each declared once.
struct CampoLayoutEFD {
    int numero = 0;
    QString nome;
    QChar tipo;
    int tamanho = 0; // 0: no limit
    bool exato = false;
    int decimais = -1; // -1: an integer N field or a C field
    QString obrigatorio, obrigatorioEntrada, obrigatorioSaida;
};

struct RegistroLayoutEFD {
    QString codigo;
    // The layout whose rows check it where the layout's own table lacks the record (registrosDeOutroLayout);
    // empty: the layout's own. Such a record may be missing from a file.
    QString deOutroLayout;
    QString bloco;
    int nivel = 0;
    QString pai;
    QString ocorrencia;
    QList<CampoLayoutEFD> campos;
    int indice(const QString& nome) const;
};

struct LayoutEFD {
    QString codigo;
    QHash<QString, RegistroLayoutEFD> registros;
    // tests/efd/layouts/layout_<codigo>.csv, with the records registrosDeOutroLayout lists for the layout.
    static LayoutEFD carrega(const QString& codigo);
    // The layout's own table alone.
    static LayoutEFD carregaTabela(const QString& codigo);
};

// The records a layout writes on request although its own table lacks them, and the layout whose rows they
// are checked against: 009 writes block K and 0210 when the period asks for block K (010's rows).
struct OutroLayoutEFD {
    QString layout;
    QStringList registros;
};
QHash<QString, OutroLayoutEFD> registrosDeOutroLayout();

// The problems found, one text per problem naming the line ("linha 12 (C100): ..."); empty when the file
// is sound. It includes what verificaSomasEFD finds, unless `somas` is false (a test of how typed figures
// that are no assessment reach their fields).
QStringList verificaArquivoEFD(const QByteArray& arquivo, const LayoutEFD& layout, bool somas = true);

// The guide's arithmetic (SomasEFD.cpp): E110's adjustment fields from its E111 lines by the 3rd and 4th
// characters of COD_AJ_APUR, its totals from the analytic records of exits and entries, DEB_ESP from the
// special debits of C197/D197 and E111, VL_TOT_DED, the balances of E110, E210, E310 and E520, E116 (E250)
// summing to what is to be paid plus the special debits, H005 VL_INV from its H010 lines, and C100 VL_MERC
// from its C170 items except in NF-e and NFC-e of own issue.
QStringList verificaSomasEFD(const QByteArray& arquivo, const LayoutEFD& layout);
