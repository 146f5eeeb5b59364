#include "efd/C_ExportacaoEFD.h"

#include "efd/ExecucaoEFD.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/ui/Abort.h"
#include "platform/ui/Buttons.h"
#include "platform/ui/Choices.h"
#include "platform/ui/Edits.h"
#include "platform/ui/Guard.h"
#include "platform/ui/MessageBox.h"
#include "routines/ArquivoTexto.h"
#include "routines/Rotinas.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPalette>
#include <QVBoxLayout>
#include <memory>

namespace {

constexpr auto Q_ContaContabil = R"SQL(
SELECT DESCRICAO, CONTA FROM KORVA_FIS.CONTA_CONTABIL WHERE CODIGO_CONTA_CONTABIL = :codigo_conta_contabil
)SQL";

const QString erroAoGerar = QStringLiteral("Erro ao tentar gerar o arquivo!");
const QString concluido = QStringLiteral("Processamento Concluído!");
const QString tabelaNaoCadastrada = QStringLiteral("Tabela de Preço não cadastrada ou está cancelada!");

void pintaFundo(QWidget* w, QPalette::ColorRole papel) {
    QPalette p = w->palette();
    p.setColor(QPalette::Base, w->palette().color(papel));
    w->setPalette(p);
}

template <class T> T* componente(QWidget* pai, const char* nome) {
    auto* w = new T(pai);
    w->setObjectName(QLatin1String(nome));
    return w;
}

} // namespace

TF_ExportacaoEFD::TF_ExportacaoEFD(QWidget* AOwner, int CodigoEmpresa, int IdApuracao, int geraBloco1010,
                                   const QDate& dataInicial, const QDate& dataFinal,
                                   const QString& caminhoArquivo, const QVariant& contaContabil)
    : TF_Print_Form5(AOwner) {
    setObjectName(QStringLiteral("F_ExportacaoEFD"));
    B_Visualiza->setVisible(false);
    TF_ExportacaoEFD::retranslateUi();

    QWidget* area = clientArea();
    CheckBox2 = componente<ui::CheckBox>(area, "CheckBox2");
    CheckBox2->setText(QStringLiteral("Gerar Bloco H - Inventário Físico"));
    chkRegistroH010 = componente<ui::CheckBox>(area, "chkRegistroH010");
    chkRegistroH010->setText(QStringLiteral("Editar Itens do Inventário - RegistroH010"));
    chkItensInativos = componente<ui::CheckBox>(area, "chkItensInativos");
    chkItensInativos->setText(QStringLiteral("Não incluir Itens Inativos"));
    chkItensInativos->setChecked(true);
    cxdDataBase = componente<ui::DateEdit>(area, "cxdDataBase");
    cxRadioGroup1 = componente<ui::RadioGroup>(area, "cxRadioGroup1");
    cxRadioGroup1->setTitle(QStringLiteral("Finalidade do Arquivo"));
    cxRadioGroup1->setItems({QStringLiteral("Remessa do Arquivo Original"),
                             QStringLiteral("Remessa do Arquivo Substituto")});
    cxRadioGroup1->setItemIndex(0);
    cxRadioGroup2ValorUnitario = componente<ui::RadioGroup>(area, "cxRadioGroup2ValorUnitario");
    cxRadioGroup2ValorUnitario->setItems({QStringLiteral("Custo do Produto"),
                                          QStringLiteral("Custo Médio Ponderado"),
                                          QStringLiteral("Tabela Preço Estoque"), QStringLiteral("Última Entrada")});
    cxRadioGroup2ValorUnitario->setItemIndex(0);
    lblValorUnitarioBaseado = componente<QLabel>(area, "lblValorUnitarioBaseado");
    lblValorUnitarioBaseado->setText(QStringLiteral("Valor Unitário Baseado em"));
    Ed_TabelaPreco = componente<ui::Edit>(area, "Ed_TabelaPreco");
    Ed_TabelaPreco->setText(QStringLiteral("0"));
    Ed_TabelaPreco->setVisible(false);
    L_DescricaoTabela = componente<QLabel>(area, "L_DescricaoTabela");
    L_DescricaoTabela->setVisible(false);
    Label5 = componente<QLabel>(area, "Label5");
    Label5->setText(QStringLiteral("Opção de Inclusão"));
    cxRadioGroup3 = componente<ui::RadioGroup>(area, "cxRadioGroup3");
    cxRadioGroup3->setItems({QStringLiteral("Valores do Sistema"), QStringLiteral("Último Processamento"),
                             QStringLiteral("Vazio")});
    cxRadioGroup3->setItemIndex(0);
    DBEdtConta = componente<ui::Edit>(area, "DBEdtConta");
    b_conta_contabil = componente<ui::SpeedButton>(area, "b_conta_contabil");
    lblContaContabil = componente<QLabel>(area, "lblContaContabil");
    GroupBox1 = componente<QGroupBox>(area, "GroupBox1");
    GroupBox1->setTitle(QStringLiteral("Registro H010 - Itens do Inventário"));
    SpeedButton1 = componente<ui::SpeedButton>(GroupBox1, "SpeedButton1");
    b_AdicionaProduto = componente<ui::SpeedButton>(GroupBox1, "b_AdicionaProduto");
    b_ExcluiProduto = componente<ui::SpeedButton>(GroupBox1, "b_ExcluiProduto");
    Q_InventarioEFD = new db::Query(this);
    Q_InventarioEFD->setObjectName(QStringLiteral("Q_InventarioEFD"));

    auto* grade = new QGridLayout(area);
    grade->addWidget(cxRadioGroup1, 0, 0, 2, 1);
    grade->addWidget(CheckBox2, 0, 1);
    grade->addWidget(cxdDataBase, 0, 2);
    grade->addWidget(chkRegistroH010, 1, 1);
    grade->addWidget(chkItensInativos, 1, 2);
    grade->addWidget(lblValorUnitarioBaseado, 2, 1);
    grade->addWidget(cxRadioGroup2ValorUnitario, 3, 1);
    auto* tabela = new QHBoxLayout;
    tabela->addWidget(Ed_TabelaPreco);
    tabela->addWidget(L_DescricaoTabela, 1);
    grade->addLayout(tabela, 3, 2);
    auto* conta = new QHBoxLayout;
    conta->addWidget(DBEdtConta);
    conta->addWidget(b_conta_contabil);
    conta->addWidget(lblContaContabil, 1);
    grade->addLayout(conta, 2, 0);
    grade->addWidget(Label5, 4, 0);
    grade->addWidget(cxRadioGroup3, 5, 0);
    grade->addWidget(GroupBox1, 4, 1, 2, 2);
    auto* botoes = new QHBoxLayout(GroupBox1);
    botoes->addWidget(SpeedButton1);
    botoes->addWidget(b_AdicionaProduto);
    botoes->addWidget(b_ExcluiProduto);
    botoes->addStretch(1);

    ui::connectGuarded(CheckBox2, &QCheckBox::clicked, this, [this] { CheckBox2Click(); });
    ui::connectGuarded(chkRegistroH010, &QCheckBox::clicked, this, [this] { atualizaInventario(); });
    ui::connectGuarded(cxRadioGroup2ValorUnitario, &ui::RadioGroup::clicked, this, [this] {
        const bool tabelaPreco = cxRadioGroup2ValorUnitario->itemIndex() == 2;
        Ed_TabelaPreco->setVisible(tabelaPreco);
        L_DescricaoTabela->setVisible(tabelaPreco);
        if (tabelaPreco)
            Ed_TabelaPreco->setText(QStringLiteral("0"));
    });
    Ed_TabelaPreco->setOnExit([this](QObject* sender) { Ed_TabelaPrecoExit(sender); });

    v_CodigoEmpresa = CodigoEmpresa;
    v_idApuracaoIcms = IdApuracao;
    v_geraBloco1010 = geraBloco1010;
    v_DataInicial = dataInicial;
    v_DataFinal = dataFinal;
    v_caminhoArquivo = caminhoArquivo.trimmed();
    vconta_contabil = QVariant();
    if (contaContabil.isValid() && !contaContabil.isNull()) {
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
    cxdDataBase->setEnabled(true);
    pintaFundo(cxdDataBase, QPalette::Base);
    cxdDataBase->setDate(dataFinal);
    nSeq_TabelaPreco = 0;
    resize(957, 340);
}

TF_ExportacaoEFD::~TF_ExportacaoEFD() = default;

void TF_ExportacaoEFD::retranslateUi() {
    TF_Print_Form5::retranslateUi();
    B_Imprime->setText(QStringLiteral("&Gerar Arquivo"));
}

void TF_ExportacaoEFD::CheckBox2Click() {
    const bool inventario = CheckBox2->isChecked();
    cxdDataBase->setEnabled(inventario);
    chkRegistroH010->setEnabled(inventario);
    cxRadioGroup2ValorUnitario->setEnabled(inventario);
    chkItensInativos->setEnabled(inventario);
    DBEdtConta->setEnabled(inventario);
    b_conta_contabil->setEnabled(inventario);
    if (inventario) {
        if (!cxdDataBase->date().isValid())
            cxdDataBase->setDate(v_DataFinal);
    } else {
        cxdDataBase->setDate(QDate());
        DBEdtConta->clear();
        chkRegistroH010->setChecked(false);
    }
    atualizaInventario();
}

void TF_ExportacaoEFD::atualizaInventario() {
    const bool editar = chkRegistroH010->isChecked();
    GroupBox1->setVisible(editar);
    Label5->setVisible(editar);
    cxRadioGroup3->setVisible(editar);
}

void TF_ExportacaoEFD::FormShow(QObject* Sender) {
    TF_Print_Form5::FormShow(Sender);
    GroupBox1->setVisible(false);
    Label5->setVisible(false);
    cxRadioGroup3->setVisible(false);
    cxRadioGroup2ValorUnitario->setVisible(false);
    lblValorUnitarioBaseado->setVisible(false);
    SpeedButton1->setEnabled(false);
    const bool inventario = CheckBox2->isChecked();
    cxdDataBase->setEnabled(inventario);
    chkRegistroH010->setEnabled(inventario);
    DBEdtConta->setEnabled(inventario);
    b_conta_contabil->setEnabled(inventario);
    if (inventario) {
        cxdDataBase->setDate(v_DataFinal);
        pintaFundo(DBEdtConta, QPalette::Base);
    } else {
        cxdDataBase->setDate(QDate());
        pintaFundo(DBEdtConta, QPalette::Button);
    }
}

void TF_ExportacaoEFD::Ed_TabelaPrecoExit(QObject*) {
    const QString numero = Ed_TabelaPreco->text().trimmed();
    if (numero.isEmpty() || numero == QLatin1String("0")) {
        L_DescricaoTabela->setText(QStringLiteral("<Nenhuma>"));
        Ed_TabelaPreco->setText(QStringLiteral("0"));
        return;
    }
    const QString condicao = QStringLiteral("CANCELADO = 0");
    const QVariant descricao = BuscaValorCampo(QStringLiteral("KORVA_VEN.TABELA_PRECO"), QStringLiteral("DESCRICAO"),
                                               QStringLiteral("NUMERO_TABELA"), condicao, numero);
    const QVariant sequencia =
        BuscaValorCampo(QStringLiteral("KORVA_VEN.TABELA_PRECO"), QStringLiteral("SEQUENCIAL_TABELA_PRECO"),
                        QStringLiteral("NUMERO_TABELA"), condicao, numero);
    if (sequencia.isNull()) {
        ui::messageBox(ui::MessageKind::Error, tabelaNaoCadastrada);
        Ed_TabelaPreco->clear();
        Ed_TabelaPreco->setFocus();
        throw ui::Abort();
    }
    L_DescricaoTabela->setText(descricao.toString());
    nSeq_TabelaPreco = sequencia.toDouble();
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
    v.insert(QStringLiteral("codigo_finalidade"), cxRadioGroup1->itemIndex() < 0 ? 0 : cxRadioGroup1->itemIndex());
    const bool inventario = CheckBox2->isChecked();
    v.insert(QStringLiteral("enviar_inventario"), inventario ? QStringLiteral("S") : QStringLiteral("N"));
    if (inventario) {
        v.insert(QStringLiteral("data_base"), cxdDataBase->date());
        const bool editor = chkRegistroH010->isChecked();
        v.insert(QStringLiteral("ultimo_processamento"),
                 editor && cxRadioGroup3->itemIndex() != 0 ? QStringLiteral("S") : QStringLiteral("N"));
        v.insert(QStringLiteral("situacao"),
                 chkItensInativos->isChecked() ? QStringLiteral("B") : QStringLiteral("T"));
        v.insert(QStringLiteral("custo"), cxRadioGroup2ValorUnitario->itemIndex());
        v.insert(QStringLiteral("sequencial_tabela_preco"), nSeq_TabelaPreco);
        // The account's number as text (it may hold dots); none unless the period has an account.
        const bool temConta = vconta_contabil.isValid() && !vconta_contabil.isNull();
        v.insert(QStringLiteral("codigo_conta_contabil"),
                 temConta ? QVariant(DBEdtConta->text().trimmed()) : QVariant(QMetaType(QMetaType::QString)));
        v.insert(QStringLiteral("empresa"),
                 editor ? QString::number(v_CodigoEmpresa) : BuscaEmpresaAtual().toString());
    }
    return v;
}

void TF_ExportacaoEFD::B_ImprimeClick(QObject* Sender) {
    TF_Print_Form5::B_ImprimeClick(Sender);
    b_AdicionaProduto->setEnabled(false);
    b_ExcluiProduto->setEnabled(false);
    nSeq_TabelaPreco = 0;
    m_arquivoGerado = false;
    v_Registro.clear();

    db::Database& base = db::Database::byName(QStringLiteral("Data_Base"));
    const bool transacaoPropria = !base.inTransaction();
    std::unique_ptr<ArquivoTexto> arquivo;
    try {
        arquivo = std::make_unique<ArquivoTexto>(v_caminhoArquivo);
        if (transacaoPropria)
            base.startTransaction();
        efd::ExecucaoEFD execucao(leiaute(), this, *arquivo, valoresDaExecucao());
        execucao.porPai = buscaPorPai;
        try {
            execucao.executa();
        } catch (...) {
            for (const efd::Registro& r : leiaute().registros())
                v_Registro.insert(r.codigo, execucao.contador(r.codigo));
            throw;
        }
        for (const efd::Registro& r : leiaute().registros())
            v_Registro.insert(r.codigo, execucao.contador(r.codigo));
        if (transacaoPropria)
            base.commit();
        arquivo->commit();
        m_arquivoGerado = true;
    } catch (...) {
        if (arquivo)
            arquivo->abandon();
        if (transacaoPropria) {
            try {
                base.rollback();
            } catch (...) {
                // The run's own error is the one to report.
            }
        }
        ui::messageBox(ui::MessageKind::Information, erroAoGerar);
        throw;
    }
    aposArquivo();
    ui::messageBox(ui::MessageKind::Information, concluido);
    if (chkRegistroH010->isChecked())
        B_Imprime->setEnabled(false);
}
