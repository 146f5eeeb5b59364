/*
 * Writes a pipe-delimited text file by walking a layout catalogue: preparation steps first, then
 * blocks, each a list of steps that name a record or run an action. A record's query is bound from
 * the shared values map, its rows are written one at a time, and after each row its child records
 * follow, recursively. Every line raises the counters per code, per block and per file; the
 * finished counts go into KORVA.CLAUSULA_IN under key 2. Block 9 reads them back to write its
 * totals, so it has to come after the blocks it counts.
 */
#include "efd/ExecucaoEFD.h"

#include "platform/db/Query.h"
#include "routines/ArquivoTexto.h"
#include "routines/FilhosMesclados.h"
#include "routines/GravarRegistro.h"
#include "routines/Rotinas.h"

#include <cmath>
#include <stdexcept>

namespace efd {

namespace {

constexpr auto Q_IncluirClausulaIN = R"SQL(
INSERT INTO KORVA.CLAUSULA_IN (CHAVE, CARACTER, NUMERO) VALUES (:chave, :caracter, :numero)
)SQL";

// Block 9: the record counts registered under key 2, in the byte order of the codes (the database's C
// collation), counts of 0 left out.
constexpr auto Q_Registro9900 = R"SQL(
SELECT '9900' AS REG, CARACTER AS REG_BLC, CAST(NUMERO AS integer) AS QTD_REG_BLC
  FROM KORVA.CLAUSULA_IN
 WHERE CHAVE = 2
   AND NUMERO > 0
 ORDER BY CARACTER
)SQL";

const QString separador = QStringLiteral("|");

// A mistake in the catalogue raises logic_error, while bad data in a row raises runtime_error in
// confereNumeros. Being noreturn, it lets callers use a looked-up record right after their null
// check.
[[noreturn]] void falhaCatalogo(const QString& texto) {
    throw std::logic_error(texto.toStdString());
}

} // namespace

// Each call inserts a new row and updates none. The number is bound as floating point; the 9900
// query casts it back to integer.
void IncluirClausulaIN(int chave, const QString& caracter, double numero) {
    db::Query q;
    q.sql().setText(QString::fromUtf8(Q_IncluirClausulaIN));
    q.paramByName(QStringLiteral("chave")).setAsInteger(chave);
    q.paramByName(QStringLiteral("caracter")).setAsString(caracter);
    q.paramByName(QStringLiteral("numero")).setAsFloat(numero);
    q.execSql();
}

// Names are matched without regard to case, and one constant fills every parameter that bears its
// name. Parameters with no matching constant are left as they were.
void ligaConstantes(db::Query& q, const Leiaute& leiaute) {
    db::Params& params = q.params();
    for (int i = 0; i < params.count(); ++i)
        for (auto it = leiaute.constantes.cbegin(); it != leiaute.constantes.cend(); ++it)
            if (params[i].name().compare(it.key(), Qt::CaseInsensitive) == 0)
                params[i].setValue(it.value());
}

// For letter 9 this selects REG '9001'. IND_MOV is '0' when the block has movement and '1'
// otherwise; a null tem_movimento also gives '1', because the comparison is then not true.
QString sqlAberturaComMovimento(const QString& letra) {
    return QStringLiteral("SELECT '%1' AS REG, CASE WHEN :tem_movimento = 1 THEN '0' ELSE '1' END AS IND_MOV")
        .arg(letra + QStringLiteral("001"));
}

// Takes no parameter, so the indicator does not depend on tem_movimento.
QString sqlAberturaFixa(const QString& letra, const QString& indicador) {
    return QStringLiteral("SELECT '%1' AS REG, '%2' AS IND_MOV").arg(letra + QStringLiteral("001"), indicador);
}

void adicionaBloco9(Leiaute& l) {
    Bloco& b = l.novoBloco(QStringLiteral("9"), sqlAberturaComMovimento(QStringLiteral("9")));
    b.temMovimento = [](ExecucaoEFD&) { return 1; };
    l.adiciona(Registro{.codigo = QStringLiteral("9900"),
                        .campos = 3,
                        .pai = QStringLiteral("9001"),
                        .sql = QString::fromUtf8(Q_Registro9900)});
    // Has neither a query nor a writer, so escreveLinhas would refuse it; escreveBloco9 builds the
    // 9999 line from the file counter instead.
    l.adiciona(Registro{.codigo = QStringLiteral("9999"), .campos = 2});
    b.passos << registro(QStringLiteral("9999"));
}

// Keys are stored in lower case, as every lookup here expects. The layout's constants go in last,
// so they win over a caller's value of the same name.
ExecucaoEFD::ExecucaoEFD(const Leiaute& leiaute, QObject* dono, ArquivoTexto& arquivo, QVariantMap valores)
    : m_leiaute(leiaute), m_dono(dono), m_arquivo(arquivo) {
    for (auto it = valores.cbegin(); it != valores.cend(); ++it)
        m_valores.insert(it.key().toLower(), it.value());
    for (auto it = leiaute.constantes.cbegin(); it != leiaute.constantes.cend(); ++it)
        m_valores.insert(it.key().toLower(), it.value());
}

ExecucaoEFD::~ExecucaoEFD() {
    // The merged readers were built on queries held in m_queries, so they go before those queries
    // are closed.
    m_mesclados.clear();
    for (db::Query* q : std::as_const(m_queries))
        if (q)
            q->close();
}

QVariant ExecucaoEFD::valor(const QString& nome) const {
    return m_valores.value(nome.toLower());
}

void ExecucaoEFD::defineValor(const QString& nome, const QVariant& valor) {
    m_valores.insert(nome.toLower(), valor);
}

// A parameter whose name is not in the map is skipped and keeps its earlier value, which lets
// ligaParametros fill it afterwards.
void ExecucaoEFD::ligaValores(db::Query& q) const {
    db::Params& params = q.params();
    for (int i = 0; i < params.count(); ++i) {
        const auto it = m_valores.constFind(params[i].name().toLower());
        if (it != m_valores.cend())
            params[i].setValue(it.value());
    }
}

void ExecucaoEFD::executaSql(const QString& nome, const QString& sql) {
    db::Query& q = auxiliar(nome, sql);
    ligaValores(q);
    q.execSql();
}

// The text is set only when the name is first seen; later calls return the same object and ignore
// sql. One name must therefore stand for one SQL text during the whole run.
db::Query& ExecucaoEFD::auxiliar(const QString& nome, const QString& sql) {
    db::Query*& q = m_queries[nome];
    if (!q) {
        q = new db::Query(m_dono);
        q->setObjectName(nome);
        q->sql().setText(sql);
    }
    return *q;
}

// The parent condition is switched off only when the query is created, while mescla is asked again
// at each write. porPai must therefore be settled before the first use of a record, or text and
// reading mode would disagree.
db::Query& ExecucaoEFD::query(const QString& codigo) {
    const QString nome = QStringLiteral("Q_Registro") + codigo;
    if (db::Query* q = m_queries.value(nome))
        return *q;
    const Registro* r = m_leiaute.registro(codigo);
    if (!r)
        falhaCatalogo(QStringLiteral("EFD: no record %1 in the catalogue").arg(codigo));
    db::Query& q = auxiliar(nome, r->sql);
    // A merged child reads the children of every parent: the condition on one parent goes.
    if (mescla(*r))
        HabilitaBlocosSQL(q, {QStringLiteral("PAI")}, false);
    return q;
}

bool ExecucaoEFD::mescla(const Registro& r) const {
    return r.busca == Busca::Mesclada && !porPai;
}

// noBloco is false for closing lines, whose printed totals have already allowed for the line
// itself.
void ExecucaoEFD::conta(const QString& codigo, bool noBloco) {
    ++m_contadores[codigo];
    ++m_linhasArquivo;
    if (noBloco)
        ++m_linhasBloco;
}

// campos must begin with the record code, since codigo is used only for counting: the list 9900,
// 9990, 1 comes out as |9900|9990|1|.
void ExecucaoEFD::escreveLinha(const QString& codigo, const QStringList& campos) {
    // Each value cleaned as GravarRegistro cleans a query's: one writer for every line of every layout.
    QString linha = separador;
    for (const QString& campo : campos)
        linha += CampoRegistro(campo, separador, true) + separador;
    m_arquivo.writeLine(linha);
    conta(codigo, true);
}

void ExecucaoEFD::escreveLinhasAuxiliares(const QString& codigo, const QString& nome, const QString& sql, int campos) {
    db::Query& q = auxiliar(nome, sql);
    q.close();
    ligaValores(q);
    q.setUnidirectional(true);
    q.open();
    // The column check sits inside the loop, so an empty result passes unchecked and writes
    // nothing.
    for (; !q.eof(); q.next()) {
        if (q.fieldCount() < campos)
            falhaCatalogo(QStringLiteral("EFD: %1 gives %2 columns, the record writes %3").arg(nome).arg(q.fieldCount()).arg(campos));
        GravarRegistro(q, campos, separador, m_arquivo, 1);
        conta(codigo, true);
    }
    q.close();
}

// Adds a row holding the count so far, so it belongs after the last line of that code; registering
// a code twice would add a second row.
void ExecucaoEFD::registraContagem(const QString& codigo) {
    IncluirClausulaIN(2, codigo, contador(codigo));
}

// Zero counts are registered too, unless contaSoComLinhas is set; the 9900 query filters them out.
void ExecucaoEFD::registraComFilhos(const Registro& r) {
    if (!(r.contaSoComLinhas && contador(r.codigo) == 0))
        registraContagem(r.codigo);
    for (const Registro* f : m_leiaute.filhos(r.codigo))
        registraComFilhos(*f);
}

// Goes through the whole subtree, merged or not, sparing only unmerged children with mantemAberta.
// A merged child binds its parameters only while its query is not open, so ending the read here
// lets the next writing of the record use current values.
void ExecucaoEFD::fechaFilhosMesclados(const Registro& r) {
    for (const Registro* f : m_leiaute.filhos(r.codigo)) {
        const auto it = m_mesclados.find(f->codigo);
        if (it != m_mesclados.end())
            it->second->fecha();
        else if (db::Query* q = m_queries.value(QStringLiteral("Q_Registro") + f->codigo); q && !f->mantemAberta)
            q->close();
        fechaFilhosMesclados(*f);
    }
}

// Needs a current row, because the #FIM# marker is looked for among the values. It runs once per
// record code, on the first row written.
void ExecucaoEFD::confereCampos(const Registro& r, db::Query& q) {
    if (m_camposConferidos.value(r.codigo))
        return;
    if (r.campos > 0) {
        if (q.fieldCount() < r.campos)
            falhaCatalogo(QStringLiteral("EFD: Q_Registro%1 gives %2 columns, the record writes %3")
                              .arg(r.codigo)
                              .arg(q.fieldCount())
                              .arg(r.campos));
    } else {
        // fim is the zero-based position of the marker, hence the number of columns before it:
        // REG, A, B, #FIM# gives 3. Without a marker it stays -1.
        int fim = -1;
        for (int i = 0; i < q.fieldCount() && fim < 0; ++i)
            if (q.field(i).asString() == QLatin1String("#FIM#"))
                fim = i;
        if (fim != r.camposFim)
            falhaCatalogo(QStringLiteral("EFD: Q_Registro%1 gives %2 columns before #FIM#, the record has %3")
                              .arg(r.codigo)
                              .arg(fim)
                              .arg(r.camposFim));
    }
    m_camposConferidos.insert(r.codigo, true);
}

void ExecucaoEFD::confereNumeros(const Registro& r, const db::Query& q) const {
    // A NaN or infinite amount would be written as a word, or make a sum vanish: the run stops and names it.
    const int campos = r.campos > 0 ? r.campos : r.camposFim;
    for (int i = 0; i < campos && i < q.fieldCount(); ++i) {
        const db::Field& f = q.field(i);
        if (f.isNumeric() && !f.isNull() && !std::isfinite(f.asFloat()))
            throw std::runtime_error(QStringLiteral("Registro %1: o campo %2 não é um número (%3).")
                                         .arg(r.codigo, f.fieldName(), f.asString())
                                         .toStdString());
    }
}

void ExecucaoEFD::escreveLinhaDaQuery(const Registro& r, db::Query& q) {
    confereCampos(r, q);
    confereNumeros(r, q);
    GravarRegistro(q, r.campos, separador, m_arquivo, 1);
    conta(r.codigo, true);
    // The hook runs after the line is counted and before the children are written, so values it
    // defines are there when a child's query is bound.
    if (r.aposLinha)
        r.aposLinha(*this, q);
    escreveFilhos(r);
}

void ExecucaoEFD::escreveFilhos(const Registro& r) {
    const QList<const Registro*> filhos = m_leiaute.filhos(r.codigo);
    if (filhos.isEmpty())
        return;
    // This is the same query object the caller is looping over, still on the row just written; the
    // children take their link values from it, so it must not move until they are done.
    db::Query& pai = query(r.codigo);
    for (const Registro* f : filhos)
        escreveLinhas(*f, &pai);
}

// Tries in order the condition, the record's own writer, then its query. A false condition writes
// no line and skips the children as well.
void ExecucaoEFD::escreveLinhas(const Registro& r, db::Query* pai) {
    if (r.condicao && !r.condicao(*this))
        return;
    // A custom writer receives no parent row and has to count its own lines, as escreveLinha does.
    if (r.escreve) {
        r.escreve(*this);
        return;
    }
    if (r.sql.isEmpty())
        falhaCatalogo(QStringLiteral("EFD: record %1 has neither a query nor a writer").arg(r.codigo));
    db::Query& q = query(r.codigo);
    // 0 means no limit.
    const int maximo = r.busca == Busca::Unica ? 1 : r.maximoPorPai;

    if (pai && mescla(r)) {
        auto& leitor = m_mesclados[r.codigo];
        if (!leitor) {
            QStringList colunas;
            for (const Vinculo& v : r.vinculo)
                colunas << v.colunaFilho;
            leitor = std::make_unique<FilhosMesclados>(q, colunas);
        }
        // Bound and opened for all parents together, so no parent row is passed.
        if (!q.isOpen())
            ligaParametros(r, q, nullptr);
        // Built from vinculo in the same order as the column names given to the reader, so each
        // value lines up with its column.
        QVariantList chave;
        for (const Vinculo& v : r.vinculo)
            chave << pai->fieldByName(v.colunaPai).value();
        int escritas = 0;
        for (leitor->posiciona(chave); leitor->temLinha() && (maximo == 0 || escritas < maximo);
             leitor->proxima(), ++escritas)
            escreveLinhaDaQuery(r, q);
        return;
    }

    // Rows already loaded by temLinhas are reused from the first one. remove drops the mark, so a
    // second writing of the record runs the query again.
    if (!pai && m_lidasAntes.remove(r.codigo) && q.isOpen()) {
        q.first();
    } else {
        q.close();
        ligaParametros(r, q, pai);
        // Rows stream through a cursor, except where a query runs once per parent row (a prepared
        // statement); the children of a one-row parent stream too.
        const Registro* registroPai = pai ? m_leiaute.registro(r.pai) : nullptr;
        const bool paiUnico = registroPai && registroPai->busca == Busca::Unica;
        q.setUnidirectional((!pai || paiUnico) && r.busca != Busca::Unica && !r.mantemAberta);
        q.open();
    }
    int escritas = 0;
    while (!q.eof() && (maximo == 0 || escritas < maximo)) {
        escreveLinhaDaQuery(r, q);
        // Stops before next, so the query stays on the last row written and no further row is
        // fetched. With maximo 0 this is never true.
        if (++escritas == maximo)
            break;
        q.next();
    }
    if (!r.mantemAberta)
        q.close();
}

// Later bindings override earlier ones: shared values, then the parent's link columns, then the
// record's own parametros.
void ExecucaoEFD::ligaParametros(const Registro& r, db::Query& q, db::Query* pai) {
    ligaValores(q);
    if (pai)
        for (const Vinculo& v : r.vinculo)
            q.paramByName(v.colunaFilho).setValue(pai->fieldByName(v.colunaPai).value());
    if (r.parametros)
        r.parametros(*this, q);
}

// While the loaded rows are still waiting to be written, asking again does not rerun the query, so
// values changed in between are not seen.
bool ExecucaoEFD::temLinhas(const QString& codigo) {
    const Registro* r = m_leiaute.registro(codigo);
    if (!r)
        falhaCatalogo(QStringLiteral("EFD: no record %1 in the catalogue").arg(codigo));
    db::Query& q = query(codigo);
    if (!m_lidasAntes.contains(codigo) || !q.isOpen()) {
        q.close();
        ligaParametros(*r, q, nullptr);
        // Loaded whole (the records asked about are short), so that the step can go back to the first row.
        q.setUnidirectional(false);
        q.open();
        m_lidasAntes.insert(codigo);
    }
    return !q.isEmpty();
}

void ExecucaoEFD::escreveRegistro(const QString& codigo) {
    const Registro* r = m_leiaute.registro(codigo);
    if (!r)
        falhaCatalogo(QStringLiteral("EFD: no record %1 in the catalogue").arg(codigo));
    // Writing comes before registering because the counts of the record and its children are final
    // only once all the lines are out.
    escreveLinhas(*r, nullptr);
    fechaFilhosMesclados(*r);
    registraComFilhos(*r);
}

void ExecucaoEFD::executaPasso(const Passo& p) {
    if (!p.ehRegistro) {
        if (p.acao)
            p.acao(*this);
        return;
    }
    escreveRegistro(p.nome);
}

void ExecucaoEFD::escreveFechamento(const Bloco& b) {
    const QString codigo = b.fechamento();
    const Registro* r = m_leiaute.registro(codigo);
    // With 11 lines counted so far in the block, the closing line says 12.
    const int linhas = m_linhasBloco + 1; // the X990 line counts itself
    if (r && !r->sql.isEmpty()) {
        db::Query& q = query(codigo);
        q.close();
        defineValor(QStringLiteral("QTD_LIN_K"), linhas);
        ligaValores(q);
        q.open();
        confereCampos(*r, q);
        GravarRegistro(q, r->campos, separador, m_arquivo, 1);
        q.close();
    } else {
        m_arquivo.writeLine(QStringLiteral("|%1|%2|").arg(codigo).arg(linhas));
    }
    // The X990 line adds to the file's count only.
    conta(codigo, false);
    registraContagem(codigo);
}

void ExecucaoEFD::executaBloco(const Bloco& b) {
    for (const Passo& p : b.passos) {
        if (p.ehRegistro && p.nome == b.abertura()) {
            // Has to be set before the opening record is written, since its query may bind
            // tem_movimento.
            if (b.temMovimento)
                defineValor(QStringLiteral("tem_movimento"), b.temMovimento(*this));
            // Block 0 counts from the run's start: its 0990 counts 0000.
            if (b.letra != QLatin1String("0"))
                m_linhasBloco = 0;
            escreveRegistro(p.nome);
        } else if (p.ehRegistro && p.nome == b.fechamento()) {
            escreveFechamento(b);
        } else {
            executaPasso(p);
        }
    }
}

// Does not walk the block's passos; the sequence is fixed here.
void ExecucaoEFD::escreveBloco9(const Bloco& b) {
    m_linhasBloco = 0;
    defineValor(QStringLiteral("tem_movimento"), b.temMovimento ? b.temMovimento(*this) : 1);
    // 9001 alone first: its count must be registered before the 9900 query reads the counts.
    const Registro* r9001 = m_leiaute.registro(b.abertura());
    const Registro* r9900 = m_leiaute.registro(QStringLiteral("9900"));
    if (!r9001 || !r9900)
        falhaCatalogo(QStringLiteral("EFD: block 9 needs 9001 and 9900 in the catalogue"));
    // 9900 is a child of 9001, so escreveRegistro would run the 9900 query before 9001 was
    // registered.
    db::Query& q9001 = query(b.abertura());
    q9001.close();
    ligaValores(q9001);
    q9001.open();
    confereCampos(*r9001, q9001);
    GravarRegistro(q9001, r9001->campos, separador, m_arquivo, 1);
    q9001.close();
    conta(b.abertura(), true);
    registraContagem(b.abertura());
    // One 9900 line per registered count; 9900, 9990 and 9999 are declared by the built lines below.
    escreveLinhas(*r9900, nullptr);
    const int linhas9900 = contador(QStringLiteral("9900"));
    // With 10 registered codes the query wrote 10 lines, and this one declares 13: those plus the
    // three built here.
    escreveLinha(QStringLiteral("9900"), {QStringLiteral("9900"), QStringLiteral("9900"),
                                          QString::number(linhas9900 + 3)});
    escreveLinha(QStringLiteral("9900"), {QStringLiteral("9900"), QStringLiteral("9990"), QStringLiteral("1")});
    escreveLinha(QStringLiteral("9900"), {QStringLiteral("9900"), QStringLiteral("9999"), QStringLiteral("1")});
    // Adds 9990 and 9999 themselves: 1 line of 9001 and 13 of 9900 make 14, so 16 is written.
    m_arquivo.writeLine(QStringLiteral("|9990|%1|").arg(m_linhasBloco + 2));
    conta(QStringLiteral("9990"), false);
    // 9990 is already in the file count by now, so only the 9999 line is added.
    m_arquivo.writeLine(QStringLiteral("|9999|%1|").arg(m_linhasArquivo + 1));
    conta(QStringLiteral("9999"), false);
}

// The counters are not reset here, so one object serves one run. A block whose condition is false
// writes nothing and registers no counts.
void ExecucaoEFD::executa() {
    for (const int chave : m_leiaute.chavesLimpas)
        LimpaClausulaIN(chave);
    for (const Passo& p : m_leiaute.preparacao)
        executaPasso(p);
    for (const Bloco& b : m_leiaute.blocos) {
        if (b.condicao && !b.condicao(*this))
            continue;
        if (b.letra == QLatin1String("9"))
            escreveBloco9(b);
        else
            executaBloco(b);
    }
    for (db::Query* q : std::as_const(m_queries))
        if (q)
            q->close();
}

} // namespace efd
