#pragma once

#include <QString>

class QObject;
class TF_ExportacaoEFD;

namespace db {
class Dataset;
}
namespace report {
class Report;
}

// The generator's inconsistency report: the data problems a run meets (refused state registrations, items
// without NCM, fiscal-printer sales whose series no equipment knows, entries with a rate differential and no
// adjustment code) and those the report looks for itself (card sales through an intermediary that is no
// entity, bank agencies without a valid CNPJ).
//
// The run's pre-checks fill key 12 (exit documents) and key 16 (entry documents) of KORVA.CLAUSULA_IN, one
// row per qualifying item; the registration checks of block 0 fill key 7 and its item loop keys 8 and 9.
// After the file, Q_Inscricao reads them with the period's own searches: one row per group title and line,
// identical lines counted into `contador`, so a document or entity named twice is listed once.
namespace efd {

class Leiaute;

// Fills the layout's PRE_RELATORIO step with the three pre-checks (each one INSERT ... SELECT).
void adicionaPreChecagens017(Leiaute& l);

// The statement of the EFD file's Q_Inscricao (parameters codigo_empresa, data_inicial, data_final).
QString sqlInscricao();

// A generator's statement of Q_Inscricao: the searches of keys 7, 8 and 12, which every run fills alike, with
// the generator's own searches after them (each opening with UNION ALL) and its lines in the given order
// (ORDER BY keys over the columns of `r`).
QString sqlInscricao(const char* buscasProprias, const char* ordem);

// RB_Inscricao over `dados` (Q_Inscricao), A4: one group per title, the title right-aligned with the four
// column captions and a rule, the lines, and a footer "Numero de inconsistências encontradas: " with the
// group's sum of `contador` between rules. No page header or footer.
report::Report* criaRelatorioInscricao(QObject* dono, db::Dataset* dados);

// After the file: opens Q_Inscricao for the screen's company and period; when it has rows, asks whether to
// see them and on Yes shows RB_Inscricao in the preview window, released afterwards also on failure.
void ofereceRelatorioInscricao(TF_ExportacaoEFD& tela);
// The same with the screen's own question.
void ofereceRelatorioInscricao(TF_ExportacaoEFD& tela, const QString& pergunta);

} // namespace efd
