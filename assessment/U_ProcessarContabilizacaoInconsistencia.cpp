/*
 * Lists the rows of an inconsistency table in a grid with a row count below, and prints the same
 * rows as a report. One query feeds both, so the printout has the grid's rows in the query's
 * order. The constructor builds grid and report, sets the captions, and ends with FormCreate,
 * which stores the company and period texts and opens the query. Those texts reach the report only
 * when printing starts, through RelatorioBeforePrint.
 */
#include "assessment/U_ProcessarContabilizacaoInconsistencia.h"

#include "assessment/ElementosRelatorio.h"
#include "routines/Rotinas.h"
#include "platform/db/FormatSettings.h"
#include "platform/db/Query.h"
#include "platform/report/Report.h"
#include "platform/report/ReportElements.h"
#include "platform/ui/Buttons.h"
#include "platform/ui/DataSource.h"
#include "platform/ui/GridView.h"
#include "platform/ui/Guard.h"

#include <QLabel>
#include <QVBoxLayout>

namespace {

// There is no WHERE clause, so whatever the table holds is listed. DESCRICAO is the first 250
// characters for the grid, while I.* still brings the whole DESCRICAO_ERRO that the report's memo
// prints.
constexpr auto Q_Inconsistencia_SQL = R"SQL(SELECT I.*, substr(I.DESCRICAO_ERRO, 1, 250) AS DESCRICAO
  FROM KORVA_FIS.INCONSISTENCIA_CONTABILIZACAO I
 ORDER BY I.DATA, I.ESPECIE)SQL";

// Pairs the object name of a grid column with the query field it shows.
struct Coluna {
    const char* nome;
    const char* campo;
};
// Captions are set in retranslateUi, in this order.
const Coluna kColunas[] = {{"cxGrid1DBTableView1CODIGO_EMPRESA", "CODIGO_EMPRESA"},
                           {"cxGrid1DBTableView1DATA", "DATA"},
                           {"cxGrid1DBTableView1CHAVE", "CHAVE"},
                           {"cxGrid1DBTableView1ESPECIE", "ESPECIE"},
                           {"cxGrid1DBTableView1DOCUMENTO", "DOCUMENTO"},
                           {"cxGrid1DBTableView1DESCRICAO", "DESCRICAO"}};

} // namespace

TF_ProcessarContabilizacaoInconsistencia::TF_ProcessarContabilizacaoInconsistencia(QWidget* parent)
    : TF_Single_Form5(parent) {
    setObjectName(QStringLiteral("F_ProcessarContabilizacaoInconsistencia"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinMaxButtonsHint |
                   Qt::WindowCloseButtonHint);
    resize(800, 450);

    B_Imprime = new ui::SpeedButton(ToolBar1);
    B_Imprime->setObjectName(QStringLiteral("B_Imprime"));
    QFont negrito = B_Imprime->font();
    negrito.setBold(true);
    B_Imprime->setFont(negrito);
    // The position is taken before anything is inserted. With B_Sair at 3, the divider takes 3 and
    // moves B_Sair to 4; the print button then goes in at 4, which leaves divider, print, exit.
    const int sair = ToolBar1->indexOf(B_Sair);
    ToolButton1 = ToolBar1->insertDivider(sair, QStringLiteral("ToolButton1"));
    ToolBar1->insertWidget(sair + 1, B_Imprime);
    ui::connectGuarded(B_Imprime, &QToolButton::clicked, this, [this] { B_ImprimeClick(B_Imprime); });

    Q_Inconsistencia = new db::Query(this);
    Q_Inconsistencia->setObjectName(QStringLiteral("Q_Inconsistencia"));
    Q_Inconsistencia->sql().setText(QString::fromUtf8(Q_Inconsistencia_SQL));
    DS_Inconsistencia = new ui::DataSource(this, Q_Inconsistencia);
    DS_Inconsistencia->setObjectName(QStringLiteral("DS_Inconsistencia"));

    auto* layout = new QVBoxLayout(clientArea());
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    cxGrid1 = new ui::GridView(clientArea());
    cxGrid1->setObjectName(QStringLiteral("cxGrid1"));
    cxGrid1DBTableView1 = new ui::GridTableView(cxGrid1);
    cxGrid1DBTableView1->setObjectName(QStringLiteral("cxGrid1DBTableView1"));
    cxGrid1->addView(cxGrid1DBTableView1);
    for (const Coluna& c : kColunas) {
        ui::GridColumn* coluna =
            cxGrid1DBTableView1->createColumn(QLatin1String(c.nome), QLatin1String(c.campo));
        coluna->setHeaderAlignment(Qt::AlignCenter);
        coluna->setReadOnly(true);
    }
    cxGrid1DBTableView1->setEditing(false);
    cxGrid1DBTableView1->setDataSource(DS_Inconsistencia);
    layout->addWidget(cxGrid1, 1);
    cxGrid1DBTableView1Footer = new QLabel(clientArea());
    cxGrid1DBTableView1Footer->setObjectName(QStringLiteral("cxGrid1DBTableView1Footer"));
    cxGrid1DBTableView1Footer->setMargin(3);
    layout->addWidget(cxGrid1DBTableView1Footer);
    // Both signals lead to the same recount, so the total follows a change in the rows as well as
    // the opening or closing of the query.
    connect(Q_Inconsistencia, &db::Dataset::layoutChanged, this, [this] { atualizaRodape(); });
    connect(Q_Inconsistencia, &db::Dataset::stateChanged, this, [this] { atualizaRodape(); });

    // The printed list: header with the company and the period, one band per inconsistency with its whole
    // description, footer with the print date and the page.
    Relatorio = new report::Report(this);
    Relatorio->setObjectName(QStringLiteral("Relatorio"));
    Relatorio->page().paper = QPageSize::A4;
    Relatorio->setDataset(Q_Inconsistencia);
    // With no inconsistencies the report still prints, with its header and footer but no detail
    // rows.
    Relatorio->setPrintIfEmpty(true);
    // Right-hand elements are sized from this width, not from a constant. If it were 190, the key
    // column, which starts at 160, would get 30.
    const double largura = Relatorio->bandWidth();
    report::Band& cabecalho =
        Relatorio->addBand(report::BandKind::PageHeader, QStringLiteral("ppHeaderBand1"));
    cabecalho.setHeight(26);
    auto* titulo = cabecalho.addLabel(QStringLiteral("ppLabel1"),
                                      QStringLiteral("Relação Inconsistências Contabilização"), 0, 1);
    titulo->setGeometry(0, 1, largura, 7);
    titulo->setFontSize(12);
    titulo->setBold(true);
    titulo->setAlignment(report::Align::Right);
    const auto rotulo = [&cabecalho](const QString& nome, const QString& texto, double left, double top,
                                     double width, bool negrito) {
        return rotuloCabecalho(cabecalho, nome, texto, left, top, width, negrito);
    };
    rotulo(QStringLiteral("ppLabel2"), QStringLiteral("Empresa:"), 0, 9, 17, true);
    // Created empty and kept in a member, as is pplbPeriodo below, because the text is filled in
    // just before printing.
    pplbEmpresa = rotulo(QStringLiteral("pplbEmpresa"), QString(), 17, 9, 150, false);
    rotulo(QStringLiteral("ppLabel3"), QStringLiteral("Período:"), 0, 14, 17, true);
    pplbPeriodo = rotulo(QStringLiteral("pplbPeriodo"), QString(), 17, 14, 80, false);
    // Columns: company, kind, document, description, date, key.
    struct Posicao {
        const char* titulo;
        const char* campo;
        double left;
        double width;
        report::Align align;
    };
    // Each column starts 1 or 2 units after the previous one ends: 16 + 14 = 30 and the next is at
    // 31. Widening one means moving those to its right. The null field marks the description,
    // which gets a title here but no data field.
    const Posicao posicoes[] = {{"Empresa", "CODIGO_EMPRESA", 0, 14, report::Align::Right},
                                {"Espécie", "ESPECIE", 16, 14, report::Align::Left},
                                {"Documento", "DOCUMENTO", 31, 24, report::Align::Left},
                                {"Descrição", nullptr, 56, 84, report::Align::Left},
                                {"Data", "DATA", 141, 18, report::Align::Left},
                                {"Chave", "CHAVE", 160, largura - 160, report::Align::Right}};
    report::Band& detalhe = Relatorio->addBand(report::BandKind::Detail, QStringLiteral("ppDetailBand1"));
    detalhe.setHeight(5);
    for (const Posicao& p : posicoes) {
        // Four leading bytes are enough to keep the names apart, as in ppTituloDocu and
        // ppTituloDesc.
        report::Label* t = rotulo(QStringLiteral("ppTitulo") + QLatin1String(p.titulo).left(4),
                                  QString::fromUtf8(p.titulo), p.left, 20.5, p.width, true);
        t->setAlignment(p.align);
        if (!p.campo)
            continue;
        report::DataField* f = detalhe.addDataField(QStringLiteral("ppDB") + QLatin1String(p.campo),
                                                    QLatin1String(p.campo), p.left, 0.5, p.width);
        f->setHeight(4);
        f->setFontSize(8);
        f->setAlignment(p.align);
    }
    // Supplies the value for the description column skipped in the loop. Its left edge and width,
    // 56 and 84, repeat that column's entry in posicoes and must change together with it.
    auto* memo = detalhe.add<report::Memo>(QStringLiteral("ppDBMemo1"));
    memo->setFieldName(QStringLiteral("DESCRICAO_ERRO"));
    memo->setGeometry(56, 0.5, 84, 4);
    memo->setFontSize(8);
    // Lets a long description grow past the height of 4 instead of being cut to one line.
    memo->setStretch(true);
    cabecalho.addLine(QStringLiteral("ppLine1"), 0, 25.5, largura);

    report::Band& rodape = Relatorio->addBand(report::BandKind::PageFooter, QStringLiteral("ppFooterBand1"));
    rodape.setHeight(8);
    rodape.addLine(QStringLiteral("ppLine2"), 0, 0.5, largura);
    textoRodape(rodape, QStringLiteral("ppLabel10"), QStringLiteral("Korva - Sistemas Corporativos - RB"), 0,
                70);
    textoRodape(rodape, QStringLiteral("ppLabel11"), QStringLiteral("Emissão:"), 95, 14);
    dadoRodape(rodape, QStringLiteral("ppSystemVariable1"), report::SysDataKind::DateTime, 109, 35);
    textoRodape(rodape, QStringLiteral("ppLabel12"), QStringLiteral("Pag.:"), 160, 10);
    auto* numero = dadoRodape(rodape, QStringLiteral("ppSystemVariable2"), report::SysDataKind::PageNumber,
                              170, largura - 170);
    numero->setAlignment(report::Align::Right);
    Relatorio->setBeforePrint([this](report::Report& r) { RelatorioBeforePrint(&r); });

    // Needs the grid columns, the print button, the footer label and the report, so it follows
    // their creation. The query is still closed here and the footer starts from a count of zero;
    // FormCreate then opens it.
    TF_ProcessarContabilizacaoInconsistencia::retranslateUi();
    FormCreate(this);
}

TF_ProcessarContabilizacaoInconsistencia::~TF_ProcessarContabilizacaoInconsistencia() = default;

void TF_ProcessarContabilizacaoInconsistencia::retranslateUi() {
    TF_Single_Form5::retranslateUi();
    setWindowTitle(tr("Inconsistências Contábeis"));
    B_Imprime->setText(tr("&Imprime"));
    B_Imprime->setToolTip(tr("Imprimir o relatório"));
    const QString titulos[] = {tr("Empresa"), tr("Data"),      tr("Chave"),
                               tr("Espécie"), tr("Documento"), tr("Descrição")};
    for (int i = 0; i < int(std::size(titulos)); ++i)
        cxGrid1DBTableView1->column(i)->setCaption(titulos[i]);
    // Reads back the window title set above, so the order matters: earlier, the report would keep
    // the previous title.
    Relatorio->setTitle(windowTitle());
    atualizaRodape();
}

// Runs once, from the constructor. Company, period text and rows are thus those of the moment the
// form was created.
void TF_ProcessarContabilizacaoInconsistencia::FormCreate(QObject*) {
    TF_Single_Form5::FormCreate();
    sEmpresaContabil = BuscaNomeEmpresa(BuscaEmpresaAtual().toDouble());
    const QString formato = db::formatSettings().shortDateFormat;
    sPeriodoContabil = BuscaDataServidor().date().toString(formato) + QStringLiteral(" a ") +
                       BuscaDataServidor().date().toString(formato);
    Q_Inconsistencia->open();
}

// Adds nothing to the base behaviour: the query is not reopened here, so showing the form again
// keeps the rows already loaded.
void TF_ProcessarContabilizacaoInconsistencia::FormShow(QObject* Sender) {
    TF_Single_Form5::FormShow(Sender);
}

// The device is set on every click because the report and its settings last as long as the form.
// The report calls RelatorioBeforePrint on its way to the printer.
void TF_ProcessarContabilizacaoInconsistencia::B_ImprimeClick(QObject*) {
    Relatorio->printSettings().device = report::PrintSettings::Device::Printer;
    Relatorio->reset();
    Relatorio->print(this);
}

void TF_ProcessarContabilizacaoInconsistencia::RelatorioBeforePrint(QObject*) {
    pplbEmpresa->setText(sEmpresaContabil);
    pplbPeriodo->setText(sPeriodoContabil);
}

// Also called while the query is closed, from retranslateUi and on state changes, so it checks
// isOpen before asking for a count and uses 0 otherwise.
void TF_ProcessarContabilizacaoInconsistencia::atualizaRodape() {
    const int linhas = Q_Inconsistencia->isOpen() ? Q_Inconsistencia->recordCount() : 0;
    cxGrid1DBTableView1Footer->setText(QStringLiteral("Total:") + db::floatToTextGrouped(linhas, 0));
}
