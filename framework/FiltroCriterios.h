#pragma once

#include "platform/db/Dataset.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <vector>

namespace db {
class Query;
}

// The filter's criteria rows turned into the lines of a WHERE clause. Only names and operators from the
// offered lists reach the statement's text (a column name between double quotes as the server reported
// it); every typed value is a bound parameter.

// Connectors and operators as the dialog offers them (the operators sorted).
QStringList ConectoresFiltro();
QStringList OperadoresFiltro();

// One criteria row as the user left it.
struct CriterioFiltro {
    QString conector;
    QString campo;
    QString operador;
    QString valor1;
    QString valor2;
};

// A column of the filtered statement: its name as the server reported it and its kind.
struct ColunaFiltro {
    QString nome;
    db::FieldCategory categoria = db::FieldCategory::String;
};
QList<ColunaFiltro> ColunasFiltro(const db::Dataset& dados);

// How a value is bound for a column: text for a text column, a date for a date or date-time column, a
// number for any other.
enum class TipoValorFiltro { Texto, Data, Numero };
TipoValorFiltro TipoValor(db::FieldCategory categoria);

struct ParametroFiltro {
    QString nome;
    TipoValorFiltro tipo = TipoValorFiltro::Texto;
    QVariant valor; // QString, QDate or double
    int linha = 0;  // the criteria row it belongs to, from 1
};

enum class ErroFiltro {
    Nenhum,
    // A value of a date column that is no dd/mm/yyyy date.
    DataInvalida,
    // A value the column's type cannot take, or a field, operator or connector that is not on offer.
    Criterio
};

struct ClausulaFiltro {
    ErroFiltro erro = ErroFiltro::Nenhum;
    // One line per criteria row: connector, two blanks, quoted column, operator and parameters.
    QStringList condicoes;
    // The same conditions without their connectors.
    QStringList termos;
    std::vector<ParametroFiltro> parametros;
};

// Builds the conditions of the criteria, in order. Stops at the first row that fails: the conditions are
// then those of the rows before it, and `erro` says why it failed.
ClausulaFiltro MontaClausulaFiltro(const QList<CriterioFiltro>& criterios,
                                   const QList<ColunaFiltro>& colunas);

// Binds the filter's values into a query whose statement holds the conditions.
void AplicaParametrosFiltro(db::Query& query, const std::vector<ParametroFiltro>& parametros);

// The texts of the two refusals.
inline const QString MensagemDataInvalida = QStringLiteral("Data Inválida!\n\rFormato válido : DD/MM/AAAA");
inline const QString MensagemErroCriterio = QStringLiteral("Erro no Critério de Seleção!");
