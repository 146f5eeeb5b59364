/*
 * Builds a read-only grid over the rows a database function returns for one company and period,
 * restricted to those marked ICMS/IPI. The constructor joins query, data source and grid but opens
 * nothing. FormShow opens the query, and its BeforeOpen handler then fills the three parameters
 * from the current row of the period list in TF_ApuracaoIcmsIPI. That list must therefore be open
 * and on a row before this form is shown; otherwise the opening fails with an exception.
 */
#include "assessment/U_Documentos_Inconsistentes_Apuracao_ICMS.h"

#include "assessment/U_ApuracaoIcmsIPI.h"
#include "platform/db/Query.h"
#include "platform/ui/Buttons.h"
#include "platform/ui/DataSource.h"
#include "platform/ui/GridView.h"

#include <QAbstractItemView>
#include <QVBoxLayout>
#include <stdexcept>

namespace {

// The three :P_ parameters must have the names that the BeforeOpen handler looks up. SITUACAO and
// APURACAO are selected too, but have no column in the grid.
constexpr auto Q_DocumentosInconsistentes_SQL =
    R"SQL(SELECT F.TIPO, F.ORIGEM, F.CODIGO_EMPRESA, F.BLOCO_EFD, F.PDV, F.MODELO, F.ESPECIE, F.SERIE, F.DOCUMENTO,
       F.FORMA_EMISSAO, F.DATA_EMISSAO, F.DATA_SAIDA_ENTRADA, F.SITUACAO, F.DESCRICAO_INCONSISTENCIA, F.APURACAO
  FROM pkg_inconsistencia_fiscal.ppl_inconsistencia_fiscal(:P_CODIGO_EMPRESA, :P_DATA_INICIAL, :P_DATA_FINAL) F
 WHERE F.APURACAO = 'ICMS/IPI')SQL";

// The order here is the column order of the grid, and retranslateUi assigns captions by the same
// index. An entry added, removed or moved here needs the same change in its list of titles.
const char* const kCampos[] = {"TIPO",
                               "ORIGEM",
                               "CODIGO_EMPRESA",
                               "BLOCO_EFD",
                               "PDV",
                               "MODELO",
                               "ESPECIE",
                               "SERIE",
                               "DOCUMENTO",
                               "FORMA_EMISSAO",
                               "DATA_EMISSAO",
                               "DATA_SAIDA_ENTRADA",
                               "DESCRICAO_INCONSISTENCIA"};

} // namespace

TF_Documentos_Inconsistentes::TF_Documentos_Inconsistentes(QWidget* parent) : TF_Print_Form5(parent) {
    setObjectName(QStringLiteral("F_Documentos_Inconsistentes"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinMaxButtonsHint |
                   Qt::WindowCloseButtonHint);
    resize(900, 420);
    B_Visualiza->setVisible(false);
    B_Imprime->setVisible(false);
    ToolButton1->setVisible(false);

    Q_DocumentosInconsistentes = new db::Query(this);
    Q_DocumentosInconsistentes->setObjectName(QStringLiteral("Q_DocumentosInconsistentes"));
    Q_DocumentosInconsistentes->sql().setText(QString::fromUtf8(Q_DocumentosInconsistentes_SQL));
    // Binding the parameters in this event, not in FormShow, means that whichever code opens the
    // query gets the period current at that moment.
    Q_DocumentosInconsistentes->setHandler(
        db::DatasetEvent::BeforeOpen, [this](db::Dataset& ds) { Q_DocumentosInconsistentesBeforeOpen(ds); });
    DS_DocumentosInconsistentes = new ui::DataSource(this, Q_DocumentosInconsistentes);
    DS_DocumentosInconsistentes->setObjectName(QStringLiteral("DS_DocumentosInconsistentes"));

    auto* layout = new QVBoxLayout(clientArea());
    layout->setContentsMargins(0, 0, 0, 0);
    cxGrid2 = new ui::GridView(clientArea());
    cxGrid2->setObjectName(QStringLiteral("cxGrid2"));
    DBTVDocInconsistentes = new ui::GridTableView(cxGrid2);
    DBTVDocInconsistentes->setObjectName(QStringLiteral("DBTVDocInconsistentes"));
    cxGrid2->addView(DBTVDocInconsistentes);
    // The field name serves twice: TIPO gives a column named DBTVDocInconsistentesTIPO that is
    // bound to field TIPO.
    for (const char* campo : kCampos)
        DBTVDocInconsistentes->createColumn(QStringLiteral("DBTVDocInconsistentes") + QLatin1String(campo),
                                            QLatin1String(campo));
    DBTVDocInconsistentes->setEditing(false);
    DBTVDocInconsistentes->setGroupByBox(false);
    DBTVDocInconsistentes->setSelectionMode(QAbstractItemView::ExtendedSelection);
    DBTVDocInconsistentes->setDataSource(DS_DocumentosInconsistentes);
    layout->addWidget(cxGrid2);

    // This comes last because it reaches the columns by index, so they must exist by now. The
    // qualified name states which override runs during construction.
    TF_Documentos_Inconsistentes::retranslateUi();
}

TF_Documentos_Inconsistentes::~TF_Documentos_Inconsistentes() = default;

void TF_Documentos_Inconsistentes::retranslateUi() {
    TF_Print_Form5::retranslateUi();
    setWindowTitle(tr("Documentos Inconsistentes"));
    const QString titulos[] = {tr("Tipo"),
                               tr("Origem"),
                               tr("Empresa"),
                               tr("Bloco EFD"),
                               QStringLiteral("PDV"),
                               tr("Mod"),
                               tr("Esp."),
                               tr("Série"),
                               tr("Documento"),
                               tr("Modo"),
                               tr("Emissão"),
                               tr("Saída"),
                               tr("Descrição Inconsistência")};
    // Index i pairs a title with the i-th entry of kCampos: column 5 is MODELO and gets "Mod",
    // column 9 is FORMA_EMISSAO and gets "Modo".
    for (int i = 0; i < int(std::size(titulos)); ++i)
        DBTVDocInconsistentes->column(i)->setCaption(titulos[i]);
}

void TF_Documentos_Inconsistentes::FormShow(QObject* Sender) {
    TF_Print_Form5::FormShow(Sender);
    // Closing first makes each showing run the query again, so a form that is kept and shown a
    // second time follows a change of period.
    Q_DocumentosInconsistentes->close();
    Q_DocumentosInconsistentes->open();
}

void TF_Documentos_Inconsistentes::Q_DocumentosInconsistentesBeforeOpen(db::Dataset&) {
    // The period being edited: the current row of the period list.
    TF_ApuracaoIcmsIPI* lista = F_ApuracaoIcmsIPI.get();
    // The tests run left to right, so the list is checked for null before its table is touched.
    // The exception leaves before any parameter is changed.
    if (!lista || !lista->MainTable->isOpen() || lista->MainTable->isEmpty())
        throw std::runtime_error("Nenhum período de apuração selecionado.");
    db::Query& periodo = *lista->MainTable;
    Q_DocumentosInconsistentes->paramByName(QStringLiteral("P_CODIGO_EMPRESA"))
        .setAsFloat(periodo.fieldByName(QStringLiteral("CODIGO_EMPRESA")).asFloat());
    Q_DocumentosInconsistentes->paramByName(QStringLiteral("P_DATA_INICIAL"))
        .setAsDate(periodo.fieldByName(QStringLiteral("DATA_INICIAL")).asDate());
    Q_DocumentosInconsistentes->paramByName(QStringLiteral("P_DATA_FINAL"))
        .setAsDate(periodo.fieldByName(QStringLiteral("DATA_FINAL")).asDate());
}
