#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <functional>

namespace db {
class Query;
}

// The EFD ICMS/IPI record catalogue: a layout is data that the one engine (ExecucaoEFD.h) runs.
//
// A layout (Leiaute) is its code, the key lists a run clears, the preparation steps that run before
// block 0, and its blocks in file order. A block (Bloco) is its opening X001 record, its steps in order
// and its closing X990. A step (Passo) names either a record written at that place of the block, or an
// action (a pre-scan, a preparation of scratch rows) that writes no line. A record (Registro) holds its
// code, the number of fields the writer writes, its parent, its gate, its query, how its rows are
// fetched and its few hooks. Records that have a parent are not steps: the engine writes them after each
// line of their parent, in the order in which they were added to the catalogue.
//
// How a block adds its records (blocks C, D, E, G, H, K and 1 each live in their own file, BlocoC.cpp,
// ...; Bloco0.cpp is the model to follow):
//   1. In the block's function (adicionaBlocoC etc., called once by leiaute017()), add each record with
//      l.adiciona({...}): code, field count as the settled layout table counts it (REG included), the
//      query in a raw string named Q_Registro<code>, and the parent code for a child record.
//   2. Put the block's top-level records and actions in order into the block's steps:
//      l.bloco("C").passos << registro("C100") << acao("PRE_C190", ...).
//   3. Parameters: every :name of a query whose name is one of the run's values (codigo_empresa,
//      data_inicial, data_final, id_apuracao_icms, the control columns of 0000, any value a hook stored
//      with ExecucaoEFD::defineValor) is bound by the engine without a word; a hook `parametros` sets
//      the rest. Parameters are matched without regard to case.
//   4. Fetching: Busca::Todas streams every row; Busca::Unica writes the first row only. A child with many
//      parents uses Busca::Mesclada: its query reads the children of the whole period, ORDER BY the child
//      columns of its Vinculo, and the parent query is ordered by the same key; the condition that ties
//      it to one parent sits in the optional block PAI ("/*PAI(I)*/ AND x.id = :ID /*PAI(F)*/"), which the
//      engine switches off for the merged read and on for the per-parent read (the run's switch
//      `porPai`, and Busca::PorPai for a child whose parents are few). Both reads must give the same file.
//   5. The block's X001 indicator: set Bloco::temMovimento (1 = the block has data). Anchors such as
//      PRE_K, PRE_1601, PRE_1100, PRE_C160 in block 0 and PRE_H, PRE_RELATORIO in the preparation are
//      empty actions a block fills with l.acao("PRE_K") = ....
//   6. A line the run builds itself (G110, H005) is a record with an `escreve` hook that calls
//      ExecucaoEFD::escreveLinha; the engine counts it like any other line.
// tests/efd/catalogo_test.cpp prints the resolved catalogue and compares it with the settled layout table:
// a new record's field count and parent are checked there.
namespace efd {

class ExecucaoEFD;

enum class Busca {
    Unica,    // the first row only (header records, X001)
    Todas,    // every row, streamed
    PorPai,   // re-opened for each parent row with the parent's key (a prepared statement)
    Mesclada, // one ordered query for the run, walked together with the parent rows
};

// The child's parameter and ordering column `colunaFilho` holds the value of the parent's `colunaPai`.
struct Vinculo {
    QString colunaPai;
    QString colunaFilho;
};

struct Registro {
    QString codigo{};
    // Columns written; 0 writes the columns before the one whose text is "#FIM#".
    int campos = 0;
    // With campos 0: the number of columns before "#FIM#" the record must have (checked on each run).
    int camposFim = 0;
    // Written after each line of this record; empty: a step of its block.
    QString pai{};
    QString sql{};
    // The name of the query it runs, as the printed catalogue shows it. Empty: the record's own query in its
    // block's file, Q_Registro<code>. A layout's own query, or a shared variant's (VariantesEFD.h), names
    // itself here, so that a reviewer sees in the print where a layout runs another query.
    QString consulta{};
    Busca busca = Busca::Todas;
    QList<Vinculo> vinculo{};
    // At most this many lines per parent row (0: every row).
    int maximoPorPai = 0;
    // Its line count is registered for block 9 only when it wrote a line (0002).
    bool contaSoComLinhas = false;
    // Left open after its loop for the later blocks (0000); closed at the end of the run.
    bool mantemAberta = false;
    // Gate: the record is written only when it returns true (checked per parent row for a child).
    std::function<bool(ExecucaoEFD&)> condicao{};
    // Sets the parameters that are not run values, before each open.
    std::function<void(ExecucaoEFD&, db::Query&)> parametros{};
    // After each line written from the query's current row.
    std::function<void(ExecucaoEFD&, db::Query&)> aposLinha{};
    // Writes the record's lines itself (lines the run builds), through ExecucaoEFD::escreveLinha.
    std::function<void(ExecucaoEFD&)> escreve{};
};

struct Passo {
    QString nome;                             // a record's code or an action's name
    bool ehRegistro = true;
    std::function<void(ExecucaoEFD&)> acao;   // an action; empty: an anchor that does nothing yet
};

inline Passo registro(const QString& codigo) {
    return Passo{codigo, true, {}};
}
inline Passo acao(const QString& nome, std::function<void(ExecucaoEFD&)> fn = {}) {
    return Passo{nome, false, std::move(fn)};
}

// A block: its steps in file order, the first being its X001 record and the last its X990 record. X001 is
// a one-row query; X990 is the line the engine builds ("|X990|" and the block's line count) unless its
// record has a query, which then receives the count as its parameter QTD_LIN_K (K990).
struct Bloco {
    QString letra;                                // "0", "B", "C", ... "1", "9"
    QList<Passo> passos;
    // tem_movimento of the X001 query (1: the block has data); empty: the X001 query takes none.
    std::function<int(ExecucaoEFD&)> temMovimento;
    // Gate: the block, X001 to X990, is written only when the run asks for it (true); empty: always. A block
    // left out has no line and no count in block 9.
    std::function<bool(ExecucaoEFD&)> condicao;

    QString abertura() const { return letra + QStringLiteral("001"); }
    QString fechamento() const { return letra + QStringLiteral("990"); }
    // Puts a step just before X990.
    void insere(Passo p);
    // Puts a step just before the step of that name (a later block's pre-scan into block 0).
    void insereAntes(const QString& nome, Passo p);
};

class Leiaute {
public:
    QString codigo;
    // Values the layout gives every query of its run, bound by name like the run's own values (over which
    // they take precedence): cod_ver (the 0000 COD_VER), versao_leiaute (15, 16, 17: the optional parts of a
    // query that differ between layouts test it), consolidar (1: the company's group, 0: the company alone,
    // 2: the companies listed under key 1; the second argument of korva_fis.empresas_grupo) and the switches
    // of single fields (c170_arredonda).
    QVariantMap constantes;
    // Keys of KORVA.CLAUSULA_IN cleared at the start of every run, in this order.
    QList<int> chavesLimpas;
    // Steps before block 0 (pre-checks and pre-scans).
    QList<Passo> preparacao;
    QList<Bloco> blocos;

    // Adds a record at the end of the catalogue (children are written in this order under their parent).
    Registro& adiciona(Registro r);
    // Replaces a record of the parent layout, keeping its place. A replacement that runs another query
    // names it (Registro::consulta).
    Registro& substitui(Registro r);
    // Replaces a record's query alone with `sql`, named `consulta`, keeping the rest of the record.
    Registro& trocaConsulta(const QString& codigo, const QString& consulta, QString sql);
    // Removes a record, its steps and its children.
    void remove(const QString& codigo);
    // Removes a whole block: its X001, its steps and their records with their children, its X990, and the
    // anchor PRE_<letter> it fills in the preparation or in another block (block K's pre-scan in block 0).
    void removeBloco(const QString& letra);

    const Registro* registro(const QString& codigo) const;
    Registro& registroMutavel(const QString& codigo);
    const QList<Registro>& registros() const { return m_registros; }
    // The records whose parent is `codigo`, in catalogue order.
    QList<const Registro*> filhos(const QString& codigo) const;

    // A new block at the end of the file with its X001 record (the query given, 2 fields) and its X990
    // record (built by the engine).
    Bloco& novoBloco(const QString& letra, const QString& sqlAbertura);
    Bloco& bloco(const QString& letra);
    const Bloco* blocoDe(const QString& letra) const;
    // The action of that name in the preparation or any block; throws when there is none.
    std::function<void(ExecucaoEFD&)>& acao(const QString& nome);

    // The record a record belongs to in the layout's hierarchy: its parent, else its block's X001 (X001 and
    // X990 belong to 0000; 0000 to none).
    QString paiHierarquico(const Registro& r) const;
    // The resolved catalogue, one line per record in file order: code, fields written, the record it
    // belongs to ("-" for none), fetch mode, and the query it runs (nomeConsulta).
    QStringList imprime() const;
    // The name of the record's query: Registro::consulta, else Q_Registro<code>; "escreve" for a line the run
    // builds in a hook; "-" for a line the engine builds (X990).
    static QString nomeConsulta(const Registro& r);

private:
    QList<Registro> m_registros;
};

} // namespace efd
