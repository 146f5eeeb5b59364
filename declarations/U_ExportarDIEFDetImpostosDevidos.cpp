/*
 * Edits one Anexo III row in place: the fields are bound to the data source of F_ExportacaoDIEF,
 * so what is typed lands in that screen's dataset. Leaving the revenue code triggers a lookup that
 * fills or clears the row's revenue fields, and the search button feeds the same lookup; leaving
 * either amount recomputes the total. FormShow records the starting code, which later exits
 * compare against to skip needless lookups. Saving calls ExecutaOnExit, then refuses an empty
 * code, and hands over to the base class last.
 */
#include "declarations/U_ExportarDIEFDetImpostosDevidos.h"

#include "declarations/U_ExportacaoDIEF.h"
#include "declarations/U_ExportacaoDIEFSql.h"
#include "framework/C_PesquisaGlobal5.h"
#include "framework/CriaControles.h"
#include "platform/db/Query.h"
#include "platform/ui/Abort.h"
#include "platform/ui/Buttons.h"
#include "platform/ui/DataSource.h"
#include "platform/ui/Edits.h"
#include "platform/ui/Guard.h"
#include "platform/ui/MessageBox.h"

#include <QFormLayout>
#include <QHBoxLayout>

ui::ScreenRef<TF_ExportarDIEFDetImpostosDevidos> F_ExportarDIEFDetImpostosDevidos;

namespace {

// A Null amount counts as 0, so a row with only one of the two amounts filled still gets a total.
double valorOuZero(const db::Field& f) {
    return f.isNull() ? 0.0 : f.asFloat();
}

} // namespace

TF_ExportarDIEFDetImpostosDevidos::TF_ExportarDIEFDetImpostosDevidos(QWidget* AOwner) : TF_DetailGrid5(AOwner) {
    setObjectName(QStringLiteral("F_ExportarDIEFDetImpostosDevidos"));
    F_ExportarDIEFDetImpostosDevidos.set(this);
    setWindowTitle(tr("Detalhes Impostos Devidos no Mês Referência"));
    // F_ExportacaoDIEF must already exist when this dialog is constructed, as its data source is
    // read here.
    ui::DataSource* ds = F_ExportacaoDIEF->DS_AnexoIII;

    dbeReceita = tela::ligado<ui::DBEdit>(clientArea(), "dbeReceita", ds, "CODIGO");
    btnBuscaReceita = tela::cria<ui::SpeedButton>(clientArea(), "btnBuscaReceita");
    btnBuscaReceita->setText(QStringLiteral("..."));
    dbtReceita = tela::ligado<ui::DBEdit>(clientArea(), "dbtReceita", ds, "DESCRICAO");
    dbeValor = tela::ligado<ui::DBEdit>(clientArea(), "dbeValor", ds, "VALOR");
    dbeRessarcimento = tela::ligado<ui::DBEdit>(clientArea(), "dbeRessarcimento", ds, "RESSARCIMENTO");
    lblReferencia = tela::ligado<ui::DBEdit>(clientArea(), "lblReferencia", ds, "REFERENCIA");
    lblTotal = tela::ligado<ui::DBEdit>(clientArea(), "lblTotal", ds, "VALOR_TOTAL");
    // The user can't type in these three or tab into them. BuscaReceita writes the description and
    // CalculaValorTotal the total; the reference is only displayed.
    for (ui::DBEdit* somenteLeitura : {dbtReceita, lblReferencia, lblTotal}) {
        somenteLeitura->setReadOnly(true);
        somenteLeitura->setFocusPolicy(Qt::NoFocus);
    }

    auto* campos = new QFormLayout(clientArea());
    auto* receita = new QHBoxLayout;
    receita->addWidget(dbeReceita);
    receita->addWidget(btnBuscaReceita);
    receita->addWidget(dbtReceita, 1);
    campos->addRow(tr("Receita"), receita);
    campos->addRow(tr("Valor"), dbeValor);
    campos->addRow(tr("Ressarcimento"), dbeRessarcimento);
    campos->addRow(tr("Referência"), lblReferencia);
    campos->addRow(tr("Total"), lblTotal);
    resize(560, 260);

    dbeReceita->setOnExit([this](QObject*) { dbeReceitaExit(); });
    dbeValor->setOnExit([this](QObject*) { dbeValorExit(); });
    dbeRessarcimento->setOnExit([this](QObject*) { dbeRessarcimentoExit(); });
    ui::connectGuarded(btnBuscaReceita, &QToolButton::clicked, this, [this] { btnBuscaReceitaClick(); });
    // Drops every earlier connection of the save button's click, so that one click runs only this
    // class's B_GravaClick. An earlier handler left in place would run as well, without the check
    // for an empty code.
    disconnect(B_Grava, &QToolButton::clicked, nullptr, nullptr);
    ui::connectGuarded(B_Grava, &QToolButton::clicked, this, &TF_ExportarDIEFDetImpostosDevidos::B_GravaClick);
}

TF_ExportarDIEFDetImpostosDevidos::~TF_ExportarDIEFDetImpostosDevidos() {
    // Clears the global reference only if it still points here; another instance may have set
    // itself since.
    if (F_ExportarDIEFDetImpostosDevidos.get() == this)
        F_ExportarDIEFDetImpostosDevidos.clear();
}

db::Query& TF_ExportarDIEFDetImpostosDevidos::linha() const {
    return *F_ExportacaoDIEF->Q_AnexoIII;
}

void TF_ExportarDIEFDetImpostosDevidos::FormShow(QObject* Sender) {
    TF_DetailGrid5::FormShow(Sender);
    // Without a revenue id the row's code is not taken as known, so leaving the field looks it up
    // again.
    const db::Field& id = linha().fieldByName(QStringLiteral("ID_DIEF_OUTRAS_OBRIGACOES"));
    codigoDaReceita_ = id.isNull() ? QVariant() : linha().fieldByName(QStringLiteral("CODIGO")).value();
}

// Insert is left as it is, so a new row stays an insertion; only a row being browsed is switched
// to edit.
void TF_ExportarDIEFDetImpostosDevidos::emEdicao() {
    if (linha().state() != db::DatasetState::Edit && linha().state() != db::DatasetState::Insert)
        linha().edit();
}

void TF_ExportarDIEFDetImpostosDevidos::btnBuscaReceitaClick() {
    const QVariant codigo = F_PesquisaGlobal5->Open(QString::fromUtf8(dief_sql::Q_Receitas), 1, 2, 3,
                                                    pgWordSearch, QString());
    // A cancelled search leaves the row as it was.
    if (codigo.isNull() || !codigo.isValid())
        return;
    // A code picked in the search passes the same duplicate check as a typed one.
    BuscaReceita(codigo);
}

void TF_ExportarDIEFDetImpostosDevidos::dbeReceitaExit() {
    // An emptied code clears the three revenue fields without a lookup or message; B_GravaClick is
    // what refuses it later.
    if (dbeReceita->text().trimmed().isEmpty()) {
        emEdicao();
        for (const char* campo : {"ID_DIEF_OUTRAS_OBRIGACOES", "CODIGO", "DESCRICAO"})
            linha().fieldByName(QLatin1String(campo)).clear();
        codigoDaReceita_ = QVariant();
        return;
    }
    const db::Field& codigo = linha().fieldByName(QStringLiteral("CODIGO"));
    // Codes are compared as numbers, Null as 0. With 10 remembered, leaving the field at 10 does
    // nothing, while 12 starts a lookup. A row without a revenue id is looked up even when the
    // codes match.
    const double novo = codigo.isNull() ? 0.0 : codigo.asFloat();
    const double atual = codigoDaReceita_.isNull() ? 0.0 : codigoDaReceita_.toDouble();
    if (novo != atual || linha().fieldByName(QStringLiteral("ID_DIEF_OUTRAS_OBRIGACOES")).isNull())
        BuscaReceita(codigo.value());
}

void TF_ExportarDIEFDetImpostosDevidos::BuscaReceita(const QVariant& codigo) {
    emEdicao();
    db::Query& r = linha();
    db::Query informada;
    informada.sql().setText(QString::fromUtf8(dief_sql::Q_ReceitaInformada));
    informada.paramByName(QStringLiteral("ID_APURACAO_ICMS"))
        .setAsFloat(r.fieldByName(QStringLiteral("ID_APURACAO_ICMS")).asFloat());
    informada.paramByName(QStringLiteral("CODIGO")).setAsString(codigo.toString());
    informada.paramByName(QStringLiteral("ID_DIEF_ANEXO_III"))
        .setAsFloat(r.fieldByName(QStringLiteral("ID_DIEF_ANEXO_III")).asFloat());
    informada.open();
    // The check comes before the row takes the new revenue, so on refusal only the code needs
    // restoring.
    if (informada.fieldByName(QStringLiteral("QUANTIDADE")).asInteger() > 0) {
        // The code goes back to the revenue the row names.
        r.fieldByName(QStringLiteral("CODIGO")).setValue(codigoDaReceita_);
        ui::messageBox(ui::MessageKind::Information, QStringLiteral("Código da Receita, já informado no Anexo III !"));
        if (dbeReceita->isVisible())
            dbeReceita->setFocus(Qt::OtherFocusReason);
        // The exception also leaves the calling handler, so nothing after the lookup runs.
        throw ui::Abort();
    }
    db::Query receita;
    receita.sql().setText(QString::fromUtf8(dief_sql::Q_Receita));
    receita.paramByName(QStringLiteral("CODIGO")).setAsString(codigo.toString());
    receita.open();
    const bool achou = !receita.isEmpty();
    for (const char* campo : {"ID_DIEF_OUTRAS_OBRIGACOES", "CODIGO", "DESCRICAO"}) {
        db::Field& f = r.fieldByName(QLatin1String(campo));
        if (achou)
            f.setValue(receita.fieldByName(QLatin1String(campo)).value());
        else
            f.clear();
    }
    // Remembers the code as the revenue table holds it, so the next exit compares against what the
    // row now names.
    codigoDaReceita_ = achou ? receita.fieldByName(QStringLiteral("CODIGO")).value() : QVariant();
}

void TF_ExportarDIEFDetImpostosDevidos::dbeValorExit() {
    CalculaValorTotal();
}

void TF_ExportarDIEFDetImpostosDevidos::dbeRessarcimentoExit() {
    CalculaValorTotal();
}

// The total is VALOR minus RESSARCIMENTO: 1500 and 200 give 1300. It has no lower limit, so 100
// and 150 give -50.
void TF_ExportarDIEFDetImpostosDevidos::CalculaValorTotal() {
    emEdicao();
    db::Query& r = linha();
    r.fieldByName(QStringLiteral("VALOR_TOTAL"))
        .setAsFloat(valorOuZero(r.fieldByName(QStringLiteral("VALOR"))) -
                    valorOuZero(r.fieldByName(QStringLiteral("RESSARCIMENTO"))));
}

void TF_ExportarDIEFDetImpostosDevidos::B_GravaClick() {
    // Comes before the test below, which must see the code as the exit handling leaves it.
    ExecutaOnExit();
    if (dbeReceita->text().trimmed().isEmpty()) {
        ui::messageBox(ui::MessageKind::Information, QStringLiteral("Informe o Campo Receita! "));
        if (dbeReceita->isVisible())
            dbeReceita->setFocus(Qt::OtherFocusReason);
        throw ui::Abort();
    }
    TF_DetailGrid5::B_GravaClick();
}
