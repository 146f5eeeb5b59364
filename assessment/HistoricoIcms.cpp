/*
 * Offers and checks ICMS histories against one table: a search dialog returns a chosen id, a
 * reader turns a typed id into a small record, and a warning reports a code that was not found.
 * The reader does not warn by itself; its caller looks at existe and decides.
 */
#include "assessment/HistoricoIcms.h"

#include "framework/C_PesquisaGlobal5.h"
#include "platform/db/Query.h"
#include "platform/ui/MessageBox.h"

namespace historico_icms {

namespace {

// Any TIPO other than 'E' or 'D', Null included, is listed as Crédito, and a Null ESTORNO counts
// as no reversal.
constexpr auto Q_Historicos = R"SQL(SELECT ID_HISTORICO_ICMS AS "Código Histórico", DESCRICAO AS "Descrição",
       CODIGO_SUBITEM AS "Código SubItem",
       CASE TIPO WHEN 'E' THEN 'Dedução' WHEN 'D' THEN 'Débito' ELSE 'Crédito' END AS "Tipo",
       CASE WHEN COALESCE(ESTORNO, 0) = 1 THEN 'Sim' ELSE 'Não' END AS "Estorno",
       DESCRICAO_FUNDAMENTACAO_LEGAL AS "Fundamentação Legal"
  FROM KORVA_FIS.HISTORICO_ICMS
 WHERE (:so_debito = 0 OR (COALESCE(ESTORNO, 0) = 0 AND TIPO = 'D'))
 ORDER BY DESCRICAO)SQL";

constexpr auto Q_Historico = R"SQL(SELECT DESCRICAO, TIPO, COALESCE(ESTORNO, 0) AS ESTORNO
  FROM KORVA_FIS.HISTORICO_ICMS
 WHERE ID_HISTORICO_ICMS = CAST(:id_historico_icms AS numeric))SQL";

} // namespace

QVariant pesquisa(bool soDebitoSemEstorno, int DefaultField) {
    // The lookup runs the statement as text: the filter is a constant chosen here, never a typed value.
    QString sql = QString::fromUtf8(Q_Historicos);
    // With 0 the first half of the WHERE holds for every row; with 1 only TIPO 'D' rows without
    // reversal remain.
    sql.replace(QStringLiteral(":so_debito"), soDebitoSemEstorno ? QStringLiteral("1") : QStringLiteral("0"));
    return F_PesquisaGlobal5->Open(sql, 1, DefaultField, 3, pgWordSearch, QString());
}

Historico busca(const QVariant& id) {
    Historico h;
    const QString texto = id.toString().trimmed();
    bool numero = false;
    texto.toDouble(&numero);
    // A text that is no number names no history.
    if (!numero)
        return h;
    db::Query q(nullptr, QStringLiteral("Data_Base"));
    q.sql().setText(QString::fromUtf8(Q_Historico));
    // The number check above only filters; the text itself is bound and cast to numeric by the
    // server, so a long id loses no digits in a double.
    q.paramByName(QStringLiteral("id_historico_icms")).setAsString(texto);
    q.open();
    if (q.isEmpty())
        return h;
    h.existe = true;
    h.descricao = q.fieldByName(QStringLiteral("DESCRICAO")).asString();
    h.tipo = q.fieldByName(QStringLiteral("TIPO")).asString();
    h.estorno = q.fieldByName(QStringLiteral("ESTORNO")).asInteger();
    return h;
}

void avisaInexistente(const QString& codigo) {
    ui::messageBox(ui::MessageKind::Warning, QStringLiteral("Código Histórico ") + codigo +
                                                 QStringLiteral(" inválido ou não cadastrado."));
}

} // namespace historico_icms
