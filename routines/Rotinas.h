#pragma once

#include <QDateTime>
#include <QImage>
#include <QString>
#include <QStringList>
#include <QVariant>

namespace db {
class Dataset;
class Query;
} // namespace db

// Shared database routines of the module. Each makes its own query on "Data_Base", reads what it needs and
// frees it; nothing is cached. None commits but GravaLogAuditoria; database errors pass on unchanged unless
// said otherwise.
//
// Table, column, key-expression, condition and sequence names are SQL written into the calling code, never
// text a user typed; every value is bound as a parameter.

// The audit switch: turned on by every list screen and by the EFD inventory step, never off.
extern bool LogAuditoriaAtivo;

// One row in KORVA.LOG_KORVA (user, server time, Form, Acao, Log) when CONFIG_KORVA's ativa_log_auditoria
// is 0, the database user is not KORVA and LogAuditoriaAtivo is on. The row is committed together with
// whatever the session has pending, as the ERP's audit block does. A failure of the insert or the
// commit is ignored and leaves an open transaction usable; failures of the two gate reads pass on.
void GravaLogAuditoria(const QString& Log, const QString& Acao, const QString& Form);

// The database server's date and time.
QDateTime BuscaDataServidor();
// The database user of the session (the login user, not a role set later).
QString BuscaUsuario();
// The session's current company as an integer (0 when none is set).
QVariant BuscaEmpresaAtual();
// RAZAO_SOCIAL of the company in upper case; "<Todas>" for 0 or less (without a query); empty when there
// is no such company.
QString BuscaNomeEmpresa(double CodigoEmpresa);
// The logo of the session's company; a null image when there is none or anything fails.
QImage BuscaLogotipoEmpresa();
// One column of KORVA.CONFIG_KORVA; Null when the table has no row.
QVariant BuscaConfiguracao(const QString& Coluna);
// SELECT Campo FROM Tabela WHERE CampoChave = Chave [AND (Condicao)]: the first column of the first row,
// Null when there is none.
QVariant BuscaValorCampo(const QString& Tabela, const QString& Campo, const QString& CampoChave,
                         const QString& Condicao, const QVariant& Chave);
// The next value of a sequence ("KORVA_FIS.SQ_APURACAO_ICMS"); any failure raises
// "Sequence <name> não existe!".
double BuscaSequencial(const QString& Sequencia);

// Whether the current row of Query was changed: a blob marked modified (in any state), a field whose text
// differs from its old value while editing, a non-Null field while inserting.
bool RegistroModificado(const db::Dataset* Query);

// Key lists in KORVA.CLAUSULA_IN (private to the database session).
void LimpaClausulaIN(int Chave);
// A 16/32-bit signed integer, byte, float or double goes to NUMERO, a date or date-time to DATA, a text to
// CARACTER; any other type (Null, Boolean, 8-bit signed, unsigned 16/32-bit, 64-bit integers, bytes, time
// of day, ...) raises "Tipo de dado inválido!" before any statement runs. Values are bound typed.
void InsereClausulaIN(int Chave, const QVariant& Valor);

// Texto with every occurrence of Antigo replaced by Novo, left to right, never rescanning replaced text.
QString SubstituiTexto(const QString& Texto, const QString& Antigo, const QString& Novo);
// The lines of Texto (CR, LF or CR LF) trimmed and joined by one blank.
QString JuntaLinhas(const QString& Texto);

// 1 when the state registration is invalid for the state (UF), else what the check library answers
// (0 valid). "ISENTO" (exactly) is valid without the library. The library libDllInscE32.so is loaded by
// its bare name on every call and released after it; when it or its function is missing the check raises
// instead of passing the registration.
int ValidaInscricaoEstadual(const QString& Inscricao, const QString& UF);

// Switches the optional blocks named in Blocos on (Habilitar) or off in Query's SQL. A block N is live
// between "/*N(I)*/" and "/*N(F)*/"; off it is one comment from "/*N(R)" to "N(R)*/" with every ":" inside
// doubled, so none of its parameters counts. Every occurrence of a block is switched; a block already in
// the wanted state, or a name that does not occur, leaves the text as it is. The SQL is written back (the
// query closes; parameter values of surviving names are kept).
void HabilitaBlocosSQL(db::Query& Query, const QStringList& Blocos, bool Habilitar);

// SeVerdadeiro when Condicao converts to true, else SeFalso. A Boolean, a number (non-zero is true), a
// date, or a text "True"/"False" (any case) or holding a number converts; anything else (Null included)
// throws std::invalid_argument.
QVariant EscolheValor(const QVariant& Condicao, const QVariant& SeVerdadeiro, const QVariant& SeFalso);
