#include "efd/C_ExportacaoEFD.h"

#include "assessment/U_ApuracaoIcmsIPI.h"
#include "efd/ExecucaoEFD.h"
#include "efd/RelatorioInscricaoEFD.h"
#include "framework/C_PesquisaGlobal5.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/report/Report.h"
#include "platform/ui/Abort.h"
#include "platform/ui/Buttons.h"
#include "platform/ui/Choices.h"
#include "platform/ui/Edits.h"
#include "platform/ui/Focus.h"
#include "platform/ui/Guard.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/Modal.h"
#include "routines/ArquivoTexto.h"
#include "routines/Rotinas.h"

#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QPalette>
#include <QStyle>
#include <QVBoxLayout>
#include <algorithm>
#include <memory>
#include <stdexcept>

namespace {

constexpr auto Q_ContaContabil = R"SQL(
SELECT DESCRICAO, CONTA FROM KORVA_FIS.CONTA_CONTABIL WHERE CODIGO_CONTA_CONTABIL = :codigo_conta_contabil
)SQL";

// The active accounts of the company and of the companies it is a branch of (lookup and check).
constexpr auto contasDaEmpresa = R"SQL(
  FROM KORVA_FIS.CONTA_CONTABIL
 WHERE ATIVA = 1
   AND (CODIGO_EMPRESA = :codigo_empresa
        OR CODIGO_EMPRESA IN (SELECT CODIGO_EMPRESA FROM KORVA_FIS.FILIAL
                               WHERE CODIGO_EMPRESA_FILIAL = :codigo_empresa)))SQL";

constexpr auto Q_TabelasPreco = R"SQL(SELECT NUMERO_TABELA AS "Número Tabela", DESCRICAO AS "Descrição"
  FROM KORVA_VEN.TABELA_PRECO
 WHERE CANCELADO = 0)SQL";

// The period row whose existence lets the block K start date lock the editor.
constexpr auto Q_PeriodoBlocoK = R"SQL(
SELECT A.GERA_BLOCO_K, E.DATA_VIGENCIA_BLOCO_K
  FROM KORVA_FIS.APURACAO_ICMS A
  JOIN KORVA_FIS.EMPRESA E ON E.CODIGO_EMPRESA = A.CODIGO_EMPRESA
 WHERE A.ID_APURACAO_ICMS = :id_apuracao_icms
   AND A.CODIGO_EMPRESA = :codigo_empresa
)SQL";

const QString erroAoGerar = QStringLiteral("Erro ao tentar gerar o arquivo!");
const QString concluido = QStringLiteral("Processamento Concluído!");
const QString tabelaNaoCadastrada = QStringLiteral("Tabela de Preço não cadastrada ou está cancelada!");
const QString contaInexistente = QStringLiteral(
    "Conta Contábil inexistente, inativa ou não pertence à empresa selecionada! Por favor, verifique!");

template <class T> T* componente(QWidget* pai, const char* nome, const QRect& onde = {}) {
    auto* w = new T(pai);
    w->setObjectName(QLatin1String(nome));
    if (onde.isValid())
        w->setGeometry(onde);
    return w;
}

QLabel* rotulo(QWidget* pai, const char* nome, const QString& texto, const QRect& onde) {
    auto* l = componente<QLabel>(pai, nome, onde);
    l->setText(texto);
    return l;
}

// The description labels beside a code edit: navy and bold.
void destaca(QLabel* l) {
    QPalette p = l->palette();
    p.setColor(QPalette::WindowText, QColor(0, 0, 128));
    l->setPalette(p);
    QFont f = l->font();
    f.setBold(true);
    l->setFont(f);
}

bool semValor(const QString& texto) {
    const QString t = texto.trimmed();
    return t.isEmpty() || t == QLatin1String("0");
}

bool teclaF3(QKeyEvent* event) {
    return event->key() == Qt::Key_F3 && event->modifiers() == Qt::NoModifier;
}

} // namespace

void efd::pintaFundo(QWidget* w, QPalette::ColorRole papel) {
    QPalette p = w->palette();
    p.setColor(QPalette::Base, QPalette().color(papel));
    w->setPalette(p);
}

TF_ExportacaoEFD::TF_ExportacaoEFD(const efd::ConfiguracaoTela& configuracao, QWidget* AOwner,
                                   int CodigoEmpresa, int IdApuracao, int geraBloco1010,
                                   const QDate& dataInicial, const QDate& dataFinal,
                                   const QString& caminhoArquivo, const QVariant& contaContabil)
    : TF_Print_Form5(AOwner), m_configuracao(configuracao) {
    montaTela();
    v_CodigoEmpresa = CodigoEmpresa;
    v_DataInicial = dataInicial;
    v_DataFinal = dataFinal;
    v_idApuracaoIcms = IdApuracao;
    v_caminhoArquivo = caminhoArquivo.trimmed();
    v_geraBloco1010 = geraBloco1010;
    cxdDataBase->setDate(dataFinal);
    if (DBEdtConta && contaContabil.isValid() && !contaContabil.isNull()) {
        vconta_contabil = contaContabil;
        db::Query q;
        q.sql().setText(QString::fromUtf8(Q_ContaContabil));
        q.paramByName(QStringLiteral("codigo_conta_contabil")).setValue(contaContabil);
        q.open();
        if (!q.isEmpty()) {
            lblContaContabil->setText(q.fieldByName(QStringLiteral("DESCRICAO")).asString());
            DBEdtConta->setText(q.fieldByName(QStringLiteral("CONTA")).asString());
        }
    }
}

TF_ExportacaoEFD::TF_ExportacaoEFD(const efd::ConfiguracaoTela& configuracao, QWidget* AOwner)
    : TF_Print_Form5(AOwner), m_configuracao(configuracao) {
    montaTela();
}

void TF_ExportacaoEFD::montaTela() {
    setObjectName(QStringLiteral("F_ExportacaoEFD"));
    B_Visualiza->setVisible(false);
    const efd::ControlesTela& controles = m_configuracao.controles;

    // The top panel: the block H group, its check box drawn over the group's top edge as its title, and the
    // purpose group below it. The inventory group fills the rest of the window. The optional controls exist
    // only where the configuration has them; their places stay empty otherwise.
    QWidget* area = clientArea();
    auto* painel = Panel1 = componente<QWidget>(area, "Panel1");
    painel->setFixedHeight(232);
    GroupBox2 = componente<QGroupBox>(painel, "GroupBox2", QRect(8, 8, 941, 162));
    CheckBox2 = componente<ui::CheckBox>(painel, "CheckBox2", QRect(18, 0, 240, 20));
    CheckBox2->setAutoFillBackground(true);
    Label4 = rotulo(painel, "Label4", QString(), QRect(20, 28, 100, 16));
    cxdDataBase = componente<ui::DateEdit>(painel, "cxdDataBase", QRect(20, 46, 100, 24));
    chkRegistroH010 = componente<ui::CheckBox>(painel, "chkRegistroH010", QRect(140, 48, 270, 20));
    chkRegistroH010->setObjectName(m_configuracao.nomeChaveEditor);
    SpeedButton1 = componente<ui::SpeedButton>(painel, "SpeedButton1", QRect(412, 44, 28, 28));
    SpeedButton1->setIcon(style()->standardIcon(QStyle::SP_BrowserReload));
    chkItensInativos = nullptr;
    if (controles.itensInativos) {
        chkItensInativos = componente<ui::CheckBox>(painel, "chkItensInativos", QRect(700, 142, 230, 20));
        chkItensInativos->setChecked(true);
        chkItensInativos->setEnabled(false);
    }
    Label5 = rotulo(painel, "Label5", QString(), QRect(470, 26, 200, 16));
    cxRadioGroup3 = componente<ui::RadioGroup>(painel, "cxRadioGroup3", QRect(466, 40, 474, 42));
    cxRadioGroup3->setColumns(3);
    cxRadioGroup3->setItems(opcoesInclusao());
    lblValorUnitarioBaseado = nullptr;
    cxRadioGroup2ValorUnitario = nullptr;
    if (controles.valoracao) {
        lblValorUnitarioBaseado =
            rotulo(painel, "lblValorUnitarioBaseado", QString(), QRect(20, 78, 200, 16));
        cxRadioGroup2ValorUnitario =
            componente<ui::RadioGroup>(painel, "cxRadioGroup2ValorUnitario", QRect(16, 94, 668, 42));
        cxRadioGroup2ValorUnitario->setColumns(4);
        cxRadioGroup2ValorUnitario->setItems(opcoesValorUnitario());
    }
    L_TabelaPreco = nullptr;
    Ed_TabelaPreco = nullptr;
    Btn_TabelaPreco = nullptr;
    L_DescricaoTabela = nullptr;
    if (controles.valoracao && controles.tabelaPreco) {
        L_TabelaPreco = rotulo(painel, "L_TabelaPreco", QString(), QRect(700, 78, 90, 16));
        Ed_TabelaPreco = componente<ui::Edit>(painel, "Ed_TabelaPreco", QRect(700, 100, 60, 24));
        Ed_TabelaPreco->setText(QStringLiteral("0"));
        Btn_TabelaPreco = componente<ui::SpeedButton>(painel, "Btn_TabelaPreco", QRect(762, 100, 24, 24));
        Btn_TabelaPreco->setText(QStringLiteral("..."));
        L_DescricaoTabela =
            rotulo(painel, "L_DescricaoTabela", QStringLiteral("<Todos>"), QRect(792, 104, 150, 16));
        destaca(L_DescricaoTabela);
        for (QWidget* w : controlesTabelaPreco())
            w->setVisible(false);
    }
    Label1 = nullptr;
    DBEdtConta = nullptr;
    b_conta_contabil = nullptr;
    lblContaContabil = nullptr;
    if (controles.conta) {
        Label1 = rotulo(painel, "Label1", QString(), QRect(20, 144, 100, 16));
        DBEdtConta = componente<ui::Edit>(painel, "DBEdtConta", QRect(120, 140, 150, 24));
        b_conta_contabil = componente<ui::SpeedButton>(painel, "b_conta_contabil", QRect(272, 140, 24, 24));
        b_conta_contabil->setText(QStringLiteral("..."));
        lblContaContabil = componente<QLabel>(painel, "lblContaContabil", QRect(302, 144, 390, 16));
        destaca(lblContaContabil);
    }
    cxRadioGroup1 = componente<ui::RadioGroup>(painel, "cxRadioGroup1", QRect(8, 176, 941, 54));
    cxRadioGroup1->setColumns(2);
    cxRadioGroup1->setItems(finalidades());
    CheckBox2->raise();

    GroupBox1 = componente<QGroupBox>(area, "GroupBox1");
    criaEditorInventario();
    auto* coluna = new QVBoxLayout(area);
    coluna->setContentsMargins(0, 0, 0, 0);
    coluna->addWidget(painel);
    coluna->addWidget(GroupBox1, 1);
    coluna->addStretch(0);

    Q_Inscricao = new db::Query(this);
    Q_Inscricao->setObjectName(QStringLiteral("Q_Inscricao"));
    Q_Inscricao->sql().setText(efd::sqlInscricao());
    RB_Inscricao = efd::criaRelatorioInscricao(this, Q_Inscricao);

    TF_ExportacaoEFD::retranslateUi();
    cxRadioGroup3->setItemIndex(0);
    if (cxRadioGroup2ValorUnitario)
        cxRadioGroup2ValorUnitario->setItemIndex(0);
    cxRadioGroup1->setItemIndex(0);
    // The tab order of the block H group, then the purpose, over the controls that exist.
    QWidget* anterior = nullptr;
    for (QWidget* w :
         {static_cast<QWidget*>(CheckBox2), static_cast<QWidget*>(cxdDataBase),
          static_cast<QWidget*>(chkRegistroH010), static_cast<QWidget*>(chkItensInativos),
          static_cast<QWidget*>(cxRadioGroup3), static_cast<QWidget*>(cxRadioGroup2ValorUnitario),
          static_cast<QWidget*>(Ed_TabelaPreco), static_cast<QWidget*>(DBEdtConta),
          static_cast<QWidget*>(cxRadioGroup1)}) {
        if (!w)
            continue;
        if (anterior)
            setTabOrder(anterior, w);
        anterior = w;
    }
    Panel1->setProperty(ui::kOrdemTabExplicita, true);

    ui::connectGuarded(CheckBox2, &QCheckBox::clicked, this, [this] { CheckBox2Click(CheckBox2); });
    // The editor box's handler runs whenever its state changes, from a click or from code.
    ui::connectGuarded(chkRegistroH010, &QCheckBox::toggled, this,
                       [this] { chkRegistroH010Click(chkRegistroH010); });
    if (!m_configuracao.dataBaseSempreFinal)
        cxdDataBase->setOnExit([this](QObject* sender) { cxdDataBaseExit(sender); });
    if (cxRadioGroup2ValorUnitario)
        ui::connectGuarded(cxRadioGroup2ValorUnitario, &ui::RadioGroup::clicked, this,
                           [this] { cxRadioGroup2ValorUnitarioClick(cxRadioGroup2ValorUnitario); });
    if (Ed_TabelaPreco) {
        ui::connectGuarded(Btn_TabelaPreco, &QToolButton::clicked, this,
                           [this] { Btn_TabelaPrecoClick(Btn_TabelaPreco); });
        Ed_TabelaPreco->setOnExit([this](QObject* sender) { Ed_TabelaPrecoExit(sender); });
        ui::connectGuarded(
            Ed_TabelaPreco, &ui::CustomEdit::keyDown, this,
            [this](QKeyEvent* event, bool* handled) { Ed_TabelaPrecoKeyDown(event, handled); });
    }
    if (DBEdtConta) {
        ui::connectGuarded(b_conta_contabil, &QToolButton::clicked, this,
                           [this] { b_conta_contabilClick(b_conta_contabil); });
        DBEdtConta->setOnExit([this](QObject* sender) { DBEdtContaExit(sender); });
        ui::connectGuarded(DBEdtConta, &ui::CustomEdit::keyDown, this,
                           [this](QKeyEvent* event, bool* handled) { DBEdtContaKeyDown(event, handled); });
    }

    vconta_contabil = QVariant();
    cxdDataBase->setEnabled(true);
    efd::pintaFundo(cxdDataBase, QPalette::Base);
    resize(tamanho(m_configuracao.tamanhos.criada));
}

TF_ExportacaoEFD::~TF_ExportacaoEFD() = default;

const efd::Leiaute& TF_ExportacaoEFD::leiaute() const {
    if (!m_configuracao.catalogo)
        throw std::logic_error(QStringLiteral("EFD: the screen \"%1\" has no layout catalogue yet")
                                   .arg(m_configuracao.titulo)
                                   .toStdString());
    return m_configuracao.catalogo();
}

// The radio groups' choices, made with the groups (their buttons take the groups' place in the tab order)
// and renamed in place when the language changes.
QStringList TF_ExportacaoEFD::opcoesInclusao() {
    return {tr("Valores do Sistema"), tr("Último Processamento"), tr("Vazio")};
}

QStringList TF_ExportacaoEFD::opcoesValorUnitario() {
    return {tr("Custo do Produto"), tr("Custo Médio Ponderado"), tr("Tabela Preço Estoque"),
            tr("Última Entrada")};
}

QStringList TF_ExportacaoEFD::finalidades() {
    return {tr("Remessa do Arquivo Original"), tr("Remessa do Arquivo Substituto")};
}

void TF_ExportacaoEFD::retranslateUi() {
    TF_Print_Form5::retranslateUi();
    B_Imprime->setText(tr("&Gerar Arquivo"));
    B_Imprime->setToolTip(tr("Gerar arquivo"));
    // The layout's version stays as the configuration gives it after the translated name of the file.
    const QString nome = QStringLiteral("Escrituração Fiscal Digital");
    const QString& titulo = m_configuracao.titulo;
    setWindowTitle(titulo.startsWith(nome) ? tr("Escrituração Fiscal Digital") + titulo.mid(nome.size())
                                           : titulo);
    CheckBox2->setText(tr("Gerar Bloco H - Inventário Físico"));
    CheckBox2->resize(CheckBox2->sizeHint().width() + 4, 20);
    Label4->setText(tr("Data Base"));
    chkRegistroH010->setText(tr("Editar Itens do Inventário - RegistroH010"));
    if (chkItensInativos)
        chkItensInativos->setText(tr("Não incluir Itens Inativos"));
    Label5->setText(tr("Opção de Inclusão"));
    cxRadioGroup3->setItems(opcoesInclusao());
    if (cxRadioGroup2ValorUnitario) {
        lblValorUnitarioBaseado->setText(tr("Valor Unitário Baseado em"));
        cxRadioGroup2ValorUnitario->setItems(opcoesValorUnitario());
    }
    if (L_TabelaPreco)
        L_TabelaPreco->setText(tr("Tabela Preço"));
    if (Label1)
        Label1->setText(tr("Conta Contábil"));
    cxRadioGroup1->setTitle(tr("Finalidade do Arquivo"));
    cxRadioGroup1->setItems(finalidades());
    GroupBox1->setTitle(tr("Registro H010 - Itens do Inventário"));
    traduzEditorInventario();
}

QSize TF_ExportacaoEFD::tamanho(QSize configurado) const {
    int direita = 0;
    for (QWidget* w : Panel1->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        direita = std::max(direita, w->geometry().right() + 1);
    // The panel's margin on the right, as on the left of its groups.
    configurado.setWidth(std::max(configurado.width(), direita + 8));
    return configurado;
}

QList<QWidget*> TF_ExportacaoEFD::controlesTabelaPreco() const {
    if (!Ed_TabelaPreco)
        return {};
    return {L_TabelaPreco, Ed_TabelaPreco, Btn_TabelaPreco, L_DescricaoTabela};
}

void TF_ExportacaoEFD::preencheExportacaoEFD(int CodigoEmpresa, const QDate& dataInicial,
                                             const QDate& dataFinal, const QString& caminhoArquivo) {
    v_CodigoEmpresa = CodigoEmpresa;
    v_DataInicial = dataInicial;
    v_DataFinal = dataFinal;
    v_caminhoArquivo = caminhoArquivo.trimmed();
    cxdDataBase->setDate(dataFinal);
}

void TF_ExportacaoEFD::GerenciarExportacaoEFD(int CodigoEmpresa, const QDate& dataInicial,
                                              const QDate& dataFinal, const QString& caminhoArquivo) {
    preencheExportacaoEFD(CodigoEmpresa, dataInicial, dataFinal, caminhoArquivo);
    ui::showModal(this);
}

void TF_ExportacaoEFD::ajustaTela(bool expandir) {
    const efd::TamanhosTela& t = m_configuracao.tamanhos;
    if (const std::optional<int> topo = expandir ? t.topoExpandida : t.topoRecolhida) {
        QRect g = geometry();
        g.moveTop(*topo);
        setGeometry(g);
    }
    resize(tamanho(expandir ? t.expandida : t.recolhida));
    GroupBox1->setVisible(expandir);
}

void TF_ExportacaoEFD::FormShow(QObject* Sender) {
    TF_Print_Form5::FormShow(Sender);
    assentaAlturas();
    GroupBox1->setVisible(false);
    Label5->setVisible(false);
    cxRadioGroup3->setVisible(false);
    mostraValoracao(false);
    const bool inventario = CheckBox2->isChecked();
    cxdDataBase->setEnabled(inventario);
    chkRegistroH010->setEnabled(inventario);
    cxdDataBase->setDate(inventario ? v_DataFinal : QDate());
    SpeedButton1->setEnabled(false);
    habilitaConta(inventario);
}

void TF_ExportacaoEFD::mostraValoracao(bool mostra) {
    if (!cxRadioGroup2ValorUnitario)
        return;
    cxRadioGroup2ValorUnitario->setVisible(mostra);
    lblValorUnitarioBaseado->setVisible(mostra);
}

void TF_ExportacaoEFD::habilitaConta(bool habilita) {
    if (!DBEdtConta)
        return;
    DBEdtConta->setEnabled(habilita);
    b_conta_contabil->setEnabled(habilita);
    efd::pintaFundo(DBEdtConta, habilita ? QPalette::Base : QPalette::Button);
}

// The panel is laid out in rows at the design's places and heights, which are the least each control gets: a
// control whose content needs more (a radio group's items in a larger font) takes it, and the rows below
// move down by what its row grew. The block H group around the first three rows and the panel grow with
// them; the inventory group below gives up the height.
void TF_ExportacaoEFD::assentaAlturas() {
    QList<QList<QWidget*>> linhas = {
        {Label4, cxdDataBase, chkRegistroH010, SpeedButton1, Label5, cxRadioGroup3},
        {lblValorUnitarioBaseado, cxRadioGroup2ValorUnitario, L_TabelaPreco, Ed_TabelaPreco, Btn_TabelaPreco,
         L_DescricaoTabela},
        {Label1, DBEdtConta, b_conta_contabil, lblContaContabil, chkItensInativos},
        {cxRadioGroup1},
    };
    // The controls the configuration leaves out.
    for (QList<QWidget*>& linha : linhas)
        linha.removeAll(nullptr);
    const int linhasDoBlocoH = 3;
    int desce = 0;
    for (int i = 0; i < int(linhas.size()); ++i) {
        int cresce = 0;
        for (QWidget* w : linhas.at(i)) {
            w->move(w->x(), w->y() + desce);
            const int falta = w->minimumSizeHint().height() - w->height();
            if (falta > 0) {
                w->resize(w->width(), w->height() + falta);
                cresce = std::max(cresce, falta);
            }
        }
        desce += cresce;
        if (i == linhasDoBlocoH - 1)
            GroupBox2->resize(GroupBox2->width(), GroupBox2->height() + desce);
    }
    Panel1->setFixedHeight(Panel1->height() + desce);
}

std::optional<bool> TF_ExportacaoEFD::editorTravado() const {
    db::Query periodo;
    periodo.sql().setText(QString::fromUtf8(Q_PeriodoBlocoK));
    periodo.paramByName(QStringLiteral("id_apuracao_icms")).setAsInteger(v_idApuracaoIcms);
    periodo.paramByName(QStringLiteral("codigo_empresa")).setAsInteger(v_CodigoEmpresa);
    periodo.open();
    if (periodo.isEmpty())
        return std::nullopt;
    if (m_configuracao.trava == efd::TravaEditor::GeraBlocoK)
        return periodo.fieldByName(QStringLiteral("GERA_BLOCO_K")).asInteger() == 1;
    // The start date of the company chosen on the period list; without the list, the period's company's.
    QVariant vigencia = periodo.fieldByName(QStringLiteral("DATA_VIGENCIA_BLOCO_K")).value();
    if (F_ApuracaoIcmsIPI && F_ApuracaoIcmsIPI->QryEmpresa && F_ApuracaoIcmsIPI->QryEmpresa->isOpen()) {
        if (const db::Field* f =
                F_ApuracaoIcmsIPI->QryEmpresa->findField(QStringLiteral("DATA_VIGENCIA_BLOCO_K")))
            vigencia = f->value();
    }
    if (vigencia.isNull() || !vigencia.isValid())
        return false;
    const QDate inicio = vigencia.toDate();
    const QDate base = cxdDataBase->date();
    return base.isValid() && base >= inicio;
}

void TF_ExportacaoEFD::CheckBox2Click(QObject*) {
    if (!CheckBox2->isChecked()) {
        chkRegistroH010->setChecked(false);
        cxdDataBase->setEnabled(false);
        cxdDataBase->setDate(QDate());
        chkRegistroH010->setEnabled(false);
        SpeedButton1->setEnabled(false);
        Label5->setVisible(false);
        cxRadioGroup3->setVisible(false);
        mostraValoracao(false);
        if (chkItensInativos)
            chkItensInativos->setEnabled(false);
        habilitaConta(false);
        if (DBEdtConta)
            DBEdtConta->clear();
        ajustaTela(false);
        return;
    }
    cxdDataBase->setEnabled(true);
    chkRegistroH010->setEnabled(true);
    if (m_configuracao.dataBaseSempreFinal || !cxdDataBase->date().isValid())
        cxdDataBase->setDate(v_DataFinal);
    SpeedButton1->setEnabled(false);
    mostraValoracao(true);
    habilitaConta(true);
    if (chkItensInativos)
        chkItensInativos->setEnabled(true);
    if (m_configuracao.geraAposProcessar && !chkRegistroH010->isChecked())
        B_Imprime->setEnabled(true);
    // Without a lock rule the user alone switches the editor on.
    if (m_configuracao.trava == efd::TravaEditor::Nenhuma)
        return;

    const std::optional<bool> travado = editorTravado();
    if (!travado)
        return;
    if (*travado) {
        chkRegistroH010->setChecked(false);
        chkRegistroH010->setEnabled(false);
        travaEditor(true);
        ajustaTela(true);
        Label5->setVisible(true);
        cxRadioGroup3->setVisible(true);
        SpeedButton1->setEnabled(true);
    } else {
        chkRegistroH010->setChecked(true);
        chkRegistroH010->setEnabled(true);
        travaEditor(false);
        SpeedButton1->setEnabled(chkRegistroH010->isChecked());
    }
}

void TF_ExportacaoEFD::chkRegistroH010Click(QObject*) {
    if (chkRegistroH010->isChecked()) {
        abreInventario();
        ajustaTela(true);
        Label5->setVisible(true);
        cxRadioGroup3->setVisible(true);
        SpeedButton1->setEnabled(true);
    } else {
        ajustaTela(false);
        Label5->setVisible(false);
        cxRadioGroup3->setVisible(false);
        SpeedButton1->setEnabled(false);
    }
    // Generating waits for a processing while the editor is on.
    if (m_configuracao.geraAposProcessar)
        B_Imprime->setEnabled(!chkRegistroH010->isChecked());
    b_AdicionaProduto->setEnabled(false);
    b_ExcluiProduto->setEnabled(false);
    cxdDataBase->setEnabled(true);
    efd::pintaFundo(cxdDataBase, QPalette::Base);
}

void TF_ExportacaoEFD::cxdDataBaseExit(QObject*) {
    CheckBox2Click(nullptr);
}

void TF_ExportacaoEFD::cxRadioGroup2ValorUnitarioClick(QObject*) {
    if (!Ed_TabelaPreco)
        return;
    const bool tabelaPreco = cxRadioGroup2ValorUnitario->itemIndex() == 2;
    for (QWidget* w : controlesTabelaPreco())
        w->setVisible(tabelaPreco);
    Ed_TabelaPreco->setText(QStringLiteral("0"));
}

void TF_ExportacaoEFD::Btn_TabelaPrecoClick(QObject*) {
    Ed_TabelaPreco->setFocus(Qt::OtherFocusReason);
    const QVariant numero =
        F_PesquisaGlobal5->Open(QString::fromUtf8(Q_TabelasPreco), 1, 2, 3, pgWordSearch, QString());
    if (numero.isNull())
        return;
    Ed_TabelaPreco->setText(numero.toString());
    Ed_TabelaPrecoExit(Ed_TabelaPreco);
}

void TF_ExportacaoEFD::Ed_TabelaPrecoKeyDown(QKeyEvent* event, bool*) {
    if (teclaF3(event))
        Btn_TabelaPreco->click();
}

void TF_ExportacaoEFD::Ed_TabelaPrecoExit(QObject*) {
    if (!Ed_TabelaPreco)
        return;
    if (semValor(Ed_TabelaPreco->text())) {
        L_DescricaoTabela->setText(QStringLiteral("<Nenhuma>"));
        Ed_TabelaPreco->setText(QStringLiteral("0"));
        return;
    }
    const QString numero = Ed_TabelaPreco->text().trimmed();
    const QString tabela = QStringLiteral("KORVA_VEN.TABELA_PRECO");
    const QString chave = QStringLiteral("NUMERO_TABELA");
    const QString condicao = QStringLiteral("CANCELADO = 0");
    const QVariant descricao = BuscaValorCampo(tabela, QStringLiteral("DESCRICAO"), chave, condicao, numero);
    L_DescricaoTabela->setText(descricao.toString());
    if (descricao.toString().isEmpty()) {
        ui::messageBox(ui::MessageKind::Error, tabelaNaoCadastrada);
        Ed_TabelaPreco->clear();
        Ed_TabelaPreco->setFocus(Qt::OtherFocusReason);
        throw ui::Abort();
    }
    nSeq_TabelaPreco =
        BuscaValorCampo(tabela, QStringLiteral("SEQUENCIAL_TABELA_PRECO"), chave, condicao, numero)
            .toDouble();
}

void TF_ExportacaoEFD::b_conta_contabilClick(QObject*) {
    DBEdtConta->setFocus(Qt::OtherFocusReason);
    const QString sql = QStringLiteral("SELECT CONTA AS \"Conta Contábil\", DESCRICAO AS \"Descrição\"") +
                        QString::fromUtf8(contasDaEmpresa) + QStringLiteral("\n ORDER BY CONTA");
    const QVariant conta = F_PesquisaGlobal5->Open(sql, 1, 2, 3, pgWordSearch, QString(),
                                                   {{QStringLiteral("codigo_empresa"), v_CodigoEmpresa}});
    if (conta.isNull())
        return;
    DBEdtConta->setText(conta.toString());
    DBEdtContaExit(DBEdtConta);
}

void TF_ExportacaoEFD::DBEdtContaKeyDown(QKeyEvent* event, bool*) {
    if (teclaF3(event))
        b_conta_contabil->click();
}

void TF_ExportacaoEFD::DBEdtContaExit(QObject*) {
    if (semValor(DBEdtConta->text()))
        return;
    db::Query q;
    q.sql().setText(QStringLiteral("SELECT DESCRICAO, CODIGO_CONTA_CONTABIL") +
                    QString::fromUtf8(contasDaEmpresa) + QStringLiteral("\n   AND CONTA = :conta"));
    q.paramByName(QStringLiteral("codigo_empresa")).setAsInteger(v_CodigoEmpresa);
    q.paramByName(QStringLiteral("conta")).setAsString(DBEdtConta->text().trimmed());
    q.open();
    if (q.isEmpty()) {
        ui::messageBox(ui::MessageKind::Warning, contaInexistente);
        DBEdtConta->clear();
        throw ui::Abort();
    }
    lblContaContabil->setText(q.fieldByName(QStringLiteral("DESCRICAO")).asString());
    vconta_contabil = q.fieldByName(QStringLiteral("CODIGO_CONTA_CONTABIL")).value();
}

void TF_ExportacaoEFD::IncluirClausulaIN(int chave, const QString& caracter, double numero) {
    efd::IncluirClausulaIN(chave, caracter, numero);
}

QVariantMap TF_ExportacaoEFD::valoresDaExecucao() const {
    QVariantMap v;
    v.insert(QStringLiteral("codigo_empresa"), v_CodigoEmpresa);
    v.insert(QStringLiteral("id_apuracao_icms"), v_idApuracaoIcms);
    v.insert(QStringLiteral("data_inicial"), v_DataInicial);
    v.insert(QStringLiteral("data_final"), v_DataFinal);
    v.insert(QStringLiteral("codigo_finalidade"),
             cxRadioGroup1->itemIndex() < 0 ? 0 : cxRadioGroup1->itemIndex());
    v.insert(QStringLiteral("consolidar"), m_configuracao.consolidaGrupo ? 1 : 0);
    const bool inventario = CheckBox2->isChecked();
    v.insert(QStringLiteral("enviar_inventario"), inventario ? QStringLiteral("S") : QStringLiteral("N"));
    if (!inventario)
        return v;
    const QString sim = QStringLiteral("S");
    const QString nao = QStringLiteral("N");
    const bool editor = chkRegistroH010->isChecked();
    const bool ultimo = cxRadioGroup3->itemIndex() != 0;
    v.insert(QStringLiteral("data_base"), cxdDataBase->date());
    v.insert(QStringLiteral("custo"), custo());
    v.insert(QStringLiteral("sequencial_tabela_preco"), nSeq_TabelaPreco);
    v.insert(QStringLiteral("situacao"), situacao());
    // An emptied account edit means no account, whatever account was chosen before; the number goes as text.
    const bool comConta =
        DBEdtConta && !vconta_contabil.isNull() && vconta_contabil.isValid() && !semValor(DBEdtConta->text());
    v.insert(QStringLiteral("codigo_conta_contabil"),
             comConta ? QVariant(DBEdtConta->text().trimmed()) : QVariant(QMetaType(QMetaType::QString)));
    // Block H reads the stored list only through the editor; record 0190 takes the stored list's units
    // whenever the inclusion option asks for them.
    v.insert(QStringLiteral("ultimo_processamento"), editor && ultimo ? sim : nao);
    v.insert(QStringLiteral("ultimo_processamento_0190"), ultimo ? sim : nao);
    v.insert(QStringLiteral("empresa"),
             editor ? QString::number(v_CodigoEmpresa) : BuscaEmpresaAtual().toString());
    return v;
}

int TF_ExportacaoEFD::custo() const {
    return cxRadioGroup2ValorUnitario ? cxRadioGroup2ValorUnitario->itemIndex() : 0;
}

QVariant TF_ExportacaoEFD::situacao() const {
    if (!chkItensInativos)
        return QVariant(QMetaType(QMetaType::QString));
    return chkItensInativos->isChecked() ? QStringLiteral("B") : QStringLiteral("T");
}

void TF_ExportacaoEFD::avisaFalha() const {
    if (m_configuracao.mensagemFalha)
        ui::messageBox(ui::MessageKind::Information, erroAoGerar);
}

void TF_ExportacaoEFD::aposArquivo() {
    efd::ofereceRelatorioInscricao(*this);
}

void TF_ExportacaoEFD::B_ImprimeClick(QObject* Sender) {
    // A pending edit of the inventory grid is the user's work: it is kept whatever the run does.
    if (CheckBox2->isChecked() && chkRegistroH010->isChecked())
        postaInventario();
    if (!confirmaEdicoesForaDoArquivo())
        throw ui::Abort();
    TF_Print_Form5::B_ImprimeClick(Sender);
    b_AdicionaProduto->setEnabled(false);
    b_ExcluiProduto->setEnabled(false);
    // A refusal of the parameters ends the run with its own message alone; any other error of the checks
    // is a failure.
    try {
        verificaParametros();
    } catch (const ui::Abort&) {
        throw;
    } catch (...) {
        avisaFalha();
        throw;
    }
    nSeq_TabelaPreco = 0;
    m_arquivoGerado = false;
    v_Registro.clear();

    db::Database& base = db::Database::byName(QStringLiteral("Data_Base"));
    const bool transacaoPropria = !base.inTransaction();
    std::unique_ptr<ArquivoTexto> arquivo;
    try {
        arquivo = std::make_unique<ArquivoTexto>(v_caminhoArquivo);
        // The price table typed on the screen, resolved anew for every run.
        if (CheckBox2->isChecked() && custo() == 2 && Ed_TabelaPreco && nSeq_TabelaPreco == 0)
            Ed_TabelaPrecoExit(Ed_TabelaPreco);
        const efd::Leiaute& catalogo = leiaute();
        if (transacaoPropria)
            base.startTransaction();
        efd::ExecucaoEFD execucao(catalogo, this, *arquivo, valoresDaExecucao());
        execucao.porPai = buscaPorPai;
        const auto guardaContadores = [&] {
            for (const efd::Registro& r : catalogo.registros())
                v_Registro.insert(r.codigo, execucao.contador(r.codigo));
        };
        try {
            execucao.executa();
        } catch (...) {
            guardaContadores();
            throw;
        }
        guardaContadores();
        if (transacaoPropria)
            base.commit();
        arquivo->commit();
        m_arquivoGerado = true;
    } catch (...) {
        if (arquivo)
            arquivo->abandon();
        if (transacaoPropria && base.inTransaction()) {
            try {
                base.rollback();
            } catch (...) {
                // The run's own error is the one to report.
            }
        }
        avisaFalha();
        throw;
    }
    // The file is whole and in place: a failing report does not take it back.
    try {
        aposArquivo();
    } catch (...) {
        avisaFalha();
        throw;
    }
    ui::messageBox(ui::MessageKind::Information, concluido);
    if (chkRegistroH010->isChecked())
        B_Imprime->setEnabled(false);
}
