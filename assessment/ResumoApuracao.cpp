/*
 * Builds the grid of a period's own-tax result and writes that result, its payment data and its
 * totals to the database. Static tables drive most of it: one lists the grid's rows, with their
 * captions, summary columns and link names, and another tells what each link name stands for.
 * montaResultado creates the captions without text, so retraduzResultado has to run before they
 * show anything. The writing functions read open datasets and leave transactions to their callers,
 * while executaEtapaApuracao hands its work to the screen's transaction. The payment checks only
 * collect refusal texts; recusaPagamentosFaltando turns them into an error.
 */
#include "assessment/ResumoApuracao.h"

#include "framework/C_DetailGrid5.h"
#include "platform/db/Database.h"
#include "platform/db/FormatSettings.h"
#include "platform/db/Query.h"
#include "platform/ui/Choices.h"
#include "platform/ui/DataSource.h"
#include "platform/ui/Edits.h"
#include "platform/ui/Guard.h"
#include "routines/Rotinas.h"

#include <QCoreApplication>
#include <QColor>
#include <QGridLayout>
#include <QPalette>
#include <algorithm>
#include <iterator>
#include <stdexcept>
#include <utility>

// The text is pushed in by the field link and never goes back to the dataset: the box is read only
// and no handler writes the field. The object name is "edt" plus the field name, for example
// edtSUBTOTAL_ICMS.
ValorResumo::ValorResumo(QWidget* pai, ui::DataSource* ds, const QString& field) : QLineEdit(pai) {
    setReadOnly(true);
    setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    setObjectName(QStringLiteral("edt") + field);
    setMinimumWidth(110);
    setMaximumWidth(150);
    link_ = new ui::FieldLink(this);
    link_->setDataSource(ds);
    link_->setFieldName(field);
    // Formats the value anew at each data change. When the link has no field, the box is blanked,
    // so no amount of an earlier record stays on display.
    connect(link_, &ui::FieldLink::dataChange, this, [this] {
        const db::Field* f = link_->field();
        setText(f ? db::moneyText(f->value()) : QString());
    });
}

// The caption is translated once, here. retraduzResultado finds labels by the caption names of its
// tables, and link names are not among them, so a later change of language leaves this text as it
// is.
LinkDetalhes::LinkDetalhes(QWidget* pai, const char* nome, std::function<void()> clique)
    : QLabel(QStringLiteral("<a href=\"#\">%1</a>")
                 .arg(QCoreApplication::translate("TF_ApuracaoIcmsIPIDetalhe", "Detalhes")),
             pai),
      clique_(std::move(clique)) {
    setObjectName(QLatin1String(nome));
    setTextInteractionFlags(Qt::LinksAccessibleByMouse);
    // The "#" target carries no information and is dropped; what the click opens is decided by
    // clique_ alone, which is called without a test and so must not be empty.
    ui::connectGuarded(this, &QLabel::linkActivated, this, [this] { clique_(); });
}

namespace resumo_apuracao {

namespace {

// A line of the own-tax result: its caption label and text, its ICMS and IPI amounts, and the links of an
// adjustment line.
struct LinhaResultado {
    // Object name of the caption label, the key by which retraduzResultado finds it again.
    const char* rotulo;
    // Source text, only marked for translation in the table; it is translated when the caption is
    // set.
    const char* texto;
    const char* icms;
    // nullptr when the line has no IPI amount, as in lblSaldoDevedor; its IPI cell then stays
    // empty.
    const char* ipi;
    // Object name of the link beside the ICMS amount, or nullptr for none. A name used here also
    // needs an entry in Links, or linkAjuste returns nullptr for it.
    const char* linkIcms;
    const char* linkIpi;
};

// The order here is the order on the screen: the first entry goes to grid row 1, and inserting an
// entry moves the payment fields down by one. The leading spaces of the texts are part of the
// translation keys, so changing them detaches existing translations.
const LinhaResultado Linhas[] = {
    {"lblPorSaidas", QT_TRANSLATE_NOOP("TF_ApuracaoIcmsIPIDetalhe", "   Por Saídas com Débito de Imposto"),
     "VALOR_IMPOSTO_ICMS_DEBITO", "VALOR_IMPOSTO_IPI_DEBITO", nullptr, nullptr},
    {"lblOutrosDebitos", QT_TRANSLATE_NOOP("TF_ApuracaoIcmsIPIDetalhe", "   Outros Débitos"),
     "OUTROS_DEBITOS_ICMS", "OUTROS_DEBITOS_IPI", "Label15", "Label17"},
    {"lblEstornoCreditos", QT_TRANSLATE_NOOP("TF_ApuracaoIcmsIPIDetalhe", "   Estorno de Créditos"),
     "ESTORNOS_CREDITO_ICMS", "ESTORNOS_CREDITO_IPI", "Label16", "Label18"},
    {"lblTotalDebito", QT_TRANSLATE_NOOP("TF_ApuracaoIcmsIPIDetalhe", "   Total Débito do Imposto"),
     "TOTAL_DEBITO_IMPOSTO_ICMS", "TOTAL_DEBITO_IMPOSTO_IPI", nullptr, nullptr},
    {"lblPorEntradas", QT_TRANSLATE_NOOP("TF_ApuracaoIcmsIPIDetalhe", "   Por Entradas com  Crédito de Imposto"),
     "VALOR_IMPOSTO_ICMS_CREDITO", "VALOR_IMPOSTO_IPI_CREDITO", nullptr, nullptr},
    {"lblOutrosCreditos", QT_TRANSLATE_NOOP("TF_ApuracaoIcmsIPIDetalhe", "   Outros Créditos"),
     "OUTROS_CREDITO_ICMS", "OUTROS_CREDITO_IPI", "Label1", "Label20"},
    {"lblEstornoDebitos", QT_TRANSLATE_NOOP("TF_ApuracaoIcmsIPIDetalhe", "   Estorno de Débitos"),
     "ESTORNOS_DEBITO_ICMS", "ESTORNOS_DEBITO_IPI", "Label2", "Label21"},
    {"lblSubtotal", QT_TRANSLATE_NOOP("TF_ApuracaoIcmsIPIDetalhe", "   Subtotal"), "SUBTOTAL_ICMS",
     "SUBTOTAL_IPI", nullptr, nullptr},
    {"lblSaldoCredorAnterior",
     QT_TRANSLATE_NOOP("TF_ApuracaoIcmsIPIDetalhe", "   Saldo Credor do Período Anterior"), "SALDO_CREDOR_ICMS",
     "SALDO_CREDOR_IPI", nullptr, nullptr},
    {"lblDevolucaoNotasSaida", QT_TRANSLATE_NOOP("TF_ApuracaoIcmsIPIDetalhe", "   Devolução de Notas de Saída"),
     "DEVOLUCAO_ICMS", "DEVOLUCAO_IPI", nullptr, nullptr},
    {"lblTotalCredito", QT_TRANSLATE_NOOP("TF_ApuracaoIcmsIPIDetalhe", "   Total Crédito do Imposto"),
     "TOTAL_CREDITO_IMPOSTO_ICMS", "TOTAL_CREDITO_IMPOSTO_IPI", nullptr, nullptr},
    {"lblDeducoes", QT_TRANSLATE_NOOP("TF_ApuracaoIcmsIPIDetalhe", "   Deduções"), "DEDUCAO_ICMS",
     "DEDUCAO_IPI", "Label10", "Label22"},
    {"lblSaldoDevedor", QT_TRANSLATE_NOOP("TF_ApuracaoIcmsIPIDetalhe", "   Saldo Devedor"), "SALDO_DEVEDOR_ICMS",
     nullptr, nullptr, nullptr},
    {"lblImpostoRecolher", QT_TRANSLATE_NOOP("TF_ApuracaoIcmsIPIDetalhe", "   Imposto a Recolher"),
     "IMPOSTO_RECOLHER_ICMS", "IMPOSTO_RECOLHER_IPI", nullptr, nullptr},
    {"lblSaldoCredorTransportar",
     QT_TRANSLATE_NOOP("TF_ApuracaoIcmsIPIDetalhe", "   Saldo Credor a Transportar para o Período Seguinte"),
     "SALDOCR_TRANS_SEGUINTE_ICMS", "SALDOCR_TRANS_SEGUINTE_IPI", nullptr, nullptr},
};

// The captions that are not lines of amounts.
const std::pair<const char*, const char*> OutrosRotulos[] = {
    {"lblColunaICMS", QT_TRANSLATE_NOOP("TF_ApuracaoIcmsIPIDetalhe", "ICMS")},
    {"lblColunaIPI", QT_TRANSLATE_NOOP("TF_ApuracaoIcmsIPIDetalhe", "IPI")},
    {"lblCodigoReceita", QT_TRANSLATE_NOOP("TF_ApuracaoIcmsIPIDetalhe", "   Código Receita")},
    {"lblDataVencimento", QT_TRANSLATE_NOOP("TF_ApuracaoIcmsIPIDetalhe", "   Data Vencimento")},
    {"lblCodigoObrigacao", QT_TRANSLATE_NOOP("TF_ApuracaoIcmsIPIDetalhe", "   Código Obrigação")},
    {"lblExtraApuracao",
     QT_TRANSLATE_NOOP("TF_ApuracaoIcmsIPIDetalhe", "   Valores recolhidos ou a recolher extra-apuração")},
};

// Looked up by exact label name, first match wins, so a name must stay unique over all the screens
// that use this table. The second and third columns are the tax and the description of the
// adjustment line; the last one tells which summary belongs to it.
const LinkAjuste Links[] = {
    {"Label15", "ICMS", "Outros Débitos - ICMS", ResumoDoLink::Periodo},
    {"Label16", "ICMS", "Estorno de Créditos - ICMS", ResumoDoLink::Periodo},
    {"Label1", "ICMS", "Outros Créditos - ICMS", ResumoDoLink::Periodo},
    {"Label2", "ICMS", "Estorno de Débitos - ICMS", ResumoDoLink::Periodo},
    {"Label10", "ICMS", "Deduções - ICMS", ResumoDoLink::Periodo},
    // The extra-assessment line: Label32 on the detail screen, Label4 on the partial screen.
    {"Label32", "ICMS", "Valores recolhidos ou a recolher extra-apuração - ICMS", ResumoDoLink::Periodo},
    {"Label4", "ICMS", "Valores recolhidos ou a recolher extra-apuração - ICMS", ResumoDoLink::Periodo},
    {"Label17", "IPI", "Outros Débitos - IPI", ResumoDoLink::Periodo},
    {"Label18", "IPI", "Estorno de Créditos - IPI", ResumoDoLink::Periodo},
    {"Label20", "IPI", "Outros Créditos - ICMS IPI", ResumoDoLink::Periodo},
    {"Label21", "IPI", "Estorno de Débitos - IPI", ResumoDoLink::Periodo},
    {"Label22", "IPI", "Deduções - IPI", ResumoDoLink::Periodo},
    {"lblDetalheDebitosST", "ST", "Outros Débitos - ICMS ST", ResumoDoLink::ST},
    {"lblDetalheEstornoCreditoST", "ST", "Estorno de Créditos - ICMS ST", ResumoDoLink::ST},
    {"lblDetalheCreditosST", "ST", "Outros Créditos - ICMS ST", ResumoDoLink::ST},
    {"lblDetalheEstornoCreditosST", "ST", "Estorno de Débitos - ICMS ST", ResumoDoLink::ST},
    {"lblDetalheDeducoesST", "ST", "Deduções - ICMS ST", ResumoDoLink::ST},
    {"lblDetalheDebitoDIFAL", "DIFAL", "Outros Débitos - DIFAL", ResumoDoLink::DIFAL},
    {"lblDetalheEstornoCreditoDIFAL", "DIFAL", "Estorno de Créditos - DIFAL", ResumoDoLink::DIFAL},
    {"lblDetalheOutrosCreditosDIFAL", "DIFAL", "Outros Créditos - DIFAL", ResumoDoLink::DIFAL},
    {"lblDetalheEstornoDebitoDIFAL", "DIFAL", "Estorno de Débitos - DIFAL", ResumoDoLink::DIFAL},
    {"lblDetalheDeducoesDIFAL", "DIFAL", "Deduções - DIFAL", ResumoDoLink::DIFAL},
    {"Label27", "FCP", "Outros Débitos - FCP", ResumoDoLink::FCP},
    {"Label28", "FCP", "Estorno de Créditos - FCP", ResumoDoLink::FCP},
    {"Label29", "FCP", "Outros Créditos - FCP", ResumoDoLink::FCP},
    {"Label30", "FCP", "Estorno de Débitos - FCP", ResumoDoLink::FCP},
    {"Label31", "FCP", "Deduções - FCP", ResumoDoLink::FCP},
};

// %1 is the table and %2 its key column. They are filled in as text because identifiers cannot be
// bound as parameters; the values themselves are bound.
constexpr auto Q_GravaPagamento = R"SQL(UPDATE %1
   SET DATA_VENCIMENTO_RECOLHER = CAST(:data_vencimento AS date),
       CODIGO_RECEITA_EFD = :codigo_receita,
       ID_TABELA_OBRIGACAO_ICMS = CAST(:id_tabela_obrigacao AS numeric)
 WHERE %2 = :chave)SQL";

// Only the presence of a row matters, hence the constant 1. Id and company together identify the
// row, just as in the WHERE of the update.
constexpr auto Q_ExisteIpi = R"SQL(SELECT 1 FROM KORVA_FIS.APURACAO_IPI
 WHERE ID_APURACAO_IPI = :ID_APURACAO_IPI AND CODIGO_EMPRESA = :CODIGO_EMPRESA)SQL";

// Takes exactly the same parameter names as Q_InsereIpi, so gravaApuracaoIpi can fill either
// statement with the same code. A column added to one has to be added to the other.
constexpr auto Q_AtualizaIpi = R"SQL(UPDATE KORVA_FIS.APURACAO_IPI
   SET ESTORNO_CREDITO = :ESTORNO_CREDITO, ESTORNO_DEBITO = :ESTORNO_DEBITO,
       SALDO_CREDOR_PERIODO_ANTERIOR = :SALDO_CREDOR_PERIODO_ANTERIOR, DEDUCAO = :DEDUCAO,
       IMPOSTO_RECOLHER = :IMPOSTO_RECOLHER, SALDO_CREDOR_TRANSPORTAR = :SALDO_CREDOR_TRANSPORTAR,
       VALOR_SAIDA = :VALOR_SAIDA, VALOR_ENTRADA = :VALOR_ENTRADA, SALDO_DEVEDOR = :SALDO_DEVEDOR,
       TOTAL_DEBITO = :TOTAL_DEBITO, TOTAL_CREDITO = :TOTAL_CREDITO, ANO = :ANO, MES = :MES,
       DATA_INICIAL = CAST(:DATA_INICIAL AS timestamp), DATA_FINAL = CAST(:DATA_FINAL AS timestamp),
       TIPO_ESCRITURACAO = CAST(:TIPO_ESCRITURACAO AS numeric),
       ATIVIDADE_PREPONDERANTE = CAST(:ATIVIDADE_PREPONDERANTE AS numeric),
       NOME_CONTADOR = :NOME_CONTADOR, CPF_CONTADOR = CAST(:CPF_CONTADOR AS numeric),
       CRC_CONTADOR = :CRC_CONTADOR, ID_ENTIDADE_ESCRITORIO = CAST(:ID_ENTIDADE_ESCRITORIO AS numeric),
       USUARIO_APURACAO = :USUARIO_APURACAO, USUARIO_FECHAMENTO = :USUARIO_FECHAMENTO,
       DATA_APURACAO = CAST(:DATA_APURACAO AS date), DATA_FECHAMENTO = CAST(:DATA_FECHAMENTO AS timestamp)
 WHERE ID_APURACAO_IPI = :ID_APURACAO_IPI AND CODIGO_EMPRESA = :CODIGO_EMPRESA)SQL";

constexpr auto Q_InsereIpi = R"SQL(INSERT INTO KORVA_FIS.APURACAO_IPI
       (ID_APURACAO_IPI, CODIGO_EMPRESA, ESTORNO_CREDITO, ESTORNO_DEBITO, SALDO_CREDOR_PERIODO_ANTERIOR,
        DEDUCAO, IMPOSTO_RECOLHER, SALDO_CREDOR_TRANSPORTAR, VALOR_SAIDA, VALOR_ENTRADA, SALDO_DEVEDOR,
        TOTAL_DEBITO, TOTAL_CREDITO, ANO, MES, DATA_INICIAL, DATA_FINAL, TIPO_ESCRITURACAO,
        ATIVIDADE_PREPONDERANTE, NOME_CONTADOR, CPF_CONTADOR, CRC_CONTADOR, ID_ENTIDADE_ESCRITORIO,
        USUARIO_APURACAO, USUARIO_FECHAMENTO, DATA_APURACAO, DATA_FECHAMENTO)
VALUES (:ID_APURACAO_IPI, :CODIGO_EMPRESA, :ESTORNO_CREDITO, :ESTORNO_DEBITO, :SALDO_CREDOR_PERIODO_ANTERIOR,
        :DEDUCAO, :IMPOSTO_RECOLHER, :SALDO_CREDOR_TRANSPORTAR, :VALOR_SAIDA, :VALOR_ENTRADA, :SALDO_DEVEDOR,
        :TOTAL_DEBITO, :TOTAL_CREDITO, :ANO, :MES, CAST(:DATA_INICIAL AS timestamp),
        CAST(:DATA_FINAL AS timestamp), CAST(:TIPO_ESCRITURACAO AS numeric),
        CAST(:ATIVIDADE_PREPONDERANTE AS numeric), :NOME_CONTADOR, CAST(:CPF_CONTADOR AS numeric),
        :CRC_CONTADOR, CAST(:ID_ENTIDADE_ESCRITORIO AS numeric), :USUARIO_APURACAO, :USUARIO_FECHAMENTO,
        CAST(:DATA_APURACAO AS date), CAST(:DATA_FECHAMENTO AS timestamp)))SQL";

// Shares its ten amount parameters and :ID with the DIFAL statement below, which lets gravaTotais
// fill both from one list.
constexpr auto Q_AtualizaST = R"SQL(UPDATE KORVA_FIS.APURACAO_ICMS_ST
   SET TOTAL_DEBITO = :TOTAL_DEBITO, OUTRO_DEBITO = :OUTRO_DEBITO, TOTAL_CREDITO = :TOTAL_CREDITO,
       OUTRO_CREDITO = :OUTRO_CREDITO, ESTORNO_CREDITO = :ESTORNO_CREDITO, ESTORNO_DEBITO = :ESTORNO_DEBITO,
       SALDO_DEVEDOR = :SALDO_DEVEDOR, IMPOSTO_RECOLHER = :IMPOSTO_RECOLHER,
       SALDO_CREDOR_TRANSPORTAR = :SALDO_CREDOR_TRANSPORTAR, DEDUCAO = :DEDUCAO
 WHERE ID_APURACAO_ICMS_ST = :ID)SQL";

// Has one parameter more than the ST statement, VALOR_DEVOLUCAO_DIFAL, which gravaTotais binds
// only in the DIFAL case.
constexpr auto Q_AtualizaDIFAL = R"SQL(UPDATE KORVA_FIS.APURACAO_DIFAL
   SET TOTAL_DEBITO = :TOTAL_DEBITO, OUTRO_DEBITO = :OUTRO_DEBITO, TOTAL_CREDITO = :TOTAL_CREDITO,
       OUTRO_CREDITO = :OUTRO_CREDITO, ESTORNO_CREDITO = :ESTORNO_CREDITO, ESTORNO_DEBITO = :ESTORNO_DEBITO,
       SALDO_DEVEDOR = :SALDO_DEVEDOR, IMPOSTO_RECOLHER = :IMPOSTO_RECOLHER,
       SALDO_CREDOR_TRANSPORTAR = :SALDO_CREDOR_TRANSPORTAR, DEDUCAO = :DEDUCAO,
       VALOR_DEVOLUCAO_DIFAL = :VALOR_DEVOLUCAO_DIFAL
 WHERE ID_APURACAO_DIFAL = :ID)SQL";

// Column names are plain ASCII, so a Latin-1 view is enough; the accented messages of this unit go
// through fromUtf8 instead.
db::Field& campo(db::Dataset& q, const char* nome) {
    return q.fieldByName(QLatin1String(nome));
}

// A key or code that counts as not given: Null, blank or zero.
bool vazioOuZero(const db::Field& f) {
    // The order matters: the conversion to a number is reached only when the field is neither Null
    // nor blank.
    return f.isNull() || f.asString().trimmed().isEmpty() || f.asFloat() == 0;
}

// The payment fields the row lacks, each as the text that refuses it, in the order they are checked.
QStringList faltaPagamento(db::Dataset& q, const char* obrigacao, const char* receita, const char* vencimento,
                           const QString& sufixo = QString()) {
    // Each check stands alone, so one row can yield up to three texts. An obligation of 0 with a
    // blank revenue code and a due date set gives two: obligation, then revenue code.
    QStringList faltam;
    if (vazioOuZero(campo(q, "ID_TABELA_OBRIGACAO_ICMS")))
        faltam << QString::fromUtf8(obrigacao) + sufixo;
    // Tested as text only: unlike the obligation above, a revenue code of "0" counts as given.
    if (campo(q, "CODIGO_RECEITA_EFD").asString().trimmed().isEmpty())
        faltam << QString::fromUtf8(receita) + sufixo;
    if (campo(q, "DATA_VENCIMENTO_RECOLHER").isNull())
        faltam << QString::fromUtf8(vencimento) + sufixo;
    return faltam;
}

} // namespace

// Uses five grid columns: captions in 0, ICMS in 1 with its link in 2, IPI in 3 with its link in
// 4. The widgets are created as children of painel, which owns them; the returned struct merely
// points to the payment fields and must not outlive the panel.
PagamentoIcms montaResultado(QWidget* painel, QGridLayout* grade, ui::DataSource* resumo, ui::DataSource* linha,
                             ui::DataSource* obrigacoes, const char* linkExtra,
                             const std::function<void(QLabel*)>& rotulo,
                             const std::function<void(const QString&)>& detalhe) {
    // The label gets a name but no text. rotulo may be empty, in which case no label is
    // registered; detalhe has no such test and must be callable by the time a link is clicked.
    auto label = [&](const char* nome) {
        auto* l = new QLabel(painel);
        l->setObjectName(QLatin1String(nome));
        if (rotulo)
            rotulo(l);
        return l;
    };
    // The handler copies detalhe but keeps only the pointer nome. The names in Linhas are literals
    // and last for the whole run; the string passed as linkExtra must live at least as long as the
    // link.
    auto link = [&](const char* nome) {
        return new LinkDetalhes(painel, nome, [detalhe, nome] { detalhe(QLatin1String(nome)); });
    };
    grade->addWidget(label("lblColunaICMS"), 0, 1, Qt::AlignCenter);
    grade->addWidget(label("lblColunaIPI"), 0, 3, Qt::AlignCenter);
    // Row 0 holds the column heads. The 15 entries of Linhas take rows 1 to 15 and leave n at 16,
    // so the payment fields land in rows 16 to 18 and the extra-assessment line in row 19.
    int n = 1;
    for (const LinhaResultado& l : Linhas) {
        grade->addWidget(label(l.rotulo), n, 0);
        grade->addWidget(new ValorResumo(painel, resumo, QLatin1String(l.icms)), n, 1);
        if (l.ipi)
            grade->addWidget(new ValorResumo(painel, resumo, QLatin1String(l.ipi)), n, 3);
        if (l.linkIcms)
            grade->addWidget(link(l.linkIcms), n, 2);
        if (l.linkIpi)
            grade->addWidget(link(l.linkIpi), n, 4);
        ++n;
    }
    PagamentoIcms p;
    p.dbeCodigoReceita = new ui::DBEdit(painel);
    p.dbeCodigoReceita->setObjectName(QStringLiteral("dbeCodigoReceita"));
    // The payment fields are bound to the period row, linha, while the amounts above come from the
    // summary, resumo: what is typed here belongs to the row that the screen saves.
    p.dbeCodigoReceita->setDataSource(linha);
    p.dbeCodigoReceita->setDataField(QStringLiteral("CODIGO_RECEITA_EFD"));
    p.dbeCodigoReceita->setMaximumWidth(150);
    p.ddeDataVencimentoIcms = new ui::DBDateEdit(painel);
    p.ddeDataVencimentoIcms->setObjectName(QStringLiteral("ddeDataVencimentoIcms"));
    p.ddeDataVencimentoIcms->setDataSource(linha);
    p.ddeDataVencimentoIcms->setDataField(QStringLiteral("DATA_VENCIMENTO_RECOLHER"));
    p.ddeDataVencimentoIcms->setMaximumWidth(110);
    p.rcbCodigoObrigacaoIcms = new ui::LookupCombo(painel);
    p.rcbCodigoObrigacaoIcms->setObjectName(QStringLiteral("rcbCodigoObrigacaoIcms"));
    p.rcbCodigoObrigacaoIcms->setDataSource(linha);
    p.rcbCodigoObrigacaoIcms->setDataField(QStringLiteral("ID_TABELA_OBRIGACAO_ICMS"));
    // The list comes from a source of its own; the chosen key is stored in the period row's column
    // of the same name, and the description is only shown.
    p.rcbCodigoObrigacaoIcms->setListSource(obrigacoes);
    p.rcbCodigoObrigacaoIcms->setKeyField(QStringLiteral("ID_TABELA_OBRIGACAO_ICMS"));
    p.rcbCodigoObrigacaoIcms->setListField(QStringLiteral("DESCRICAO_OBRIGACAO"));
    grade->addWidget(label("lblCodigoReceita"), n, 0);
    grade->addWidget(p.dbeCodigoReceita, n++, 1);
    grade->addWidget(label("lblDataVencimento"), n, 0);
    grade->addWidget(p.ddeDataVencimentoIcms, n++, 1);
    grade->addWidget(label("lblCodigoObrigacao"), n, 0);
    // Spans columns 1 to 3, because obligation descriptions need more width than an amount.
    grade->addWidget(p.rcbCodigoObrigacaoIcms, n++, 1, 1, 3);
    grade->addWidget(label("lblExtraApuracao"), n, 0);
    grade->addWidget(new ValorResumo(painel, resumo, QStringLiteral("DEBITOS_EXTRA_APURACAO")), n, 1);
    grade->addWidget(link(linkExtra), n, 2);
    // Spare width goes to the captions, so the amount columns keep together at the right.
    grade->setColumnStretch(0, 1);
    return p;
}

void retraduzResultado(QWidget* painel) {
    // A caption that is not found is skipped, so a panel holding only some of these labels can be
    // passed. The search goes through all levels below painel.
    auto texto = [painel](const char* nome, const char* t) {
        if (auto* l = painel->findChild<QLabel*>(QLatin1String(nome)))
            l->setText(QCoreApplication::translate("TF_ApuracaoIcmsIPIDetalhe", t));
    };
    for (const LinhaResultado& l : Linhas)
        texto(l.rotulo, l.texto);
    for (const auto& [nome, t] : OutrosRotulos)
        texto(nome, t);
}

// Walks the panel level by level and leaves a mark on each control it disables. Locking twice does
// no harm: a control that is already disabled is passed over and keeps its mark, so one unlock is
// enough.
void travaMenosLinks(QWidget* painel, bool trava) {
    static const char* const travado = "korvaTravadoFechamento";
    // Has to come first, also when locking. In Qt a child of a disabled parent is disabled too:
    // the links would not react, and isEnabled() below would be false for the children, leaving
    // them unmarked.
    painel->setEnabled(true);
    for (QWidget* w : painel->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (dynamic_cast<LinkDetalhes*>(w))
            continue;
        // A container with links inside is entered rather than disabled as a whole, as disabling
        // it would take its links along. Other containers are disabled in one step together with
        // their contents.
        if (!w->findChildren<LinkDetalhes*>().isEmpty()) {
            travaMenosLinks(w, trava);
            continue;
        }
        // Only a control that is enabled now gets the mark. One that was disabled for another
        // reason stays unmarked, and unlocking does not enable it.
        if (trava && w->isEnabled()) {
            w->setEnabled(false);
            w->setProperty(travado, true);
        } else if (!trava && w->property(travado).toBool()) {
            w->setEnabled(true);
            // An invalid QVariant removes the dynamic property, so the next lock starts without
            // old marks.
            w->setProperty(travado, QVariant());
        }
    }
}

// The result points into the static table: it stays valid for the whole run and must not be
// deleted. Names are compared exactly, including case.
const LinkAjuste* linkAjuste(const QString& rotulo) {
    const auto* l = std::find_if(std::begin(Links), std::end(Links),
                                 [&](const LinkAjuste& x) { return rotulo == QLatin1String(x.rotulo); });
    return l == std::end(Links) ? nullptr : l;
}

// Reads the row on which q currently stands and does not move it, so the caller positions q first.
// tabela and chave become part of the SQL text and therefore have to be constant identifiers, not
// input.
void gravaPagamento(db::Query& q, const char* tabela, const char* chave) {
    // Bound as text, so that the server converts each value to its column's type.
    db::Query grava(nullptr, QStringLiteral("Data_Base"));
    grava.sql().setText(QString::fromUtf8(Q_GravaPagamento).arg(QLatin1String(tabela), QLatin1String(chave)));
    const db::Field& vencimento = campo(q, "DATA_VENCIMENTO_RECOLHER");
    // The ISO form, year-month-day, reads the same whatever the regional settings are; a missing
    // date is passed as an empty QString.
    grava.paramByName(QStringLiteral("data_vencimento"))
        .setAsString(vencimento.isNull() ? QString() : vencimento.asDate().toString(Qt::ISODate));
    grava.paramByName(QStringLiteral("codigo_receita")).setAsString(campo(q, "CODIGO_RECEITA_EFD").asString());
    grava.paramByName(QStringLiteral("id_tabela_obrigacao"))
        .setAsString(campo(q, "ID_TABELA_OBRIGACAO_ICMS").asString());
    // chave serves twice: as the key column in the WHERE and as the name of the field in q that
    // supplies its value. The summary must therefore expose the key under the table's own column
    // name.
    grava.paramByName(QStringLiteral("chave")).setAsString(campo(q, chave).asString());
    grava.execSql();
}

// Amounts come from resumo; period, accountant and user data come from linha. The assessment date
// is the exception: it is taken from the argument, not from the row.
void gravaApuracaoIpi(db::Dataset& linha, db::Query& resumo, double id, const QDateTime& dataApuracao) {
    const double empresa = campo(linha, "CODIGO_EMPRESA").asFloat();
    db::Query existe(nullptr, QStringLiteral("Data_Base"));
    existe.sql().setText(QString::fromUtf8(Q_ExisteIpi));
    existe.paramByName(QStringLiteral("ID_APURACAO_IPI")).setAsFloat(id);
    existe.paramByName(QStringLiteral("CODIGO_EMPRESA")).setAsFloat(empresa);
    existe.open();

    db::Query grava(nullptr, QStringLiteral("Data_Base"));
    // The choice rests on the lookup just made: no row with this id and company means insert,
    // otherwise update. Everything after this line is common to both.
    grava.sql().setText(QString::fromUtf8(existe.isEmpty() ? Q_InsereIpi : Q_AtualizaIpi));
    auto p = [&grava](const char* nome) -> db::Param& { return grava.paramByName(QLatin1String(nome)); };
    p("ID_APURACAO_IPI").setAsFloat(id);
    p("CODIGO_EMPRESA").setAsFloat(empresa);
    // Table column first, summary column second. The names differ in more than the _IPI ending:
    // VALOR_SAIDA, for example, is filled from VALOR_IMPOSTO_IPI_DEBITO.
    const std::pair<const char*, const char*> colunas[] = {
        {"ESTORNO_CREDITO", "ESTORNOS_CREDITO_IPI"},
        {"ESTORNO_DEBITO", "ESTORNOS_DEBITO_IPI"},
        {"SALDO_CREDOR_PERIODO_ANTERIOR", "SALDO_CREDOR_IPI"},
        {"DEDUCAO", "DEDUCAO_IPI"},
        {"IMPOSTO_RECOLHER", "IMPOSTO_RECOLHER_IPI"},
        {"SALDO_CREDOR_TRANSPORTAR", "SALDOCR_TRANS_SEGUINTE_IPI"},
        {"VALOR_SAIDA", "VALOR_IMPOSTO_IPI_DEBITO"},
        {"VALOR_ENTRADA", "VALOR_IMPOSTO_IPI_CREDITO"},
        {"SALDO_DEVEDOR", "SALDO_DEVEDOR_IPI"},
        {"TOTAL_DEBITO", "TOTAL_DEBITO_IMPOSTO_IPI"},
        {"TOTAL_CREDITO", "TOTAL_CREDITO_IMPOSTO_IPI"},
    };
    // A closed or empty summary is no error: the row is still written, with 0 in all of these
    // amounts, so an existing row has its earlier amounts replaced by zeros.
    const bool vazio = !resumo.isOpen() || resumo.isEmpty();
    for (const auto& [coluna, origem] : colunas)
        p(coluna).setAsFloat(vazio ? 0 : campo(resumo, origem).asFloat());
    p("ANO").setAsInteger(campo(linha, "ANO").asInteger());
    p("MES").setAsInteger(campo(linha, "MES").asInteger());
    p("DATA_INICIAL").setAsDateTime(campo(linha, "DATA_INICIAL").asDateTime());
    p("DATA_FINAL").setAsDateTime(campo(linha, "DATA_FINAL").asDateTime());
    // These go as text and are cast to numeric in the statement. Null is tested explicitly and
    // passed as an empty QString, so it is not turned into a 0.
    for (const char* numero : {"TIPO_ESCRITURACAO", "ATIVIDADE_PREPONDERANTE"})
        p(numero).setAsString(campo(linha, numero).isNull() ? QString() : campo(linha, numero).asString());
    for (const char* texto : {"NOME_CONTADOR", "CPF_CONTADOR", "CRC_CONTADOR", "ID_ENTIDADE_ESCRITORIO",
                              "USUARIO_APURACAO", "USUARIO_FECHAMENTO"}) {
        const QVariant v = campo(linha, texto).value();
        p(texto).setAsString(v.isNull() ? QString() : v.toString());
    }
    // An invalid date means there is no assessment date, and the parameter is cleared. From a
    // valid one only the day is kept, matching the cast to date in the statements.
    if (dataApuracao.isValid())
        p("DATA_APURACAO").setAsDate(dataApuracao.date());
    else
        p("DATA_APURACAO").clear();
    // Without a closing date in the row the parameter is cleared, so the update does not keep a
    // closing date stored before.
    if (campo(linha, "DATA_FECHAMENTO").isNull())
        p("DATA_FECHAMENTO").clear();
    else
        p("DATA_FECHAMENTO").setAsDateTime(campo(linha, "DATA_FECHAMENTO").asDateTime());
    grava.execSql();
}

// Moves through the summary itself and ends on the first row, so the caller's current state row is
// lost. A closed summary is ignored silently, and an empty one writes nothing.
void gravaTotais(db::Query& resumo, bool difal) {
    if (!resumo.isOpen())
        return;
    // The ST summary names its columns with the ending ICMS, not ST. OUTROS_DEBITOS_ thus becomes
    // OUTROS_DEBITOS_ICMS for ST and OUTROS_DEBITOS_DIFAL for the other summary.
    const QLatin1String sufixo(difal ? "DIFAL" : "ICMS");
    const auto s = [&](const char* base) { return QLatin1String(base) + sufixo; };
    // Target column and summary column. The targets are shared by both state tables; only the
    // summary side depends on the ending.
    const std::pair<const char*, QString> totais[] = {
        {"TOTAL_DEBITO", s("TOTAL_DEBITO_IMPOSTO_")},
        {"OUTRO_DEBITO", s("OUTROS_DEBITOS_")},
        {"TOTAL_CREDITO", s("TOTAL_CREDITO_IMPOSTO_")},
        {"OUTRO_CREDITO", s("OUTROS_CREDITO_")},
        {"ESTORNO_CREDITO", s("ESTORNOS_CREDITO_")},
        {"ESTORNO_DEBITO", s("ESTORNOS_DEBITO_")},
        {"SALDO_DEVEDOR", s("SALDO_DEVEDOR_")},
        {"IMPOSTO_RECOLHER", s("IMPOSTO_RECOLHER_")},
        {"SALDO_CREDOR_TRANSPORTAR", s("SALDOCR_TRANS_SEGUINTE_")},
        {"DEDUCAO", s("DEDUCAO_")}};
    // One update per state row, each addressed by its own key. If one fails, the error leaves the
    // loop with earlier rows already written, so all-or-nothing needs a transaction around the
    // call.
    for (resumo.first(); !resumo.eof(); resumo.next()) {
        db::Query q(nullptr, QStringLiteral("Data_Base"));
        q.sql().setText(QString::fromUtf8(difal ? Q_AtualizaDIFAL : Q_AtualizaST));
        for (const auto& [coluna, origem] : totais)
            q.paramByName(QLatin1String(coluna)).setAsFloat(resumo.fieldByName(origem).asFloat());
        // The ST statement has no such parameter, so this value cannot join the common list.
        if (difal)
            q.paramByName(QStringLiteral("VALOR_DEVOLUCAO_DIFAL"))
                .setAsFloat(campo(resumo, "DEVOLUCAO_DIFAL").asFloat());
        q.paramByName(QStringLiteral("ID"))
            .setAsFloat(campo(resumo, difal ? "ID_APURACAO_DIFAL" : "ID_APURACAO_ICMS_ST").asFloat());
        q.execSql();
    }
    resumo.first();
}

// Amounts the period row does not take from here, such as SUBTOTAL_ICMS and DEVOLUCAO_ICMS, are
// left out. The size 11 is repeated in the header's declaration, and both must change together
// when a pair is added.
const std::pair<const char*, const char*> CopiaResumoIcms[11] = {
    {"SALDO_CREDOR_PERIODO_ANTERIOR", "SALDO_CREDOR_ICMS"},
    {"SALDO_CREDOR_TRANSPORTAR", "SALDOCR_TRANS_SEGUINTE_ICMS"},
    {"TOTAL_DEBITO", "TOTAL_DEBITO_IMPOSTO_ICMS"},
    {"TOTAL_CREDITO", "TOTAL_CREDITO_IMPOSTO_ICMS"},
    {"SALDO_DEVEDOR", "SALDO_DEVEDOR_ICMS"},
    {"IMPOSTO_RECOLHER", "IMPOSTO_RECOLHER_ICMS"},
    {"DEDUCAO", "DEDUCAO_ICMS"},
    {"ESTORNO_CREDITO", "ESTORNOS_CREDITO_ICMS"},
    {"ESTORNO_DEBITO", "ESTORNOS_DEBITO_ICMS"},
    {"VALOR_SAIDA", "VALOR_IMPOSTO_ICMS_DEBITO"},
    {"VALOR_ENTRADA", "VALOR_IMPOSTO_ICMS_CREDITO"},
};

// The texts end with an open parenthesis that pagamentosFaltando closes: for UF SP the message
// ends in "ICMS ST (SP).". The amount column carries the ICMS ending, as in the ST columns of
// gravaTotais.
const RecusaPagamento RecusaPagamentoST{
    "IMPOSTO_RECOLHER_ICMS", "Operação não permitida! Por favor informe o Código Obrigação para o ICMS ST (",
    "Operação não permitida! Por favor informe o Código Receita para o ICMS ST (",
    "Operação não permitida! Por favor informe a Data do Vencimento do recolhimento para o ICMS ST ("};
const RecusaPagamento RecusaPagamentoDIFAL{
    "IMPOSTO_RECOLHER_DIFAL", "Operação não permitida! Por favor informe o Código Obrigação para o DIFAL (",
    "Operação não permitida! Por favor informe o Código Receita para o DIFAL (",
    "Operação não permitida! Por favor informe a Data do Vencimento do recolhimento para o DIFAL ("};
// Reads the same amount column as the DIFAL entry; only the wording differs, so the summary passed
// with it must have its tax under that name.
const RecusaPagamento RecusaPagamentoFCP{
    "IMPOSTO_RECOLHER_DIFAL", "Operação não permitida! Por favor informe o Código Obrigação para o FCP (",
    "Operação não permitida! Por favor informe o Código Receita para o FCP (",
    "Operação não permitida! Por favor informe a Data do Vencimento do recolhimento para o FCP ("};

// A closed summary gives the same empty list as one with nothing missing, so the caller has to
// open it first if the check is to count.
QStringList pagamentosFaltando(db::Query& resumo, const RecusaPagamento& textos) {
    QStringList faltam;
    if (!resumo.isOpen())
        return faltam;
    for (resumo.first(); !resumo.eof(); resumo.next())
        if (campo(resumo, textos.valor).asFloat() > 0)
            faltam << faltaPagamento(resumo, textos.obrigacao, textos.receita, textos.vencimento,
                                     campo(resumo, "UF").asString() + QStringLiteral(")."));
    resumo.first();
    return faltam;
}

// Takes the amount as an argument instead of reading it from the row, and passes complete
// sentences, as a period row has no UF to append.
QStringList pagamentoIcmsFaltando(db::Dataset& linha, double impostoRecolher) {
    if (impostoRecolher <= 0)
        return {};
    return faltaPagamento(
        linha, "Operação não permitida! Por favor informe o Código Obrigação para o ICMS Próprio.",
        "Operação não permitida! Por favor informe o Código Receita para o ICMS Próprio.",
        "Operação não permitida! Por favor informe a Data do Vencimento do recolhimento para o ICMS "
        "Próprio.");
}

// An empty list returns normally, so lists from several checks can be joined and passed once,
// letting the user see all the gaps together. The message is carried as UTF-8.
void recusaPagamentosFaltando(const QStringList& faltam) {
    if (!faltam.isEmpty())
        throw std::runtime_error(faltam.join(QStringLiteral("\r\n")).toStdString());
}

void corDaFonte(QWidget* w, const QColor& cor) {
    // Starts from the control's own palette, so its other colours are kept. Edits draw with Text
    // and labels with WindowText; setting both makes this work for either.
    QPalette p = w->palette();
    p.setColor(QPalette::Text, cor);
    p.setColor(QPalette::WindowText, cor);
    w->setPalette(p);
}

void listaObrigacoes(ui::LookupCombo* caixa, db::Query& obrigacoes, ui::DataSource* fonte) {
    // A missing box is accepted and ignored. The entry count doubles as the sign that the list was
    // already loaded.
    if (!caixa || caixa->count() > 0)
        return;
    // The query is opened only if needed, so several boxes can share one result.
    if (!obrigacoes.isOpen())
        obrigacoes.open();
    caixa->setListSource(fonte);
    caixa->setKeyField(QStringLiteral("ID_TABELA_OBRIGACAO_ICMS"));
    caixa->setListField(QStringLiteral("DESCRICAO_OBRIGACAO"));
}

// Works on the row MainTable stands on. parametros is called once, inside the transaction, to fill
// the parameters of sql before it runs.
void executaEtapaApuracao(TF_DetailGrid5& tela, const QString& sql,
                          const std::function<void(db::Query&)>& parametros) {
    db::Query* linha = tela.MainTable;
    const auto emEdicao = [linha] {
        return linha->state() == db::DatasetState::Edit || linha->state() == db::DatasetState::Insert;
    };
    // Pending edits are saved ahead of the step, so its statement works on the stored row as the
    // user left it. This save comes before the step's transaction and is not undone if the step
    // fails.
    if (emEdicao())
        tela.Grava();
    TF_DetailGrid5::TGravacao gravacao;
    // Captures locals by reference, so it may only run during the GravaEmTransacao call below.
    gravacao.Prepara = [&] {
        db::Query q(nullptr, QStringLiteral("Data_base"));
        q.sql().setText(sql);
        parametros(q);
        // The statement is opened as a query and its result is discarded: only its effect in the
        // database counts.
        q.open();
        q.close();
        // Fields can be set only in an editing state, and the row may already be in one.
        if (!emEdicao())
            linha->edit();
        // The stamp follows the statement, so a step that throws leaves the row without a new user
        // or time. The time is the server's, independent of the workstation's clock.
        campo(*linha, "USUARIO_APURACAO").setAsString(BuscaUsuario());
        campo(*linha, "DATA_APURACAO").setValue(BuscaDataServidor());
    };
    gravacao.ChamaOnCommit = false;
    gravacao.ContinuaEditando = true;
    tela.GravaEmTransacao(gravacao);
}

} // namespace resumo_apuracao
