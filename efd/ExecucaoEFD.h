#pragma once

#include "efd/CatalogoEFD.h"

#include <QHash>
#include <QObject>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantMap>
#include <map>
#include <memory>

class ArquivoTexto;
class FilhosMesclados;

namespace db {
class Query;
}

// The EFD ICMS/IPI engine: one run of a layout catalogue (CatalogoEFD.h) into an output file.
//
// executa() does, in order: clears the layout's key lists of KORVA.CLAUSULA_IN; runs the preparation
// steps; writes every block whose gate is open (X001, its steps, X990) and block 9. Each line goes through
// GravarRegistro ("|" framing, Tipo 1) or escreveLinha (built lines) and is counted three times: in the
// block's line counter, the file's line counter and the record's own counter (v_Registro<code>). After a
// top-level record's loop the counts of the record and of its children are registered under key 2, which
// block 9 reads back (9900 lines in the codes' byte order, counts of 0 left out).
//
// The engine neither commits nor rolls back, and neither puts the file in place nor abandons it: the
// caller does (TF_ExportacaoEFD::B_ImprimeClick runs it inside a transaction of its own, so cursors
// stream without being held and every block sees one state of the data).
//
// Queries are children of the owner named Q_Registro<code> (and the auxiliary queries by their own
// names), created on first use and kept for the run: a record re-opened per parent row runs a prepared
// statement. Merged children are read through FilhosMesclados.
namespace efd {

class ExecucaoEFD {
public:
    // `valores`: the run's values, bound by name (without regard to case) to every query parameter of the
    // same name: codigo_empresa, id_apuracao_icms, data_inicial, data_final and what the screen adds.
    ExecucaoEFD(const Leiaute& leiaute, QObject* dono, ArquivoTexto& arquivo, QVariantMap valores);
    ~ExecucaoEFD();
    ExecucaoEFD(const ExecucaoEFD&) = delete;
    ExecucaoEFD& operator=(const ExecucaoEFD&) = delete;

    void executa();

    // Every record with many parents read per parent row instead of merged (the file is the same).
    bool porPai = false;

    const Leiaute& leiaute() const { return m_leiaute; }
    QObject* dono() const { return m_dono; }
    ArquivoTexto& arquivo() const { return m_arquivo; }

    QVariant valor(const QString& nome) const;
    void defineValor(const QString& nome, const QVariant& valor);
    // Binds the run's values to every parameter of the query that has a value of its name.
    void ligaValores(db::Query& q) const;
    // Runs a statement (a pre-scan's INSERT ... SELECT into a key list) as the auxiliary query `nome`, with
    // the run's values bound.
    void executaSql(const QString& nome, const QString& sql);

    // The record's query (Q_Registro<code>), with the catalogue's SQL set on first use.
    db::Query& query(const QString& codigo);
    // An auxiliary query of the owner by name, with this SQL set on first use.
    db::Query& auxiliar(const QString& nome, const QString& sql);

    // Whether the top-level record `codigo` has lines (a flag of 1010, a condition of other records). Its
    // query runs once: the rows stay open for the next asking and for the record's own step, which writes
    // them without running the query again.
    bool temLinhas(const QString& codigo);

    // Lines written of a record in this run (v_Registro<code>).
    int contador(const QString& codigo) const { return m_contadores.value(codigo); }
    int linhasBloco() const { return m_linhasBloco; }
    int linhasArquivo() const { return m_linhasArquivo; }

    // A line the run builds: "|", each field followed by "|", CR LF; counted like a query's line.
    void escreveLinha(const QString& codigo, const QStringList& campos);
    // Writes one line of record `codigo` per row of the auxiliary query `nome` (its first `campos` columns),
    // counted as that record's lines: lines a layout adds to a record that have no children. Run before the
    // record's own step, so that its registration under key 2 counts them.
    void escreveLinhasAuxiliares(const QString& codigo, const QString& nome, const QString& sql, int campos);
    // Runs a record's loop as a step does (with its children and its registration under key 2).
    void escreveRegistro(const QString& codigo);
    // Registers the record's count under key 2 (CARACTER the code, NUMERO the count).
    void registraContagem(const QString& codigo);

private:
    void executaPasso(const Passo& p);
    void executaBloco(const Bloco& b);
    void escreveBloco9(const Bloco& b);
    void escreveFechamento(const Bloco& b);
    // Writes the record's lines; `pai` is the parent query standing on the parent row for a child.
    void escreveLinhas(const Registro& r, db::Query* pai);
    // Binds the run's values into the record's query, then, for a child read per parent row, the parent row's
    // linked columns, then the record's own parameters.
    void ligaParametros(const Registro& r, db::Query& q, db::Query* pai);
    void confereNumeros(const Registro& r, const db::Query& q) const;
    void escreveLinhaDaQuery(const Registro& r, db::Query& q);
    void escreveFilhos(const Registro& r);
    void registraComFilhos(const Registro& r);
    void fechaFilhosMesclados(const Registro& r);
    void conta(const QString& codigo, bool noBloco);
    bool mescla(const Registro& r) const;
    void confereCampos(const Registro& r, db::Query& q);

    const Leiaute& m_leiaute;
    QObject* m_dono;
    ArquivoTexto& m_arquivo;
    QVariantMap m_valores; // keys in lower case
    QHash<QString, int> m_contadores;
    QHash<QString, bool> m_escreveuAlgo;
    int m_linhasBloco = 0;
    int m_linhasArquivo = 0;
    QHash<QString, db::Query*> m_queries;
    std::map<QString, std::unique_ptr<FilhosMesclados>> m_mesclados;
    QHash<QString, bool> m_camposConferidos;
    // Top-level records whose rows temLinhas left open for their step.
    QSet<QString> m_lidasAntes;
};

// One row of KORVA.CLAUSULA_IN with CHAVE, CARACTER and NUMERO together (CARACTER bound as text, NUMERO
// as a float); no commit of its own.
void IncluirClausulaIN(int chave, const QString& caracter, double numero);

// Binds the layout's constants (Leiaute::constantes) to the query's parameters of their names, as a run does:
// for the queries a screen opens outside the run (the inconsistency report).
void ligaConstantes(db::Query& q, const Leiaute& leiaute);

// X001 query of a block whose indicator follows tem_movimento (1: the block has data, indicator '0').
QString sqlAberturaComMovimento(const QString& letra);
// X001 query with a fixed indicator.
QString sqlAberturaFixa(const QString& letra, const QString& indicador);

// Block 9 (9001, 9900, 9990, 9999) at the end of the layout.
void adicionaBloco9(Leiaute& l);

} // namespace efd
